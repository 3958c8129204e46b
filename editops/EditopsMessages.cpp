#include "editops/EditopsMessages.h"

#include "core/TextTable.h"

namespace editops {

namespace {

constexpr core::TextEntry<WinText> WindowTexts[] = {
    {WinText::InsertTable, " insert table"},
    {WinText::Apply, "apply"},
    {WinText::Close, "close"},
};

}  // namespace

const char* WinCaption(WinText id) {
    return core::TextOf(WindowTexts, id);
}

}  // namespace editops
