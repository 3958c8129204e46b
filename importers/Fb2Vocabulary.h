#pragma once
// A VuviderBook (or an XML book of the same kind) with the format's own
// markup only: the tag of an element the format does not name goes, its
// text stays (a script, in any namespace, and a style sheet go with their
// content), and so does every attribute the format does not name.
// Character data becomes the text it holds.
#include <string>

namespace textlib {
struct MarkupTag;
}

namespace importers {

// A script, whatever its namespace, or a style sheet (the format's own
// style element names its style, a style sheet names none): code, whose
// content is no text of the book.
bool IsFb2CodeElement(const textlib::MarkupTag& tag);

// `xmlChapters`: the markup of an XML book: the chapter and paragraph
// elements stay too (any letter case), and only a chapter or a section keeps
// attributes, those that carry its heading.
void KeepFb2Vocabulary(std::string& text, bool xmlChapters);

}  // namespace importers
