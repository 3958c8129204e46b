/*
 * Holds the single slot through which the main program passes in its IMultiBookWork, and lists it
 * at start.
 */
#include "multibook/MultiBookHooks.h"

#include "core/ServiceSlot.h"

namespace multibook {

core::PassedIn<IMultiBookWork>& MultiBookWork() {
    static core::PassedIn<IMultiBookWork> holder{"IMultiBookWork", "apps"};
    return holder;
}

namespace {
[[maybe_unused]] const bool MultiBookWorkListed = core::ListSlotsAtStart(&MultiBookWork);
}

}  // namespace multibook
