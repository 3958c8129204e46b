/*
 * Passes help calls made through the core interface on to the shared HelpForm, and sets up that
 * route and the help folders at program start.
 */
#include "navhelp/forms/PairHelpWindow.h"

#include "core/CoreState.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "navhelp/forms/HelpForm.h"

namespace navhelp {

void PairHelpWindow::ShowCurrentHelp(const std::string& russian, const std::string& english,
                                     const std::string& caption) {
    HelpForm::ShowCurrentHelp({russian, english, caption});
}

void PairHelpWindow::CloseHelpWindow() {
    HelpForm::CloseHelpWindow();
}

void UseProgramHelpWindow() {
    // Static, so that the address given to Use stays valid after this function returns.
    static PairHelpWindow help;
    core::HelpWindow().Use(&help);
    core::GlobalDefinitions& g = core::Globals();
    g.HelpFolder = core::JoinPath(core::Core().ProgramFolder, "help");
    g.HelpTmpFolder = core::JoinPath(g.HelpFolder, "tmp");
}

}  // namespace navhelp
