#pragma once
// The element-level structure commands of the book view: an element split at
// a break point (or an empty paragraph or line put in front of it), empty
// paragraphs around the selected element, a page break after the selection
// and every page break made an empty paragraph. Each tells the corrector's
// undo how many engine steps it made, so one Ctrl+Z takes it back.
#include <cstdint>
#include <string>

#include "platform/html/Dom.h"

namespace corrector {

// where: "before" cuts before a selection, anything else after it;
// useEmptyLine: the empty line in front of an element, else an empty paragraph.
void BreakElement(html::Document& doc, const std::string& where, bool useEmptyLine);
void BreakElementBeforeAndAfter(html::Document& doc);

void InsertPageBreak(html::Document& doc);
void RemoveAllPageBreaks(html::Document& doc);

}  // namespace corrector
