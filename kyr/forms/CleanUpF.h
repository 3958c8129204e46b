#pragma once
// Kyr's book cleaner window: the rule table as a page of form fields (a model
// document shown in a web view, typed texts and ticks coming back into it),
// the row and file commands, the scope box and "apply". The rules and the
// files are kyr/CleanUpRules'.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kyr/CleanUpRules.h"
#include "platform/html/Browser.h"
#include "platform/html/Dom.h"

namespace webview {
class WebViewSurface;
}

namespace kyr {

// The rows as the table page holds them now.
class PageRuleRows : public CleanUpRuleRows {
  public:
    explicit PageRuleRows(html::Document& page) : page_(page) {}
    int32_t RowCount() const override;
    CleanUpRule Row(int32_t index) const override;

  private:
    html::Document& page_;
};

class CleanUpF : public wxFrame {
  public:
    // Shows the single window (made on first use, no owner).
    static CleanUpF* Show();
    static CleanUpF* Instance();

    html::Document& Table() { return *browser_->GetDocument(); }
    webview::WebViewSurface& View() { return *surface_; }

    wxButton *AddB = nullptr, *RemoveB = nullptr, *SaveB = nullptr, *SaveAsB = nullptr,
             *LoadB = nullptr, *ApplyB = nullptr;
    wxStaticText* CleanL = nullptr;
    wxComboBox* CleanWhere = nullptr;
    wxMenu MnuCLeanUp;

    // Row commands; fromMenu takes the right-clicked row, else the last one
    // clicked (or the Ctrl/Shift range).
    void AddCleanUpRow(const std::string& where, bool fromMenu);
    void RemoveSelectedCleanUpRow(bool fromMenu);
    void RemoveAllCleanUpRows();
    void CheckAllCleanUpRows(bool check);
    // The pop-up item "font": the table font from the font dialog.
    void ChangeCleanUpTableFont();
    // A click on the row with that index (0 the first row) with its keys, as
    // the page reports it; -1 for the caption row.
    void ClickRow(int row, bool ctrl, bool shift);
    void RightClickRow(int row) { rightClickRow_ = row; }
    void CleanUpBookFragment();
    // Files.
    void SaveCleanUpFile();
    void SaveCleanUpFileAs();
    void OpenCleanUpFile();
    void DeleteCleanUpFiles();
    // A rule file taken as the current one; false (and the old one kept)
    // when it cannot be read.
    bool LoadRuleFile(const std::string& path);
    void DeletePaths(const std::vector<std::string>& paths);
    // Lays out and rebuilds the page (the typed rows read back first).
    void RebuildCleanUpTable(bool readFirst);
    std::vector<CleanUpRule> ReadCleanUpTable();
    // What the fields of the shown table hold now goes into the table page:
    // the last keys typed may not have reached it yet.
    void TakeTypedFields();
    int RowCount() const { return rowCount_; }
    // The page is shown and no rebuild waits.
    bool Ready() const;

    // Tests answer the file dialogs.
    std::function<std::string(const std::string& title, bool save)> AskFile;
    std::function<std::vector<std::string>()> AskFilesToDelete;

  private:
    CleanUpF();
    ~CleanUpF() override;
    void BuildControls();
    void BuildMenu();
    void BindPage(html::Document& page);
    html::Element* RowElement(int row);
    // The rows picked by Ctrl+click and Shift+click shown selected in the view.
    void ShowRowSelection(int from, int to);
    int RowOfElement(html::Element* e);
    void SetCaptionOfFile();
    bool ReadCleanUpFile();
    std::string ChooseFile(const std::string& title, bool save);
    void OnClose(wxCloseEvent& e);

    std::unique_ptr<html::Browser> browser_;
    webview::WebViewSurface* surface_ = nullptr;  // owned by browser_
    std::vector<CleanUpRule> rows_;
    // The look of the page as last built; a row added later gets it too.
    CleanUpPageStyle style_;
    int rowCount_ = 0;
    bool firstBuild_ = true;
    int lastClickRow_ = -1, rightClickRow_ = -1;
    int anchorRow_ = -1, otherEnd_ = -1;
    bool anchorSet_ = false, rangeSelected_ = false;
    wxTimer dropTimer_;
    int builtWidth_ = -1;
    bool rebuildPending_ = false;
    std::string droppedPath_;
};

}  // namespace kyr
