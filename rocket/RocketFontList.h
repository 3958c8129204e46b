#pragma once
// The hyphenation choices of the Rocket export window: "hyphenate" with the
// installed Rocket fonts and the orientation, or soft hyphens, never both;
// the device's system fonts installed from a dropped "sysIcons.rb".
#include <string>
#include <vector>

#include "rocket/RocketWindowRules.h"

namespace rocket {

// "installed fonts": the names shown and, at the same index, the files.
struct RocketFontList {
    std::vector<std::string> Names;
    std::vector<std::string> RocketFontFiles;
    int Selected = -1;
};

// Lists the installed Rocket fonts, in the order the Rocket font manager
// lists them, so that a line means the same font in both windows. The
// stored font is selected, else the first one (then stored). Empty and not
// quiet: a beep, the stored font dropped and the hyphenation help shown.
void MakeRocketAvaliableFontsList(RocketFontList& list, bool quiet);
// "hyphenate" ticked over an empty list: a beep and the hyphenation help.
void WarnNoRocketFonts(const RocketControls& c, const RocketFontList& list);

// The five font controls follow "hyphenate".
bool RocketFontControlsEnabled(const RocketControls& c);
// "hyphenate" clicked: soft hyphens cleared and the fonts listed when ticked.
void HypHardClicked(RocketControls& c, RocketFontList& list);
// "soft hyphenation" clicked: ticked, "hyphenate" is cleared.
void HypSoftClicked(RocketControls& c, RocketFontList& list);
// A line of the list picked: its font becomes the stored one.
void AvaliableFontsPicked(RocketFontList& list, int line);

// A drop on the list: only a file named exactly "sysIcons.rb" is taken; its
// device fonts are written into the fonts folder. The message for any other
// file, "" when taken.
std::string InstallRocketSystemFonts(const std::vector<std::string>& dropped);

}  // namespace rocket
