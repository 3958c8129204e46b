#pragma once
// Which Latin code page the accented letters of a text are written in: the
// Western page (Windows-1252, which reads ISO 8859-1 alike), or one of the
// Central European pages (Windows-1250, ISO 8859-2). Each page reads the
// text's accented bytes as letters, and the reading that makes the likeliest
// letters of a language of that page wins; a Western reading is kept unless
// a Central European one is likelier.
#include <cstdint>
#include <string_view>

namespace textlib {

inline constexpr int32_t WesternPage = 1252;
inline constexpr int32_t CentralEuropeanPage = 1250;
inline constexpr int32_t CentralEuropeanIsoPage = 28592;

struct LatinPageGuess {
    int32_t CodePage = WesternPage;
    // False when a Central European reading is likelier than the Western one
    // but not by much: a few words that the pages read alike enough.
    bool Clear = true;
};

// The page of a Latin text, from the bytes above 127 that stand inside
// Latin words (tags and entities are the caller's to remove). With
// `centralEuropeanOnly` (the book language is Polish or Czech) only the two
// Central European pages compete.
LatinPageGuess GuessLatinPage(std::string_view text, bool centralEuropeanOnly = false);

// True for Windows-1250 and ISO 8859-2.
bool IsCentralEuropeanPage(int32_t codePage);

}  // namespace textlib
