/*
 * Runs the one auto-scroll window, which the menu shows and auto-scroll itself reads. The chosen
 * unit and each unit's speed live in the settings, and the controls are filled from there. The
 * arrows change only the text in the speed box, and closing the window writes unit and speed back.
 * The start/stop button calls the engine, which sets the button's caption and starts the focus
 * timer through the overridden methods.
 */
#include "readview/forms/AutoScrollF.h"

#include <wx/sizer.h>
#include <wx/utils.h>

#include "core/SettingsStore.h"
#include "core/forms/WxText.h"
#include "readview/AutoScrollFunctions.h"
#include "readview/AutoScrollSettings.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"

namespace readview {

namespace {

// Set by Show and Loaded and cleared by the destructor, so both work on the same window; it does
// not own it.
AutoScrollF* shown = nullptr;
constexpr int FocusDelayMs = 100;
const char* const Units[] = {"pixels", "lines", "symbols"};

}  // namespace

AutoScrollF* AutoScrollF::Show(wxWindow* owner) {
    if (!shown) shown = new AutoScrollF(owner);
    // The qualified name is needed: the static Show of this class hides the one inherited from
    // wxFrame. The window may also have been made earlier by Loaded and still be hidden.
    shown->wxFrame::Show();
    shown->Raise();
    core::Settings().AutoScrollShown = -1;
    return shown;
}

AutoScrollF* AutoScrollF::Current() {
    return shown;
}

// A window made for auto-scroll's reads counts as shown: the start/stop
// button follows the running state.
AutoScrollF* AutoScrollF::Loaded(wxWindow* owner) {
    if (shown) return shown;
    shown = new AutoScrollF(owner);
    core::Settings().AutoScrollShown = -1;
    return shown;
}

std::string AutoScrollF::ScrollTypeText() {
    return std::string(ScrollTypeL->GetStringSelection().utf8_str());
}

void AutoScrollF::ShowStartStopCaption(const std::string& caption) {
    StartStopB->SetLabel(core::Utf8ToWx(caption));
}

void AutoScrollF::StartFocusTimer() {
    // Starting a wxTimer that already runs restarts it, so several calls in a row give one tick,
    // 100 ms after the last.
    Timer_HtwFocus.StartOnce(FocusDelayMs);
}

// The keys go to the book: its window comes forward (this one floats over
// it) and the view takes the focus.
void AutoScrollF::OnFocusTimer(wxTimerEvent&) {
    if (owner_) owner_->Raise();
    if (ReadingWindow* w = Window()) w->FocusBookNow();
}

AutoScrollF::AutoScrollF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, "auto scroll", wxDefaultPosition, wxDefaultSize,
              wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR | wxBORDER_SIMPLE),
      owner_(owner) {
    Panel = new wxPanel(this);
    Label1 = new wxStaticText(Panel, wxID_ANY, "type");
    Label2 = new wxStaticText(Panel, wxID_ANY, "speed");
    AutoScrollSpeedL = new wxStaticText(Panel, wxID_ANY, "1/sec");
    ScrollTypeL = new wxChoice(Panel, wxID_ANY);
    for (const char* unit : Units) ScrollTypeL->Append(unit);
    AutoScrollSpeedT = new wxTextCtrl(Panel, wxID_ANY, "10");
    UpDown1 = new wxSpinButton(Panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    UpDown1->SetRange(-1000, 1000);
    StartStopB = new wxButton(Panel, wxID_ANY, "start");
    CloseB = new wxButton(Panel, wxID_ANY, "close");
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    grid->Add(Label1, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(ScrollTypeL, 0, wxEXPAND);
    // Fills the third column of the first row; without it the "speed" label would move up beside
    // the unit list.
    grid->AddSpacer(0);
    grid->Add(Label2, 0, wxALIGN_CENTER_VERTICAL);
    auto* speed = new wxBoxSizer(wxHORIZONTAL);
    speed->Add(AutoScrollSpeedT, 1, wxALIGN_CENTER_VERTICAL);
    speed->Add(UpDown1, 0, wxEXPAND | wxLEFT, 2);
    grid->Add(speed, 0, wxEXPAND);
    grid->Add(AutoScrollSpeedL, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(StartStopB, 0, wxRIGHT, 6);
    buttons->Add(CloseB);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(grid, 0, wxALL, 10);
    all->Add(buttons, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    Panel->SetSizer(all);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(Panel, 1, wxEXPAND);
    SetSizerAndFit(frame);
    // The veto leaves the spin button's own value at 0, the middle of its range, so neither arrow
    // reaches an end. The speed is held by the text box alone.
    UpDown1->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& e) {
        Step(true);
        e.Veto();
    });
    UpDown1->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& e) {
        Step(false);
        e.Veto();
    });
    ScrollTypeL->Bind(wxEVT_CHOICE, &AutoScrollF::OnUnitChosen, this);
    StartStopB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { StartStopAutoScroll(); });
    CloseB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    Bind(wxEVT_CLOSE_WINDOW, &AutoScrollF::OnClose, this);
    Timer_HtwFocus.Bind(wxEVT_TIMER, &AutoScrollF::OnFocusTimer, this);
    // Mouse events do not travel up to the parent, so the panel and each label need their own
    // handlers for the drag.
    for (wxWindow* w : {static_cast<wxWindow*>(Panel), static_cast<wxWindow*>(Label1),
                        static_cast<wxWindow*>(Label2), static_cast<wxWindow*>(AutoScrollSpeedL)})
        BindDrag(w);
    // Comes after the sizer has fitted the frame, because the placing uses the window's final
    // height.
    ArrangeAutoScrollWindow();
    FillAutoScrollControls();
}

AutoScrollF::~AutoScrollF() {
    Timer_HtwFocus.Stop();
    if (shown == this) shown = nullptr;
}

std::string AutoScrollF::BoxText() const {
    return std::string(AutoScrollSpeedT->GetValue().utf8_str());
}

// Speed is a reference into the settings: a stored 0 is replaced there by the unit's default, not
// just in the box. ChangeValue and SetStringSelection send no events, so filling does not call
// OnUnitChosen again.
void AutoScrollF::FillAutoScrollControls() {
    core::SettingsState& s = core::Settings();
    s.AutoScrollType = CorrectScrollUnit(s.AutoScrollType);
    ScrollTypeL->SetStringSelection(core::Utf8ToWx(s.AutoScrollType));
    float& speed = SpeedOfUnit(s.AutoScrollType);
    if (speed == 0) speed = DefaultSpeedOfUnit(s.AutoScrollType);
    AutoScrollSpeedT->ChangeValue(core::Utf8ToWx(SpeedText(speed)));
}

void AutoScrollF::ArrangeAutoScrollWindow() {
    if (owner_) {
        const wxRect main = owner_->GetScreenRect();
        // The reader's status strip carries the clock: the window stands above it.
        const bool reader = !core::Settings().EditorModeFlag;
        const WindowPlace p = AutoScrollWindowPlace(main.x, main.y, main.height, GetSize().y,
                                                    reader, reader ? 20 : 0);
        Move(p.Left, p.Top);
    }
    // Taken from the running state, so a window made while the book is scrolling starts with
    // "stop".
    StartStopB->SetLabel(ReadingView().AutoScrollRunning ? "stop" : "start");
}

// StepSpeed works on a copy of the box's text; when it refuses the step, the box keeps its text
// and the bell sounds.
void AutoScrollF::Step(bool up) {
    std::string text = BoxText();
    if (StepSpeed(text, core::Settings().AutoScrollType, up))
        AutoScrollSpeedT->ChangeValue(core::Utf8ToWx(text));
    else
        wxBell();
}

void AutoScrollF::OnUnitChosen(wxCommandEvent&) {
    // The unit has to be stored first, since the filling reads it from the settings to find the
    // speed to show.
    core::Settings().AutoScrollType = std::string(ScrollTypeL->GetStringSelection().utf8_str());
    FillAutoScrollControls();
}

// The speed typed last is kept.
void AutoScrollF::OnClose(wxCloseEvent&) {
    core::SettingsState& s = core::Settings();
    s.AutoScrollShown = 0;
    // The unit is settled before the speed, which is stored under it.
    s.AutoScrollType = CorrectScrollUnit(std::string(ScrollTypeL->GetStringSelection().utf8_str()));
    StoreSpeedOfBox(s.AutoScrollType, BoxText());
    if (ReadingWindow* w = Window()) w->FocusBookSoon();
    // This handler takes the place of the default one, so it must destroy the frame itself.
    Destroy();
}

void AutoScrollF::BindDrag(wxWindow* w) {
    w->Bind(wxEVT_LEFT_DOWN, &AutoScrollF::OnPress, this);
    w->Bind(wxEVT_RIGHT_DOWN, &AutoScrollF::OnPress, this);
    w->Bind(wxEVT_MOTION, &AutoScrollF::OnMove, this);
    w->Bind(wxEVT_LEFT_UP, &AutoScrollF::OnRelease, this);
    w->Bind(wxEVT_RIGHT_UP, &AutoScrollF::OnRelease, this);
}

void AutoScrollF::OnPress(wxMouseEvent& e) {
    auto* w = static_cast<wxWindow*>(e.GetEventObject());
    dragging_ = true;
    // In screen coordinates, as the press may be on a label with its own origin. With the window
    // at (100, 500), a press at (130, 512) gives (30, 12); a move to (150, 520) then puts the
    // window at (120, 508).
    grabbedAt_ = w->ClientToScreen(e.GetPosition()) - GetPosition();
    // The capture keeps the moves coming when the pointer leaves a small label. A second button
    // pressed during the drag finds it already taken.
    if (!w->HasCapture()) w->CaptureMouse();
}

// The press point stays under the pointer.
void AutoScrollF::OnMove(wxMouseEvent& e) {
    if (!dragging_) return;
    auto* w = static_cast<wxWindow*>(e.GetEventObject());
    Move(w->ClientToScreen(e.GetPosition()) - grabbedAt_);
}

void AutoScrollF::OnRelease(wxMouseEvent& e) {
    auto* w = static_cast<wxWindow*>(e.GetEventObject());
    dragging_ = false;
    // Releasing either button ends the drag; the second release finds no capture, and releasing
    // one not held is an error in wxWidgets.
    if (w->HasCapture()) w->ReleaseMouse();
}

}  // namespace readview
