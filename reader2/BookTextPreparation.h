#pragma once
// The html0 book cleaned down to the markup the Kavo Reader page writer
// knows, the book's kept description as a last page, an annotation as plain
// paragraph text, and two routines other parts of the program share: the
// test for text that shows nothing and the rewriting of one link.
//
// The book text keeps "&amp;", "&lt;", "&gt;" and "&nbsp;" throughout; the
// export turns references into characters once, on the finished body.
#include <cstdint>
#include <string>

namespace reader2 {

// Line ends, the program's marks and placeholders, the document frame, font
// tags and tables go; with `dropPageBreaks` the book's "<HR>" too. The text
// is cleaned in place and returned.
std::string ArrangeHtml0ForReader(std::string& text, bool dropPageBreaks);

// The page showing the book's kept description ("" when it has none).
std::string MakeDescriptionPage();

// An annotation fragment as the text of one paragraph block (the caller
// wraps it in "<P>" and "</P>").
std::string AnnotationToLrsText(const std::string& fragment);

// Nothing but blanks, tabs and line ends (and the UTF-8 no-break space; with
// `ignoreNbsp` "&nbsp;" too). Line ends are ignored whatever the third flag.
bool HasNoVisibleText(const std::string& text, bool ignoreNbsp, bool ignoreLineEnds = true);

// Rewrites the link whose start tag stands at `tagPosition` (0-based) where
// it stands. `targetId` and `ownId` are tested for the contents prefix. On
// return `newLink` holds the new markup and `afterPosition` the position
// just after it. False when the link has no "</A>": every link of the book
// has then been removed.
bool RewriteLinkForReader(std::string& book, std::string& newLink, const std::string& target,
                          const std::string& name, int32_t& afterPosition, int32_t tagPosition,
                          const std::string& targetId, const std::string& ownId);

}  // namespace reader2
