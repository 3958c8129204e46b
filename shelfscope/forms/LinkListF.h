#pragma once
// The two bookmark windows of the browser, one class in two configurations:
// "Net Libraries List" (LibsF, opened in the main view, stays on top) and
// "Search Engines" (SearchF, opened in the search pane). A list of named
// links to open, add to from the browser, rename in place, remove, reorder
// by dragging, reset to the default list and save with "done".
#include <wx/wx.h>

#include <string>
#include <vector>

#include "shelfscope/LinkList.h"

namespace shelfscope {

class LinkListF : public wxFrame {
  public:
    // The window of the kind, loaded (its list file read) when needed; not shown.
    static LinkListF* Load(LinkListKind kind);
    static LinkListF* Current(LinkListKind kind);
    // Closes the window without saving (LibsFExit, SearchFExit).
    static void Exit(LinkListKind kind);

    wxListBox* ListNames = nullptr;
    wxTextCtrl* Text1 = nullptr;
    wxButton* remove1 = nullptr;
    wxButton* rename1 = nullptr;
    wxButton* done1 = nullptr;
    wxButton* default1 = nullptr;
    wxButton* HelpB = nullptr;

    LinkListKind Kind() const { return config_.kind; }
    const std::vector<LinkEntry>& Entries() const { return entries_; }
    std::string ListPath() const;

    // AddLinkFromBrowser and AddLinkFromBrowser1: false (and nothing
    // changed) for a link the list does not take.
    bool AddLinkFromBrowser(const std::string& title, const std::string& url);
    void ListNames_Click();
    void ListNames_DblClick();
    void remove1_Click();
    void rename1_Click();
    void done1_Click();
    void default1_Click();
    void HelpB_Click();
    void CommitRename();
    void ListNames_MouseDown();
    void ListNames_MouseMove(int y);
    void ListNames_MouseUp();

  private:
    explicit LinkListF(LinkListKind kind);
    ~LinkListF() override;
    void MakeControls();
    void LoadStep();
    void FillLinkLists(int selected = wxNOT_FOUND);
    RowGeometry Rows() const;
    void OnClose(wxCloseEvent& e);

    const LinkListConfig& config_;
    std::vector<LinkEntry> entries_;
    LinkDrag drag_;
    int editedRow_ = -1;
    int designHeight_ = 0;
};

}  // namespace shelfscope
