#include "navhelp/forms/PairHelpWindow.h"

#include "navhelp/forms/HelpForm.h"

namespace navhelp {

void PairHelpWindow::ShowCurrentHelp(const std::string& russian, const std::string& english,
                                     const std::string& caption) {
    HelpForm::ShowCurrentHelp({russian, english, caption});
}

void PairHelpWindow::CloseHelpWindow() {
    HelpForm::CloseHelpWindow();
}

}  // namespace navhelp
