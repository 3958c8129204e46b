#include "lrf/LrfState.h"

#include <cmath>

#include "hyphen/WidthTableFile.h"
#include "textlib/Language.h"

namespace lrf {

LrfState& Lrf() {
    static LrfState state;
    return state;
}

void ResetLrf() {
    Lrf() = LrfState();
    hyphen::ResetTtfCharWidths();
}

bool DefaultMakeLrfThumbnail(const std::string&) {
    return false;
}

int32_t DefaultCurrentCodePage() {
    return textlib::GetCurrentCodePage(false);
}

LrfHooks& Hooks() {
    static LrfHooks hooks;
    return hooks;
}

void ResetLrfHooks() {
    Hooks() = LrfHooks();
}

int32_t RoundEven(double value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace lrf
