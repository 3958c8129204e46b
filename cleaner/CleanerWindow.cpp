/*
 * Drives the Book Cleaner window: its rule file, the table page with the rules, the comment page
 * and the font and file dialogs. The current file's name lives in the settings, while shownFile_
 * remembers the file whose table is on display, so that a refused load can go back to it. Loading
 * fills the rule set, then prepares the comment page and rebuilds the table page from it. Saving
 * goes the other way, reading the live table and the comment page. RowCount and Row read the same
 * live table, so a run sees edits not yet saved.
 */
#include "cleaner/CleanerWindow.h"

#include <cstdlib>

#include "cleaner/RuleFile.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"

namespace cleaner {

namespace {

// These two values are stored with the rule file and read back from the rule set, so changing them
// would alter the meaning of files already saved.
constexpr int16_t SelectionScope = 3;
constexpr int16_t WholeBookScope = 4;

const std::vector<std::string> TableSizeWords = {"x-small", "small",   "medium",
                                                 "large",   "x-large", "xx-large"};
const std::vector<std::string> TableStyleWords = {"normal", "bold"};

// Returns the setting itself by reference, so assigning to the result changes the current file for
// the whole program.
std::string& CurrentRuleFile() {
    return core::Settings().CleanerRuleFile;
}

std::string RuleFolder() {
    return core::Globals().CleanerFolder;
}

std::string SizeWord(double points) {
    return CleanerWindowWork()->PointsToCssFontSize(points);
}

}  // namespace

std::string ICleanerWindowWork::PointsToCssFontSize(double) {
    return core::NotPassedIn<std::string>("ICleanerWindowWork.PointsToCssFontSize", "editops");
}

std::string ICleanerWindowWork::CssFontSizeToPoints(const std::string&) {
    return core::NotPassedIn<std::string>("ICleanerWindowWork.CssFontSizeToPoints", "editops");
}

std::string ICleanerWindowWork::CssFontSizeToHtmlSize(const std::string&) {
    return core::NotPassedIn<std::string>("ICleanerWindowWork.CssFontSizeToHtmlSize", "editops");
}

bool ICleanerWindowWork::ShowFileInViewer(const std::string&, const std::string&, bool) {
    return core::NotPassedIn<bool>("ICleanerWindowWork.ShowFileInViewer", "navhelp");
}

void ICleanerWindowWork::ShowQuickHelp(const std::string&, const std::string&, const std::string&,
                                       float, float) {
    core::NotPassedIn("ICleanerWindowWork.ShowQuickHelp", "navhelp");
}

// One holder for the program, made on the first call, which the listing below may cause during
// static initialisation.
core::PassedIn<ICleanerWindowWork>& CleanerWindowWork() {
    static core::PassedIn<ICleanerWindowWork> holder{"ICleanerWindowWork",
                                                     "apps/Foliocrafter/start"};
    return holder;
}

namespace {
[[maybe_unused]] const bool CleanerWindowWorkListed = core::ListSlotsAtStart(&CleanerWindowWork);
}  // namespace

// The editor gets an initial style here and is replaced each time LoadReplacementTable loads a new
// page.
CleanUpWindow::CleanUpWindow(ICleanerDialogs& dialogs)
    : dialogs_(dialogs), editor_(std::make_unique<RuleTableEditor>(table_, Style())) {}

CleanUpWindow::~CleanUpWindow() = default;

// Only stores the widths; they reach the page when Style is next read for a rebuild.
void CleanUpWindow::SetListWidth(int32_t listWidthPx, int32_t scrollBarPx) {
    listWidthPx_ = listWidthPx;
    scrollBarPx_ = scrollBarPx;
}

TablePageStyle CleanUpWindow::Style() const {
    const core::SettingsState& s = core::Settings();
    TablePageStyle style;
    style.ListWidthPx = listWidthPx_;
    style.ScrollBarPx = scrollBarPx_;
    style.CheckBoxHeight = TableRowHeight;
    style.FontName = s.CleanerFontName;
    style.FontSize = s.CleanerFontSize;
    style.FontBold = s.CleanerFontBold;
    return style;
}

// With neither book box ticked, as when an import stage is chosen, the scope counts as the
// selection.
int16_t CleanUpWindow::GetCleanUpScope() const {
    if (Scope.CleanSelB) return SelectionScope;
    return Scope.CleanAllB ? WholeBookScope : SelectionScope;
}

// Clears the stage boxes too. A number other than WholeBookScope gives the selection.
void CleanUpWindow::SetCleanUpScope(int16_t scope) {
    Scope = CleanerScope{};
    if (scope == WholeBookScope)
        Scope.CleanAllB = true;
    else
        Scope.CleanSelB = true;
}

void CleanUpWindow::Open() {
    // Tells the first table build that there is no earlier page to collect rows from.
    // LoadReplacementTable clears the flag, so it holds for one build.
    isLoading_ = true;
    RedimCleanUpRuleSet(0);
    LoadCurrentCleanUpFile();
}

void CleanUpWindow::LoadCurrentCleanUpFile() {
    DeleteCleanerTempFiles();
    const std::string& current = CurrentRuleFile();
    const bool ruleFile = core::LowerExtension(current) == "bcf";
    // The name must end in bcf, in upper or lower case, and the file must exist; otherwise the
    // window starts with a new table.
    if (!current.empty() && ruleFile && core::FileExists(current)) {
        ReloadCleanUpTable();
        return;
    }
    NewCleanUpFile(false);
    // Without a rule file the window still cleans the loaded book, whole.
    SetCleanUpScope(WholeBookScope);
}

void CleanUpWindow::LoadReplacementTable(const TableRebuild& how) {
    // Takes the edits in the old page into the rule set before that page is replaced, or the
    // rebuild would lose them. Skipped when new rows are asked for, when the caller does not want
    // it, and on the first build after Open. The row count comes from the number of RepWhat cells.
    if (how.NewRows < 1 && how.CollectFirst && !isLoading_) {
        CollectCleanUpTable(table_);
        RuleSet().CleanUpRowCount = table_.GetElementsByName("RepWhat").Length();
    }
    isLoading_ = false;
    // Stays false while the page is replaced and filled, so that code testing it does not take a
    // half-built table for a finished one.
    tableReady_ = false;
    const TablePageStyle style = Style();
    const std::string page = BuildTablePage(style, how.NewRows);
    const std::string& pagePath = core::Globals().CleanerTmpPage;
    // The copy on disk is optional, as the table loads from the string.
    if (!pagePath.empty()) core::WriteWholeFile(pagePath, page);
    table_.Load(page, 0);
    // The rows can be filled in only once the page is loaded. The editor is made after that, with
    // the same style the page was built with.
    FillLoadedTable(table_);
    editor_ = std::make_unique<RuleTableEditor>(table_, style);
    tableReady_ = true;
    ++tablePages_;
}

void CleanUpWindow::WriteDefaultCommentPage() {
    const core::SettingsState& s = core::Settings();
    commentPage_ = DefaultCommentPage(s.DhtmlEditorFontName, SizeWord(s.DhtmlEditorFontSize),
                                      s.DhtmlEditorFontBold);
    core::WriteWholeFile(core::Globals().CleanerCommentTmpPage, commentPage_.Default());
}

void CleanUpWindow::PrepareCommentPage(bool deleteFirst) {
    const std::string& path = core::Globals().CleanerCommentTmpPage;
    // Deleting the file forces the default page to be written on the next line; without that, an
    // existing comment file is kept and shown.
    if (deleteFirst && core::FileExists(path)) core::FileOperation(core::FaDeleteFiles, path);
    if (!core::FileExists(path)) WriteDefaultCommentPage();
    commentReady_ = false;
    // Design mode is off while the page is exchanged and on again once the text and its address
    // are set. The font follows, since it needs the body of the new page.
    comment_.SetDesignMode("Off");
    comment_.Load(core::ReadWholeFile(path), 0);
    comment_.SetUrl(path);
    comment_.SetDesignMode("On");
    ApplyCommentFont();
    commentReady_ = true;
    ++commentPages_;
}

void CleanUpWindow::ApplyCommentFont() {
    html::Element* body = comment_.Body();
    if (!body) return;
    const core::SettingsState& s = core::Settings();
    html::Style style = body->GetStyle();
    style.Set("font-family", s.DhtmlEditorFontName);
    style.Set("font-size", SizeWord(s.DhtmlEditorFontSize));
    style.Set("font-weight", s.DhtmlEditorFontBold ? "bold" : "normal");
}

// Writes the page as edited to the temporary file, from which the save and the viewer then take
// it.
bool CleanUpWindow::SaveCommentPage() {
    const html::Element* root = comment_.DocumentElement();
    if (!root) return false;
    return core::WriteWholeFile(core::Globals().CleanerCommentTmpPage, root->OuterHtml());
}

bool CleanUpWindow::LoadCleanUpFileIntoWindow() {
    if (!LoadCleanUpFile(false, "")) return false;
    SetCleanUpScope(RuleSet().Scope);
    caption_ = CleanerCaption(CurrentRuleFile(), false);
    // A file without rules keeps its name and gets a table with one row.
    if (RuleSet().CleanUpRowCount < 1) NewCleanUpFile(true);
    return true;
}

bool CleanUpWindow::ReloadCleanUpTable() {
    if (!LoadCleanUpFileIntoWindow()) {
        // A damaged file leaves the table as it was, under its own name.
        const std::string refused = CurrentRuleFile();
        // An empty shownFile_ means no table has been displayed yet, so there is none to return to
        // and a new one is made.
        if (shownFile_.empty())
            NewCleanUpFile(false);
        else
            CurrentRuleFile() = shownFile_;
        ShowMessage(core::Msg("cannot read rule file", "невозможно прочитать файл правил") +
                    "\r\n" + refused);
        return false;
    }
    shownFile_ = CurrentRuleFile();
    PrepareCommentPage(false);
    LoadReplacementTable({});
    return true;
}

void CleanUpWindow::ReloadCleanUpTableIfFileExists() {
    if (core::FileExists(CurrentRuleFile())) ReloadCleanUpTable();
}

bool CleanUpWindow::WriteCleanUpFile(const std::string& name) {
    if (!name.empty()) CurrentRuleFile() = name;
    bool written = false;
    // An empty table gets one row first, so that the file is not written without any. The second
    // test covers the case where the row could not be added.
    if (editor_->RowCount() == 0) editor_->AddRow("last", -1);
    if (editor_->RowCount() > 0) {
        // The comment travels through its temporary file: saved from the page, read back as bytes
        // and joined to the table's rows.
        SaveCommentPage();
        const std::string comment = core::ReadWholeFile(core::Globals().CleanerCommentTmpPage);
        written = core::WriteWholeFile(CurrentRuleFile(),
                                       CleanUpFileBytes(table_, GetCleanUpScope(), comment));
    }
    caption_ = CleanerCaption(CurrentRuleFile(), false);
    shownFile_ = CurrentRuleFile();
    return written;
}

// With keepName the current name and caption stay and only the contents start afresh. Otherwise
// the file is called New.bcf in the rule folder, a name only, as nothing is written to it here.
void CleanUpWindow::NewCleanUpFile(bool keepName) {
    DeleteCleanerTempFiles();
    if (!keepName) {
        CurrentRuleFile() = core::JoinPath(RuleFolder(), "New.bcf");
        caption_ = CleanerCaption(CurrentRuleFile(), true);
    }
    shownFile_ = CurrentRuleFile();
    PrepareCommentPage(false);
    // Builds one new row and collects nothing from the old page, whose rows belong to the previous
    // table.
    LoadReplacementTable({false, 1});
}

void CleanUpWindow::AskLoadCleanUpFile() {
    const std::string path =
        dialogs_.AskOpenFile("Load CleanUp file", RuleFileFilter, RuleFolder(), false);
    if (path.empty() || !core::FileExists(path)) return;
    CurrentRuleFile() = path;
    ReloadCleanUpTable();
}

void CleanUpWindow::AskSaveCleanUpFileAs() {
    const std::string path =
        SaveAsPath(dialogs_.AskSaveFile("Save CleanUp file as", RuleFileFilter, RuleFolder()));
    if (path.empty()) return;
    // Refusing to replace an existing file leaves the current name as it was, because the name is
    // set only after the question.
    if (core::FileExists(path) && !dialogs_.AskYesNo(ReplaceQuestion(path))) return;
    CurrentRuleFile() = path;
    // The empty name means the current file, which was set just above.
    WriteCleanUpFile(std::string());
}

void CleanUpWindow::AskDeleteCleanUpFiles() {
    const std::string chosen =
        dialogs_.AskOpenFile("Delete CleanUp file(s)", RuleFileFilter, RuleFolder(), true);
    if (chosen.empty()) return;
    // The dialog allows several files, and its answer is split into single paths first.
    DeleteCleanUpFiles(SelectedPaths(chosen), *this);
}

void CleanUpWindow::ImportOldCleanUpFile() {
    const std::string& old = core::Globals().UserCleanUpFolder;
    // The old rule folder is offered only when it is set and exists; otherwise the dialog opens in
    // the present rule folder.
    const std::string folder = !old.empty() && core::FolderExists(old) ? old : RuleFolder();
    const std::string path =
        dialogs_.AskOpenFile("Import Old CleanUp file", OldRuleFileFilter, folder, false);
    if (path.empty() || !core::FileExists(path)) return;
    ReadOldCleanUpFile(path, *this);
    tableReady_ = commentReady_ = false;
}

void CleanUpWindow::ShowDefaultCommentAndTable() {
    tableReady_ = commentReady_ = false;
    shownFile_ = CurrentRuleFile();
    // Deletes the comment file first, so the default comment appears instead of the last one.
    PrepareCommentPage(true);
    LoadReplacementTable({});
}

void CleanUpWindow::ReleaseCleanUpWindow() {
    ReleaseCleanUpRuleSet();
    commentPage_ = CommentPage{};
    isLoading_ = false;
}

// The message comes before the reload, which may show one of its own when the file cannot be read.
StageChoice CleanUpWindow::ChooseStage(CleanUpStage stage, const std::string& text) {
    const StageChoice choice = ChooseStageFile(stage, text, false);
    if (!choice.Message.empty()) ShowMessage(choice.Message);
    if (choice.ShowCurrentFile) ReloadCleanUpTable();
    return choice;
}

bool CleanUpWindow::DropOnTable(const std::string& path) {
    bool loadDropped = false;
    TableNavigationAllowed(path, loadDropped);
    // The answer is the flag the check fills in, not the check's return value.
    return loadDropped;
}

// Outcomes without a text pass silently.
void CleanUpWindow::Report(RowEditOutcome outcome) {
    const std::string message = RowEditMessage(outcome);
    if (!message.empty()) ShowMessage(message);
}

void CleanUpWindow::ShowMessage(const std::string& text) {
    // Kept so that the last text shown can still be read after the box is closed.
    lastMessage_ = text;
    std::string title, button;
    core::MyMsgBox(text, title, button, "", "left", 0, 0, "", "", false, false, "0");
}

// Fills the shared font dialog state with the table's present font, the size turned from points
// into a CSS word. FontDlgCaller marks the dialog as opened for the table, and
// FontDlg_BookCleanerFont later reads the answer from the same state.
void CleanUpWindow::PrepareTableFontDialog() {
    const core::SettingsState& s = core::Settings();
    FontDlgState& d = FontDlg();
    d.FontDlgCaller = BookCleanerFontCaller;
    d.FontDlgName = s.CleanerFontName;
    d.FontDlgSize = SizeWord(s.CleanerFontSize);
    d.FontDlgStyle = s.CleanerFontBold ? "bold" : "normal";
    d.FontDlgSizeList = TableSizeWords;
    d.FontDlgStyleList = TableStyleWords;
    d.FontDlgShowApplyOnChange = true;
}

bool CleanUpWindow::FontDlg_BookCleanerFont(IRowHeightProbe& probe) {
    const std::string& word = FontDlg().FontDlgChosenSize;
    // No chosen size is passed on as 0 points, without asking for a conversion.
    const double points =
        word.empty() ? 0 : std::atof(CleanerWindowWork()->CssFontSizeToPoints(word).c_str());
    if (!TakeTableFontChoice(points)) return false;
    // Measured before the rebuild, because Style takes the check box height from TableRowHeight.
    // The rebuild then collects the rows first, so a new font does not cost unsaved edits.
    TableRowHeight = MeasureTableRowHeight(probe);
    LoadReplacementTable({true, 0});
    return true;
}

std::string CleanUpWindow::CommentViewerCaption() const {
    return " Book Cleaner Comments: " + core::FileOperation(core::FaFileName, CurrentRuleFile());
}

bool CleanUpWindow::ShowCommentInViewer(bool newWindow) {
    const core::GlobalDefinitions& g = core::Globals();
    SaveCommentPage();
    // The viewer gets a copy, so a later save of the comment page does not rewrite the file it
    // shows.
    core::FileOperation(core::FaCopyFiles, g.CleanerCommentTmpPage, g.CleanerCommTmpPage);
    if (!core::FileExists(g.CleanerCommTmpPage)) return false;
    return CleanerWindowWork()->ShowFileInViewer(g.CleanerCommTmpPage, CommentViewerCaption(),
                                                 newWindow);
}

int32_t CleanUpWindow::RowCount() const {
    return table_.GetElementsByName("RepWhat").Length();
}

// Puts a row together from the cells at the same position under five names: index 2 takes the
// third RepWhat, the third RepBy and so on. This holds only while each table row has exactly one
// cell of each name, also an empty or unticked one; a missing cell would shift the rows after it.
CleanUpRow CleanUpWindow::Row(int32_t index) const {
    auto text = [&](const char* name) {
        // Cell text is in the page's encoding and leaves here as UTF-8, the form in which
        // CleanerRun's encoding takes rule texts.
        return table_.ToUtf8(CellValue(table_.GetElementsByName(name).Item(index)));
    };
    auto tick = [&](const char* name) {
        return CellTicked(table_.GetElementsByName(name).Item(index));
    };
    CleanUpRow row;
    row.Find = text("RepWhat");
    row.Replace = text("RepBy");
    row.CaseSensitive = tick("Case");
    row.RegExp = tick("RegExp");
    row.Enabled = tick("Enabled");
    return row;
}

}  // namespace cleaner
