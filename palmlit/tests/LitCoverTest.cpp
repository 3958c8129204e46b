/*
 * Checks the cover side of the export: the thumbnail's place on the panel, the accepted picture
 * formats, the preview with its width and colour, and the colour grid. The preview tests go
 * through Preview(), which sets the source picture, opens the preview and draws it, in that order;
 * later calls change the state kept in Lit() and Pictures() and draw again. PreviewRecord stands
 * in for the window and keeps what it was last given, while LaidOut() reads the picture's size
 * from the shared layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "palmlit/LitCover.h"
#include "palmlit/LitState.h"
#include "palmlit/tests/LitFixture.h"
#include "pictures/ColorTable.h"
#include "pictures/PicturesState.h"

namespace {

using palmlit::Lit;

// Records what the preview was given.
class PreviewRecord : public pictures::LitCoverPreviewView {
  public:
    // The values stay until the next call overwrites them, so a test that needs to know whether a
    // call came must clear them first.
    std::string Colour, WidthText;
    std::pair<int, int> Canvas{0, 0};
    void SetCanvasColour(const std::string& colour) override { Colour = colour; }
    void ShowPreviewPicture(const std::string& bmpPath) override {
        Canvas = littest::WrittenSize(bmpPath);
    }
    void SetCoverWidthText(const std::string& text) override { WidthText = text; }
};

class LitCoverTest : public littest::LitTest {
  protected:
    // The layout lives in the pictures state, which the base SetUp does not reset; without this a
    // test could read the size left by the one before.
    void SetUp() override {
        LitTest::SetUp();
        pictures::ResetPictures();
    }
    // The picture's size on the canvas as last laid out, to whole pixels.
    static std::pair<int, int> LaidOut() {
        const auto& layout = pictures::Pictures().LitCoverLayout;
        // Before anything is laid out there is no layout to read, and 0, 0 makes a comparison fail
        // instead of the test crash.
        if (!layout) return {0, 0};
        return {static_cast<int>(layout->Picture.Width + 0.5f),
                static_cast<int>(layout->Picture.Height + 0.5f)};
    }
    void Preview(const std::string& name, int width, int height, bool pocketPc) {
        Lit().LitCoverSourcePath = MakePicture(BookFile(name), width, height);
        palmlit::OpenLitCoverPreview(pocketPc);
        palmlit::DrawLitCover(view_);
    }
    PreviewRecord view_;
};

TEST_F(LitCoverTest, ThumbnailFollowsThePicturesProportions) {
    const palmlit::LitPanelGeometry panel;
    struct Case {
        const char* Name;
        std::vector<std::pair<float, float>> Pictures;  // pixels, one after the other
        palmlit::LitPanelLayout Expected;
    };
    // The result depends on the layout before as well as on the picture. After the wide picture
    // the height is 850, and the upright one keeps it: 850 * 300 / 400 = 637.5 wide. From the
    // start layout the same picture becomes 1676.25 by 2235. In the first four rows the last
    // number is the third plus 1095, so the bottom line moves with the thumbnail's height. A
    // picture without size changes nothing.
    const std::vector<Case> cases = {
        {"wide", {{100, 50}}, {60, 1700, 850, 60, 995, 347.5, 197.5, 1945}},
        {"narrow", {{50, 400}}, {682.5, 300, 2400, 60, 840, 270, 120, 3495}},
        {"upright", {{300, 400}}, {60, 1676.25, 2235, 60, 971.25, 335.625, 185.625, 3330}},
        {"upright after wide",
         {{100, 50}, {300, 400}},
         {513.75, 637.5, 850, 60, 840, 270, 120, 1945}},
        {"no size", {{0, 0}}, palmlit::LitPanelAtStart(panel)},
    };
    for (const Case& c : cases) {
        palmlit::LitPanelLayout l = palmlit::LitPanelAtStart(panel);
        // l is carried from one picture to the next, which the "upright after wide" case relies
        // on. Pixels are turned into the panel's units at 15 each, so 100 by 50 goes in as 1500 by
        // 750.
        for (auto [w, h] : c.Pictures) palmlit::ArrangeLitCoverThumb(panel, l, w * 15, h * 15, 15);
        const palmlit::LitPanelLayout& e = c.Expected;
        EXPECT_FLOAT_EQ(l.ThumbLeft, e.ThumbLeft) << c.Name;
        EXPECT_FLOAT_EQ(l.ThumbWidth, e.ThumbWidth) << c.Name;
        EXPECT_FLOAT_EQ(l.ThumbHeight, e.ThumbHeight) << c.Name;
        EXPECT_FLOAT_EQ(l.BrowseLeft, e.BrowseLeft) << c.Name;
        EXPECT_FLOAT_EQ(l.RemoveLeft, e.RemoveLeft) << c.Name;
        EXPECT_FLOAT_EQ(l.HintLeft, e.HintLeft) << c.Name;
        EXPECT_FLOAT_EQ(l.PreviewLeft, e.PreviewLeft) << c.Name;
        EXPECT_FLOAT_EQ(l.PreviewTop, e.PreviewTop) << c.Name;
    }
}

TEST_F(LitCoverTest, PicturesAcceptedByTheirFormat) {
    // No scan.tif is ever made: the extension is enough for the refusal and its message.
    EXPECT_FALSE(palmlit::LitCoverPictureAccepted(BookFile("scan.tif")));
    ASSERT_EQ(boxes.Messages.size(), 1u);
    EXPECT_TRUE(boxes.Messages[0].ends_with("tif")) << boxes.Messages[0];
    EXPECT_TRUE(palmlit::LitCoverPictureAccepted(MakePicture(BookFile("photo.jpeg"), 20, 10)));
    EXPECT_TRUE(palmlit::LitCoverPictureAccepted(MakePicture(BookFile("cover.png"), 20, 10)));
    // The preview's copy of the PNG is not left behind.
    EXPECT_FALSE(core::FileExists(core::Globals().PreviewBitmapFile));
    EXPECT_EQ(boxes.Messages.size(), 1u);
}

TEST_F(LitCoverTest, DefaultLayoutOnTheCanvasOfTheReader) {
    Preview("a.png", 300, 400, false);
    // The default width on the desktop canvas is 440, and the height follows the picture: 440 *
    // 400 / 300 = 586.67, rounded to 587. On the small canvas it is 150, with 150 * 40 / 60 = 100.
    EXPECT_EQ(LaidOut(), std::make_pair(440, 587));
    EXPECT_EQ(view_.WidthText, "440");
    EXPECT_EQ(view_.Canvas, std::make_pair(600, 800));
    EXPECT_EQ(view_.Colour, "#FFD48E");
    Preview("b.png", 60, 40, true);
    EXPECT_EQ(LaidOut(), std::make_pair(150, 100));
    EXPECT_EQ(view_.WidthText, "150");
    EXPECT_EQ(view_.Canvas, std::make_pair(240, 300));
    EXPECT_EQ(view_.Colour, "#D4FFFF");
}

TEST_F(LitCoverTest, SetWidthTakesTwentyPixelsAtLeast) {
    Preview("a.png", 300, 400, false);
    struct Case {
        const char* Box;
        const char* BoxAfter;
        int Width;
    };
    // Text that is no number counts like one below the least width and gives 20; 1000 is cut to
    // the canvas width of 600.
    const Case cases[] = {
        {"abc", "20", 20}, {"0", "20", 20},      {"20", "20", 20},
        {"21", "21", 21},  {"1000", "600", 600},
    };
    for (const Case& c : cases) {
        std::string box = c.Box;
        palmlit::SetLitCoverWidth(box, view_);
        // The new width may come back through the view or in box itself; the view's text counts
        // when there is one. The first case starts with "440" from Preview, so there the view must
        // have been told.
        view_.WidthText = view_.WidthText.empty() ? box : view_.WidthText;
        EXPECT_EQ(view_.WidthText, c.BoxAfter) << c.Box;
        EXPECT_EQ(LaidOut().first, c.Width) << c.Box;
        view_.WidthText.clear();
    }
    // Still the size of the last case: at 600 wide a 300 by 400 picture is 800 high.
    EXPECT_EQ(LaidOut().second, 800);
}

TEST_F(LitCoverTest, APickedColourIsDrawnAndSavedWithTheCover) {
    Preview("a.png", 60, 40, true);
    palmlit::PickLitCanvasColor("#FF0000", "10", view_);
    EXPECT_EQ(view_.Colour, "#FF0000");
    EXPECT_EQ(LaidOut().first, 10);  // no 20-pixel least width here
    palmlit::PickLitCanvasColor("#00FF00", "", view_);
    EXPECT_EQ(LaidOut().first, 150);  // the default layout
    palmlit::SaveLitCover(true);
    const std::string saved = core::JoinPath(core::Globals().LitCoverTmpFolder, "coverPocket.png");
    EXPECT_EQ(Written(saved), std::make_pair(240, 300));
    EXPECT_EQ(Lit().LitSavedCanvasColor, "#00FF00");

    // The option changed while the preview is open: the canvas follows, the
    // colour stays; opening the preview again discards the saved cover.
    palmlit::ChangeLitCoverCanvas(false);
    // Both sizes are checked in one number: 600 * 1000 + 800.
    EXPECT_EQ(Lit().LitCoverWidth * 1000 + Lit().LitCoverHeight, 600800);
    EXPECT_EQ(Lit().LitCanvasColor, "#00FF00");
    palmlit::OpenLitCoverPreview(true);
    EXPECT_FALSE(core::FileExists(saved));
    EXPECT_TRUE(Lit().LitCoverPreviewOpen);
}

TEST_F(LitCoverTest, ColourGridCellsAndTheDefaultTable) {
    struct Hit {
        int X, Y, Cell;
    };
    // Cells count from 1, and 0 means that the point is in no cell, as at x = 2 or in the gap at x
    // = 15 between cells 1 and 2. The last cell, 204, agrees with the number of colours below.
    for (const Hit h :
         {Hit{9, 9, 1}, Hit{15, 9, 0}, Hit{2, 9, 0}, Hit{17, 9, 2}, Hit{162, 235, 204}})
        EXPECT_EQ(palmlit::LitColorCellAt(h.X, h.Y), h.Cell) << h.X << "," << h.Y;
    const std::vector<std::string> colours = palmlit::LoadLitColorTable();
    ASSERT_EQ(colours.size(), 204u);
    EXPECT_EQ(colours[12], "#FAEBD7");
    EXPECT_EQ(colours[203], "#1A1A1A");
    const std::string table = core::ReadWholeFile(pictures::ColorTablePath());
    // The file has more lines than there are colours, 224 against 204, so its line count must not
    // be taken for the size of the table.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 224);
}

}  // namespace
