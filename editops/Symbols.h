#pragma once
// The symbol panel ("SymNum" in the status bar), the character code at the
// caret in several forms, and the CSS font-size words.
#include <cstdint>
#include <string>

namespace html {
class Document;
}

namespace editops {

// The panel's text, mirrored in the corrector toolbar while it is open.
void SetSymbolPanelText(const std::string& text);

// The code of the character after the caret: the panel alone ("uni: 1040"),
// or in a form "utf-16", "utf-8", "1251", "1252", "1250", "uni", put on the
// clipboard with `copy`.
void ShowCharCodeAtCaret(html::Document& doc, const std::string& form, bool copy, bool panelOnly);
// The bytes of a UTF-8 text in the code page (1200: UTF-16, low byte first)
// as decimal numbers separated by one blank; "" for an empty text.
std::string EncodeCharAsByteNumbers(const std::string& utf8, int32_t codePage);

std::string CssFontSizeToHtmlSize(const std::string& word);
std::string CssFontSizeToPoints(const std::string& word);
std::string PointsToCssFontSize(double points);

}  // namespace editops
