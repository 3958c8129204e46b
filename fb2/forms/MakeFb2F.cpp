/*
 * Runs the window that edits a book's description and makes the VuviderBook file from it. Values
 * taken from the book, its kept description or an imported file go to ShowPage, which builds the
 * HTML page, keeps its pieces in pieces_ and loads it into page_. MakeBook turns that page back
 * into description text and passes it with the name, the cover and the options to MakeFb2Book. The
 * option boxes reach the settings through StoreOptions, and steps that read the settings rely on
 * it having run. OpenMakeWindow holds the one open window, and OnClose clears it and removes the
 * work files.
 */
#include "fb2/forms/MakeFb2F.h"

#include <wx/dnd.h>

#include "bookdoc/CoverFrame.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/forms/HelpKey.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "fb2/Fb2FileName.h"
#include "fb2/Fb2GenreList.h"
#include "fb2/Fb2Help.h"
#include "fb2/Fb2Ids.h"
#include "fb2/Fb2Kyr.h"
#include "fb2/Fb2Make.h"
#include "fb2/Fb2Messages.h"
#include "fb2/Fb2PageEditor.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "mainwin/FileDialogs.h"
#include "textlib/BookLanguage.h"

namespace fb2 {

namespace {

MakeFb2F* OpenMakeWindow = nullptr;

std::string PageFolder() {
    return core::FileOperation(core::FaFolderPart, core::Globals().Fb2DescriptionPage);
}

// The section images sit next to the page, whose markup names them relatively.
void CopySectionImages() {
    const std::string icons = core::JoinPath(core::Core().ProgramFolder, "icons");
    for (const char* image : {"plus.gif", "minus.gif"})
        core::FileOperation(core::FaCopyFiles, core::JoinPath(icons, image),
                            core::JoinPath(PageFolder(), image));
}

// Removes the page ShowPage wrote and the images CopySectionImages put beside it, so both image
// lists have to name the same files. The temporary output folder goes too.
void DeleteWorkFiles() {
    core::DeleteFiles(core::Globals().Fb2DescriptionPage);
    for (const char* image : {"plus.gif", "minus.gif"})
        core::DeleteFiles(core::JoinPath(PageFolder(), image));
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().TmpOutFolder);
}

// Gives 1 or 0, the form OptionBoxes keeps and the comparisons with 1 expect.
int State(const wxCheckBox* box) {
    return box->GetValue() ? 1 : 0;
}

// A VuviderBook file dropped on "load description" is loaded as the
// description; other files are ignored.
class DescriptionDrop : public wxFileDropTarget {
  public:
    explicit DescriptionDrop(MakeFb2F* window) : window_(window) {}
    // Looks at the first dropped file only. True means that the file was handed over, not that a
    // description was found in it.
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        if (files.empty()) return false;
        const std::string path = core::FromFsPath(std::string(files[0].utf8_str()));
        if (!IsDroppableDescription(path) || !core::FileExists(path)) return false;
        window_->ImportFb2Description(path);
        return true;
    }

  private:
    // Not owned: the drop target belongs to a button of this window and goes with it.
    MakeFb2F* window_;
};

}  // namespace

// How long the window waits for the desktop to show it.
constexpr int ShownBoundMs = 3000;

MakeFb2F* MakeFb2F::Current() {
    return OpenMakeWindow;
}

MakeFb2F* MakeFb2F::Show(wxWindow* owner) {
    if (!OpenMakeWindow) {
        OpenMakeWindow = new MakeFb2F(owner);
        // Its page, realised as the window is shown, would be laid out at
        // the placeholder size the toolkit holds a first window at.
        core::ShowAtItsSizeAtOnce(OpenMakeWindow);
        OpenMakeWindow->wxFrame::Show();
        // The page loads while the events run: not before the desktop shows
        // the window at its size, or the controls are laid out at the
        // placeholder size it holds the window at meanwhile.
        MakeFb2F* shown = OpenMakeWindow;
        webview::WebViewSurface::PumpUntil([shown] { return core::ShownAtItsSize(shown); },
                                           ShownBoundMs);
        // Events ran during the wait, so the window may have been closed meanwhile; OnClose has
        // then cleared the pointer.
        if (!OpenMakeWindow) return nullptr;
        OpenMakeWindow->LoadFb2Description(false);
        OpenMakeWindow->ShowBookFileName();
        // Comes after LoadFb2Description, which can clear the cover frame and would drop a cover
        // taken earlier.
        OpenMakeWindow->Cover->TakeBookCover();
    } else {
        OpenMakeWindow->Raise();
    }
    return OpenMakeWindow;
}

MakeFb2F::MakeFb2F(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, WinCaption(WinText::MakeVuviderBookFile), wxDefaultPosition,
              wxSize(900, 640)) {
    Fb2().WindowOpen = true;
    Fb2().ImportedCoverPath = ImportedCoverPathForBook();
    // Has to come before the binding and filling below, which use the controls made here.
    BuildControls();
    core::FitWindowToControls(this);
    BindDescriptionCommands();
    BindResultButtons();
    // The function holds this window's pointer, so the destructor has to take it away again.
    bookdoc::OpenCoverTakers().Fb2 = [this](const std::string& path) { InsertCoverFromFc(path); };
    BindPageEvents();
    ShowOptions(OptionsFromSettings());
    BindOptionRules();
    CopySectionImages();
    Bind(wxEVT_CLOSE_WINDOW, &MakeFb2F::OnClose, this);
    // Without an owner there is no main window to stand beside, and the default position stays. Of
    // this window only the size is passed on; its position is given as 0, 0.
    if (owner) {
        const wxRect main = owner->GetScreenRect();
        const WindowRect placed = PlaceBesideMainWindow(
            {main.x, main.y, main.width, main.height}, {0, 0, GetSize().x, GetSize().y},
            wxSystemSettings::GetMetric(wxSYS_SCREEN_X));
        Move(placed.Left, placed.Top);
        core::KeepOnScreen(this);
    }
}

MakeFb2F::~MakeFb2F() {
    // wxWidgets deletes a closed frame some time after OnClose, and a new window may have been
    // opened by then. The test keeps that window's pointer.
    if (OpenMakeWindow == this) OpenMakeWindow = nullptr;
    bookdoc::OpenCoverTakers().Fb2 = nullptr;
    // The two surfaces are deleted by hand while page_ and genreDoc_, the documents they show,
    // still exist: members are destroyed only after this body has run. The ordinary controls go
    // with the panel.
    delete FB2Header;
    FB2Header = nullptr;
    delete GenreList;
    GenreList = nullptr;
}

void MakeFb2F::BuildControls() {
    auto* panel = new wxPanel(this);
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::VuviderBookDescription)), 0,
              wxALL, 4);
    FB2Header = new webview::WebViewSurface(panel);
    // The page needs room for its rows of fields: it takes what the columns leave.
    FB2Header->View()->SetMinSize(wxSize(480, 420));
    left->Add(FB2Header->View(), 1, wxEXPAND | wxALL, 2);
    row->Add(left, 1, wxEXPAND);
    row->Add(BuildOptions(panel), 0, wxEXPAND | wxALL, 4);
    // The cover beside the buttons that act on the made book.
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(BuildResultButtons(panel), 0, wxEXPAND);
    Cover = new bookdoc::CoverPictureFrame(panel, wxID_ANY, wxDefaultPosition, wxSize(180, 230));
    right->Add(Cover, 1, wxEXPAND | wxALL, 2);
    row->Add(right, 0, wxEXPAND | wxALL, 4);
    page->Add(row, 1, wxEXPAND);
    // This label and the box below serve twice: for the proposed name before a run and for the
    // path of the saved book after it.
    Label3 = new wxStaticText(panel, wxID_ANY, WinCaption(WinText::VuviderBookFileName));
    page->Add(Label3, 0, wxLEFT | wxTOP, 4);
    Fb2FileNameB = new wxTextCtrl(panel, wxID_ANY);
    Fb2FileNameB->SetFont(wxFont(wxFontInfo(10).FaceName("Arial Narrow")));
    page->Add(Fb2FileNameB, 0, wxEXPAND | wxALL, 2);
    page->Add(BuildCommands(panel), 0, wxEXPAND | wxALL, 2);
    panel->SetSizer(page);
    MakeGenreList(panel);
}

void MakeFb2F::MakeGenreList(wxWindow* panel) {
    // Not in a sizer: it lies over the page, below the genre field.
    GenreList = new webview::WebViewSurface(panel);
    GenreList->View()->Hide();
    const GenreListPage list =
        MakeFb2GenreListPage(core::Core().ProgramFolder, textlib::MakeCharsetMetaTag(true));
    // Kept for ChooseGenre and for SaveFb2UserGenres at closing, which both need to know how many
    // of the entries are the user's.
    userGenreCount_ = list.UserGenreCount;
    defaultGenre_ = list.DefaultGenre;
    // Leaves genreDoc_ unloaded, the case ToggleGenreList tests through Body().
    if (list.Page.empty()) return;
    genreDoc_.Load(list.Page, 1251);
    genreDoc_.On("mousedown", [this](html::Event& e) {
        // The click falls in the list's document but the genre goes into page_, so it is the
        // header's view that has to be synced.
        if (ChooseGenre(genreDoc_, userGenreCount_, e.SrcElement, page_)) FB2Header->SyncToView();
    });
}

void MakeFb2F::ToggleGenreList() {
    wxWindow* list = GenreList->View();
    // A second press closes the list, and without a loaded list there is nothing to open.
    if (list->IsShown() || !genreDoc_.Body()) {
        list->Hide();
        return;
    }
    const html::Element* field = page_.GetElementById("b_genre");
    if (!field) return;
    PageFit fit;
    ComputeGenreBox(*field, fit, metrics_.GenreButtonWidth, genreBox_);
    const wxPoint header = FB2Header->View()->GetPosition();
    // genreBox_ counts 15 units to a pixel and starts at the page's corner. Left 1500, Top 3000,
    // Height 300 and Width 4500 put the list 100 pixels right of the header's left edge and 220
    // below its top, 302 wide. Its height is four fifths of the header's view.
    list->SetSize(header.x + static_cast<int>(genreBox_.Left / 15),
                  header.y + static_cast<int>((genreBox_.Top + genreBox_.Height) / 15),
                  static_cast<int>(genreBox_.Width / 15) + 2,
                  static_cast<int>(FB2Header->View()->GetSize().y * 0.8));
    list->Show();
    list->Raise();
    GenreList->ShowDocument(genreDoc_, "file://" + core::ToFsPath(PageFolder()) + "/");
}

wxSizer* MakeFb2F::BuildOptions(wxWindow* panel) {
    auto* frame = new wxBoxSizer(wxVERTICAL);
    auto check = [&](const char* caption) {
        auto* box = new wxCheckBox(panel, wxID_ANY, caption);
        frame->Add(box, 0, wxALL, 2);
        return box;
    };
    BookForLibraryB = check(WinCaption(WinText::BookForLibrary));
    ImportDescriptionB = check(WinCaption(WinText::ImportDescription));
    ImportIdB = check(WinCaption(WinText::ImportId));
    frame->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::IdStart)), 0, wxALL, 2);
    IdStartT = new wxTextCtrl(panel, wxID_ANY);
    frame->Add(IdStartT, 0, wxEXPAND | wxALL, 2);
    GenerateIdB = new wxButton(panel, wxID_ANY, WinCaption(WinText::GenerateId));
    frame->Add(GenerateIdB, 0, wxEXPAND | wxALL, 2);
    GenerateIdB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GenerateId(); });
    frame->Add(new wxStaticText(panel, wxID_ANY, WinCaption(WinText::Dashes)), 0, wxALL, 2);
    // These words are data as well as captions: ReadOptions stores the chosen one and ShowOptions
    // selects by it, so a changed word would no longer match a stored setting.
    const wxString dashes[] = {"short", "middle", "long"};
    DashesLengthL = new wxComboBox(panel, wxID_ANY, WinCaption(WinText::Short), wxDefaultPosition,
                                   wxDefaultSize, 3, dashes, wxCB_READONLY);
    frame->Add(DashesLengthL, 0, wxEXPAND | wxALL, 2);
    LatinFileNameB = check(WinCaption(WinText::LatinFilename));
    KeepPictureSizesB = check(WinCaption(WinText::KeepPictureSizes));
    MultiEmptyLinesB = check(WinCaption(WinText::MultiEmptyLines));
    RemoveEmptyLinesB = check(WinCaption(WinText::NoEmptyLines));
    ZipFileB = check(WinCaption(WinText::ZipFile));
    Utf8OutputB = check(WinCaption(WinText::SaveAsUtf8));
    RemoveLineEndsB = check(WinCaption(WinText::NoLineEnds));
    return frame;
}

wxSizer* MakeFb2F::BuildCommands(wxWindow* panel) {
    auto* commands = new wxBoxSizer(wxHORIZONTAL);
    auto button = [&](const char* caption) {
        auto* b = new wxButton(panel, wxID_ANY, caption);
        commands->Add(b, 0, wxALL, 2);
        return b;
    };
    MakeBookB = button(WinCaption(WinText::MakeBook));
    LoadDescriptionB = button(WinCaption(WinText::LoadDescription));
    CleanDescriptionB = button(WinCaption(WinText::CleanDescription));
    MakeFileNameB = button(WinCaption(WinText::MakeFilename));
    DeleteFilesB = button(WinCaption(WinText::CleanFbDir));
    HelpB = button(WinCaption(WinText::Help));
    // The other buttons of this row are bound in BindDescriptionCommands and BindResultButtons,
    // once all controls exist.
    MakeBookB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeBook(); });
    return commands;
}

wxSizer* MakeFb2F::BuildResultButtons(wxWindow* panel) {
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto button = [&](const char* caption) {
        auto* b = new wxButton(panel, wxID_ANY, caption);
        buttons->Add(b, 0, wxEXPAND | wxALL, 2);
        return b;
    };
    LoadB = button(WinCaption(WinText::ReadBook));
    GoToB = button(WinCaption(WinText::GoToFile));
    ValidateB = button(WinCaption(WinText::Validate));
    LoadToKyrB = button(WinCaption(WinText::LoadToKyr));
    // There is no made book to act on yet; ShowMadeBook enables them.
    EnableResultButtons(false);
    return buttons;
}

void MakeFb2F::EnableResultButtons(bool enable) {
    for (wxButton* b : {LoadB, GoToB, ValidateB, LoadToKyrB}) b->Enable(enable);
}

void MakeFb2F::ShowMadeBook(const std::string& path, bool zipped) {
    MadeFb2Path = path;
    // "validate" and "load to Kyr" work from LastFile and take a plain file, so a zipped book
    // leaves it empty. MadeFb2Path keeps the path in both cases.
    Fb2().LastFile = zipped ? "" : path;
    Label3->SetLabel(WinCaption(WinText::TheBookWasSavedAs));
    Fb2FileNameB->ChangeValue(core::PathToWx(path));
    EnableResultButtons(!zipped);
    // The folder can be shown for a zipped book too, so this one button is enabled again after the
    // line above.
    GoToB->Enable(true);
}

namespace {

// The window hides during the run and the main window shows the status.
class HiddenDuringRun : public MakeBookView {
  public:
    explicit HiddenDuringRun(wxFrame* window) : window_(window) {}
    void HideForRun() override {
        window_->Hide();
        wxMilliSleep(100);
        if (wxWindow* main = window_->GetParent()) {
            main->Refresh();
            // Refresh only marks the window for painting; Update paints it now, without waiting
            // for the event loop.
            main->Update();
            main->SetFocus();
        }
    }

  private:
    wxFrame* window_;
};

}  // namespace

void MakeFb2F::MakeBook() {
    // Stored before the description is written, because DescriptionWriteRequestFor builds its
    // request from the settings. In the other order it would use the options as they were before.
    StoreOptions(ReadOptions());
    Fb2MakeDescription();
    std::vector<bool> enabled;
    // Each button's state is remembered by itself, since they can differ: after a zipped book only
    // GoToB is enabled. The list has to keep the same order here and where the states are put
    // back.
    for (wxButton* b : {LoadB, GoToB, ValidateB, LoadToKyrB}) enabled.push_back(b->IsEnabled());
    EnableResultButtons(false);
    // Lives on the stack for the whole call below, which is as long as request.View is used here.
    HiddenDuringRun view(this);
    MakeBookRequest request;
    // A name, or the path of the book made last as the box showed it.
    request.FileNameText = core::WxToPath(Fb2FileNameB->GetValue());
    request.DescriptionText = Fb2DescriptionText;
    request.DashListText = DashesLengthL->GetValue().utf8_string();
    request.CoverPath = Cover->CoverPath;
    request.CoverImgTag = Cover->CoverTag;
    request.Zip = State(ZipFileB) == 1;
    request.View = &view;
    const MakeBookResult result = MakeFb2Book(request);
    if (result.ResetDashList) DashesLengthL->SetValue("short");
    if (result.Outcome == MakeOutcome::Saved) {
        ShowMadeBook(result.OutputPath, result.Zipped);
    } else {
        // Nothing was written: the buttons act on the earlier book again.
        size_t i = 0;
        for (wxButton* b : {LoadB, GoToB, ValidateB, LoadToKyrB}) b->Enable(enabled[i++]);
    }
    // Reached after every outcome, so the window comes back whether or not a book was saved. The
    // call names wxFrame because the static Show(wxWindow*) hides the base class's Show.
    wxFrame::Show();
    Raise();
    SetFocus();
}

void MakeFb2F::BindResultButtons() {
    LoadB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Tested at the click, because the file may have been moved or deleted since it was made.
        if (core::FileExists(MadeFb2Path))
            wxLaunchDefaultApplication(wxString::FromUTF8(core::ToFsPath(MadeFb2Path)));
    });
    // The desktop shows the folder that holds the made file.
    GoToB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        const std::string folder = core::FileOperation(core::FaFolderPart, MadeFb2Path);
        if (core::FolderExists(folder))
            wxLaunchDefaultApplication(wxString::FromUTF8(core::ToFsPath(folder)));
    });
    // Only a plain file written by "make book" is handed over.
    ValidateB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { ValidateFileWithKyr(Fb2().LastFile); });
    LoadToKyrB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { LoadFileIntoKyr(Fb2().LastFile); });
    DeleteFilesB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { CleanFb2OutputFolder(); });
    core::ShowHelpOnF1(*this, *HelpB);
    HelpB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
        const core::QuickHelp& pages = Fb2HelpOf(Fb2HelpWindow::MakeFb2);
        core::HelpWindow()->ShowCurrentHelp(core::JoinPath(help, pages.Russian),
                                            core::JoinPath(help, pages.English), pages.Caption);
    });
}

void MakeFb2F::BindDescriptionCommands() {
    // A clean description has no cover either.
    CleanDescriptionB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        RemoveFb2Picture();
        LoadFb2Description(true);
    });
    LoadDescriptionB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Fb2LoadDescriptionDialog(); });
    // wxWidgets gives the button ownership of the drop target, so it is not deleted here.
    LoadDescriptionB->SetDropTarget(new DescriptionDrop(this));
    MakeFileNameB->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeFilenameFromDescription(); });
    for (wxCheckBox* box : {BookForLibraryB, LatinFileNameB}) {
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            // Has to come first: MakeFilenameFromDescription reads "book for library" from the
            // settings, though it reads the Latin option from its box.
            StoreOptions(ReadOptions());
            MakeFilenameFromDescription();
            event.Skip();
        });
        // Any button proposes the name again; only the left one changes the option.
        box->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& event) {
            MakeFilenameFromDescription();
            event.Skip();
        });
    }
}

// Setting a wxCheckBox from code sends no wxEVT_CHECKBOX, so the option rules can call this from
// inside a box's handler without starting themselves again. Only the value 1 ticks a box.
void MakeFb2F::ShowOptions(const OptionBoxes& boxes) {
    BookForLibraryB->SetValue(boxes.BookForLibrary == 1);
    ImportDescriptionB->SetValue(boxes.ImportDescription == 1);
    ImportIdB->SetValue(boxes.ImportId == 1);
    LatinFileNameB->SetValue(boxes.LatinFileName == 1);
    KeepPictureSizesB->SetValue(boxes.KeepPictureSizes == 1);
    MultiEmptyLinesB->SetValue(boxes.MultiEmptyLines == 1);
    RemoveEmptyLinesB->SetValue(boxes.RemoveEmptyLines == 1);
    RemoveLineEndsB->SetValue(boxes.RemoveLineEnds == 1);
    ZipFileB->SetValue(boxes.ZipFile == 1);
    Utf8OutputB->SetValue(boxes.Utf8Output == 1);
    IdStartT->ChangeValue(wxString::FromUTF8(boxes.IdStart));
    DashesLengthL->SetValue(wxString::FromUTF8(boxes.DashesLength));
}

// The counterpart of ShowOptions. A new option needs a line in both, and in OptionsFromSettings
// and StoreOptions; left out here, it would be stored with its default at the next change of any
// box.
OptionBoxes MakeFb2F::ReadOptions() const {
    OptionBoxes boxes;
    boxes.BookForLibrary = State(BookForLibraryB);
    boxes.ImportDescription = State(ImportDescriptionB);
    boxes.ImportId = State(ImportIdB);
    boxes.LatinFileName = State(LatinFileNameB);
    boxes.KeepPictureSizes = State(KeepPictureSizesB);
    boxes.MultiEmptyLines = State(MultiEmptyLinesB);
    boxes.RemoveEmptyLines = State(RemoveEmptyLinesB);
    boxes.RemoveLineEnds = State(RemoveLineEndsB);
    boxes.ZipFile = State(ZipFileB);
    boxes.Utf8Output = State(Utf8OutputB);
    boxes.IdStart = IdStartT->GetValue().utf8_string();
    boxes.DashesLength = DashesLengthL->GetValue().utf8_string();
    return boxes;
}

void MakeFb2F::BindOptionRules() {
    // Each rule works on the boxes as shown and shows its outcome.
    auto rule = [this](wxCheckBox* box, auto apply) {
        box->Bind(wxEVT_CHECKBOX, [this, box, apply](wxCommandEvent&) {
            // The clicked box already has its new state when the event arrives. A rule may change
            // other boxes as well, so the whole set is read, shown and stored.
            OptionBoxes boxes = ReadOptions();
            apply(boxes, State(box));
            ShowOptions(boxes);
            StoreOptions(boxes);
        });
    };
    // The other options take effect through the settings at once.
    for (wxCheckBox* box : {KeepPictureSizesB, RemoveLineEndsB, ZipFileB, Utf8OutputB})
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { StoreOptions(ReadOptions()); });
    DashesLengthL->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { StoreOptions(ReadOptions()); });
    rule(MultiEmptyLinesB, [](OptionBoxes& b, int s) { TickMultiEmptyLines(b, s); });
    rule(RemoveEmptyLinesB, [](OptionBoxes& b, int s) { TickRemoveEmptyLines(b, s); });
    rule(ImportDescriptionB, [](OptionBoxes& b, int s) { TickImportDescription(b, s); });
    // Does not go through the helper above, because TickImportId also tells what to do with the id
    // on the page.
    ImportIdB->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        OptionBoxes boxes = ReadOptions();
        const IdAction action = TickImportId(boxes, State(ImportIdB));
        ShowOptions(boxes);
        StoreOptions(boxes);
        if (action == IdAction::NewId) GenerateId();
        // When the book has no kept id to bring back, the page keeps the one it shows.
        if (action == IdAction::KeptId)
            if (const std::optional<std::string> kept = KeptFb2IdForBook()) SetDocumentId(*kept);
    });
}

void MakeFb2F::LoadFb2Description(bool clean) {
    if (clean) {
        ShowPage(CleanDescription());
        return;
    }
    // With false the kept description is used and the empty text plays no part.
    FillRequest request = FillRequestForBook(false, "");
    // Found by MakeGenreList, which therefore has to run before the first page is filled. It
    // serves both the filled page and the one built from the book alone.
    request.Book.DefaultGenre = defaultGenre_;
    FillResult filled = FillDescriptionFromBook(request);
    // Without a loaded kept description the page is built from the facts gathered from the book,
    // and the cover frame is left as it is.
    if (!filled.Loaded) {
        ShowPage(DescriptionFromBook(request.Book));
        return;
    }
    ApplyFilledDescription(filled);
}

bool MakeFb2F::LoadGivenDescription(const std::string& description) {
    FillResult filled = FillDescriptionFromBook(FillRequestForBook(true, description));
    // The page, the cover and the id stay as they were when the text cannot be loaded.
    if (!filled.Loaded) return false;
    ApplyFilledDescription(filled);
    return true;
}

void MakeFb2F::ApplyFilledDescription(FillResult& filled) {
    // A reset without a path leaves the book with no cover; without a reset the present cover
    // stays.
    if (filled.CoverReset) {
        RemoveFb2Picture();
        if (!filled.CoverPath.empty()) ShowFb2CoverImagePreview(filled.CoverPath);
    }
    // A taken description keeps its id only with "import id".
    if (State(ImportIdB) != 1)
        filled.Values.Fields[FieldId] = MakeFb2DocumentId(IdStartT->GetValue().utf8_string());
    ShowPage(filled.Values);
}

void MakeFb2F::ShowPage(const DescriptionValues& values) {
    PageRequest request;
    request.Values = values;
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    // Sizes are passed at 15 units to a pixel: a view 600 pixels wide with a scroll bar of 17
    // gives 9000 and 255. wxWidgets returns -1 for a metric the platform lacks, hence the lower
    // bound of 0.
    request.Metrics = ComputePageMetrics(
        {FB2Header->View()->GetClientSize().x * 15, std::max(scrollBar, 0) * 15, 15});
    request.ProgramFolder = core::Core().ProgramFolder;
    request.CharsetMeta = textlib::MakeCharsetMetaTag(false);
    // Kept for later presses on the page, for FitPage and for placing the genre list.
    metrics_ = request.Metrics;
    pieces_ = BuildFb2PagePieces(request);
    // The page is assembled from a copy, so pieces_ stays as built for Fb2MakeDescription and the
    // file name.
    PagePieces shown = pieces_;
    const std::string page = AssembleFb2Page(shown, request);
    core::WriteWholeFile(core::Globals().Fb2DescriptionPage, page);
    page_.Load(page, 1251);
    FB2Header->ShowDocument(page_, "file://" + core::ToFsPath(PageFolder()) + "/");
}

void MakeFb2F::RefreshFromBook() {
    // Uses the earlier book's path, so it has to run before the path is replaced.
    DeleteKeptCoverFiles(Fb2().ImportedCoverPath);
    // Every book has its own work folder: the next import's cover goes there.
    Fb2().ImportedCoverPath = ImportedCoverPathForBook();
    // LoadFb2Description clears the cover only when the filled description asks for it, so the
    // earlier book's cover is removed here.
    Cover->RemoveCoverPicture();
    LoadFb2Description(false);
    ShowBookFileName();
    Cover->TakeBookCover();
}

void MakeFb2F::ShowBookFileName() {
    // Puts back the caption that ShowMadeBook changed.
    Label3->SetLabel(WinCaption(WinText::VuviderBookFileName));
    Fb2FileName =
        core::FileOperation(core::FaFileNameNoExtension, core::CurrentBookFile()) + ".fb2";
    Fb2FileNameB->ChangeValue(wxString::FromUTF8(core::Utf8Text(Fb2FileName)));
}

// Called once, from the constructor, before a page is loaded. The handlers hang on page_ itself
// and so serve each page that ShowPage loads into it later.
void MakeFb2F::BindPageEvents() {
    page_.On("mousedown", [this](html::Event& e) {
        if (!e.SrcElement) return;
        const PageAction action = PressOnPage(page_, pieces_, e.SrcElement->Id(), metrics_);
        // An opened or closed block changes the layout, so the fields are fitted again.
        if (action == PageAction::BlockToggled) FitPage();
        // The list's own page loads outside the page's event.
        if (action == PageAction::ToggleGenreList) CallAfter([this] { ToggleGenreList(); });
    });
    page_.On("keydown", [this](html::Event& e) { CutOnDelete(page_, e.KeyCode); });
    FB2Header->View()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // Size events also come before the first page is loaded, when there are no fields to fit,
        // and for a minimised window, whose size is of no use. CallAfter puts the fitting off
        // until this event has been dealt with.
        if (!IsIconized() && page_.Body()) CallAfter([this] { FitPage(); });
    });
}

void MakeFb2F::FitPage() {
    const int scrollBar = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X), 0);
    PageFit fit;
    // The same unit as in ShowPage, 15 to a pixel, so that the widths agree with metrics_.
    fit.HeaderWidth = static_cast<float>(FB2Header->View()->GetClientSize().x * 15);
    fit.ScrollBarWidth = static_cast<float>(scrollBar * 15);
    FitPageFields(page_, metrics_, fit, genreBox_);
    FB2Header->SyncToView();
}

void MakeFb2F::Fb2MakeDescription() {
    // Pending events are handled first, so that the page is read after them.
    FB2Header->ProcessMessages();
    // The namespace is needed: the bare name would find this member and not the free function.
    Fb2DescriptionText =
        fb2::Fb2MakeDescription(pieces_, &page_, DescriptionWriteRequestFor(Cover->CoverPath));
}

void MakeFb2F::Fb2LoadDescriptionDialog() {
    mainwin::IFileDialogHost* host = mainwin::FileDialogs().Host;
    if (!host) return;
    core::SettingsState& settings = core::Settings();
    mainwin::FileDialogRequest request;
    request.Title = WinCaption(WinText::LoadVuviderBookDescription);
    request.Filter = WinCaption(WinText::VuviderBookFilesFilter);
    request.InitialFolder = settings.OpenFolder;
    const std::string chosen = host->ShowFileDialog(request).Path;
    // Cancel changes nothing.
    if (chosen.empty() || !core::FileExists(chosen)) return;
    // Changed only once an existing file has been chosen; the next dialog starts in this folder.
    settings.OpenFolder = core::FileOperation(core::FaFolderPart, chosen);
    ImportFb2Description(chosen);
}

void MakeFb2F::ImportFb2Description(const std::string& path) {
    const std::string description = fb2::ImportFb2Description(ImportRequestFor(path));
    // An import that yields no text leaves the page unchanged.
    if (!description.empty()) LoadGivenDescription(description);
}

std::string MakeFb2F::MakeFilenameFromDescription() {
    // While the title block is open its fields are edited on the page, so pieces_ first takes the
    // block from there. For a closed block the copy already in pieces_ is used.
    if (IsSectionExpanded(pieces_.TitleInfoHeading))
        if (const html::Element* block = page_.GetElementById("title_inf"))
            pieces_.TitleInfoBlock = block->OuterHtml();
    FileNameRequest request;
    request.TitleInfoBlock = pieces_.TitleInfoBlock;
    request.BookForLibrary = core::Settings().Fb2BookForLibrary != 0;
    request.LatinFileName = State(LatinFileNameB) == 1;
    request.CurrentBookFile = core::CurrentBookFile();
    const FileNameResult name = MakeFb2FileName(request);
    // The box shows one form of the name and the caller gets the other, so the return value need
    // not equal what is shown.
    Fb2FileName = name.Shown;
    Fb2FileNameB->ChangeValue(wxString::FromUTF8(core::Utf8Text(Fb2FileName)));
    return name.Proposed;
}

void MakeFb2F::InsertCoverFromFc(const std::string& path) {
    Cover->InsertCoverFromFc(path);
}

void MakeFb2F::RemoveFb2Picture() {
    Cover->RemoveCoverPicture();
}

void MakeFb2F::ShowFb2CoverImagePreview(const std::string& path) {
    if (!path.empty() && core::FileExists(path)) Cover->TakeCoverPicture(path);
}

void MakeFb2F::SetDocumentId(const std::string& id) {
    html::Element* field = page_.GetElementById("d_id");
    // Without the field on the page nothing changes.
    if (!field) return;
    page_.SetAttributeUtf8(field, "value", id);
    field->ScrollIntoView();
    FB2Header->SyncToView();
}

void MakeFb2F::GenerateId() {
    // Takes the prefix from the box, so one just typed counts before it is stored.
    SetDocumentId(MakeFb2DocumentId(IdStartT->GetValue().utf8_string()));
}

void MakeFb2F::OnClose(wxCloseEvent& event) {
    core::HelpWindow()->CloseHelpWindow();
    Fb2().WindowOpen = false;
    // The id prefix box has no handler of its own; what was typed there since the last store is
    // saved here.
    StoreOptions(ReadOptions());
    DeleteWorkFiles();
    DeleteKeptCoverFiles(Fb2().ImportedCoverPath);
    // Has to happen while genreDoc_ still exists, as the user's genres are read from it.
    SaveFb2UserGenres(genreDoc_, userGenreCount_, core::Core().ProgramFolder);
    // Passes the event on to wxWidgets' own close handling, which destroys the frame.
    event.Skip();
    // Cleared now and not only in the destructor, which runs later. A call of Show in between then
    // makes a new window and does not raise this closing one.
    if (OpenMakeWindow == this) OpenMakeWindow = nullptr;
}

}  // namespace fb2
