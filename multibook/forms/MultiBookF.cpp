/*
 * Runs the window where a list of books is prepared as a job: a table shown as an HTML page in a
 * web view, with wxWidgets controls around it. The rows and the mouse and field state sit in the
 * object MultiBookJob() returns, which outlives the window; the page itself is doc_. Code that
 * reads or changes the page usually calls ListDH->ProcessMessages() first and SyncToView() last.
 * Table work is passed on to functions such as LoadBooksTable and JobTableClick, which get the
 * window as an argument. LoadPageFile replaces doc_ as a whole, so element pointers must not be
 * kept across a rebuild, and clicks and key commands that may cause one are posted with CallAfter.
 */
#include "multibook/forms/MultiBookF.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "bookdoc/BookMakerHost.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/forms/HelpKey.h"
#include "core/forms/NarrowButton.h"
#include "core/forms/WindowFit.h"
#include "core/forms/WxText.h"
#include "devfonts/forms/FontFileDrop.h"
#include "mainwin/Commands.h"
#include "mainwin/MakerWindows.h"
#include "mainwin/OpenBook.h"
#include "multibook/ColumnResize.h"
#include "multibook/JobFile.h"
#include "multibook/JobNames.h"
#include "multibook/JobRun.h"
#include "multibook/JobWindowRules.h"
#include "multibook/MultibookHelp.h"
#include "multibook/OutputTypes.h"
#include "multibook/forms/MultiBookCoverF.h"
#include "navhelp/forms/HelpForm.h"
#include "platform/html/Dom.h"
#include "platform/webview/ViewFileDrops.h"
#include "platform/webview/WebViewSurface.h"
#include "textlib/BookLanguage.h"
#include "textlib/TextLibState.h"

namespace multibook {
namespace {

// The one open job window, or null. It does not own the frame: Show sets it, and OnClose clears it
// before the frame is really deleted.
MultiBookF* TheJobWindow = nullptr;

// The spare pixels of a row that are not the three wide columns: thirteen
// 4-pixel margins and five 16-pixel buttons.
constexpr int RowMarginsAndButtons = 52 + 80;
// Taken off the view's width in DefaultWidthRest, so that the default columns leave room for the
// vertical scroll bar.
constexpr int ScrollBarPixels = 16;
// Time between the release of the right button over the table and the building of its menu by
// PrepareTableMenu.
constexpr int MenuDelayMs = 10;

// Offered by both name style lists, the first one being the initial choice. The text, not the
// index, is what goes to MakeShelfAndOutputNames and into the job settings, so rewording an entry
// changes the values they receive.
const char* const JobNameStyles[] = {"title",
                                     "last name+title",
                                     "last name+serie+title",
                                     "last+first name+title",
                                     "last+first name+serie+title",
                                     "input file"};

wxString Wx(const std::string& ansi) {
    return core::AnsiToWx(ansi);
}

// Replaces the entries and selects the first; an empty list leaves the box with no selection.
// Setting a selection from code sends no wxEVT_COMBOBOX, so no handler runs from here.
void FillCombo(wxComboBox* box, const std::vector<std::string>& items) {
    box->Clear();
    for (const std::string& item : items) box->Append(Wx(item));
    if (!items.empty()) box->SetSelection(0);
}

}  // namespace

// The settings of the job as the window shows them.
JobSettings CurrentJobSettings(const MultiBookF& w) {
    // The output file name style is not among these settings; OnClose keeps it separately in
    // WindowFileNameStyle.
    JobSettings s;
    s.PathOut = core::WxToPath(w.PathOutT->GetValue());
    s.OutFileType = core::WxToAnsi(w.OutFileTypeL->GetValue());
    s.ShelfStyle = core::WxToAnsi(w.BookShellL->GetValue());
    s.Language = core::WxToAnsi(w.LanguageL->GetValue());
    // The position in this array is the index in Checks: KeepHtml0B is 0, JobAutoSaveB is 5.
    // ApplyJobSettings has the same array, and the two must keep the same order, or a reloaded job
    // would tick the wrong boxes.
    const wxCheckBox* boxes[] = {w.KeepHtml0B, w.DoNotGetInfoB,    w.LatinFileNamesB,
                                 w.UseWordB,   w.LatinShelfNamesB, w.JobAutoSaveB};
    // Writes just 1 or 0; a negative value has its own meaning when settings are applied.
    for (int k = 0; k < JobCheckCount; ++k) s.Checks[k] = boxes[k]->GetValue() ? 1 : 0;
    return s;
}

// Gives null while no job window is open, so callers have to test the result.
MultiBookF* MultiBookF::Current() {
    return TheJobWindow;
}

// Creates the window on the first call and brings the existing one forward on later calls, in
// which case the owner argument has no effect.
MultiBookF* MultiBookF::Show(wxWindow* owner) {
    if (!TheJobWindow) {
        TheJobWindow = new MultiBookF(owner);
        // Qualified, because this class's own Show, which takes an owner, hides the one of
        // wxFrame. The frame is shown before the table is built so that the view already has its
        // real width.
        TheJobWindow->wxFrame::Show();
        // The first build takes the window's width for its default widths.
        LoadBooksTable(MultiBookJob(), *TheJobWindow,
                       {.InPlace = false, .NoCollect = false, .KeepWidths = false});
        TheJobWindow->UpdateMakeButton();
    }
    TheJobWindow->wxFrame::Show();
    core::KeepOnScreen(TheJobWindow);
    TheJobWindow->Raise();
    return TheJobWindow;
}

// The order of the steps matters. The controls must exist before the lists are filled and the
// handlers bound, and the output type must be selected before its folder can be looked up.
MultiBookF::MultiBookF(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, " MultiFoliocrafter (under development)") {
    core::MakeDir(core::Globals().MultiBookFolder);
    MultiBookJobState& job = MultiBookJob();
    // The page lives in this instance's folder: another instance has its own.
    std::string work = core::InstanceWorkFolder();
    // Without a folder of its own the instance uses the common job folder, which was created
    // above.
    if (work.empty()) work = core::Globals().MultiBookFolder;
    job.JobTableHtmlPath = core::JoinPath(work, "MultiBookHtml.htm");
    // Rows may be left in the job from an earlier window, but this window has no page yet from
    // which their fields could be read back.
    job.SkipNextCollect = true;
    // OnClose sets this back to false; the two must stay paired.
    bookdoc::BookMaker().MultiBookWindowOpen = true;
    BuildControls();
    BuildGenrePanel();
    BuildMenus();
    FillLists();
    BindCommands();
    BindMenuCommands();
    BindGenrePanel();
    ShowOutputFolderForType();
    // Settings kept from the last window come after ShowOutputFolderForType, so that the path the
    // user had set replaces the type's own folder. The other way round the path would be lost.
    if (job.WindowSettings) {
        ApplyJobSettings(*job.WindowSettings);
        // Set separately because JobSettings has no member for this style.
        OutFileNameL->SetStringSelection(Wx(job.WindowFileNameStyle));
    }
    Bind(wxEVT_CLOSE_WINDOW, &MultiBookF::OnClose, this);
}

MultiBookF::~MultiBookF() {
    // The comparison matters: Destroy() deletes a frame later, and by then Show may have opened a
    // new window. An unconditional reset would make that new window unreachable.
    if (TheJobWindow == this) TheJobWindow = nullptr;
}

// Stores the settings while the controls still exist, so that the next window's constructor can
// restore them. The event is not skipped, so the default handling does not run and Destroy() has
// to be called here.
void MultiBookF::OnClose(wxCloseEvent&) {
    bookdoc::BookMaker().MultiBookWindowOpen = false;
    MultiBookJob().WindowSettings = CurrentJobSettings(*this);
    MultiBookJob().WindowFileNameStyle = core::WxToAnsi(OutFileNameL->GetValue());
    // A right click just before closing may have left the timer running, and it would call
    // PrepareTableMenu on a window that is going away.
    timerSelect_.Stop();
    if (ListDH) ListDH->SetClosing(true);
    MultiBookCoverF::ClosePreview();
    // Cleared at once, not first in the destructor, so that a call to Show before the real
    // deletion builds a new window.
    if (TheJobWindow == this) TheJobWindow = nullptr;
    Destroy();
}

// Stacks the view, the settings, the buttons and the progress bar. The view alone has a stretch
// factor of 1 and so takes all the extra height; the other parts keep theirs.
void MultiBookF::BuildControls() {
    panel_ = new wxPanel(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    ListDH = std::make_unique<webview::WebViewSurface>(panel_);
    // SetSizerAndFit works out the opening size from this minimum, and that size then becomes the
    // smallest the window allows.
    ListDH->View()->SetMinSize(wxSize(820, 260));
    // The table has menus of its own, opened from OnTableMouseUp by way of the timer.
    ListDH->View()->EnableContextMenu(false);
    top->Add(ListDH->View(), 1, wxEXPAND);
    // Placed under a field when shown; never part of the layout.
    BookStartL = new wxListBox(panel_, wxID_ANY, wxDefaultPosition, wxSize(283, 147));
    BookStartL->SetBackgroundColour(wxColour(0xC0, 0xFF, 0xFF));
    BookStartL->SetToolTip("Click - replace author, Ctrl+Click - add author");
    BookStartL->Hide();
    // A bar one pixel wide that is laid over the table at a column border. It is a window of its
    // own, so the press that starts a drag comes to its handlers and not to the page.
    CurResizeP = new wxWindow(panel_, wxID_ANY, wxDefaultPosition, wxSize(1, 20));
    CurResizeP->SetBackgroundColour(*wxBLACK);
    CurResizeP->SetCursor(wxCursor(wxCURSOR_SIZEWE));
    CurResizeP->Hide();
    top->AddSpacer(8);
    top->Add(BuildSettings(panel_), 0, wxLEFT | wxRIGHT, 2);
    top->AddSpacer(4);
    top->Add(BuildButtons(panel_), 0, wxLEFT | wxRIGHT, 2);
    // The gaps of the bottom-up layout: buttons 4 px over the progress bar,
    // which stands 2 px over the status bar.
    top->AddSpacer(4);
    OveralProgress = new wxGauge(panel_, wxID_ANY, 100);
    top->Add(OveralProgress, 0, wxEXPAND | wxLEFT | wxRIGHT, 1);
    top->AddSpacer(2);
    panel_->SetSizer(top);
    CurStatus = CreateStatusBar(3);
    // Negative widths are proportions: out of 1000 pixels the three fields get about 400, 400 and
    // 200.
    const int widths[] = {-2, -2, -1};
    CurStatus->SetStatusWidths(3, widths);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel_, 1, wxEXPAND);
    SetSizerAndFit(frame);
    // Below the size it opened with the window snaps back.
    SetMinSize(GetSize());
    // Each window gets its own target object, since SetDropTarget takes ownership and one object
    // shared by three windows would be deleted more than once.
    for (wxWindow* w : std::vector<wxWindow*>{panel_, CurStatus, OveralProgress})
        w->SetDropTarget(
            new devfonts::FontFileDrop([this](const std::vector<std::string>& p) { AddFiles(p); }));
    // Files dropped on the table become rows, wherever they land: the view
    // would type a dropped file's address into a field.
    webview::TakeFileDrops(ListDH->View(),
                           [this](const std::vector<std::string>& fsPaths, int, int) {
                               // The dropped names arrive in the file system's form and are
                               // converted first, as the file dialogs here also do before calling
                               // AddFiles.
                               std::vector<std::string> paths;
                               for (const std::string& p : fsPaths)
                                   paths.push_back(core::FromFsPath(p));
                               AddFiles(paths);
                           });
}

// Returns the row with the path and the lists on the left and the check boxes on the right. The
// controls are children of the panel; the caller has only the sizer to place.
wxSizer* MultiBookF::BuildSettings(wxWindow* panel) {
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* path = new wxBoxSizer(wxHORIZONTAL);
    PathOutL = new wxStaticText(panel, wxID_ANY, "output path");
    ChangeOutPathB = new core::NarrowButton(panel, wxID_ANY, "change");
    PathOutT = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(470, -1));
    path->Add(PathOutL, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    path->Add(ChangeOutPathB, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    path->Add(PathOutT, 1, wxALIGN_CENTER_VERTICAL);
    left->Add(path, 0, wxEXPAND);
    left->AddSpacer(4);
    // Two rows of four columns, filled row by row: first four captions, then the four lists below
    // them. The order in which things are added therefore decides which caption stands over which
    // list.
    auto* grid = new wxFlexGridSizer(2, 4, 4, 6);
    Label1 = new wxStaticText(panel, wxID_ANY, "output file type");
    Label3 = new wxStaticText(panel, wxID_ANY, "book shell name style");
    Label4 = new wxStaticText(panel, wxID_ANY, "output file name style");
    Label2 = new wxStaticText(panel, wxID_ANY, "book language");
    // Must follow the order of the lists created below: type, shelf style, file name style,
    // language.
    for (wxStaticText* l : {Label1, Label3, Label4, Label2})
        grid->Add(l, 0, wxALIGN_CENTER_HORIZONTAL);
    // Without a cell the new list goes straight into the next place of the grid. With one it goes
    // into that sizer, and the caller must add the sizer to the grid itself before the next list
    // is made.
    auto combo = [&](int width, wxSizer* cell = nullptr) {
        auto* c = new wxComboBox(panel, wxID_ANY, "", wxDefaultPosition, wxSize(width, -1), 0,
                                 nullptr, wxCB_READONLY);
        if (cell)
            cell->Add(c, 0, wxALIGN_CENTER_VERTICAL);
        else
            grid->Add(c, 0);
        return c;
    };
    // The device a "Book Image" run makes its books for stands beside the type.
    auto* typeCell = new wxBoxSizer(wxHORIZONTAL);
    OutFileTypeL = combo(190, typeCell);
    OutDeviceL = new wxStaticText(panel, wxID_ANY, "");
    typeCell->Add(OutDeviceL, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    grid->Add(typeCell, 0);
    BookShellL = combo(170);
    OutFileNameL = combo(170);
    LanguageL = combo(110);
    left->Add(grid, 0);
    auto* options = new wxStaticBoxSizer(wxVERTICAL, panel);
    auto* checks = new wxGridSizer(3, 2, 2, 8);
    // The boxes are children of the static box, not of the panel, as wxWidgets expects for
    // controls placed inside a wxStaticBoxSizer.
    auto check = [&](const char* caption, const char* tip) {
        auto* c = new wxCheckBox(options->GetStaticBox(), wxID_ANY, caption);
        c->SetToolTip(tip);
        checks->Add(c, 0);
        return c;
    };
    KeepHtml0B = check("keep html0 files", "do not delete intermediate Foliocrafter files");
    DoNotGetInfoB = check("do not get info", "do not get book info during input file loading");
    LatinFileNamesB = check("latin file names",
                            "use latin equivalents of cyrillic symbols for output file names");
    UseWordB = check("use Word to get info", "use Word to get book info for doc-files");
    LatinShelfNamesB = check("latin shelf names",
                             "use latin equivalents of cyrillic symbols for book shelf names");
    JobAutoSaveB = check("job auto-save", "save the job before its books are made");
    // The one box that starts ticked. The constructor may change it later from the kept settings.
    KeepHtml0B->SetValue(true);
    options->Add(checks, 0, wxALL, 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 0);
    row->AddSpacer(10);
    row->Add(options, 0);
    return row;
}

wxSizer* MultiBookF::BuildButtons(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto add = [&](const char* caption, const char* tip) {
        auto* b = new core::NarrowButton(panel, wxID_ANY, caption);
        // An empty tip, as "help" has, leaves the button without a tooltip.
        if (*tip) b->SetToolTip(tip);
        row->Add(b, 0, wxRIGHT, 3);
        return b;
    };
    AddB = add("add files", "add files to job list");
    RemoveB = add("remove file", "remove selected file");
    RemoveAllB = add("remove all", "remove all files from the list");
    MakeShellNamesB = add("make shelf and output names", "create book names for the book shelf");
    InputSetB = add("in settings", "show input settings");
    OutputSetB = add("out settings", "show output settings");
    SaveJobB = add("save job", "save current job list");
    LoadJobB = add("load job", "load job list");
    ShowLogFileB = add("show log-file", "show the log of the last run");
    MakeBooksB = add("make ebooks", "make the books of the job");
    MakeBooksB->SetBackgroundColour(wxColour(0xFF, 0xE0, 0xC0));
    HelpB = add("help", "");
    AddTestB = add("add test", "add three sample books");
    return row;
}

// Fills the two popup menus from tables. The keys named in the captions are plain text, not
// wxWidgets accelerators, which would need a tab before them; OnTableKeyDown is what answers those
// keys.
void MultiBookF::BuildMenus() {
    const std::pair<int, const char*> edit[] = {{MnUpperCase, "upper case (Ctrl+U)"},
                                                {MnLowerCase, "lower case (Ctrl+L)"},
                                                {MnShiftWords, "shift words (Ctrl+S)"},
                                                {0, ""},
                                                {MnUndo, "undo"},
                                                {MnRedo, "redo"},
                                                {0, ""},
                                                {MnDelete, "delete"},
                                                {MnCut, "cut"},
                                                {MnCopy, "copy"},
                                                {MnPaste, "paste"},
                                                {0, ""},
                                                {MnShowInfo, "show info"},
                                                {MnShowGenres, "show genres"},
                                                {MnGetInfo, "get info"},
                                                {MnGetInfoWithWord, "get info with Word"}};
    // An id of 0 stands for a separator, so no command may use that value.
    for (const auto& [id, caption] : edit)
        id ? (void)MnuEdit.Append(id, caption) : (void)MnuEdit.AppendSeparator();
    const std::pair<int, const char*> main[] = {
        {MnAddFiles, "add files"},
        {MnRemoveSelectedFile, "remove selected file"},
        {MnRemoveAllFiles, "remove all files"},
        {0, ""},
        {MnShowInputSettings, "show input settings"},
        {MnShowOutputSettings, "show output settings"},
        {0, ""},
        {MnSaveJob, "save job"},
        {MnLoadJob, "load job"},
        {MnDeleteAllJobFiles, "delete all job files"},
        {MnDeleteSelectedJobFiles, "delete selected job files"},
        {0, ""},
        {MnDefaultListView, "default list view"},
        {MnShowLogFile, "show log-file"}};
    for (const auto& [id, caption] : main)
        id ? (void)MnuMain.Append(id, caption) : (void)MnuMain.AppendSeparator();
}

void MultiBookF::FillLists() {
    FillCombo(OutFileTypeL, OutputTypeNames());
    const std::vector<std::string> styles(std::begin(JobNameStyles), std::end(JobNameStyles));
    FillCombo(BookShellL, styles);
    FillCombo(OutFileNameL, styles);
    // A copy, because shortening it below must not cut the program's own list of languages.
    std::vector<std::string> languages = core::Globals().LanguageNames;
    // The list offers the first seven languages at most: of nine names the last two are left out.
    if (languages.size() > 7) languages.resize(7);
    FillCombo(LanguageL, languages);
    // When the current book language is not among the entries, the first one stays selected.
    const int at = LanguageL->FindString(Wx(textlib::BookLanguage()));
    if (at != wxNOT_FOUND) LanguageL->SetSelection(at);
}

// Connects the controls to the methods that do the work. It runs once from the constructor, after
// the lists are filled; handlers that need the page test doc_ or pass it on as a possible null.
void MultiBookF::BindCommands() {
    // Each binding stores its own copy of the handler, so the lambdas passed in need not outlive
    // this call.
    auto on = [](wxWindow* w, auto handler) {
        w->Bind(wxEVT_BUTTON, [handler](wxCommandEvent&) { handler(); });
    };
    on(AddB, [this] { ShowAddFilesDialog(); });
    on(RemoveB, [this] { RemoveSelectedFile(); });
    on(RemoveAllB, [this] { RemoveAllFiles(); });
    on(MakeShellNamesB, [this] { MakeNames(); });
    on(InputSetB, [] { mainwin::RunCommand({"InputSettingsF"}); });
    on(OutputSetB, [this] { ShowOutputSettingsForm(core::WxToAnsi(OutFileTypeL->GetValue())); });
    on(SaveJobB, [this] { SaveJob(); });
    on(LoadJobB, [this] {
        wxFileDialog dialog(this, wxFileSelectorPromptStr,
                            core::PathToWx(core::Globals().MultiBookJobsFolder), "",
                            "MultiBook Jobs (*.mbj)|*.mbj", wxFD_OPEN);
        // Cancelling the dialog leaves the present job as it is.
        if (dialog.ShowModal() == wxID_OK)
            LoadJob(core::FromFsPath(core::WxToUtf8(dialog.GetPath())));
    });
    on(ShowLogFileB, [this] { ShowLogFile(); });
    core::ShowHelpOnF1(*this, *HelpB);
    on(HelpB, [] {
        const core::QuickHelp& pages = MultibookHelpOf(MultibookHelpWindow::MultiBook);
        navhelp::HelpForm::ShowCurrentHelp({pages.Russian, pages.English, pages.Caption});
    });
    on(AddTestB, [this] {
        AddTestBooks(MultiBookJob(), doc_.get());
        AfterTableChange();
    });
    on(ChangeOutPathB, [this] {
        wxDirDialog dialog(this, "output path", PathOutT->GetValue());
        if (dialog.ShowModal() == wxID_OK) PathOutT->SetValue(dialog.GetPath());
    });
    // Choosing a type replaces the output path, even one typed by hand, if the type has a folder
    // of its own.
    OutFileTypeL->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        ShowOutputFolderForType();
        UpdateMakeButton();
    });
    // A new style takes effect at once, by the same route as the button for making names. The two
    // boxes for latin names below work in the same way.
    for (wxComboBox* c : {BookShellL, OutFileNameL})
        c->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { MakeNames(); });
    for (wxCheckBox* c : {LatinShelfNamesB, LatinFileNamesB})
        c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { MakeNames(); });
    LanguageL->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ChooseLanguage(); });
    // The list event does not tell which keys are down, so the state of Ctrl is asked from the
    // keyboard.
    BookStartL->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        TakeInfoLine(e.GetSelection(), wxGetKeyState(WXK_CONTROL));
    });
    // A click beside the table counts as leaving it: a pending column drag is dropped, an open
    // cell view is closed and the popup lists are hidden.
    panel_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        MultiBookJob().Edges.ResizeBarShown = MultiBookJob().Edges.ResizeDragging = false;
        CurResizeP->Hide();
        CloseCellView(MultiBookJob(), *this);
        HideTablePopups(*this);
        e.Skip();
    });
    // The window's own surface: the main menu, with nothing under the pointer to remove.
    for (wxWindow* w : std::vector<wxWindow*>{panel_, CurStatus, OveralProgress})
        w->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent&) {
            // Item states stay in the menu between uses. PrepareTableMenu sets this one again each
            // time the main menu opens over the table.
            MnuMain.Enable(MnRemoveSelectedFile, false);
            ShowPopupMenu(MnuMain);
        });
    // With the mouse captured, the release comes to the bar even when the pointer is far from it.
    // The new width is worked out then, in OnResizeBarUp.
    CurResizeP->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
        CurResizeP->Hide();
        MultiBookJob().Edges.ResizeDragging = true;
        CurResizeP->CaptureMouse();
    });
    CurResizeP->Bind(wxEVT_LEFT_UP, &MultiBookF::OnResizeBarUp, this);
    // Started by OnTableMouseUp for a right click.
    timerSelect_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { PrepareTableMenu(); });
    // An attempt of the view to go to an address that stands for a file of the program adds that
    // file to the job; an empty path means any other address. The adding is posted, so that it
    // does not run inside the view's own callback.
    ListDH->OnViewNavigating = [this](const std::string& url) {
        const std::string path = mainwin::ProgramPathOfViewUrl(url);
        if (!path.empty()) CallAfter([this, path] { AddFiles({path}); });
    };
    // The default column widths depend on the view's width, so a new size means a new table.
    // Before the first page there is nothing to rebuild. The work is posted so that the sizers
    // have resized the view by the time DefaultWidthRest measures it.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        if (doc_)
            CallAfter([this] {
                LoadBooksTable(MultiBookJob(), *this,
                               {.InPlace = true, .NoCollect = false, .KeepWidths = false});
            });
    });
}

// The popup menus are opened on this frame, so their commands arrive here and are told apart by
// id.
void MultiBookF::BindMenuCommands() {
    auto on = [this](int id, auto handler) {
        Bind(
            wxEVT_MENU, [handler](wxCommandEvent&) { handler(); }, id);
    };
    on(MnShowInfo, [this] { ShowInfoList(); });
    on(MnUpperCase, [this] { ChangeFieldCase(true); });
    on(MnLowerCase, [this] { ChangeFieldCase(false); });
    on(MnShiftWords, [this] { ShiftFieldWords(); });
    // These six share one route: the text is handed unchanged to TableCommand, so it has to be a
    // command name that RunTableCommand takes.
    const std::pair<int, const char*> commands[] = {{MnUndo, "undo"},     {MnRedo, "redo"},
                                                    {MnDelete, "delete"}, {MnCut, "cut"},
                                                    {MnCopy, "copy"},     {MnPaste, "paste"}};
    for (const auto& [id, command] : commands) {
        const std::string name = command;
        on(id, [this, name] { TableCommand(name); });
    }
    on(MnShowGenres, [this] {
        // An open panel stays where it is.
        if (!doc_ || GenresL->IsShown()) return;
        // The field that was under the pointer when the menu was prepared. If it is no longer in
        // the page, the panel opens at its last position.
        html::Element* f = doc_->GetElementById(MultiBookJob().CurrentFieldId);
        html::Element* body = doc_->Body();
        if (f)
            GenresL->Move(
                ViewPoint(PlaceUnderField(f->OffsetLeft(), f->OffsetTop(), f->OffsetHeight(),
                                          body ? body->ScrollTop() : 0, {2, 1, 1})));
        ShowGenrePanel(true);
        BookStartL->Hide();
    });
    on(MnGetInfo, [this] {
        // Rows are counted from 1 to JobRowCount; any other number means that no row was hit.
        if (MultiBookJob().CurrentRow < 1 || MultiBookJob().CurrentRow > MultiBookJob().JobRowCount)
            return;
        JobRow& row = MultiBookJob().JobRows[MultiBookJob().CurrentRow];
        // GetBookInfo works on a copy of the row's fields, and just BookStart is put back. The
        // author, title, genre and serie in the row stay as they are, to be replaced by picking
        // lines from the list.
        BookInfoFields f{row.BookStart, row.Author, row.Title, row.Genre, row.Serie};
        GetBookInfo(row.InputFile, row.InputType, core::WxToAnsi(LanguageL->GetValue()), f, this);
        row.BookStart = f.BookStart;
        // Hidden first because ShowInfoList() returns at once while the list is visible and would
        // go on showing the old lines.
        BookStartL->Hide();
        ShowInfoList();
    });
    on(MnAddFiles, [this] { ShowAddFilesDialog(); });
    on(MnRemoveSelectedFile, [this] { RemoveSelectedFile(); });
    on(MnRemoveAllFiles, [this] { RemoveAllFiles(); });
    on(MnShowInputSettings, [] { mainwin::RunCommand({"InputSettingsF"}); });
    on(MnShowOutputSettings,
       [this] { ShowOutputSettingsForm(core::WxToAnsi(OutFileTypeL->GetValue())); });
    on(MnSaveJob, [this] { SaveJob(); });
    on(MnDeleteAllJobFiles, [] { DeleteWorkFolder(); });
    on(MnDeleteSelectedJobFiles, [this] {
        wxFileDialog dialog(this, "Delete MultiBook job files (multiselect is allowed, Ctrl+click)",
                            core::PathToWx(core::Globals().MultiBookJobsFolder), "",
                            "MultiBook Jobs (*.mbj)|*.mbj", wxFD_OPEN | wxFD_MULTIPLE);
        if (dialog.ShowModal() != wxID_OK) return;
        wxArrayString paths;
        dialog.GetPaths(paths);
        std::vector<std::string> chosen;
        for (const wxString& p : paths) chosen.push_back(core::FromFsPath(core::WxToUtf8(p)));
        DeleteJobFiles(chosen);
    });
    on(MnDefaultListView, [this] { DefaultListView(); });
    on(MnShowLogFile, [this] { ShowLogFile(); });
}

// The handlers belong to one document, so LoadPageFile calls this again for every new page.
void MultiBookF::BindDocument() {
    html::Document& doc = *doc_;
    doc.On("mousedown", [this](html::Event& e) { OnTableMouseDown(e); });
    doc.On("mouseup", [this](html::Event& e) { OnTableMouseUp(e); });
    doc.On("mousemove", [this](html::Event& e) { OnTableMouseMove(e); });
    // The page's own menu is suppressed; the program's menu comes from the mouseup handler.
    doc.On("contextmenu", [](html::Event& e) { e.ReturnValue = false; });
    doc.On("keydown", [this](html::Event& e) { OnTableKeyDown(e); });
    // The view keeps Ctrl+S, Ctrl+U and Ctrl+L for the table's own commands.
    ListDH->SetCancelState({.Keys = {{'S', true}, {'U', true}, {'L', true}}});
}

void MultiBookF::OnTableKeyDown(html::Event& e) {
    // Enter ends the editing of an enlarged cell and does nothing else here.
    if (MultiBookJob().CellViewActive && e.KeyCode == WXK_RETURN) {
        CloseCellView(MultiBookJob(), *this);
        ListDH->SyncToView();
        return;
    }
    if (!e.CtrlKey) return;
    if (e.KeyCode == 'S') {
        e.ReturnValue = false;
        // Posted, so that the key event is over before the field's value is replaced. The case
        // commands below do the same.
        CallAfter([this] { ShiftFieldWords(); });
    } else if (e.KeyCode == 'U' || e.KeyCode == 'L') {
        const bool upper = e.KeyCode == 'U';
        CallAfter([this, upper] { ChangeFieldCase(upper); });
    }
}

// Keeps the point for commands that come later. By the time a menu item is chosen the pointer is
// on the menu, so RemoveSelectedFile, TableCommand and the text commands look up the field at this
// point.
void MultiBookF::OnTableMouseDown(html::Event& e) {
    MultiBookJob().LastMouseX = static_cast<float>(e.X);
    MultiBookJob().LastMouseY = static_cast<float>(e.Y);
}

// Button 2 leads to the menu after a short delay, button 1 to TableClick. Other buttons are
// ignored.
void MultiBookF::OnTableMouseUp(html::Event& e) {
    if (e.Button == 2) timerSelect_.StartOnce(MenuDelayMs);
    if (e.Button != 1 || !doc_) return;
    // The id is taken now, from the page that was really clicked, and travels by value with the
    // posted call.
    const std::string id = IdAtPoint(*doc_, static_cast<float>(e.X), static_cast<float>(e.Y));
    const bool ctrl = e.CtrlKey, shift = e.ShiftKey;
    // Kept for ShowCellView and ShowColumnView, which look up the field at this point once more.
    clickX_ = e.X;
    clickY_ = e.Y;
    // After the engine has finished with the click: the handling may rebuild the page.
    CallAfter([this, id, ctrl, shift] { TableClick(id, ctrl, shift); });
}

// Handles a left click once the page's own event is over. With an empty or unknown id the point
// stored by OnTableMouseUp stays in force.
void MultiBookF::TableClick(const std::string& id, bool ctrl, bool shift) {
    // The call was posted, so the page is tested again here.
    if (!doc_) return;
    // A click given by its id: the point is the element's middle.
    if (html::Element* e = id.empty() ? nullptr : doc_->GetElementById(id)) {
        // An element starting at 100 and 40 wide gives an x of 120.
        const html::Rect box = e->BoundingRect();
        clickX_ = box.Left + box.Width / 2;
        clickY_ = box.Top + box.Height / 2;
    }
    ListDH->ProcessMessages();
    JobTableClick(MultiBookJob(), *this, *this, {ctrl, shift, id}, {2, 1, 1});
    ListDH->SyncToView();
}

void MultiBookF::ShowCellView() {
    // The qualifier is needed because the member of the same name hides the free function. The id
    // is passed as a function, not as a value, so that it is looked up in whatever page doc_ holds
    // at the moment of the call.
    multibook::ShowCellView(MultiBookJob(), *this, *this, [this] {
        return doc_ ? IdAtPoint(*doc_, static_cast<float>(clickX_), static_cast<float>(clickY_))
                    : std::string();
    });
    ListDH->SyncToView();
}

void MultiBookF::ShowColumnView() {
    // Finds the field in the same delayed way as ShowCellView, from the stored click point.
    multibook::ShowColumnView(MultiBookJob(), *this, [this] {
        return doc_ ? IdAtPoint(*doc_, static_cast<float>(clickX_), static_cast<float>(clickY_))
                    : std::string();
    });
    ListDH->SyncToView();
}

void MultiBookF::LeaveColumnView() {
    multibook::LeaveColumnView(MultiBookJob(), *this);
    ListDH->SyncToView();
}

void MultiBookF::ShowCoverPreview(const std::string& path, int offsetLeft, int offsetBottom) {
    // The preview is placed in screen coordinates, whereas ViewPoint gives coordinates inside the
    // panel.
    const wxPoint view = ListDH->View()->GetScreenPosition();
    MultiBookCoverF::MultiShowCoverPreview(this, path,
                                           {view.x + offsetLeft, view.y + offsetBottom});
}

void MultiBookF::CloseCoverPreview() {
    MultiBookCoverF::ClosePreview();
}

// Turns a place inside the view into one on the panel, the parent of the popup lists. The casts
// cut off fractions, so 10.7 becomes 10.
wxPoint MultiBookF::ViewPoint(const ListPlace& at) const {
    const wxPoint view = ListDH->View()->GetPosition();
    return {view.x + static_cast<int>(at.Left), view.y + static_cast<int>(at.Top)};
}

// Shows the lines of the given row at a given place. Unlike the version without arguments it also
// refills a list that is already open, and for a row outside the table it shows an empty one.
void MultiBookF::ShowInfoList(int32_t row, const ListPlace& at, const std::string& toolTip) {
    MultiBookJobState& job = MultiBookJob();
    BookStartL->Clear();
    if (row >= 1 && row <= job.JobRowCount)
        for (const std::string& line : SplitInfoLines(job.JobRows[row].BookStart))
            BookStartL->Append(Wx(line));
    BookStartL->SetToolTip(toolTip);
    BookStartL->Move(ViewPoint(at));
    BookStartL->Show();
    BookStartL->Raise();
}

void MultiBookF::ShowGenreList(const ListPlace& at) {
    // Moved before the panel is shown, because ShowGenrePanel lines up the buttons from the list's
    // position.
    GenresL->Move(ViewPoint(at));
    ShowGenrePanel(true);
    BookStartL->Hide();
}

// Returns an empty string when the user cancels. The folder chosen last is shared with the dialog
// for adding files; the folder of the row's own book serves just while none is remembered.
std::string MultiBookF::ChooseCoverPicture(int32_t row) {
    MultiBookJobState& job = MultiBookJob();
    std::string folder = job.MultiBookLastFolder;
    if (folder.empty() && row >= 1 && row <= job.JobRowCount)
        folder = core::FileOperation(core::FaFolderPart, job.JobRows[row].InputFile);
    wxFileDialog dialog(this, "cover picture", core::PathToWx(folder), "",
                        "(*.bmp;*.cur;*.emf;*.gif;*.ico;*.jpg;*.png;*.wmf)|*.bmp;*.cur;*.emf;*.gif;"
                        "*.ico;*.jpg;*.png;*.wmf|"
                        "BMP - Windows Bitmap|*.bmp|CUR - Windows Cursor|*.cur|EMF - Windows "
                        "Enhanced Metafile|*.emf|"
                        "GIF - CumpuServe GIF|*.gif|ICO - Windows icon|*.ico|JPG - JPEG|*.jpg|"
                        "PNG - Portable Network Graphics|*.png|WMF - Windows Metafile|*.wmf",
                        wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK) return "";
    const std::string path = core::FromFsPath(core::WxToUtf8(dialog.GetPath()));
    job.MultiBookLastFolder = core::FileOperation(core::FaFolderPart, path);
    return path;
}

// Finds the text field at the stored mouse point and gives null without a page or when something
// else is there. The pointer belongs to the present page and is lost with it, so it must be used
// at once.
html::Element* MultiBookF::TextFieldUnderMouse() {
    if (!doc_) return nullptr;
    MultiBookJobState& job = MultiBookJob();
    const FieldHit hit =
        HitTestTextField(job, *doc_, IdAtPoint(*doc_, job.LastMouseX, job.LastMouseY), {});
    return hit.TextField ? doc_->GetElementById(hit.Id) : nullptr;
}

// The field's whole value stands for its selection: the page's fields do
// not report a selection inside them.
void MultiBookF::ChangeFieldCase(bool upper) {
    ListDH->ProcessMessages();
    html::Element* field = TextFieldUnderMouse();
    if (!field) return;
    // The case of letters outside ASCII depends on the code page, so it is taken from the charset
    // of the table.
    const int codePage = textlib::HtmlCharsetToCodePage(MultiBookJob().JobTableCharset);
    field->SetAttribute("value", ChangeLetterCase(field->GetAttribute("value"), upper, codePage));
    ListDH->SyncToView();
}

void MultiBookF::ShiftFieldWords() {
    ListDH->ProcessMessages();
    html::Element* field = TextFieldUnderMouse();
    if (!field) return;
    field->SetAttribute("value", ShiftWordsLeft(field->GetAttribute("value")));
    ListDH->SyncToView();
}

// Runs one of the editing commands on the field at the stored mouse point. The name is passed on
// unchecked by this method.
void MultiBookF::TableCommand(const std::string& command) {
    if (!doc_) return;
    ListDH->ProcessMessages();
    MultiBookJobState& job = MultiBookJob();
    RunTableCommand(job, *doc_, IdAtPoint(*doc_, job.LastMouseX, job.LastMouseY), command);
    ListDH->SyncToView();
}

// The list and its buttons are children of the panel but not in its sizer, so they can lie over
// the table. They stay hidden until ShowGenrePanel places them.
void MultiBookF::BuildGenrePanel() {
    GenresL = new wxListBox(panel_, wxID_ANY, wxDefaultPosition, wxSize(231, 128));
    GenresL->SetToolTip("Click - insert genre, Ctrl+Click - add genre");
    auto add = [&](const char* caption) {
        auto* b = new core::NarrowButton(panel_, wxID_ANY, caption);
        b->Hide();
        return b;
    };
    GeAdd = add("add");
    GeRemove = add("remove");
    GeDefault = add("default");
    GeSave = add("save");
    GeClose = add("close");
    GenresL->Hide();
    genresFile_ = core::JoinPath(core::Core().ProgramFolder, "MultiFcGenres.dat");
    // Written before the loading below, so that the first run also finds a list of genres.
    if (!core::FileExists(genresFile_)) WriteDefaultMultiBookGenres(genresFile_);
    genres_ = LoadMultiBookGenres(genresFile_);
    for (const std::string& g : genres_) GenresL->Append(Wx(g));
}

void MultiBookF::ShowGenrePanel(bool show) {
    // Nothing to show or hide before BuildGenrePanel has run.
    if (!GenresL) return;
    wxWindow* parts[] = {GenresL, GeAdd, GeRemove, GeDefault, GeSave, GeClose};
    if (!show) {
        for (wxWindow* w : parts) w->Hide();
        return;
    }
    // The list as wide as its five buttons, the buttons right under it.
    int width = 0;
    // With buttons 40, 60, 60, 40 and 50 wide the list becomes 250 wide, and the buttons start 0,
    // 40, 100, 160 and 200 pixels from its left edge.
    for (wxButton* b : {GeAdd, GeRemove, GeDefault, GeSave, GeClose}) width += b->GetBestSize().x;
    GenresL->SetSize(width, GenresL->GetSize().y);
    // The position is read after the list has been resized and is the base for all five buttons,
    // so the caller has to move the list before calling this.
    const wxPoint at = GenresL->GetPosition();
    int left = at.x;
    for (wxButton* b : {GeAdd, GeRemove, GeDefault, GeSave, GeClose}) {
        b->SetSize(left, at.y + GenresL->GetSize().y, b->GetBestSize().x, b->GetBestSize().y);
        left += b->GetBestSize().x;
    }
    for (wxWindow* w : parts) {
        w->Show();
        // Raised above the view, which fills the same area of the panel.
        w->Raise();
    }
}

// Puts the clicked genre into the current field, or adds it when Ctrl is down. If the current
// field is not a genre field or nothing was selected, the click just closes the panel.
void MultiBookF::TakeGenreWord(int index, bool ctrl) {
    MultiBookJobState& job = MultiBookJob();
    html::Element* field = doc_ && job.CurrentFieldId.find("Genre") != std::string::npos
                               ? doc_->GetElementById(job.CurrentFieldId)
                               : nullptr;
    if (field && index >= 0) {
        ListDH->ProcessMessages();
        field->SetAttribute("value", TakeGenre(genres_, index, field->GetAttribute("value"), ctrl));
        // The box is filled again from genres_, because an index in the box is used directly as an
        // index in genres_; the two must have the same entries in the same order.
        GenresL->Clear();
        for (const std::string& g : genres_) GenresL->Append(Wx(g));
        ListDH->SyncToView();
    }
    ShowGenrePanel(false);
}

void MultiBookF::BindGenrePanel() {
    GenresL->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        TakeGenreWord(e.GetSelection(), wxGetKeyState(WXK_CONTROL));
    });
    // To be called after each change of genres_, for the same reason: the next selection index is
    // applied to genres_.
    auto refill = [this] {
        GenresL->Clear();
        for (const std::string& g : genres_) GenresL->Append(Wx(g));
    };
    // An empty message means there is nothing to report.
    auto say = [](const std::string& message) {
        if (!message.empty()) core::MsgInfo(message);
    };
    GeAdd->Bind(wxEVT_BUTTON, [this, refill, say](wxCommandEvent&) {
        // The genre is read from the current row whichever of its fields was clicked: for row 3
        // the field is "Genre_3". Without such a field an empty text is passed on.
        html::Element* field =
            doc_ ? doc_->GetElementById("Genre_" + std::to_string(MultiBookJob().CurrentRow))
                 : nullptr;
        say(AddGenreToList(genres_, field ? field->GetAttribute("value") : ""));
        refill();
    });
    GeRemove->Bind(wxEVT_BUTTON, [this, refill, say](wxCommandEvent&) {
        const int at = GenresL->GetSelection();
        // No selection becomes an empty list, and RemoveGenres decides what to answer to that.
        say(RemoveGenres(genres_, at == wxNOT_FOUND ? std::vector<int>{} : std::vector<int>{at}));
        refill();
    });
    // This overwrites the genre file at once, whereas "add" and "remove" change the list in memory
    // and reach the file through "save".
    GeDefault->Bind(wxEVT_BUTTON, [this, refill](wxCommandEvent&) {
        WriteDefaultMultiBookGenres(genresFile_);
        genres_ = LoadMultiBookGenres(genresFile_);
        refill();
    });
    GeSave->Bind(wxEVT_BUTTON,
                 [this](wxCommandEvent&) { SaveMultiBookGenres(genresFile_, genres_); });
    GeClose->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowGenrePanel(false); });
}

// Shows the resize bar while the pointer is near a column border. TrackColumnBorder decides from
// the column edges measured in LoadPageFile, and the scroll offset is passed because the page may
// be shifted sideways.
void MultiBookF::OnTableMouseMove(html::Event& e) {
    html::Element* body = doc_ ? doc_->Body() : nullptr;
    const TrackResult r =
        TrackColumnBorder(MultiBookJob(), e.X, e.Y, body ? body->ScrollLeft() : 0, 1.0f);
    // Ends here for moves that change nothing, so the bar is not moved and raised again each time.
    if (r.Unchanged) return;
    if (!r.Bar.Visible) {
        CurResizeP->Hide();
        return;
    }
    const wxPoint at = ListDH->View()->GetPosition();
    // The result is used directly as pixels, with the factor 1.0f passed above. The view's own
    // position is added because the bar is placed on the panel.
    CurResizeP->Move(at.x + static_cast<int>(r.Bar.LeftTwips), at.y + 3);
    CurResizeP->Show();
    CurResizeP->Raise();
}

void MultiBookF::OnResizeBarUp(wxMouseEvent& e) {
    // The capture taken at the press must be given back here, or the bar would go on receiving all
    // mouse events.
    if (CurResizeP->HasCapture()) CurResizeP->ReleaseMouse();
    MultiBookJobState& job = MultiBookJob();
    // The event's x counts from the bar itself, so it is negative after a drag to the left. With
    // the bar at 305, the view at 0 and an event x of -40, the border ends at 265.
    const int x = CurResizeP->GetPosition().x - ListDH->View()->GetPosition().x + e.GetX();
    // Must be stored before ApplyColumnResize, which gets the new position through the job state
    // and not as an argument.
    job.Edges.ResizeEndX = static_cast<int16_t>(x);
    CurResizeP->Hide();
    if (ListDH) ListDH->ProcessMessages();
    ApplyColumnResize(job, *this);
    ListDH->SyncToView();
}

void MultiBookF::ShowPopupMenu(wxMenu& menu) {
    // PopupMenu expects coordinates inside the frame, while the mouse position is that of the
    // screen.
    const wxPoint at = ScreenToClient(wxGetMousePosition());
    PopupMenu(&menu, at);
}

// Looks in the edit menu first and then in the main menu; an id found in neither counts as
// disabled.
bool MultiBookF::MenuItemEnabled(int id) const {
    const wxMenuItem* item = MnuEdit.FindItem(id);
    if (!item) item = MnuMain.FindItem(id);
    return item && item->IsEnabled();
}

// Records the field and the row under the stored mouse point and then opens the menu that fits.
// The commands of both menus rely on these two values, so they are set before either menu appears.
void MultiBookF::PrepareTableMenu() {
    if (!doc_) return;
    MultiBookJobState& job = MultiBookJob();
    const std::string id = IdAtPoint(*doc_, job.LastMouseX, job.LastMouseY);
    MultiBookJob().CurrentFieldId = id;
    MultiBookJob().CurrentRow = RowNumberFromFieldId(job, doc_.get(), id);
    // Text fields get the edit menu, everything else the main menu.
    if (IsTextFieldId(id)) {
        HideTablePopups(*this);
        // A row outside the table gives an empty extension, so JobRows is not read out of range.
        const std::string ext =
            MultiBookJob().CurrentRow >= 1 && MultiBookJob().CurrentRow <= job.JobRowCount
                ? core::LowerAnsi(core::FileOperation(
                      core::FaExtension, job.JobRows[MultiBookJob().CurrentRow].InputFile))
                : "";
        const EditMenuState s = EditMenuFor(id, ext);
        MnuEdit.Enable(MnShowInfo, s.ShowInfo);
        MnuEdit.Enable(MnShowGenres, s.ShowGenres);
        MnuEdit.Enable(MnGetInfo, s.GetInfo);
        MnuEdit.Enable(MnGetInfoWithWord, s.GetInfoWithWord);
        return ShowPopupMenu(MnuEdit);
    }
    const MainMenuState s = MainMenuFor(id, job.JobRowCount);
    // Set each time, because a right click beside the table leaves this item disabled.
    MnuMain.Enable(MnRemoveSelectedFile, s.RemoveSelected);
    MnuMain.Enable(MnRemoveAllFiles, s.RemoveAll);
    ShowPopupMenu(MnuMain);
}

void MultiBookF::ShowInfoList() {
    MultiBookJobState& job = MultiBookJob();
    // Does nothing while the list is open, so a caller that wants new lines shown must hide it
    // first.
    if (BookStartL->IsShown() || MultiBookJob().CurrentRow < 1 ||
        MultiBookJob().CurrentRow > job.JobRowCount)
        return;
    BookStartL->Clear();
    for (const std::string& line : SplitInfoLines(job.JobRows[MultiBookJob().CurrentRow].BookStart))
        BookStartL->Append(Wx(line));
    html::Element* field = doc_ ? doc_->GetElementById(MultiBookJob().CurrentFieldId) : nullptr;
    const html::Rect box = field ? field->BoundingRect() : html::Rect{};
    const wxPoint at = ListDH->View()->GetPosition();
    // Two pixels under the field: a bottom edge at 120, in a view that starts at 0, puts the list
    // at 122. Without a field the empty rectangle puts it near the view's top left corner.
    BookStartL->Move(at.x + box.Left, at.y + box.Bottom() + 2);
    BookStartL->Show();
    BookStartL->Raise();
}

// Carries one line of the book's beginning into the current field, replacing its value or, with
// Ctrl, adding to it as the tooltip says.
void MultiBookF::TakeInfoLine(int line, bool ctrl) {
    html::Element* field = doc_ ? doc_->GetElementById(MultiBookJob().CurrentFieldId) : nullptr;
    if (!field || line < 0) return;
    ListDH->ProcessMessages();
    std::string value;
    // When the line does not go into this field, the value stays as it was and the list remains
    // open for another choice.
    if (!InfoLineIntoField(MultiBookJob().CurrentFieldId, field->GetAttribute("value"),
                           core::WxToAnsi(BookStartL->GetString(line)), ctrl, value))
        return;
    field->SetAttribute("value", value);
    ListDH->SyncToView();
    BookStartL->Hide();
}

void MultiBookF::HideInfoList() {
    if (BookStartL) BookStartL->Hide();
}

// Works out the pixels left for the wide columns once the scroll bar, the margins and buttons and
// the narrow columns have theirs. A view 1000 pixels wide leaves 1000 - 16 - 132 = 852, less
// MinColumnWidth for every column from index 3 on.
double MultiBookF::DefaultWidthRest(const ColumnWidthList& widths) {
    int narrow = 0;
    for (int k = 3; k < JobColumnCount; ++k) narrow += MinColumnWidth;
    (void)widths;
    return ListDH->View()->GetClientSize().x - ScrollBarPixels - RowMarginsAndButtons - narrow;
}

// Makes a page file the current table. The new document is loaded completely before it takes the
// place of the old one.
void MultiBookF::LoadPageFile(const std::string& path) {
    auto next = std::make_unique<html::Document>(
        textlib::HtmlCharsetToCodePage(MultiBookJob().JobTableCharset));
    next->Load(core::ReadWholeFile(path));
    // After the swap the old document lives on in next until the end of the method. The view is
    // thus given the new page before the old one is deleted, and does not point to a dead document
    // in between.
    std::swap(doc_, next);
    BindDocument();
    ListDH->ShowDocument(*doc_, "file:///");
    // The edges belong to this page's layout and are what the mouse tracking and the resizing work
    // with, so they are measured again for each page.
    MeasureColumnEdges(MultiBookJob().Edges, *doc_);
    // The file served just to hand over the page; its content is in doc_ by now.
    core::FileOperation(core::FaDeleteFiles, path);
    if (html::Element* body = doc_->Body()) body->SetScrollLeft(0);
}

// Takes the values typed in the page into the job's rows. It has to run before a rebuild that is
// told not to collect, as in ChooseLanguage, or those values would be gone.
void MultiBookF::ReadTableBack() {
    if (!doc_) return;
    ListDH->ProcessMessages();
    CollectJobTable(MultiBookJob(), *doc_);
}

// Common last step of methods that change rows: shows the changed page, if there is one, and
// updates the buttons.
void MultiBookF::AfterTableChange() {
    if (ListDH && doc_) ListDH->SyncToView();
    UpdateMakeButton();
}

// The panels are counted from 1 here and from 0 in the status bar, so panel 2 is field 1. The
// first takes ANSI text and the second UTF-8; other numbers are ignored.
void MultiBookF::ShowInfoStatus(int panel, const std::string& text) {
    if (panel == 1) CurStatus->SetStatusText(Wx(text), 0);
    if (panel == 2) CurStatus->SetStatusText(core::Utf8ToWx(text), 1);
}

// Entry point for the dialog, for dropped files and for files the view tried to open. The cell
// view and the popup lists are closed first, since they refer to rows of the table that is about
// to change.
void MultiBookF::AddFiles(const std::vector<std::string>& paths) {
    ListDH->ProcessMessages();
    CloseCellView(MultiBookJob(), *this);
    HideTablePopups(*this);
    AddBooksOptions options{DoNotGetInfoB->GetValue(), UseWordB->GetValue(),
                            core::WxToAnsi(LanguageL->GetValue())};
    // The result is the text of a message about files already in the job; an empty one means
    // nothing needs to be said.
    const std::string duplicates = AddBooksToJob(MultiBookJob(), doc_.get(), paths, options, this);
    AfterTableChange();
    if (duplicates.empty()) return;
    std::string title, button;
    core::MyMsgBox(core::Utf8Text(duplicates), title, button, "", "left", 0, 0, "", "", false,
                   false, "0");
}

void MultiBookF::ShowAddFilesDialog() {
    // Every kind the job takes is in the first entry, VuviderBook books too.
    const char* filter =
        "all (*.txt;*.htm;*.html;*.shtml;*.doc;*.rtf;*.fb2;*.lit;*.html0;*.zip;*.rar)|"
        "*.txt;*.htm;*.html;*.shtml;*.doc;*.rtf;*.fb2;*.lit;*.html0;*.zip;*.rar|"
        "txt files (*.txt)|*.txt|html files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml|"
        "MS Word files (*.doc)|*.doc|rtf files (*.rtf)|*.rtf|MS Reader files (*.lit)|*.lit|"
        "VuviderBook files (*.fb2)|*.fb2|Foliocrafter files (*.html0)|*.html0|"
        "archive files (*.zip;*.rar)|*.zip;*.rar";
    // A reference into the job state, so the assignment in the loop is remembered for the next
    // dialog and for the choice of a cover.
    std::string& last = MultiBookJob().MultiBookLastFolder;
    wxFileDialog dialog(this, "Add files to job list (multiselect is allowed, Ctrl+click)",
                        core::PathToWx(last), "", filter,
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    wxArrayString chosen;
    dialog.GetPaths(chosen);
    // The files are added one by one, so a message about duplicates comes up separately for each
    // file it concerns.
    for (const wxString& p : chosen) {
        const std::string path = core::FromFsPath(core::WxToUtf8(p));
        AddFiles({path});
        last = core::FileOperation(core::FaFolderPart, path);
    }
}

void MultiBookF::RemoveSelectedFile() {
    MultiBookJobState& job = MultiBookJob();
    if (!doc_) return;
    ListDH->ProcessMessages();
    // The row is the one at the stored mouse point, so the button removes the row that was last
    // pressed in the table.
    RemoveSelectedRow(job, *this, IdAtPoint(*doc_, job.LastMouseX, job.LastMouseY));
    UpdateMakeButton();
}

void MultiBookF::RemoveAllFiles() {
    ListDH->ProcessMessages();
    RemoveAllRows(MultiBookJob(), *this);
    UpdateMakeButton();
}

// Makes the names for the table anew from the present styles. Changes to either style list and to
// the two boxes for latin names also end up here.
void MultiBookF::MakeNames() {
    ListDH->ProcessMessages();
    // The styles and flags go in by position: shelf before file name in both pairs.
    MakeShelfAndOutputNames(
        MultiBookJob(), doc_.get(),
        {core::WxToAnsi(BookShellL->GetValue()), core::WxToAnsi(OutFileNameL->GetValue()),
         LatinShelfNamesB->GetValue(), LatinFileNamesB->GetValue()});
    AfterTableChange();
}

void MultiBookF::ShowOutputFolderForType() {
    bool found = false;
    const std::string type = core::WxToAnsi(OutFileTypeL->GetValue());
    const std::string folder = OutputFolderForType(type, found);
    // A type without a folder of its own leaves the path in the field untouched.
    if (found) PathOutT->SetValue(core::PathToWx(folder));
    ShowOutputDevice();
}

void MultiBookF::ShowOutputDevice() {
    const std::string type = core::WxToAnsi(OutFileTypeL->GetValue());
    const std::string shown = OutputTypeShown(type);
    // OutputTypeShown gives back either the type alone or the type, one separating character and
    // the device. For a type of 10 characters the device starts at index 11. The text must begin
    // with the type, or the cut would be in the wrong place.
    OutDeviceL->SetLabel(shown == type ? wxString() : Wx(shown.substr(type.size() + 1)));
    OutDeviceL->Show(shown != type);
    // The label has changed its width, so the row is laid out again.
    if (panel_) panel_->Layout();
}

void MultiBookF::ChooseLanguage() {
    // The typed values are kept over the rebuild in the language's charset.
    ReadTableBack();
    // Assigned through the returned reference, before the charset of the job is asked for below.
    textlib::BookLanguage() = core::WxToAnsi(LanguageL->GetValue());
    const std::string shown = doc_ ? core::LowerAnsi(doc_->Charset()) : "";
    // The page is rebuilt just when the charsets differ, compared without regard to case;
    // otherwise it stays on screen. With no page the present charset counts as empty. The values
    // were collected above, hence NoCollect.
    if (shown != core::LowerAnsi(GetJobCharsetName()))
        LoadBooksTable(MultiBookJob(), *this,
                       {.InPlace = false, .NoCollect = true, .KeepWidths = true});
}

void MultiBookF::SaveJob() {
    ListDH->ProcessMessages();
    SaveJobFile(MultiBookJob(), doc_.get(), CurrentJobSettings(*this));
}

void MultiBookF::LoadJob(const std::string& path) {
    LoadedJob loaded;
    std::string error;
    // Everything is read into a separate object first, so a file that cannot be read leaves the
    // window and the job unchanged.
    if (!ReadJobFile(path, loaded, error)) {
        core::MsgInfo(core::Utf8Text(error));
        return;
    }
    ApplyJobSettings(loaded.Settings);
    ApplyLoadedJob(MultiBookJob(), loaded);
    // The page on screen still holds the rows of the previous job. Collecting it now would write
    // them over the loaded ones, so NoCollect must stay set.
    LoadBooksTable(MultiBookJob(), *this,
                   {.InPlace = false, .NoCollect = true, .KeepWidths = true});
    UpdateMakeButton();
}

// Puts settings into the controls without starting their handlers: ChangeValue and selections made
// from code send no events, so neither the names nor the folder for the type are worked out again.
void MultiBookF::ApplyJobSettings(const JobSettings& s) {
    PathOutT->ChangeValue(core::PathToWx(s.PathOut));
    // A text that is not in its list is skipped, and the box keeps its present choice.
    for (auto [box, text] :
         {std::pair{OutFileTypeL, &s.OutFileType}, std::pair{BookShellL, &s.ShelfStyle},
          std::pair{LanguageL, &s.Language}})
        if (box->FindString(Wx(*text)) != wxNOT_FOUND) box->SetStringSelection(Wx(*text));
    wxCheckBox* boxes[] = {KeepHtml0B, DoNotGetInfoB,    LatinFileNamesB,
                           UseWordB,   LatinShelfNamesB, JobAutoSaveB};
    // A negative entry leaves its box as it is, 0 clears it and a positive one ticks it.
    for (int k = 0; k < JobCheckCount; ++k)
        if (s.Checks[k] >= 0) boxes[k]->SetValue(s.Checks[k] != 0);
}

// Rebuilds the table with the default column widths. The typed values are collected on the way,
// since NoCollect is false.
void MultiBookF::DefaultListView() {
    ListDH->ProcessMessages();
    LoadBooksTable(MultiBookJob(), *this,
                   {.InPlace = false, .NoCollect = false, .KeepWidths = false});
}

// Does nothing without a log file; UpdateMakeButton keeps the button off in that case, but the
// menu item can still lead here.
void MultiBookF::ShowLogFile() {
    const std::string log = core::Globals().MultiBookLogFile;
    // The program's own text window shows it on any desktop, and says where it is.
    if (core::FileExists(log))
        core::MyMsgText(core::ReadWholeFile(log), core::Utf8Text(core::ShownPath(log)), 0, 0, true,
                        false);
}

// "make ebooks" stays off: the window prepares jobs, it makes no books.
void MultiBookF::UpdateMakeButton() {
    MakeBooksB->Disable();
    // Looked up again on each call, so the button follows the file's presence after changes to the
    // table or the output type.
    ShowLogFileB->Enable(core::FileExists(core::Globals().MultiBookLogFile));
}

}  // namespace multibook
