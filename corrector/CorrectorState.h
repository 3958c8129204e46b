#pragma once
// The corrector's own program-wide state: the element its last command made
// or selected, which the element commands that follow start from.
#include <cstdint>

namespace corrector {

struct CorrectorState {
    int32_t SelectedElementIndex = -1;
};
CorrectorState& Corrector();
void ResetCorrector();

}  // namespace corrector
