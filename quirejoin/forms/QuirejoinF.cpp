/*
 * Builds the window that collects dropped page images and passes them on to be joined into a book.
 * Drops, removals and clearing change the PageLists member first, and ShowLists then copies it
 * into both list boxes and the count label, so the boxes are views and never the source. The "sort
 * files" box is the one switch that decides which list is seen, which list the selected rows
 * belong to and which order the book gets. Results and progress come back as text in the status
 * bar.
 */
#include "quirejoin/forms/QuirejoinF.h"

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WxText.h"
#include "devfonts/forms/FontFileDrop.h"
#include "platform/winapi/ShellOpen.h"
#include "quirejoin/ImpFromImages.h"
#include "quirejoin/QuirejoinHelp.h"
#include "quirejoin/QuirejoinState.h"

namespace quirejoin {
namespace {

// Keeps the order of the entries, so row n of a list box is entry n of the list; RemoveSelected
// relies on that.
wxArrayString ListTexts(const std::vector<std::string>& entries) {
    wxArrayString texts;
    for (const std::string& path : entries) texts.Add(core::PathToWx(path));
    return texts;
}

}  // namespace

// The order matters: BindCommands and ShowLists use the controls, and SetStatus needs the status
// bar. One of the two lists must be hidden before Fit measures the window, or it would be sized
// for both.
QuirejoinF::QuirejoinF() : wxFrame(nullptr, wxID_ANY, " Quirejoin") {
    BuildControls();
    BindCommands();
    CreateStatusBar(1);
    ShowSortedList(SortFilesB->GetValue());
    ShowLists();
    SetStatus(core::Msg("drag and drop png-files to the \"number of files\" window",
                        "перетащите png-файлы в окно \"number of files\""));
    Fit();
    // The fitted size becomes the smallest one, so the user can enlarge the window but not cut
    // controls off.
    SetMinSize(GetSize());
    Move(5, 5);
}

wxSizer* QuirejoinF::BuildBookRows(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 4));
    grid->AddGrowableCol(1);
    BookAuthorL = new wxStaticText(panel, wxID_ANY, "author");
    BookAuthorT = new wxTextCtrl(panel, wxID_ANY);
    BookTitleL = new wxStaticText(panel, wxID_ANY, "title");
    BookTitleT = new wxTextCtrl(panel, wxID_ANY);
    grid->Add(BookAuthorL, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(BookAuthorT, 1, wxEXPAND);
    grid->Add(BookTitleL, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(BookTitleT, 1, wxEXPAND);
    return grid;
}

wxSizer* QuirejoinF::BuildButtonRow(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The buttons stand in the row in the order of these calls.
    auto add = [&](const char* caption) {
        auto* b = new wxButton(panel, wxID_ANY, caption);
        row->Add(b, 0, wxALL, 3);
        return b;
    };
    RemoveB = add("remove");
    ClearB = add("clear");
    MakeImpB = add("make imp");
    MakeImpB->SetFont(MakeImpB->GetFont().Bold());
    HelpB = add("help");
    return row;
}

void QuirejoinF::BuildControls() {
    panel_ = new wxPanel(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(BuildBookRows(panel_), 0, wxEXPAND | wxALL, 6);
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    SortFilesB = new wxCheckBox(panel_, wxID_ANY, "sort files");
    ShowPreviewB = new wxCheckBox(panel_, wxID_ANY, "show preview");
    options->Add(SortFilesB, 0, wxALL, 4);
    options->Add(ShowPreviewB, 0, wxALL, 4);
    top->Add(options, 0, wxLEFT | wxRIGHT, 2);
    Label3 = new wxStaticText(panel_, wxID_ANY, "number of files: 0");
    Label3->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).Bold()));
    top->Add(Label3, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    // The two lists lie in one place; only one is shown.
    for (wxListBox** list : {&FoundBooksL, &FoundBooksSL}) {
        *list = new wxListBox(panel_, wxID_ANY, wxDefaultPosition, wxSize(480, 240), 0, nullptr,
                              wxLB_MULTIPLE | wxLB_HSCROLL);
        (*list)->SetDropTarget(new devfonts::FontFileDrop(
            [this](const std::vector<std::string>& paths) { AddDroppedFilesToList(paths); }));
        // A hidden list takes no room in the sizer, so whichever list is shown gets the whole
        // space.
        top->Add(*list, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    }
    top->Add(BuildButtonRow(panel_), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    panel_->SetSizer(top);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel_, 1, wxEXPAND);
    SetSizer(frame);
}

void QuirejoinF::BindCommands() {
    auto on = [this](wxButton* b, void (QuirejoinF::*f)()) {
        b->Bind(wxEVT_BUTTON, [this, f](wxCommandEvent&) { (this->*f)(); });
    };
    on(RemoveB, &QuirejoinF::RemoveSelected);
    on(ClearB, &QuirejoinF::ClearLists);
    on(MakeImpB, &QuirejoinF::MakeImpFile);
    on(HelpB, &QuirejoinF::ShowHelp);
    core::ShowHelpOnF1(*this, *HelpB);
    SortFilesB->Bind(wxEVT_CHECKBOX,
                     [this](wxCommandEvent&) { ShowSortedList(SortFilesB->GetValue()); });
}

// Both list boxes mirror the lists; the count label follows, centred by the sizer.
void QuirejoinF::ShowLists() {
    // Set replaces all rows and with them the selection, so no row stays selected after a change.
    FoundBooksL->Set(ListTexts(lists_.Added()));
    FoundBooksSL->Set(ListTexts(lists_.Sorted()));
    Label3->SetLabel(lists_.CountText());
    panel_->Layout();
}

void QuirejoinF::SetStatus(const std::string& text) {
    // The text must be in the ANSI code page. Update paints it at once, so progress is seen even
    // while a build keeps the window busy.
    SetStatusText(core::AnsiToWx(text));
    GetStatusBar()->Update();
}

std::string QuirejoinF::StatusText() const {
    return core::WxToAnsi(GetStatusBar()->GetStatusText());
}

// Only the first missing picture is named, without its folder. That message is UTF-8, so it goes
// to SetStatusText directly and not through SetStatus, which expects ANSI text.
void QuirejoinF::AddDroppedFilesToList(const std::vector<std::string>& paths) {
    const std::vector<std::string> missing = lists_.AddDropped(paths);
    ShowLists();
    // A picture that is not there is not a page of the book: the user is told.
    if (!missing.empty())
        SetStatusText(wxString::FromUTF8(
            core::Msg("no such picture: ", "нет такой картинки: ") +
            core::Utf8Text(core::FileOperation(core::FaFileName, missing.front()))));
}

void QuirejoinF::ShowSortedList(bool sorted) {
    // Setting the value from code sends no check box event, so this does not call itself again.
    SortFilesB->SetValue(sorted);
    FoundBooksSL->Show(sorted);
    FoundBooksL->Show(!sorted);
    panel_->Layout();
}

void QuirejoinF::RemoveSelected() {
    const bool sorted = SortFilesB->GetValue();
    wxArrayInt selected;
    (sorted ? FoundBooksSL : FoundBooksL)->GetSelections(selected);
    // The row numbers mean something only together with the list they come from, hence the flag.
    // With nothing selected an empty set of rows is passed.
    lists_.RemoveSelected(std::vector<int>(selected.begin(), selected.end()), sorted);
    ShowLists();
}

void QuirejoinF::ClearLists() {
    lists_.Clear();
    ShowLists();
}

void QuirejoinF::MakeImpFile() {
    // The build lets messages through; a second press must wait for it.
    MakeImpB->Disable();
    // The request is filled before the build starts, so changes in the boxes during the build do
    // not reach it.
    const ImpRequest request{lists_.Shown(SortFilesB->GetValue()),
                             core::WxToAnsi(BookAuthorT->GetValue()),
                             core::WxToAnsi(BookTitleT->GetValue()), ShowPreviewB->GetValue()};
    // The qualified name is needed: a plain MakeImpFile would mean this method, not the function
    // that builds.
    quirejoin::MakeImpFile(request, [this](const std::string& text) { SetStatus(text); });
    MakeImpB->Enable();
}

// The help pages go to the desktop's browser.
void QuirejoinF::ShowHelp() {
    const std::string page =
        core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "help"),
                       QuirejoinHelpOf(QuirejoinHelpWindow::Quirejoin).English);
    if (!core::FileExists(page) || !winapi::ShellOpenFile(core::ToFsPath(page)))
        SetStatus(core::Msg("...no help page: ", "...нет страницы помощи: ") +
                  core::ShownPath(page));
}

// The definitions come first because the build works in the folder they set. The frame destroys
// itself when it is closed, so the caller must not delete the pointer.
QuirejoinF* StartQuirejoin() {
    InitDefinitions();
    auto* window = new QuirejoinF();
    window->Show();
    return window;
}

}  // namespace quirejoin
