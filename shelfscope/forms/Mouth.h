#pragma once
// The drop target of the browser window's address row: a picture of a mouth
// that swallows the links dropped on it.
#include <wx/wx.h>

#include <string>

namespace shelfscope {

class MouthPanel : public wxPanel {
  public:
    explicit MouthPanel(wxWindow* parent);
    // Shows a picture of the program's icons folder (an empty one when the
    // file is missing).
    void ShowPicture(const std::string& fileName);

  private:
    void OnPaint(wxPaintEvent& e);
    wxBitmap picture_;
};

}  // namespace shelfscope
