/*
 * Runs the book search window: a mask and a location go in, matching files fill a list, and the
 * chosen one is opened in the main window or passed on for editing. Find hands itself to the disk
 * search as the search window, and the search reports back through ShowSearchFolder, AddFound,
 * FoundCount and SetInfoLabel. Stop and close can arrive while Find is still on the stack, so
 * searching_ guards against a second search, and closing then merely marks the window for
 * destruction by Find. TheFindBook holds the one current window.
 */
#include "navhelp/forms/FindBookF.h"

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/MainFrame.h"
#include "core/forms/WxText.h"
#include "mainwin/OpenBook.h"
#include "navhelp/DiskSearch.h"
#include "navhelp/forms/SearchControls.h"

namespace navhelp {
namespace {

FindBookF* TheFindBook = nullptr;

}  // namespace

FindBookF* FindBookF::Current() {
    return TheFindBook;
}

// Keeps a single window: a second call raises the existing one and ignores its main argument.
FindBookF* FindBookF::Show(core::MainFrame* main) {
    if (TheFindBook) {
        TheFindBook->Raise();
        return TheFindBook;
    }
    TheFindBook = new FindBookF(main);
    // Qualified because the static Show of this class hides the one inherited from wxFrame.
    TheFindBook->wxFrame::Show();
    return TheFindBook;
}

// Without a main window the float style is left out, since wxWidgets requires a parent for it. The
// handlers are bound before LoadLocation, whose SetValue sends the text event that enables the
// find button.
FindBookF::FindBookF(core::MainFrame* main)
    : wxFrame(main ? &main->Frame() : nullptr, wxID_ANY, " Foliocrafter \"Find Book\"",
              wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | (main ? wxFRAME_FLOAT_ON_PARENT : 0)),
      main_(main) {
    BuildControls();
    BindHandlers();
    LoadLocation();
    Centre();
}

FindBookF::~FindBookF() {
    // OnClose may already have cleared the pointer and a newer window may have taken it; the test
    // keeps that one registered.
    if (TheFindBook == this) TheFindBook = nullptr;
}

void FindBookF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(MakeSearchBoxes(panel, FindWhatB, SearchInB), 0, wxEXPAND | wxALL, 6);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(BuildChooser(panel), 1, wxEXPAND | wxRIGHT, 4);
    FoundBooksL = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(300, 220));
    middle->Add(FoundBooksL, 2, wxEXPAND);
    column->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    Label3 =
        new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(core::Msg("found: 0", "найдено: 0")));
    wxFont fixed(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE));
    Label3->SetFont(fixed);
    column->Add(Label3, 0, wxEXPAND | wxALL, 6);
    column->Add(BuildButtons(panel), 0, wxALIGN_CENTER | wxBOTTOM, 4);
    panel->SetSizer(column);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frameSizer);
}

wxSizer* FindBookF::BuildChooser(wxWindow* panel) {
    auto* chooser = new wxBoxSizer(wxVERTICAL);
    const FolderChooser c = MakeFolderChooser(panel, chooser, SearchInB, wxSize(180, 200));
    Drive1 = c.Drives;
    Dir1 = c.Folders;
    return chooser;
}

wxSizer* FindBookF::BuildButtons(wxWindow* panel) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    FindB = new wxButton(panel, wxID_ANY, "find");
    StopB = new wxButton(panel, wxID_ANY, "stop");
    OpenB = new wxButton(panel, wxID_ANY, "open");
    EditB = new wxButton(panel, wxID_ANY, "edit");
    // All four start disabled: find waits for a mask, stop for a running search, open and edit for
    // a chosen row.
    for (wxButton* b : {FindB, StopB, OpenB, EditB}) {
        buttons->Add(b, 0, wxALL, 2);
        b->Disable();
    }
    return buttons;
}

void FindBookF::BindHandlers() {
    // Typing during a search must not enable the button again, hence the test of searching_.
    FindWhatB->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        FindB->Enable(!searching_ && !FindWhatB->IsEmpty());
    });
    FindB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Find(); });
    BindStopButton(StopB);
    FoundBooksL->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { FollowSelection(); });
    FoundBooksL->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OpenChosenBook(); });
    OpenB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenChosenBook(); });
    EditB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditChosenBook(); });
    Bind(wxEVT_CLOSE_WINDOW, &FindBookF::OnClose, this);
}

// The folder of the last book search, or all hard drives.
void FindBookF::LoadLocation() {
    FindWhatB->SetValue("*.txt");
    const std::string& folder = core::Settings().BookSearchPath;
    Drive1->SetSelection(0);
    if (core::FolderExists(folder)) {
        // ChangeValue sends no text event, unlike SetValue above.
        SearchInB->ChangeValue(core::PathToWx(folder));
        // Its drive: the fixed drive whose mount point holds it most closely.
        const std::vector<std::string> roots = core::FixedDriveRoots();
        size_t longest = 0;
        for (size_t r = 0; r < roots.size(); ++r)
            if (core::AddTrailingBackslash(folder).rfind(roots[r], 0) == 0 &&
                roots[r].size() >= roots[longest].size())
                longest = r;
        Drive1->SetSelection(static_cast<int>(longest));
        Dir1->SetPath(wxString::FromUTF8(core::ToFsPath(folder)));
    } else {
        SearchInB->ChangeValue(AllHardDrives);
    }
    DiskSearch().LastSearchLocation = folder;
}

// Does not return until the search is over or cancelled. The flag is set before the search starts,
// because the window's own handlers consult it while the search runs.
void FindBookF::Find() {
    if (FindWhatB->IsEmpty() || searching_) return;
    Label3->SetLabel("");
    searching_ = true;
    // One search at a time: a second find would append to this one's list.
    FindB->Disable();
    // Clearing the list leaves no row chosen, and FollowSelection is called just on list events,
    // so both buttons are disabled by hand.
    OpenB->Disable();
    EditB->Disable();
    StopB->Enable();
    FoundBooksL->Clear();
    SearchBooksInRoots(BookSearchMask(BoxProgramText(FindWhatB)),
                       core::WxToPath(SearchInB->GetValue()), *this);
    // Cleared as soon as the search returns; the close request is tested next, before the controls
    // are touched again.
    searching_ = false;
    if (closeAfterSearch_) {
        Destroy();
        return;
    }
    // The box has been showing the folders as they were walked, so it is set back to the search's
    // location.
    SearchInB->ChangeValue(core::PathToWx(DiskSearch().LastSearchLocation));
    SetInfoLabel(core::Msg("found: ", "найдено: ") + std::to_string(FoundBooksL->GetCount()));
    core::PlaySoundFile("", true);
    StopB->Disable();
    FindB->Enable(!FindWhatB->IsEmpty());
}

void FindBookF::ShowSearchFolder(const std::string& folder) {
    SearchInB->ChangeValue(core::PathToWx(folder));
}

void FindBookF::AddFound(const std::string& path) {
    FoundBooksL->Append(core::PathToWx(path));
}

int32_t FindBookF::FoundCount() const {
    return static_cast<int32_t>(FoundBooksL->GetCount());
}

void FindBookF::SetInfoLabel(const std::string& text) {
    Label3->SetLabel(wxString::FromUTF8(text));
    // Paints the label at once instead of waiting for the next paint event, so that a count shows
    // during a long search.
    Label3->Update();
}

// Both buttons need a chosen row and no running search; a row picked during the search leaves them
// disabled until the next selection.
void FindBookF::FollowSelection() {
    const bool chosen = FoundBooksL->GetSelection() != wxNOT_FOUND && !searching_;
    OpenB->Enable(chosen);
    EditB->Enable(chosen);
}

// Gives an empty string when no row is chosen or when the file has gone since it was listed, so
// callers have one case to test.
std::string FindBookF::ChosenBook() const {
    const int row = FoundBooksL->GetSelection();
    if (row == wxNOT_FOUND) return "";
    const std::string path = core::WxToPath(FoundBooksL->GetString(static_cast<unsigned>(row)));
    return core::FileExists(path) ? path : "";
}

void FindBookF::OpenChosenBook() {
    std::string path = ChosenBook();
    // A double click arrives here without passing the open button, so the running search has to be
    // tested here as well.
    if (path.empty() || !main_ || searching_) return;
    mainwin::New_File_Open(core::Session());
    core::BookOpening opening{path, core::OpeningMode::NewFile};
    main_->OpenBook(opening);
}

void FindBookF::EditChosenBook() {
    const std::string path = ChosenBook();
    if (!path.empty()) EditBookInFormshifter(path);
}

// Stores the search folder first, for either way out. The pointer is cleared even if the window
// must outlive this call, so Show can make a new window while the old search winds down.
void FindBookF::OnClose(wxCloseEvent& event) {
    core::Settings().BookSearchPath = BookSearchFolderToKeep(core::WxToPath(SearchInB->GetValue()));
    if (TheFindBook == this) TheFindBook = nullptr;
    // Closed while it searches, the window goes when the search has ended.
    if (searching_) {
        // The shared result path doubles as the stop signal; the window is merely hidden, because
        // Find is still running on it and destroys it afterwards.
        core::FolderSearch().FoundFilePath = core::FileSearchCanceled;
        closeAfterSearch_ = true;
        Hide();
        return;
    }
    event.Skip();
    Destroy();
}

}  // namespace navhelp
