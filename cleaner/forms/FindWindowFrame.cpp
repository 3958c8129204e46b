/*
 * Runs the find window's own side of a search: it hands the engine box texts and options, takes
 * back button states, captions and report text, and keeps the layout fitted to the window's size.
 * Two layouts are served. With a sizer, ArrangeFindControls builds it and HoldControls pins the
 * height; without one, RememberLayout records the design places and FitToWidth shifts the controls
 * from them. Size events choose between the two by asking for the sizer. Option changes end in
 * RestartSearch, which the derived window supplies.
 */
#include "cleaner/forms/FindWindowFrame.h"

#include <algorithm>

#include "cleaner/FindWindowLogic.h"
#include "cleaner/forms/TwipsLayout.h"
#include "platform/winapi/Clipboard.h"

namespace cleaner {
namespace {

// Replace all hands the stop button and the painting their turn this often.
constexpr int ServeEveryMs = 150;
// Kept between the button column and the window's right edge.
constexpr int GapPixels = 8;

}  // namespace

FindWindowFrame::FindWindowFrame(wxWindow* owner, const wxString& title)
    : wxFrame(owner, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW |
                  (owner ? wxFRAME_FLOAT_ON_PARENT : 0)) {
    Bind(wxEVT_SIZE, &FindWindowFrame::OnSize, this);
}

// Ends a wait cursor still on, because wxWidgets counts begins and ends for the whole program and
// an unmatched begin would leave the busy cursor showing.
FindWindowFrame::~FindWindowFrame() {
    if (busy_) wxEndBusyCursor();
}

void FindWindowFrame::RememberLayout(std::vector<wxWindow*> moved, std::vector<wxWindow*> widened) {
    moved_ = std::move(moved);
    widened_ = std::move(widened);
    fixedHeight_ = GetSize().GetHeight();
    // The button edge is in client pixels while the least width is an outer one, so the frame is
    // added. With a window 400 wide, a client area of 384 and FindB ending at 370, the least width
    // is 16 + 370 + 8 = 394.
    buttonsRight_ = FindB->GetPosition().x + FindB->GetSize().GetWidth();
    minWidth_ = GetSize().GetWidth() - GetClientSize().GetWidth() + buttonsRight_ + GapPixels;
    for (wxWindow* c : moved_) movedPlaces_.push_back(c->GetPosition());
    for (wxWindow* c : widened_) widenedSizes_.push_back(c->GetSize());
}

void FindWindowFrame::OnSize(wxSizeEvent& e) {
    e.Skip();
    // A minimized window's size says nothing about the layout, so the controls stay where they
    // are.
    if (IsIconized()) return;
    if (GetSizer()) return HoldControls();
    // The height is zero until RememberLayout has run; size events raised while the controls are
    // still being made must not reach the fitting, which relies on the recorded places.
    if (fixedHeight_ != 0) FitToWidth(GetSize().GetWidth());
}

void FindWindowFrame::FitToControls() {
    controlsSize_ = GetSizer()->ComputeFittingClientSize(this);
    HoldControls();
}

// The least size and the one height hold the controls inside the frame the
// desktop puts round the window. A window manager tells the frame's size
// only once the window is on its way to the screen, and keeps the outer size
// it was given: the window takes the frame in on top, or the frame would
// take its height from the report line.
void FindWindowFrame::HoldControls() {
    const wxSize frame = GetSize() - GetClientSize();
    if (frame == heldFrame_) return;
    // Recorded before the resizing below, since SetClientSize can raise a size event that comes
    // back here; the equal frame then ends the second call at once.
    heldFrame_ = frame;
    // The least and greatest heights are the same, which fixes the height, while -1 leaves the
    // greatest width open.
    SetSizeHints(controlsSize_ + frame, wxSize(-1, controlsSize_.y + frame.y));
    SetClientSize(std::max(GetClientSize().x, controlsSize_.x), controlsSize_.y);
    Layout();
}

// The boxes take the width the window gains; the buttons stay at its right
// edge and the window keeps its height.
void FindWindowFrame::ArrangeFindControls(wxFlexGridSizer* boxes,
                                          const std::vector<OptionGroup>& groups) {
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& [box, items] : groups) {
        auto* column = new wxStaticBoxSizer(box, wxVERTICAL);
        for (wxWindow* w : items) column->Add(w, 0, wxALL, 1);
        options->Add(column, 0, wxEXPAND | wxRIGHT, 4);
    }
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(boxes, 0, wxEXPAND | wxBOTTOM, 4);
    left->Add(options, 0);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* b : {FindB, ReplaceB, ReplaceAllB, UpdateB, HelpB}) buttons->Add(b, 0, wxEXPAND);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxEXPAND | wxRIGHT, 4);
    top->Add(buttons, 0);
    auto* report = new wxStaticBoxSizer(FrReport, wxHORIZONTAL);
    report->Add(ReportL, 1, wxEXPAND);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(top, 0, wxEXPAND | wxALL, 4);
    all->Add(report, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    // The sizer must be set first, as FitToControls reads it back from the window. From here on
    // size events take the sizer's branch.
    SetSizer(all);
    FitToControls();
}

void FindWindowFrame::FitToWidth(int width) {
    if (GetSizer()) {
        // The sizer widens the boxes and moves the buttons.
        BeforeWidening();
        SetSize(std::max(width, GetMinSize().x), GetSize().y);
        Layout();
        return;
    }
    FindWindowFitRequest request;
    request.Width = width;
    request.Height = GetSize().GetHeight();
    request.FixedHeight = fixedHeight_;
    request.MinWidth = minWidth_;
    // The request works in outer widths, so the client position of the button edge gains the
    // frame, as the least width did.
    request.ButtonsRight = buttonsRight_ + (GetSize().GetWidth() - GetClientSize().GetWidth());
    request.Gap = GapPixels;
    const FindWindowFit fit = FitFindWindow(request);
    // Sets the size only when it differs: SetSize raises a size event that leads back here, and an
    // unchanged fit has to end that round.
    if (fit.Width != GetSize().GetWidth() || fit.Height != GetSize().GetHeight())
        SetSize(fit.Width, fit.Height);
    // Places and sizes are reckoned from the recorded design, not from the current ones, so
    // repeated resizing adds up no drift.
    for (size_t i = 0; i < moved_.size(); ++i)
        moved_[i]->Move(movedPlaces_[i].x + fit.Shift, movedPlaces_[i].y);
    BeforeWidening();
    for (size_t i = 0; i < widened_.size(); ++i)
        widened_[i]->SetSize(widenedSizes_[i].GetWidth() + fit.Shift, widenedSizes_[i].GetHeight());
}

std::string FindWindowFrame::ClipboardText() {
    winapi::IClipboard& clipboard = winapi::Clipboard();
    if (!clipboard.Open()) return "";
    const std::string text = clipboard.GetText().value_or("");
    clipboard.Close();
    return text;
}

void FindWindowFrame::BindOptionEvents() {
    DownB->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseDirection(false); });
    UpB->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseDirection(true); });
    SelectionB->Bind(wxEVT_CHECKBOX,
                     [this](wxCommandEvent&) { ToggleSelection(SelectionB->GetValue()); });
}

// Sets both buttons itself, so a call from code leaves the same state as a click. SetValue raises
// no radio button event, so this doesn't run again through the bindings.
void FindWindowFrame::ChooseDirection(bool up) {
    UpB->SetValue(up);
    DownB->SetValue(!up);
    RestartSearch(true);
}

void FindWindowFrame::ToggleSelection(bool on) {
    SelectionB->SetValue(on);
    RestartSearch(false);
}

std::string FindWindowFrame::FindBoxText() {
    return Utf8(FindCB->GetValue());
}
std::string FindWindowFrame::ReplaceBoxText() {
    return Utf8(ReplaceCB->GetValue());
}

FindOptions FindWindowFrame::Options() {
    FindOptions o;
    o.Up = UpB->GetValue();
    o.Selection = SelectionB->GetValue();
    o.WholeWord = WholeWordB->GetValue();
    o.MatchCase = MatchCaseB->GetValue();
    o.AutoFindNext = AutoFindNextB->GetValue();
    return o;
}

void FindWindowFrame::SetSelectionOption(bool checked) {
    SelectionB->SetValue(checked);
}
void FindWindowFrame::SetFindEnabled(bool on) {
    FindB->Enable(on);
}
void FindWindowFrame::SetReplaceEnabled(bool on) {
    ReplaceB->Enable(on);
}
bool FindWindowFrame::ReplaceEnabled() {
    return ReplaceB->IsEnabled();
}
void FindWindowFrame::SetUpdateEnabled(bool on) {
    UpdateB->Enable(on);
}
void FindWindowFrame::SetReplaceAllCaption(const std::string& caption) {
    ReplaceAllB->SetLabel(U(caption));
}

// ChangeValue sends no text event, unlike SetValue. With refresh the line is painted at once,
// which a long run needs as it doesn't return to the event loop between reports.
void FindWindowFrame::ShowReport(const std::string& text, bool refresh) {
    ReportL->ChangeValue(U(text));
    if (refresh) ReportL->Update();
}

void FindWindowFrame::FocusFindBox() {
    FindCB->SetFocus();
}

// Repeated calls with the same value do nothing, so one begin is matched by one end however often
// the engine asks.
void FindWindowFrame::SetWaitCursor(bool on) {
    if (on == busy_) return;
    busy_ = on;
    if (on)
        wxBeginBusyCursor();
    else
        wxEndBusyCursor();
}

void FindWindowFrame::Beep() {
    wxBell();
}

// Cheap enough to call on every step of a loop: after a turn at 1000 ms, a call at 1149 returns
// and one at 1150 yields. The time starts at zero, so the first call yields. Handlers of this
// window run inside the yield, so its state may differ when the call returns.
void FindWindowFrame::ServeStopAndPaint() {
    const wxLongLong now = wxGetLocalTimeMillis();
    if (now - lastServe_ < ServeEveryMs) return;
    lastServe_ = now;
    // With true, a yield asked for while another is running is passed over silently instead of
    // being reported as an error.
    wxSafeYield(this, true);
}

}  // namespace cleaner
