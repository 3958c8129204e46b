#pragma once
// Font services over fontconfig.
#include <cstdint>
#include <string>
#include <vector>

namespace fonts {

// True when the system has a font family of exactly this name (UTF-8,
// case-sensitive) that covers the Windows font charset (0 ANSI, 204 Cyrillic,
// 238 Central European, ...; 1 DEFAULT and 2 SYMBOL need only the font).
bool FontSupportsCharset(const std::string& familyUtf8, int charset);

// The installed font family names, sorted and without duplicates.
std::vector<std::string> FontFamilies();

}  // namespace fonts
