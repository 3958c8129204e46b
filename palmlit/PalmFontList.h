#pragma once
// The installed Palm fonts of the Palm window: the Palm fonts (*.pft) of the
// font folder, then the MobiType fonts (*.mtf), and which one is chosen.
#include <string>
#include <vector>

#include "core/ServiceSlot.h"

namespace palmlit {

struct PalmFontListing {
    std::vector<std::string> Names;  // file names without extension, as listed
    std::vector<std::string> Files;  // full paths, parallel to Names
    int Selected = -1;
};

// The list of the font folder with the chosen font file selected; the first
// font when the chosen one is not listed.
PalmFontListing MakePalmFontListing(const std::string& fontsFolder, const std::string& chosenFont);

// What the Palm window reaches of other parts of the program. The font
// manager window fills its entry at start-up.
struct PalmWindowServices {
    // Shows the Palm font manager, not modal (the window's tests count it).
    core::ServiceSlot<void()> ShowPalmFontManager{"PalmWindowServices.ShowPalmFontManager",
                                                  "devfonts"};
    // The quick-help window with the page of the interface language.
    core::ServiceSlot<void(const std::string& russianPage, const std::string& englishPage,
                           const std::string& caption)>
        ShowCurrentHelp{"PalmWindowServices.ShowCurrentHelp", "navhelp"};
};
PalmWindowServices& PalmServices();
void ResetPalmServices();

// The fonts listed again; with no font at all (not for "Pocket PC") the
// chosen font is forgotten, the system beeps and the help on getting Palm
// fonts opens. The PalmFont setting follows the selection.
PalmFontListing MakePalmAvaliableFontsList(const std::string& device);

}  // namespace palmlit
