#pragma once
// The find/replace window of the book: the find and replace boxes with their
// drop-down histories, the options, the five buttons and the report line,
// over the plain and regular-expression engines. Modeless, owned by the main
// window; one at a time.
#include <wx/wx.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cleaner/FindHistory.h"
#include "cleaner/forms/FindWindowFrame.h"

namespace cleaner {

// A history list box showing its entries as plain text, newest first.
class ListBoxHistory : public HistoryList {
  public:
    explicit ListBoxHistory(wxListBox*& box) : box_(box) {}
    std::vector<std::string> Entries() const override;
    void SetEntries(const std::vector<std::string>& entries) override;

  private:
    wxListBox*& box_;
};

class FindReplaceWbF : public FindWindowFrame {
  public:
    // Moves the window off the text just found, in place of the main
    // program's rule (a program with a view of its own gives its rule).
    using AwayFromFound = std::function<void(wxTopLevelWindow& findWindow)>;
    // Opens the window (or raises the open one) over `owner`.
    static FindReplaceWbF* Show(wxWindow* owner, AwayFromFound awayFromFound = {});
    static FindReplaceWbF* Instance();

    wxButton* DropF = nullptr;
    wxButton* DropR = nullptr;
    wxCheckBox* RegExpB = nullptr;
    wxCheckBox* MarkReplacedB = nullptr;
    wxCheckBox* ReplaceAsHtmlB = nullptr;
    wxListBox* ListF = nullptr;
    wxListBox* ListR = nullptr;

    ListBoxHistory FindHistory{ListF};
    ListBoxHistory ReplaceHistory{ListR};

    // The button commands, as a click runs them.
    void ClickFind();
    void ClickReplace();
    void ClickReplaceAll();
    void ClickNewSearch();
    void ToggleRegExp(bool on);
    void ToggleList(bool replaceList);
    bool ListShown(bool replaceList) const;
    void PickListEntry(bool replaceList, int index);
    // A pointer movement over a dropped list (list pixels): one in its top
    // row or left column closes it, unless it is the first since it dropped.
    void PointerMovedInList(bool replaceList, int x, int y);
    // The history menu's commands; a given file stands for the dialog's
    // answer (nullopt shows the dialog, "" is a cancel).
    void RemoveHistoryEntryAt(bool replaceList, const wxPoint& point);
    void SaveHistoryAs(bool replaceList, const std::optional<std::string>& chosen = std::nullopt);
    void LoadHistoryFrom(bool replaceList, const std::optional<std::string>& chosen = std::nullopt);
    // Pastes the clipboard (or `text`) into a box, replacing its selection
    // (or, with clearFirst, its whole text).
    void PasteIntoBox(wxTextCtrl* box, bool clearFirst, const std::string& text = "");
    void PasteBookSelection(wxTextCtrl* box);
    bool RegExpMode() const { return regExpMode_; }

    // FindWindowState
    FindOptions Options() override;
    void AddToHistory(bool replaceList, const std::string& rawText) override;
    void MoveAwayFromSelection() override;
    void ShowBookSelection() override;
    void GiveKeysToBook() override;

  private:
    void RestartSearch(bool keepScope) override { ResetSearchRange(keepScope); }
    explicit FindReplaceWbF(wxWindow* owner);
    ~FindReplaceWbF() override;
    void MakeControls();
    void ArrangeControls();
    void BindEvents();
    void BindBoxKeys(wxTextCtrl* box, bool replaceBox);
    void BindWindowKeys();
    void PlaceOverOwner();
    void FillBoxesFirstTime();
    void PopUpBoxMenu(wxTextCtrl* box, bool replaceBox);
    void PopUpListMenu(bool replaceList);
    void HideLists();
    void HideList(bool replaceList, bool refocus);
    std::string ChooseHistoryFile(bool save, const std::string& filter);
    void OnClose(wxCloseEvent&);
    // Saves the histories in use and ends the search; once, whether the
    // window is closed or destroyed with its owner.
    void EndFindReplaceWindow();
    void BeforeWidening() override { HideLists(); }

    bool regExpMode_ = false;
    bool pointerInFindList_ = false, pointerInReplaceList_ = false;
    wxPoint historyMenuPoint_;
    bool running_ = false, closeAfterRun_ = false, ended_ = false;
    // The F3 or F4 pressed in a box, which its release runs; a release whose
    // press went elsewhere (F4 in the book moves the focus here) runs nothing.
    uint16_t boxKeyPressed_ = 0;
    AwayFromFound awayFromFound_;
};

}  // namespace cleaner
