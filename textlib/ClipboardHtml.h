#pragma once
// Pasted HTML as book paragraphs and titles.
#include <string>

namespace textlib {

// Turns the body HTML of the paste document into html0: head, declarations,
// forms and scripts go, entities are decoded, B, I, U, SUB, SUP, A and IMG
// stay (links and pictures with their safe attributes only), every other tag
// goes, each line becomes a justified paragraph, headings and centred blocks
// become title elements, empty lines single empty paragraphs.
void FormatClipboardHtml(std::string& html);

}  // namespace textlib
