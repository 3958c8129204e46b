#include "importers/ImportersHooks.h"

namespace importers {

ImportersHooks& Hooks() {
    static ImportersHooks hooks;
    return hooks;
}

namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool ImportersSlotsListed = core::ListSlotsAtStart(&Hooks);
}  // namespace

}  // namespace importers
