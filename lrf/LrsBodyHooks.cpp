/*
 * Holds the slot through which the body writer reaches its parts, and lists it during static
 * initialization.
 */
#include "lrf/LrsBodyHooks.h"

#include "core/ServiceSlot.h"

namespace lrf {

core::PassedIn<ILrsBodyParts>& LrsBodyParts() {
    static core::PassedIn<ILrsBodyParts> holder{"ILrsBodyParts", "apps"};
    return holder;
}

namespace {

[[maybe_unused]] const bool BodyPartsListed = core::ListSlotsAtStart(&LrsBodyParts);

}  // namespace

}  // namespace lrf
