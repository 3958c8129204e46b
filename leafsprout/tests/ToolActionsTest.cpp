/*
 * Checks two actions of the tools window: saving the selection as an image and fitting the
 * selection to the reader's screen. The fixture loads twelve plain pages and places crop lines on
 * the first. Saving takes its format from the reader's name or from the caller's file name, and
 * fitting reads the reader's size from the control texts and the page size from the page window.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/ToolActions.h"
#include "leafsprout/tests/FakeDocument.h"
#include "leafsprout/tests/FakeWindows.h"
#include "platform/imaging/Imaging.h"

using namespace leafsprout;

namespace {

class LeafActions : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    FakeToolsWindow tools;
    FakePageWindow page;
    void SetUp() override {
        ResetLeaf();
        InitDefinitions();
        InitViewGeometry();
        SetToolsWindow(&tools);
        SetPageWindow(&page);
        auto document = std::make_unique<FakeDocument>();
        for (int i = 0; i < 12; ++i) document->Pages.push_back({300, 300, 0, 90, 180});
        SetCurrentDocument(std::move(document));
        Leaf().View.PageCount = 12;
        Leaf().View.CurrentZoom = 100;
        // Six pixels of the box lie outside the picture, so 46 by 36 saves as 40 by 30.
        PlaceCropLines({2 * Px, 2 * Px, 46 * Px, 36 * Px});
        tools.Texts["ScreenL"] = "True colors";
    }
    void TearDown() override {
        SetToolsWindow(nullptr);
        SetPageWindow(nullptr);
        SetCurrentDocument(nullptr);
    }
};

}  // namespace

TEST_F(LeafActions, AutomaticNamesAndFormats) {
    tools.Texts["ReaderListL"] = "REB1200";
    const std::string folder = Leaf().Defs.SavedImagesFolder;
    // An empty name asks for an automatic one, which is written back into the string.
    std::string first, second;
    ASSERT_TRUE(SaveSelectionAsImage(first));
    ASSERT_TRUE(SaveSelectionAsImage(second));
    EXPECT_EQ(first, core::JoinPath(folder, "1001_1.png"));
    // The name is 1000 plus the page number, then a counter: the second image of page 1 is 1001_2,
    // and page index 11 gives 1012_1.
    EXPECT_EQ(second, core::JoinPath(folder, "1001_2.png"));
    imaging::Picture picture;
    ASSERT_TRUE(picture.LoadBitmap(core::ToFsPath(first)));
    EXPECT_EQ(picture.PictureWidth(), 40);
    EXPECT_EQ(picture.PictureHeight(), 30);
    EXPECT_EQ(picture.PixelColor(5, 5), (imaging::Rgb{0, 90, 180}));

    Leaf().View.CurrentPageIndex = 11;
    tools.Texts["ReaderListL"] = "my Kavo Varnel";
    std::string gif;
    ASSERT_TRUE(SaveSelectionAsImage(gif));
    EXPECT_EQ(gif, core::JoinPath(folder, "1012_1.gif"));
    EXPECT_EQ(core::ReadFileStart(gif, 3), "GIF");
    std::string named = dir / "chosen";
    ASSERT_TRUE(SaveSelectionAsImage(named));
    // A name given by the caller is kept, and without an extension it is saved as PNG, although
    // the automatic name for this reader was a GIF.
    EXPECT_EQ(core::ReadFileStart(named, 4), "\x89PNG");

    EXPECT_EQ(SaveDialogFilter("Kavo Varnel").substr(0, 14), "CompuServe GIF");
    // The filter wants the exact reader name, so the "my" in front is enough to put PNG first,
    // unlike for automatic names.
    EXPECT_EQ(SaveDialogFilter("my Kavo Varnel").substr(0, 8), "Portable");
    DeleteAllImages();
    EXPECT_FALSE(core::FolderExists(folder));
    std::string again;
    // The folder was deleted just above, so saving has to create it again.
    ASSERT_TRUE(SaveSelectionAsImage(again));
    EXPECT_TRUE(core::FileExists(again));
}

TEST_F(LeafActions, ReaderSizedBoxes) {
    tools.Texts["rWidthT"] = "600";
    tools.Texts["rHeightT"] = "800";
    page.Width = 400 * Px;
    page.Height = 1000 * Px;
    FitSelectionToReader("ReaderSize");
    // The reader's size plus 6 pixels, in twips: 606 * 15 = 9090 and 806 * 15 = 12090. The width
    // is not held to the page's 400 pixels.
    EXPECT_EQ(Leaf().Boxes.Lines, (BoxRect{30, 30, 9090, 12090}));
    EXPECT_EQ(Leaf().Boxes.CurrentBox, Leaf().Boxes.Lines);
    PlaceCropLines({50 * Px, 10 * Px, 100 * Px, 100 * Px});
    FitSelectionToReader("ReaderSizeFit");
    // Fitting does respect the page: the left edge moves to 2 pixels and the width becomes 400 - 4
    // = 396. The top stays at 10, as 10 + 806 is still within 1000.
    EXPECT_EQ(Leaf().Boxes.Lines, (BoxRect{30, 10 * Px, 396 * Px, 806 * Px}));
    tools.Texts["rWidthT"] = "0";
    PlaceCropLines({50 * Px, 10 * Px, 100 * Px, 100 * Px});
    FitSelectionToReader("ReaderSize");
    // A reader width of zero leaves the lines as they were.
    EXPECT_EQ(Leaf().Boxes.Lines.Width, 100 * Px);
}
