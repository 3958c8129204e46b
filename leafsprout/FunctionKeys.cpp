/*
 * Turns a key code into a function-key number and calls the matching tools window command. F3 goes
 * to the page's box instead, so it is handled before the check that a tools window exists.
 */
#include "leafsprout/FunctionKeys.h"

#include "leafsprout/CropBoxes.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/WindowPorts.h"

namespace leafsprout {

void HandleFunctionKey(int16_t keyCode) {
    IToolsWindow* tools = ToolsWindow();
    // With KeyF1 at 112, code 113 gives 2 and 123 gives 12. Codes outside the handled keys reach
    // the default case and do nothing.
    const int fn = keyCode - KeyF1 + 1;
    if (fn == 3) {
        SetParticularBox();
        return;
    }
    if (!tools) return;
    switch (fn) {
        case 2:
            tools->OpenPdfWithDialog();
            break;
        case 4:
            // CurrentPageIndex counts from 0, while PreviewPage takes the page number from 1.
            tools->PreviewPage(static_cast<int16_t>(Leaf().View.CurrentPageIndex + 1));
            break;
        case 5:
            tools->OpenAdvancedSettings();
            break;
        case 6:
            tools->SaveSelectionAsImage("");
            break;
        case 9:
            tools->StartBook(false);
            break;
        case 11:
            tools->StartBook(true);
            break;
        case 12:
            tools->ShowOutputSummary();
            break;
        default:
            break;
    }
}

}  // namespace leafsprout
