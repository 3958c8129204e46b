/*
 * Keeps the corrector's one state object, created on first use, and forwards undo step counts to
 * bookdoc.
 */
#include "corrector/CorrectorState.h"

#include "bookdoc/LiveDocument.h"

namespace corrector {

CorrectorState& Corrector() {
    static CorrectorState state;
    return state;
}

void ResetCorrector() {
    Corrector() = CorrectorState{};
}

void CountUndoSteps(int32_t steps) {
    bookdoc::UndoSteps()->SetUndoStepCount(steps);
}

}  // namespace corrector
