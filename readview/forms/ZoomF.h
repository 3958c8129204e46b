#pragma once
// The zoom window: the text zoom of the book view for the current mode, and
// the mode's look back to its defaults. Modeless, one at a time, owned by the
// main window.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace readview {

class ZoomF : public wxDialog {
  public:
    static ZoomF* Show(wxWindow* owner);
    static ZoomF* Current();
    ~ZoomF() override;

    wxTextCtrl* ZoomValT = nullptr;
    wxSpinButton* UpDown1 = nullptr;
    wxButton* ApplyB = nullptr;
    wxButton* DefaultB = nullptr;
    wxStaticText* Label1 = nullptr;

    void OnUp(wxSpinEvent& e);
    void OnDown(wxSpinEvent& e);
    void OnApply(wxCommandEvent&);
    void OnDefault(wxCommandEvent&);

  private:
    explicit ZoomF(wxWindow* owner);
    void OnActivate(wxActivateEvent& e);
    void Step(bool up);
    std::string BoxText() const;
    void SetBoxText(const std::string& text);
};

}  // namespace readview
