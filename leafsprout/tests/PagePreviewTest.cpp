/*
 * Checks the preview of one output page: the refusal for an excluded page, the place of the
 * picture on the reader's screen, the caption and the picture's size. The fixture loads eight
 * plain pages of 300 by 300 and fills the tools window as if a SoftBook with a 470 by 590 screen
 * were chosen. The preview code reads its choices from those control texts and from the shared
 * state, so a test changes either one before the call.
 */
#include <gtest/gtest.h>

#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/PagePreview.h"
#include "leafsprout/tests/FakeDocument.h"
#include "leafsprout/tests/FakeWindows.h"

using namespace leafsprout;

namespace {

class LeafPreview : public ::testing::Test {
  protected:
    core::ScriptedMsgBox box;
    FakeToolsWindow tools;
    void SetUp() override {
        ResetLeaf();
        InitViewGeometry();
        core::SetMsgBoxHost(&box);
        SetToolsWindow(&tools);
        auto document = std::make_unique<FakeDocument>();
        for (int i = 0; i < 8; ++i) document->Pages.push_back({300, 300, 9, 9, 9});
        // Ownership of the document passes on here, and TearDown releases it by setting a null
        // document.
        SetCurrentDocument(std::move(document));
        Leaf().View.PageCount = 8;
        Leaf().View.CurrentZoom = 100;
        tools.Texts["rWidthT"] = "470";
        tools.Texts["rHeightT"] = "590";
        tools.Texts["ReaderListL"] = "SoftBook";
        tools.Texts["ScreenL"] = "True colors";
    }
    void TearDown() override {
        SetToolsWindow(nullptr);
        SetCurrentDocument(nullptr);
        core::SetMsgBoxHost(nullptr);
    }
};

}  // namespace

TEST_F(LeafPreview, ExcludedPageGivesOnlyTheMessage) {
    // Nine slots serve eight pages, since the page number is the index.
    Leaf().Boxes.ExcludedPages.assign(9, false);
    Leaf().Boxes.ExcludedPages[7] = true;
    PagePreviewResult result;
    EXPECT_FALSE(MakePagePreview(7, result));
    EXPECT_EQ(box.Messages,
              (std::vector<std::string>{"page N7 is excluded from the output by user"}));
}

TEST_F(LeafPreview, PlacementOnTheReaderScreen) {
    const struct {
        double w, h;
        bool kavo;
        PreviewPlacement expected;
    } cases[] = {
        {200, 100, false, {false, 135, 0, 200, 100, 474, 590}},
        {200, 100, true, {false, 135, 245, 200, 100, 474, 590}},
        {600, 100, false, {true, 0, 0, 470, 100, 474, 590}},
        {600, 900, false, {true, 0, 0, 470, 590, 474, 590}},
    };
    for (const auto& c : cases) {
        const PreviewPlacement p = PlacePreview(c.w, c.h, 470, 590, c.kavo, 2);
        EXPECT_EQ(p.Reduced, c.expected.Reduced) << c.w;
        EXPECT_EQ(p.PictureLeft, c.expected.PictureLeft) << c.w;
        EXPECT_EQ(p.PictureTop, c.expected.PictureTop) << c.w;
        EXPECT_EQ(p.PictureWidth, c.expected.PictureWidth) << c.w;
        EXPECT_EQ(p.PictureHeight, c.expected.PictureHeight) << c.w;
        EXPECT_EQ(p.WindowWidth, c.expected.WindowWidth) << c.w;
    }
}

TEST_F(LeafPreview, CaptionAndThePicture) {
    tools.Texts["GrayScaleB"] = "1";
    tools.Texts["EqualizeB"] = "0";
    Leaf().Settings.Brightness = 5;
    Leaf().Settings.Contrast = -3;
    EXPECT_EQ(PreviewCaption(),
              "SoftBook; True colors; grayscale: yes; equalize: no; bright: 5; contrast: -3");
    // Brightness and contrast go back to zero so that the values used for the caption do not
    // affect the picture made next.
    Leaf().Settings.Brightness = 0;
    Leaf().Settings.Contrast = 0;
    // The box is 6 pixels larger each way than the picture cut from it, so 106 by 56 gives 100 by
    // 50.
    Leaf().Boxes.CurrentBox = {2 * Px, 2 * Px, 106 * Px, 56 * Px};
    PagePreviewResult result;
    ASSERT_TRUE(MakePagePreview(1, result));
    EXPECT_EQ(result.Picture.Width, 100);
    EXPECT_EQ(result.Picture.Height, 50);
    EXPECT_FALSE(result.Place.Reduced);
    // Half of what the picture leaves free: (470 - 100) / 2.
    EXPECT_EQ(result.Place.PictureLeft, 185);
}
