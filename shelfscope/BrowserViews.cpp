/*
 * Follows the page events of the main view and the search pane and derives the shown texts and the
 * histories from them. BeforeNavigate decides whether a navigation may go on and marks an address
 * worth recording; DocumentCompleted enters the marked address into the history; TitleChanged
 * supplies a title that arrives later. Each view has its own ViewState, while the message, caption
 * and address in texts are shared, so FocusReceived rewrites them for the view that becomes
 * active. Request flags, start-page flags and histories live in the program-wide Browser() state
 * and are changed through references.
 */
#include "shelfscope/BrowserViews.h"

#include <cctype>

#include "core/InterfaceLanguage.h"
#include "platform/winapi/CodePages.h"

namespace shelfscope {
namespace {

constexpr char StartPageMark[] = "ShelfscopeBlank";

bool Holds(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool StartsWith(const std::string& text, const char* start) {
    return text.rfind(start, 0) == 0;
}

}  // namespace

bool& BrowserViews::Requested(ViewKind kind) {
    return kind == ViewKind::Main ? Browser().mainRequested : Browser().searchRequested;
}

bool& BrowserViews::StartPage(ViewKind kind) {
    return kind == ViewKind::Main ? Browser().mainStartPage : Browser().searchStartPage;
}

BrowsingHistory& BrowserViews::History(ViewKind kind) {
    BrowserSettingsRecord& s = Browser().settings;
    return kind == ViewKind::Main ? s.mainHistory : s.searchHistory;
}

// The engine tells of a focus only when it changes.
void BrowserViews::TakeFocus() {
    focusMain = true;
    if (!mainActive) FocusReceived(ViewKind::Main);
}

void BrowserViews::FocusReceived(ViewKind kind) {
    mainActive = kind == ViewKind::Main;
    texts.addTooltip = mainActive ? "add to library list" : "add to search engines list";
    const ViewState& v = View(kind);
    // A view that has not completed a page has nothing to put back, so the texts on show stay.
    if (v.doneText.empty()) return;
    texts.message = v.doneText;
    texts.caption = v.captionText;
    texts.address = v.address;
}

void BrowserViews::StatusTextChanged(ViewKind kind, const std::string& text) {
    ViewState& v = View(kind);
    // While a page loads, the text is progress for the message line; afterwards it becomes the
    // view's tooltip. The closing "Done" in either language is skipped so that it does not become
    // one.
    if (!v.pageComplete) {
        texts.message = text;
        if (kind == ViewKind::Main) mainStatusText = text;
        v.tooltip.clear();
        return;
    }
    if (text != "Done" && text != "Готово") v.tooltip = text;
}

void BrowserViews::TitleChanged(ViewKind kind, const std::string& title) {
    ViewState& v = View(kind);
    if (kind == ViewKind::Search)
        v.captionText = "Web Search: " + title;
    else
        v.captionText = Holds(title, StartPageMark) ? "Shelfscope" : "Shelfscope: " + title;
    texts.caption = v.captionText;
    BrowsingHistory& h = History(kind);
    // A late title goes in only while the newest entry is still this view's address and has no
    // title. AddHistoryEntry keeps the first title of a known page, so titlePending alone would
    // not protect that title.
    if (v.titlePending && !title.empty() && h.urls[1] == v.address && h.titles[1].empty()) {
        h.titles[1] = title;
        v.titlePending = false;
    }
}

void BrowserViews::PageReadAgain(ViewKind kind, const std::string& url) {
    View(kind).readAgainUrl = url;
}

bool IsBookLink(const std::string& address) {
    static const char* const BookExtensions[] = {"fb2", "zip", "rar", "lit", "prc", "pdb",
                                                 "rb",  "lrf", "imp", "kml", "tcr", "html0",
                                                 "cit", "doc", "rtf", "pdf", "txt"};
    if (address.rfind("http://", 0) != 0) return false;
    std::string path = address.substr(0, address.find_first_of("?#"));
    const size_t hostEnd = path.find('/', 7);
    if (hostEnd == std::string::npos) return false;
    path = path.substr(path.rfind('/') + 1);
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* known : BookExtensions)
        if (ext == known) return true;
    return false;
}

std::string RefusalText(Refusal why, const std::string& url, const std::string& name) {
    const std::string notDownloaded = core::Msg("...not downloaded: ", "...не загружено: ");
    switch (why) {
        case Refusal::WentToBook:
            return notDownloaded + core::Msg("the page went to ", "страница сама перешла на ") +
                   url + core::Msg(" by itself", "");
        case Refusal::LedOnToBook:
            return notDownloaded +
                   core::Msg("the address led on to the book ", "адрес сам перевёл на книгу ") +
                   url;
        case Refusal::SentToSave:
            return notDownloaded + url +
                   core::Msg(" came as a file to save", " пришёл как файл для сохранения") +
                   (name.empty() ? "" : " (" + name + ")");
        case Refusal::PageSaved:
            return notDownloaded +
                   core::Msg("the page asked to save ", "страница сама попросила сохранить ") + url;
        case Refusal::WindowOpened:
            return core::Msg("...not opened: the page asked by itself for a window of ",
                             "...не открыто: страница сама попросила окно для ") +
                   url;
    }
    return "";
}

// Makes escaped letters readable: "%D0%96" becomes the bytes D0 96, which show as "Ж", while "%2F"
// stays because its high digit is under 8.
std::string ShownAddress(const std::string& address) {
    const auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::string shown;
    bool decoded = false;
    for (size_t i = 0; i < address.size(); ++i) {
        const int high = address[i] == '%' && i + 2 < address.size() ? hex(address[i + 1]) : -1;
        const int low = high >= 0 ? hex(address[i + 2]) : -1;
        // Only the bytes of letters beyond ASCII: an escaped "/" or "&" means
        // something else written out.
        if (low < 0 || high < 8) {
            shown += address[i];
            continue;
        }
        shown += static_cast<char>(high * 16 + low);
        decoded = true;
        i += 2;
    }
    // A lone "%C6" decodes to a byte that is not valid UTF-8; the whole address then comes back as
    // it was, not half decoded.
    return decoded && winapi::IsValidUtf8(shown) ? shown : address;
}

bool BrowserViews::BeforeNavigate(ViewKind kind, const std::string& address, int64_t nowMs) {
    ViewState& v = View(kind);
    bool go = true;
    if (kind == ViewKind::Main) {
        v.pageComplete = false;
    } else {
        v.shortAddress = address.size() < ShortestSearchAddress;
        // Too short a search address is cancelled. The flag also makes DocumentCompleted leave the
        // history and the request flag alone.
        if (v.shortAddress) {
            v.pageComplete = false;
            go = false;
        }
    }
    if (go && !Holds(address, StartPageMark)) {
        StartPage(kind) = false;
        // A navigation counts as the user's when it was requested or follows a mouse press by less
        // than ClickedLinkMs. Others, such as a page moving on by itself, leave the earlier
        // address in place. The request is used up here, so it does not mark the navigations that
        // follow.
        if (Requested(kind) || nowMs - v.lastMouseDown < ClickedLinkMs) {
            v.address = address;
            v.historyMark = true;
            Requested(kind) = false;
            texts.address = address;
        }
    }
    texts.message = "...loading " + address + "...";
    return go;
}

void BrowserViews::DownloadBegun(ViewKind kind) {
    View(kind).pageComplete = false;
    // The previous page's late title is no longer awaited; otherwise the new page's title could
    // land in its entry.
    View(kind).titlePending = false;
    if (kind == ViewKind::Main) TakeFocus();
}

void BrowserViews::DownloadCompleted(ViewKind kind) {
    if (kind == ViewKind::Main) TakeFocus();
}

void BrowserViews::DocumentCompleted(ViewKind kind, const std::string& url,
                                     const std::string& title) {
    ViewState& v = View(kind);
    bool isMain = kind == ViewKind::Main;
    if (isMain) texts.address = url;
    // Set before TakeFocus runs below, since FocusReceived copies doneText into the message.
    v.doneText = (isMain ? "Shelfscope Done: " : "Web Search Done: ") + url;
    texts.message = v.doneText;
    v.pageComplete = true;
    if (!isMain && v.shortAddress) return;
    bool counts =
        isMain || (v.address.size() >= ShortestSearchAddress && !Holds(v.address, StartPageMark));
    if (v.historyMark && counts) {
        v.historyMark = false;
        // The entry gets the address that was asked for, not the url the page ended at after a
        // redirect; the main view's address box then shows it too.
        AddHistoryEntry(History(kind), title, v.address);
        v.titlePending = title.empty();
        if (isMain) texts.address = v.address;
    }
    // Has to follow AddHistoryEntry, because it compares the url with the entry at position 1.
    RetitleReadAgain(kind, url, title);
    if (isMain) TakeFocus();
    Requested(kind) = false;
}

void BrowserViews::RetitleReadAgain(ViewKind kind, const std::string& url,
                                    const std::string& title) {
    ViewState& v = View(kind);
    BrowsingHistory& h = History(kind);
    const bool same = !v.readAgainUrl.empty() && v.readAgainUrl == url && h.urls[1] == url;
    // The mark is cleared whether or not it matched, so it serves a single completed page.
    v.readAgainUrl.clear();
    if (!same) return;
    // AddHistoryEntry would keep the old title, so a page read again gets its new one here; if
    // that is empty, TitleChanged may still fill it in.
    h.titles[1] = title;
    v.titlePending = title.empty();
}

std::string BrowserViews::EnterAddress(const std::string& text) {
    return text;
}

std::optional<std::string> BrowserViews::Go(const std::string& text) {
    if (!StartsWith(text, "ftp") && !StartsWith(text, "http")) return std::nullopt;
    Browser().mainRequested = true;
    return text;
}

std::pair<ViewKind, std::string> BrowserViews::PickRecent(int item) {
    ViewKind kind = Active();
    BrowsingHistory& h = History(kind);
    // Menu items count from 0 and history positions from 1, so item 2 is entry 3. The two agree
    // because RecentMenu compacts the stored history before making the captions. An item out of
    // range moves nothing.
    MoveHistoryEntryToFront(h.titles, item + 1);
    MoveHistoryEntryToFront(h.urls, item + 1);
    Requested(kind) = true;
    return {kind, h.urls.size() > 1 ? h.urls[1] : std::string()};
}

HistoryMenu BrowserViews::RecentMenu() {
    ViewKind kind = Active();
    return BuildHistoryMenu(History(kind), StartPage(kind));
}

}  // namespace shelfscope
