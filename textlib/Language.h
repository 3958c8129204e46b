#pragma once
// The book language's code page and locale, the editor document's code page
// and the charset name that the detection records.
#include <cstdint>
#include <string>

namespace textlib {

// The code page of the language-table row whose English name equals the book
// language exactly; 1251 when none does ("auto" matches no row).
int32_t GetLanguageCodePage();
// The same for the language named.
int32_t LanguageCodePage(const std::string& language);

// Records the short charset name of a code page as the detected charset
// (BookCharset): "Win1252" for 1252, "Win1250" for 1250, "Win1251" for any
// other. -1 stands for the book language's code page, which the caller's
// variable then receives. Returns the name stored.
std::string SetDetectedCharsetFromCodePage(int32_t& codePage);

// The editor document's code page from its charset, letter case ignored:
// 1251, 1252, 1250, 65001 for "utf-8"; any other charset gives 0, or 1251
// when `defaultTo1251` is true.
int32_t GetCurrentCodePage(bool defaultTo1251);

// True when the system ANSI code page is the editor document's code page.
bool DocumentUsesSystemCodePage();

// The text in capitals under the locale of the book language (the letters of
// that language's code page).
std::string ToUpperCaseForLocale(const std::string& text);

}  // namespace textlib
