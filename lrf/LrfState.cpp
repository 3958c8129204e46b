/*
 * Keeps the single book state the writers share, built on first call, and the slot through which
 * they reach the editor and the desktop; a finished book that no program takes leaves a notice in
 * that state.
 */
#include "lrf/LrfState.h"

#include <cmath>

#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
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
    // The loaded widths live in hyphen, outside LrfState, so the assignment above does not clear
    // them.
    hyphen::ResetTtfCharWidths();
}

bool DefaultOpenMadeBook(const std::string& bookPath) {
    if (winapi::ShellOpenFile(core::ToFsPath(bookPath))) return true;
    core::WriteErrorLog("the book could not be handed to the desktop: " + bookPath);
    return false;
}

void HandOverMadeBook(const std::string& bookPath) {
    if (BookServices()->OpenMadeBook(bookPath)) return;
    Lrf().MadeBookNotice =
        core::Msg(" the book was made: ", " книга создана: ") + core::ToFsPath(bookPath);
}

std::string MadeBookStatus() {
    return Lrf().MadeBookNotice;
}

int32_t ILrfBookServices::CurrentCodePage() {
    return textlib::GetCurrentCodePage(false);
}

core::PassedIn<ILrfBookServices>& BookServices() {
    static core::PassedIn<ILrfBookServices> holder{"ILrfBookServices", "lrf"};
    return holder;
}

namespace {
[[maybe_unused]] const bool BookServicesListed = core::ListSlotsAtStart(&BookServices);
}  // namespace

std::string InWork(const std::string& name) {
    return core::JoinPath(core::Globals().TmpOutFolder, name);
}

// By default nearbyint rounds to nearest even: 2.5 gives 2, 3.5 gives 4. The value must fit
// int32_t.
int32_t RoundEven(double value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace lrf
