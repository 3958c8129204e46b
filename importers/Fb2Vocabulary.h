#pragma once
// A VuviderBook (or an XML book of the same kind) with the format's own
// markup only: the tag of an element the format does not name goes, its
// text stays (a script goes with its content), and so does every attribute
// the format does not name.
#include <string>

namespace importers {

// `xmlChapters`: the markup of an XML book: the chapter and paragraph
// elements stay too (any letter case), and only a chapter or a section keeps
// attributes, those that carry its heading.
void KeepFb2Vocabulary(std::string& text, bool xmlChapters);

}  // namespace importers
