#pragma once
// Pasting into the source view so that it keeps one node per line: the
// ordinary paste (text into the line, copied lines merged into it) and the
// paste as html (the clipboard as new lines, or the line split around them).
#include <string>

#include "platform/html/Dom.h"

namespace kyr {

// The clipboard format Kyr's markup copy puts beside the text: a paste can
// tell its own view markup from another program's text.
extern const char* const KyrMarkupFormat;

void PasteClipboardText(html::Document& doc);
void PasteClipboardHtml(html::Document& doc);

}  // namespace kyr
