#pragma once
// VuviderBook body markup to html0 markup: a fixed, ordered list of
// replacements plus the link and title passes.
#include <string>

namespace importers {

// Converts the text in place and returns it. `fragment`: a piece of the
// description (no section marks, no link pass). `plainTitles`: the notes body
// (titles as plain centred bold lines, no section marks).
std::string ConvertFb2BodyToHtml0(std::string& text, bool fragment, bool plainTitles);

// In the bodies of a VuviderBook file (from the first body to the binaries),
// the elements the book's dialect has no place for (a list and its items)
// become paragraphs of their text where they stand
// between blocks, and go with their text kept inside a paragraph: done
// before the markup the format does not name goes, so that items keep apart.
void PlainUnknownFb2Elements(std::string& text);

}  // namespace importers
