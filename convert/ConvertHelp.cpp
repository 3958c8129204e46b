/*
 * Lists the convert windows' quick help with the core at program start and hands out one window's
 * entry on request. The table has one row per window, and the captions in a row come from
 * WinCaption instead of being typed again here.
 */
#include "convert/ConvertHelp.h"

#include "convert/ConvertMessages.h"

namespace convert {
namespace {

// The spell check window's labels and buttons, those of the dictionary
// editor among them.
std::vector<std::string> SpellCheckCaptions() {
    std::vector<std::string> captions;
    for (WinText t :
         {WinText::FoundWord, WinText::ReplaceBy, WinText::Start, WinText::Replace, WinText::Ignore,
          WinText::Cancel, WinText::Add, WinText::Edit, WinText::SelIni, WinText::Help,
          WinText::Remove, WinText::ClearAll, WinText::Done})
        captions.push_back(WinCaption(t));
    return captions;
}

const std::vector<core::QuickHelp>& ConvertHelpTable() {
    static const std::vector<core::QuickHelp> table = {
        {"SpellCheckF", "CrafterSpellHelpRus.htm", "CrafterSpellHelpEng.htm",
         "Spell Check \"Quick Help\"", SpellCheckCaptions()},
    };
    return table;
}

[[maybe_unused]] const bool ConvertHelpListed =
    core::ListQuickHelpAtStart("convert", &ConvertHelpTable);

}  // namespace

const core::QuickHelp& ConvertHelpOf(ConvertHelpWindow window) {
    // The window's enum value is the row number, so the rows must stand in enum order.
    return ConvertHelpTable()[static_cast<size_t>(window)];
}

}  // namespace convert
