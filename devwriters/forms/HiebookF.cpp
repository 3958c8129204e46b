/*
 * Runs the Hiebook export window as a single shared instance. Show builds the controls, binds
 * their events and then loads the book's title, author and the stored options. Edits to the title
 * or the latin switch recompute outputPath_, which the path box displays and the make, load and
 * go-to-file commands use. MakeBook moves the option boxes through the settings into a build
 * request and sets the label and buttons from its outcome. Closing stores the options and gives up
 * the shared pointer. In MultiBook mode the options can still be edited, but title, author, cover
 * and make are disabled.
 */
#include "devwriters/forms/HiebookF.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "bookdoc/CoverFrame.h"
#include "bookdoc/forms/FormText.h"
#include "bookdoc/forms/WxTextBox.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "devwriters/DevwritersHelp.h"
#include "devwriters/HiebookMessages.h"
#include "textlib/Transliteration.h"

namespace devwriters {
namespace {

// Null while no window is open. Show sets it, and both OnClose and the destructor clear it, so
// callers of Current must expect null.
HiebookF* TheHiebookWindow = nullptr;

bool MultiBookMode() {
    return bookdoc::BookMaker().MultiBookWindowOpen;
}

std::string Text(const wxTextCtrl* box) {
    return bookdoc::WxToBookText(box->GetValue());
}

}  // namespace

HiebookF* HiebookF::Current() {
    return TheHiebookWindow;
}

// The pointer is set before LoadWindow runs, so Current already finds the window during loading. A
// second call skips loading and only brings the existing window forward, keeping whatever the user
// has typed.
HiebookF* HiebookF::Show(wxWindow* owner) {
    if (!TheHiebookWindow) {
        TheHiebookWindow = new HiebookF(owner);
        TheHiebookWindow->LoadWindow();
        core::FitWindowToControls(TheHiebookWindow);
    }
    // The qualified name is needed because the static Show of this class hides the one inherited
    // from wxFrame.
    TheHiebookWindow->wxFrame::Show();
    TheHiebookWindow->Raise();
    return TheHiebookWindow;
}

HiebookF::HiebookF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " Make Hiebook file", wxPoint(1, 1), wxDefaultSize) {
    BuildControls();
    BindCommands();
    // The adapters wrap the edit controls, so they can be made only after BuildControls has
    // created them.
    titleBox_ = std::make_unique<bookdoc::WxTextBox>(BookTitleB);
    authorBox_ = std::make_unique<bookdoc::WxTextBox>(BookAuthorB);
    Bind(wxEVT_CLOSE_WINDOW, &HiebookF::OnClose, this);
}

HiebookF::~HiebookF() {
    // A closed frame is deleted later, not at once, and a new window may have been opened by then.
    // The comparison keeps the old window's destructor from clearing the pointer to the new one.
    if (TheHiebookWindow == this) TheHiebookWindow = nullptr;
}

void HiebookF::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(BuildBookBoxes(panel), 0, wxEXPAND | wxALL, 4);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(BuildOptions(panel), 0, wxALL, 4);
    CoverFr = new bookdoc::CoverPictureFrame(panel);
    middle->Add(CoverFr, 1, wxEXPAND | wxALL, 4);
    page->Add(middle, 0, wxEXPAND);
    FileSavedL = new wxStaticText(panel, wxID_ANY, SaveFileAsLabel, wxDefaultPosition,
                                  wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    page->Add(FileSavedL, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
    FileSavedB = new wxTextCtrl(panel, wxID_ANY);
    FileSavedB->SetFont(wxFontInfo(10).FaceName("Arial Narrow"));
    page->Add(FileSavedB, 0, wxEXPAND | wxALL, 4);
    page->Add(BuildCommands(panel), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 4);
    panel->SetSizer(page);
}

wxSizer* HiebookF::BuildBookBoxes(wxWindow* panel) {
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    grid->AddGrowableCol(1);
    const wxFont times(wxFontInfo(10).FaceName("Times New Roman").Bold());
    BookTitleB = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(360, -1));
    BookAuthorB = new wxTextCtrl(panel, wxID_ANY);
    for (auto [label, box] : {std::pair<const char*, wxTextCtrl*>{"book title", BookTitleB},
                              {"book author", BookAuthorB}}) {
        box->SetFont(times);
        grid->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(box, 1, wxEXPAND);
    }
    return grid;
}

wxSizer* HiebookF::BuildOptions(wxWindow* panel) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 2, 4);
    // Each label is paired with the address of a member pointer, so the loop below both creates
    // the control and stores it in its member. A further numeric box needs a row here, and also an
    // entry in ReadBoxes and ShowBoxes.
    const std::pair<const char*, wxTextCtrl**> boxes[] = {
        {"paragraph indent, spaces (0-6) ", &ParIndB},
        {"paragraph spacing, % (0-500)", &ParSpaceB},
        {"line spacing, % (0-500)", &LineSpaceB},
        {"left margin, pixels (0-50)", &LeftMarginB},
        {"right margin, pixels (0-50)", &RightMarginB}};
    for (auto [label, box] : boxes) {
        *box = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(60, -1));
        grid->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(*box, 0);
    }
    column->Add(grid, 0, wxBOTTOM, 4);
    LatFileB = new wxCheckBox(panel, wxID_ANY, "latin filename");
    NoEmptyB = new wxCheckBox(panel, wxID_ANY, "remove empty lines");
    RemovePicB = new wxCheckBox(panel, wxID_ANY, "remove pictures");
    UnicodeB = new wxCheckBox(panel, wxID_ANY, "convert to unicode");
    for (wxCheckBox* box : {LatFileB, NoEmptyB, RemovePicB, UnicodeB})
        column->Add(box, 0, wxTOP, 2);
    return column;
}

wxSizer* HiebookF::BuildCommands(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    MakeBookB = new wxButton(panel, wxID_ANY, "make book");
    LoadB = new wxButton(panel, wxID_ANY, "load book");
    GoToB = new wxButton(panel, wxID_ANY, "go to file");
    DeleteFilesB = new wxButton(panel, wxID_ANY, "clean hiebook dir");
    HelpB = new wxButton(panel, wxID_ANY, "help");
    for (wxButton* b : {MakeBookB, LoadB, GoToB, DeleteFilesB, HelpB}) row->Add(b, 0, wxALL, 2);
    // Shown once a book has been made.
    HideLoadButtons();
    return row;
}

void HiebookF::BindCommands() {
    // Typing raises wxEVT_TEXT, but ChangeValue does not. MakeKmlFileName can therefore write a
    // corrected title back into this box without calling this handler again.
    BookTitleB->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        MakeKmlFileName(LatFileB->GetValue());
        ShowSaveAsLabel();
    });
    LatFileB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        MakeKmlFileName(LatFileB->GetValue());
        ShowSaveAsLabel();
    });
    MakeBookB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeBook(); });
    // One make at a time in the whole program.
    MakeBookB->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) {
        e.Enable(!core::ExportRunning() && !MultiBookMode());
    });
    // The path is read at the click, not when the handler is bound, so the button follows later
    // changes of outputPath_.
    LoadB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LoadBookIntoHiDownloader(outputPath_); });
    GoToB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        mainwin::OpenFolderInExplorer(core::FileOperation(core::FaFolderPart, outputPath_));
    });
    DeleteFilesB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CleanHiebookDir(); });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
        const core::QuickHelp& pages = DevwritersHelpOf(DevwritersHelpWindow::Hiebook);
        HiebookHooks().ShowCurrentHelp(core::JoinPath(help, pages.Russian),
                                       core::JoinPath(help, pages.English), pages.Caption);
    });
    // Browsing clears the cover first, so that a cancel leaves no picture.
    CoverFr->BrowseB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        RemoveHiebookPicture();
        CoverFr->BrowseCoverPicture();
    });
}

void HiebookF::LoadWindow() {
    // The editor hands its selected picture to the open window.
    bookdoc::OpenCoverTakers().Hiebook = [](const std::string& path) {
        if (HiebookF* w = Current()) w->HiebookInsertCoverFromFc(path);
    };
    // A running export may still be using the temporary folder, so it is emptied only when none is
    // running.
    if (!core::ExportRunning())
        core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
    std::string title, author;
    // Filling with ChangeValue keeps the title handler quiet. Otherwise the file name would be
    // computed here, before LatFileB has received its stored value.
    BookTitleB->ChangeValue(
        bookdoc::BookTextToWx(textlib::TransliterateCyrillic(bookdoc::GetBookTitle(title))));
    BookAuthorB->ChangeValue(
        bookdoc::BookTextToWx(textlib::TransliterateCyrillic(bookdoc::GetBookAuthor(author))));
    if (MultiBookMode())
        for (wxWindow* w : std::initializer_list<wxWindow*>{BookTitleB, BookAuthorB, CoverFr,
                                                            FileSavedB, MakeBookB})
            w->Disable();
    ShowBoxes(ShowHiebookOptions());
    LatFileB->SetValue(core::Settings().HiebookLatFile != 0);
    // Must follow the line that sets LatFileB, since the name depends on that switch. In MultiBook
    // mode this call also blanks the title and author filled in above.
    MakeKmlFileName(LatFileB->GetValue());
    ShowSaveAsLabel();
}

HiebookBoxes HiebookF::ReadBoxes() const {
    HiebookBoxes b;
    b.ParInd = Text(ParIndB);
    b.ParSpace = Text(ParSpaceB);
    b.LineSpace = Text(LineSpaceB);
    b.LeftMargin = Text(LeftMarginB);
    b.RightMargin = Text(RightMarginB);
    b.NoEmpty = NoEmptyB->GetValue();
    b.RemovePic = RemovePicB->GetValue();
    b.Unicode = UnicodeB->GetValue();
    return b;
}

void HiebookF::ShowBoxes(const HiebookBoxes& b) {
    const std::pair<wxTextCtrl*, const std::string*> boxes[] = {{ParIndB, &b.ParInd},
                                                                {ParSpaceB, &b.ParSpace},
                                                                {LineSpaceB, &b.LineSpace},
                                                                {LeftMarginB, &b.LeftMargin},
                                                                {RightMarginB, &b.RightMargin}};
    for (auto [box, text] : boxes) box->ChangeValue(core::AnsiToWx(*text));
    NoEmptyB->SetValue(b.NoEmpty);
    RemovePicB->SetValue(b.RemovePic);
    UnicodeB->SetValue(b.Unicode);
}

// Recomputes outputPath_ from the title box and shows it. In MultiBook mode it clears title and
// author and returns early, leaving outputPath_ as it was.
void HiebookF::MakeKmlFileName(bool latin) {
    if (MultiBookMode()) {
        BookTitleB->ChangeValue("");
        BookAuthorB->ChangeValue("");
        MakeBookB->Disable();
        return;
    }
    std::string title = Text(BookTitleB);
    // The namespace is spelled out because the member of the same name would otherwise be found
    // first. The function may alter title, which is why it is compared with the box afterwards.
    outputPath_ = devwriters::MakeKmlFileName(title, latin);
    // Writing only a changed title keeps the caret in place while the user types.
    if (title != Text(BookTitleB)) BookTitleB->ChangeValue(bookdoc::BookTextToWx(title));
    FileSavedB->ChangeValue(core::PathToWx(outputPath_));
}

void HiebookF::ShowState(const std::string& label) {
    // The label spans the window and centres its text itself.
    FileSavedL->SetLabel(label);
}

void HiebookF::ShowSaveAsLabel() {
    ShowState(SaveFileAsLabel);
}

void HiebookF::HideLoadButtons() {
    LoadB->Hide();
    GoToB->Hide();
}

// Gives access by control name to the two text boxes. The window keeps ownership, so the pointer
// is valid only while the window lives, and other names give null.
mainwin::ITextBox* HiebookF::Box(const std::string& name) {
    if (name == "BookTitleB") return titleBox_.get();
    if (name == "BookAuthorB") return authorBox_.get();
    return nullptr;
}

void HiebookF::HiebookInsertCoverFromFc(const std::string& path) {
    CoverFr->InsertCoverFromFc(path);
}

void HiebookF::RemoveHiebookPicture() {
    CoverFr->RemoveCoverPicture();
}

void HiebookF::MakeBook() {
    // The button is already disabled in these cases, but this method is public and its enabled
    // state is refreshed only in idle time, so the test is repeated.
    if (core::ExportRunning() || MultiBookMode()) return;
    bookdoc::MakerServices()->ShowHideReaderOverlays("show");
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
    CleanHiebookTools();
    // The path is computed afresh for this run, which also drops anything typed into FileSavedB,
    // since the request uses outputPath_ and not that box.
    MakeKmlFileName(LatFileB->GetValue());
    ShowSaveAsLabel();
    // Buttons left from an earlier make would otherwise offer a book that this run may not
    // produce.
    HideLoadButtons();
    HiebookBoxes boxes = ReadBoxes();
    // Comes before the request is put together, because the request takes its options from the
    // settings and not from the boxes. The boxes are then shown again with the values as
    // ReadHiebookOptions left them.
    ReadHiebookOptions(boxes);
    ShowBoxes(boxes);
    HiebookRequest request{Text(BookTitleB), Text(BookAuthorB), CoverFr->CoverPath, outputPath_,
                           HiebookOptionsFromSettings()};
    const HiebookOutcome outcome = HiebookMakeKml(request);
    // Only Made reveals the load buttons. An outcome other than Made or Failed keeps the "save
    // file as" label set above.
    if (outcome == HiebookOutcome::Made) {
        ShowState(FileSavedLabel);
        FileSavedB->ChangeValue(core::PathToWx(outputPath_));
        LoadB->Show();
        GoToB->Show();
        // Showing a control does not rearrange its sizer, so the panel is laid out again to make
        // room for the two buttons.
        MakeBookB->GetParent()->Layout();
    } else if (outcome == HiebookOutcome::Failed) {
        ShowState(HiebookFailedLabel);
    }
    bookdoc::MakerServices()->ShowHideReaderOverlays("hide");
}

void HiebookF::CleanHiebookDir() {
    // The default folder, whatever the output-folders window names.
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().OutFolderHiebook);
    // The deleted folder may have held the book just made, so the window returns to its state
    // before a make.
    HideLoadButtons();
    MakeKmlFileName(LatFileB->GetValue());
    ShowSaveAsLabel();
}

void HiebookF::OnClose(wxCloseEvent& event) {
    bookdoc::OpenCoverTakers().Hiebook = nullptr;
    core::Settings().HiebookLatFile = LatFileB->GetValue() ? 1 : 0;
    HiebookBoxes boxes = ReadBoxes();
    // Called for its effect on the stored options; the boxes it may have adjusted are not shown
    // again, as the window is closing.
    ReadHiebookOptions(boxes);
    if (!core::ExportRunning()) CleanHiebookTools();
    if (TheHiebookWindow == this) TheHiebookWindow = nullptr;
    // Skipping passes the event on to the default handler, which destroys the frame.
    event.Skip();
}

}  // namespace devwriters
