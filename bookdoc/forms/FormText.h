#pragma once
// Texts between the program's byte strings and the controls, through the
// core's one bridge, and a book's own text, whose letters the controls show
// whatever page the book is in.
#include <string>

#include "core/forms/WxText.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/KeptReferences.h"
#include "textlib/Language.h"

namespace bookdoc {

using core::AnsiToWx;
using core::Utf8ToWx;
using core::WxToAnsi;

// A text of the book (its title, a heading, a note) in the editor
// document's code page, where a letter the page lacks is kept as its
// reference: every letter shows.
inline wxString BookTextToWx(const std::string& text) {
    return Utf8ToWx(winapi::KeptReferencesToUtf8(text, textlib::GetCurrentCodePage(true)));
}
// A control's text as the book keeps it: a letter the document's page lacks
// as its reference.
inline std::string WxToBookText(const wxString& text) {
    const int32_t page = textlib::GetCurrentCodePage(true);
    const std::string utf8 = core::WxToUtf8(text);
    if (page == winapi::Utf8CodePage) return utf8;
    return winapi::UnicodeToSingleByteWithReferences(utf8, winapi::Utf8CodePage, page);
}

}  // namespace bookdoc
