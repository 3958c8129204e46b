#include "mainwin/FrameServices.h"

#include "core/ServiceSlot.h"

namespace mainwin {

core::PassedIn<IMainWindowWork>& MainWindowWork() {
    static core::PassedIn<IMainWindowWork> holder{"IMainWindowWork", "apps"};
    return holder;
}

namespace {
[[maybe_unused]] const bool MainWindowWorkListed = core::ListSlotsAtStart(&MainWindowWork);
}  // namespace

}  // namespace mainwin
