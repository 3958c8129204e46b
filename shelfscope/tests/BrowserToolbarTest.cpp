// The browser toolbar's commands on two recorded views.
#include <gtest/gtest.h>

#include <map>

#include "shelfscope/BrowserToolbar.h"

using namespace shelfscope;

namespace {

// Runs toolbar commands by their key against a fake host and two fake views, which note what was
// called and hold the state that the commands read and change. RunToolCommand picks the view
// through MainActive and View, then acts on it or reports back to the host with a beep, a message
// or a window. A test sets a button's pressed state before running its command, since the command
// reads the state as already changed.
struct RecordedView : ToolView {
    std::vector<std::string> calls;
    int zoom = 2;
    bool hasBack = false, hasForward = false;
    std::string name = "Page", url = "http://page.example.org/";
    // The comma operator notes the call and then yields the flag, so one return statement does
    // both.
    bool GoBack() override { return calls.push_back("back"), hasBack; }
    bool GoForward() override { return calls.push_back("forward"), hasForward; }
    bool Reload() override { return calls.push_back("reload"), true; }
    bool StopLoading() override { return calls.push_back("stop"), true; }
    void OpenFind() override { calls.push_back("find"); }
    int Zoom() override { return zoom; }
    void SetZoom(int level) override { zoom = level; }
    std::string LocationName() override { return name; }
    std::string LocationUrl() override { return url; }
};

// Stands in for the window around the views. Its message starts as "old" so that a command that
// clears the text can be told from one that leaves it alone.
struct RecordedHost : ToolbarHost {
    RecordedView main, search;
    bool mainActive = true;
    int beeps = 0;
    std::vector<std::string> events;
    std::map<std::string, bool> pressed;
    bool searchShown = false;
    std::string message = "old";
    ToolView& View(bool m) override { return m ? main : search; }
    bool MainActive() override { return mainActive; }
    void Beep() override { ++beeps; }
    void ShowRecentMenu() override { events.push_back("menu"); }
    void ClearRequested(bool m) override { events.push_back(m ? "clear main" : "clear search"); }
    void SetMessage(const std::string& t) override { message = t; }
    std::string MainStatusText() override { return "main status"; }
    // Indexing the map adds a missing key as false, so a button that no test has touched counts as
    // released.
    bool ToolPressed(const std::string& key) override { return pressed[key]; }
    void SetToolPressed(const std::string& key, bool p) override { pressed[key] = p; }
    void ShowSearchPane(bool show) override { searchShown = show; }
    void ShowSearchEngines() override { events.push_back("engines window"); }
    void ShowLibraries() override { events.push_back("libraries window"); }
    bool AddToLibraries(const std::string& t, const std::string& u) override {
        events.push_back("library " + t + " " + u);
        // True when the address begins with "http"; a false result is what leads to the message
        // box for a bad link.
        return u.rfind("http", 0) == 0;
    }
    bool AddToSearchEngines(const std::string& t, const std::string& u) override {
        events.push_back("engine " + t + " " + u);
        return true;
    }
    void ShowBrowserHelp() override { events.push_back("help"); }
    void ShowMessageBox(const std::string& t) override { events.push_back("box " + t); }
};

TEST(BrowserToolbarCommands, ZoomStopsAtItsLimitsWithABeep) {
    RecordedHost h;
    struct Case {
        const char* key;
        int zoomAfter, beepsAfter;
    };
    // The cases run in order on one host, starting from zoom 2. Levels 1 and 4 are the ends: a
    // further step leaves the zoom alone and beeps. The last key differs in case, matches no
    // command and changes nothing.
    for (const Case& c :
         {Case{"Smaller", 1, 0}, Case{"Smaller", 1, 1}, Case{"Smaller", 1, 2}, Case{"Bigger", 2, 2},
          Case{"Bigger", 3, 2}, Case{"Bigger", 4, 2}, Case{"Bigger", 4, 3}, Case{"bigger", 4, 3}}) {
        RunToolCommand(c.key, h);
        EXPECT_EQ(h.main.zoom, c.zoomAfter) << c.key;
        EXPECT_EQ(h.beeps, c.beepsAfter) << c.key;
    }
}

TEST(BrowserToolbarCommands, TheActiveViewTakesEveryViewCommand) {
    for (bool mainActive : {true, false}) {
        RecordedHost h;
        h.mainActive = mainActive;
        for (const char* key : {"Back", "Forward", "Refresh", "Stop", "Find", "Bigger"})
            RunToolCommand(key, h);
        RecordedView& active = mainActive ? h.main : h.search;
        RecordedView& other = mainActive ? h.search : h.main;
        // "Bigger" is absent here because zooming goes through SetZoom, which changes the level
        // without noting a call.
        EXPECT_EQ(active.calls,
                  (std::vector<std::string>{"back", "forward", "reload", "stop", "find"}));
        EXPECT_TRUE(other.calls.empty());
        EXPECT_EQ(active.zoom, 3);
        EXPECT_EQ(h.beeps, 2);  // no page to go back or forward to
        EXPECT_EQ(h.message, "");
        RunToolCommand("Add", h);
        // The same button adds to the libraries for the main view and to the search engines for
        // the search view, with the name and address of the active page.
        EXPECT_EQ(h.events.back(), (mainActive ? "library " : "engine ") +
                                       std::string("Page http://page.example.org/"));
    }
}

TEST(BrowserToolbarCommands, TheTwoCheckButtonsAndABadLink) {
    RecordedHost h;
    // Stands for the click itself: the button is down before its command runs.
    h.pressed["Search"] = true;
    RunToolCommand("Search", h);
    EXPECT_TRUE(h.searchShown);
    EXPECT_EQ(h.message, "main status");
    EXPECT_EQ(h.events.back(), "engines window");
    h.pressed["Show search window"] = true;
    RunToolCommand("Show search window", h);
    // Releasing "Search" leaves "Show search window" pressed.
    h.pressed["Search"] = false;
    // The pane closes although the other button is still down, so the pane and that button can
    // disagree after this step.
    RunToolCommand("Search", h);
    EXPECT_FALSE(h.searchShown);
    EXPECT_TRUE(h.pressed["Show search window"]);
    // Releasing "Show search window" releases "Search".
    h.pressed["Search"] = true;
    // Pressing "Search" again first gives the next release something to undo.
    RunToolCommand("Search", h);
    h.pressed["Show search window"] = false;
    RunToolCommand("Show search window", h);
    EXPECT_FALSE(h.pressed["Search"]);
    EXPECT_FALSE(h.searchShown);

    // A file address makes the fake AddToLibraries return false, so the box is noted after the
    // library attempt and is the last event.
    h.main.url = "file:///p/ShelfscopeBlank.htm";
    RunToolCommand("Add", h);
    EXPECT_EQ(h.events.back(), "box bad link, nothing added");
}

}  // namespace
