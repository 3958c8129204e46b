#pragma once
// The HTML fragment editor's find/replace window: a find and a replace box,
// whole word, match case, direction, selection and auto-find next, and the
// find, replace, replace all, new search and help buttons, over the book's
// plain engine with a search state of its own. Modeless, owned by the
// editor window; one at a time.
#include <wx/wx.h>

#include <memory>
#include <string>

#include "cleaner/FragmentFind.h"
#include "cleaner/forms/FindWindowFrame.h"

namespace cleaner {

class FindReplaceFragmentF : public FindWindowFrame {
  public:
    // Opens the window over the editor (or raises the open one).
    static FindReplaceFragmentF* Show(wxWindow* owner, IFragmentEditor& editor);
    static FindReplaceFragmentF* Instance();

    // The button commands, as a click runs them.
    void ClickFind();
    void ClickReplace();
    void ClickReplaceAll();
    void ClickNewSearch();
    // The editor's selection as the find text, or as the scope.
    void TakeSelectionForFind();
    // Pastes the clipboard (or `text`) into a box, whole, at its selection.
    void PasteIntoBox(wxTextCtrl* box, const std::string& text = "");
    FragmentSearch& Search() { return *search_; }

    // FindWindowState
    void AddToHistory(bool, const std::string&) override {}
    void MoveAwayFromSelection() override;
    html::Document* SearchedDocument() override;
    bool SearchesTheBook() const override { return false; }

  private:
    void RestartSearch(bool keepScope) override { search_->ResetSearchRange(keepScope); }
    FindReplaceFragmentF(wxWindow* owner, IFragmentEditor& editor);
    ~FindReplaceFragmentF() override;
    void MakeControls();
    void ArrangeControls();
    void BindEvents();
    void BindBoxKeys(wxTextCtrl* box);
    void OnClose(wxCloseEvent&);

    IFragmentEditor& editor_;
    std::unique_ptr<FragmentSearch> search_;
    bool running_ = false, closeAfterRun_ = false;
};

}  // namespace cleaner
