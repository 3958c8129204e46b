#include "lrf/LrsBodyHooks.h"

#include "lrf/LrsBodyText.h"

namespace lrf {
namespace {

[[maybe_unused]] const bool BodySlotsListed = core::ListSlotsAtStart(&BodyHooks);

}  // namespace

void StripLrsLinks(std::string& html) {
    StripTagsExcept(
        html, [](std::string_view tag) { return !(tag.substr(0, 2) == "<A" || tag == "</A>"); });
}

LrsBodyHooks& BodyHooks() {
    static LrsBodyHooks hooks;
    return hooks;
}

void ResetLrsBodyHooks() {
    BodyHooks() = LrsBodyHooks();
}

}  // namespace lrf
