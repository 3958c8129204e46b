#include "textlib/HtmlTextState.h"

namespace textlib {

HtmlTextState& HtmlText() {
    static HtmlTextState state;
    return state;
}

void ResetHtmlText() {
    HtmlText() = HtmlTextState{};
}

}  // namespace textlib
