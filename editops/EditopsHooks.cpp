#include "editops/EditopsHooks.h"

namespace editops {

EditopsHooks& Hooks() {
    static EditopsHooks hooks;
    return hooks;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool EditopsSlotsListed = core::ListSlotsAtStart(&Hooks);
}  // namespace

void ResetHooks() {
    Hooks() = EditopsHooks();
}

}  // namespace editops
