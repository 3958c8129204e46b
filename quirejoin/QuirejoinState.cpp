/*
 * Keeps one shared state; InitDefinitions must run again after ResetQuirejoin, because the reset
 * blanks the work folder it sets.
 */
#include "quirejoin/QuirejoinState.h"

#include "core/CoreState.h"
#include "core/Paths.h"

namespace quirejoin {

QuirejoinState& Quirejoin() {
    static QuirejoinState state;
    return state;
}

void ResetQuirejoin() {
    Quirejoin() = QuirejoinState{};
}

void InitDefinitions() {
    Quirejoin().WorkFolder = core::JoinPath(core::Core().ProgramFolder, "TmpOut");
}

}  // namespace quirejoin
