/*
 * Runs the program file search window, which other code uses like a function: TryToFindTheFile
 * fills the boxes, shows the window, searches, and returns the accepted path or an empty string.
 * An accepted file releases the window; otherwise it stays open so the user can change the boxes,
 * pick a folder or browse. The outcome of such later tries is left in FoundFilePath, the shared
 * string that also carries the cancel marker while a search runs. The searching_ flag rejects new
 * requests, and releaseAfterSearch_ delays destruction until the search has returned.
 */
#include "navhelp/forms/FindFileF.h"

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/forms/WxText.h"
#include "mainwin/FileDialogs.h"
#include "navhelp/forms/SearchControls.h"

namespace navhelp {
namespace {

FindFileF* TheFindFile = nullptr;

// Strips spaces only, not tabs: for " a b " the first kept position is 1 and the last is 3, giving
// "a b". A text of nothing but spaces gives an empty string.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

FindFileF* FindFileF::Current() {
    return TheFindFile;
}

std::string FindFileF::TryToFindTheFile(const std::string& fileName, const std::string& location,
                                        const std::string& noteRussian,
                                        const std::string& noteEnglish) {
    if (!TheFindFile) TheFindFile = new FindFileF();
    FindFileF* w = TheFindFile;
    // One search at a time: a request while the window searches finds nothing.
    if (w->searching_) return "";
    // The same name is stored twice: the find button later replaces SearchName, while AskedName
    // keeps what the caller wanted.
    w->request_ = {fileName, fileName, location, noteRussian, noteEnglish};
    w->FindWhatB->ChangeValue(ShownProgramText(fileName));
    w->SearchInB->ChangeValue(core::PathToWx(location));
    w->SetTitle(ShownProgramText(" ...searching for " + fileName + "..."));
    w->Show();
    w->Raise();
    w->RunRequest();
    // Read from the shared state, since RunRequest may have released the window by now.
    return core::FolderSearch().FoundFilePath;
}

FindFileF::FindFileF()
    : wxFrame(nullptr, wxID_ANY, " find", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE & ~wxMAXIMIZE_BOX) {
    BuildControls();
    BindHandlers();
    Centre();
}

FindFileF::~FindFileF() {
    // Release may have cleared the pointer and a later request may have set it to a new window,
    // which must stay registered.
    if (TheFindFile == this) TheFindFile = nullptr;
}

void FindFileF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(MakeSearchBoxes(panel, FindWhatB, SearchInB), 0, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    FindB = new wxButton(panel, wxID_ANY, "find");
    StopB = new wxButton(panel, wxID_ANY, "stop");
    ChangeDir = new wxButton(panel, wxID_ANY, "search dir");
    Browse = new wxButton(panel, wxID_ANY, "browse");
    for (wxButton* b : {FindB, StopB, ChangeDir, Browse}) buttons->Add(b, 0, wxALL, 2);
    StopB->Disable();
    column->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 4);
    chooser_ = new wxBoxSizer(wxVERTICAL);
    const FolderChooser chooser = MakeFolderChooser(panel, chooser_, SearchInB, wxSize(-1, 160));
    Drive1 = chooser.Drives;
    Dir1 = chooser.Folders;
    column->Add(chooser_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    // Hidden before the sizer is fitted, so the window opens at the size it needs without the
    // folder chooser.
    column->Show(chooser_, false);
    panel->SetSizer(column);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frameSizer);
}

void FindFileF::BindHandlers() {
    // A repeated search takes its name and place from the boxes; the two notes and the asked name
    // stay those of the original request.
    FindB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        request_.SearchLocation = core::WxToPath(SearchInB->GetValue());
        request_.SearchName = BoxProgramText(FindWhatB);
        RunRequest();
    });
    BindStopButton(StopB);
    ChangeDir->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleFolderChooser(); });
    Browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseForFile(); });
    Bind(wxEVT_CLOSE_WINDOW, &FindFileF::OnClose, this);
}

// The request's steps after the boxes are filled: search, report, and the
// window closed on an accepted file.
void FindFileF::RunRequest() {
    // The reference is to shared state, not to a member, so writing to it after Release is valid.
    std::string& found = core::FolderSearch().FoundFilePath;
    // A cancel marker or path left by an earlier search must not be taken for this one's.
    found.clear();
    // Held apart from the shared string until the end, because the string serves as the stop
    // signal during the search.
    std::string result;
    const std::string typed = BoxProgramText(FindWhatB);
    // An empty name box skips the search and ends as nothing found.
    if (!typed.empty()) {
        result = ReportFileSearch(SearchForFile(typed, core::WxToPath(SearchInB->GetValue())),
                                  typed, request_);
        if (!result.empty()) {
            Release();
            found = result;
            return;
        }
    }
    if (releaseAfterSearch_) {
        Release();
    } else {
        SearchInB->ChangeValue(core::PathToWx(DiskSearch().LastSearchLocation));
        StopB->Disable();
    }
    found = result;
}

// Gives back the raw search result, cancel marker included; RunRequest passes it to
// ReportFileSearch before it is accepted.
std::string FindFileF::SearchForFile(const std::string& fileName, const std::string& location) {
    SetTitle(ShownProgramText(" ...searching for " + fileName + "..."));
    SetSearching(true);
    const std::string result = SearchFileInRoots(fileName, location, *this);
    SetSearching(false);
    SetTitle(ShownProgramText(" find " + request_.SearchName));
    return result;
}

// Turning the search off does not disable the stop button; RunRequest does that when the window
// stays open.
void FindFileF::SetSearching(bool searching) {
    searching_ = searching;
    if (searching) StopB->Enable();
    for (wxButton* b : {FindB, ChangeDir, Browse}) b->Enable(!searching);
}

void FindFileF::ShowSearchFolder(const std::string& folder) {
    SearchInB->ChangeValue(core::PathToWx(folder));
}

void FindFileF::ToggleFolderChooser() {
    chooserShown_ = !chooserShown_;
    // The panel is the frame's first child and its sizer is the column that holds the chooser. A
    // control created on the frame before the panel would break this.
    GetChildren()[0]->GetSizer()->Show(chooser_, chooserShown_);
    if (chooserShown_) {
        Drive1->SetSelection(0);
        Dir1->SetPath("/");
        SearchInB->ChangeValue(core::PathToWx(core::FromFsPath("/")));
    } else {
        // Either switch discards the typed location: opening starts at the root, closing goes back
        // to all hard drives.
        SearchInB->ChangeValue(AllHardDrives);
    }
    // Resizes the frame to the layout with or without the chooser.
    GetSizer()->Fit(this);
    Layout();
}

// Does nothing when no dialog host is set, and an empty answer leaves the request as it was.
void FindFileF::BrowseForFile() {
    mainwin::IFileDialogHost* host = mainwin::FileDialogs().Host;
    if (!host) return;
    // Programs here carry no extension: the second entry lists them.
    const mainwin::FileDialogAnswer answer =
        host->ShowFileDialog({"browse " + Trimmed(request_.SearchName),
                              "(*.exe)|*.exe|(programs)|*", core::FromFsPath("/"), "", false});
    if (answer.Path.empty()) return;
    request_.SearchName = answer.Path;
    std::string& found = core::FolderSearch().FoundFilePath;
    // Just the file name part is compared with the asked name. A rejected choice clears the shared
    // path and keeps the window open for another try.
    if (FoundNameRejected(core::FileOperation(core::FaFileName, answer.Path), request_.AskedName)) {
        found.clear();
        return;
    }
    found = answer.Path;
    Release();
}

// The pointer goes first, so the next request builds a new window. Destroy deletes a frame later,
// at idle time, hence the Hide.
void FindFileF::Release() {
    if (TheFindFile == this) TheFindFile = nullptr;
    Hide();
    Destroy();
}

// Closed while a search runs, the window goes from the screen, the search
// stops at its next folder and the window is released after it.
void FindFileF::OnClose(wxCloseEvent& event) {
    if (searching_) {
        core::FolderSearch().FoundFilePath = core::FileSearchCanceled;
        releaseAfterSearch_ = true;
        Hide();
        // The search is still running on this object, so the close is refused where it can be;
        // RunRequest releases the window afterwards.
        if (event.CanVeto()) event.Veto();
        return;
    }
    Release();
}

}  // namespace navhelp
