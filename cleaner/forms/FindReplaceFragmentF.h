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

namespace cleaner {

class FindReplaceFragmentF : public wxFrame, public FindWindowState {
  public:
    // Opens the window over the editor (or raises the open one).
    static FindReplaceFragmentF* Show(wxWindow* owner, IFragmentEditor& editor);
    static FindReplaceFragmentF* Instance();

    wxStaticText* FindL = nullptr;
    wxTextCtrl* FindCB = nullptr;
    wxStaticText* ReplaceL = nullptr;
    wxTextCtrl* ReplaceCB = nullptr;
    wxButton* FindB = nullptr;
    wxButton* ReplaceB = nullptr;
    wxButton* ReplaceAllB = nullptr;
    wxButton* UpdateB = nullptr;
    wxButton* HelpB = nullptr;
    wxStaticBox* SearchOF = nullptr;
    wxCheckBox* WholeWordB = nullptr;
    wxCheckBox* MatchCaseB = nullptr;
    wxStaticBox* DirectionOF = nullptr;
    wxRadioButton* DownB = nullptr;
    wxRadioButton* UpB = nullptr;
    wxCheckBox* SelectionB = nullptr;
    wxStaticBox* Frame1 = nullptr;
    wxCheckBox* AutoFindNextB = nullptr;
    wxStaticBox* FrReport = nullptr;
    wxTextCtrl* ReportL = nullptr;

    // The button commands, as a click runs them.
    void ClickFind();
    void ClickReplace();
    void ClickReplaceAll();
    void ClickNewSearch();
    void ChooseDirection(bool up);
    void ToggleSelection(bool on);
    // The editor's selection as the find text, or as the scope.
    void TakeSelectionForFind();
    // Pastes the clipboard (or `text`) into a box, whole, at its selection.
    void PasteIntoBox(wxTextCtrl* box, const std::string& text = "");
    FragmentSearch& Search() { return *search_; }

    // FindWindowState
    std::string FindBoxText() override;
    std::string ReplaceBoxText() override;
    FindOptions Options() override;
    void SetSelectionOption(bool checked) override;
    void SetFindEnabled(bool on) override;
    void SetReplaceEnabled(bool on) override;
    bool ReplaceEnabled() override;
    void SetUpdateEnabled(bool on) override;
    void SetReplaceAllCaption(const std::string& caption) override;
    void ShowReport(const std::string& text, bool refresh) override;
    void AddToHistory(bool, const std::string&) override {}
    void FocusFindBox() override;
    void SetWaitCursor(bool on) override;
    void Beep() override;
    void ServeStopAndPaint() override;
    void MoveAwayFromSelection() override;
    html::Document* SearchedDocument() override;
    bool SearchesTheBook() const override { return false; }

  private:
    FindReplaceFragmentF(wxWindow* owner, IFragmentEditor& editor);
    ~FindReplaceFragmentF() override;
    void MakeControls();
    void BindEvents();
    void BindBoxKeys(wxTextCtrl* box);
    void OnClose(wxCloseEvent&);
    void OnSize(wxSizeEvent&);

    IFragmentEditor& editor_;
    std::unique_ptr<FragmentSearch> search_;
    bool busy_ = false, running_ = false, closeAfterRun_ = false;
    int fixedHeight_ = 0, minWidth_ = 0, buttonsRight_ = 0;
    wxLongLong lastServe_ = 0;
    std::vector<wxWindow*> rightControls_;
    std::vector<wxPoint> rightPlaces_;
    std::vector<wxWindow*> widened_;
    std::vector<wxSize> widenedSizes_;
};

}  // namespace cleaner
