/*
 * Checks how pages are sorted into the summary's lists and what happens when entries are removed
 * from them. The fixture sets up five pages that share one regular box; each test then edits the
 * shared box store directly, calls the summary functions and looks at the store and the two fake
 * windows.
 */
#include <gtest/gtest.h>

#include "leafsprout/CropBoxes.h"
#include "leafsprout/OutputSummary.h"
#include "leafsprout/tests/FakeDocument.h"
#include "leafsprout/tests/FakeWindows.h"

using namespace leafsprout;

namespace {

class LeafSummary : public ::testing::Test {
  protected:
    FakeToolsWindow tools;
    FakePageWindow page;
    void SetUp() override {
        ResetLeaf();
        InitViewGeometry();
        SetToolsWindow(&tools);
        SetPageWindow(&page);
        Leaf().View.PageCount = 5;
        Leaf().View.LargestPageWidth = 100;
        Leaf().View.LargestPageHeight = 100;
        Leaf().Boxes.RegularBox = {30, 30, 600, 600, 80, 0};
    }
    // The windows are members of the fixture, so the global pointers to them are cleared before
    // they are destroyed.
    void TearDown() override {
        SetToolsWindow(nullptr);
        SetPageWindow(nullptr);
    }
};

}  // namespace

TEST_F(LeafSummary, ListsByTheBookMakersPrecedence) {
    EXPECT_EQ(ComputeSummary(), (SummaryLists{{1, 2, 3, 4, 5}, {}, {}, false, false}));
    BoxStore& b = Leaf().Boxes;
    b.OddBox = {30, 30, 300, 300, 80, 0};
    // Page numbers index these vectors directly, so five pages need six slots and slot 0 stands
    // for no page.
    b.ExcludedPages.assign(6, false);
    b.ExcludedPages[3] = true;
    b.ParticularBoxes.assign(6, CropBox{});
    b.ParticularBoxes[4] = {30, 30, 200, 200, 80, 0};
    // Page 3 is odd but excluded, and page 4 has its own box, so both leave the regular list.
    // Pages 1 and 5 fall to the odd box, which leaves page 2.
    EXPECT_EQ(ComputeSummary(), (SummaryLists{{2}, {4}, {3}, true, false}));
    EXPECT_EQ(FirstBoxPage(true), 1);
    EXPECT_EQ(FirstBoxPage(false), 2);
    b.ParticularBoxes[1] = {30, 30, 200, 200, 80, 0};
    // Page 1 now has its own box and page 3 is excluded, so 5 is the first odd page left.
    EXPECT_EQ(FirstBoxPage(true), 5);
}

TEST_F(LeafSummary, RemovingEntries) {
    BoxStore& b = Leaf().Boxes;
    b.ExcludedPages.assign(6, false);
    b.ExcludedPages[2] = true;
    b.ExcludedPages[5] = true;
    // The index counts from zero, so 1 means page 2, the page whose exclusion is lifted next.
    Leaf().View.CurrentPageIndex = 1;
    tools.Enabled["ClearAllExcludedB"] = true;
    EXPECT_FALSE(RemoveExcludedPage(2));
    EXPECT_EQ(page.KindText, "regular selection: box set");  // page 2 shown again
    EXPECT_TRUE(tools.Enabled["ClearAllExcludedB"]);
    EXPECT_TRUE(RemoveExcludedPage(5));
    EXPECT_FALSE(tools.Enabled["ClearAllExcludedB"]);

    b.ParticularBoxes.assign(6, CropBox{});
    b.ParticularBoxes[2] = {30, 30, 200, 200, 80, 0};
    b.ParticularBoxes[3] = {30, 30, 200, 200, 80, 0};
    tools.Enabled["UnSetBoxForChosenB"] = true;
    RemoveParticularBox(2, false);
    // A width of -1 marks the box as unset, while the other values, such as the height of 200,
    // stay behind.
    EXPECT_EQ(b.ParticularBoxes[2].Width, -1);
    EXPECT_EQ(b.ParticularBoxes[2].Height, 200);
    EXPECT_TRUE(tools.Enabled["UnSetBoxForChosenB"]);
    RemoveParticularBox(3, true);
    // With the last particular box gone the vector shrinks to one slot, and the button that clears
    // them is disabled.
    EXPECT_EQ(b.ParticularBoxes.size(), 1u);
    EXPECT_FALSE(tools.Enabled["UnSetBoxForChosenB"]);
}
