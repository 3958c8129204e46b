#pragma once
// " Book Contents": the book's titles, one line each; choosing a line brings
// that title to the top of the page.
#include <wx/wx.h>

#include "navhelp/BookContents.h"

namespace navhelp {

class BookContentsF : public wxFrame {
  public:
    // Loads and shows the window owned by the main window, or brings it forward.
    static BookContentsF* Show(wxWindow* owner);
    static BookContentsF* Current();

    wxListBox* ElementsL = nullptr;

    void GoToChosenTitle();

  private:
    explicit BookContentsF(wxWindow* owner);
    ~BookContentsF() override;
    void OpenWideEnoughForTheLines();
    void OnClose(wxCloseEvent& event);

    BookContents contents_;
};

}  // namespace navhelp
