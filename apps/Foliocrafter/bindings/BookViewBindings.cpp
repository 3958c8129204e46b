// The book view's mouse and keys reach the click selection, the symbol panel,
// the table and drag edits and the fragment editor's feed of the editing
// operations and the Book Cleaner's find window.
#include "apps/Foliocrafter/bindings/BookViewSinks.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "cleaner/FindReplace.h"
#include "editops/ColumnResize.h"
#include "editops/DragDrop.h"
#include "editops/SelectionHtml.h"
#include "editops/SelectionModel.h"
#include "editops/Symbols.h"
#include "editops/TableCommands.h"

namespace mainwin {

bool BookViewEditing::EditInlinePictureOnDblClick(html::Document& doc, const std::string& nodeName,
                                                  html::Element* element) {
    // The namespace must stay in these forwarding calls: a bare name would find the member itself
    // first, and with the same arguments it would call itself without end.
    return editops::EditInlinePictureOnDblClick(doc, nodeName, element);
}

bool BookViewEditing::SelectTableElementOnDblClick(html::Document& doc, const std::string& nodeName,
                                                   const std::string& selectionType) {
    return editops::SelectTableElementOnDblClick(doc, nodeName, selectionType);
}

bool BookViewEditing::TrackTableUnderMouse(html::Document& doc, const std::string& nodeName,
                                           int32_t x, int32_t y) {
    return editops::TrackTableUnderMouse(doc, nodeName, x, y);
}

void BookViewEditing::MoveDraggedElements(html::Document& doc, int32_t x, int32_t y) {
    editops::MoveDraggedElements(doc, x, y);
}

void BookViewEditing::SendSelectionToFragmentEditor(html::Document& doc) {
    editops::SendSelectionToFragmentEditor(doc);
}

// The point lives in the shared click selection state, not in this object.
// InsertPageBreakAndForgetClick later overwrites the same two fields with the release point, so a
// reader gets whichever was stored last.
void BookViewEditing::SetClickPoint(int32_t x, int32_t y) {
    editops::ClickSelection().ClickPointX = x;
    editops::ClickSelection().ClickPointY = y;
}

// Two of the flags are dropped on every call, ClickSelectionValid only when range is true. With
// all three set, a call with false leaves ClickSelectionValid on and turns the other two off.
void BookViewEditing::ForgetClickSelection(bool range) {
    editops::ClickSelectionState& c = editops::ClickSelection();
    if (range) c.ClickSelectionValid = false;
    c.PlainClickSelection = c.ClickSelectionMade = false;
}

// Either flag is enough, and both are the ones ForgetClickSelection clears, so the answer right
// after that call is false. ClickSelectionValid has no say here, even when it is still on.
bool BookViewEditing::ClickSelectionExtends() {
    const editops::ClickSelectionState& c = editops::ClickSelection();
    return c.PlainClickSelection || c.ClickSelectionMade;
}

void BookViewEditing::SelectElementAtClick(html::Document& doc, bool shift) {
    editops::SelectElementAtClick(doc, shift);
}

bool BookViewEditing::IsMousePointInTable(html::Document& doc, int32_t x, int32_t y) {
    return editops::IsMousePointInTable(doc, x, y);
}

void BookViewEditing::SetSymbolPanelText(const std::string& text) {
    editops::SetSymbolPanelText(text);
}

void BookViewEditing::ShowCharCodeAtCaret(html::Document& doc, const std::string& form, bool copy,
                                          bool panelOnly) {
    editops::ShowCharCodeAtCaret(doc, form, copy, panelOnly);
}

bool BookViewEditing::HandleFindReplaceKeys(int keyCode, bool shift, bool ctrl, bool alt) {
    // The cast keeps the low 16 bits of the key code: 70 arrives as 70, while 65606 would arrive
    // as 70 too.
    return cleaner::HandleFindReplaceKeys(static_cast<uint16_t>(keyCode), shift, ctrl, alt);
}

void BookViewEditing::EnableFindButton() {
    cleaner::EnableFindButton();
}

void BindBookViewServices() {
    // Only the address is handed over, so the object is static and stays valid after this function
    // returns. A second call passes the same object again.
    static BookViewEditing editing;
    UseBookEditing(&editing);
}

}  // namespace mainwin
