#pragma once
// The corrector's own program-wide state: the element its last command made
// or selected, which the element commands that follow start from, and how the
// floating corrector window follows the main window (both start on at every
// program start and are not stored).
#include <cstdint>

namespace corrector {

struct CorrectorState {
    int32_t SelectedElementIndex = -1;
    bool CorrectorToolbarFollowsMain = true;
    bool CorrectorToolbarInsideScreen = true;
};
CorrectorState& Corrector();
void ResetCorrector();

// Tells the corrector's undo how many engine steps the command just made, so
// that one Ctrl+Z takes them all back; called after the last of them.
void CountUndoSteps(int32_t steps);

}  // namespace corrector
