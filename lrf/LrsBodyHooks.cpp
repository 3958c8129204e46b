#include "lrf/LrsBodyHooks.h"

namespace lrf {
namespace {

[[maybe_unused]] const bool BodySlotsListed = core::ListSlotsAtStart(&BodyHooks);

}  // namespace

LrsBodyHooks& BodyHooks() {
    static LrsBodyHooks hooks;
    return hooks;
}

void ResetLrsBodyHooks() {
    BodyHooks() = LrsBodyHooks();
}

}  // namespace lrf
