#pragma once
// The floating corrector window ToolFloatF as the rest of the program sees it:
// shown, unloaded, hidden with the main window, reset after a book load, and
// the buttons its commands keep in step. The window itself (corrector/forms)
// implements ToolFloatWindow and registers its maker at start-up; without a
// maker nothing is shown and the calls only keep the settings.
#include <string>
#include <vector>

#include "core/MsgBox.h"
#include "corrector/TableOfContents.h"

namespace corrector {

class ToolFloatWindow : public ContentsButton {
  public:
    // The element-name box ElNameL.
    virtual void SetElementName(const std::string& text) = 0;
    virtual std::string ElementName() const = 0;
    // Button 1 of the Correct toolbar ("click select").
    virtual void SetSelectionModeButton(bool pressed, const std::string& tooltip) = 0;
    // Button 1 of the Up/Down toolbar ("Scroll").
    virtual void SetScrollButton(int picture, bool pressed) = 0;
    // Lays the controls out for the current form and docks the window.
    virtual void Arrange() = 0;
    // Screen pixels.
    virtual core::PixelRect Rect() const = 0;
    virtual void MoveTo(const core::PixelRect& place) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void TakeFocus() = 0;
    // Destroys the window; the unload steps have run.
    virtual void Release() = 0;
};

class ToolFloatMaker {
  public:
    virtual ~ToolFloatMaker() = default;
    // A new window, owned by the main window (so above it) or free.
    virtual ToolFloatWindow* Make(bool owned) = 0;
};
// The window's maker; null takes it away.
void SetToolFloatMaker(ToolFloatMaker* maker);

// The window while it is loaded, else null.
ToolFloatWindow* LoadedToolFloat();
// Loads and shows a new window (unloading the one that is there first).
void ShowToolFloat(bool owned);
// Stores the position (inside the screen) and the closed state, then
// destroys the window; nothing without a window.
void UnloadToolFloat();
// The window went with its owner: forget it without the unload steps.
void ForgetToolFloat(const ToolFloatWindow* window);
void SetToolFloatVisible(bool visible);
void FocusToolFloat();
void SetToolFloatElementName(const std::string& text);
void ClearToolFloatElementName();

// The main menu's "Book Corrector", the main toolbar's button and F10: the
// expanded form, loaded anew.
void ShowCorrectorToolbar();
// After every book load: no selected element, empty name displays, the mode
// and contents buttons from the new book. Only while the window is shown.
void ResetCorrectorToolbar();
// The two mode buttons from the settings, while the window is shown.
void RefreshSelectionModeButtons();
// The "Scroll" button from the scroll type, while the window is shown.
void RefreshScrollButton();

// The caption button "ShrinkExpand".
void ShrinkExpand();
// The pop-up menu's "put on top": the window comes back owned or free.
void ToggleOnTop();

// The pop-up menu's items as the main window's menu routine sets them.
struct FloatMenuItems {
    bool OnTopChecked = false;
    bool SeparatorVisible = false, MoveWithMainVisible = false, MoveWithMainChecked = false;
    bool InsideScreenVisible = false, InsideScreenChecked = false;
    bool operator==(const FloatMenuItems&) const = default;
};
FloatMenuItems FloatMenuNow();
void ToggleMoveWithMainWindow();
void ToggleMoveInsideScreen();

}  // namespace corrector
