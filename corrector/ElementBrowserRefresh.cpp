/*
 * Reloads the element browser through a hook, so with the window closed or its auto refresh off
 * nothing happens beyond the check.
 */
#include "corrector/ElementBrowserRefresh.h"

namespace corrector {

namespace {
[[maybe_unused]] const bool BrowserSlotsListed = core::ListSlotsAtStart(&ElementBrowserHooks);
}

ElementBrowserServices& ElementBrowserHooks() {
    static ElementBrowserServices hooks;
    return hooks;
}

void RefreshElementBrowser() {
    ElementBrowserList* browser = ElementBrowserHooks().OpenElementBrowser();
    if (!browser || !browser->AutoRefresh()) return;
    const int count = browser->Reload();
    const int index = browser->ListIndex();
    // Index 7 with 5 entries left selects entry 4; an emptied list gives 0 - 1 = -1, which selects
    // none.
    if (index < 0)
        browser->SelectEntry(-1);
    else
        browser->SelectEntry(index > count - 1 ? count - 1 : index);
    if (browser->VerticalScrollPos() >= 1) browser->ScrollPageDown();
}

}  // namespace corrector
