#pragma once
// A window with one text box that the font tools put a width listing into.
#include <wx/wx.h>

#include <string>

namespace devfonts {

class WidthTableF : public wxFrame {
  public:
    // Shows the listing (text in the system code page) without waiting.
    static WidthTableF* ShowListing(wxWindow* owner, const std::string& caption,
                                    const std::string& text);
    wxTextCtrl* Text1 = nullptr;

  private:
    explicit WidthTableF(wxWindow* owner);
};

}  // namespace devfonts
