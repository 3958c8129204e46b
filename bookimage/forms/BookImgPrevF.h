#pragma once
// The page preview window: one page of the book as the device will show it,
// with the book's estimate written into the dialog. A click on the page or
// on "show first page" asks for the book's first page.
#include <wx/wx.h>

namespace bookimage {

class BookImgPrevF : public wxFrame {
  public:
    // Opens the window anew (one at a time) and takes the laid-out page.
    static BookImgPrevF* Show(wxWindow* owner);
    static BookImgPrevF* Current();
    static void Unload();

    wxStaticBitmap* PrevBox = nullptr;
    wxButton* ShowPg1 = nullptr;

  private:
    explicit BookImgPrevF(wxWindow* owner);
    ~BookImgPrevF() override;
    void LoadWindow();
    void ShowFirstPage();
};

}  // namespace bookimage
