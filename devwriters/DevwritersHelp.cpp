#include "devwriters/DevwritersHelp.h"

#include "bookdoc/CoverFrame.h"

namespace devwriters {
namespace {

// The export windows' cover frame shows its own captions.
std::vector<std::string> WithCoverFrame(std::vector<std::string> captions) {
    for (const std::string& c : bookdoc::CoverFrameCaptions()) captions.push_back(c);
    return captions;
}

const std::vector<core::QuickHelp>& DevwritersHelpTable() {
    static const std::vector<core::QuickHelp> table = {
        {"HiebookF", "CrafterMakeHiebookHelpRus.htm", "CrafterMakeHiebookHelpEng.htm",
         "Make Hiebook file \"Quick Help\"",
         WithCoverFrame({"latin filename", "remove empty lines", "remove pictures",
                         "convert to unicode", "make book", "load book", "go to file",
                         "clean hiebook dir", "help"})},
        {"ImpF", "CrafterMakeImpHelpRus.htm", "CrafterMakeImpHelpEng.htm",
         "Rev Urozeri \"Quick Help\"",
         WithCoverFrame({"hyphenate", "no paragraph separations", "show preview", "clean imp dir",
                         "help", "cancel", "make book"})},
        {"FranklinF",
         "CrafterMakeEBMHelpRus.htm",
         "CrafterMakeEBMHelpEng.htm",
         "Make EBM file \"Quick Help\"",
         {"paragraph indent (0-6)", "remove empty lines", "use long dashes", "keep picture sizes",
          "Russian EBM system", "latin filename", "hyphenate", "installed fonts", "font manager",
          "margins", "clean EBM dir", "help", "make book", "save file as"}},
        // Shown when "hyphenate" finds no eBookMan font installed.
        {"eBookMan hyphenation fonts",
         "CrafterEBMHyphenationsHelpRus.htm",
         "CrafterEBMHyphenationsHelpEng.htm",
         "",
         {}},
        {"PsionF",
         "CrafterMakePsionHelpRus.htm",
         "CrafterMakePsionHelpEng.htm",
         "Make Psion file \"Quick Help\"",
         {"book title", "file type", "paragraph indent (0-6)", "latin filename",
          "remove empty lines", "PPL standard", "dashes length", "max length (symbols)",
          "make book", "clean tcr dir", "help"}},
    };
    return table;
}

[[maybe_unused]] const bool DevwritersHelpListed =
    core::ListQuickHelpAtStart("devwriters", &DevwritersHelpTable);

}  // namespace

const core::QuickHelp& DevwritersHelpOf(DevwritersHelpWindow window) {
    return DevwritersHelpTable()[static_cast<size_t>(window)];
}

}  // namespace devwriters
