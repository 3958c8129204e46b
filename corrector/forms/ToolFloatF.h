#pragma once
// The floating corrector window: no caption, no task-bar entry, a drawn frame,
// its own caption strip with two caption buttons, the element-name box and
// four column toolbars of generated pictures. It stands at the main window's
// right edge; it is owned by the main window (and floats on it) only when "put
// on top" is on.
#include <wx/wx.h>

#include <array>
#include <string>
#include <vector>

#include "corrector/FloatButtons.h"
#include "corrector/FloatingLayout.h"
#include "corrector/ToolFloat.h"

namespace corrector {

class FloatToolButton;

// One toolbar: its buttons stacked in a column, or in a row for the caption
// buttons.
class FloatBar : public wxWindow {
  public:
    FloatBar(wxWindow* parent, FloatArea area, bool row);
    FloatToolButton* Add(const std::string& key, const std::string& tooltip,
                         const wxBitmap& picture, wxSize size, bool twoState);
    FloatToolButton* Button(const std::string& key) const;
    const std::vector<FloatToolButton*>& Buttons() const { return buttons_; }
    FloatArea Area() const { return area_; }
    void Fit();

  private:
    FloatArea area_;
    bool row_;
    std::vector<FloatToolButton*> buttons_;
};

// A flat button that draws its picture, sunk while pressed or, for a
// two-state button, while its value is on.
class FloatToolButton : public wxWindow {
  public:
    FloatToolButton(FloatBar* bar, const std::string& key, const wxBitmap& picture, wxSize size,
                    bool twoState);
    const std::string& Key() const { return key_; }
    bool Value() const { return value_; }
    void SetValue(bool on);
    void SetPicture(const wxBitmap& picture);
    // Greyed while its command is not registered; it still takes the mouse,
    // so that a press on it drags the window.
    void SetActive(bool active);
    bool Active() const { return active_; }
    int PictureNumber = 0;

  private:
    void OnPaint(wxPaintEvent&);
    std::string key_;
    wxBitmap picture_;
    bool twoState_, value_ = false, active_ = true;

    friend class ToolFloatF;
    bool held_ = false;
};

// The caption strip: a window of its own that draws its text, so that a press
// on it reaches it (a plain label has no window of its own on every platform
// and its presses would land on the free area).
class FloatCaption : public wxWindow {
  public:
    FloatCaption(wxWindow* parent, const wxString& label);
    void SetLabel(const wxString& label) override;

  private:
    void OnPaint(wxPaintEvent&);
};

class ToolFloatF : public wxFrame, public ToolFloatWindow {
  public:
    // Registers the window's maker for this main window; Detach takes it away.
    static void Attach(wxWindow* mainWindow);
    static void Detach();
    static ToolFloatF* Instance();
    // A new window shown beside the main window without taking the focus.
    static ToolFloatF* Open(wxWindow* mainWindow, bool owned);

    FloatToolButton* Button(FloatToolbar bar, const std::string& key) const;
    FloatToolButton* CaptionButton(const std::string& key) const;

    // ToolFloatWindow
    void SetElementName(const std::string& text) override;
    std::string ElementName() const override;
    void SetSelectionModeButton(bool pressed, const std::string& tooltip) override;
    void SetScrollButton(int picture, bool pressed) override;
    void SetContentsButton(int image, const std::string& tooltip) override;
    void Arrange() override;
    core::PixelRect Rect() const override;
    void MoveTo(const core::PixelRect& place) override;
    void SetVisible(bool visible) override;
    void TakeFocus() override;
    void Release() override;

    // Repaints the five toolbars and greys the buttons whose command is not
    // registered.
    void RefreshToolbars();

    wxPanel* Client = nullptr;
    FloatCaption* Cap = nullptr;
    wxTextCtrl* ElNameL = nullptr;
    wxWindow *Picture1 = nullptr, *Picture2 = nullptr;
    wxWindow *BorderTop = nullptr, *BorderBot = nullptr, *BorderLeft = nullptr,
             *BorderRight = nullptr;
    FloatBar *ToolbarCorrect = nullptr, *ToolbarFormat = nullptr, *ToolbarUpDown = nullptr,
             *ToolbarEbooks = nullptr, *ToolbarClose = nullptr;

  private:
    ToolFloatF(wxWindow* mainWindow, bool owned);
    ~ToolFloatF() override;
    void MakeControls();
    FloatBar* MakeBar(FloatToolbar bar, FloatArea area);
    void FitMeasuresToSigns();
    core::PixelRect ClearOfMainMenus(core::PixelRect place) const;
    void MakeCloseBar();
    void BindMouse(wxWindow* control, FloatArea area);
    void OnMouse(wxMouseEvent& e, FloatArea area);
    void PressAt(wxMouseEvent& e, FloatArea area, int button);
    void ReleaseAt(wxMouseEvent& e, FloatArea area, int button);
    void DragTo(FloatArea area, int buttons);
    void ClickButton(FloatToolButton* button, FloatArea area);
    void ShowPopupMenu();
    void PaintCaption(bool active);
    void Place(wxWindow* control, const TwipsRect& r);
    FloatBar* BarOf(FloatToolbar bar) const;

    void ReleaseCapture();

    wxWindow* mainWindow_;
    // The control that holds the mouse between a press and its release.
    wxWindow* captured_ = nullptr;
    FloatArrangeRequest measures_;
    WindowDrag drag_;
};

// The generated picture of a button: its name in small letters for the Format
// toolbar, a short sign for the others.
wxBitmap FloatButtonPicture(FloatToolbar bar, int picture);
wxBitmap CaptionButtonPicture(int picture);

}  // namespace corrector
