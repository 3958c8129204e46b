#include "core/forms/FontChoice.h"

#include <wx/fontdlg.h>

namespace core {

bool AskFont(wxWindow* owner, const std::string& title, FontChoice& font) {
    wxFontData data;
    data.SetInitialFont(wxFont(wxFontInfo(font.Size > 0 ? font.Size : 9)
                                   .FaceName(wxString::FromUTF8(font.Name))
                                   .Bold(font.Bold)));
    wxFontDialog dialog(owner, data);
    dialog.SetTitle(wxString::FromUTF8(title));
    if (dialog.ShowModal() != wxID_OK) return false;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk() || chosen.GetFaceName().empty()) return false;
    font.Name = chosen.GetFaceName().utf8_string();
    font.Size = static_cast<float>(chosen.GetFractionalPointSize());
    font.Bold = chosen.GetWeight() >= wxFONTWEIGHT_BOLD;
    return true;
}

}  // namespace core
