#include "editops/EditopsHooks.h"

#include "textlib/TextPrimitives.h"

namespace editops {

bool EditopsHooks::DefaultHasNoVisibleText(const std::string& text, bool removeNbsp,
                                           bool removeLineEnds) {
    return textlib::IsEmptyText(text, removeNbsp, removeLineEnds);
}

EditopsHooks& EditHooks() {
    static EditopsHooks hooks;
    return hooks;
}

namespace {
[[maybe_unused]] const bool EditHooksSlotsListed = core::ListSlotsAtStart(&EditHooks);
}  // namespace

void ResetEditHooks() {
    EditHooks() = EditopsHooks{};
}

}  // namespace editops
