// The element browser's refresh on a fake browser window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corrector/ElementBrowserRefresh.h"

namespace corrector {
namespace {

// Records in Calls, in order, each call that acts on the list. The const queries answer from the
// public fields and leave no trace, so an empty Calls means that the list was not acted on.
class FakeBrowser : public ElementBrowserList {
  public:
    bool Auto = true;
    int16_t Index = -1;
    int Entries = 0, ScrollPos = 0;
    std::vector<std::string> Calls;

    bool AutoRefresh() const override { return Auto; }
    int16_t ListIndex() const override { return Index; }
    int Reload() override {
        Calls.push_back("reload");
        return Entries;
    }
    void SelectEntry(int index) override { Calls.push_back("select " + std::to_string(index)); }
    int VerticalScrollPos() const override { return ScrollPos; }
    void ScrollPageDown() override { Calls.push_back("page down"); }
};

class ElementBrowserRefresh : public ::testing::Test {
  protected:
    // The slot's function holds a pointer to this fixture, so it has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { ElementBrowserHooks().OpenElementBrowser.Clear(); }
    FakeBrowser browser;
    void Open() {
        // The function hands out the fixture's own browser, so fields changed after Open() are
        // seen by the next refresh.
        ElementBrowserHooks().OpenElementBrowser = [this] {
            return static_cast<ElementBrowserList*>(&browser);
        };
    }
};

// The entry is the old index limited to the last one of the new list: 9 of 10 stays 9, 9 of 5
// becomes 4, and 3 of 0 becomes -1. A list that was scrolled gets a page down after the selection.
TEST_F(ElementBrowserRefresh, ReselectsThePreviousEntryWithinTheNewList) {
    struct Case {
        int16_t Index;
        int Entries, ScrollPos;
        std::vector<std::string> Calls;
    };
    const Case cases[] = {
        {9, 10, 0, {"reload", "select 9"}},
        {9, 5, 0, {"reload", "select 4"}},  // the list shrank: its last entry
        {-1, 10, 0, {"reload", "select -1"}},
        {3, 0, 0, {"reload", "select -1"}},  // nothing left to list
        {2, 10, 1, {"reload", "select 2", "page down"}},
    };
    Open();
    for (const Case& c : cases) {
        browser.Index = c.Index;
        browser.Entries = c.Entries;
        browser.ScrollPos = c.ScrollPos;
        // One browser serves all cases, so the calls of the case before must go.
        browser.Calls.clear();
        RefreshElementBrowser();
        EXPECT_EQ(browser.Calls, c.Calls) << c.Index << " of " << c.Entries;
    }
}

TEST_F(ElementBrowserRefresh, SkipsAClosedBrowserAndOneWithoutAutoRefresh) {
    // Closed: the slot's stand-in says so, and nothing is logged or touched.
    EXPECT_TRUE(ElementBrowserHooks().OpenElementBrowser.CanServe());
    // Runs while the slot is still unfilled, so this is the closed browser.
    RefreshElementBrowser();
    Open();
    browser.Auto = false;
    browser.Index = 2;
    browser.Entries = 10;
    RefreshElementBrowser();
    // Checks both refreshes at once. Not even a reload may happen when Auto is off.
    EXPECT_TRUE(browser.Calls.empty());
}

}  // namespace
}  // namespace corrector
