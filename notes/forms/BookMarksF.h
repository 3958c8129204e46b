#pragma once
// The notes and links window: the book's named anchors and its links in two
// lists with a page column, listed by kind, and the buttons that add, rename,
// remove and reach them in the live book. Modeless beside the main window;
// one at a time. What the controls show lives in NotesWindowModel.
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/wx.h>

#include <memory>

#include "notes/NotesWindowModel.h"

namespace notes {

class BookMarksF : public wxFrame {
  public:
    // Opens the window beside `mainWindow`, or brings the open one forward
    // with its lists untouched.
    static BookMarksF* Show(wxWindow* mainWindow);
    static BookMarksF* Current();
    // The keyboard focus to the open window.
    static void FocusCurrent();
    // The lists have been built for the first time.
    bool Opened() const;

    NotesWindowModel& Model() { return *model_; }
    // Takes a list's selection into the model and runs its click handling,
    // as a click of the user does.
    void NotesListClicked();
    void LinksListClicked();
    void NotesListActivated();
    void LinksListActivated();
    // Mirrors the model into the controls.
    void ShowModel();

    wxTextCtrl *NameT = nullptr, *HrefT = nullptr, *AnchorTypeT = nullptr;
    wxStaticBoxSizer *FrBmark = nullptr, *FrLink = nullptr;
    wxListCtrl *BookmarksL = nullptr, *LinksL = nullptr;
    wxButton *AddBookmarkB = nullptr, *RemoveBookmarkB = nullptr, *ClearAllBookmarksB = nullptr;
    wxButton *AddLinkB = nullptr, *RemoveLinkB = nullptr, *ClearAllLinksB = nullptr;
    wxTextCtrl *TotBookmarksT = nullptr, *BmkSelT = nullptr, *TotLinksT = nullptr,
               *LnkSelT = nullptr;
    wxComboBox* ShowOnLoadL = nullptr;
    wxButton *RefreshB = nullptr, *AutoAddB = nullptr, *Help = nullptr;
    wxButton* SetNewAttributesB = nullptr;

  private:
    explicit BookMarksF(wxWindow* mainWindow);
    ~BookMarksF() override;
    wxSizer* MakeAttributeRow(wxWindow* parent);
    wxStaticBoxSizer* MakeListGroup(wxWindow* parent, const char* caption, wxListCtrl*& list,
                                    wxButton* (&buttons)[3], wxTextCtrl*& total,
                                    wxTextCtrl*& selected);
    wxSizer* MakeBottomRow(wxWindow* parent);
    void BindEvents();
    void PlaceBesideMainWindow(wxWindow* mainWindow);
    // Runs a command of the model with the typed fields taken in first.
    void Run(void (NotesWindowModel::*command)());
    void ReadSelection(wxListCtrl* list, NotesList& rows);
    void FitColumns(wxListCtrl* list);
    void ShowList(wxListCtrl* list, const NotesList& rows, uint64_t& shownVersion);
    void ShowCaption();
    void MoveAwayFromSelection();
    void ShowHelp();

    std::unique_ptr<NotesWindowModel> model_;
    uint64_t notesShown_ = 0, linksShown_ = 0;
    // Set while the controls are written by program: their events are ours.
    bool mirroring_ = false;
    bool opened_ = false;
};

}  // namespace notes
