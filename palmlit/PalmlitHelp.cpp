/*
 * Holds the quick-help entries of the Palm and MS Reader windows, lists them with the core help
 * during static initialisation and looks one up by window.
 */
#include "palmlit/PalmlitHelp.h"

namespace palmlit {
namespace {

const std::vector<core::QuickHelp>& PalmlitHelpTable() {
    // The entries must stand in the order of PalmlitHelpWindow, whose value is the index into this
    // table. A new window needs its entry at the matching place.
    static const std::vector<core::QuickHelp> table = {
        {"PalmF",
         "CrafterMakePalmHelpRus.htm",
         "CrafterMakePalmHelpEng.htm",
         "Make Palm or Pocket PC file \"Quick Help\"",
         {"file type",
          "device",
          "lat",
          "book name",
          "paragraph indent (0-6)",
          "latin filename",
          "author in book name",
          "remove empty lines",
          "use long dashes",
          "keep picture sizes",
          "hyphenate",
          "file for CSpotRun",
          "screen width",
          "margins",
          "installed fonts",
          "font manager",
          "load file",
          "go to file",
          "make book",
          "clean palm dir",
          "help"}},
        // Shown when "hyphenate" finds no Palm font installed.
        {"Palm hyphenation fonts",
         "CrafterPalmHypernationsHelpRus.htm",
         "CrafterPalmHypernationsHelpEng.htm",
         "",
         {}},
        {"LitF",
         "CrafterMakeLitHelpRus.htm",
         "CrafterMakeLitHelpEng.htm",
         "Make MS Reader file \"Quick Help\"",
         {"paragraph indent (0-6)", "latin filename", "hyphenate", "remove empty lines",
          "file for Pocket PC", "make book", "read book", "go to file", "help", "clean lit dir"}},
    };
    // Being local to the function, the table is built on the first call, so it is ready whatever
    // order static objects are initialised in.
    return table;
}

// The constant exists for the call in its initialiser. Nothing reads it, hence the attribute.
[[maybe_unused]] const bool PalmlitHelpListed =
    core::ListQuickHelpAtStart("palmlit", &PalmlitHelpTable);

}  // namespace

const core::QuickHelp& PalmlitHelpOf(PalmlitHelpWindow window) {
    // The index is not range-checked. The reference stays valid because the table is never changed
    // after it is built.
    return PalmlitHelpTable()[static_cast<size_t>(window)];
}

}  // namespace palmlit
