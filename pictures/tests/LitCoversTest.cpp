/*
 * Checks how a picture is scaled and centred on a coloured canvas to make book covers and
 * thumbnails, first as plain arithmetic and then in the files written. The file tests draw a
 * source with the fixture, run a maker and look at single pixels close to the calculated edges.
 * FakePreview takes the place of the window and records what the preview hands over. Preview and
 * save are linked by shared state: a save request carries no width or layout, so it depends on a
 * preview having run before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pictures/LitCovers.h"
#include "pictures/PicturesState.h"
#include "pictures/tests/PictureFixture.h"

namespace pictures {
namespace {

using testing::PictureFixture;

TEST(LitCoverLayoutTest, PictureAndCanvasExtras) {
    struct Case {
        const char* Name;
        LitLayoutRequest Request;
        float Width, Height;
    };
    const PictureSize cover{600, 800};
    // A request holds the canvas, the picture and, where given, the border share, the fixed-width
    // flag and that width. With the default border, 800 / 10 = 80 goes off each side: 600 - 160 =
    // 440 wide and 440 * 400 / 300 = 586.667 high. The thumbnail loses 64 * 0.02 = 1.28 on each
    // side, which leaves 45.44, and a fifth of that is 9.088.
    const std::vector<Case> cases = {
        {"border of a tenth of the height", {cover, {300, 400}}, 440, 586.667f},
        {"enlarged at most 2.5 times", {cover, {100, 100}}, 250, 250},
        {"thumbnail with its thin border", {{48, 64}, {1000, 200}, 0.02f}, 45.44f, 9.088f},
        {"fixed width, no border", {cover, {300, 400}, 0.1f, true, 200}, 200, 266.667f},
        {"fixed width, height held to the canvas", {cover, {300, 400}, 0.1f, true, 700}, 600, 800},
        {"fixed width wider than the canvas", {cover, {400, 100}, 0.1f, true, 700}, 700, 175},
    };
    for (const Case& c : cases) {
        const LitLayout layout = LayOutLitCover(c.Request);
        EXPECT_NEAR(layout.Picture.Width, c.Width, 0.01) << c.Name;
        EXPECT_NEAR(layout.Picture.Height, c.Height, 0.01) << c.Name;
        // Extra is the room left on both sides together. It goes negative when a fixed width
        // exceeds the canvas: 600 - 700 = -100 in the last case.
        EXPECT_FLOAT_EQ(layout.Extra.Width, c.Request.Canvas.Width - layout.Picture.Width)
            << c.Name;
        EXPECT_FLOAT_EQ(layout.Extra.Height, c.Request.Canvas.Height - layout.Picture.Height)
            << c.Name;
    }
}

TEST(LitCoverLayoutTest, FixedWidthBoxIsAtLeast20) {
    struct Case {
        std::string Box;
        float Width;
        std::string BoxAfter;
    };
    // Each case is copied because the call rewrites its box: "5" and an empty box both come back
    // as "20".
    for (Case c : std::vector<Case>{
             {"5", 20, "20"}, {"20", 20, "20"}, {"", 20, "20"}, {"300", 300, "300"}}) {
        // Taken before the call, so that a failure message shows the text as typed and not the
        // corrected one.
        const std::string typed = c.Box;
        EXPECT_EQ(LitFixedWidthFromBox(c.Box), c.Width) << typed;
        EXPECT_EQ(c.Box, c.BoxAfter) << typed;
    }
}

// The preview window as the preview procedure sees it.
struct FakePreview : LitCoverPreviewView {
    std::string Colour, WidthText;
    std::string ShownHead;
    int ShownWidth = 0, ShownHeight = 0;
    void SetCanvasColour(const std::string& colour) override { Colour = colour; }
    // The bitmap has to be read inside this call, since the preview's file is gone once
    // ShowLitCoverPreview returns. The first two bytes are kept to prove the format, the size to
    // prove that the whole canvas was drawn.
    void ShowPreviewPicture(const std::string& bmpPath) override {
        ShownHead = core::ReadFileStart(bmpPath, 2);
        imaging::Picture shown;
        shown.LoadBitmap(core::ToFsPath(bmpPath));
        ShownWidth = shown.PictureWidth();
        ShownHeight = shown.PictureHeight();
    }
    void SetCoverWidthText(const std::string& text) override { WidthText = text; }
};

class LitCoversTest : public PictureFixture {
  protected:
    static imaging::Picture Load(const std::string& path) {
        imaging::Picture p;
        p.LoadBitmap(core::ToFsPath(path));
        return p;
    }
};

TEST_F(LitCoversTest, CoverAndThumbnailLieCentredOnTheCanvas) {
    const std::string source = MakePicture("cover.jpg", 300, 400);
    // The last argument picks the file names: false writes the cover pair, true the thumbnail pair
    // used further down.
    ASSERT_TRUE(MakeLitCoverImages(source, LitCanvasSize(false, false), "#FFD48E", false));
    const imaging::Picture cover = Load(TmpOut("coverPC.png"));
    ASSERT_EQ(cover.PictureWidth(), 600);
    ASSERT_EQ(cover.PictureHeight(), 800);
    const imaging::Rgb canvas{0xFF, 0xD4, 0x8E};
    // A 440 x 587 picture with 80 pixels of canvas left and right, about 106
    // above and below.
    EXPECT_EQ(cover.PixelColor(79, 400), canvas);
    // The picture fills columns 80 to 519. The checks leave out the edge columns themselves, and
    // they skip rows 106 and 107 because (800 - 587) / 2 = 106.5 falls between two pixels.
    EXPECT_NE(cover.PixelColor(81, 400), canvas);
    EXPECT_NE(cover.PixelColor(518, 400), canvas);
    EXPECT_EQ(cover.PixelColor(520, 400), canvas);
    EXPECT_EQ(cover.PixelColor(300, 105), canvas);
    EXPECT_NE(cover.PixelColor(300, 108), canvas);
    EXPECT_EQ(Read(TmpOut("coverPocket.png")).Width, 600);

    ASSERT_TRUE(MakeLitCoverImages(MakePicture("wide.png", 1000, 200), LitCanvasSize(true, false),
                                   "#D4FFFF", true));
    EXPECT_EQ(Read(TmpOut("thumbPC.png")).Width, 48);
    EXPECT_EQ(Read(TmpOut("thumbPC.png")).Height, 64);
    EXPECT_TRUE(core::FileExists(TmpOut("thumbPocket.png")));

    EXPECT_FALSE(MakeLitCoverImages(dir / "missing.png", {600, 800}, "#D4FFFF", false));

    // A picture that cannot be read leaves no cover of an earlier book behind.
    const std::string broken = dir / "broken.png";
    core::WriteWholeFile(broken, "no picture");
    EXPECT_FALSE(MakeLitCoverImages(broken, {600, 800}, "#D4FFFF", false));
    EXPECT_FALSE(core::FileExists(TmpOut("coverPC.png")));
    EXPECT_FALSE(core::FileExists(TmpOut("coverPocket.png")));
}

TEST_F(LitCoversTest, PreviewHandsItsBmpToTheWindowAndTheSaveRepeatsIt) {
    const std::string source = MakePicture("cover.png", 300, 400);
    FakePreview view;
    ShowLitCoverPreview({source, {600, 800}, "#FFD48E"}, view);
    EXPECT_EQ(view.ShownHead, "BM");
    EXPECT_EQ(view.ShownWidth, 600);
    EXPECT_EQ(view.ShownHeight, 800);
    // The view could still load the file during the call, so this also fixes the order: show
    // first, delete afterwards.
    EXPECT_FALSE(core::FileExists(core::Globals().PreviewBitmapFile));
    EXPECT_EQ(view.Colour, "#FFD48E");
    EXPECT_EQ(view.WidthText, "440");

    // "set width" with 200: no border; the save applies what was shown.
    ShowLitCoverPreview({source, {600, 800}, "#FFD48E", true, 200}, view);
    EXPECT_EQ(view.WidthText, "200");
    const std::string folder = core::Globals().LitCoverTmpFolder;
    // Neither the canvas size nor the width of 200 is passed here; both have to come from the
    // preview just shown.
    SaveLitCoverFromPreview({source, "#FFD48E", false});
    const imaging::Picture saved = Load(core::JoinPath(folder, "coverPC.png"));
    ASSERT_EQ(saved.PictureWidth(), 600);
    EXPECT_EQ(saved.PictureHeight(), 800);
    // A width of 200 on 600 leaves (600 - 200) / 2 = 200 columns on the left, so 199 is the last
    // canvas column and 201 lies in the picture.
    EXPECT_EQ(saved.PixelColor(199, 400), imaging::Rgb({0xFF, 0xD4, 0x8E}));
    EXPECT_NE(saved.PixelColor(201, 400), imaging::Rgb({0xFF, 0xD4, 0x8E}));

    // The Pocket PC option at the moment of saving picks the one name.
    SaveLitCoverFromPreview({source, "#FFD48E", true});
    EXPECT_TRUE(core::FileExists(core::JoinPath(folder, "coverPocket.png")));
    // The folder is the same as for the save before, so the file under the other name must have
    // been removed.
    EXPECT_FALSE(core::FileExists(core::JoinPath(folder, "coverPC.png")));
}

TEST_F(LitCoversTest, MissingPictureDoesNothing) {
    FakePreview view;
    ShowLitCoverPreview({dir / "missing.png", {600, 800}, "#FFD48E"}, view);
    // Colour starts empty, so this shows that the window was not touched. Without a stored layout
    // the save below has nothing to repeat and must not even create its folder.
    EXPECT_EQ(view.Colour, "");
    EXPECT_FALSE(Pictures().LitCoverLayout.has_value());
    SaveLitCoverFromPreview({dir / "missing.png", "#FFD48E", false});
    EXPECT_FALSE(core::FolderExists(core::Globals().LitCoverTmpFolder));
}

}  // namespace
}  // namespace pictures
