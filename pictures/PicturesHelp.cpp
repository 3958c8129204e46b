/*
 * Describes the quick help of the two pictures windows, hands that table to core as the program
 * starts, and opens a window's page on request. Captions come from the same texts as the windows'
 * labels, so both change together.
 */
#include "pictures/PicturesHelp.h"

#include "core/CoreState.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "pictures/ColorPicker.h"
#include "pictures/PicturesMessages.h"

namespace pictures {
namespace {

// The colour list offers the reading view's progress bar colours beside the
// text and background colours.
std::vector<std::string> ColorsCaptions() {
    std::vector<std::string> captions = PickerTargetNames(false, false);
    captions.push_back(WinCaption(WinText::Help));
    return captions;
}

std::vector<std::string> InsertPictureCaptions() {
    std::vector<std::string> captions;
    for (WinText t :
         {WinText::Browse, WinText::FromClip, WinText::File, WinText::Src, WinText::Align,
          WinText::KeepRatio, WinText::InLine, WinText::Insert, WinText::Width, WinText::Delete,
          WinText::Undo, WinText::RbPrevew, WinText::Help})
        captions.push_back(WinCaption(t));
    for (const char* c : {"border", "hspace", "vspace", "height"}) captions.push_back(c);
    return captions;
}

// The rows must stand in the order of PicturesHelpWindow, because PicturesHelpOf uses the enum
// value as index: Colors is row 0, InsertPicture row 1. Being a local static, the table is built
// at the first call, whichever start-up code makes it.
const std::vector<core::QuickHelp>& PicturesHelpTable() {
    static const std::vector<core::QuickHelp> table = {
        {"ColorsF1", "CrafterColorsHelpRus.htm", "CrafterColorsHelpEng.htm",
         WinCaption(WinText::HTMLColorsQuickHelp), ColorsCaptions()},
        {"InsertHTMLPicture", "CrafterInsertPictureHelpRus.htm", "CrafterInsertPictureHelpEng.htm",
         "Insert/Edit \"Quick Help\"", InsertPictureCaptions()},
    };
    return table;
}

// The variable exists only so that its initialiser makes the call at start-up; its value is not
// read here.
[[maybe_unused]] const bool PicturesHelpListed =
    core::ListQuickHelpAtStart("pictures", &PicturesHelpTable);

}  // namespace

const core::QuickHelp& PicturesHelpOf(PicturesHelpWindow window) {
    return PicturesHelpTable()[static_cast<size_t>(window)];
}

// Both language pages are passed on with full paths under the program's help folder.
void ShowPicturesHelp(PicturesHelpWindow window) {
    const core::QuickHelp& pages = PicturesHelpOf(window);
    const std::string help = core::JoinPath(core::Core().ProgramFolder, "help");
    core::HelpWindow()->ShowCurrentHelp(core::JoinPath(help, pages.Russian),
                                        core::JoinPath(help, pages.English), pages.Caption);
}

}  // namespace pictures
