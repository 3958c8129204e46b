#pragma once
// Texts between the program's byte strings and the controls.
#include <wx/string.h>

#include <string>

#include "core/Paths.h"

namespace bookdoc {

// A byte string of the program (ANSI code page) for a control.
inline wxString AnsiToWx(const std::string& ansi) {
    return wxString::FromUTF8(core::Utf8Text(ansi).c_str());
}
// A control's text as a byte string of the program.
inline std::string WxToAnsi(const wxString& text) {
    return core::AnsiText(std::string(text.utf8_str()));
}
// A UTF-8 message or caption for a control.
inline wxString Utf8ToWx(const std::string& utf8) {
    return wxString::FromUTF8(utf8.c_str());
}

}  // namespace bookdoc
