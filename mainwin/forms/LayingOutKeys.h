#pragma once
// After a jump over the book (to its start or end) the view may lay the book
// out for many seconds, taking no key meanwhile: keys typed then would land
// in the book, or run the program's shortcuts, when it is done. So the
// window asks the view to answer once it is free; from a short moment on
// until then it shows the wait pointer, says in the status bar that the book
// is being laid out and drops every key typed meanwhile (a dialog keeps its
// keys). The keys go by the moment they were typed, not the moment the
// window gets to them: one typed before the text stood on the screen goes on
// to the book, one typed while it stood is dropped even when the window
// gets to it after the text went.
#include <wx/timer.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "mainwin/forms/MainWindowKeys.h"

namespace webview {
class WebViewSurface;
}

namespace mainwin {

class LayingOutKeys {
  public:
    // setStatus shows a text in the status bar's message and paints it at
    // once; status reads it.
    LayingOutKeys(webview::WebViewSurface& view, std::function<void(const std::string&)> setStatus,
                  std::function<std::string()> status);
    ~LayingOutKeys();
    LayingOutKeys(const LayingOutKeys&) = delete;
    LayingOutKeys& operator=(const LayingOutKeys&) = delete;

    // A key pressed in the window, before any window has it: true when it is
    // dropped (typed while the text stood); a jump key going to the book
    // starts the wait.
    bool Drops(const WindowKey& key, bool pageHasKeys, bool reader);
    bool Shown() const { return shown_; }
    // The moment after a jump the busy state waits before it shows: a view
    // that answers sooner shows none.
    static constexpr int ShowAfterMs = 250;

  private:
    class SoonTimer : public wxTimer {
      public:
        std::function<void()> Run;
        void Notify() override { Run(); }
    };
    void Show();
    void End();
    // Typed (at the display server's time) while the text stood on the screen.
    bool TypedWhileShown(unsigned time) const;
    // The display server's time now.
    unsigned Now() const;

    webview::WebViewSurface& view_;
    std::function<void(const std::string&)> setStatus_;
    std::function<std::string()> status_;
    SoonTimer soon_;
    bool shown_ = false;
    // The display server's times at which the text was put on the screen and
    // taken off it.
    unsigned shownFrom_ = 0, shownUntil_ = 0;
    // The status message the busy text replaced.
    std::string before_;
    // The keys last let through. The view hands a key that the page did not
    // take back to the window, which sees it again (with its first time): it
    // is neither a new jump nor ever dropped (the view would then send the
    // next key typed to the window in its place, and that key would not
    // reach the book).
    std::array<WindowKey, 16> passed_{};
    size_t nextPassed_ = 0;
    bool HandedBack(const WindowKey& key) const;
};

// Ctrl+Home, Ctrl+End, and in the reader, whose pages turn by them, Home and End.
bool IsJumpKey(const WindowKey& key, bool reader);

}  // namespace mainwin
