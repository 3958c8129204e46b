#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/RocketPreview.h"
#include "pictures/tests/PictureFixture.h"

namespace pictures {
namespace {

using testing::PictureFixture;

// A 348-pixel client area with a 22-pixel status bar below the screen area.
const RocketWindowMetrics Window{348, 522, 200, 200};

RocketPreviewRequest Sized(float width, float height, const std::string& alignment = "",
                           int16_t border = 0, int16_t hspace = 0, int16_t vspace = 0) {
    return {"pic.gif", width, height, alignment, border, hspace, vspace};
}

TEST(RocketPreviewLayoutTest, SizesWarningsAndPlaces) {
    struct Case {
        const char* Name;
        RocketPreviewRequest Request;
        bool WidthWarning, HeightWarning;
        PixelRect Frame, Pic;
    };
    const std::vector<Case> cases = {
        {"small picture raised to the smallest box",
         Sized(20, 100, "left"),
         false,
         false,
         {10, 10, 32, 100},
         {10, 10, 32, 100}},
        {"total width exactly 320",
         Sized(300, 100, "left", 5, 10),
         false,
         false,
         {20, 10, 310, 110},
         {25, 15, 300, 100}},
        {"total width 321",
         Sized(301, 100, "left", 5, 10),
         true,
         false,
         {20, 10, 311, 110},
         {25, 15, 301, 100}},
        {"tall and narrow: centred, height warning",
         Sized(100, 500, "left"),
         false,
         true,
         {121, 10, 100, 500},
         {121, 10, 100, 500}},
        {"Right ignores hspace",
         Sized(100, 100, "Right", 0, 20),
         false,
         false,
         {233, 10, 100, 100},
         {233, 10, 100, 100}},
        {"left takes the spaces",
         Sized(100, 100, "LEFT", 2, 20, 30),
         false,
         false,
         {30, 40, 104, 104},
         {32, 42, 100, 100}},
        {"middle centred, picture a pixel right",
         Sized(100, 100, "middle"),
         false,
         false,
         {121, 10, 100, 100},
         {122, 10, 100, 100}},
        {"Absmiddle centred",
         Sized(100, 100, "Absmiddle"),
         false,
         false,
         {121, 10, 100, 100},
         {122, 10, 100, 100}},
        {"no alignment centred, hspace counts",
         Sized(100, 100, "", 0, 6),
         false,
         false,
         {127, 10, 100, 100},
         {128, 10, 100, 100}},
    };
    for (const Case& c : cases) {
        const RocketLayout l = LayOutRocketPreview(c.Request, Window);
        EXPECT_EQ(l.WidthWarning, c.WidthWarning) << c.Name;
        EXPECT_EQ(l.HeightWarning, c.HeightWarning) << c.Name;
        EXPECT_EQ(l.Frame, c.Frame) << c.Name;
        EXPECT_EQ(l.Pic, c.Pic) << c.Name;
    }
    // "Right": the frame ends 15 pixels before the client area's right edge.
    const RocketLayout right = LayOutRocketPreview(Sized(100, 100, "Right", 0, 20), Window);
    EXPECT_EQ(Window.ClientWidth - (right.Frame.Left + right.Frame.Width), 15);
}

TEST(RocketPreviewLayoutTest, WindowStripsAndStatusText) {
    const RocketLayout l = LayOutRocketPreview(Sized(20, 100), Window);
    EXPECT_EQ(l.Width, 32);
    EXPECT_EQ(l.Height, 100);
    EXPECT_EQ(l.StatusText, "size=32x100 border=0 hspace=0 vspace=0");
    EXPECT_EQ(l.WindowWidth, 348);
    EXPECT_EQ(RocketPreviewHeight(22), 544);
    EXPECT_EQ(l.LeftStrip, (PixelRect{-1, 0, 10, 498}));
    EXPECT_EQ(l.TopStrip, (PixelRect{0, -1, 348, 10}));
    EXPECT_EQ(l.RightStrip, (PixelRect{332, 0, 10, 498}));
    EXPECT_EQ(l.BottomStrip, (PixelRect{0, 514, 348, 10}));
    EXPECT_EQ(l.Text1Left, 73);
}

TEST(RocketPreviewLayoutTest, OwnSizeAndPreReduction) {
    EXPECT_EQ(RocketShownSize(0, 0, {50, 60}), (PictureSize{50, 60}));
    EXPECT_EQ(RocketShownSize(1, 200, {50, 60}), (PictureSize{50, 60}));
    EXPECT_EQ(RocketShownSize(2, 200, {50, 60}), (PictureSize{2, 200}));
    for (const auto& [path, step] : std::vector<std::pair<std::string, bool>>{
             {"a.png", false}, {"a.PNG", false}, {"a.gif", true}, {"a.jpg", true}, {"a", true}})
        EXPECT_EQ(RocketPreReduction(path), step) << path;
}

class RocketPreviewBitmapTest : public PictureFixture {};

TEST_F(RocketPreviewBitmapTest, OwnSizeComesBackAndTheBitmapIsBlackAndWhite) {
    RocketPreviewRequest request{MakePicture("wide.gif", 400, 100), 0, 0, "middle"};
    const std::string bitmap = MakeRocketPreviewBitmap(request);
    ASSERT_FALSE(bitmap.empty());
    EXPECT_EQ(request.Width, 400);
    EXPECT_EQ(request.Height, 100);
    const testing::Written w = Read(bitmap);
    EXPECT_EQ(w.Signature, "BM");
    EXPECT_EQ(w.Width, 400);
    EXPECT_LE(w.Colours, 2);

    request = {MakePicture("small.png", 50, 50), 20, 100};
    ASSERT_FALSE(MakeRocketPreviewBitmap(request).empty());
    EXPECT_EQ(Read(bitmap).Width, 20);
    EXPECT_EQ(Read(bitmap).Height, 100);

    request = {dir / "missing.png", 0, 0};
    EXPECT_EQ(MakeRocketPreviewBitmap(request), "");
    EXPECT_FALSE(core::FileExists(bitmap));
}

}  // namespace
}  // namespace pictures
