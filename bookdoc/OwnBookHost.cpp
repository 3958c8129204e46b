#include "bookdoc/OwnBookHost.h"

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
void ResetBookHooks() {
    HooksInstance() = OwnBookHooks{};
}

}  // namespace bookdoc
