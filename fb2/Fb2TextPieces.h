#pragma once
// Small pieces of text work that several steps of the book's conversion share.
#include <algorithm>
#include <string>

#include "core/LineEnd.h"
#include "textlib/TextPrimitives.h"

namespace fb2 {

using core::CrLf;

inline constexpr char SpanEnd[] = "</SPAN>";
// The titles of a poem, of its stanzas and of the body while the section
// passes run: those passes take every title for a section's.
inline constexpr char KeptTitleOpen[] = "<kepttitle>";
inline constexpr char KeptTitleClose[] = "</kepttitle>";
// Their epigraphs likewise: the passes start a section at an epigraph.
inline constexpr char KeptEpigraphOpen[] = "<keptepigraph";
inline constexpr char KeptEpigraphClose[] = "</keptepigraph>";

// Every run of `symbol` becomes one.
inline void Squeeze(std::string& text, const std::string& symbol) {
    textlib::CollapseRepeatedSymbol(text, symbol, "", true);
}

// A book's anchor name as the file's ids are written: its bars, and every
// other character that an XML name cannot hold, become underscores, and a
// name that cannot begin one gets an underscore in front ("1" is "_1").
inline std::string IdName(std::string name) {
    const auto nameCharacter = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 128 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    };
    for (char& c : name)
        if (!nameCharacter(c)) c = '_';
    if (!name.empty() && ((name[0] >= '0' && name[0] <= '9') || name[0] == '-' || name[0] == '.'))
        name.insert(0, "_");
    return name;
}

}  // namespace fb2
