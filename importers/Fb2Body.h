#pragma once
// VuviderBook body markup to html0 markup: a fixed, ordered list of
// replacements plus the link and title passes.
#include <string>

namespace importers {

// Converts the text in place and returns it. `fragment`: a piece of the
// description (no section marks, no link pass). `plainTitles`: the notes body
// (titles as plain centred bold lines, no section marks).
std::string ConvertFb2BodyToHtml0(std::string& text, bool fragment, bool plainTitles);

}  // namespace importers
