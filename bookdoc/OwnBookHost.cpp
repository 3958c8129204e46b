#include "bookdoc/OwnBookHost.h"

#include "core/ServiceSlot.h"

namespace bookdoc {

namespace {
OwnBookState& StateInstance() {
    static OwnBookState state;
    return state;
}
}  // namespace

OwnBookState& OwnBook() {
    return StateInstance();
}
void ResetOwnBook() {
    StateInstance() = OwnBookState{};
}

core::PassedIn<ICleanUpRules>& CleanUpRules() {
    static core::PassedIn<ICleanUpRules> holder{"ICleanUpRules", "cleaner"};
    return holder;
}
namespace {
[[maybe_unused]] const bool CleanUpRulesListed = core::ListSlotsAtStart(&CleanUpRules);
}  // namespace

}  // namespace bookdoc
