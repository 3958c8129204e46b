#pragma once
// The front page of an LRS book (author, title, subtitle and annotation
// taken out of the book), the page opener of the simple style, the line
// breaks that make the LRS readable, the drop of an empty last page and the
// closing credit lines of the advanced style.
#include <cstdint>
#include <string>
#include <string_view>

#include "lrf/LrfState.h"

namespace lrf {

// The page `pg_h` from the export window's author and title and the book's
// subtitle and annotation, which leave the book; "" when author and title
// are both empty (the book then keeps its subtitle and annotation). Sets the
// running heads and the text width.
std::string WriteLrsFrontPage(std::string& html, const std::string& indentPrefix,
                              const LrfExportRequest& request);
// The opening of simple-style page N; the header line when the settings ask
// for page numbers, or as the caller says.
std::string OpenSimpleLrsPage(int16_t pageNumber);
std::string OpenSimpleLrsPage(int32_t pageNumber, bool pageHeader);
// Line breaks around the block elements of an LRS text, one pass.
void BreakLrsLines(std::string& text);
// The same over a text given piece by piece, each piece cut before a "<"
// (as textlib::PieceEndBeforeTag cuts): the broken text of every piece is
// appended to `out`, as BreakLrsLines would have written that part.
class LrsLineBreaker {
  public:
    void Break(std::string_view piece, std::string& out);

  private:
    bool EndsWithBreak(const std::string& out) const;
    void AppendBreak(std::string& out) const;
    // The last two bytes written before this piece's output, and where in
    // `out` this piece's output starts.
    char before_[2] = {0, 0};
    size_t start_ = 0;
};
// Cuts a last page without visible text and counts one page less.
void DropEmptyLastPage(std::string& text, bool pageHeaders);
// The credit lines at the end of an advanced-style body.
void WriteLrsSignature();

}  // namespace lrf
