#pragma once
// The main window as the windows of the feature folders reach it: the frame
// that hosts them, its book view and status bar, its toolbar buttons and the
// opening of a book. The main window implements it; the start-up wiring hands
// it to the reading view, and a window it owns finds it as its parent.
#include <cstdint>
#include <string>

#include "core/BookOpening.h"

class wxFrame;
class wxStatusBar;
class wxString;
class wxWindow;

namespace html {
class Document;
}
namespace webview {
class WebViewSurface;
}

namespace core {

class MainFrame {
  public:
    virtual ~MainFrame() = default;
    virtual wxFrame& Frame() = 0;
    virtual webview::WebViewSurface& BookView() = 0;
    // The book document of the view; null while none is shown.
    virtual html::Document* FileDoc() const = 0;
    virtual wxStatusBar* StatusBar() const = 0;
    // Status-bar panels by key ("msg", "Lang", "SymNum"); texts are UTF-8.
    virtual void SetStatusPanelText(const std::string& key, const std::string& text) = 0;
    // Switches one of the window's timers on by name.
    virtual void SwitchTimerOn(const std::string& timer) = 0;
    virtual void FocusBookView() = 0;
    // The toolbar button at a place (from 1) takes the picture and tooltip;
    // nothing happens past the last button.
    virtual void SetToolbarButton(int place, int32_t picture, const wxString& tooltip) = 0;
    // Opens the book of the opening (File > Open builds one of mode NewFile).
    virtual void OpenBook(core::BookOpening& opening) = 0;
};

// The main window that owns a window, or null when its owner is another
// window (or none).
MainFrame* MainFrameOf(wxWindow* owner);

}  // namespace core
