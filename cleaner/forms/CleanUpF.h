#pragma once
// The Book Cleaner window. The rule table page and the comment page are
// documents of the model owned by its logic (CleanUpWindow): the table shows
// the page's rows as boxes and ticks (find, replace by, case, RegExp, use, N)
// and writes every keystroke and tick back into the page's cells; the comment
// pane shows the comment page in a web view that sends its edits back. The
// menus, the context menus, the buttons, the stage lists, the border between
// table and comment, the table font and the comment editor all run the
// logic's commands. Modeless, owned by the main window; one at a time.
#include <wx/wx.h>

#include <map>
#include <memory>
#include <vector>

#include "cleaner/BorderDrag.h"
#include "cleaner/CleanerWindow.h"

namespace webview {
class WebViewSurface;
}

namespace cleaner {

// What the Book Cleaner's menus, context menus and buttons run.
enum class CleanerCommand {
    None,
    Load,
    New,
    ImportOld,
    Save,
    SaveAs,
    DeleteFile,
    AddRow,
    AddRowAfter,
    AddRowBefore,
    CutRow,
    CopyRow,
    RemoveRow,
    PasteRowAfter,
    PasteRowBefore,
    CleanTable,
    CheckAll,
    UncheckAll,
    TableFont,
    CommentEditor,
    ShowComment,
    // The comment in a viewer window of its own, beside any one already open.
    ShowCommentInNewWindow,
    Help,
    // A rule file dropped on the table opens once the drop has ended.
    ReloadIfExists,
};

// A menu entry: its control name (those of the menu bar end in "U"), its
// caption and its command; a separator runs none.
struct CleanerMenuEntry {
    const char* Name;
    const char* Caption;  // from the folder's table
    CleanerCommand Command;
};

class CleanUpF : public wxFrame, private ICleanerDialogs {
  public:
    // Opens the window (or raises the open one) over `owner`.
    static CleanUpF* Show(wxWindow* owner);
    static CleanUpF* Instance();
    // The dialogs the file commands ask through; null: the toolkit's.
    static void UseDialogs(ICleanerDialogs* dialogs);

    CleanUpWindow& Logic() { return *logic_; }

    // One table row's controls, mirroring the page's cells.
    struct RowControls {
        wxTextCtrl* RepWhat = nullptr;
        wxTextCtrl* RepBy = nullptr;
        wxCheckBox* Case = nullptr;
        wxCheckBox* RegExp = nullptr;
        wxCheckBox* Enabled = nullptr;
        wxTextCtrl* RowNum = nullptr;
    };
    int32_t ShownRowCount() const { return static_cast<int32_t>(rows_.size()); }
    const RowControls& RowAt(int32_t index) const { return rows_.at(static_cast<size_t>(index)); }
    // The page element a cell control stands for; -1 for none.
    int32_t ElementOf(const wxWindow* control) const;
    wxWindow* ControlOfElement(int32_t elementIndex) const;

    wxScrolledWindow* ListDH = nullptr;
    wxWindow* CommBordP = nullptr;
    webview::WebViewSurface* CommentDH = nullptr;
    wxRadioButton* CleanAllB = nullptr;
    wxRadioButton* CleanSelB = nullptr;
    // Never shown: chosen while neither scope is, since the toolkit's
    // group always shows one of its buttons chosen.
    wxRadioButton* NoScopeB = nullptr;
    wxButton *ApplyB = nullptr, *LoadB = nullptr, *SaveB = nullptr, *NewB = nullptr;
    wxButton *AddB = nullptr, *RemoveB = nullptr, *ComEditorB = nullptr, *ShowCommB = nullptr;
    wxButton* HelpB = nullptr;
    wxComboBox *InBeforeFormatL = nullptr, *InAfterFormatL = nullptr, *OutputL = nullptr;
    wxMenu *MnuFileU = nullptr, *MnuTableU = nullptr, *MnuCommentU = nullptr;
    // The two context menus, never in the menu bar.
    wxMenu MnuCLeanUp, MnuCLeanUpComment;
    // A menu entry by its control name ("MnSaveAsU", "MnAddAfter" ...).
    wxMenuItem* MenuItem(const std::string& name) const;

    // A command of the menus and buttons; a context menu's acts on the
    // element under its click.
    void RunCommand(CleanerCommand command, bool fromPopup = false);
    // The table's context menu at the element under the right click.
    void PopUpTableMenu(int32_t elementIndex);
    void PopUpCommentMenu();
    void ClickApply();
    void ShowTableFontDialog();
    // The font dialog's apply for the table font.
    void FontDlg_BookCleanerFont();
    void ShowCommentEditor();
    void ShowCommentInViewer(bool newWindow);
    // The comment pane shows the comment page as the model holds it now.
    void SyncComment();

    // The border's mouse, in its own pixels.
    void BorderPressed(int y);
    void BorderMoved(int y);
    void BorderReleased() { borderDrag_.Release(); }
    int CommentPaneHeight() const { return commentHeight_; }
    // The table font of the settings.
    wxFont TableFont() const;

  private:
    explicit CleanUpF(wxWindow* owner);
    ~CleanUpF() override;

    // ICleanerDialogs, handed on to the dialogs in use.
    std::string AskOpenFile(const std::string& title, const std::string& filter,
                            const std::string& folder, bool multiple) override;
    std::string AskSaveFile(const std::string& title, const std::string& filter,
                            const std::string& folder) override;
    bool AskYesNo(const std::string& question) override;

    // Directly below the main window, left edges aligned, kept on the screen.
    void PlaceBelow(wxWindow* owner);
    void MakeMenus();
    wxMenu* MakeMenu(const std::vector<CleanerMenuEntry>& entries, wxMenu* into = nullptr);
    void MakeControls();
    wxSizer* MakeBottomRows(wxWindow* parent);
    wxSizer* MakeStageRow(wxWindow* parent);
    void MakeHeader();
    void BindCell(wxWindow* cell);
    RowControls AddRowControls();
    // The controls follow the table page: one row per rule row, with its
    // texts, ticks, number, font and the row selection's colour.
    void SyncRows();
    void SyncRowValues();
    void DestroyRowControls(const RowControls& c);
    void ShowSelection();
    void FocusPendingCell(bool later);
    // Where a row command points: the right click, or the last click, or the caret.
    int32_t CommandTarget(bool fromPopup);
    RowEditOutcome EditRows(CleanerCommand command, bool fromPopup);
    void RowCommand(CleanerCommand command, bool fromPopup);
    void FileCommand(CleanerCommand command);
    // After a command: the pages, caption and scope as the logic has them.
    void ShowLogicState();
    void CellEdited(wxWindow* cell);
    void CellMouse(wxWindow* cell, wxMouseEvent& e);
    void FillStageLists();
    void StageDropDown(wxComboBox* list, CleanUpStage stage);
    void StageChosen(wxComboBox* list, CleanUpStage stage);
    void OnSize(wxSizeEvent& e);
    void OnClose(wxCloseEvent& e);
    // The table, the border and the comment pane in twips.
    PaneGeometry Panes() const;

    std::unique_ptr<CleanUpWindow> logic_;
    wxFlexGridSizer* tableSizer_ = nullptr;
    std::vector<RowControls> rows_;
    struct MenuEntry {
        std::string Name;
        CleanerCommand Command;
        bool FromPopup;
    };
    std::map<int, MenuEntry> menuEntries_;
    uint64_t shownTablePage_ = 0, shownCommentPage_ = 0;
    int32_t lastClickElement_ = -1, menuElement_ = -1;
    int32_t shownListWidth_ = 0;
    int commentHeight_ = 63;
    int commentMenuHandler_ = 0;
    BorderDrag borderDrag_;
    bool opening_ = true;
};

}  // namespace cleaner
