/*
 * Holds the single OwnBookState shared by the book routines and the slot for the cleaner's rules,
 * both created on first use.
 */
#include "bookdoc/OwnBookHost.h"

#include "core/ServiceSlot.h"

namespace bookdoc {

namespace {
OwnBookState& OwnBookStateInstance() {
    static OwnBookState state;
    return state;
}
}  // namespace

OwnBookState& OwnBook() {
    return OwnBookStateInstance();
}
void ResetOwnBook() {
    // Assigning over the object keeps references from OwnBook() valid.
    OwnBookStateInstance() = OwnBookState{};
}

core::PassedIn<ICleanUpRules>& CleanUpRules() {
    static core::PassedIn<ICleanUpRules> holder{"ICleanUpRules", "cleaner"};
    return holder;
}
namespace {
[[maybe_unused]] const bool CleanUpRulesListed = core::ListSlotsAtStart(&CleanUpRules);
}  // namespace

}  // namespace bookdoc
