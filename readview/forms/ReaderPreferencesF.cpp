/*
 * Runs the reader preferences dialog, a single modeless window over the main frame. The
 * constructor builds the controls, fills them from the current settings and binds them. From then
 * on the handlers copy box texts out, pass them to the preference functions and show what comes
 * back, so the rules for zoom, alarm and sizes are not kept here. Ticks and list picks are passed
 * on at once, the page look waits for its buttons, and closing hands the other boxes over in one
 * struct before the window destroys itself.
 */
#include "readview/forms/ReaderPreferencesF.h"

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/forms/NarrowButton.h"
#include "mainwin/BookEvents.h"
#include "pictures/ColorPicker.h"
#include "pictures/forms/ColorsF1.h"
#include "readview/BookSizes.h"
#include "readview/forms/MainFrameSizes.h"
#include "readview/forms/UserSizeF.h"

namespace readview {

namespace {

// The one open dialog, or null. The constructor sets it; OnClose or the destructor clears it.
ReaderPreferencesF* openPreferences = nullptr;

const char* const PrefLinkModes[] = {"single click", "triple click"};
constexpr int PrefSwatchWidth = 32, PrefSwatchHeight = 12;

std::string PrefText(const wxTextCtrl* box) {
    return std::string(box->GetValue().utf8_str());
}

// Sets the box's text without running its change handler; the caret goes to
// the end, where the person types on.
void PutPrefText(wxTextCtrl* box, const std::string& text) {
    // Equal text is left alone, so the caret stays where it is. The alarm boxes are written back
    // after every keystroke, and without this test typing in the middle of one would throw the
    // caret to the end.
    if (PrefText(box) == text) return;
    box->ChangeValue(wxString::FromUTF8(text.c_str()));
    box->SetInsertionPointEnd();
}

// A colour setting "&H00BBGGRR".
wxColour ProgressSettingColour(const std::string& text) {
    // Red is in the lowest byte: the number 0x00FF8000 gives red 0, green 128 and blue 255.
    const auto v = static_cast<uint32_t>(core::LeadingNumber(text));
    return wxColour(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

wxTextCtrl* PrefBox(wxWindow* parent, const char* name) {
    auto* box = new wxTextCtrl(parent, wxID_ANY);
    box->SetName(name);
    return box;
}

// A spinner that steps the number its box shows, so that a typed number or a
// roll-over of the minutes is where the next click starts from; its own value
// stays put.
wxSpinButton* PrefSpinner(wxWindow* parent, const char* name) {
    auto* spin =
        new wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    spin->SetName(name);
    // The value stays at 0, in the middle of the range, so both arrows have room to step.
    spin->SetRange(-1000, 1000);
    return spin;
}

void AddPrefRow(wxFlexGridSizer* grid, wxWindow* parent, const char* label, wxSizer* what) {
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(what, 0, wxALIGN_CENTER_VERTICAL);
}

void AddPrefRow(wxFlexGridSizer* grid, wxWindow* parent, const char* label, wxWindow* what) {
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(what, 0, wxALIGN_CENTER_VERTICAL);
}

wxSizer* PrefWithSpinner(wxTextCtrl* box, wxSpinButton* spin) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(box, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(spin, 0, wxEXPAND | wxLEFT, 2);
    return row;
}

}  // namespace

ReaderPreferencesF* ReaderPreferencesF::Show(wxFrame* owner) {
    // While a dialog is open it is brought to the front again and the owner passed in is not used.
    if (!openPreferences) openPreferences = new ReaderPreferencesF(owner);
    openPreferences->wxDialog::Show();
    openPreferences->Raise();
    return openPreferences;
}

ReaderPreferencesF* ReaderPreferencesF::Current() {
    return openPreferences;
}

ReaderPreferencesF::ReaderPreferencesF(wxFrame* owner)
    : wxDialog(owner, wxID_ANY, "reader preferences"), owner_(owner), frame_(owner) {
    // Set here already, before Show gets the pointer back, so Current() works for anything called
    // during construction.
    openPreferences = this;
    ReaderPreferences().Open = true;
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(MakePageView(), 0, wxEXPAND | wxALL, 8);
    all->Add(MakeWindowGroup(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    all->Add(MakeInputOptions(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(all);
    // Filled before Fit, so the contents count in the dialog's size; the placing after it needs
    // that final size to keep the dialog on the screen.
    Fill();
    Fit();
    PlaceAtRightClick();
    BindEvents();
    // SetValue sends no checkbox event, so ticking the box through this hook does not run
    // ShowProgressTicked.
    PreferenceHooks().TickShowProgressBox = [this] { ShowProgressB->SetValue(true); };
}

ReaderPreferencesF::~ReaderPreferencesF() {
    if (openPreferences == this) openPreferences = nullptr;
    owner_->Unbind(wxEVT_SIZE, &ReaderPreferencesF::OnOwnerSize, this);
    // The hook captured this dialog's pointer and must not outlive it.
    PreferenceHooks().TickShowProgressBox = nullptr;
    ReaderPreferences().Open = false;
}

wxSizer* ReaderPreferencesF::MakePageView() {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, " page view ");
    // The controls are made as children of the static box, not of the dialog, as wxWidgets advises
    // for a static box sizer.
    wxWindow* box = group->GetStaticBox();
    ZoomValT = PrefBox(box, "ZoomValT");
    UpDown1 = PrefSpinner(box, "UpDown1");
    LeftMarT = PrefBox(box, "LeftMarT");
    RightMarT = PrefBox(box, "RightMarT");
    TopMarT = PrefBox(box, "TopMarT");
    LineHeightT = PrefBox(box, "LineHeightT");
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    AddPrefRow(grid, box, "zoom", PrefWithSpinner(ZoomValT, UpDown1));
    AddPrefRow(grid, box, "left margins", LeftMarT);
    AddPrefRow(grid, box, "right margins", RightMarT);
    AddPrefRow(grid, box, "top margins", TopMarT);
    AddPrefRow(grid, box, "line height", LineHeightT);
    ApplyB = new wxButton(box, wxID_ANY, "apply");
    DefaultB = new wxButton(box, wxID_ANY, "default");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ApplyB, 0, wxRIGHT, 6);
    buttons->Add(DefaultB);
    group->Add(grid, 0, wxALL, 4);
    group->Add(buttons, 0, wxALIGN_CENTER | wxALL, 4);
    return group;
}

wxSizer* ReaderPreferencesF::MakeWindowGroup() {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, " window ");
    wxWindow* box = group->GetStaticBox();
    // Editable, so ShowBookSize can put in a name whether or not the list holds it. LinkGoB below
    // is read-only and takes only its own entries.
    BookSizeB = new wxComboBox(box, wxID_ANY);
    BookSizeB->SetName("BookSizeB");
    UserSizeB = new core::NarrowButton(box, wxID_ANY, "s");
    UserSizeB->SetName("UserSizeB");
    auto* size = new wxBoxSizer(wxHORIZONTAL);
    size->Add(BookSizeB, 0, wxALIGN_CENTER_VERTICAL);
    size->Add(UserSizeB, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    LinkGoB = new wxComboBox(box, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxCB_READONLY);
    LinkGoB->SetName("LinkGoB");
    for (const char* mode : PrefLinkModes) LinkGoB->Append(mode);
    // A blank bitmap of the final size, so the button is laid out right; Fill has the colours
    // painted in before the dialog is shown.
    SetProgressColorB =
        new wxBitmapButton(box, wxID_ANY, wxBitmap(PrefSwatchWidth, PrefSwatchHeight));
    SetProgressColorB->SetName("SetProgressColorB");
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    AddPrefRow(grid, box, "size", size);
    AddPrefRow(grid, box, "go to link", LinkGoB);
    AddPrefRow(grid, box, "progress color", SetProgressColorB);
    ShowProgressB = new wxCheckBox(box, wxID_ANY, "show progress");
    group->Add(grid, 0, wxALL, 4);
    group->Add(ShowProgressB, 0, wxALL, 4);
    group->Add(MakeAlarmRow(box), 0, wxALL, 4);
    return group;
}

wxSizer* ReaderPreferencesF::MakeAlarmRow(wxWindow* parent) {
    AlarmB = new wxCheckBox(parent, wxID_ANY, "alarm");
    AlarmHourT = PrefBox(parent, "AlarmHourT");
    UpDownHour = PrefSpinner(parent, "UpDownHour");
    AlarmMinT = PrefBox(parent, "AlarmMinT");
    UpDownMin = PrefSpinner(parent, "UpDownMin");
    // Measured on three digits, so a two-digit hour or minute has some room to spare.
    const wxSize two = AlarmHourT->GetSizeFromTextSize(AlarmHourT->GetTextExtent("000"));
    AlarmHourT->SetMinSize(two);
    AlarmMinT->SetMinSize(two);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(AlarmB, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(PrefWithSpinner(AlarmHourT, UpDownHour), 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(parent, wxID_ANY, ":"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT,
             4);
    row->Add(PrefWithSpinner(AlarmMinT, UpDownMin), 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

wxSizer* ReaderPreferencesF::MakeInputOptions() {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, " input options ");
    HyphenateBookOnLoadB =
        new wxCheckBox(group->GetStaticBox(), wxID_ANY, "hyphenate book on load");
    group->Add(HyphenateBookOnLoadB, 0, wxALL, 4);
    return group;
}

void ReaderPreferencesF::BindEvents() {
    // The up and down events tell the direction and can be vetoed, and the spin handlers rely on
    // both.
    UpDown1->Bind(wxEVT_SPIN_UP, &ReaderPreferencesF::OnZoomSpin, this);
    UpDown1->Bind(wxEVT_SPIN_DOWN, &ReaderPreferencesF::OnZoomSpin, this);
    UpDownHour->Bind(wxEVT_SPIN_UP, &ReaderPreferencesF::OnHourSpin, this);
    UpDownHour->Bind(wxEVT_SPIN_DOWN, &ReaderPreferencesF::OnHourSpin, this);
    UpDownMin->Bind(wxEVT_SPIN_UP, &ReaderPreferencesF::OnMinuteSpin, this);
    UpDownMin->Bind(wxEVT_SPIN_DOWN, &ReaderPreferencesF::OnMinuteSpin, this);
    // The page-look boxes have no text handler: what is typed there is not applied before one of
    // these two buttons is pressed.
    ApplyB->Bind(wxEVT_BUTTON, &ReaderPreferencesF::OnApply, this);
    DefaultB->Bind(wxEVT_BUTTON, &ReaderPreferencesF::OnDefault, this);
    BookSizeB->Bind(wxEVT_COMBOBOX, &ReaderPreferencesF::OnBookSize, this);
    UserSizeB->Bind(wxEVT_BUTTON, &ReaderPreferencesF::OnUserSize, this);
    LinkGoB->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        LinkActivationChosen(std::string(LinkGoB->GetValue().utf8_str()));
    });
    SetProgressColorB->Bind(wxEVT_BUTTON, &ReaderPreferencesF::OnProgressColor, this);
    ShowProgressB->Bind(wxEVT_CHECKBOX,
                        [this](wxCommandEvent&) { ShowProgressTicked(ShowProgressB->GetValue()); });
    HyphenateBookOnLoadB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        HyphenateOnLoadTicked(HyphenateBookOnLoadB->GetValue());
    });
    AlarmB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { AlarmTicked(AlarmB->GetValue()); });
    AlarmHourT->Bind(wxEVT_TEXT, &ReaderPreferencesF::OnHourText, this);
    AlarmMinT->Bind(wxEVT_TEXT, &ReaderPreferencesF::OnMinuteText, this);
    // Bound on the owner, not on this dialog: it is the main window's resizing that can change
    // which book size is shown.
    owner_->Bind(wxEVT_SIZE, &ReaderPreferencesF::OnOwnerSize, this);
    // The colour picker may have changed the bar's colours meanwhile.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
        if (e.GetActive()) PaintColorButton();
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, &ReaderPreferencesF::OnClose, this);
}

void ReaderPreferencesF::Fill() {
    BookSizeB->Clear();
    // The names go in before ShowBookSize sets the text, since Clear empties a combo box's text
    // along with its list.
    for (const std::string& name : BookSizes().Names) BookSizeB->Append(wxString::FromUTF8(name));
    ShowPageLook(CurrentPageLook());
    // The same struct that OnClose fills and hands back, so a new option needs a line in both
    // places.
    const ClosingBoxes b = OpeningBoxes();
    LinkGoB->SetValue(wxString::FromUTF8(b.LinkGo.c_str()));
    ShowBookSize();
    ShowProgressB->SetValue(b.ShowProgress);
    AlarmB->SetValue(b.Alarm);
    ShowAlarm(b.Time);
    HyphenateBookOnLoadB->SetValue(b.Hyphenate);
    PaintColorButton();
}

void ReaderPreferencesF::PlaceAtRightClick() {
    const mainwin::BookPoint click = mainwin::BookEvents().RightDownPoint;
    // The click is counted from the main window's outer corner.
    wxPoint at = owner_->GetPosition() + wxPoint(click.X, click.Y);
    // Kept whole on the screen the main window stands on.
    const int display = wxDisplay::GetFromWindow(owner_);
    // If the main window is on no display, the first one is used. The client area leaves out the
    // taskbar.
    const wxRect screen =
        wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxSize size = GetSize();
    // With a screen from 0 to 1919 and a dialog 400 wide, a click at 1800 is pulled back to 1520.
    // The left and top limits are applied last, so a dialog larger than the screen still shows its
    // upper left corner.
    at.x = std::max(screen.GetLeft(), std::min(at.x, screen.GetRight() + 1 - size.x));
    at.y = std::max(screen.GetTop(), std::min(at.y, screen.GetBottom() + 1 - size.y));
    Move(at);
}

PageLookBoxes ReaderPreferencesF::PageLook() const {
    // The texts go out as typed; nothing is parsed or checked here.
    return {PrefText(ZoomValT), PrefText(LeftMarT), PrefText(RightMarT), PrefText(TopMarT),
            PrefText(LineHeightT)};
}

BookWindowFrame& ReaderPreferencesF::MainFrame() {
    return frame_;
}

void ReaderPreferencesF::ShowPageLook(const PageLookBoxes& b) {
    PutPrefText(ZoomValT, b.Zoom);
    PutPrefText(LeftMarT, b.Left);
    PutPrefText(RightMarT, b.Right);
    PutPrefText(TopMarT, b.Top);
    PutPrefText(LineHeightT, b.LineHeight);
}

AlarmBoxes ReaderPreferencesF::Alarm() const {
    // The flag travels with the two texts, so each alarm function sees what the one before it
    // left; ShowAlarm stores it back.
    return {PrefText(AlarmHourT), PrefText(AlarmMinT), suppressHourWrap_};
}

void ReaderPreferencesF::ShowAlarm(const AlarmBoxes& b) {
    PutPrefText(AlarmHourT, b.Hour);
    PutPrefText(AlarmMinT, b.Minute);
    suppressHourWrap_ = b.SuppressHourWrap;
}

void ReaderPreferencesF::PaintColorButton() {
    const core::SettingsState& s = core::Settings();
    wxBitmap swatch(PrefSwatchWidth, PrefSwatchHeight);
    {
        // The inner block ends the DC before the bitmap is used, because a bitmap still selected
        // into a memory DC must not be handed to a control.
        wxMemoryDC dc(swatch);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(ProgressSettingColour(s.ProgressForeColor)));
        // Foreground on the left, background on the right, 16 pixels each at the present width of
        // 32. The second width is the remainder, so an odd width would be covered too.
        dc.DrawRectangle(0, 0, PrefSwatchWidth / 2, PrefSwatchHeight);
        dc.SetBrush(wxBrush(ProgressSettingColour(s.ProgressBackColor)));
        dc.DrawRectangle(PrefSwatchWidth / 2, 0, PrefSwatchWidth - PrefSwatchWidth / 2,
                         PrefSwatchHeight);
    }
    SetProgressColorB->SetBitmap(swatch);
}

void ReaderPreferencesF::ShowBookSize() {
    // The name is worked out from the window's present bounds and not remembered, so resizing by
    // hand shows here as well.
    BookSizeB->SetValue(wxString::FromUTF8(BookSizeNameOfWindow(MainFrame()).c_str()));
}

void ReaderPreferencesF::OnZoomSpin(wxSpinEvent& e) {
    std::string box = PrefText(ZoomValT);
    // A refused step leaves the box as it was and only beeps; the two alarm spinners refuse
    // silently.
    if (StepZoomBox(box, e.GetEventType() == wxEVT_SPIN_UP))
        PutPrefText(ZoomValT, box);
    else
        wxBell();
    // Without the veto the spinner would count along by itself and in time stick at the end of its
    // range.
    e.Veto();
}

void ReaderPreferencesF::OnHourSpin(wxSpinEvent& e) {
    AlarmBoxes b = Alarm();
    if (StepHour(b, e.GetEventType() == wxEVT_SPIN_UP)) ShowAlarm(b);
    e.Veto();
}

void ReaderPreferencesF::OnMinuteSpin(wxSpinEvent& e) {
    // Both boxes are read and written, because stepping the minutes past the hour may alter the
    // hour too.
    AlarmBoxes b = Alarm();
    if (StepMinute(b, e.GetEventType() == wxEVT_SPIN_UP)) ShowAlarm(b);
    e.Veto();
}

void ReaderPreferencesF::OnHourText(wxCommandEvent&) {
    AlarmBoxes b = Alarm();
    // Runs at each keystroke. ShowAlarm writes through ChangeValue, which sends no text event, so
    // a corrected hour does not call this handler again.
    HourChanged(b);
    ShowAlarm(b);
}

void ReaderPreferencesF::OnMinuteText(wxCommandEvent&) {
    AlarmBoxes b = Alarm();
    MinuteChanged(b);
    ShowAlarm(b);
}

void ReaderPreferencesF::OnApply(wxCommandEvent&) {
    PageLookBoxes boxes = PageLook();
    ApplyPageLook(boxes);
    // Shows whatever ApplyPageLook left in the struct, so a value it changed replaces the typed
    // one.
    ShowPageLook(boxes);
}

void ReaderPreferencesF::OnDefault(wxCommandEvent&) {
    PageLookBoxes boxes = PageLook();
    DefaultPageLook(boxes);
    ShowPageLook(boxes);
    // The swatch is read afresh from the settings, so any change of the progress colours shows at
    // once.
    PaintColorButton();
}

void ReaderPreferencesF::OnBookSize(wxCommandEvent&) {
    // If the preset resizes the main window, OnOwnerSize follows and sets the combo box to the
    // name that fits the new bounds.
    ApplyBookSizePreset(MainFrame(), std::string(BookSizeB->GetValue().utf8_str()));
}

// The size dialog is modal over this one, at its place.
void ReaderPreferencesF::OnUserSize(wxCommandEvent&) {
    UserSizeF dialog(this, MainFrame());
    dialog.Move(GetPosition());
    // Set outright, whatever preset the chosen bounds may match; cancelling leaves the shown name
    // alone.
    if (dialog.ShowModal() == wxID_OK) BookSizeB->SetValue("user");
}

void ReaderPreferencesF::OnProgressColor(wxCommandEvent&) {
    // The mode is set before the picker is shown. No colour comes back here: the button is
    // repainted when this dialog is next activated.
    pictures::PickerFlags().ProgressColorMode = true;
    pictures::ColorsF1::Show(nullptr);
}

void ReaderPreferencesF::OnOwnerSize(wxSizeEvent& e) {
    ShowBookSize();
    // Handlers bound later run first, so without Skip the main window's own size handling would
    // not get the event.
    e.Skip();
}

// The page-look boxes are not read: closing drops their edits.
void ReaderPreferencesF::OnClose(wxCloseEvent&) {
    ClosingBoxes b;
    b.LinkGo = std::string(LinkGoB->GetValue().utf8_str());
    b.ShowProgress = ShowProgressB->GetValue();
    b.Alarm = AlarmB->GetValue();
    b.Hyphenate = HyphenateBookOnLoadB->GetValue();
    b.Time = Alarm();
    // Cleared before ClosePreferences runs, so Current() already gives null to anything called
    // from there.
    if (openPreferences == this) openPreferences = nullptr;
    ClosePreferences(b);
    // Destroy, not delete: wxWidgets frees the dialog later, once this handler has returned.
    Destroy();
}

}  // namespace readview
