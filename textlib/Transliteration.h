#pragma once
// Russian text in Latin letters, for file names and book names that reading
// devices accept. Works only while the editor document is in Windows-1251;
// every other text passes through unchanged.
#include <string>

namespace textlib {

// Each Cyrillic letter becomes one or two Latin letters (Ж "Sz", Ц "Z",
// Щ "Sh", Ъ a blank, Ь an apostrophe); everything else is kept.
std::string TransliterateCyrillic(const std::string& text);
// The same letters replaced whatever the working code page: the text is taken
// as Windows-1251 bytes.
std::string TransliterateCp1251Letters(const std::string& text);

// The Latin letters nearest a character, for a text whose code page lacks
// it: a Latin letter without its marks (é e, ø o, ł l), a ligature or a
// letter of two sounds spelled out (æ ae, ß ss, þ th), a Cyrillic letter
// transliterated as above (the hard sign as an apostrophe), a typographic
// quote, dash or space as its plain form, the numero sign as "No"; "" for a
// character without any.
std::string NearestLatinLetters(char32_t codePoint);

}  // namespace textlib
