#pragma once
// A button as narrow as its words, with room round them: the toolkit's
// exact-fit button draws its frame against the words, which then look cut.
#include <wx/button.h>

namespace core {

class NarrowButton : public wxButton {
  public:
    NarrowButton(wxWindow* parent, wxWindowID id, const wxString& label,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  protected:
    // Follows the label and the font: the toolkit asks again after either changes.
    wxSize DoGetBestSize() const override;
};

}  // namespace core
