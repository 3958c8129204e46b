#pragma once
// The one bridge between the program's texts and wxWidgets strings: messages
// and captions are UTF-8, book texts and file names are byte strings of the
// ANSI code page. A text that is not well-formed UTF-8 shows as empty, as
// wxWidgets reads it; a text ends at its first NUL.
#include <wx/string.h>

#include <string>

#include "core/Paths.h"

namespace core {

// A UTF-8 message or caption for a control.
inline wxString Utf8ToWx(const std::string& utf8) {
    return wxString::FromUTF8(utf8.c_str());
}
// A control's text as UTF-8.
inline std::string WxToUtf8(const wxString& text) {
    return std::string(text.utf8_str());
}
// A byte string of the program (ANSI code page) for a control.
inline wxString AnsiToWx(const std::string& ansi) {
    return Utf8ToWx(Utf8Text(ansi));
}
// A control's text as a byte string of the program.
inline std::string WxToAnsi(const wxString& text) {
    return AnsiText(WxToUtf8(text));
}
// A program path for a control, as the desktop writes paths ("/" between
// folders, see ShownPath), and a path a person typed or read there back as a
// program path.
inline wxString PathToWx(const std::string& programPath) {
    return Utf8ToWx(ShownPathText(programPath));
}
inline std::string WxToPath(const wxString& shown) {
    return FromFsPath(WxToUtf8(shown));
}

}  // namespace core
