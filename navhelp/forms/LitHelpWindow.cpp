#include "navhelp/forms/LitHelpWindow.h"

#include "navhelp/forms/HelpForm.h"

namespace navhelp {

// The page names one language of a pair; the window shows the user's.
void LitHelpWindow::ShowCurrentHelp(const std::string& caption, const std::string& page) {
    const HelpPair pair = PairOfPage(page);
    HelpForm::ShowCurrentHelp({pair.Russian, pair.English, caption});
}

void LitHelpWindow::CloseHelpWindow() {
    HelpForm::CloseHelpWindow();
}

}  // namespace navhelp
