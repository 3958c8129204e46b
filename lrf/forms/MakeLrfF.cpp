/*
 * Runs the LRF export window, whose rules live elsewhere and never see a wx control. ReadControls
 * copies all boxes into an LrfExportControls value, a rule changes that value, and ShowControls
 * writes it back; Apply does the three steps in one. ForEachControl holds the single list that
 * pairs boxes with fields for both directions. The window may exist without being shown, because
 * its timer serves converter runs. A make runs inside the button's click while window events still
 * arrive, so makeInWindow_ and closeAfterMake_ decide whether OnClose or MakeLrfBook ends the
 * window.
 */
#include "lrf/forms/MakeLrfF.h"

#include <wx/filedlg.h>

#include "bookdoc/GenreLists.h"
#include "bookdoc/forms/FormText.h"
#include "bookdoc/forms/GenreListEdits.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/ShellWait.h"
#include "core/StringHelpers.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "hyphen/forms/TtfWidthTableF.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfHelp.h"
#include "lrf/LrfMessages.h"
#include "lrf/LrfState.h"
#include "lrf/forms/LrfToolTimers.h"

namespace lrf {

namespace {

// Cleared by OnClose, and by the destructor for a window that goes without a close event. Both
// compare it with this first, so an old window still finishing its make cannot wipe out the
// pointer to a newer one.
MakeLrfF* TheExportWindow = nullptr;

// The lines the label under the options keeps for the notice of a made book.
constexpr int NoticeLines = 3;

// The boxes show the program's byte strings (ANSI code page): the book's
// title and author, the genres and the lists' items.
wxArrayString ToWx(const std::vector<std::string>& items) {
    wxArrayString out;
    for (const std::string& i : items) out.Add(core::AnsiToWx(i));
    return out;
}

std::vector<std::string> FromWx(const wxArrayString& items) {
    std::vector<std::string> out;
    for (const wxString& i : items) out.push_back(core::WxToAnsi(i));
    return out;
}

// With nothing selected, Text is empty. PickList marks a box whose text can only be one of its
// items.
ListBox Read(const wxChoice* box) {
    ListBox b{.Text = core::WxToAnsi(box->GetStringSelection()),
              .Items = FromWx(box->GetStrings()),
              .PickList = true,
              .Enabled = box->IsEnabled()};
    return b;
}

// The text may have been typed, so it need not be among Items.
ListBox Read(const wxComboBox* box) {
    return ListBox{.Text = core::WxToAnsi(box->GetValue()),
                   .Items = FromWx(box->GetStrings()),
                   .PickList = false,
                   .Enabled = box->IsEnabled()};
}

// A text box shows the book's text (its title, its author) with every letter.
TextBox Read(const wxTextCtrl* box) {
    return TextBox{.Text = bookdoc::WxToBookText(box->GetValue()), .Enabled = box->IsEnabled()};
}

CheckBox Read(const wxCheckBox* box) {
    return CheckBox{.On = box->GetValue(), .Enabled = box->IsEnabled()};
}

// The list is replaced only when it differs, as Set also drops the selection. The text is then
// looked up with regard to case: with the items "A" and "B", the text "b" selects nothing. An
// empty text selects nothing either, even if the list has an empty item.
void Put(wxChoice* box, const ListBox& b) {
    if (FromWx(box->GetStrings()) != b.Items) box->Set(ToWx(b.Items));
    const int at = box->FindString(core::AnsiToWx(b.Text), true);
    box->SetSelection(b.Text.empty() ? wxNOT_FOUND : at);
    box->Enable(b.Enabled);
}

void Put(wxComboBox* box, const ListBox& b) {
    if (FromWx(box->GetStrings()) != b.Items) box->Set(ToWx(b.Items));
    // Compared after the list is set, because replacing the items can empty the box as well.
    // ChangeValue raises no wxEVT_TEXT, so a write from here does not set off the handlers of
    // BindGenreBox.
    if (core::WxToAnsi(box->GetValue()) != b.Text) box->ChangeValue(core::AnsiToWx(b.Text));
    box->Enable(b.Enabled);
}

void Put(wxTextCtrl* box, const TextBox& b) {
    // Rewriting an unchanged text would move the caret. While the user types a title, every
    // keystroke comes back through here by way of Apply, and this test leaves the box alone.
    if (bookdoc::WxToBookText(box->GetValue()) != b.Text)
        box->ChangeValue(bookdoc::BookTextToWx(b.Text));
    box->Enable(b.Enabled);
}

void Put(wxCheckBox* box, const CheckBox& b) {
    // SetValue raises no checkbox event, so a rule that switches another box does not start that
    // box's rule.
    box->SetValue(b.On);
    box->Enable(b.Enabled);
}

bookdoc::GenreBox ToGenreBox(const ListBox& genre) {
    return bookdoc::GenreBox{genre.Text, genre.Items};
}

// PickList and Enabled take the defaults of ListBox, as a GenreBox carries only text and list; Put
// then applies that Enabled to GenreC.
ListBox FromGenreBox(const bookdoc::GenreBox& box) {
    return ListBox{.Text = box.Text, .Items = box.List};
}

// LoadWindow and OnClose both use this path, so the list is saved where it was read.
std::string GenreFile() {
    return bookdoc::GenreFilePath(bookdoc::LrfGenresFile);
}

}  // namespace

MakeLrfF* MakeLrfF::Current() {
    return TheExportWindow;
}

// Returns the one window and, if need be, makes and fills it without showing it. The owner counts
// only for a new window. The pointer is set before LoadWindow runs, so Current already finds the
// window during the filling.
MakeLrfF* MakeLrfF::Load(wxWindow* owner) {
    if (!TheExportWindow) {
        TheExportWindow = new MakeLrfF(owner);
        TheExportWindow->LoadWindow();
        // Sized once the lists hold their items.
        core::FitWindowToControls(TheExportWindow);
    }
    return TheExportWindow;
}

// The static Show hides the inherited one, hence the wxFrame:: prefix.
MakeLrfF* MakeLrfF::Show(wxWindow* owner) {
    MakeLrfF* w = Load(owner);
    w->wxFrame::Show();
    w->Raise();
    return w;
}

// The timer is a member of the window, so a converter run with no export window open makes one
// here, filled but not shown.
void MakeLrfF::SwitchLrfTimer(wxWindow* owner, bool on) {
    MakeLrfF* w = Load(owner);
    if (on)
        w->TimerLrf.Start(TimerLrfMs);
    else
        w->TimerLrf.Stop();
}

MakeLrfF::MakeLrfF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, WinCaption(WinText::MakeLrfFile), wxPoint(1, 1), wxSize(560, 720)) {
    // The timers need their ids before the Bind calls below ask for them, and the controls must
    // exist before anything is bound to them. The window is filled later by LoadWindow, not here.
    TimerLrf.SetOwner(this);
    TimerGenre.SetOwner(this);
    BuildControls();
    BindRules();
    BindGenreBox();
    BindCommands();
    Bind(wxEVT_CLOSE_WINDOW, &MakeLrfF::OnClose, this);
}

// An owner that is destroyed takes this window with it and sends no close event; the timers and
// the pointer are therefore seen to here as well as in OnClose.
MakeLrfF::~MakeLrfF() {
    TimerLrf.Stop();
    TimerGenre.Stop();
    if (TheExportWindow == this) TheExportWindow = nullptr;
}

// Controls are made as children of the one panel, and the sizers only place them. The order of
// creation is also the order in which the Tab key visits them, so moving a group's call moves its
// place in that order.
void MakeLrfF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    CoverFr = new bookdoc::CoverPictureFrame(panel);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(CoverFr, 0, wxALL, 2);
    left->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::CoverPictureStyle)), 0, wxLEFT,
              4);
    CoverPictureL = new wxComboBox(panel, wxID_ANY);
    left->Add(CoverPictureL, 0, wxEXPAND | wxALL, 2);
    auto* right = new wxBoxSizer(wxVERTICAL);
    // The boxes two by two, the book's beside the reader's and the page's
    // beside the text's: the window fits a low (1366 x 768) screen.
    auto* bookAndReader = new wxBoxSizer(wxHORIZONTAL);
    bookAndReader->Add(BuildBookGroup(panel), 1, wxEXPAND);
    bookAndReader->Add(BuildReaderGroup(panel), 0, wxEXPAND);
    right->Add(bookAndReader, 0, wxEXPAND);
    auto* pageAndText = new wxBoxSizer(wxHORIZONTAL);
    pageAndText->Add(BuildPageGroup(panel), 1, wxEXPAND);
    pageAndText->Add(BuildTextGroup(panel), 0, wxEXPAND);
    right->Add(pageAndText, 0, wxEXPAND);
    top->Add(left, 0, wxEXPAND);
    top->Add(right, 1, wxEXPAND);
    page->Add(top, 1, wxEXPAND);
    page->Add(BuildOptionsGroup(panel), 0, wxEXPAND);
    FileSavedL = new wxStaticText(panel, wxID_ANY, WinCaption(WinText::SaveFileAs),
                                  wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    // The notice of a made book takes the label's room upwards: lines enough
    // for a book's path, so that the box and the commands under it stay put.
    auto* notice = new wxBoxSizer(wxVERTICAL);
    // Three lines are kept whatever the label shows. With characters 16 pixels high that is 48
    // pixels, and a one-line label leaves 32 of them empty above it, since the stretch spacer
    // pushes it down. The width of -1 sets no minimum.
    notice->SetMinSize(wxSize(-1, NoticeLines * FileSavedL->GetCharHeight()));
    notice->AddStretchSpacer();
    notice->Add(FileSavedL, 0, wxEXPAND);
    page->Add(notice, 0, wxEXPAND | wxTOP, 4);
    FileSavedB = new wxTextCtrl(panel, wxID_ANY);
    page->Add(FileSavedB, 0, wxEXPAND | wxALL, 2);
    page->Add(BuildCommands(panel), 0, wxEXPAND | wxALL, 2);
    panel->SetSizer(page);
}

wxSizer* MakeLrfF::BuildBookGroup(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(2, 2, 2);
    // Only the second column grows, so a wider window gives its room to the boxes and not to their
    // labels.
    grid->AddGrowableCol(1);
    auto row = [&](const char* label, wxWindow* control) {
        grid->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
    };
    const wxFont times(wxFontInfo(10).FaceName("Times New Roman"));
    BookAuthorB = new wxTextCtrl(panel, wxID_ANY);
    BookAuthorB->SetFont(times);
    BookTitleB = new wxTextCtrl(panel, wxID_ANY);
    BookTitleB->SetFont(times);
    GenreC = new wxComboBox(panel, wxID_ANY);
    GenreC->SetToolTip(WinCaption(WinText::RemoveAltDelAddAlt));
    row(WinCaption(WinText::Author), BookAuthorB);
    row(WinCaption(WinText::Title), BookTitleB);
    row(WinCaption(WinText::Genre), GenreC);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    AddGenreB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Add));
    RemoveGenreB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Remove));
    ImportGenresB = new wxButton(panel, wxID_ANY, WinCaption(WinText::Import));
    // These buttons get their handlers in BindGenreBox, together with the keys of the genre box.
    for (wxButton* b : {AddGenreB, RemoveGenreB, ImportGenresB}) buttons->Add(b, 0, wxALL, 1);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, WinCaption(WinText::Book));
    group->Add(grid, 0, wxEXPAND | wxALL, 2);
    group->Add(buttons, 0, wxALIGN_RIGHT);
    return group;
}

wxSizer* MakeLrfF::BuildReaderGroup(wxWindow* panel) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, WinCaption(WinText::Reader));
    // Hands the control back so that it can be made, labelled and stored in one statement. The
    // lists stay empty here; their items arrive with the settings, when Put finds them different.
    auto labelled = [&](const char* label, wxChoice* control) {
        group->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxLEFT, 2);
        group->Add(control, 0, wxEXPAND | wxALL, 2);
        return control;
    };
    DeviceL = labelled(WinCaption(WinText::Device), new wxChoice(panel, wxID_ANY));
    FontNameL = labelled(WinCaption(WinText::Font), new wxChoice(panel, wxID_ANY));
    FontNameL->SetToolTip(WinCaption(WinText::TypeFontNameAndPress));
    BookStyleC = labelled(WinCaption(WinText::BookStyle), new wxChoice(panel, wxID_ANY));
    return group;
}

wxSizer* MakeLrfF::BuildPageGroup(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(2, 2, 2);
    // The auto parameter keeps the control's own type, so the result fits a text box member as
    // well as a combo box member.
    auto row = [&](const char* label, auto* control) {
        grid->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(control, 0, wxEXPAND);
        return control;
    };
    ParIndB = row(WinCaption(WinText::ParagraphIndent), new wxTextCtrl(panel, wxID_ANY));
    // SetMaxLength limits what the user can type, here a single character; it does not check a
    // text that Put writes.
    ParIndB->SetMaxLength(1);
    MarLRT = row(WinCaption(WinText::MarginsLeftPx), new wxTextCtrl(panel, wxID_ANY));
    MarTBT = row(WinCaption(WinText::MarginsTopPx), new wxTextCtrl(panel, wxID_ANY));
    MarLRT->SetMaxLength(100);
    MarTBT->SetMaxLength(100);
    WidthT = row(WinCaption(WinText::PageWidthPx), new wxTextCtrl(panel, wxID_ANY));
    LinesPerPageC = row(WinCaption(WinText::LinesPerPage), new wxComboBox(panel, wxID_ANY));
    BookIdT = row(WinCaption(WinText::BookIdOptional), new wxTextCtrl(panel, wxID_ANY));
    BookIdT->SetMaxLength(13);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, WinCaption(WinText::BookPage));
    group->Add(grid, 0, wxEXPAND | wxALL, 2);
    ValidateFailedB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::ValidateFailedLrs));
    AutoLoadBookB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::AutoLoadBook));
    group->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::Output)), 0, wxLEFT | wxTOP,
               2);
    group->Add(ValidateFailedB, 0, wxALL, 1);
    group->Add(AutoLoadBookB, 0, wxALL, 1);
    return group;
}

wxSizer* MakeLrfF::BuildTextGroup(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(2, 2, 2);
    auto row = [&](const char* label, auto* control) {
        grid->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(control, 0, wxEXPAND);
        return control;
    };
    TextSizeC = row(WinCaption(WinText::BookText), new wxComboBox(panel, wxID_ANY));
    HeaderSizeC = row(WinCaption(WinText::BookCover), new wxComboBox(panel, wxID_ANY));
    LineSkipC = row(WinCaption(WinText::LineSpacing), new wxComboBox(panel, wxID_ANY));
    DashesL = row(WinCaption(WinText::Dashes), new wxChoice(panel, wxID_ANY));
    auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, WinCaption(WinText::FontSizePt));
    group->Add(grid, 0, wxEXPAND | wxALL, 2);
    // Kept with the settings but not offered in this layout.
    TitleSizeC = new wxComboBox(panel, wxID_ANY);
    SubTitleSizeC = new wxComboBox(panel, wxID_ANY);
    BoldB = new wxCheckBox(panel, wxID_ANY, WinCaption(WinText::Bold));
    // ForEachControl visits these three like the rest, so they have to exist: a null pointer there
    // would crash the first ReadControls. They belong to no sizer and would lie in the panel's
    // corner if they were not hidden.
    for (wxWindow* hidden : std::initializer_list<wxWindow*>{TitleSizeC, SubTitleSizeC, BoldB})
        hidden->Hide();
    return group;
}

wxSizer* MakeLrfF::BuildOptionsGroup(wxWindow* panel) {
    // Four columns filled row by row, so the order of the calls below places the boxes. TocB is
    // the third cell and TocOpt the fourth, right beside it; PicturesB is the seventh and
    // ImageColorL the eighth. A box added or removed before them would part the pairs.
    auto* grid = new wxFlexGridSizer(4, 2, 6);
    auto check = [&](const char* caption) {
        auto* box = new wxCheckBox(panel, wxID_ANY, caption);
        grid->Add(box, 0, wxALIGN_CENTRE_VERTICAL);
        return box;
    };
    HyphenateBookB = check(WinCaption(WinText::Hyphenate));
    PageBreaksB = check(WinCaption(WinText::PageBreaks));
    TocB = check(WinCaption(WinText::Toc));
    TocOpt = new wxChoice(panel, wxID_ANY);
    grid->Add(TocOpt);
    PageNumbersB = check(WinCaption(WinText::PageHeaders));
    PageFootersB = check(WinCaption(WinText::PageFooters));
    PicturesB = check(WinCaption(WinText::Images));
    ImageColorL = new wxChoice(panel, wxID_ANY);
    grid->Add(ImageColorL);
    LinksB = check(WinCaption(WinText::Links));
    StylesB = check(WinCaption(WinText::Styles));
    auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, WinCaption(WinText::Options));
    group->Add(grid, 0, wxEXPAND | wxALL, 2);
    return group;
}

wxSizer* MakeLrfF::BuildCommands(wxWindow* panel) {
    auto* commands = new wxBoxSizer(wxHORIZONTAL);
    auto button = [&](const char* caption) {
        auto* b = new wxButton(panel, wxID_ANY, caption);
        commands->Add(b, 0, wxALL, 2);
        return b;
    };
    MakeFileB = button(WinCaption(WinText::MakeBook));
    TestBookB = button(WinCaption(WinText::TestBook));
    DeleteFilesB = button(WinCaption(WinText::CleanKavoVarnelDir));
    HelpB = button(WinCaption(WinText::Help));
    StopLrfB = button(WinCaption(WinText::StopLrf));
    MakeWidthTableB = button(WinCaption(WinText::MakeWidthTable));
    // Not offered in this layout; the window's close stops a converter.
    StopLrfB->Hide();
    MakeWidthTableB->Hide();
    return commands;
}

template <class Rule>
void MakeLrfF::Apply(Rule rule) {
    // The rule works on a copy, and ShowControls then writes every box from it. A rule must
    // therefore change the copy and not the controls, whose direct changes would be overwritten. A
    // template takes both the plain rule functions and the lambdas.
    LrfExportControls c = ReadControls();
    rule(c);
    ShowControls(c);
}

void MakeLrfF::BindRules() {
    BookStyleC->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Apply(&BookStyleClicked); });
    PageBreaksB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Apply(&PageBreaksClicked); });
    TocB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Apply(&TocClicked); });
    PicturesB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Apply(&PicturesClicked); });
    // Hyphenation has no rule of its own: a change applies the chosen book style again, as
    // LoadWindow does after filling the window.
    HyphenateBookB->Bind(wxEVT_CHECKBOX,
                         [this](wxCommandEvent&) { Apply(&ApplyBookStyleToControls); });
    // Runs at each typed character. What Put writes does not come back here, since ChangeValue
    // raises no text event; with SetValue a rule that alters the title would call itself again.
    BookTitleB->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        Apply([](LrfExportControls& c) { BookBoxChanged(c, BookBox::Title); });
    });
}

void MakeLrfF::BindGenreBox() {
    // The picker works on a copy of the box, and the box has to show the result before the change
    // is reported to it.
    GenreC->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        ListBox genre = Read(GenreC);
        genrePicker_.ItemPicked(genre);
        Put(GenreC, genre);
        // The reordered list is the box's change that the timer waits for.
        genrePicker_.TextChanged();
        // Starting a one-shot timer that already runs begins its wait anew, so two quick picks
        // lead to one tick, counted from the second.
        if (genrePicker_.TimerOn()) TimerGenre.StartOnce(GenrePicker::TimerGenreMs);
    });
    // Typed text is reported to the picker too but starts no timer; only a pick does. Skip leaves
    // the event to other handlers.
    GenreC->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        genrePicker_.TextChanged();
        e.Skip();
    });
    Bind(
        wxEVT_TIMER,
        [this](wxTimerEvent&) {
            // Reads the box afresh, since the user may have typed or picked something else during
            // the wait.
            ListBox genre = Read(GenreC);
            genrePicker_.Tick(genre);
            Put(GenreC, genre);
        },
        TimerGenre.GetId());
    // The shared list editing knows only GenreBox, so the two callbacks translate to and from this
    // window's box at each call.
    bookdoc::BindGenreListEdits(
        this, {GenreC, AddGenreB, RemoveGenreB, ImportGenresB},
        {[this] { return ToGenreBox(Read(GenreC)); },
         [this](const bookdoc::GenreBox& box) { Put(GenreC, FromGenreBox(box)); }});
}

void MakeLrfF::BindCommands() {
    MakeFileB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeLrfBook(false); });
    TestBookB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeLrfBook(true); });
    DeleteFilesB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { CleanVarnelFolder(); });
    StopLrfB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StopLrfConverter(); });
    MakeWidthTableB->Bind(wxEVT_BUTTON,
                          [this](wxCommandEvent&) { hyphen::TtfWidthTableF::Show(this); });
    // F1 and the Help button lead to the same handler below, so the help pages are chosen in one
    // place.
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
        const core::QuickHelp& pages = LrfHelpOf(LrfHelpWindow::MakeLrf);
        core::HelpWindow()->ShowCurrentHelp(core::JoinPath(help, pages.Russian),
                                            core::JoinPath(help, pages.English), pages.Caption);
    });
    // The text goes to the program's status display and not to this window, so the ticker works
    // while the window is hidden or was never shown.
    Bind(
        wxEVT_TIMER, [](wxTimerEvent&) { core::ShowStatusBusy(LrfTickerTextNow()); },
        TimerLrf.GetId());
}

template <class Visit>
void MakeLrfF::ForEachControl(LrfExportControls& c, Visit visit) const {
    // The one place that ties a control to its field. A new control must be added here, or it is
    // neither read nor shown, and no error points to it. The method can be const although
    // ShowControls changes the boxes through it, since only the pointers are members.
    visit(BookTitleB, c.BookTitleB);
    visit(BookAuthorB, c.BookAuthorB);
    visit(FileSavedB, c.FileSavedB);
    visit(GenreC, c.GenreC);
    visit(BookStyleC, c.BookStyleC);
    visit(DeviceL, c.DeviceL);
    visit(FontNameL, c.FontNameL);
    visit(CoverPictureL, c.CoverPictureL);
    visit(ParIndB, c.ParIndB);
    visit(MarLRT, c.MarLRT);
    visit(MarTBT, c.MarTBT);
    visit(WidthT, c.WidthT);
    visit(BookIdT, c.BookIdT);
    visit(LinesPerPageC, c.LinesPerPageC);
    visit(ValidateFailedB, c.ValidateFailedB);
    visit(AutoLoadBookB, c.AutoLoadBookB);
    visit(TextSizeC, c.TextSizeC);
    visit(HeaderSizeC, c.HeaderSizeC);
    visit(TitleSizeC, c.TitleSizeC);
    visit(SubTitleSizeC, c.SubTitleSizeC);
    visit(LineSkipC, c.LineSkipC);
    visit(DashesL, c.DashesL);
    visit(BoldB, c.BoldB);
    visit(HyphenateBookB, c.HyphenateBookB);
    visit(PageBreaksB, c.PageBreaksB);
    visit(TocB, c.TocB);
    visit(PageNumbersB, c.PageNumbersB);
    visit(PageFootersB, c.PageFootersB);
    visit(PicturesB, c.PicturesB);
    visit(LinksB, c.LinksB);
    visit(StylesB, c.StylesB);
    visit(TocOpt, c.TocOpt);
    visit(ImageColorL, c.ImageColorL);
}

LrfExportControls MakeLrfF::ReadControls() const {
    LrfExportControls c;
    // The types of the box and of its field choose the matching Read, so a pair that does not fit
    // fails to build.
    ForEachControl(c, [](const auto* box, auto& value) { value = Read(box); });
    // The book's path shows as the desktop writes it; the program keeps its own form.
    c.FileSavedB.Text = core::WxToPath(FileSavedB->GetValue());
    return c;
}

void MakeLrfF::ShowControls(const LrfExportControls& c) {
    // The path is changed into its shown form in a copy, so the caller's value keeps the program's
    // form and can still be used to open the file.
    LrfExportControls shown = c;
    shown.FileSavedB.Text = core::ShownPath(c.FileSavedB.Text);
    ForEachControl(shown, [](auto* box, const auto& value) { Put(box, value); });
}

void MakeLrfF::ShowBookFromEditor(bool atRefresh) {
    // Both steps share one copy, so the output name is made with the new title and author already
    // in it. LoadWindow passes false, RefreshVarnelWindow true.
    Apply([atRefresh](LrfExportControls& c) {
        FillLrfTitleAuthor(c);
        MakeLrfOutputName(c, atRefresh);
    });
}

// The order matters: the settings fill the lists and options, the book's title, author and output
// name come after them, and the style rule runs last because it works on the filled controls.
void MakeLrfF::LoadWindow() {
    LrfExport().LrfWindowOpen = true;
    CoverFr->RemoveCoverPicture();
    CoverFr->TakeBookCover();
    // The tag is copied into the shared export state after TakeBookCover, so that it belongs to
    // the cover now in the frame; RefreshVarnelWindow keeps the same order.
    LrfExport().LrfCoverImageTag = CoverFr->CoverTag;
    bookdoc::GenreBox genre;
    bookdoc::LoadGenreList(GenreFile(), genre, true);
    bookdoc::SetGenreBoxFromBook(genre);
    Put(GenreC, FromGenreBox(genre));
    LoadLrfSettingsToControls();
    ShowBookFromEditor(false);
    Apply(&ApplyBookStyleToControls);
}

void MakeLrfF::LoadLrfSettingsToControls() {
    // Without the prefix the name would mean this method itself and not the rule.
    Apply(&lrf::LoadLrfSettingsToControls);
}

void MakeLrfF::StoreLrfSettingsFromControls() {
    // Goes through Apply as well, so anything the rule changes in its copy also shows in the
    // boxes.
    Apply(&lrf::StoreLrfSettingsFromControls);
}

// Takes over the book now open while the window stays. The settings are not loaded again, so the
// options chosen by the user remain, and the genre list is read from the box, which keeps genres
// added since it was loaded.
void MakeLrfF::RefreshVarnelWindow() {
    CoverFr->RemoveCoverPicture();
    CoverFr->TakeBookCover();
    LrfExport().LrfCoverImageTag = CoverFr->CoverTag;
    ShowBookFromEditor(true);
    bookdoc::GenreBox genre = ToGenreBox(Read(GenreC));
    bookdoc::SetGenreBoxFromBook(genre);
    Put(GenreC, FromGenreBox(genre));
    // An id typed for the previous book must not go into the next one.
    BookIdT->ChangeValue("");
}

void MakeLrfF::MakeLrfBook(bool test) {
    // The writers' state is program-wide: one make at a time.
    MakeFileB->Disable();
    TestBookB->Disable();
    // Tells OnClose that the make running is this window's own. It has to be set before the call,
    // because a close can arrive while the writer works.
    makeInWindow_ = true;
    // The writer gets copies of the boxes and of the cover's path, so changes in the window during
    // the run do not reach it. ShowControls writes the copy back afterwards, and what was typed
    // meanwhile is lost.
    LrfExportControls c = ReadControls();
    std::string cover = CoverFr->CoverPath;
    const MakeResult result = lrf::MakeLrfBook(test, c, cover);
    makeInWindow_ = false;
    // Checked before any control is used: the window is already hidden and its settings are
    // stored. Destroy only schedules the deletion, so the return is still valid.
    if (closeAfterMake_) {
        Destroy();
        return;
    }
    ShowControls(c);
    ShowMadeBookNotice();
    MakeFileB->Enable();
    TestBookB->Enable();
    // Only these two outcomes bring a message here. The buttons are back in use before the box
    // opens.
    if (result.Outcome == MakeOutcome::Busy)
        core::MsgInfo(Msg(MsgId::BookBeingMade), Msg(MsgId::MakeLrfCaption));
    if (result.Outcome == MakeOutcome::NotAvailable)
        core::MsgInfo(Msg(MsgId::StyleNotAvailable, result.Style), Msg(MsgId::MakeLrfCaption));
}

void MakeLrfF::ShowMadeBookNotice() {
    // The notice lies in the shared state, not in the window. An empty one brings back the label's
    // usual caption.
    const std::string& notice = Lrf().MadeBookNotice;
    // A notice with the book's path takes as many lines as the window's width needs.
    core::ShowWrapped(FileSavedL, notice.empty() ? wxString(WinCaption(WinText::SaveFileAs))
                                                 : wxString::FromUTF8(core::TrimBlanks(notice)));
    // Within the room kept for it the notice changes no size: the panel
    // places it anew.
    FileSavedL->GetParent()->Layout();
}

// OnClose calls this too, without asking whether a converter runs.
void MakeLrfF::StopLrfConverter() {
    core::StopTimerTool();
}

void MakeLrfF::OnClose(wxCloseEvent& event) {
    LrfExport().LrfWindowOpen = false;
    StopLrfConverter();
    TimerLrf.Stop();
    TimerGenre.Stop();
    // Genres and settings are stored before the two ways out part, so a window closed during a
    // make keeps them as well. The controls must still exist at this point, as both are read from
    // the boxes.
    bookdoc::SaveGenreList(GenreFile(), ToGenreBox(Read(GenreC)));
    StoreLrfSettingsFromControls();
    if (TheExportWindow == this) TheExportWindow = nullptr;
    // Both tests are needed: an export can also run without having been started by this window's
    // buttons, and then nothing here would come back to destroy the window.
    if (core::ExportRunning() && makeInWindow_) {
        // The make still runs inside this window's click: it destroys the
        // window when the writer returns.
        Hide();
        closeAfterMake_ = true;
        return;
    }
    // Passes the event to the default handler, which destroys the frame. The branch above leaves
    // that out, because the running click still needs the window.
    event.Skip();
}

}  // namespace lrf
