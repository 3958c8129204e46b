/*
 * Hands each call the spell check makes on its surroundings straight on to the reading view, the
 * help window or the editing operations, and keeps no state of its own.
 */
#include "apps/Foliocrafter/start/SpellCheckSurroundings.h"

#include "editops/Transforms.h"
#include "navhelp/forms/HelpForm.h"
#include "readview/PageScroll.h"

namespace mainwin {

void SpellCheckSurroundings::ApplyScrollType() {
    readview::ApplyScrollType();
}

void SpellCheckSurroundings::ShowCurrentHelp(const std::string& russian, const std::string& english,
                                             const std::string& caption) {
    // The braces match by position: Russian page, English page, caption.
    navhelp::HelpForm::ShowCurrentHelp({russian, english, caption});
}

void SpellCheckSurroundings::CloseHelpWindow() {
    navhelp::HelpForm::CloseHelpWindow();
}

void SpellCheckSurroundings::ScrollWordIntoView(const html::TextRange* range, html::Document* doc) {
    editops::ScrollFoundRangeIntoView(range, doc);
}

}  // namespace mainwin
