#pragma once
// The " Quirejoin" window: PNG page images dropped on its list, put in order
// and joined into an IMP book by "make imp". Closing it ends the program.
#include <wx/wx.h>

#include <string>
#include <vector>

#include "quirejoin/PageLists.h"

namespace quirejoin {

class QuirejoinF : public wxFrame {
  public:
    QuirejoinF();

    wxListBox* FoundBooksL = nullptr;   // in the order added
    wxListBox* FoundBooksSL = nullptr;  // the same paths, sorted
    wxCheckBox* SortFilesB = nullptr;
    wxCheckBox* ShowPreviewB = nullptr;
    wxStaticText* Label3 = nullptr;
    wxStaticText *BookAuthorL = nullptr, *BookTitleL = nullptr;
    wxTextCtrl *BookAuthorT = nullptr, *BookTitleT = nullptr;
    wxButton *RemoveB = nullptr, *ClearB = nullptr, *MakeImpB = nullptr, *HelpB = nullptr;

    // The commands, as the drop, the check box and the buttons run them.
    void AddDroppedFilesToList(const std::vector<std::string>& paths);
    void ShowSortedList(bool sorted);
    void RemoveSelected();
    void ClearLists();
    void MakeImpFile();
    void ShowHelp();

    const PageLists& Lists() const { return lists_; }
    std::string StatusText() const;

  private:
    wxSizer* BuildBookRows(wxWindow* panel);
    wxSizer* BuildButtonRow(wxWindow* panel);
    void BuildControls();
    void BindCommands();
    void ShowLists();
    void SetStatus(const std::string& text);

    wxPanel* panel_ = nullptr;
    PageLists lists_;
};

// The program's start: its values and its one window, shown.
QuirejoinF* StartQuirejoin();

}  // namespace quirejoin
