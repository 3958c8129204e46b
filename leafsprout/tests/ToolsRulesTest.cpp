/*
 * Checks the rules behind the tools window: changing the reader, zooming, scrolling, and the
 * settings kept between runs. The fixture goes through the real start sequence with both fake
 * windows in place and then loads four pages. The tests set control texts or shared state, call a
 * rule, and compare the state, the texts written back and the renderings the fake document has
 * logged.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/SettingsFile.h"
#include "leafsprout/ToolsRules.h"
#include "leafsprout/tests/FakeDocument.h"
#include "leafsprout/tests/FakeWindows.h"

using namespace leafsprout;

namespace {

class LeafTools : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    FakeToolsWindow tools;
    FakePageWindow page;
    FakeDocument* doc = nullptr;
    void SetUp() override {
        ResetLeaf();
        SetToolsWindow(&tools);
        SetPageWindow(&page);
        StartLeafsproutLogic();
        // The reader is chosen before the start is finished, and its 470-pixel width is in the
        // size control when the first test begins.
        tools.Texts["ReaderListL"] = "REB1200";
        FinishLeafsproutStart();
        auto document = std::make_unique<FakeDocument>();
        for (int i = 0; i < 4; ++i) document->Pages.push_back({300, 400, 1, 2, 3});
        doc = document.get();
        SetCurrentDocument(std::move(document));
        Leaf().View.PageCount = 4;
        Leaf().View.LargestPageWidth = 300;
        Leaf().View.LargestPageHeight = 400;
        page.Width = 1000 * Px;
        page.Height = 1000 * Px;
    }
    void TearDown() override {
        SetToolsWindow(nullptr);
        SetPageWindow(nullptr);
        SetCurrentDocument(nullptr);
    }
};

}  // namespace

TEST_F(LeafTools, ReaderChanges) {
    EXPECT_EQ(tools.Texts["rWidthT"], "470");
    EXPECT_EQ(Leaf().Geometry.MaxBoxWidth, 476 * Px);
    BoxStore& s = Leaf().Boxes;
    s.RegularBox = {30, 30, 300, 300, 80, 0};
    s.ExcludedPages.assign(5, true);
    PlaceCropLines({30, 30, 300, 300});
    tools.Texts["ReaderListL"] = "SoftBook";
    ApplyReader(false);
    // The SoftBook brings no change of screen size here, so boxes and exclusions survive the
    // switch.
    EXPECT_TRUE(s.RegularBox.IsSet());
    EXPECT_EQ(page.KindText, "page is excluded from output by user");

    tools.Texts["ReaderListL"] = "Kavo Varnel";
    ApplyReader(false);
    EXPECT_EQ(tools.Texts["rWidthT"], "600");
    EXPECT_EQ(tools.Texts["rHeightT"], "800");
    // A new screen size makes the old boxes useless: they are unset, the exclusions shrink to one
    // slot, and the crop lines take the new size of 600 + 6 pixels.
    EXPECT_FALSE(s.RegularBox.IsSet());
    EXPECT_EQ(s.ExcludedPages.size(), 1u);
    EXPECT_EQ(s.Lines.Width, 606 * Px);
    EXPECT_EQ(Leaf().Geometry.MaxBoxWidth, 606 * Px);

    tools.Texts["ReaderListL"] = "Unknown reader";
    ApplyReader(false);
    // A name that is not known leaves the size fields alone.
    EXPECT_EQ(tools.Texts["rWidthT"], "600");
}

TEST_F(LeafTools, ZoomLimitsAndScroll) {
    Leaf().View.CurrentZoom = 40;
    // 40 and 400 are the ends of the zoom range, and a step past either is refused without
    // rendering.
    EXPECT_FALSE(ZoomBy(-1));
    Leaf().View.CurrentZoom = 400;
    EXPECT_FALSE(ZoomBy(1));
    EXPECT_TRUE(doc->Renders.empty());
    for (const char* typed : {"39", "401", "x"}) {
        tools.Texts["ZoomT"] = typed;
        ZoomFromText();
        // Values out of range and text that is no number are replaced by the zoom in force.
        EXPECT_EQ(tools.Texts["ZoomT"], "400") << typed;
    }
    tools.Texts["ZoomT"] = "150.4";
    ZoomFromText();
    EXPECT_EQ(Leaf().View.CurrentZoom, 150);
    ASSERT_EQ(doc->Renders.size(), 1u);
    EXPECT_TRUE(ZoomTo(151));
    EXPECT_EQ(doc->Renders.size(), 2u);  // the kept zoom renders
    tools.Texts["PgScrl"] = "25";
    ScrollPageView();
    EXPECT_EQ(Leaf().View.CurrentVerticalOffset, -25);
    // Page index 0 at zoom 151, scrolled down by 25. The size is the page's 300 by 400 times 1.51,
    // which gives 453 by 604. The state holds the same offset with a minus sign.
    EXPECT_EQ(doc->Renders.back(), "0 z151 0,25 453x604");
    // The guard swallows one scroll and clears itself, so the 60 is ignored and the next scroll
    // would count again.
    Leaf().View.PageScrollGuard = true;
    tools.Texts["PgScrl"] = "60";
    ScrollPageView();
    EXPECT_EQ(Leaf().View.CurrentVerticalOffset, -25);
    EXPECT_FALSE(Leaf().View.PageScrollGuard);
}

TEST_F(LeafTools, StartUpZeroesBrightnessAndExitWritesTheSettings) {
    Leaf().Settings.Brightness = 40;
    Leaf().Settings.Contrast = -20;
    Leaf().Settings.ReaderName = "SoftBook";
    ExitLeafsproutLogic();
    EXPECT_EQ(CurrentDocument(), nullptr);
    // Wipes the state in memory, so the reader name found after the restart must have come from
    // the file written on exit.
    ResetLeaf();
    StartLeafsproutLogic();
    EXPECT_EQ(Leaf().Settings.ReaderName, "SoftBook");
    EXPECT_EQ(Leaf().Settings.Brightness, 0);
    EXPECT_EQ(Leaf().Settings.Contrast, 0);
    EXPECT_EQ(Leaf().View.DefaultZoom, 80);
}
