/*
 * Keeps in plain maps, strings and counters what the code under test does to its two windows, so
 * that a test can read it back afterwards. Controls are keyed by name, and a test fills Texts
 * beforehand to play the user's typing or choice. Requests that would open a dialog or start a
 * book only append a short text to Commands, in the order they arrive.
 */
#pragma once
// Recording stand-ins for the tools window and the page window.
#include <map>
#include <string>
#include <vector>

#include "leafsprout/WindowPorts.h"

namespace leafsprout {

// Twips per pixel of the tests' screen.
inline constexpr float Px = 15;

class FakeToolsWindow : public IToolsWindow {
  public:
    std::map<std::string, std::string> Texts;
    std::map<std::string, uint32_t> Colours;
    // A name that was never set reads as false through operator[], so a test that expects a
    // control to become disabled sets it to true first.
    std::map<std::string, bool> Enabled;
    std::string Status;
    std::vector<std::string> Commands;

    // A control that no test has filled reads as empty text, and operator[] adds it to the map.
    std::string ControlText(const std::string& name) override { return Texts[name]; }
    void SetControlText(const std::string& name, const std::string& text) override {
        Texts[name] = text;
    }
    void SetControlColour(const std::string& name, uint32_t colour) override {
        Colours[name] = colour;
    }
    void EnableControl(const std::string& name, bool enabled) override { Enabled[name] = enabled; }
    std::map<std::string, std::pair<int, int>> Ranges;
    void SetControlRange(const std::string& name, int minimum, int maximum) override {
        Ranges[name] = {minimum, maximum};
    }
    void SetStatusText(const std::string& text) override { Status = text; }
    void OpenPdfWithDialog() override { Commands.push_back("open"); }
    void PreviewPage(int16_t page) override {
        Commands.push_back("preview " + std::to_string(page));
    }
    void OpenAdvancedSettings() override { Commands.push_back("advanced"); }
    void SaveSelectionAsImage(const std::string& name) override {
        Commands.push_back("save image '" + name + "'");
    }
    void StartBook(bool test) override { Commands.push_back(test ? "test book" : "book"); }
    void ShowOutputSummary() override { Commands.push_back("summary"); }
};

class FakePageWindow : public IPageWindow {
  public:
    // Both are in twips, so a page 400 pixels wide is 400 * Px = 6000. Writing them directly
    // leaves SizeChanges alone.
    float Width = 0, Height = 0;
    int SizeChanges = 0, Pictures = 0;
    std::string KindText;
    PageImage Last;

    float WidthTwips() override { return Width; }
    float HeightTwips() override { return Height; }
    void SetSizeTwips(float width, float height) override {
        Width = width;
        Height = height;
        ++SizeChanges;
    }
    void LinesMoved() override {}
    void ShowKindText(const std::string& text) override { KindText = text; }
    void ShowPicture(const PageImage& image) override {
        Last = image;
        ++Pictures;
    }
    void ShowWindow() override {}
};

}  // namespace leafsprout
