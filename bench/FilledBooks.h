#pragma once
// Books of plain justified paragraphs with one piece of markup (a table, a
// page break) in front of each of a number of equal stretches, for the
// whole-book commands that work once per such piece.
#include <string>

namespace filledbooks {

inline std::string BookWithEvery(size_t bytes, int count, const std::string& markup) {
    const std::string paragraph =
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Some text of a paragraph, with a few "
        "words in it to fill the line.</DIV>\r\n";
    const size_t gap = bytes / static_cast<size_t>(count);
    std::string body;
    body.reserve(bytes + 1000);
    for (int i = 0; i < count; ++i) {
        body += markup;
        for (const size_t end = body.size() + gap; body.size() < end;) body += paragraph;
    }
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

}  // namespace filledbooks
