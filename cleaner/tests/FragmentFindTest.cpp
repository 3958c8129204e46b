#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaner/FragmentFind.h"
#include "cleaner/tests/FindTestFixture.h"
#include "core/BookSession.h"

namespace cleaner {
namespace {

// The fragment window: the fake window's fields over a document of its own.
struct FakeFragmentWindow : FakeWindow {
    html::Document* Fragment = nullptr;
    FragmentSearch* Search = nullptr;
    html::Document* SearchedDocument() override { return Fragment; }
    bool SearchesTheBook() const override { return false; }
    void AddToHistory(bool, const std::string&) override {}
    void ServeStopAndPaint() override {
        if (++Served == StopAfter) Search->RequestStop();
    }
};

class FragmentFindTest : public ::testing::Test {
  protected:
    html::HeadlessSurface surface;
    html::Document fragment;
    FakeFragmentWindow win;
    FragmentSearch search{win};

    void Open(const std::string& html) {
        fragment.SetSurface(&surface);
        fragment.Load(html);
        fragment.ClearUndo();
        win.Fragment = &fragment;
        win.Search = &search;
        core::ResetForm1();
        // What tests before left in the book's session would hide a change.
        core::ResetSession();
        core::Session().BookSaved = true;
    }
    void TearDown() override {
        core::ResetForm1();
        core::ResetGlobals();
    }
    void Select(int start, int end) { html::GetSelection(&fragment).SelectRange(start, end); }
    html::TextRange Selected() { return html::GetSelection(&fragment).CreateRange(); }
    std::string Text() { return html::CreateTextRange(&fragment).Text(); }
    // Every match start that successive finds select, until one beeps.
    std::vector<int> FindAll() {
        std::vector<int> starts;
        for (int guard = 0; guard < 20; ++guard) {
            const int beeps = win.Beeps;
            search.Find();
            if (win.Beeps != beeps) break;
            starts.push_back(Selected().Start());
        }
        return starts;
    }
};

const char* const Fragment = "<HTML><BODY><P>cat dog cat dog cat</P><P>dog cat</P></BODY></HTML>";

// Find, find, replace, find with auto-find next off and on; the book and its
// search state stay as they were.
TEST_F(FragmentFindTest, FindAndReplaceCountInTheirOwnState) {
    for (const bool autoNext : {false, true}) {
        Open(Fragment);
        FindState() = FindSearchState{};
        win.Reports.clear();
        win.Opts.AutoFindNext = autoNext;
        win.Find = "cat";
        win.Replace = "cow";
        Select(0, 0);
        search.ResetSearchRange(false);
        search.Find();
        search.Find();
        search.Replace();
        if (!autoNext) search.Find();
        const std::vector<std::string> expected = {"", "Found: 1 Replaced: 0",
                                                   "Found: 2 Replaced: 0", "Found: 2 Replaced: 1",
                                                   "Found: 3 Replaced: 1"};
        EXPECT_EQ(win.Reports, expected) << autoNext;
        EXPECT_EQ(Text(), "cat dog cow dog cat\r\ndog cat") << autoNext;
        EXPECT_EQ(Selected().Start(), 16) << autoNext;
        EXPECT_EQ(FindState().FoundCount, 0);
        EXPECT_EQ(FindState().Window, nullptr);
        EXPECT_TRUE(core::Session().BookSaved);
        EXPECT_EQ(core::Session().UndoStepCount, core::BookSession{}.UndoStepCount);
    }
}

TEST_F(FragmentFindTest, ReplaceAllCountsASelectedMatchOnce) {
    Open(Fragment);
    win.Find = "cat";
    win.Replace = "a cat";  // holds the find text: replaced text is not searched again
    Select(0, 0);
    search.ResetSearchRange(false);
    search.Find();
    search.ReplaceAll();
    EXPECT_EQ(Text(), "a cat dog a cat dog a cat\r\ndog a cat");
    EXPECT_EQ(win.Reports.back(), "Found: 4 Replaced: 4");
    EXPECT_EQ(win.Caption, "replace all");
    EXPECT_EQ(search.State().FoundCount, 0);
    EXPECT_TRUE(core::Session().BookSaved);
}

// The selection scope down and the up direction stop at their limits; an
// empty find box beeps with the finished report.
TEST_F(FragmentFindTest, ScopeAndDirectionStopAtTheirLimits) {
    Open(Fragment);
    win.Find = "cat";
    Select(2, 16);  // "t dog cat dog " holds one whole match
    win.Opts.Selection = true;
    search.ResetSearchRange(false);
    EXPECT_EQ(FindAll(), (std::vector<int>{8}));
    EXPECT_EQ(win.Reports.back(), "Search finished. Found: 1 Replaced: 0");

    win.Opts.Selection = false;
    win.Opts.Up = true;
    Select(12, 12);
    search.ResetSearchRange(false);
    EXPECT_EQ(FindAll(), (std::vector<int>{8, 0}));

    win.Find = "";
    const int beeps = win.Beeps;
    search.ResetSearchRange(false);
    search.Find();
    EXPECT_EQ(win.Beeps, beeps + 1);
    EXPECT_EQ(win.Reports.back(), "Search finished. Found: 0 Replaced: 0");
}

TEST(FragmentPickTest, ShortSelectionIsTheTextAndALongOneTheScope) {
    struct Case {
        const char* Name;
        int Width;
        std::string Text;
        std::string Expected;
        bool Scope;
    } cases[] = {
        {"a caret", 0, "", "", false},
        {"a word", 40, "word", "word", false},
        {"50 characters", 400, std::string(50, 'w'), std::string(50, 'w'), false},
        {"51 characters", 400, std::string(51, 'w'), "", true},
        {"wider than 500 px", 501, "word", "", true},
        {"a blank ends the first line", 80, "two \r\nlines", "two lines", false},
        {"no blank ends it", 80, "two\r\nlines", "twolines", false},
    };
    for (const Case& c : cases) {
        const FragmentPick pick = PickFragmentSelection(c.Width, c.Text);
        EXPECT_EQ(pick.Text, c.Expected) << c.Name;
        EXPECT_EQ(pick.Scope, c.Scope) << c.Name;
    }
}

// One pixel (15 twips) above the text, below it when there is no room, and
// no move when the window does not cover the text.
TEST(FragmentPlacementTest, WindowGoesOnePixelAboveOrBelowTheText) {
    FragmentPlacement m;
    m.EditorTop = 3000;
    m.EditorLeft = 1500;
    m.ViewTop = 300;
    m.ViewLeft = 150;
    m.EdgeAndCaption = 20;
    m.RangeOffsetTop = 100;
    m.RangeHeight = 20;
    m.RangeLeft = 10;
    m.RangeWidth = 200;
    // Text: top 3000 + 300 + 300 + 1500 = 5100, bottom 5400, left 1800.
    m.Dialog = {4500, 1000, 1200, 3000};
    EXPECT_EQ(FragmentDialogTop(m), std::optional<double>(5100 - 1215));
    m.Dialog.Height = 5100;  // no room above: below the text
    EXPECT_EQ(FragmentDialogTop(m), std::optional<double>(5400 + 15));
    m.Dialog = {5416, 1000, 1200, 3000};  // two pixels below the text
    EXPECT_EQ(FragmentDialogTop(m), std::nullopt);
}

}  // namespace
}  // namespace cleaner
