#pragma once
// What the main window gives the service slots of the lower folders: its book
// document, its save and open routines, the wait window and the copy command.
// The program's start-up wiring binds them when the window starts.
#include <functional>
#include <string>

#include "core/BookOpening.h"

namespace core {
struct BookSession;
}

namespace html {
class Browser;
class Document;
}  // namespace html

namespace mainwin {

class IToolbar;

class BookWindowServices {
  public:
    virtual ~BookWindowServices() = default;
    // The book document of the view; null while none is shown.
    virtual html::Document* BookDocument() = 0;
    virtual void SaveBookTo(const std::string& path) = 0;
    // The session of the book the window shows, chosen once by the window:
    // its openings fill it.
    virtual core::BookSession& Book() = 0;
    // Opens the book of the opening into the window's session (mainwin::Show_book).
    virtual void OpenBook(core::BookOpening& opening) = 0;
    // Loads the book file again as it stands on disk (after its charset
    // changed): an opening of its own road.
    void ReloadBookFile(const std::string& path) {
        core::BookOpening again{path, core::OpeningMode::EncodingReload};
        OpenBook(again);
    }
    // Shows the wait window with caption and text (UTF-8); "" hides it.
    virtual void ShowWaitWindow(const std::string& caption, const std::string& text) = 0;
    // The view's copy command: the selection goes to the clipboard.
    virtual bool CopySelection() = 0;
    // The hidden browser that reads foreign clipboard content for a paste;
    // null for a window without one.
    virtual html::Browser* PasteBrowser() { return nullptr; }
    // The main toolbar; null for a window without one.
    virtual IToolbar* ToolbarControl() { return nullptr; }
    // Runs work once no call waits on the book view; a window without a
    // view runs it at once.
    virtual void AfterViewWait(const std::function<void()>& work) { work(); }
};

}  // namespace mainwin
