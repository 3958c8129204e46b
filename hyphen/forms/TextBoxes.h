#pragma once
// The text and number boxes of the TrueType width windows.
#include <wx/textctrl.h>

#include <cstdint>
#include <string>

namespace hyphen {

// A box's text as UTF-8.
inline std::string Utf8(const wxTextEntry* box) {
    return box->GetValue().utf8_string();
}

// Shows a number in a box without raising its change.
inline void SetNumber(wxTextCtrl* box, int32_t value) {
    box->ChangeValue(std::to_string(value));
}

}  // namespace hyphen
