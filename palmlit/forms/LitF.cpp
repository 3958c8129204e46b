/*
 * Runs the MS Reader export window from loading its saved options to showing the result of a make.
 * Edits to the title or the latin option lead to MakeLitFileName, which keeps LitOutputPath and
 * the output box in step; MakeBook computes the path once more, gathers the controls into a
 * request and hands it to MakeLitFileNoWord. Closing stores the options, withdraws the cover
 * callback and closes the preview and the help. Since a close can arrive while a make is still on
 * the call stack, two flags put off the window's destruction until the make returns.
 */
#include "palmlit/forms/LitF.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/CoverFrame.h"
#include "bookdoc/forms/FormText.h"
#include "bookdoc/forms/WxTextBox.h"
#include "core/BookSession.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "lrf/LrfState.h"
#include "mainwin/EbookMakers.h"
#include "palmlit/LitMessages.h"
#include "palmlit/LitState.h"
#include "palmlit/forms/LitCoverPreview.h"

namespace palmlit {
namespace {

LitF* TheLitWindow = nullptr;

std::string LitAnsi(const wxTextCtrl* box) {
    return bookdoc::WxToBookText(box->GetValue());
}

// TmpOut belongs to a make that runs now.
void DeleteLitWorkFolder() {
    // With an export running the folder is left as it is, both when the window opens and when it
    // closes.
    if (!core::ExportRunning())
        core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
}

}  // namespace

LitF* LitF::Current() {
    return TheLitWindow;
}

LitF* LitF::Show(wxWindow* owner) {
    // LoadWindow fills the controls before the frame is fitted to them. A second call finds the
    // window, leaves its contents alone and brings it to the front.
    if (!TheLitWindow) {
        TheLitWindow = new LitF(owner);
        TheLitWindow->LoadWindow();
        core::FitWindowToControls(TheLitWindow);
    }
    TheLitWindow->wxFrame::Show();
    TheLitWindow->Raise();
    return TheLitWindow;
}

LitF::LitF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Make MS Reader file", wxPoint(1, 1), wxDefaultSize) {
    BuildControls();
    BindCommands();
    Bind(wxEVT_CLOSE_WINDOW, &LitF::OnClose, this);
}

LitF::~LitF() {
    // OnClose clears the pointer while the frame lives on for a while, so Show may have built
    // another window by now; the comparison leaves that one registered.
    if (TheLitWindow == this) TheLitWindow = nullptr;
}

// Lays out one panel that holds everything. CoverPanel has to exist before its drop target can be
// given to that panel.
void LitF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(BuildBookBoxes(panel), 0, wxEXPAND | wxALL, 4);
    left->Add(BuildOptions(panel), 0, wxEXPAND | wxALL, 4);
    top->Add(left, 1, wxEXPAND);
    CoverPanel = new LitCoverPanel(panel);
    top->Add(CoverPanel, 0, wxALL, 4);
    // A picture dropped anywhere on the window is a cover for the panel.
    panel->SetDropTarget(CoverPanel->NewDropTarget());
    page->Add(top, 0, wxEXPAND);
    // Without automatic resizing the label keeps the row's full width, so a shorter or longer
    // message stays centred.
    FileSavedL =
        new wxStaticText(panel, wxID_ANY, core::Utf8ToWx(LitSaveFileAsText()), wxDefaultPosition,
                         wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    page->Add(FileSavedL, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
    FileSavedB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(380, -1));
    FileSavedB->SetFont(wxFontInfo(10).FaceName("Arial Narrow"));
    page->Add(FileSavedB, 0, wxEXPAND | wxALL, 4);
    page->Add(BuildCommands(panel), 0, wxEXPAND | wxALL, 4);
    // The frame itself gets no sizer: a wxFrame stretches its single child over the client area.
    panel->SetSizer(page);
}

wxSizer* LitF::BuildBookBoxes(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    grid->AddGrowableCol(1);
    const wxFont times(wxFontInfo(10).FaceName("Times New Roman"));
    BookTitleB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(300, -1));
    BookAuthorB = new wxTextCtrl(panel, wxID_ANY);
    // The first pair spells out the type for the list, which lets the next one be written with
    // bare braces.
    for (auto [label, box] : {std::pair<const char*, wxTextCtrl*>{"book title", BookTitleB},
                              {"book author", BookAuthorB}}) {
        box->SetFont(times);
        grid->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(box, 1, wxEXPAND);
    }
    return grid;
}

wxSizer* LitF::BuildOptions(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    auto* indent = new wxBoxSizer(wxHORIZONTAL);
    indent->Add(new wxStaticText(panel, wxID_ANY, "paragraph indent (0-6) "), 0,
                wxALIGN_CENTRE_VERTICAL);
    ParIndB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(40, -1));
    indent->Add(ParIndB);
    checks->Add(indent, 0, wxBOTTOM, 2);
    LatFileB = new wxCheckBox(panel, wxID_ANY, "latin filename");
    LitHypC = new wxCheckBox(panel, wxID_ANY, "hyphenate");
    NoEmptyB = new wxCheckBox(panel, wxID_ANY, "remove empty lines");
    PocketFileB = new wxCheckBox(panel, wxID_ANY, "file for Pocket PC");
    // The boxes must all be created before this list is built, since it copies their pointers.
    for (wxCheckBox* box : {LatFileB, LitHypC, NoEmptyB, PocketFileB})
        checks->Add(box, 0, wxTOP, 2);
    row->Add(checks, 0, wxRIGHT, 12);
    auto* numbers = new wxFlexGridSizer(3, 4, 4);
    LeftMarginsT = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(50, -1));
    RightMarginsT = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(50, -1));
    LineHeightT = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(50, -1));
    for (auto [label, box] : {std::pair<const char*, wxTextCtrl*>{"left margins", LeftMarginsT},
                              {"right margins", RightMarginsT},
                              {"line height", LineHeightT}}) {
        numbers->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        numbers->Add(box);
        numbers->Add(new wxStaticText(panel, wxID_ANY, "%"), 0, wxALIGN_CENTRE_VERTICAL);
    }
    row->Add(numbers, 0);
    return row;
}

wxSizer* LitF::BuildCommands(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    MakeBookB = new wxButton(panel, wxID_ANY, "make book");
    MakeBookB->SetFont(MakeBookB->GetFont().Bold());
    LoadB = new wxButton(panel, wxID_ANY, "read book");
    GoToB = new wxButton(panel, wxID_ANY, "go to file");
    HelpB = new wxButton(panel, wxID_ANY, "help");
    DeleteFilesB = new wxButton(panel, wxID_ANY, "clean lit dir");
    for (wxButton* b : {MakeBookB, LoadB, GoToB, HelpB, DeleteFilesB}) row->Add(b, 0, wxRIGHT, 4);
    return row;
}

void LitF::BindCommands() {
    // The author box has no handler of its own; a changed author is picked up the next time the
    // name is made, at the latest in MakeBook.
    BookTitleB->Bind(wxEVT_TEXT,
                     [this](wxCommandEvent&) { MakeLitFileName(LatFileB->GetValue()); });
    LatFileB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        MakeLitFileName(LatFileB->GetValue());
        ShowSavedLabel(LitSaveFileAsText());
    });
    // The update handler bound next to this one is asked again whenever wxWidgets refreshes its
    // controls, so the button comes back by itself after an export ends.
    MakeBookB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeBook(); });
    // One device export at a time.
    MakeBookB->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) {
        e.Enable(!core::ExportRunning() && !bookdoc::BookMaker().MultiBookWindowOpen);
    });
    LoadB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ReadBook(); });
    GoToB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoToFile(); });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        LitHelpWindow()->ShowCurrentHelp(LitHelpCaption(), LitHelpPage());
    });
    DeleteFilesB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CleanLitDirectory(); });
    PocketFileB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { FollowPocketPc(); });
}

// Brings a new window to its starting state. The options are shown before the first
// MakeLitFileName because the "latin filename" tick decides how the name is made.
void LitF::LoadWindow() {
    Lit().LitWindowOpen = true;
    CoverPanel->CoverPicturePath.clear();
    // The callback holds a bare `this`, so OnClose has to take it back before the window goes.
    bookdoc::OpenCoverTakers().Lit = [this](const std::string& path) {
        LitInsertCoverFromFc(path);
    };
    DeleteLitWorkFolder();
    bookdoc::WxTextBox title(BookTitleB), author(BookAuthorB);
    mainwin::FillBookAuthorTitleBoxes(core::Session(), {.Title = title, .Author = &author});
    ShowOptions(LoadLitOptions());
    MakeLitFileName(LatFileB->GetValue());
    ShowSavedLabel(LitSaveFileAsText());
    HideLoadButtons();
    // A MultiBook job's books bring their own names and covers: the cover
    // panel takes no picture then.
    if (bookdoc::BookMaker().MultiBookWindowOpen)
        for (wxWindow* w : std::initializer_list<wxWindow*>{BookTitleB, BookAuthorB, FileSavedB,
                                                            MakeBookB, CoverPanel})
            w->Disable();
}

// ChangeValue and the check boxes' SetValue raise no events, so loading the options runs none of
// the handlers; FollowPocketPc, for one, waits for a real click.
void LitF::ShowOptions(const LitWindowOptions& o) {
    ParIndB->ChangeValue(o.ParIndent);
    LatFileB->SetValue(o.Latin);
    LitHypC->SetValue(o.Hyphenate);
    NoEmptyB->SetValue(o.RemoveEmptyLines);
    PocketFileB->SetValue(o.PocketPc);
    LeftMarginsT->ChangeValue(core::AnsiToWx(o.LeftMargin));
    RightMarginsT->ChangeValue(core::AnsiToWx(o.RightMargin));
    LineHeightT->ChangeValue(core::AnsiToWx(o.LineHeight));
}

LitWindowOptions LitF::ReadOptions() const {
    // The fields are filled by position. Two ticks in the wrong order would still compile and
    // would store one option under another, so this list has to follow the order in
    // LitWindowOptions.
    return {LitAnsi(ParIndB),       LatFileB->GetValue(),    LitHypC->GetValue(),
            NoEmptyB->GetValue(),   PocketFileB->GetValue(), LitAnsi(LeftMarginsT),
            LitAnsi(RightMarginsT), LitAnsi(LineHeightT)};
}

// Takes title and author from their boxes, has the path made from them and shows it. Both texts
// may come back altered, and then the boxes follow.
void LitF::MakeLitFileName(bool latin) {
    std::string title = LitAnsi(BookTitleB), author = LitAnsi(BookAuthorB);
    // The method has the same name as the free function, so the namespace is needed to reach the
    // latter.
    LitOutputPath = palmlit::MakeLitFileName(title, author, latin);
    if (bookdoc::BookMaker().MultiBookWindowOpen) MakeBookB->Disable();
    // Writing the boxes back raises no change event: the path is made.
    if (title != LitAnsi(BookTitleB)) BookTitleB->ChangeValue(bookdoc::BookTextToWx(title));
    // A box whose text is unchanged isn't written, because setting the text would move the caret
    // of someone typing in it.
    if (author != LitAnsi(BookAuthorB)) BookAuthorB->ChangeValue(bookdoc::BookTextToWx(author));
    // Shown for reading: ReadRequest and the file commands use LitOutputPath, not the text of this
    // box.
    FileSavedB->ChangeValue(core::PathToWx(LitOutputPath));
}

void LitF::ShowSavedLabel(const std::string& text) {
    // The messages are UTF-8, unlike the book texts, which go through BookTextToWx.
    FileSavedL->SetLabel(core::Utf8ToWx(text));
    FileSavedL->GetParent()->Layout();
}

void LitF::ShowSaveAsLabel() {
    ShowSavedLabel(LitSaveFileAsText());
}

void LitF::HideLoadButtons() {
    LoadB->Hide();
    GoToB->Hide();
    // Hidden buttons take no room in this row, so the others have to be moved together.
    LoadB->GetParent()->Layout();
}

void LitF::RemoveCoverPicture() {
    CoverPanel->RemoveLitPicture();
}

void LitF::LitInsertCoverFromFc(const std::string& path) {
    CoverPanel->LitInsertCoverFromFc(path);
}

// The cover preview's canvas follows the option while the preview is open.
void LitF::FollowPocketPc() {
    LitCoverPreview* preview = LitCoverPreview::Current();
    // All three must hold: a window, the state marked open and a source picture that still exists
    // on disk. Otherwise the tick just waits until the next request or preview reads it.
    if (!preview || !Lit().LitCoverPreviewOpen || !core::FileExists(Lit().LitCoverSourcePath))
        return;
    preview->ChangeCanvasSize(PocketFileB->GetValue());
}

LitBookRequest LitF::ReadRequest() const {
    LitBookRequest request;
    // Filled by position too: title, author, Pocket PC, cover picture.
    request.Package = {LitAnsi(BookTitleB), LitAnsi(BookAuthorB), PocketFileB->GetValue(),
                       CoverPanel->CoverPicturePath};
    request.ParIndentText = LitAnsi(ParIndB);
    request.Hyphenate = LitHypC->GetValue();
    request.RemoveEmptyLines = NoEmptyB->GetValue();
    request.OutputPath = LitOutputPath;
    return request;
}

void LitF::MakeBook() {
    // The method is public and can be reached without the button, so the disabled state alone
    // doesn't keep out a second export.
    if (core::ExportRunning()) return;
    CoverPanel->PreviewP->Hide();
    MakeLitFileName(LatFileB->GetValue());
    ShowSavedLabel(LitSaveFileAsText());
    HideLoadButtons();
    bookdoc::MakerServices()->ShowHideReaderOverlays("show");
    // Set just around the call. If a close event is handled inside it, OnClose sees the flag and
    // hides the window, because destroying it would pull the object from under this method.
    makingInWindow_ = true;
    const LitMakeResult result = MakeLitFileNoWord(ReadRequest());
    makingInWindow_ = false;
    bookdoc::MakerServices()->ShowHideReaderOverlays("hide");
    // The window was closed during the make and OnClose has done its other work. Only the
    // destruction is left, and nothing may touch the controls after it.
    if (closeAfterMake_) {
        Destroy();
        return;
    }
    ShowResult(result);
}

// Busy leaves the window as it stands. Any other result but Made changes the label alone; MakeBook
// has already hidden "read book" and "go to file", so they stay hidden after a failure.
void LitF::ShowResult(LitMakeResult result) {
    if (result == LitMakeResult::Busy) return;
    if (result != LitMakeResult::Made) return ShowSavedLabel(LitCannotCreateText());
    ShowSavedLabel(LitFileSavedText());
    FileSavedB->ChangeValue(core::PathToWx(LitOutputPath));
    LoadB->Show();
    GoToB->Show();
    LoadB->GetParent()->Layout();
}

void LitF::ReadBook() {
    lrf::BookServices()->OpenMadeBook(LitOutputPath);
    // Closing comes last, since the path handed over is a member of this window.
    Close();
}

void LitF::GoToFile() {
    mainwin::OpenFolderInExplorer(core::FileOperation(core::FaFolderPart, LitOutputPath));
}

void LitF::CleanLitDirectory() {
    CleanLitDir();
    MakeLitFileName(LatFileB->GetValue());
    ShowSavedLabel(LitSaveFileAsText());
    // After the cleaning the window returns to its look before a make and no longer offers a book
    // to read.
    HideLoadButtons();
}

void LitF::OnClose(wxCloseEvent& event) {
    Lit().LitWindowOpen = false;
    // Read while the controls still exist, and ahead of the early return below, so a close during
    // a make stores the options as well.
    StoreLitOptions(ReadOptions());
    bookdoc::OpenCoverTakers().Lit = nullptr;
    // Forced, so the preview goes together with the window whose Pocket PC tick it reads.
    if (LitCoverPreview* preview = LitCoverPreview::Current()) preview->Close(true);
    LitHelpWindow()->CloseHelpWindow();
    DeleteLitWorkFolder();
    // Cleared even if the window is merely hidden below: Show then builds a new one and doesn't
    // bring back the one waiting for its make.
    if (TheLitWindow == this) TheLitWindow = nullptr;
    if (makingInWindow_) {
        Hide();
        closeAfterMake_ = true;
        // Returning without Skip keeps the default handler from destroying the frame; MakeBook
        // does it when the make is over.
        return;
    }
    event.Skip();
}

}  // namespace palmlit
