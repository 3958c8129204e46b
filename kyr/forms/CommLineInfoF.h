#pragma once
// The small report window of a command-line validation: one label, the
// window sized around whatever text it is given.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include <string>

namespace kyr {

class CommLineInfoF : public wxDialog {
  public:
    // The window, made on first use.
    static CommLineInfoF* Get();
    static CommLineInfoF* Instance();
    // Closes and destroys the window when it exists.
    static void Unload();

    // Shows the text (a byte string) in the window, sized around it; modal
    // returns when the user closes the window. A call on a visible window
    // changes text and size only.
    void ShowActionReport(const std::string& text, const std::string& caption, bool modal,
                          bool topmost);

    wxStaticText* ReportL = nullptr;
    // Under a report that waits for the user (and only there): it ends the wait.
    wxButton* OkB = nullptr;

  private:
    CommLineInfoF();
    ~CommLineInfoF() override;
    void FitAroundLabel();
};

}  // namespace kyr
