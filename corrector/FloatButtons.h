#pragma once
// The four command toolbars of the floating corrector window as data: each
// button's key, tooltip, picture and the command of the main window's table
// that its click runs with the arguments the menus pass.
#include <string>
#include <vector>

namespace corrector {

enum class FloatToolbar { Correct, Format, UpDown, Ebooks };

struct FloatButton {
    std::string Key, Tooltip;
    int Picture = 0;
    // Empty for the two-state "click select", which the window handles.
    std::string Command;
    std::vector<std::string> Args = {};
};

const std::vector<FloatButton>& FloatButtons(FloatToolbar bar);

// A button whose command the table does not hold yet is greyed.
bool FloatButtonEnabled(const FloatButton& button);

// The command and arguments of a button (the help pages in the program folder).
std::vector<std::string> FloatButtonArgs(const FloatButton& button);

// A click on a button of `bar` by its key; `pressed` is the state a two-state
// button has after the click. A key of no button does nothing.
void ClickFloatButton(FloatToolbar bar, const std::string& key, bool pressed);

// The mode buttons' looks from the settings.
struct ModeButtonLook {
    int Picture = 0;
    bool Pressed = false;
    std::string Tooltip;
};
ModeButtonLook ScrollButtonLook();
ModeButtonLook SelectionModeButtonLook();

}  // namespace corrector
