#pragma once
// The windows the book view's events show: the element properties window and
// the main window's context menus.
#include "mainwin/BookEvents.h"

namespace mainwin {

class BookViewWindows : public IBookWindows {
  public:
    // Open or not: the pointer's moves go to it only while it is.
    bool ElementPropertiesShown() override;
    void ShowPointInElementProperties(int32_t x, int32_t y) override;
    void GetElementProperties(int32_t x, int32_t y, bool fromBook) override;
    void ShowReaderContextMenu() override;
    void ShowEditorContextMenu() override;
    void ShowTableContextMenu() override;
};

// Passes the program's one BookViewWindows in (part of BindFrameServices).
void PassBookViewWindows();

}  // namespace mainwin
