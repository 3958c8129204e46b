#include "formshifter/FormshifterHelp.h"

namespace formshifter {
namespace {

const std::vector<core::QuickHelp>& FormshifterHelpTable() {
    static const std::vector<core::QuickHelp> table = {
        {"ShifterWindow",
         "FormshifterHelpRus.htm",
         "FormshifterHelpEng.htm",
         "Formshifter \"Quick Help\"",
         {"open",
          "save file",
          "save file as",
          "find/replace text",
          "undo",
          "redu",
          "change font",
          "upper case",
          "lower case",
          "tab selected text",
          "convert html to text",
          "automatic text converter",
          "koi to win1251",
          "alt to win1251",
          "iso to win1251",
          "mac to win1251",
          "rename file (latin letters)",
          "rename original file (latin letters)",
          "rename multiple files (latin letters)",
          "help"}},
    };
    return table;
}

[[maybe_unused]] const bool FormshifterHelpListed =
    core::ListQuickHelpAtStart("formshifter", &FormshifterHelpTable);

}  // namespace

const core::QuickHelp& FormshifterHelpOf(FormshifterHelpWindow window) {
    return FormshifterHelpTable()[static_cast<size_t>(window)];
}

}  // namespace formshifter
