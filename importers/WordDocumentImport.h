#pragma once
// Word-processor documents (rtf, doc) and web pages (htm, html, shtml) as
// books: what the file really holds and the import settings "keep original
// format" and "re-format completely" choose the route - the word-processor
// pipeline, the plain-text engine, or the page as it is. Paths are program
// paths; the book goes to the book folder of the session being opened.
#include <string>

#include "core/BookSession.h"

namespace importers {

// The html0 book's path, or "" when the import failed (after its message;
// the book folder is then removed).
std::string ConvertRtfToHtml0(core::BookSession& book, const std::string& inputPath);
// The same for doc files; a failed keep-format run asks whether to try the
// complete re-formatting. The book folder stays after a failure.
std::string ConvertDocToHtml0(core::BookSession& book, const std::string& inputPath);

// The book's path: the html0 book, or with both settings off the page copied
// as "name.htm" without its scripts (then `asIs` is set: the opener loads it
// as an ordinary page); "" after a failure, whose message is shown and whose
// book folder is removed.
std::string ConvertHtmlToHtml0(core::BookSession& book, const std::string& inputPath, bool& asIs);

}  // namespace importers
