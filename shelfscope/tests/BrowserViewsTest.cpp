// The browser window's logic without a window: the layout and its splitter,
// the browsing histories and their menu, and the two views on recorded
// engine events.
#include <gtest/gtest.h>

#include "core/TempProgramFolder.h"
#include "shelfscope/BrowserLayout.h"
#include "shelfscope/BrowserViews.h"

using namespace shelfscope;

namespace {

// Drives the browser's layout, histories and page views with plain numbers and strings in place of
// a window and an engine. Layout results feed the splitter, which edits a layout during a drag and
// hands back the new pane width. The view tests send engine events in order and then look at the
// window texts and at the histories kept in Browser(), which is shared and therefore reset before
// each of them. The last tests check how addresses are classified and displayed.
BrowserLayout Lay(double width, bool search, double& searchWidth) {
    LayoutInput in;
    in.outerWidth = width;
    in.innerWidth = width - 8;
    in.innerHeight = 500;
    in.statusHeight = 20;
    in.searchVisible = search;
    return LayOutBrowser(in, TopRowSizes{}, searchWidth);
}

TEST(BrowserLayoutPass, WindowMinimumsAndTheThirdRule) {
    double searchWidth = 200;
    // A window of 300 is below the minimum, so the layout answers with the smallest outer width
    // instead of the one given.
    EXPECT_NEAR(Lay(300, false, searchWidth).outerWidth, 546.4, 1e-9);
    BrowserLayout l = Lay(1000, true, searchWidth);
    // The width is passed by reference: the 200 asked for is less than a third of 1000, and the
    // layout writes the raised value back to the caller.
    EXPECT_NEAR(searchWidth, 1000.0 / 3, 1e-9);
    EXPECT_NEAR(l.search.width, 1000.0 / 3, 1e-9);
    // The main view starts after the pane and the separator, at 333.33 + 2.67 = 336, and fills the
    // rest of the inner width, 992 - 336 = 656.
    EXPECT_NEAR(l.browser.left, 1000.0 / 3 + 40.0 / 15, 1e-9);
    EXPECT_NEAR(l.browser.width, 992 - 1000.0 / 3 - 40.0 / 15, 1e-9);
    // The inner height of 500 loses 20 to the status line and 20 to the toolbar.
    EXPECT_EQ(l.paneHeight, 460);
    // Hidden, the main view takes the whole width below the toolbar.
    l = Lay(1000, false, searchWidth);
    EXPECT_EQ(l.browser.left, 0);
    EXPECT_EQ(l.browser.width, 992);
    EXPECT_EQ(l.browser.top, 20);
    EXPECT_EQ(l.search.width, 0);
    EXPECT_NEAR(l.address.width, 1000 - 335.4 - 60 - 42 - 10, 1e-9);
    EXPECT_NEAR(l.downBut.left, l.mouth.left + 43, 1e-9);
}

TEST(BrowserLayoutPass, SplitterPressMoveAndRelease) {
    double searchWidth = 400;
    // 400 is already more than a third of 1000, so the layout keeps it and the drags start from
    // there.
    BrowserLayout l = Lay(1000, true, searchWidth);
    const double sep = 40.0 / 15;
    struct Case {
        std::vector<double> moves;
        double searchWidthAfter;
    };
    const std::vector<Case> cases = {
        {{}, 400},                  // no move: the views stay
        {{-250}, 150},              // a 150-pixel pane
        {{-250, -400, -500}, 150},  // to 0 or less: the last accepted place
        {{200, 600}, 600},          // beyond the right edge less 20
    };
    for (const Case& c : cases) {
        // Each case drags a copy, as moving and releasing change the layout they are given.
        BrowserLayout drag = l;
        PaneSplitter s;
        s.Press(drag);
        for (double x : c.moves) s.Move(x, drag);
        double width = s.Release(drag, sep);
        // A drag may leave the pane narrower than the third that the layout enforces: 400 - 250
        // gives 150, and Release returns it as it is.
        EXPECT_NEAR(width, c.searchWidthAfter, 1e-9);
        EXPECT_NEAR(drag.browser.left, c.searchWidthAfter + sep, 1e-9);
        // The right edge of the main view stays put, so what the pane loses in width the main view
        // gains.
        EXPECT_NEAR(drag.browser.left + drag.browser.width, l.browser.left + l.browser.width, 1e-9);
        EXPECT_FALSE(s.Dragging());
    }
}

TEST(BrowserHistoryList, AddMoveAndCompact) {
    BrowsingHistory h;
    AddHistoryEntry(h, "A", "http://a.example.org");
    EXPECT_EQ(h.HighestIndex(), 2);  // the page, then the empty placeholder
    AddHistoryEntry(h, "B", "http://b.example.org");
    AddHistoryEntry(h, "A again", "http://a.example.org");
    // An address already listed moves to the front without a second entry and keeps its first
    // title, so "A again" is not stored.
    EXPECT_EQ(h.titles, (std::vector<std::string>{"", "A", "B", ""}));
    HistoryMenu menu = BuildHistoryMenu(h, false);
    // Building the menu changes the history it is given, so callers must not count on the old
    // indexes at the end of the list.
    EXPECT_EQ(h.HighestIndex(), 2);  // the placeholder dropped
    // Captions count from 0 while history entries count from 1, because element 0 of a history is
    // an unused empty string.
    EXPECT_EQ(menu.captions[0], "A  URL: http://a.example.org");
    EXPECT_TRUE(menu.firstChecked);
    EXPECT_FALSE(BuildHistoryMenu(h, true).firstChecked);

    BrowsingHistory shortOnly;
    AddHistoryEntry(shortOnly, "s", "http://a");
    BuildHistoryMenu(shortOnly, false);
    EXPECT_EQ(shortOnly.HighestIndex(), 2);  // nothing longer: unchanged
    BrowsingHistory empty;
    EXPECT_TRUE(BuildHistoryMenu(empty, false).captions.empty());
}

TEST(BrowserHistoryList, MenuCaptionsAndPicking) {
    const std::string title41(41, 't');
    EXPECT_EQ(ShortenForMenu(title41), std::string(40, 't') + "...");
    EXPECT_EQ(ShortenForMenu(std::string(40, 't')), std::string(40, 't'));
    // The limit counts characters, not bytes. The text has 41 characters in 42 bytes; the 40 kept
    // take 41 bytes, as the first letter needs two, and the dots make 44.
    EXPECT_EQ(ShortenForMenu(std::string(41, 'x').replace(0, 1, "я")).size(), 41u + 1 + 3 - 1);
    BrowsingHistory h;
    // A new history holds two empty strings. Without the second, the 25 additions give a highest
    // index of 25 with no placeholder behind them.
    h.titles.pop_back();
    h.urls.pop_back();
    // Adding from 25 down to 1 leaves p1 at index 1 and p25 at index 25.
    for (int i = 25; i >= 1; --i)
        AddHistoryEntry(h, "p" + std::to_string(i), "http://e.org/" + std::to_string(i));
    // The menu stops at 20 entries, but the history itself keeps all 25.
    EXPECT_EQ(BuildHistoryMenu(h, false).captions.size(), 20u);
    EXPECT_EQ(h.HighestIndex(), 25);
    // The entry at index 3 goes to index 1 and those before it move down by one. Titles and
    // addresses are separate lists, so a caller has to move both to keep the pairs together.
    MoveHistoryEntryToFront(h.titles, 3);
    EXPECT_EQ(h.titles[1], "p3");
    EXPECT_EQ(h.titles[2], "p1");
    EXPECT_EQ(h.titles[3], "p2");
}

// Holds fresh views for each test and resets the browser state that they write their histories to.
struct Views : ::testing::Test {
    core::TempProgramFolder program;
    BrowserViews v;
    void SetUp() override { ResetBrowser(); }
    // The engine's events of one completed page.
    void Load(ViewKind kind, const std::string& url, const std::string& title, int64_t at) {
        // A cancelled navigation produces no further events, so the rest of the sequence is left
        // out.
        if (!v.BeforeNavigate(kind, url, at)) return;
        v.DownloadBegun(kind);
        v.TitleChanged(kind, title);
        v.DownloadCompleted(kind);
        v.DocumentCompleted(kind, url, title);
    }
    const BrowsingHistory& Main() { return Browser().settings.mainHistory; }
};

TEST_F(Views, GoAndClickedLinksEnterTheHistoryScriptsDoNot) {
    // Go refuses a file address by returning no value, unlike EnterAddress below, which passes any
    // text on.
    EXPECT_FALSE(v.Go("file:///x.htm"));
    std::optional<std::string> typed = v.Go("http://typed.example.org/");
    ASSERT_TRUE(typed);
    // Go has marked the navigation as requested, which is why the page enters the history.
    Load(ViewKind::Main, *typed, "Typed", 5000);
    EXPECT_EQ(Main().urls[1], "http://typed.example.org/");
    EXPECT_EQ(Main().titles[1], "Typed");
    EXPECT_EQ(v.texts.address, "http://typed.example.org/");
    EXPECT_EQ(v.texts.caption, "Shelfscope: Typed");
    EXPECT_EQ(v.texts.message, "Shelfscope Done: http://typed.example.org/");

    v.MouseDown(ViewKind::Main, 6000);
    // This navigation starts 99 after the mouse press and counts as a clicked link. The next one,
    // 100 after the same press, changes the caption and address but adds no entry.
    Load(ViewKind::Main, "http://link.example.org/", "Link", 6099);
    EXPECT_EQ(Main().urls[1], "http://link.example.org/");
    Load(ViewKind::Main, "http://script.example.org/", "Script", 6100);
    EXPECT_EQ(Main().urls[1], "http://link.example.org/");
    EXPECT_EQ(v.texts.caption, "Shelfscope: Script");
    EXPECT_EQ(v.texts.address, "http://script.example.org/");

    // Enter opens any text, without the requested flag.
    EXPECT_EQ(v.EnterAddress("example"), "example");
    EXPECT_FALSE(Browser().mainRequested);
    // The start page enters no history and says "Shelfscope".
    Browser().mainRequested = true;
    Load(ViewKind::Main, "file:///p/ShelfscopeBlank.htm", "ShelfscopeBlank", 9000);
    EXPECT_EQ(v.texts.caption, "Shelfscope");
    EXPECT_EQ(Main().HighestIndex(), 3);  // two pages and the placeholder
}

TEST_F(Views, SearchPaneCancelsShortAddressesAndFocusSwapsTheTexts) {
    Browser().mainRequested = true;
    Load(ViewKind::Main, "http://main.example.org/", "Main", 100);
    EXPECT_TRUE(Browser().mainStartPage == false);
    // The pane refuses this address, yet the loading message has already been set by then.
    EXPECT_FALSE(v.BeforeNavigate(ViewKind::Search, "http://a", 200));
    EXPECT_EQ(v.texts.message, "...loading http://a...");
    Browser().searchRequested = true;
    Load(ViewKind::Search, "http://search.example.org/", "Engine", 300);
    EXPECT_EQ(Browser().settings.searchHistory.urls[1], "http://search.example.org/");
    EXPECT_EQ(v.texts.caption, "Web Search: Engine");

    // Each view keeps its own message, title and address, so a change of focus brings them back
    // without loading anything.
    v.FocusReceived(ViewKind::Search);
    EXPECT_EQ(v.texts.message, "Web Search Done: http://search.example.org/");
    EXPECT_EQ(v.texts.address, "http://search.example.org/");
    EXPECT_EQ(v.texts.addTooltip, "add to search engines list");
    v.FocusReceived(ViewKind::Main);
    EXPECT_EQ(v.texts.message, "Shelfscope Done: http://main.example.org/");
    EXPECT_EQ(v.texts.caption, "Shelfscope: Main");
    EXPECT_EQ(v.texts.address, "http://main.example.org/");
    EXPECT_EQ(v.texts.addTooltip, "add to library list");
}

TEST_F(Views, HoverAfterCompletionIsATooltipAndRecentPagesReopen) {
    Browser().mainRequested = true;
    Load(ViewKind::Main, "http://one.example.org/", "One", 100);
    // The flag serves one navigation, so it has to be set again before the second page.
    Browser().mainRequested = true;
    Load(ViewKind::Main, "http://two.example.org/", "Two", 200);
    v.StatusTextChanged(ViewKind::Main, "http://over.example.org/");
    EXPECT_EQ(v.main.tooltip, "http://over.example.org/");
    EXPECT_EQ(v.texts.message, "Shelfscope Done: http://two.example.org/");
    // A status text that is no address leaves the last tooltip in place.
    v.StatusTextChanged(ViewKind::Main, "Done");
    EXPECT_EQ(v.main.tooltip, "http://over.example.org/");

    HistoryMenu menu = v.RecentMenu();
    ASSERT_EQ(menu.captions.size(), 2u);
    // The newest page is caption 0, so position 1 is "One". Picking it moves it to the front,
    // pushes "Two" to index 2 and sets the requested flag for the load that follows.
    auto [kind, url] = v.PickRecent(1);
    EXPECT_EQ(kind, ViewKind::Main);
    EXPECT_EQ(url, "http://one.example.org/");
    EXPECT_TRUE(Browser().mainRequested);
    EXPECT_EQ(Main().urls[2], "http://two.example.org/");
}

}  // namespace

namespace {

// The engine may tell a page's title only after the page has completed.
TEST_F(Views, ATitleToldAfterTheCompletionReachesTheHistory) {
    Browser().mainRequested = true;
    v.BeforeNavigate(ViewKind::Main, "http://late.example.org/", 10);
    v.DownloadBegun(ViewKind::Main);
    // The page completes with an empty title, so its history entry waits for the next title told.
    v.DocumentCompleted(ViewKind::Main, "http://late.example.org/", "");
    v.TitleChanged(ViewKind::Main, "Late");
    EXPECT_EQ(Main().titles[1], "Late");
    // Once the entry has a title, later changes on the same page no longer reach the history.
    v.TitleChanged(ViewKind::Main, "Changed by a script");
    EXPECT_EQ(Main().titles[1], "Late");
}

}  // namespace

namespace {

TEST(BookLinks, BooksAndArchivesAreDownloadsAndPagesAreNot) {
    const std::pair<const char*, bool> cases[] = {
        {"http://lib.example.org/books/tale.zip", true},
        {"http://lib.example.org/books/Tale.FB2", true},
        {"http://lib.example.org/get/tale.fb2?from=list#top", true},
        // A plain-text book is a book too: the view would show it in a code
        // page that is not its own.
        {"http://lib.example.org/books/%D0%A7%D0%B5%D1%85%D0%BE%D0%B2.txt", true},
        {"http://lib.example.org/tale.html", false},
        {"http://lib.example.org/", false},
        {"http://lib.example.org", false},
        {"http://zip.example.org/list", false},
        {"http://lib.example.org/dir.zip/index.htm", false},
        {"ftp://lib.example.org/tale.zip", false},
        {"file:///home/reader/tale.zip", false},
    };
    // The ending is looked for in the last part of the path, in either case of letters and without
    // the query or fragment; a ".zip" in a folder name does not count, nor does "zip" in the host.
    for (const auto& [address, book] : cases) EXPECT_EQ(IsBookLink(address), book) << address;
}

// The address box writes a name's letters as they are, not the escapes of
// their UTF-8 bytes; escapes of what means something in an address stay.
TEST(ShownAddress, LettersOfOtherAlphabetsAreShownAsThemselves) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://lib.example.org/%D0%A7%D0%B5%D1%85%D0%BE%D0%B2.txt",
         "http://lib.example.org/Чехов.txt"},
        {"file:///home/reader/%D0%BA%D0%BD%D0%B8%D0%B3%D0%B0%20one.htm",
         "file:///home/reader/книга%20one.htm"},
        {"http://lib.example.org/a%2Fb?q=%26%3D", "http://lib.example.org/a%2Fb?q=%26%3D"},
        // Escapes that make no UTF-8 (a Windows-1251 name) stay as they are.
        {"http://lib.example.org/%D7%E5%F5%EE%E2.txt",
         "http://lib.example.org/%D7%E5%F5%EE%E2.txt"},
        {"http://lib.example.org/100%", "http://lib.example.org/100%"},
    };
    // Bytes D0 A7 form one letter and are shown as such. D7 must be followed by a continuation
    // byte, which E5 is not, so that name keeps its escapes; a lone percent sign at the end is
    // also left alone.
    for (const auto& [address, shown] : cases) EXPECT_EQ(ShownAddress(address), shown) << address;
}

}  // namespace
