#pragma once
// The installed Palm fonts of the Palm window: the Palm fonts (*.pft) of the
// font folder, then the MobiType fonts (*.mtf), and which one is chosen.
#include <string>
#include <vector>

#include "core/PassedIn.h"

namespace palmlit {

struct PalmFontListing {
    std::vector<std::string> Names;  // file names without extension, as listed
    std::vector<std::string> Files;  // full paths, parallel to Names
    int Selected = -1;
};

// The list of the font folder with the chosen font file selected; the first
// font when the chosen one is not listed.
PalmFontListing MakePalmFontListing(const std::string& fontsFolder, const std::string& chosenFont);

// What the Palm window reaches of other parts of the program: the font
// manager's window and the help window.
class IPalmWindowWork {
  public:
    virtual ~IPalmWindowWork() = default;
    // Shows the Palm font manager, not modal (the window's tests count it).
    virtual void ShowPalmFontManager() {
        core::NotPassedIn("IPalmWindowWork.ShowPalmFontManager", "apps");
    }
    // The quick-help window with the page of the interface language.
    virtual void ShowCurrentHelp(const std::string& /*russianPage*/,
                                 const std::string& /*englishPage*/,
                                 const std::string& /*caption*/) {
        core::NotPassedIn("IPalmWindowWork.ShowCurrentHelp", "apps");
    }
};
core::PassedIn<IPalmWindowWork>& PalmWindowWork();

// The fonts listed again; with no font at all (not for "Pocket PC") the
// chosen font is forgotten, the system beeps and the help on getting Palm
// fonts opens. The PalmFont setting follows the selection.
PalmFontListing MakePalmAvaliableFontsList(const std::string& device);

}  // namespace palmlit
