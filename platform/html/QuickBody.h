#pragma once
// A page whose body is only a run of the plain blocks that the program writes
// itself (a source view: DIV lines of SPAN, FONT and B with text) read into
// the parser's node form directly: the general parser takes many times as
// long over megabytes of them, and its rules give the same tree for such a
// body. Anything else in the body (another tag, a comment, an unknown
// reference, a misnested end tag) leaves the page to the general parser.
#include <gumbo.h>

#include <string>
#include <string_view>

namespace html {

// The parser's tree of the whole page, its head and body start tag read by the
// general parser and its body directly; null when the page is not of that
// form. The tree points into `skeleton`, which must outlive it; its nodes
// come from the options' allocator.
GumboOutput* ParseQuickBodyPage(const GumboOptions& options, std::string_view utf8,
                                std::string& skeleton);

// Where the page's body content starts: just past its first BODY start tag
// (`tagStart` is where that tag begins); npos when there is none.
size_t BodyContentStart(std::string_view utf8, size_t& tagStart);

}  // namespace html
