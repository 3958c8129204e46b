#pragma once
// What the Book Cleaner window computes: it owns the rule table page and the
// comment page as documents of the model (the window only shows them and
// writes the user's typing back into them), builds and fills the table from
// the rule set, reads and writes rule files through the window's dialogs,
// binds the stage lists and takes a new table font. The window's controls
// mirror these documents; every command here works on them.
#include <cstdint>
#include <memory>
#include <string>

#include "cleaner/CleanerRun.h"
#include "cleaner/RuleFileCommands.h"
#include "cleaner/RuleTable.h"
#include "cleaner/RuleTableEditing.h"
#include "cleaner/StageLists.h"
#include "cleaner/TableFont.h"
#include "core/PassedIn.h"
#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"

namespace cleaner {

// The routines of higher folders that the window uses.
class ICleanerWindowWork {
  public:
    virtual ~ICleanerWindowWork() = default;
    // Size words and points of the editor's font tables.
    virtual std::string PointsToCssFontSize(double points);
    // "" for a word it does not know.
    virtual std::string CssFontSizeToPoints(const std::string& word);
    // "1" to "7"; "3" for a word it does not know.
    virtual std::string CssFontSizeToHtmlSize(const std::string& word);
    // Shows a page file in the document viewer under the caption (in a new
    // viewer window when asked); false when it could not.
    virtual bool ShowFileInViewer(const std::string& path, const std::string& caption,
                                  bool newWindow);
    // The quick-help window: its title, the Russian and English pages, and
    // its width and height in twips.
    virtual void ShowQuickHelp(const std::string& title, const std::string& russianPage,
                               const std::string& englishPage, float width, float height);
};
core::PassedIn<ICleanerWindowWork>& CleanerWindowWork();

// The dialogs the file commands ask through (the window's, or a test's).
class ICleanerDialogs {
  public:
    virtual ~ICleanerDialogs() = default;
    // An open-file dialog: "" when cancelled; else one full path, or with
    // `multiple` possibly the folder and the chosen names, NUL-separated.
    virtual std::string AskOpenFile(const std::string& title, const std::string& filter,
                                    const std::string& folder, bool multiple) = 0;
    // A save-file dialog: the chosen path as typed; "" when cancelled.
    virtual std::string AskSaveFile(const std::string& title, const std::string& filter,
                                    const std::string& folder) = 0;
    // A question with the buttons Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
};

inline constexpr const char* RuleFileFilter = "CleanUp Files (*.bcf)|*.bcf|";
inline constexpr const char* OldRuleFileFilter = "Old CleanUp Files (*.dat)|*.dat|";

// How the table page is rebuilt.
struct TableRebuild {
    // Store the shown rows into the rule set first (a resize, a font change).
    bool CollectFirst = false;
    // A new table of this many empty rows (0: the rows of the rule set).
    int32_t NewRows = 0;
};

class CleanUpWindow : public ICleanerWindow, public ICleanUpRows {
  public:
    explicit CleanUpWindow(ICleanerDialogs& dialogs);
    ~CleanUpWindow() override;
    CleanUpWindow(const CleanUpWindow&) = delete;
    CleanUpWindow& operator=(const CleanUpWindow&) = delete;

    html::Document& Table() { return table_; }
    html::Document& Comment() { return comment_; }
    RuleTableEditor& Editor() { return *editor_; }
    // Counts every rebuild of a page, so that the window knows to show it anew.
    uint64_t TablePageCount() const { return tablePages_; }
    uint64_t CommentPageCount() const { return commentPages_; }

    // The width of the table's view and of its vertical scroll bar (pixels).
    void SetListWidth(int32_t listWidthPx, int32_t scrollBarPx);
    // The height of a table row for the table font; 17 until it is measured.
    int32_t TableRowHeight = DefaultCheckBoxHeight;
    TablePageStyle Style() const;
    const std::string& Caption() const { return caption_; }
    const std::string& LastMessage() const { return lastMessage_; }

    // The scope buttons: 3 selection, 4 whole book.
    CleanerScope Scope;
    int16_t GetCleanUpScope() const;
    void SetCleanUpScope(int16_t scope);

    // The window opens: the rule set made empty, then the current rule file
    // shown (a new table when there is none).
    void Open();
    void LoadCurrentCleanUpFile();
    void LoadReplacementTable(const TableRebuild& how);
    // The comment page from its work file (the default page when there is
    // none, or when `deleteFirst`).
    void PrepareCommentPage(bool deleteFirst);
    // The comment page as edited, written back to its work file.
    bool SaveCommentPage();
    // The comment font of the settings on the comment page's body.
    void ApplyCommentFont();

    // Rule files.
    bool WriteCleanUpFile(const std::string& name);
    void NewCleanUpFile(bool keepName);
    // The current rule file into the table; a damaged one is refused with a
    // message and the table stays as it was.
    bool ReloadCleanUpTable();
    void ReloadCleanUpTableIfFileExists();
    void AskLoadCleanUpFile();
    void AskSaveCleanUpFileAs();
    void AskDeleteCleanUpFiles();
    void ImportOldCleanUpFile();
    // What closing does: the rule set emptied, the work pages gone.
    void ReleaseCleanUpWindow();

    // A choice in a stage list; the file chosen is shown unless it is the
    // one shown already.
    StageChoice ChooseStage(CleanUpStage stage, const std::string& text);
    // A file dropped on the table: true when it is a rule file that is to be
    // loaded a moment later (ReloadCleanUpTableIfFileExists).
    bool DropOnTable(const std::string& path);

    // A row command's outcome: a refused one is reported.
    void Report(RowEditOutcome outcome);

    // The table font: the font dialog's hand-over fields for the table font,
    // and the take of its choice (measured and rebuilt only when it changed).
    void PrepareTableFontDialog();
    bool FontDlg_BookCleanerFont(IRowHeightProbe& probe);

    // "show in window": the comment as edited, in the document viewer.
    bool ShowCommentInViewer(bool newWindow);
    std::string CommentViewerCaption() const;

    // ICleanerWindow.
    void SetScope(int16_t scope) override { SetCleanUpScope(scope); }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    void NewCleanUpFile() override { NewCleanUpFile(false); }
    void ShowDefaultCommentAndTable() override;
    bool PagesReady() override { return tableReady_ && commentReady_; }
    bool WriteCleanUpFile() override { return WriteCleanUpFile(std::string()); }
    void ShowMessage(const std::string& text) override;

    // ICleanUpRows: the rows of the table page as they stand.
    int32_t RowCount() const override;
    CleanUpRow Row(int32_t index) const override;

  private:
    // Reads the current rule file into the rule set and the window.
    bool LoadCleanUpFileIntoWindow();
    void WriteDefaultCommentPage();

    ICleanerDialogs& dialogs_;
    html::Document table_{winapi::Utf8CodePage};
    html::Document comment_{winapi::Utf8CodePage};
    std::unique_ptr<RuleTableEditor> editor_;
    CommentPage commentPage_;
    std::string caption_;
    // The rule file the table shows.
    std::string shownFile_;
    std::string lastMessage_;
    int32_t listWidthPx_ = 0;
    int32_t scrollBarPx_ = DefaultCheckBoxHeight;
    bool isLoading_ = true;
    bool tableReady_ = false, commentReady_ = false;
    uint64_t tablePages_ = 0, commentPages_ = 0;
};

}  // namespace cleaner
