#include "importers/TxtLineRoutines.h"

namespace importers {

TxtLineState& TxtLines() {
    static TxtLineState state;
    return state;
}

void ResetTxtLines() {
    TxtLines() = TxtLineState{};
}

}  // namespace importers
