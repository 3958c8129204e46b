/*
 * Lists the Palm and MobiType fonts of the font folder, keeps the PalmFont setting in step with
 * the selection and opens the help page when there is nothing to choose. MakePalmFontListing only
 * reads the folder, so the batch run can use it without a window; MakePalmAvaliableFontsList adds
 * the changes to the setting, the beep and the help.
 */
#include "palmlit/PalmFontList.h"

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "palmlit/PalmOptions.h"
#include "palmlit/PalmlitHelp.h"

namespace palmlit {
namespace {

void AddPalmFontFiles(PalmFontListing& listing, const std::string& mask,
                      const std::string& chosen) {
    int32_t count = 0;
    const std::vector<std::string> files = core::ListFiles(mask, count);
    for (const std::string& file : files) {
        if (file.empty()) continue;
        // The size before the push is the index this file is about to get. The paths are compared
        // exactly, so a chosen font written in another letter case does not match.
        if (file == chosen) listing.Selected = static_cast<int>(listing.Files.size());
        listing.Files.push_back(file);
        listing.Names.push_back(core::FileOperation(core::FaFileNameNoExtension, file));
    }
}

std::string PalmHelpPage(const std::string& name) {
    return core::JoinPath(core::JoinPath(core::Core().ProgramFolder, "help"), name);
}

}  // namespace

PalmFontListing MakePalmFontListing(const std::string& fontsFolder, const std::string& chosenFont) {
    PalmFontListing listing;
    AddPalmFontFiles(listing, core::JoinPath(fontsFolder, "*.pft"), chosenFont);
    AddPalmFontFiles(listing, core::JoinPath(fontsFolder, "*.mtf"), chosenFont);
    // Selected stays -1 only for an empty list, which lets callers use it as an index once it is
    // not negative.
    if (!listing.Files.empty() && listing.Selected < 0) listing.Selected = 0;
    return listing;
}

core::PassedIn<IPalmWindowWork>& PalmWindowWork() {
    // A static inside the function is built on first use, so the listing at program start below
    // can reach it whatever the order of static initialisation.
    static core::PassedIn<IPalmWindowWork> holder{"IPalmWindowWork", "apps"};
    return holder;
}

namespace {
[[maybe_unused]] const bool PalmWindowWorkListed = core::ListSlotsAtStart(&PalmWindowWork);
}  // namespace

PalmFontListing MakePalmAvaliableFontsList(const std::string& device) {
    // A reference into the settings: assigning to it or clearing it changes the PalmFont setting
    // itself.
    std::string& chosen = core::Settings().PalmFont;
    PalmFontListing listing = MakePalmFontListing(core::Globals().FontsFolder, chosen);
    if (listing.Selected >= 0) chosen = listing.Files[static_cast<size_t>(listing.Selected)];
    // For the Pocket PC an empty list is no obstacle, so the chosen font stays as it was.
    if (listing.Files.empty() && device != DevicePocketPc) {
        if (core::IMsgBoxHost* host = core::MsgBoxHost()) host->Beep();
        chosen.clear();
        const core::QuickHelp& pages = PalmlitHelpOf(PalmlitHelpWindow::PalmHyphenation);
        PalmWindowWork()->ShowCurrentHelp(PalmHelpPage(pages.Russian), PalmHelpPage(pages.English),
                                          pages.Caption);
    }
    return listing;
}

}  // namespace palmlit
