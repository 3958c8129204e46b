/*
 * Holds the one shared export state; a reset assigns in place.
 */
#include "palmlit/LitState.h"

namespace palmlit {

LitExportState& Lit() {
    static LitExportState state;
    return state;
}

void ResetLit() {
    Lit() = LitExportState();
}

}  // namespace palmlit
