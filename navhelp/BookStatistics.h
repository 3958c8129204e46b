#pragma once
// The book information window's statistics: nineteen punctuation characters
// of the book text counted in one pass, and the structure elements of the
// book, each shown as a small page of its own.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace html {
class Document;
}  // namespace html

namespace navhelp {

inline constexpr int SymbolRowCount = 19;
using SymbolCounts = std::array<int32_t, SymbolRowCount>;
// The counted characters (code-page bytes), in row order.
const std::array<char, SymbolRowCount>& CountedSymbols();
// Every character counted on its own: "..." is three points, no dots.
SymbolCounts CountSymbols(std::string_view text);
std::string SymbolStatisticsPage(const SymbolCounts& counts, bool russian);

struct BookCounts {
    int32_t Div = 0, H2 = 0, Img = 0, I = 0, Em = 0, B = 0, Strong = 0;
    int32_t Title = 0, Subtitle = 0, Epigraph = 0, Verse = 0, TextAuthor = 0;
    // What is left of the DIV elements once headers, titles, epigraphs,
    // verses and pictures are taken away; negative when they outnumber them.
    int32_t Paragraphs() const { return Div - H2 - Title - Epigraph - Verse - Img; }
};
BookCounts CountBookElements(const html::Document& doc);
std::string BookStatisticsPage(const BookCounts& counts, bool russian);

// The body's text of the document ("" without a body).
std::string BookBodyText(const html::Document& doc);

}  // namespace navhelp
