#include "textlib/HtmlTextState.h"

#include "core/ServiceSlot.h"

namespace textlib {

HtmlTextState& HtmlText() {
    static HtmlTextState state;
    return state;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool HtmlTextSlotsListed = core::ListSlotsAtStart(&HtmlText);
}  // namespace

void ResetHtmlText() {
    HtmlText() = HtmlTextState{};
}

}  // namespace textlib
