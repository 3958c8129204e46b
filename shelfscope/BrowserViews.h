#pragma once
// The two views of the browser window (main view and search pane) as events
// come from them: what the shared address box, window caption and status
// message show, which navigations enter a history, and the address row's
// commands. The window feeds the engine's events in and shows the texts.
#include <cstdint>
#include <optional>
#include <string>

#include "shelfscope/BrowserState.h"

namespace shelfscope {

enum class ViewKind { Main, Search };

struct ViewState {
    std::string address;
    bool historyMark = false;
    bool pageComplete = false;
    std::string captionText;
    std::string doneText;
    std::string tooltip;
    int64_t lastMouseDown = -1000000;  // milliseconds
    bool shortAddress = false;
    // The entry this view's last completion added still waits for its title
    // (the engine may tell the title after the completion).
    bool titlePending = false;
    // The page being read again in another charset, whose history entry takes
    // the title it shows then.
    std::string readAgainUrl;
};

// What the window shows; the views' events change it.
struct WindowTexts {
    std::string message;
    std::string caption = "Shelfscope";
    std::string address;
    std::string addTooltip = "add to library list";
};

inline constexpr int64_t ClickedLinkMs = 100;

// A web address of a book or archive file, which the views cannot show: a
// click on it becomes a download, as a link dropped on the mouth does.
bool IsBookLink(const std::string& address);
// What a view was kept from doing by itself, as the status line tells it.
enum class Refusal {
    WentToBook,    // the page went to a book by itself (a refresh, a frame, a script)
    LedOnToBook,   // the address asked for answered with the way to a book
    SentToSave,    // the address came as a file to save
    PageSaved,     // the page started a download of its own
    WindowOpened,  // the page asked for a window by itself
};
// The status line's text of a refusal: `url` the address refused, `name`
// the file name it came with ("" for none).
std::string RefusalText(Refusal why, const std::string& url, const std::string& name = "");
// An address as the address box shows it: the escapes of a UTF-8 name
// beyond ASCII (a Cyrillic file name) as the letters they stand for.
std::string ShownAddress(const std::string& address);
inline constexpr size_t ShortestSearchAddress = 10;

class BrowserViews {
  public:
    ViewState main, search;
    bool mainActive = true;
    std::string mainStatusText;
    WindowTexts texts;
    // Set when the main view should take the keyboard focus; the window
    // clears it after doing so.
    bool focusMain = false;

    ViewState& View(ViewKind kind) { return kind == ViewKind::Main ? main : search; }
    ViewKind Active() const { return mainActive ? ViewKind::Main : ViewKind::Search; }

    void FocusReceived(ViewKind kind);
    void StatusTextChanged(ViewKind kind, const std::string& text);
    void TitleChanged(ViewKind kind, const std::string& title);
    // False when the navigation is cancelled.
    bool BeforeNavigate(ViewKind kind, const std::string& address, int64_t nowMs);
    void DownloadBegun(ViewKind kind);
    void DownloadCompleted(ViewKind kind);
    // The view's location (URL and page title) at the completion.
    void DocumentCompleted(ViewKind kind, const std::string& url, const std::string& title);
    void MouseDown(ViewKind kind, int64_t nowMs) { View(kind).lastMouseDown = nowMs; }
    // The view's page at `url` is read again in another charset: the history
    // entry it made takes the title the page then shows.
    void PageReadAgain(ViewKind kind, const std::string& url);

    // Enter in the address box: the address the main view opens.
    std::string EnterAddress(const std::string& text);
    // "go": the address to open when it begins with "ftp" or "http".
    std::optional<std::string> Go(const std::string& text);
    // A recent-pages menu item (from 0): the view and the address it opens.
    std::pair<ViewKind, std::string> PickRecent(int item);
    // The menu of the active view's history.
    HistoryMenu RecentMenu();

  private:
    bool& Requested(ViewKind kind);
    void RetitleReadAgain(ViewKind kind, const std::string& url, const std::string& title);
    bool& StartPage(ViewKind kind);
    BrowsingHistory& History(ViewKind kind);
    void TakeFocus();
};

}  // namespace shelfscope
