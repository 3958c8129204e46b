#include "mainwin/FrameServices.h"

namespace mainwin {

FrameServices& FrameHooks() {
    static FrameServices hooks;
    return hooks;
}

namespace {
[[maybe_unused]] const bool FrameSlotsListed = core::ListSlotsAtStart(&FrameHooks);
}  // namespace

}  // namespace mainwin
