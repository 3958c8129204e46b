#include "lrf/LrfState.h"

#include <cmath>

#include "core/CoreState.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "hyphen/WidthTableFile.h"
#include "platform/winapi/ShellOpen.h"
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

bool DefaultOpenMadeBook(const std::string& bookPath) {
    if (winapi::ShellOpenFile(core::ToFsPath(bookPath))) return true;
    core::WriteErrorLog("the book could not be handed to the desktop: " + bookPath);
    return false;
}

void HandOverMadeBook(const std::string& bookPath) {
    if (Hooks().OpenMadeBook(bookPath)) return;
    Lrf().MadeBookNotice =
        core::Msg(" the book was made: ", " книга создана: ") + core::ToFsPath(bookPath);
}

std::string MadeBookStatus() {
    return Lrf().MadeBookNotice;
}

bool DefaultMakeLrfCoverImage(const std::string&, int32_t&, int32_t&) {
    return false;
}

int32_t DefaultCurrentCodePage() {
    return textlib::GetCurrentCodePage(false);
}

LrfHooks& Hooks() {
    static LrfHooks hooks;
    return hooks;
}

namespace {
[[maybe_unused]] const bool HooksSlotsListed = core::ListSlotsAtStart(&Hooks);
}  // namespace

void ResetLrfHooks() {
    Hooks() = LrfHooks();
}

int32_t RoundEven(double value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace lrf
