#pragma once
// What the logic asks of Leafsprout's windows. The tools window and the page
// window register themselves here while they live; without them reads give
// empty texts and writes go nowhere, so the logic runs in tests on fakes.
#include <cstdint>
#include <string>

#include "leafsprout/LeafsproutState.h"
#include "leafsprout/PdfDocument.h"

namespace leafsprout {

inline constexpr uint32_t RedColour = 0x0000FF, BlueColour = 0xFF0000;

// The tools window's controls by their names, and the commands that the page
// window's function keys reach.
class IToolsWindow {
  public:
    virtual ~IToolsWindow() = default;
    virtual std::string ControlText(const std::string& name) = 0;
    virtual void SetControlText(const std::string& name, const std::string& text) = 0;
    // A platform colour value (red in the low byte).
    virtual void SetControlColour(const std::string& name, uint32_t colour) = 0;
    virtual void EnableControl(const std::string& name, bool enabled) = 0;
    // A scroll bar's or slider's range (its value is its text).
    virtual void SetControlRange(const std::string& name, int minimum, int maximum) = 0;
    virtual void SetStatusText(const std::string& text) = 0;

    virtual void OpenPdfWithDialog() = 0;
    virtual void PreviewPage(int16_t pageNumber) = 0;
    virtual void OpenAdvancedSettings() = 0;
    virtual void SaveSelectionAsImage(const std::string& name) = 0;
    virtual void StartBook(bool test) = 0;
    virtual void ShowOutputSummary() = 0;
};

// The page window: its size in twips, the crop lines (drawn from
// Leaf().Boxes.Lines), the selection-kind text and the page picture.
class IPageWindow {
  public:
    virtual ~IPageWindow() = default;
    virtual float WidthTwips() = 0;
    virtual float HeightTwips() = 0;
    virtual void SetSizeTwips(float width, float height) = 0;
    virtual void LinesMoved() = 0;
    virtual void ShowKindText(const std::string& text) = 0;
    virtual void ShowPicture(const PageImage& image) = 0;
    virtual void ShowWindow() = 0;
};

void SetToolsWindow(IToolsWindow* window);
IToolsWindow* ToolsWindow();
void SetPageWindow(IPageWindow* window);
IPageWindow* PageWindow();
// The page window is made at its first use by the maker the program sets.
void SetPageWindowMaker(IPageWindow* (*maker)());
IPageWindow* EnsurePageWindow();

// Shorthands that do nothing without a tools window.
std::string ToolsText(const std::string& name);
void SetToolsText(const std::string& name, const std::string& text);
void EnableTools(const std::string& name, bool enabled);
void SetToolsStatus(const std::string& text);

}  // namespace leafsprout
