#pragma once
// The element browser brought up to date after a command that added or
// removed elements.
#include <cstdint>

#include "core/ServiceSlot.h"

namespace corrector {

// The open element browser window as the refresh sees it.
class ElementBrowserList {
  public:
    virtual ~ElementBrowserList() = default;
    // Its "auto refresh" box is ticked.
    virtual bool AutoRefresh() const = 0;
    // The entry chosen last, -1 for none (the browser owns it).
    virtual int16_t ListIndex() const = 0;
    // Lists the book's elements again, keeping the remembered entry; the
    // number of entries.
    virtual int Reload() = 0;
    // Selects an entry; -1 selects none.
    virtual void SelectEntry(int index) = 0;
    virtual int VerticalScrollPos() const = 0;
    virtual void ScrollPageDown() = 0;
};

struct ElementBrowserServices {
    // The element browser window while it is open, nullptr otherwise.
    // Stand-in: nullptr, as while the window is closed.
    core::ServiceSlot<ElementBrowserList*()> OpenElementBrowser{
        "ElementBrowserServices.OpenElementBrowser", "navhelp", core::NothingToDo};
};
ElementBrowserServices& ElementBrowserHooks();

// Reloads the open element browser when its auto refresh is on and selects
// the previous entry again, the last one when the list got shorter.
void RefreshElementBrowser();

}  // namespace corrector
