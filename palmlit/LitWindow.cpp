/*
 * Moves the MS Reader window's options between the settings and the text boxes, and serves its
 * clean-up and help commands. Loading turns numbers into text and storing parses them back.
 */
#include "palmlit/LitWindow.h"

#include <algorithm>
#include <cstdio>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsRecord.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "palmlit/PalmlitHelp.h"

namespace palmlit {
namespace {

// Six significant digits without trailing zeros: 1.5 gives "1.5" and 2 gives "2".
std::string LitNumberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

float LitBoxNumber(const std::string& text) {
    return static_cast<float>(core::LeadingNumber(core::TrimBlanks(text)));
}

// Nothing but signs may stand before the first digit: "-5" passes, "a5" and ".5" do not.
bool LitBoxHoldsNumber(const std::string& text) {
    const std::string t = core::TrimBlanks(text);
    const size_t digits = t.find_first_of("0123456789");
    return digits != std::string::npos && t.find_first_not_of("+-") >= digits;
}

}  // namespace

LitWindowOptions LoadLitOptions() {
    core::SettingsState& s = core::Settings();
    // The clamped indent is also written back to the settings.
    s.ParIndent = std::clamp<core::SettingsInt>(s.ParIndent, 0, core::MaxParagraphIndent);
    return {std::to_string(s.ParIndent),
            s.LitLatFile != 0,
            s.LitHyphenate != 0,
            s.RemoveEmptyLines != 0,
            s.LitPocketFile != 0,
            LitNumberText(s.LitLeftMargin),
            LitNumberText(s.LitRightMargin),
            LitNumberText(s.LitLineHeight)};
}

void StoreLitOptions(const LitWindowOptions& o) {
    core::SettingsState& s = core::Settings();
    // An empty box leaves the stored indent alone. The range is not checked here but at the next
    // load.
    if (LitBoxHoldsNumber(o.ParIndent))
        s.ParIndent = static_cast<core::SettingsInt>(LitBoxNumber(o.ParIndent));
    s.LitLatFile = o.Latin;
    s.LitHyphenate = o.Hyphenate;
    s.RemoveEmptyLines = o.RemoveEmptyLines;
    s.LitPocketFile = o.PocketPc;
    s.LitLeftMargin = LitBoxNumber(o.LeftMargin);
    s.LitRightMargin = LitBoxNumber(o.RightMargin);
    s.LitLineHeight = LitBoxNumber(o.LineHeight);
}

void CleanLitDir() {
    core::FileOperation(core::FaDeleteFolderTree, core::Globals().OutFolderLit);
}

core::PassedIn<ILitHelpWindow>& LitHelpWindow() {
    static core::PassedIn<ILitHelpWindow> holder{"ILitHelpWindow", "navhelp"};
    return holder;
}

// Exists for its initialiser, which lists the slot at the program's start.
[[maybe_unused]] const bool LitHelpWindowListed = core::ListSlotsAtStart(&LitHelpWindow);

std::string LitHelpPage() {
    const core::QuickHelp& pages = PalmlitHelpOf(PalmlitHelpWindow::MakeLit);
    const std::string name = core::UseRussian() ? pages.Russian : pages.English;
    return core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "help"), name);
}

}  // namespace palmlit
