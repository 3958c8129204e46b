/*
 * Connects the book view's events to the element properties window and the context menus. The
 * properties window is looked up at each call, so it may open or close in between.
 */
#include "apps/Foliocrafter/start/BookViewWindows.h"

#include "mainwin/ContextMenus.h"
#include "navhelp/forms/ElementPropertiesF.h"

namespace mainwin {

bool BookViewWindows::ElementPropertiesShown() {
    return navhelp::ElementPropertiesF::Current() != nullptr;
}

void BookViewWindows::ShowPointInElementProperties(int32_t x, int32_t y) {
    if (navhelp::ElementPropertiesF* w = navhelp::ElementPropertiesF::Current()) w->ShowPoint(x, y);
}

void BookViewWindows::GetElementProperties(int32_t x, int32_t y, bool fromBook) {
    navhelp::ElementPropertiesF::GetElementProperties(x, y, fromBook ? -1 : 0);
}

void BookViewWindows::ShowReaderContextMenu() {
    // The namespace is needed: the bare name would find this method and call itself without end.
    mainwin::ShowReaderContextMenu();
}

void BookViewWindows::ShowEditorContextMenu() {
    mainwin::ShowEditorContextMenu();
}

void BookViewWindows::ShowTableContextMenu() {
    mainwin::ShowTableContextMenu();
}

void PassBookViewWindows() {
    // Static, so the pointer handed over stays valid after the return.
    static BookViewWindows windows;
    UseBookWindows(&windows);
}

}  // namespace mainwin
