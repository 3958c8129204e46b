#pragma once
// "Format as": the selection, also part of one element, turned into one book
// element type by the corrector's markup builders; the text outside a partial
// selection keeps its old type.
#include <string>

namespace html {
class Document;
}

namespace editops {

// The empty paragraphs that a caller asks for; only the first set one counts.
struct EmptyParagraphFlags {
    bool Before = false, After = false, Around = false;
};

void ApplyElementTypeToSelection(html::Document& doc, const std::string& typeWord,
                                 const EmptyParagraphFlags& flags, bool keepStyles);
// A title, epigraph or the like gains an empty paragraph on a side where a
// paragraph with text or a structure span (not the book's author or title)
// stands next to the selection, unless the caller gave that side its own.
void AddEmptyParagraphsAroundElement(html::Document& doc, const std::string& typeWord,
                                     std::string& markup, const EmptyParagraphFlags& given);
// Leaves the text as it is; the builders call it where the book once kept
// its no-break space markers.
void ProtectNbspMarkers(std::string& text, bool first, bool second);

}  // namespace editops
