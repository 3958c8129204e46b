/*
 * Builds the bottom-line controls as children of the main frame and stands between them and the
 * reader's free functions in both directions. Calls come in through the ProgressBarControls
 * interface, registered with SetBarControls, and Control maps each BarPart to its window. Mouse
 * events and the scroll and bookmark ticks go out through WhenBarFree and WhenViewFree, which hold
 * the work until the book view's wait is over and drop it if no bar is attached by then. At most
 * one bar is kept, in a static pointer that AttachReadingBar fills and DetachReadingBar empties
 * after unhooking it.
 */
#include "readview/forms/ReadingBarControls.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>

#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/forms/MainFrame.h"
#include "mainwin/Commands.h"
#include "platform/webview/WebViewSurface.h"
#include "readview/LinePaging.h"
#include "readview/ReaderControls.h"
#include "readview/ReadingServices.h"
#include "readview/TempBookmark.h"

namespace readview {

namespace {

// Null until AttachReadingBar and again after DetachReadingBar. The reference lets both replace
// the pointer in place.
std::unique_ptr<ReadingBarControls>& AttachedBar() {
    static std::unique_ptr<ReadingBarControls> bar;
    return bar;
}

// Red sits in the lowest byte: 0x00C8FF gives red 255, green 200, blue 0. Bits above the third
// byte are ignored.
wxColour FromRgb(int32_t rgb) {
    return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Events of the controls reach the bar anew: it goes before the main
// window's children do.
void WhenBarFree(std::function<void()> work) {
    // With no bar attached the work is silently dropped.
    if (ReadingBarControls* bar = CurrentReadingBar()) bar->WhenViewFree(std::move(work));
}

// The bottom line's small type.
wxFont BarFont(const wxWindow* w) {
    wxFont font = w->GetFont();
    font.SetPointSize(7);
    return font;
}

}  // namespace

ReadingBarControls::ReadingBarControls(core::MainFrame& main) : main_(main), form_(main.Frame()) {
    MakeBar();
    MakeBoxes();
    // The scroll and bookmark ticks take the same waiting route as the mouse events; the clock's
    // tick calls its update directly.
    TimerProgScroll.Bind(wxEVT_TIMER,
                         [](wxTimerEvent&) { WhenBarFree([] { ProgressScrollTimerTick(); }); });
    TmpBookmarkTimer.Bind(wxEVT_TIMER,
                          [](wxTimerEvent&) { WhenBarFree([] { ReturnToTempBookmark(); }); });
    TimerClock.Bind(wxEVT_TIMER, [](wxTimerEvent&) { UpdateReaderClock(); });
}

ReadingBarControls::~ReadingBarControls() {
    // Only the timers end here. The windows are the frame's children and live on, so their later
    // events must find the bar through CurrentReadingBar.
    TimerProgScroll.Stop();
    TmpBookmarkTimer.Stop();
    TimerClock.Stop();
}

void ReadingBarControls::MakeBar() {
    ProgressWhite = new wxPanel(&form_, wxID_ANY);
    ProgressWhite->SetName("ProgressWhite");
    ProgressBlue = new wxPanel(&form_, wxID_ANY);
    ProgressBlue->SetName("ProgressBlue");
    ProgIndL = new wxPanel(&form_, wxID_ANY);
    ProgIndL->SetName("ProgIndL");
    for (wxPanel* p : {ProgressWhite, ProgressBlue, ProgIndL}) {
        p->Hide();
        p->SetCursor(wxCursor(wxCURSOR_HAND));
    }
    for (wxPanel* p : {ProgressWhite, ProgressBlue})
        BindPress(
            p, [](int x) { BeginProgressBarDrag(x); }, [](int x) { DragProgressBar(x); });
    // The marker differs from the two panels only in how a drag begins and moves; the release in
    // BindPress ends either kind.
    BindPress(
        ProgIndL, [](int) { BeginProgressMarkerDrag(); }, [](int x) { DragProgressMarker(x); });
}

void ReadingBarControls::MakeBoxes() {
    ProgShiftL = new wxStaticText(&form_, wxID_ANY, "00:00");
    ProgShiftL->SetName("ProgShiftL");
    ProgShiftL->SetFont(BarFont(ProgShiftL));
    ProgShiftL->Hide();
    TimeL = new wxTextCtrl(&form_, wxID_ANY, "12:10", wxDefaultPosition, wxDefaultSize,
                           wxTE_READONLY | wxTE_CENTRE | wxBORDER_NONE);
    TimeL->SetName("TimeL");
    TotalPagesL = new wxTextCtrl(&form_, wxID_ANY, "1000", wxDefaultPosition, wxDefaultSize,
                                 wxTE_READONLY | wxTE_CENTRE | wxBORDER_NONE);
    TotalPagesL->SetName("TotalPagesL");
    for (wxTextCtrl* box : {TimeL, TotalPagesL}) {
        box->SetFont(BarFont(box));
        box->Hide();
        // Both buttons share one handler, which tells them apart by event type.
        box->Bind(wxEVT_LEFT_DOWN, OnBoxPress);
        box->Bind(wxEVT_RIGHT_DOWN, OnBoxPress);
    }
    WakeUpP = new wxPanel(&form_, wxID_ANY, wxDefaultPosition, wxSize(16, 16));
    WakeUpP->SetName("WakeUpP");
    WakeUpP->SetBackgroundColour(wxColour(255, 200, 0));
    WakeUpP->Hide();
    wxPanel* alarm = WakeUpP;
    // The tip is built anew on each entry, so a wake-up time changed in the settings shows without
    // rebuilding the control.
    alarm->Bind(wxEVT_ENTER_WINDOW, [alarm](wxMouseEvent& e) {
        const core::SettingsState& s = core::Settings();
        alarm->SetToolTip(wxString::FromUTF8("wake me up at " + s.AlarmHour + ":" + s.AlarmMinute));
        e.Skip();
    });
    alarm->Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent&) {
        WhenBarFree([] { mainwin::RunCommand({"ReaderPreferencesF"}); });
    });
}

// Whatever the button: a press takes the pointer until its release, as
// the bar is dragged beyond its ends.
void ReadingBarControls::BindPress(wxWindow* w, std::function<void(int x)> down,
                                   std::function<void(int x)> move) {
    // The position is copied out first, since the event object is gone by the time delayed work
    // runs. It is relative to w, and under capture it can be negative or exceed the width.
    const auto press = [w, down](wxMouseEvent& e) {
        // A second button pressed during a drag finds the pointer already captured and must not
        // capture it again.
        if (!w->HasCapture()) w->CaptureMouse();
        const int x = e.GetX();
        WhenBarFree([down, x] { down(x); });
    };
    const auto release = [w](wxMouseEvent&) {
        if (w->HasCapture()) w->ReleaseMouse();
        WhenBarFree([] { EndProgressBarDrag(); });
    };
    w->Bind(wxEVT_LEFT_DOWN, press);
    w->Bind(wxEVT_RIGHT_DOWN, press);
    w->Bind(wxEVT_LEFT_UP, release);
    w->Bind(wxEVT_RIGHT_UP, release);
    // Motion is passed on whether or not a button is down, so telling a drag from a hover is left
    // to the move function.
    w->Bind(wxEVT_MOTION, [move](wxMouseEvent& e) {
        const int x = e.GetX();
        WhenBarFree([move, x] { move(x); });
    });
    // The capture is already gone here, so there is nothing to release, but the drag must still
    // end: no button release may reach this window any more.
    w->Bind(wxEVT_MOUSE_CAPTURE_LOST,
            [](wxMouseCaptureLostEvent&) { WhenBarFree([] { EndProgressBarDrag(); }); });
}

// The event is not skipped, so the text box does not act on the press itself. Left pages as button
// 1, right as button 2.
void ReadingBarControls::OnBoxPress(wxMouseEvent& e) {
    const int button = e.GetEventType() == wxEVT_LEFT_DOWN ? 1 : 2;
    WhenBarFree([button] {
        // Lives to the end of the lambda, so it spans both the paging and AfterMove.
        const ProgramMove click;
        PageByMouseButton(button);
        AfterMove();
    });
}

// A control's event may come while a script waits on the view: the work
// follows that wait, and reaches the controls anew (they may be gone).
void ReadingBarControls::WhenViewFree(std::function<void()> work) {
    // The lambda holds the work but not this bar. If another bar has been attached meanwhile, the
    // work still runs and meets the new one.
    main_.BookView().AfterWait([work = std::move(work)] {
        if (CurrentReadingBar()) work();
    });
}

wxWindow* ReadingBarControls::Control(BarPart part) const {
    switch (part) {
        case BarPart::Empty:
            return ProgressWhite;
        case BarPart::Filled:
            return ProgressBlue;
        case BarPart::Marker:
            return ProgIndL;
        case BarPart::Time:
            return TimeL;
        case BarPart::Pages:
            return TotalPagesL;
        case BarPart::Alarm:
            return WakeUpP;
    }
    // Reached only by a value without a case above; callers use the result unchecked, so it must
    // not be null.
    return ProgressWhite;
}

// A width of 0 is kept as such: the toolkit would take it for "best size".
void ReadingBarControls::Place(BarPart part, const ControlRect& r) {
    wxWindow* w = Control(part);
    // The flags make -1 a real coordinate rather than "keep the old one", and apply the size even
    // when it seems unchanged. Negative sizes become 0.
    w->SetSize(r.Left, r.Top, std::max(r.Width, 0), std::max(r.Height, 0),
               wxSIZE_ALLOW_MINUS_ONE | wxSIZE_FORCE);
    // The filled part follows the empty one: it shows only with some width and while ProgressWhite
    // is shown.
    if (part == BarPart::Filled) w->Show(r.Width > 0 && ProgressWhite->IsShown());
}

void ReadingBarControls::RaiseShown() {
    // Each Raise goes above the ones before it, so the order of the list matters: blue over white,
    // then the marker over both.
    for (wxWindow* w : {static_cast<wxWindow*>(ProgressWhite), static_cast<wxWindow*>(ProgressBlue),
                        static_cast<wxWindow*>(ProgIndL), static_cast<wxWindow*>(TimeL),
                        static_cast<wxWindow*>(TotalPagesL), static_cast<wxWindow*>(WakeUpP)})
        if (w->IsShown()) w->Raise();
}

ControlRect ReadingBarControls::Rect(BarPart part) {
    wxWindow* w = Control(part);
    const wxPoint p = w->GetPosition();
    const wxSize s = w->GetSize();
    return {p.x, p.y, s.x, s.y};
}

void ReadingBarControls::Show(BarPart part, bool shown) {
    wxWindow* w = Control(part);
    // A filled part of zero width stays hidden even when asked for; a later Place with a width
    // brings it back if ProgressWhite shows.
    if (part == BarPart::Filled) shown = shown && w->GetSize().x > 0;
    w->Show(shown);
    if (shown) RaiseShown();
    // Only the time box drives the clock. A running timer is left alone, as a restart at every
    // call would put off the next tick.
    if (part != BarPart::Time) return;
    if (!shown)
        TimerClock.Stop();
    else if (!TimerClock.IsRunning())
        TimerClock.Start(ClockTickMs);
}

void ReadingBarControls::SetBackColor(BarPart part, int32_t rgb) {
    wxWindow* w = Control(part);
    w->SetBackgroundColour(FromRgb(rgb));
    // A new background colour alone need not repaint a window already on screen.
    w->Refresh();
}

void ReadingBarControls::SetText(BarPart part, const std::string& text) {
    const wxString value = wxString::FromUTF8(text);
    // Parts that are not text boxes are ignored. Equal text is not written again, and ChangeValue
    // raises no text event.
    if (auto* box = dynamic_cast<wxTextCtrl*>(Control(part)); box && box->GetValue() != value)
        box->ChangeValue(value);
}

// The caption height given is what lies above and below the client area,
// so the bar keeps to the client area whatever the window manager draws.
void ReadingBarControls::FillMeasures(BarMeasures& m) {
    // The caller must have set TwipsPerPixelX, TwipsPerPixelY and MenuBarHeight in m, as they are
    // read here. With an outer height of 600, a client height of 550 and a shown menu bar of 20,
    // CaptionHeight is 30.
    const wxSize outer = form_.GetSize(), client = form_.GetClientSize();
    const wxMenuBar* menu = form_.GetMenuBar();
    m.MenuBarShown = menu && menu->IsShown();
    m.OuterWidthTwips = static_cast<float>(outer.x) * m.TwipsPerPixelX;
    m.OuterHeightTwips = static_cast<float>(outer.y) * m.TwipsPerPixelY;
    m.CaptionHeight =
        static_cast<float>(outer.y - client.y) - (m.MenuBarShown ? m.MenuBarHeight : 0);
    // The hidden label measures "00:00" in the small font; the time box then adds its own margins
    // to that text size.
    const wxSize label = ProgShiftL->GetBestSize();
    const wxSize box = TimeL->GetSizeFromTextSize(label.x, label.y);
    m.TemplateWidth = box.x;
    m.TemplateHeight = box.y;
    m.AlarmWidth = WakeUpP->GetSize().x;
    m.AlarmHeight = WakeUpP->GetSize().y;
}

void ReadingBarControls::SetScrollTimer(int intervalMs, bool enabled) {
    if (!enabled) {
        TimerProgScroll.Stop();
        return;
    }
    // A call with the interval already running changes nothing. Restarting a 200 ms timer every
    // 100 ms would keep it from ever firing.
    if (!TimerProgScroll.IsRunning() || TimerProgScroll.GetInterval() != intervalMs)
        TimerProgScroll.Start(intervalMs);
}

void AttachReadingBar(core::MainFrame& main) {
    // The progress state is reset before the new bar exists, and the bar is registered only once
    // it is fully built.
    ResetProgressBar();
    AttachedBar() = std::make_unique<ReadingBarControls>(main);
    SetBarControls(AttachedBar().get());
    // The hooks look the bar up at each call instead of holding a pointer to it. The timer fires
    // once per start.
    TempBookmarkTimer().Start = [](int ms) {
        if (ReadingBarControls* bar = CurrentReadingBar())
            bar->TmpBookmarkTimer.Start(ms, wxTIMER_ONE_SHOT);
    };
    TempBookmarkTimer().Stop = [] {
        if (ReadingBarControls* bar = CurrentReadingBar()) bar->TmpBookmarkTimer.Stop();
    };
}

void DetachReadingBar() {
    // The hooks and the registered pointer go first, so nothing can reach the bar through them
    // while it is destroyed.
    TempBookmarkTimer() = {};
    SetBarControls(nullptr);
    AttachedBar().reset();
}

ReadingBarControls* CurrentReadingBar() {
    return AttachedBar().get();
}

}  // namespace readview
