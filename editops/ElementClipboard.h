#pragma once
// Delete, cut and copy of the editor: whole book elements go or are copied
// with their markup, a selection inside an element works on its text. Copies
// carry the program's own clipboard format "FC" beside the browser's.
#include <string>

#include "platform/html/TextRange.h"

namespace html {
class Document;
}

namespace editops {

// Delete (backward false) and Backspace (true); `cancelEvent` keeps the key
// from the browser as well.
void DeleteSelectedContent(html::Document& doc, bool cancelEvent, bool backward);
// Cut or copy; `forDrag`: the copy of a drag start, only in the own format
// and with its picture sources as they are.
void CutCopySelection(html::Document& doc, bool cut, bool forDrag);
// The book view's key event being handled (if any) does not reach the
// browser's own handling.
void CancelCurrentEvent(html::Document& doc);
// Removes the elements from `first` to the end of `toEnd` whole, in two
// steps: the rest from the second element on, then the first (in this
// order, because ranges are held as text positions).
void RemoveElementRun(html::Document& doc, int32_t first, const html::TextRange& toEnd);
// Deletes the range's text; a no-break space left between two blanks becomes
// a blank again (then true). With `reselect` the caret is selected there.
bool DeleteRangeText(html::Document& doc, html::TextRange& range, bool countUndo, bool reselect);
// After whole elements went (kind 1 or 2): the caret after the paragraph
// indent (up to four no-break spaces) of what follows; else the range.
void PlaceCaretAfterIndent(const html::TextRange& range, int kind);

}  // namespace editops
