#pragma once
// What the MS Reader window keeps between openings and its small commands
// that need no window: the options read from and stored into the settings,
// the clean-up of the program's own LIT folder, and the help window, which
// the help folder lends.
#include <string>

#include "core/PassedIn.h"

namespace palmlit {

// The option boxes as the window shows them.
struct LitWindowOptions {
    std::string ParIndent = {};
    bool Latin = false, Hyphenate = false, RemoveEmptyLines = false, PocketPc = false;
    std::string LeftMargin = {}, RightMargin = {}, LineHeight = {};
};

// From the settings, the indent clamped to 0..6.
LitWindowOptions LoadLitOptions();
// Into the settings as the window closes: the indent only when its box holds
// a number, the margins as numbers (0 for text that is none).
void StoreLitOptions(const LitWindowOptions& options);

// Deletes the program's own LIT folder, whatever the output folder is.
void CleanLitDir();

class ILitHelpWindow {
  public:
    virtual ~ILitHelpWindow() = default;
    // Shows the quick-help page (a program path) in the help window.
    virtual void ShowCurrentHelp(const std::string& /*caption*/, const std::string& /*page*/) {
        core::NotPassedIn("ILitHelpWindow.ShowCurrentHelp", "navhelp");
    }
    // Without the help window there is none to close.
    virtual void CloseHelpWindow() {}
};
core::PassedIn<ILitHelpWindow>& LitHelpWindow();

// The LIT help page in the interface language.
std::string LitHelpPage();

}  // namespace palmlit
