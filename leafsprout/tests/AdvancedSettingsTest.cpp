/*
 * Checks the capture of the selection, the preview with tried brightness and contrast, and the
 * point where tried values become settings. The fixture resets the shared Leaf() state, then
 * registers a fake tools window and a one-page grey document. Tried values live in the view, apart
 * from the settings in force, so a test can compare the two after a call.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "leafsprout/AdvancedSettings.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/tests/FakeDocument.h"
#include "leafsprout/tests/FakeWindows.h"

using namespace leafsprout;

namespace {

class LeafAdvanced : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    FakeToolsWindow tools;
    void SetUp() override {
        ResetLeaf();
        InitDefinitions();
        InitViewGeometry();
        SetToolsWindow(&tools);
        auto document = std::make_unique<FakeDocument>();
        document->Pages = {{600, 600, 100, 100, 100}};
        SetCurrentDocument(std::move(document));
        Leaf().View.PageCount = 1;
        Leaf().View.CurrentZoom = 100;
        tools.Texts["ScreenL"] = "16 colors";
    }
    void TearDown() override {
        // The window is a fixture member, so the shared pointer to it is cleared before the member
        // dies.
        SetToolsWindow(nullptr);
        SetCurrentDocument(nullptr);
    }
};

}  // namespace

TEST_F(LeafAdvanced, CaptureIsCutAt3300TwipsAndGoneOnClose) {
    // The 6 pixels added to width and height are what the crop takes off again. That leaves 5000
    // by 2000 twips: the width is cut to 3300, which is 220 pixels at 15 twips each, and 2000 / 15
    // gives 133.
    PlaceCropLines({2 * Px, 2 * Px, (5000 / Px + 6) * Px, (2000 / Px + 6) * Px});
    ASSERT_TRUE(CaptureSelectionBitmap());
    PageImage captured;
    ASSERT_TRUE(LoadCapturedSelection(captured));
    EXPECT_EQ(captured.Width, 220);
    EXPECT_EQ(captured.Height, 133);
    CloseAdvancedSettings();
    EXPECT_FALSE(core::FileExists(Leaf().Defs.PageBitmapPath));
}

TEST_F(LeafAdvanced, TriedValuesAndTheirTakeOver) {
    PlaceCropLines({2 * Px, 2 * Px, 26 * Px, 26 * Px});
    ASSERT_TRUE(CaptureSelectionBitmap());
    ViewState& v = Leaf().View;
    v.TriedBrightness = 127;
    PageImage bright;
    ASSERT_TRUE(DrawAdvancedPreview({"True colors", false, false}, bright));
    EXPECT_EQ(bright.Rgb[0], 255);
    v.TriedBrightness = -127;
    ASSERT_TRUE(DrawAdvancedPreview({"True colors", false, false}, bright));
    EXPECT_EQ(bright.Rgb[0], 0);

    // "cancel" after trying 20: the settings in force stay, the tried value
    // and the bar stay for the next opening.
    v.TriedBrightness = 20;
    CloseAdvancedSettings();
    EXPECT_EQ(Leaf().Settings.Brightness, 0);
    // A tried value of 20 sits at 20 + 127 = 147 on the bar.
    EXPECT_EQ(BarPosition(v.TriedBrightness), 147);

    // Only the first row skips: the asked value equals the tried contrast, the tried brightness is
    // not 0 and nothing forces a redraw. The other rows break one of these conditions each.
    const struct {
        int16_t brightness, contrast;
        int asked;
        bool force, skips;
    } cases[] = {{20, 5, 5, false, true},
                 {20, 5, 6, false, false},
                 {0, 5, 5, false, false},
                 {20, 5, 5, true, false}};
    for (const auto& c : cases) {
        v.TriedBrightness = c.brightness;
        v.TriedContrast = c.contrast;
        EXPECT_EQ(SkipsRedraw(c.asked, c.force), c.skips);
    }

    v.TriedBrightness = 12;
    v.TriedContrast = -4;
    TakeAdvancedSettings({"black", true, true});
    EXPECT_EQ(Leaf().Settings.Brightness, 12);
    EXPECT_EQ(Leaf().Settings.Contrast, -4);
    EXPECT_EQ(tools.Texts["ScreenL"], "black");
    EXPECT_EQ(tools.Texts["GrayScaleB"], "1");
    EXPECT_EQ(tools.Texts["EqualizeB"], "1");
}
