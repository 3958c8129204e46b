/*
 * Implements the floating corrector window: a borderless frame that draws its own caption, buttons
 * and borders. Attach registers a maker, through which the corrector creates the window and then
 * drives it by the ToolFloatWindow interface. Arrange turns the settings and measured sign sizes
 * into a layout in twips and places the controls in pixels. Mouse events from the bound controls
 * meet in OnMouse, where they become a drag, the pop-up menu or a button click handed to
 * ClickFloatButton. Some clicks unload the window, so they come last in their handlers. Shown
 * points to the current window until Release or the destructor clears it.
 */
#include "corrector/forms/ToolFloatF.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>

#include <cctype>
#include <cmath>

#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/forms/HelpKey.h"

namespace corrector {
namespace {

// The latest window made, null when there is none. Release clears it early, because the deletion
// itself follows later.
ToolFloatF* Shown = nullptr;

// The pictures' transparent colour.
const wxColour PictureBack(192, 192, 192);

// Falls back to 15 twips per pixel, which is 1440 twips per inch at 96 pixels per inch, while the
// global value is not set. The result is thus above zero, and PixelsX may divide by it.
float TwipsX() {
    const float t = core::Globals().TwipsPerPixelX;
    return t > 0 ? t : 15.0f;
}
float TwipsY() {
    const float t = core::Globals().TwipsPerPixelY;
    return t > 0 ? t : 15.0f;
}
// Rounds to the nearest pixel: at 15 twips per pixel, 100 twips are 6.67 and give 7.
int PixelsX(float twips) {
    return static_cast<int>(std::lround(twips / TwipsX()));
}
int PixelsY(float twips) {
    return static_cast<int>(std::lround(twips / TwipsY()));
}

// The first letters of the key's words, at most three.
std::string Initials(const std::string& key) {
    // Blanks only mark that a word may start, so several in a row count as one: "go to next page"
    // gives GTN, as the fourth word finds the sign full.
    std::string out;
    bool wordStart = true;
    for (char c : key) {
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        if (wordStart && out.size() < 3)
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = false;
    }
    return out;
}

// The pictures that change at run time are answered first, without the table: the two contents
// images, and pictures up to 2 of the Up/Down bar. For the rest the table entry with that picture
// decides: its whole key on the Format bar, initials elsewhere. A picture found nowhere gives an
// empty sign.
std::string PictureSign(FloatToolbar bar, int picture) {
    if (bar == FloatToolbar::Correct && picture == TocInsertImage) return "T+";
    if (bar == FloatToolbar::Correct && picture == TocDeleteImage) return "T-";
    if (bar == FloatToolbar::UpDown && picture <= 2) return picture == 1 ? "FS" : "MS";
    for (const FloatButton& b : FloatButtons(bar))
        if (b.Picture == picture) return bar == FloatToolbar::Format ? b.Key : Initials(b.Key);
    return "";
}

wxBitmap DrawnPicture(wxSize size, const std::string& text, int pointSize) {
    wxBitmap bitmap(size);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(PictureBack));
    dc.Clear();
    dc.SetFont(wxFont(wxFontInfo(pointSize).Family(wxFONTFAMILY_SWISS)));
    dc.SetTextForeground(*wxBLACK);
    const wxSize extent = dc.GetTextExtent(wxString::FromUTF8(text));
    dc.DrawText(wxString::FromUTF8(text), (size.x - extent.x) / 2, (size.y - extent.y) / 2);
    // The bitmap must leave the device context before the mask is built from it, as a selected
    // bitmap may not be used elsewhere. The mask then makes each pixel of the background colour
    // transparent.
    dc.SelectObject(wxNullBitmap);
    bitmap.SetMask(new wxMask(bitmap, PictureBack));
    return bitmap;
}

// Counted from wxID_HIGHEST so that they cannot meet a stock wxWidgets id.
const int IdOnTop = wxID_HIGHEST + 1, IdMoveWithMain = wxID_HIGHEST + 2,
          IdInsideScreen = wxID_HIGHEST + 3;

// The caption buttons' pictures: 1 shrink, 2 expand, 3 close.
const int ShrinkPicture = 1, ExpandPicture = 2, ClosePicture = 3;

class WindowMaker : public ToolFloatMaker {
  public:
    ToolFloatWindow* Make(bool owned) override;
    wxWindow* MainWindow = nullptr;
};

// Lives until the program ends, so the pointer that Attach registers stays valid as long as it is
// in use.
WindowMaker& Maker() {
    static WindowMaker maker;
    return maker;
}

// Names the one button an event is about; whatever is neither left nor right counts as the middle
// one. HeldButtons instead combines the bits of all three that are down during a move.
int ButtonBit(const wxMouseEvent& e) {
    if (e.GetButton() == wxMOUSE_BTN_LEFT) return LeftButton;
    if (e.GetButton() == wxMOUSE_BTN_RIGHT) return RightButton;
    return MiddleButton;
}

int HeldButtons(const wxMouseEvent& e) {
    return (e.LeftIsDown() ? LeftButton : 0) | (e.RightIsDown() ? RightButton : 0) |
           (e.MiddleIsDown() ? MiddleButton : 0);
}

}  // namespace

// The signs on the buttons are drawn at a readable size: each bar's pictures
// are as large as its widest sign needs, never smaller than their design size.
constexpr int SignPoints = 7;

// Starts from the design size and lets IncTo raise width and height separately. A sign of 20 by 11
// pixels on the Correct bar needs 22 by 11 with its 2 extra pixels, which makes 16 by 16 into 22
// by 16.
wxSize PictureSize(FloatToolbar bar) {
    wxSize size = bar == FloatToolbar::Format ? wxSize(52, 9) : wxSize(16, 16);
    wxScreenDC dc;
    dc.SetFont(wxFont(wxFontInfo(SignPoints).Family(wxFONTFAMILY_SWISS)));
    for (const FloatButton& b : FloatButtons(bar))
        size.IncTo(dc.GetTextExtent(wxString::FromUTF8(PictureSign(bar, b.Picture))) +
                   wxSize(2, 0));
    return size;
}

// A button holds its picture with the design's margins round it.
wxSize ButtonSize(FloatToolbar bar) {
    const bool format = bar == FloatToolbar::Format;
    const wxSize design = format ? wxSize(59, 15) : wxSize(23, 22);
    const wxSize picture = PictureSize(bar);
    const wxSize margins = format ? wxSize(7, 3) : wxSize(7, 6);
    // The larger of design and need wins in each direction. A picture of 22 by 16 on a bar other
    // than Format needs 29 by 22, so the button is 29 wide and keeps its design height of 22.
    return wxSize(std::max(design.x, picture.x + margins.x),
                  std::max(design.y, picture.y + margins.y));
}

// Every picture of a bar gets the same size, so one exchanged at run time fits the button without
// a new layout.
wxBitmap FloatButtonPicture(FloatToolbar bar, int picture) {
    return DrawnPicture(PictureSize(bar), PictureSign(bar, picture), SignPoints);
}

wxBitmap CaptionButtonPicture(int picture) {
    wxBitmap bitmap(8, 7);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(PictureBack));
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    if (picture == ClosePicture) {
        // DrawLine leaves out its end point, so the ends 8,7 and 0,7 lie one step past the last
        // pixels drawn and the cross stays inside the 8 by 7 bitmap.
        dc.DrawLine(1, 0, 8, 7);
        dc.DrawLine(7, 0, 0, 7);
    } else {
        dc.DrawLine(0, 6, 8, 6);
        // Both remaining pictures have the line at the bottom; expand adds a box above it.
        if (picture == ExpandPicture) dc.DrawRectangle(1, 1, 6, 6);
    }
    dc.SelectObject(wxNullBitmap);
    bitmap.SetMask(new wxMask(bitmap, PictureBack));
    return bitmap;
}

// ---- the toolbars

FloatBar::FloatBar(wxWindow* parent, FloatArea area, bool row)
    : wxWindow(parent, wxID_ANY), area_(area), row_(row) {}

FloatToolButton* FloatBar::Add(const std::string& key, const std::string& tooltip,
                               const wxBitmap& picture, wxSize size, bool twoState) {
    auto* b = new FloatToolButton(this, key, picture, size, twoState);
    b->SetToolTip(wxString::FromUTF8(tooltip));
    // The place follows from the buttons already there: the third in a column of buttons 22 high
    // stands at 0,44. All buttons of a bar must therefore share one size, on which Fit relies too.
    const int offset = static_cast<int>(buttons_.size());
    b->SetPosition(row_ ? wxPoint(offset * size.x, 0) : wxPoint(0, offset * size.y));
    buttons_.push_back(b);
    return b;
}

FloatToolButton* FloatBar::Button(const std::string& key) const {
    for (FloatToolButton* b : buttons_)
        if (b->Key() == key) return b;
    return nullptr;
}

// Sizes the bar to its buttons, counting from the first one's size. Call it after the last Add; an
// empty bar keeps its size.
void FloatBar::Fit() {
    if (buttons_.empty()) return;
    const wxSize one = buttons_[0]->GetSize();
    const int n = static_cast<int>(buttons_.size());
    SetSize(row_ ? wxSize(one.x * n, one.y) : wxSize(one.x, one.y * n));
}

FloatToolButton::FloatToolButton(FloatBar* bar, const std::string& key, const wxBitmap& picture,
                                 wxSize size, bool twoState)
    : wxWindow(bar, wxID_ANY, wxDefaultPosition, size),
      key_(key),
      picture_(picture),
      twoState_(twoState) {
    // Needed by the buffered paint context in OnPaint, which then draws the whole surface,
    // background included.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &FloatToolButton::OnPaint, this);
}

// Stores the state and repaints; it runs no click, so the corrector can set a button from the
// settings without starting its command.
void FloatToolButton::SetValue(bool on) {
    value_ = on;
    Refresh();
}

void FloatToolButton::SetPicture(const wxBitmap& picture) {
    picture_ = picture;
    Refresh();
}

void FloatToolButton::SetActive(bool active) {
    // RefreshToolbars calls this for each tool button, so an unchanged state returns without
    // asking for a repaint.
    if (active == active_) return;
    active_ = active;
    Refresh();
}

void FloatToolButton::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    // A button looks pressed while the left mouse button holds it, and a two-state one also while
    // its value is on. The frame is then drawn and the picture moves by one pixel: 22 wide in a 29
    // wide button it starts at 3, or at 4 when sunk.
    const bool sunk = held_ || (twoState_ && value_);
    if (sunk) {
        dc.SetPen(wxPen(wxColour(128, 128, 128)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(0, 0, size.x, size.y);
    }
    if (!picture_.IsOk()) return;
    const wxBitmap shown = active_ ? picture_ : picture_.ConvertToDisabled();
    const int shift = sunk ? 1 : 0;
    dc.DrawBitmap(shown, (size.x - picture_.GetWidth()) / 2 + shift,
                  (size.y - picture_.GetHeight()) / 2 + shift, true);
}

FloatCaption::FloatCaption(wxWindow* parent, const wxString& label) : wxWindow(parent, wxID_ANY) {
    wxWindow::SetLabel(label);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &FloatCaption::OnPaint, this);
}

void FloatCaption::SetLabel(const wxString& label) {
    wxWindow::SetLabel(label);
    // The text is painted by OnPaint and not by a native control, so a new label shows only after
    // a repaint.
    Refresh();
}

void FloatCaption::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    const wxSize extent = dc.GetTextExtent(GetLabel());
    dc.DrawText(GetLabel(), 2, (GetClientSize().y - extent.y) / 2);
}

// ---- the window

void ToolFloatF::Attach(wxWindow* mainWindow) {
    // Stored before the maker is registered, because Make returns null without a main window.
    // Detach goes the other way round.
    Maker().MainWindow = mainWindow;
    SetToolFloatMaker(&Maker());
}

// A window still loaded goes with the main window, its parent.
void ToolFloatF::Detach() {
    SetToolFloatMaker(nullptr);
    Maker().MainWindow = nullptr;
}

ToolFloatF* ToolFloatF::Instance() {
    return Shown;
}

ToolFloatF* ToolFloatF::Open(wxWindow* mainWindow, bool owned) {
    auto* w = new ToolFloatF(mainWindow, owned);
    // Shown without activation, so the window that has the focus keeps it.
    w->ShowWithoutActivating();
    return w;
}

ToolFloatWindow* WindowMaker::Make(bool owned) {
    if (!MainWindow) return nullptr;
    return ToolFloatF::Open(MainWindow, owned);
}

// Always a child of the main window, so that it goes with it; it floats on the
// main window only when owned.
ToolFloatF::ToolFloatF(wxWindow* mainWindow, bool owned)
    : wxFrame(mainWindow, wxID_ANY, "Corrector", wxDefaultPosition, wxDefaultSize,
              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW |
                  (owned ? wxFRAME_FLOAT_ON_PARENT : 0)),
      mainWindow_(mainWindow) {
    // Set before the controls are made, so Instance already answers during the rest of the
    // construction.
    Shown = this;
    MakeControls();
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
        // The frame has no system caption, so the drawn one must follow the activation itself. The
        // buttons are brought up to date at the same moment.
        PaintCaption(e.GetActive());
        RefreshToolbars();
        e.Skip();
    });
    core::ShowHelpOnF1(*this, [] { ClickFloatButton(FloatToolbar::UpDown, "help", false); });
}

ToolFloatF::~ToolFloatF() {
    // Covers the window that is deleted together with its parent and never passes through Release.
    // After a Release another window may be the current one, hence the comparison below.
    ForgetToolFloat(this);
    if (Shown == this) Shown = nullptr;
}

void ToolFloatF::MakeControls() {
    Client = new wxPanel(this);
    Client->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER));
    // Makes a plain coloured child of the panel; its place and size come later from Arrange.
    auto strip = [this](const wxColour& colour) {
        auto* w = new wxWindow(Client, wxID_ANY);
        w->SetBackgroundColour(colour);
        return w;
    };
    BorderTop = strip(wxColour(192, 192, 192));
    BorderLeft = strip(wxColour(192, 192, 192));
    BorderBot = strip(wxColour(128, 128, 128));
    BorderRight = strip(wxColour(128, 128, 128));
    Picture1 = strip(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION));
    Picture2 = strip(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION));
    Cap = new FloatCaption(Client, "Corrector");
    Cap->SetFont(wxFont(wxFontInfo(SignPoints).Family(wxFONTFAMILY_SWISS).Bold()));
    ElNameL = new wxTextCtrl(Client, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    ElNameL->SetBackgroundColour(wxColour(192, 255, 255));
    ElNameL->SetFont(wxFont(wxFontInfo(SignPoints).Family(wxFONTFAMILY_SWISS)));
    ToolbarCorrect = MakeBar(FloatToolbar::Correct, FloatArea::CorrectBar);
    ToolbarFormat = MakeBar(FloatToolbar::Format, FloatArea::FormatBar);
    ToolbarUpDown = MakeBar(FloatToolbar::UpDown, FloatArea::UpDownBar);
    ToolbarEbooks = MakeBar(FloatToolbar::Ebooks, FloatArea::EbooksBar);
    MakeCloseBar();
    // Presses on the free panel area and on the caption are reported under their own areas, so
    // that the drag logic can tell them from presses on the bars.
    BindMouse(Client, FloatArea::Window);
    BindMouse(Cap, FloatArea::Caption);
    PaintCaption(true);
}

FloatBar* ToolFloatF::MakeBar(FloatToolbar bar, FloatArea area) {
    auto* toolbar = new FloatBar(Client, area, false);
    const wxSize size = ButtonSize(bar);
    const std::vector<FloatButton>& buttons = FloatButtons(bar);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const FloatButton& b = buttons[i];
        // Only the first button of the Correct and Up/Down bars keeps a pressed state. These are
        // the ones SetSelectionModeButton and SetScrollButton reach through front(), so the table
        // order matters.
        const bool twoState =
            i == 0 && (bar == FloatToolbar::Correct || bar == FloatToolbar::UpDown);
        FloatToolButton* button =
            toolbar->Add(b.Key, b.Tooltip, FloatButtonPicture(bar, b.Picture), size, twoState);
        button->PictureNumber = b.Picture;
        // Mouse events do not travel up to the parent in wxWidgets, so each button is bound as
        // well as the bar that holds it.
        BindMouse(button, area);
    }
    toolbar->Fit();
    BindMouse(toolbar, area);
    return toolbar;
}

void ToolFloatF::MakeCloseBar() {
    // The only bar laid out as a row. Its keys are compared in ClickButton and looked up by
    // Arrange, so they must stay the same there.
    ToolbarClose = new FloatBar(Client, FloatArea::CloseBar, true);
    const wxSize size(15, 13);
    BindMouse(ToolbarClose->Add("ShrinkExpand", "shrink/expand",
                                CaptionButtonPicture(ShrinkPicture), size, false),
              FloatArea::CloseBar);
    BindMouse(ToolbarClose->Add("close", "close", CaptionButtonPicture(ClosePicture), size, false),
              FloatArea::CloseBar);
    ToolbarClose->Fit();
}

void ToolFloatF::BindMouse(wxWindow* control, FloatArea area) {
    // The second press of a quick pair comes as a double click: it is a press
    // all the same, so that a button clicked twice runs twice.
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN,
                             wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DCLICK,
                             wxEVT_LEFT_UP, wxEVT_RIGHT_UP, wxEVT_MIDDLE_UP, wxEVT_MOTION})
        control->Bind(type, [this, area](wxMouseEvent& e) { OnMouse(e, area); });
    control->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        // wxWidgets requires this handler from a window that captures the mouse. The capture is
        // already gone, so the pointer is just forgotten and must not be released again; the drag
        // starts afresh, as its release may never arrive.
        captured_ = nullptr;
        drag_ = WindowDrag{};
    });
}

FloatToolButton* ToolFloatF::Button(FloatToolbar bar, const std::string& key) const {
    FloatBar* toolbar = BarOf(bar);
    return toolbar ? toolbar->Button(key) : nullptr;
}

FloatToolButton* ToolFloatF::CaptionButton(const std::string& key) const {
    return ToolbarClose->Button(key);
}

// Every value without a case of its own gives the Ebooks bar, so the result is not null once the
// controls are made.
FloatBar* ToolFloatF::BarOf(FloatToolbar bar) const {
    switch (bar) {
        case FloatToolbar::Correct:
            return ToolbarCorrect;
        case FloatToolbar::Format:
            return ToolbarFormat;
        case FloatToolbar::UpDown:
            return ToolbarUpDown;
        default:
            return ToolbarEbooks;
    }
}

// ---- the mouse

void ToolFloatF::OnMouse(wxMouseEvent& e, FloatArea area) {
    // Presses, double clicks and releases end here; a movement counts only while a button is held.
    if (e.IsButton()) {
        const int button = ButtonBit(e);
        if (e.ButtonDown() || e.ButtonDClick())
            PressAt(e, area, button);
        else
            ReleaseAt(e, area, button);
        return;
    }
    if (e.Dragging()) DragTo(area, HeldButtons(e));
}

void ToolFloatF::PressAt(wxMouseEvent& e, FloatArea area, int button) {
    if (area == FloatArea::Window || area == FloatArea::Caption) RefreshToolbars();
    auto* control = static_cast<wxWindow*>(e.GetEventObject());
    // Only the left button sinks a tool button, and held_ later tells ReleaseAt that the press
    // began on this one.
    if (auto* b = dynamic_cast<FloatToolButton*>(control); b && button == LeftButton) {
        b->held_ = true;
        b->Refresh();
    }
    // The pointer relative to the window's corner: at 810,105 on the screen with the window at
    // 800,100 it is 10,5. The drag logic gets both this and the window's own position.
    const wxPoint pointer = control->ClientToScreen(e.GetPosition()) - GetPosition();
    const wxPoint at = GetPosition();
    const PressAction action =
        drag_.Press(area, button, {static_cast<float>(at.x), static_cast<float>(at.y)},
                    static_cast<float>(pointer.x), static_cast<float>(pointer.y));
    // Leaves before the capture, because the menu needs the mouse for itself.
    if (action == PressAction::PopupMenu) return ShowPopupMenu();
    // A second button pressed during a drag keeps the first capture, so there is one capture to
    // release.
    if (captured_) return;
    captured_ = control;
    control->CaptureMouse();
}

void ToolFloatF::ReleaseCapture() {
    wxWindow* control = captured_;
    // Cleared before the release, and the control is asked first, because releasing a mouse that
    // it no longer holds is an error in wxWidgets.
    captured_ = nullptr;
    if (control && control->HasCapture()) control->ReleaseMouse();
}

void ToolFloatF::ReleaseAt(wxMouseEvent& e, FloatArea area, int button) {
    auto* control = static_cast<wxWindow*>(e.GetEventObject());
    drag_.Release(area, button);
    // Given back before any click runs, since the click may destroy this window or open another
    // that needs the mouse.
    ReleaseCapture();
    auto* b = dynamic_cast<FloatToolButton*>(control);
    if (!b || button != LeftButton || !b->held_) return;
    // Reset before the position test, so a button left with the mouse still down springs back
    // although it runs nothing.
    b->held_ = false;
    b->Refresh();
    // A release outside the button is no click.
    if (!wxRect(b->GetClientSize()).Contains(e.GetPosition())) return;
    ClickButton(b, area);
}

void ToolFloatF::DragTo(FloatArea area, int buttons) {
    // Read from the system and not from the event, whose coordinates belong to the control that
    // sent it. It is relative to the window's corner, as in PressAt.
    const wxPoint pointer = wxGetMousePosition() - GetPosition();
    const auto to =
        drag_.Move(area, buttons, static_cast<float>(pointer.x), static_cast<float>(pointer.y));
    // An empty answer from the drag logic means no move.
    if (to) Move(static_cast<int>(std::lround(to->Left)), static_cast<int>(std::lround(to->Top)));
}

void ToolFloatF::ClickButton(FloatToolButton* button, FloatArea area) {
    if (area == FloatArea::CloseBar) {
        // Both may end this window: nothing of it is touched afterwards.
        if (button->Key() == "ShrinkExpand") return ShrinkExpand();
        return UnloadToolFloat();
    }
    // An inactive button still sinks under the mouse but ends here. The caption's buttons were
    // handled above and are not subject to this test.
    if (!button->Active()) return;
    RefreshToolbars();
    const FloatToolbar bar = area == FloatArea::CorrectBar  ? FloatToolbar::Correct
                             : area == FloatArea::FormatBar ? FloatToolbar::Format
                             : area == FloatArea::UpDownBar ? FloatToolbar::UpDown
                                                            : FloatToolbar::Ebooks;
    // The value is switched before the call, so the command receives the new state: a button that
    // was off passes true. One without two states passes its value unchanged.
    if (button->twoState_) button->SetValue(!button->Value());
    ClickFloatButton(bar, button->Key(), button->Value());
}

void ToolFloatF::ShowPopupMenu() {
    const FloatMenuItems items = FloatMenuNow();
    wxMenu menu;
    menu.AppendCheckItem(IdOnTop, "put on top")->Check(items.OnTopChecked);
    if (items.SeparatorVisible) menu.AppendSeparator();
    if (items.MoveWithMainVisible)
        menu.AppendCheckItem(IdMoveWithMain, "move with main window")
            ->Check(items.MoveWithMainChecked);
    if (items.InsideScreenVisible)
        menu.AppendCheckItem(IdInsideScreen, "move inside screen")
            ->Check(items.InsideScreenChecked);
    // Waits until the menu closes. A dismissed menu returns an id that matches none of the three,
    // so nothing happens.
    const int chosen = GetPopupMenuSelectionFromUser(menu);
    if (chosen == IdMoveWithMain) ToggleMoveWithMainWindow();
    if (chosen == IdInsideScreen) ToggleMoveInsideScreen();
    // Last: the window is loaded anew.
    if (chosen == IdOnTop) ToggleOnTop();
}

void ToolFloatF::PaintCaption(bool active) {
    // Takes the system's colours for an active or inactive title bar, so the drawn caption looks
    // like a real one.
    Cap->SetBackgroundColour(wxSystemSettings::GetColour(active ? wxSYS_COLOUR_ACTIVECAPTION
                                                                : wxSYS_COLOUR_INACTIVECAPTION));
    Cap->SetForegroundColour(wxSystemSettings::GetColour(
        active ? wxSYS_COLOUR_CAPTIONTEXT : wxSYS_COLOUR_INACTIVECAPTIONTEXT));
    Cap->Refresh();
}

// ---- what the corrector drives

void ToolFloatF::SetElementName(const std::string& text) {
    // ChangeValue sends no text event, so a name set by the program does not look like one typed
    // by the user.
    ElNameL->ChangeValue(wxString::FromUTF8(text));
}

std::string ToolFloatF::ElementName() const {
    return std::string(ElNameL->GetValue().utf8_str());
}

void ToolFloatF::SetSelectionModeButton(bool pressed, const std::string& tooltip) {
    // The first button of the bar, so the bar must not be empty. The pressed state and the tooltip
    // change together.
    if (FloatToolButton* b = ToolbarCorrect->Buttons().front()) {
        b->SetValue(pressed);
        b->SetToolTip(wxString::FromUTF8(tooltip));
    }
}

void ToolFloatF::SetScrollButton(int picture, bool pressed) {
    if (FloatToolButton* b = ToolbarUpDown->Buttons().front()) {
        // Number and bitmap are kept in step, so PictureNumber tells which picture is on the
        // button.
        b->PictureNumber = picture;
        b->SetPicture(FloatButtonPicture(FloatToolbar::UpDown, picture));
        b->SetValue(pressed);
    }
}

void ToolFloatF::SetContentsButton(int image, const std::string& tooltip) {
    const auto& buttons = ToolbarCorrect->Buttons();
    if (buttons.size() < TocButtonIndex) return;
    // TocButtonIndex counts from 1 and the list from 0; the test above leaves a bar with too few
    // buttons untouched.
    FloatToolButton* b = buttons[TocButtonIndex - 1];
    b->PictureNumber = image;
    b->SetPicture(FloatButtonPicture(FloatToolbar::Correct, image));
    b->SetToolTip(wxString::FromUTF8(tooltip));
}

void ToolFloatF::Place(wxWindow* control, const TwipsRect& r) {
    // Widths and heights are held at zero or more, because wxWidgets reads -1 as a request for a
    // default size.
    control->SetSize(PixelsX(r.Left), PixelsY(r.Top), std::max(0, PixelsX(r.Width)),
                     std::max(0, PixelsY(r.Height)));
}

void ToolFloatF::Arrange() {
    const core::GlobalDefinitions& g = core::Globals();
    // The border is at least one pixel wide and is handed on in twips: 1 pixel at 15 twips per
    // pixel is 15.
    const float bx = (g.BorderWidth > 0 ? g.BorderWidth : 1) * TwipsX();
    measures_ =
        DesignArrangeRequest(core::Settings().CorrectorToolbarShrunk, TwipsX(), TwipsY(), bx);
    // Must run between the design measures and the layout, which is computed from measures_ and
    // would otherwise cut off larger signs.
    FitMeasuresToSigns();
    const FloatLayout l = FloatingForm_Arrange(measures_);
    const wxSize size(PixelsX(l.Width), PixelsY(l.Height));
    // The frame takes its new size before the placement at the end, because Rect() there reports
    // the size just set.
    SetSize(size);
    Client->SetSize(size);
    Cap->SetLabel(l.Caption);
    wxFont font = Cap->GetFont();
    font.SetWeight(l.CaptionBold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    Cap->SetFont(font);
    Cap->Refresh();
    ToolbarFormat->Show(l.FormatVisible);
    const std::pair<wxWindow*, TwipsRect> places[] = {
        {BorderTop, l.BorderTop},   {BorderBot, l.BorderBot},
        {BorderLeft, l.BorderLeft}, {BorderRight, l.BorderRight},
        {Picture1, l.Picture1},     {Picture2, l.Picture2},
        {ElNameL, l.ElNameL},       {Cap, l.Cap},
        {ToolbarClose, l.Close},    {ToolbarCorrect, l.Correct},
        {ToolbarFormat, l.Format},  {ToolbarUpDown, l.UpDown},
        {ToolbarEbooks, l.Ebooks}};
    for (const auto& [control, rect] : places) Place(control, rect);
    // The picture shows what a press will do: a shrunk window offers expand, a full one shrink.
    CaptionButton("ShrinkExpand")
        ->SetPicture(CaptionButtonPicture(core::Settings().CorrectorToolbarShrunk ? ExpandPicture
                                                                                  : ShrinkPicture));
    const wxRect main = mainWindow_->GetRect();
    // The recorded screen width is used when it is set, else the display is asked.
    const int screenWidth =
        g.ScreenWidthPixels > 0 ? static_cast<int>(g.ScreenWidthPixels) : wxGetDisplaySize().x;
    MoveTo(PlaceBesideMainWindow({main.x, main.y, main.width, main.height}, Rect(), screenWidth));
    RefreshToolbars();
}

// The buttons grow to their signs and the name box to its text.
void ToolFloatF::FitMeasuresToSigns() {
    const std::pair<ToolbarMeasures*, FloatToolbar> bars[] = {
        {&measures_.Correct, FloatToolbar::Correct},
        {&measures_.Format, FloatToolbar::Format},
        {&measures_.UpDown, FloatToolbar::UpDown},
        {&measures_.Ebooks, FloatToolbar::Ebooks}};
    for (const auto& [m, bar] : bars) {
        const wxSize button = ButtonSize(bar);
        // Measures only grow. A button 29 pixels wide at 15 twips per pixel asks for 435 twips,
        // which replaces a smaller design width and leaves a larger one alone.
        m->ButtonWidth = std::max(m->ButtonWidth, button.x * TwipsX());
        m->ButtonHeight = std::max(m->ButtonHeight, button.y * TwipsY());
    }
    measures_.ElNameHeight = std::max(measures_.ElNameHeight, ElNameL->GetBestSize().y * TwipsY());
}

// Beside a main window at the screen's right edge the window lies over the
// main window: it then stands below the main window's menus, and on the
// screen.
core::PixelRect ToolFloatF::ClearOfMainMenus(core::PixelRect place) const {
    const wxRect main = mainWindow_->GetScreenRect();
    // Tests the horizontal overlap alone. GetRight is the last pixel inside: for a main window at
    // 0 and 1000 wide it is 999, so a place starting at 999 is over it and one at 1000 is beside
    // it.
    const bool over = place.Left <= main.GetRight() && place.Left + place.Width > main.x;
    // The client area's origin lies under the title and menu bar. The larger value wins, so a
    // window already lower is not pulled up.
    if (over) place.Top = std::max(place.Top, mainWindow_->ClientToScreen(wxPoint(0, 0)).y);
    const int screenHeight = wxGetDisplaySize().y;
    // Comes second, so staying on the screen outranks clearing the menus. On 1080 lines a window
    // 400 high at 800 moves up to 680; one taller than the screen starts at 0.
    if (place.Top + place.Height > screenHeight)
        place.Top = std::max(0, screenHeight - place.Height);
    return place;
}

core::PixelRect ToolFloatF::Rect() const {
    const wxRect r = GetRect();
    return {r.x, r.y, r.width, r.height};
}

// Every placement beside the main window, at an arrangement and when the
// main window moves, keeps clear of its menus.
void ToolFloatF::MoveTo(const core::PixelRect& beside) {
    const core::PixelRect place = ClearOfMainMenus(beside);
    // The final place may be lower or higher than the one asked for, so callers that need it
    // should read Rect() afterwards.
    SetSize(place.Left, place.Top, place.Width, place.Height);
    Refresh();
}

void ToolFloatF::SetVisible(bool visible) {
    if (visible)
        ShowWithoutActivating();
    else
        Hide();
}

void ToolFloatF::TakeFocus() {
    // The frame comes to the front first; the focus then goes to the panel and not into the name
    // box.
    Raise();
    Client->SetFocus();
}

void ToolFloatF::Release() {
    // A mouse capture must not outlive the window. The pointers are cleared next, because Destroy
    // deletes a frame only later and the window must not be found in the meantime; Hide takes it
    // off the screen at once.
    ReleaseCapture();
    if (Shown == this) Shown = nullptr;
    ForgetToolFloat(this);
    Hide();
    Destroy();
}

void ToolFloatF::RefreshToolbars() {
    const std::pair<FloatBar*, FloatToolbar> bars[] = {{ToolbarCorrect, FloatToolbar::Correct},
                                                       {ToolbarFormat, FloatToolbar::Format},
                                                       {ToolbarEbooks, FloatToolbar::Ebooks},
                                                       {ToolbarUpDown, FloatToolbar::UpDown}};
    for (const auto& [toolbar, bar] : bars) {
        const std::vector<FloatButton>& table = FloatButtons(bar);
        const auto& buttons = toolbar->Buttons();
        // Button and table entry are matched by position, which holds because MakeBar adds the
        // buttons in table order. The double bound keeps the index inside both lists.
        for (size_t i = 0; i < buttons.size() && i < table.size(); ++i)
            buttons[i]->SetActive(FloatButtonEnabled(table[i]));
        toolbar->Refresh();
    }
    // The caption's buttons have no table and are just repainted; their active state is not
    // changed here.
    ToolbarClose->Refresh();
}

}  // namespace corrector
