/*
 * Checks the history of reading places: how RememberReadingPosition inserts, skips and drops
 * entries, and how GoToPositionInHistory steps through them. Entries are shares of the book's
 * height and Index is the one-based number of the current entry, both kept in the global
 * PositionHistory(). Each test starts with Record, whose first call begins a new history.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ScriptedMsgBox.h"
#include "readview/PositionHistory.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using namespace readviewtest;
using readview::PositionHistory;

class History : public ReadingTest {
  protected:
    void SetUp() override {
        ReadingTest::SetUp();
        Load(LinesBook(500));  // 10000 pixels
        core::SetMsgBoxHost(&boxes);
    }
    void TearDown() override {
        // The host points at a member of this fixture, so it is cleared before the fixture is
        // destroyed.
        core::SetMsgBoxHost(nullptr);
        ReadingTest::TearDown();
    }
    // A history of the places at these tops, recorded in turn.
    void Record(const std::vector<int>& tops) {
        // Needs at least one top. The first place is recorded with both flags set, which discards
        // earlier entries; the others are added the ordinary way.
        ScrollTo(tops[0]);
        readview::RememberReadingPosition(true, true);
        for (size_t i = 1; i < tops.size(); ++i) {
            ScrollTo(tops[i]);
            readview::RememberReadingPosition(false, false);
        }
    }
    std::vector<int> Tops() {
        std::vector<int> tops;
        // The book is 10000 pixels high, so a share times 10000 is its top; adding 0.5 keeps the
        // cast from turning 2999.99 into 2999.
        for (double e : PositionHistory().Entries)
            tops.push_back(static_cast<int>(e * 10000 + 0.5));
        return tops;
    }
    core::ScriptedMsgBox boxes;
};

TEST_F(History, ANewPlaceAfterStepsBackKeepsTheForwardEntries) {
    Record({0, 1000, 2000, 3000, 4000});
    readview::GoToPositionInHistory("up");
    readview::GoToPositionInHistory("up");
    EXPECT_EQ(ScrollTop(), 2000);
    // Index is 3 here, so 5000 goes in as the fourth entry and becomes the current one, with 3000
    // next on the way down.
    ScrollTo(5000);
    readview::RememberReadingPosition(false, false);
    EXPECT_EQ(Tops(), (std::vector<int>{0, 1000, 2000, 5000, 3000, 4000}));
    EXPECT_EQ(PositionHistory().Index, 4);
    readview::GoToPositionInHistory("down");
    EXPECT_EQ(ScrollTop(), 3000);
}

TEST_F(History, TheEndsBeepAndStay) {
    Record({0, 1000});
    readview::GoToPositionInHistory("down");
    EXPECT_EQ(boxes.Beeps, 1);
    EXPECT_EQ(PositionHistory().Index, 2);
    readview::GoToPositionInHistory("up");
    readview::GoToPositionInHistory("up");
    EXPECT_EQ(boxes.Beeps, 2);
    EXPECT_EQ(ScrollTop(), 0);
}

TEST_F(History, AStopBesideTheLastEntryRecordsNothing) {
    Record({0, 1000, 2000});
    readview::GoToPositionInHistory("up");
    ScrollTo(2000);  // the last entry, though the current one is earlier
    readview::RememberReadingPosition(false, false);
    EXPECT_EQ(PositionHistory().Entries.size(), 3u);
    readview::RememberReadingPosition(true, false);  // forced
    EXPECT_EQ(PositionHistory().Entries.size(), 4u);
}

TEST_F(History, AFullHistoryDropsTheFarEnd) {
    std::vector<int> tops;
    for (int i = 0; i < 40; ++i) tops.push_back(i * 100);
    // With 40 entries held, a new one pushes out the end farther from it. At index 30 it goes in
    // 31st and the first entry, 0, is dropped, which moves it back to 30; at index 10 it goes in
    // 11th and the last, 3900, is dropped.
    for (auto [index, dropped, newIndex] : {std::tuple{30, 0, 30}, {10, 3900, 11}}) {
        Record(tops);
        PositionHistory().Index = index;
        ScrollTo(9000);
        readview::RememberReadingPosition(false, false);
        const std::vector<int> now = Tops();
        ASSERT_EQ(now.size(), 40u);
        EXPECT_EQ(PositionHistory().Index, newIndex);
        EXPECT_EQ(now[newIndex - 1], 9000);
        EXPECT_EQ(std::count(now.begin(), now.end(), dropped), 0) << index;
    }
    // A load starts afresh.
    readview::RememberReadingPosition(true, true);
    EXPECT_EQ(PositionHistory().Entries.size(), 1u);
    EXPECT_EQ(PositionHistory().Index, 1);
}

}  // namespace
