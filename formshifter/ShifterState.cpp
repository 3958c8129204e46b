#include "formshifter/ShifterState.h"

namespace formshifter {

ShifterState& Shifter() {
    static ShifterState state;
    return state;
}

void ResetShifter() {
    Shifter() = ShifterState{};
}

void ShowStatus(const std::string& text) {
    ShifterState& state = Shifter();
    state.Status = text;
    if (state.StatusShown) state.StatusShown(text);
}

}  // namespace formshifter
