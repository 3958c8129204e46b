/*
 * Keeps one shared browser state, built on first use.
 */
#include "navhelp/NavhelpState.h"

namespace navhelp {

ElementBrowserState& Browser() {
    static ElementBrowserState state;
    return state;
}

void ResetBrowser() {
    Browser() = {};
}

}  // namespace navhelp
