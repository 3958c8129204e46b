#pragma once
// Moving one whole book element past its neighbour, and the element finders
// the moves rest on. A move is three engine steps (removal, insertion, the
// marker's removal) that one Ctrl+Z of the corrector takes back.
#include <cstdint>

#include "platform/html/Dom.h"

namespace corrector {

// The one complete element selected goes in front of the unit before it, or
// behind the element that follows the selection; a beep (and for a partial
// selection a message) when it cannot.
void MoveElementUp(html::Document& doc);
void MoveElementDown(html::Document& doc);

// The unit before the element at `index`: a structure element other than a
// DIV, a centred DIV on its own, a lone picture, or a justified paragraph
// (its block span when it has one); -1 when none.
int32_t FindPreviousElementIndex(html::Document& doc, int32_t index);
// The element at the end of the selection; -1 or -2 (past the book's end)
// when none.
int32_t FindElementAtSelectionEnd(html::Document& doc);
// The structure span (epigraph, verse, cite ...) holding the justified
// paragraph at `index`, or -1 (a title or subtitle span gives -1). Unless
// skipFirstDiv, the span's first DIV goes into firstDivIndex.
int32_t FindEnclosingBlockSpan(html::Document& doc, int32_t index, int16_t maxSteps,
                               int32_t& firstDivIndex, bool skipFirstDiv);

}  // namespace corrector
