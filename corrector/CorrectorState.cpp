#include "corrector/CorrectorState.h"

namespace corrector {

CorrectorState& Corrector() {
    static CorrectorState state;
    return state;
}

void ResetCorrector() {
    Corrector() = CorrectorState{};
}

}  // namespace corrector
