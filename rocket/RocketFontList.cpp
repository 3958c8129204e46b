/*
 * Ties the list of installed Rocket fonts to the stored font setting RbFont and keeps the two
 * hyphenation boxes from both staying ticked. A click handler clears the other box; ticking
 * "hyphenate" also rebuilds the list, which rereads the installed fonts and repairs the selection.
 * Font paths are what is stored and compared. The drop handler stands apart and works on the
 * dropped path alone.
 */
#include "rocket/RocketFontList.h"

#include "bookdoc/RocketContainer.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "devfonts/RocketManager.h"
#include "rocket/RocketHelp.h"
#include "rocket/RocketMessages.h"

namespace rocket {
namespace {

constexpr char SysIconsName[] = "sysIcons.rb";

// The hyphenation help, with the window's caption and height or, given
// none, as the help window stands.
void ShowHyphenationHelp(const std::string& caption, float height) {
    const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
    const core::QuickHelp& pages = RocketHelpOf(RocketHelpWindow::Hyphenation);
    RocketHooks().ShowCurrentHelp(core::JoinPath(help, pages.Russian),
                                  core::JoinPath(help, pages.English), caption, height);
}

}  // namespace

void MakeRocketAvaliableFontsList(RocketFontList& list, bool quiet) {
    list = RocketFontList{};
    list.RocketFontFiles = devfonts::InstalledRocketFontPaths();
    list.Names = devfonts::InstalledRocketFontNames(list.RocketFontFiles);
    // A reference into the settings, so assigning to it below changes the stored font itself.
    std::string& stored = core::Settings().RbFont;
    for (size_t i = 0; i < list.RocketFontFiles.size(); ++i)
        if (list.RocketFontFiles[i] == stored) list.Selected = static_cast<int>(i);
    // Without a match Selected is still -1, for instance when the stored font is no longer
    // installed; the first font then takes over both the line and the setting.
    if (!list.RocketFontFiles.empty() && list.Selected < 0) {
        list.Selected = 0;
        stored = list.RocketFontFiles.front();
    }
    if (quiet || !list.RocketFontFiles.empty()) return;
    core::Sounds()->Beep();
    stored.clear();
    ShowHyphenationHelp("", 0);
}

void WarnNoRocketFonts(const RocketControls& c, const RocketFontList& list) {
    if (!c.HypHard.On || !list.Names.empty()) return;
    core::Sounds()->Beep();
    ShowHyphenationHelp(RocketHelpCaption, RocketHelpHeight);
}

bool RocketFontControlsEnabled(const RocketControls& c) {
    return c.HypHard.On;
}

void HypHardClicked(RocketControls& c, RocketFontList& list) {
    if (!c.HypHard.On) return;
    c.HypSoft.On = false;
    MakeRocketAvaliableFontsList(list, false);
    WarnNoRocketFonts(c, list);
}

void HypSoftClicked(RocketControls& c, RocketFontList& list) {
    if (!c.HypSoft.On) return;
    c.HypHard.On = false;
    HypHardClicked(c, list);
}

void AvaliableFontsPicked(RocketFontList& list, int line) {
    // A negative line or one past the end leaves the selection and the stored font as they were.
    if (line < 0 || static_cast<size_t>(line) >= list.RocketFontFiles.size()) return;
    list.Selected = line;
    core::Settings().RbFont = list.RocketFontFiles[static_cast<size_t>(line)];
}

std::string InstallRocketSystemFonts(const std::vector<std::string>& dropped) {
    // Just the first dropped path counts. An empty drop gives an empty name, which fails the
    // comparison below and gets the same message as a wrong file.
    const std::string name =
        dropped.empty() ? "" : core::FileOperation(core::FaFileName, dropped.front());
    if (name != SysIconsName) return RocketMessage(RocketMsg::OnlySysIcons);
    bookdoc::ExtractRbFonts(dropped.front());
    return {};
}

}  // namespace rocket
