#pragma once
// The program-wide values of the element browser that other windows read.
#include <cstdint>
#include <string>

namespace navhelp {

struct ElementBrowserState {
    // True from the window's loading to its closing.
    bool ElementBrowserOpen = false;
    // The row to select again after an automatic refresh; -1 for none.
    int16_t ElementBrowserSavedRow = -1;
    // The valid paragraph ends with their character codes decoded (code-page
    // bytes); made when the browser loads and by the editor's "done".
    std::string DecodedValidParagraphEnds;
};

ElementBrowserState& Browser();
void ResetBrowser();

}  // namespace navhelp
