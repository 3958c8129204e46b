#pragma once
// The page preview window ("eBook Page Preview"): a page as the reader will
// show it, sized to the reader's screen.
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace leafsprout {

class PgPrevF : public wxFrame {
  public:
    static PgPrevF* Current();
    // Draws the page's preview, opening the window when needed; an excluded
    // page gives its message and leaves the window as it was.
    static void ShowPagePreview(int page);
    ~PgPrevF() override;

    wxStaticBitmap* Picture() const { return picture_; }
    wxStaticText* Warning() const { return warning_; }

  private:
    PgPrevF();
    wxPanel* panel_ = nullptr;
    wxStaticBitmap* picture_ = nullptr;
    wxStaticText* warning_ = nullptr;
    wxButton* refresh_ = nullptr;
};

}  // namespace leafsprout
