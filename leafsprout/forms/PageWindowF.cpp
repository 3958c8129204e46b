/*
 * Draws the page with its crop lines and side strips in a borderless frame and turns mouse and key
 * input into calls on the crop and function key logic. Mouse positions arrive in pixels, are
 * hit-tested, made local to the target in twips and passed to drag_, whose answer to a move can be
 * a new place for the window. The frame registers itself as the page window when built and
 * withdraws on closing. Twips per pixel must be set before that, since the conversions divide by
 * it.
 */
#include "leafsprout/forms/PageWindowF.h"

#include <wx/dcbuffer.h>
#include <wx/dnd.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "core/forms/WxText.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/FunctionKeys.h"
#include "leafsprout/LeafsproutState.h"

namespace leafsprout {

namespace {

PageWindowF* thePageWindow = nullptr;

// Kept apart from the window, so the handler can be set before a window exists and outlives each
// one.
std::function<void(const std::string&)>& DropHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

// The colours the tools window gives the page window at its start.
const wxColour StripColour(224, 224, 224);
const wxColour LineColour(255, 128, 128);
const wxColour HandleColour(128, 128, 255);
const wxColour KindTextColour(128, 0, 0);
// Beyond the text's width, so that the label never breaks its last word off.
constexpr int KindTextRoom = 4;

float TwipsX() {
    return Leaf().Defs.TwipsPerPixelX;
}
float TwipsY() {
    return Leaf().Defs.TwipsPerPixelY;
}

// Place and size are rounded separately. At 15 twips to a pixel a Left of 100 gives 6.67, so 7,
// and a Width of 1500 gives 100.
wxRect PixelRect(const BoxRect& r) {
    const int left = static_cast<int>(std::lround(r.Left / TwipsX()));
    const int top = static_cast<int>(std::lround(r.Top / TwipsY()));
    return {left, top, static_cast<int>(std::lround(r.Width / TwipsX())),
            static_cast<int>(std::lround(r.Height / TwipsY()))};
}

class PdfDropTarget : public wxFileDropTarget {
  public:
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        if (files.empty() || !DropHandler()) return false;
        // Only the first of several dropped files is opened.
        DropHandler()(std::string(files[0].utf8_str()));
        return true;
    }
};

int16_t PlatformKeyCode(int wxKey) {
    // wxWidgets numbers F1 to F24 in a row, so F3 becomes KeyF1 + 2. Other keys keep their
    // wxWidgets code, cut to 16 bits.
    if (wxKey >= WXK_F1 && wxKey <= WXK_F24) return static_cast<int16_t>(KeyF1 + (wxKey - WXK_F1));
    return static_cast<int16_t>(wxKey);
}

}  // namespace

PageWindowF* PageWindowF::Load() {
    if (!thePageWindow) thePageWindow = new PageWindowF();
    return thePageWindow;
}

PageWindowF* PageWindowF::Current() {
    return thePageWindow;
}

void PageWindowF::SetDropHandler(std::function<void(const std::string&)> handler) {
    DropHandler() = std::move(handler);
}

PageWindowF::PageWindowF()
    : wxFrame(nullptr, wxID_ANY, PageWindowCaption, wxDefaultPosition, wxSize(400, 500),
              wxBORDER_NONE | wxFRAME_NO_TASKBAR) {
    SetBackgroundColour(*wxWHITE);
    canvas_ = new wxWindow(this, wxID_ANY, wxPoint(0, 0), GetClientSize(), wxWANTS_CHARS);
    // wxAutoBufferedPaintDC needs this style; it also stops the background being erased before
    // each paint, which would flicker.
    canvas_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    kindText_ = new wxStaticText(canvas_, wxID_ANY, SelectionKindTexts[KindExcluded], wxPoint(0, 2),
                                 wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    kindText_->SetFont(font);
    kindText_->SetForegroundColour(KindTextColour);
    kindText_->SetBackgroundColour(StripColour);
    // Measured with its bold font itself: the toolkit applies the font to the
    // label only at its next layout, so the label's own best size is the plain one's.
    const wxSize text = kindText_->GetTextExtent(SelectionKindTexts[KindExcluded]);
    // The field is at least 219 pixels wide: a text of 150 gives 219, one of 230 gives 234.
    kindText_->SetMinSize(wxSize(std::max(219, text.x + KindTextRoom), -1));
    kindText_->SetSize(kindText_->GetMinSize().x, std::max(text.y, kindText_->GetBestSize().y));
    canvas_->Bind(wxEVT_PAINT, &PageWindowF::OnPaint, this);
    canvas_->Bind(wxEVT_LEFT_DOWN, &PageWindowF::OnMouse, this);
    canvas_->Bind(wxEVT_RIGHT_DOWN, &PageWindowF::OnMouse, this);
    canvas_->Bind(wxEVT_LEFT_UP, &PageWindowF::OnMouse, this);
    canvas_->Bind(wxEVT_RIGHT_UP, &PageWindowF::OnMouse, this);
    canvas_->Bind(wxEVT_MOTION, &PageWindowF::OnMouse, this);
    canvas_->Bind(wxEVT_KEY_UP, &PageWindowF::OnKeyUp, this);
    // wxWidgets expects a handler for this in a window that captures the mouse. Forgetting the
    // press lets later moves be hit-tested again.
    canvas_->Bind(wxEVT_MOUSE_CAPTURE_LOST,
                  [this](wxMouseCaptureLostEvent&) { hasPressed_ = false; });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        canvas_->SetSize(GetClientSize());
        PlaceKindField();
        canvas_->Refresh();
        event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, &PageWindowF::OnClose, this);
    SetDropTarget(new PdfDropTarget);
    SetPageWindow(this);
    PlaceKindField();
}

PageWindowF::~PageWindowF() {
    // Both pointers are compared first, since after a close a newer window may be registered
    // already.
    if (PageWindow() == this) SetPageWindow(nullptr);
    if (thePageWindow == this) thePageWindow = nullptr;
}

float PageWindowF::WidthTwips() {
    return static_cast<float>(GetClientSize().x) * TwipsX();
}

float PageWindowF::HeightTwips() {
    return static_cast<float>(GetClientSize().y) * TwipsY();
}

void PageWindowF::SetSizeTwips(float width, float height) {
    // A part of a pixel is dropped here, not rounded: at 15 twips to a pixel 6010 twips give 400.
    SetClientSize(static_cast<int>(width / TwipsX()), static_cast<int>(height / TwipsY()));
    canvas_->SetSize(GetClientSize());
    PlaceKindField();
}

void PageWindowF::LinesMoved() {
    canvas_->Refresh();
}

void PageWindowF::ShowKindText(const std::string& text) {
    kindText_->SetLabel(core::AnsiToWx(text));
    // A wxStaticText may resize to fit a new label, so it is centred anew from its current width.
    PlaceKindField();
}

void PageWindowF::PlaceKindField() {
    const int width = kindText_->GetSize().x;
    // With a client width of 400, a field of 219 and an offset of 10 this gives 181 / 2 = 90, plus
    // 10, so 100.
    const int left =
        (GetClientSize().x - width) / 2 + static_cast<int>(Leaf().Geometry.ImageOffsetX);
    kindText_->SetSize(left, 2, width, kindText_->GetSize().y);
}

void PageWindowF::ShowPicture(const PageImage& image) {
    // An image with too few bytes is treated like an empty one and clears the picture. The cast
    // makes the product a size_t, so a large image can't overflow int in this test.
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Rgb.size() < static_cast<size_t>(image.Width) * image.Height * 3) {
        page_ = wxBitmap();
    } else {
        wxImage picture(image.Width, image.Height, false);
        std::copy(image.Rgb.begin(), image.Rgb.begin() + image.Width * image.Height * 3,
                  picture.GetData());
        page_ = wxBitmap(picture);
    }
    canvas_->Refresh();
}

void PageWindowF::ShowWindow() {
    Show();
    Raise();
}

wxPoint PageWindowF::PixelOf(float xTwips, float yTwips) const {
    return {static_cast<int>(std::lround(xTwips / TwipsX())),
            static_cast<int>(std::lround(yTwips / TwipsY()))};
}

void PageWindowF::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(canvas_);
    const wxSize size = canvas_->GetClientSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const int ox = static_cast<int>(Leaf().Geometry.ImageOffsetX);
    const int oy = static_cast<int>(Leaf().Geometry.ImageOffsetY);
    // Without a pen the rectangles have no outline, so they cover just the size given.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(ox, oy, size.x - 2 * ox, size.y - 2 * oy);
    if (page_.IsOk()) dc.DrawBitmap(page_, ox, oy);
    PaintLines(dc);
    // Drawn last, the strips cover any part of the lines or picture that reaches under them. The
    // brush is set only now because PaintLines leaves its own in the DC.
    dc.SetBrush(wxBrush(StripColour));
    const float w = WidthTwips(), h = HeightTwips();
    for (Strip side : {Strip::Top, Strip::Left, Strip::Right})
        dc.DrawRectangle(PixelRect(StripRect(side, w, h)));
}

void PageWindowF::PaintLines(wxDC& dc) {
    const auto layout = CropLineLayout(Leaf().Boxes.Lines);
    for (int i = 0; i < CropElementCount; ++i) {
        // The first four elements are the lines, the rest the handles; drawn later, the handles
        // lie on top where they overlap.
        dc.SetBrush(wxBrush(i < 4 ? LineColour : HandleColour));
        dc.DrawRectangle(PixelRect(layout[i]));
    }
}

HitTarget PageWindowF::TargetAt(const wxPoint& at) const {
    return leafsprout::HitTest(at.x * TwipsX(), at.y * TwipsY(), GetClientSize().x * TwipsX(),
                               GetClientSize().y * TwipsY());
}

// Gives x and y in twips from the target's own top left corner; a background point keeps its
// canvas coordinates. For an element with Left 1500, pixel 110 at 15 twips gives 1650 - 1500 =
// 150. The element's value is its index in the layout, and its place is read anew each time
// because the lines can have moved since the press.
void PageWindowF::LocalPoint(const HitTarget& target, const wxPoint& at, float& x, float& y) const {
    x = at.x * TwipsX();
    y = at.y * TwipsY();
    if (target.Kind == HitKind::Element) {
        const BoxRect r = CropLineLayout(Leaf().Boxes.Lines)[static_cast<int>(target.Element)];
        x -= r.Left;
        y -= r.Top;
    } else if (target.Kind == HitKind::Picture) {
        x -= ImageOffsetTwipsX();
        y -= ImageOffsetTwipsY();
    } else if (target.Kind == HitKind::Strip) {
        // Screen twips less the window's place: the strip moves with the window.
        const wxPoint screen = canvas_->ClientToScreen(at) - GetPosition();
        const BoxRect r =
            StripRect(target.Side, GetClientSize().x * TwipsX(), GetClientSize().y * TwipsY());
        x = screen.x * TwipsX() - r.Left;
        y = screen.y * TwipsY() - r.Top;
    }
}

void PageWindowF::OnMouse(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    const MouseButton button =
        event.LeftDown() || event.LeftUp() ? MouseButton::Left : MouseButton::Right;
    if (event.LeftDown() || event.RightDown())
        PressAt(at, button);
    else if (event.LeftUp() || event.RightUp())
        ReleaseAt(at, button);
    else if (event.Dragging() || event.Moving())
        MoveTo(at, event.LeftIsDown() && !event.RightIsDown() && !event.MiddleIsDown());
    event.Skip();
}

void PageWindowF::PressAt(const wxPoint& at, MouseButton button) {
    // Key events come to the canvas only while it has the focus.
    canvas_->SetFocus();
    const HitTarget target = TargetAt(at);
    float x = 0, y = 0;
    LocalPoint(target, at, x, y);
    drag_.Press(target, button, x, y, GetPosition().x * TwipsX(), GetPosition().y * TwipsY());
    // drag_ hears of either button, but only the left one holds a target and captures the mouse.
    if (button != MouseButton::Left) return;
    pressed_ = target;
    hasPressed_ = true;
    // With the capture the canvas keeps getting moves outside its area, so a drag doesn't stop at
    // the edge.
    if (!canvas_->HasCapture()) canvas_->CaptureMouse();
}

void PageWindowF::MoveTo(const wxPoint& at, bool leftOnly) {
    // While the left button is held the element pressed takes every move.
    const HitTarget target = hasPressed_ ? pressed_ : TargetAt(at);
    SetPointerFor(target, at);
    float x = 0, y = 0;
    LocalPoint(target, at, x, y);
    // hasPressed_ is set only by a left press on this canvas, so a button already held when the
    // pointer comes in drags nothing.
    const auto moved = drag_.Move(target, leftOnly && hasPressed_, x, y);
    // The answer is the window's new corner in twips, or nothing if it stays; 3000 at 15 twips to
    // a pixel is 200.
    if (moved)
        Move(static_cast<int>(std::lround(moved->Left / TwipsX())),
             static_cast<int>(std::lround(moved->Top / TwipsY())));
}

void PageWindowF::ReleaseAt(const wxPoint& at, MouseButton button) {
    const HitTarget target = hasPressed_ ? pressed_ : TargetAt(at);
    drag_.Release(target, button);
    // Releasing the right button leaves a held left press as it is.
    if (button != MouseButton::Left) return;
    hasPressed_ = false;
    // The capture may be lost already, and ReleaseMouse must not be called without it.
    if (canvas_->HasCapture()) canvas_->ReleaseMouse();
}

void PageWindowF::SetPointerFor(const HitTarget& target, const wxPoint& at) {
    // The arrow stays for the background and for the picture outside the crop lines.
    wxStockCursor shape = wxCURSOR_ARROW;
    switch (target.Kind) {
        case HitKind::Strip:
            shape = wxCURSOR_SIZING;
            break;
        case HitKind::Picture:
            if (InsideCropLines(at.x * TwipsX(), at.y * TwipsY())) shape = wxCURSOR_SIZING;
            break;
        case HitKind::Element: {
            const CropElement e = target.Element;
            if (e == CropElement::LnT || e == CropElement::LnB)
                shape = wxCURSOR_SIZENS;
            else if (e == CropElement::LnL || e == CropElement::LnR)
                shape = wxCURSOR_SIZEWE;
            else if (e == CropElement::CrTLh || e == CropElement::CrTLv ||
                     e == CropElement::CrBRh || e == CropElement::CrBRv)
                shape = wxCURSOR_SIZENWSE;
            else
                shape = wxCURSOR_SIZENESW;
            break;
        }
        case HitKind::Background:
            break;
    }
    canvas_->SetCursor(wxCursor(shape));
}

void PageWindowF::OnKeyUp(wxKeyEvent& event) {
    // Only the key code counts: Shift and Ctrl change nothing.
    HandleFunctionKey(PlatformKeyCode(event.GetKeyCode()));
    event.Skip();
}

// The frame is destroyed later by the toolkit's own close handling, which Skip lets run. Both
// registrations are dropped now, so the logic no longer draws to the closing window and the next
// Load makes a new one.
void PageWindowF::OnClose(wxCloseEvent& event) {
    Leaf().View.PageWindowShown = false;
    if (canvas_->HasCapture()) canvas_->ReleaseMouse();
    if (PageWindow() == this) SetPageWindow(nullptr);
    thePageWindow = nullptr;
    event.Skip();
}

}  // namespace leafsprout
