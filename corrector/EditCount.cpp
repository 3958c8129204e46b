/*
 * Records a command's undo steps on the document, then marks the book unsaved, even when steps is
 * 0.
 */
#include "corrector/EditCount.h"

#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "corrector/FormatSelection.h"
#include "platform/html/Dom.h"

namespace corrector {

void CountEdit(html::Document& doc, int32_t steps) {
    SetUndoStepCount(doc, steps);
    core::Session().BookSaved = false;
}

}  // namespace corrector
