#pragma once
// Little helpers that several files of the editing operations use alike, each
// defined once here (the batched build puts any of those files together).
// Other folders do not include it.
#include <cstdint>

#include "bookdoc/Html0Dialect.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "platform/html/TextRange.h"

namespace editops {

using bookdoc::CrLf;

// The corrector's count of the undo steps of the command under way.
inline void SetUndoSteps(int32_t count) {
    bookdoc::UndoSteps()->SetUndoStepCount(count);
}

// The same, and the book has unsaved changes.
inline void TakeUndoSteps(int32_t count) {
    SetUndoSteps(count);
    core::Session().BookSaved = false;
}

inline html::TextRange SelectionRange(html::Document& doc) {
    return html::GetSelection(&doc).CreateRange();
}

}  // namespace editops
