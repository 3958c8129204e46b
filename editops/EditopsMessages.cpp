#include "editops/EditopsMessages.h"

namespace editops {

namespace {

struct WindowTextEntry {
    WinText Id;
    const char* Text;
};

constexpr WindowTextEntry WindowTexts[] = {
    {WinText::InsertTable, " insert table"},
    {WinText::Apply, "apply"},
    {WinText::Close, "close"},
};

}  // namespace

const char* WinCaption(WinText id) {
    for (const WindowTextEntry& e : WindowTexts)
        if (e.Id == id) return e.Text;
    return "";
}

}  // namespace editops
