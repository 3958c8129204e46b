/*
 * Builds the help entries for the corrector's two windows, registers them with core during static
 * initialisation, and hands out one by window. Both the registration and the lookup go through the
 * same function, so they share one table.
 */
#include "corrector/CorrectorHelp.h"

#include "corrector/FloatButtons.h"

namespace corrector {
namespace {

// The floating window's buttons show pictures: a person knows each by its
// tooltip. Then the caption buttons and the right-click menu.
std::vector<std::string> CorrectorCaptions() {
    std::vector<std::string> captions;
    for (FloatToolbar bar :
         {FloatToolbar::Format, FloatToolbar::Correct, FloatToolbar::UpDown, FloatToolbar::Ebooks})
        for (const FloatButton& b : FloatButtons(bar))
            if (!b.Tooltip.empty()) captions.push_back(b.Tooltip);
    for (const char* c : {"advanced mouse selection", "simple mouse selection", "shrink/expand",
                          "close", "put on top", "move with main window", "move inside screen"})
        captions.push_back(c);
    return captions;
}

const std::vector<core::QuickHelp>& CorrectorHelpTable() {
    // Built on the first call and kept, so the references handed out stay valid. Rows must stay in
    // the order of CorrectorHelpWindow.
    static const std::vector<core::QuickHelp> table = {
        {"ToolFloatF", "BookCorrectorHelpRus.htm", "BookCorrectorHelpEng.htm",
         "Book Corrector Help", CorrectorCaptions()},
        {"FontsReaderF",
         "CrafterChangeFontHelpRus.htm",
         "CrafterChangeFontHelpEng.htm",
         "Fonts \"Quick Help\"",
         {"font name", "font size", "bold", "add", "remove", "default", "undo", "undo all",
          "help"}},
    };
    return table;
}

// Nothing reads this constant; its initialiser is there to run the registration.
[[maybe_unused]] const bool CorrectorHelpListed =
    core::ListQuickHelpAtStart("corrector", &CorrectorHelpTable);

}  // namespace

const core::QuickHelp& CorrectorHelpOf(CorrectorHelpWindow window) {
    // The enum value is the row number: Corrector is 0, the "ToolFloatF" row, and Fonts is 1.
    return CorrectorHelpTable()[static_cast<size_t>(window)];
}

}  // namespace corrector
