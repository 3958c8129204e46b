#pragma once
// The parts of a prepared plain text around the book's chapters, found before
// the title search reads it: the publisher's header and footer around the
// book's own text, and where the first heading that names a part of the book
// stands (what comes before it is the title page and the front matter).
#include <string>

namespace importers {

// The publisher's mark that ends its header or opens its footer: a line
// opened by three asterisks whose first word is "START" or "END" (any case).
enum class PublisherMark { None, Start, End };
PublisherMark PublisherMarkOf(const std::string& line);

// Sets the book's own text (TxtImport().OwnTextStart and OwnTextEnd: after
// the first start mark, up to the first end mark after it) and the start of
// the first line in it that names a part of the book, not a line of a
// contents list (PlainTextImport().FirstPartHeading).
void FindBookParts(const std::string& text);

}  // namespace importers
