#pragma once
// Leafsprout's start-up values and the small routines its windows share.
#include <cstdint>
#include <string>

namespace leafsprout {

// Fills the fixed values of Leaf().Defs from the screen and the program
// folder, and makes the genre folder when it is missing.
void InitDefinitions();

// True for an odd whole number (n / 2 has a fraction).
bool IsOddNumber(double n);

// Drops or blanks the characters a book's file name cannot or should not
// hold, collapses runs of blanks and trims them. In place.
void MakeSafeFileName(std::string& name);

// The font character set of an encoding name (exact case).
int16_t CharsetForEncoding(const std::string& encoding);

// The title window's three fields that the output name is built from.
struct OutputNameFields {
    std::string Output;
    std::string Title;
    std::string Author;
};

// Puts "untitled" and "unknown" into empty title and author fields, builds
// folder + "\" + safe title + "." + extension into the output field and
// returns it. transliterate: the title's Cyrillic letters become Latin ones.
std::string BuildOutputFileName(OutputNameFields& fields, const std::string& extension,
                                const std::string& folder, bool transliterate);

// The title window's encoding choice asks for transliteration.
bool TransliteratesFor(const std::string& encoding);
std::string TransliterateFor(const std::string& text, const std::string& encoding);

}  // namespace leafsprout
