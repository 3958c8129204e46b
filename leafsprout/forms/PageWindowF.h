#pragma once
// The page window (Form1): a frameless window with the rendered page, the
// crop lines and handles painted over it, and thin strips at its edges by
// which the user drags the window itself. Function keys released over the
// page go to the program's key handler; a dropped file is opened.
#include <wx/frame.h>
#include <wx/stattext.h>

#include <functional>
#include <string>

#include "leafsprout/BoxDrag.h"
#include "leafsprout/WindowPorts.h"

namespace leafsprout {

// What the window lists and task switchers name the page window.
inline constexpr const char* PageWindowCaption = " Leafsprout page";

class PageWindowF : public wxFrame, public IPageWindow {
  public:
    // The one page window, made at its first use.
    static PageWindowF* Load();
    static PageWindowF* Current();
    ~PageWindowF() override;

    // Opens a dropped PDF (the program sets it).
    static void SetDropHandler(std::function<void(const std::string& fsPath)> handler);

    float WidthTwips() override;
    float HeightTwips() override;
    void SetSizeTwips(float width, float height) override;
    void LinesMoved() override;
    void ShowKindText(const std::string& text) override;
    void ShowPicture(const PageImage& image) override;
    void ShowWindow() override;

    wxWindow* Canvas() const { return canvas_; }
    wxStaticText* KindField() const { return kindText_; }
    // The point of window twips in the canvas's pixels.
    wxPoint PixelOf(float xTwips, float yTwips) const;

  private:
    PageWindowF();
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void PressAt(const wxPoint& at, MouseButton button);
    void MoveTo(const wxPoint& at, bool leftOnly);
    void ReleaseAt(const wxPoint& at, MouseButton button);
    // The pointer in the coordinates of the element the target names.
    void LocalPoint(const HitTarget& target, const wxPoint& at, float& x, float& y) const;
    void SetPointerFor(const HitTarget& target, const wxPoint& at);
    void PaintLines(wxDC& dc);
    void PlaceKindField();
    HitTarget TargetAt(const wxPoint& at) const;

    wxWindow* canvas_ = nullptr;
    wxStaticText* kindText_ = nullptr;
    wxBitmap page_;
    PageWindowDrag drag_;
    HitTarget pressed_;
    bool hasPressed_ = false;
};

}  // namespace leafsprout
