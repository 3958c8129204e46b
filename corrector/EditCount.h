#pragma once
// The bookkeeping after a corrector command changed the book: how many engine
// steps its undo takes back, and that the book needs saving.
#include <cstdint>

namespace html {
class Document;
}

namespace corrector {

// UndoStepCount := steps (marked at the document's present undo depth) and
// BookSaved := false.
void CountEdit(html::Document& doc, int32_t steps);

}  // namespace corrector
