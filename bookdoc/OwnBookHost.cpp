#include "bookdoc/OwnBookHost.h"

#include "core/ServiceSlot.h"

namespace bookdoc {

namespace {
OwnBookState& StateInstance() {
    static OwnBookState state;
    return state;
}
OwnBookHooks& HooksInstance() {
    static OwnBookHooks hooks;
    return hooks;
}
}  // namespace

OwnBookState& OwnBook() {
    return StateInstance();
}
void ResetOwnBook() {
    StateInstance() = OwnBookState{};
}

OwnBookHooks& BookHooks() {
    return HooksInstance();
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool BookHooksSlotsListed = core::ListSlotsAtStart(&BookHooks);
}  // namespace
void ResetBookHooks() {
    HooksInstance() = OwnBookHooks{};
}

}  // namespace bookdoc
