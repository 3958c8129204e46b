// The book view's mouse and keys reach the click selection, the symbol panel
// and the fragment editor's feed of the editing operations and the Book
// Cleaner's find window.
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "cleaner/FindReplace.h"
#include "editops/SelectionHtml.h"
#include "editops/SelectionModel.h"
#include "editops/Symbols.h"
#include "editops/TableCommands.h"
#include "mainwin/BookEvents.h"

namespace mainwin {
namespace {

void BindClickSelection(BookEventServices& h) {
    h.SetClickPoint = [](int32_t x, int32_t y) {
        editops::ClickSelection().ClickPointX = x;
        editops::ClickSelection().ClickPointY = y;
    };
    h.ForgetClickSelection = [](bool range) {
        editops::ClickSelectionState& c = editops::ClickSelection();
        if (range) c.ClickSelectionValid = false;
        c.PlainClickSelection = c.ClickSelectionMade = false;
    };
    h.ClickSelectionExtends = [] {
        const editops::ClickSelectionState& c = editops::ClickSelection();
        return c.PlainClickSelection || c.ClickSelectionMade;
    };
    h.SelectElementAtClick = &editops::SelectElementAtClick;
    h.IsMousePointInTable = &editops::IsMousePointInTable;
}

}  // namespace

void BindBookViewServices() {
    BookEventServices& h = BookEventHooks();
    BindClickSelection(h);
    h.SetSymbolPanelText = &editops::SetSymbolPanelText;
    h.ShowCharCodeAtCaret = &editops::ShowCharCodeAtCaret;
    h.HandleFindReplaceKeys = [](int keyCode, bool shift, bool ctrl, bool alt) {
        return cleaner::HandleFindReplaceKeys(static_cast<uint16_t>(keyCode), shift, ctrl, alt);
    };
    h.EnableFindButton = &cleaner::EnableFindButton;
    h.SendSelectionToFragmentEditor = &editops::SendSelectionToFragmentEditor;
}

}  // namespace mainwin
