#include "lrf/LrsBodyHooks.h"

#include "lrf/LrsBodyText.h"

namespace lrf {
namespace {

[[maybe_unused]] const bool BodySlotsListed = core::ListSlotsAtStart(&BodyHooks);

}  // namespace

void StripLrsLinks(std::string& html) {
    StripTagsExcept(html, [](std::string_view tag) { return !IsHtmlLinkTag(tag); });
}

LrsBodyHooks& BodyHooks() {
    static LrsBodyHooks hooks;
    return hooks;
}

void ResetLrsBodyHooks() {
    BodyHooks() = LrsBodyHooks();
}

}  // namespace lrf
