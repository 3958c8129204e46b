// Link pages cut into pieces on the headless layout (318 x 448 view, 8-pixel
// characters, 20-pixel lines; margins left 5, right 5, top 2 unless a case
// says otherwise), the pieces' pictures and their html.
#include <gtest/gtest.h>

#include "CaptureFixture.h"
#include "bookimage/BookImageServices.h"
#include "bookimage/LinkPieces.h"
#include "core/SettingsStore.h"

namespace {

using bookimage::BookImage;
using bookimage::LinkPiece;

// What a linked piece's picture is wrapped in: the anchor's name as an empty element, then the
// opening link. The closing tag is added when the html is written.
const char* OpenA = "<A name=a></A><A href=\"a.htm\">";
const char* OpenB = "<A name=b></A><A href=\"b.htm\">";

// Three plain lines, then the line under test at top 60, then three more.
std::string AtLineFour(const std::string& line) {
    // Three lines of 20 pixels put the tested line at 60 to 80, which is where the strip heights
    // expected below come from.
    std::string body;
    for (int i = 1; i <= 3; ++i) body += "<DIV>line " + std::to_string(i) + "</DIV>";
    body += "<DIV>" + line + "</DIV>";
    for (int i = 5; i <= 7; ++i) body += "<DIV>line " + std::to_string(i) + "</DIV>";
    return body;
}
// At 8 pixels a character, the four characters before the link put its left edge at 32, and its
// four letters make it 32 wide.
const std::string MidLine = "abc <A name=a href=a.htm>link</A> tail";
const std::string TwoOnOneLine = "ab <A name=a href=a.htm>xx</A> cd <A name=b href=b.htm>yy</A> ef";

class LinkMaps : public bookimagetest::CaptureTest {
  protected:
    // Needs a page set up by Lay. The index goes in as the first link to look at and comes back as
    // the last one reached, so a test can read it after the call.
    std::vector<LinkPiece> Map(bool rotated, int32_t start = 0) {
        index = start;
        return bookimage::MapLinkedPage(doc, doc.Links(), doc.Anchors(), index,
                                        doc.Links().Length(), rotated);
    }
    int32_t index = 0;
};

// Pieces run top to bottom and, within a line, left to right: the margin strip, the text above,
// the parts of the link's line, then the foot. The rest of a line is 319 less its left edge, so 64
// gives 255 and 88 gives 231. The foot ends at 447 less the top margin: 445 - 80 = 365 with a
// margin of 2, and 447 - 80 = 367 with none, where the margin strip is also left out.
TEST_F(LinkMaps, UprightPagesFollowTheTextLines) {
    struct Case {
        const char* Name;
        std::string Line;
        int RightMargin, TopMargin;
        std::vector<LinkPiece> Pieces;
        int32_t LastLink;
    };
    // In the wrapped case the second line holds 15 linked characters, 120 pixels, and the left
    // margin of 5 makes the piece 125 wide from -5. It repeats the address but not the anchor's
    // name, so the name occurs once in the book.
    const std::vector<Case> cases = {
        {"one link in mid-line",
         MidLine,
         5,
         2,
         {{0, -2, 318, 2, ""},
          {0, 0, 318, 60, ""},
          {0, 60, 32, 20, ""},
          {32, 60, 32, 20, OpenA},
          {64, 60, 255, 20, ""},
          {0, 80, 318, 365, ""}},
         0},
        {"two links on one line",
         TwoOnOneLine,
         5,
         2,
         {{0, -2, 318, 2, ""},
          {0, 0, 318, 60, ""},
          {0, 60, 24, 20, ""},
          {24, 60, 16, 20, OpenA},
          {40, 60, 32, 20, ""},
          {72, 60, 16, 20, OpenB},
          {88, 60, 231, 20, ""},
          {0, 80, 318, 365, ""}},
         1},
        // The first box reaches the text's right edge: no rest of that line;
        // the second box is a link piece of its own with the left margin.
        {"a wrapped link",
         "aaaaaaa <A name=a href=a.htm>bbbbbbb ccccccc ddddddd eeeeeee fffffff ggggggg</A> end",
         10,
         2,
         {{0, -2, 318, 2, ""},
          {0, 0, 318, 60, ""},
          {0, 60, 64, 20, ""},
          {64, 60, 248, 20, OpenA},
          {-5, 80, 125, 20, "<A href=\"a.htm\">"},
          {120, 80, 199, 20, ""},
          {0, 100, 318, 345, ""}},
         0},
        {"no top margin",
         MidLine,
         5,
         0,
         {{0, 0, 318, 60, ""},
          {0, 60, 32, 20, ""},
          {32, 60, 32, 20, OpenA},
          {64, 60, 255, 20, ""},
          {0, 80, 318, 367, ""}},
         0},
    };
    for (const Case& c : cases) {
        // Margins are set before Lay so that each case is laid out with its own.
        core::Settings().BookImgRightMargin = static_cast<int16_t>(c.RightMargin);
        core::Settings().BookImgTopMargin = static_cast<int16_t>(c.TopMargin);
        Lay(AtLineFour(c.Line));
        EXPECT_EQ(Map(false), c.Pieces) << c.Name;
        EXPECT_EQ(index, c.LastLink) << c.Name;
    }
}

TEST_F(LinkMaps, ALinkAtTheTopHasNoStripAboveAndTheFootMayLeaveNoStrip) {
    // The link begins at the left edge, so its piece takes in the left margin: three characters
    // are 24 pixels, plus 5 gives 29 from -5. With nothing above the line, the margin strip is
    // followed directly by the link.
    Lay("<DIV><A name=a href=a.htm>top</A> rest</DIV><DIV>more</DIV>");
    EXPECT_EQ(Map(false), (std::vector<LinkPiece>{{0, -2, 318, 2, ""},
                                                  {-5, 0, 29, 20, OpenA},
                                                  {24, 0, 295, 20, ""},
                                                  {0, 20, 318, 425, ""}}));
    // The line ends exactly at the foot of the page: rest 0.
    Lay(AtLineFour(MidLine));
    // The foot would end at 83 - 1 - 2 = 80, exactly where the line ends. The remaining height is
    // 0 and no empty piece is added, leaving five pieces instead of six.
    BookImage().Pages.PageViewHeight = 83;
    const std::vector<LinkPiece> pieces = Map(false);
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces.back(), (LinkPiece{64, 60, 255, 20, ""}));
}

TEST_F(LinkMaps, ABoxAtThePageEndEndsTheCall) {
    Lay(AtLineFour(MidLine));
    // The page's text now ends at 60, the very top of the link's line, so the link does not belong
    // to this page. The call stops there with only the margin strip and adds no foot.
    BookImage().Pages.PageTextHeight = 60;
    EXPECT_EQ(Map(false), (std::vector<LinkPiece>{{0, -2, 318, 2, ""}}));
    EXPECT_EQ(index, 0);
}

// The link's line is kept whole at 318 wide instead of being cut before and after the link, so a
// rotated page has one strip per linked line.
TEST_F(LinkMaps, RotatedPagesCutFullWidthStrips) {
    Lay(AtLineFour(MidLine));
    EXPECT_EQ(Map(true), (std::vector<LinkPiece>{{0, -2, 318, 2, ""},
                                                 {0, 0, 318, 60, ""},
                                                 {0, 60, 318, 20, OpenA},
                                                 {0, 80, 318, 365, ""}}));
    // The second link on the same line shares the first one's strip.
    Lay(AtLineFour(TwoOnOneLine));
    // The strip carries the first link's tags only, but the index still moves on to 1, which shows
    // that the second link was passed over and not left waiting.
    EXPECT_EQ(Map(true), (std::vector<LinkPiece>{{0, -2, 318, 2, ""},
                                                 {0, 0, 318, 60, ""},
                                                 {0, 60, 318, 20, OpenA},
                                                 {0, 80, 318, 365, ""}}));
    EXPECT_EQ(index, 1);
}

class PieceFiles : public bookimagetest::CaptureTest {
  protected:
    // The colour depth is worked out from the settings by a separate call. A test that changes the
    // screen or the coloured pictures setting has to make that call again before saving.
    void SetUp() override {
        CaptureTest::SetUp();
        page.Create(318, 448, {255, 255, 255});
        bookimage::SetColourDepthParameters();
    }
    // The run holds plain pointers to the page and the imager, so both are kept in the fixture. A
    // new call replaces the imager and leaves an earlier run's pointer dangling; use each run
    // before making the next. The 7 is the page number that shows up in names such as 7_1.png.
    bookimage::LinkPageRun Run(const std::string& family, double angle) {
        imager = bookimage::CaptureSteps().MakeImager();
        return {&page, imager.get(), 7, angle, false, family, TmpOut("im.bmp")};
    }
    imaging::Picture page;
    std::unique_ptr<bookimage::PageImager> imager;
    std::string list;
    std::vector<std::string> pictures;
};

// GEB html holds full paths and leaves the picture list alone. REB html holds bare names and
// appends the full paths to that list for the packer.
TEST_F(PieceFiles, ReferencesFollowTheFamilyAndRotatedPagesListTheirPiecesByAngle) {
    const std::vector<LinkPiece> pieces{{0, 0, 10, 10, ""}, {0, 10, 10, 10, OpenA}};
    ASSERT_TRUE(bookimage::SaveLinkPieces(pieces, Run("GEB", 0), list, pictures));
    EXPECT_EQ(list, "<img src=\"" + TmpOut("7_1.png") + "\">" + OpenA + "<img src=\"" +
                        TmpOut("7_2.png") + "\"></A>\n");
    EXPECT_TRUE(pictures.empty());

    list.clear();
    ASSERT_TRUE(bookimage::SaveLinkPieces(pieces, Run("REB", 0), list, pictures));
    EXPECT_EQ(list, std::string("<IMG SRC=\"7_1.png\">") + OpenA + "<IMG SRC=\"7_2.png\"></A>\n");
    EXPECT_EQ(pictures, (std::vector<std::string>{TmpOut("7_1.png"), TmpOut("7_2.png")}));

    // At 180 and 270 degrees the pieces are listed last to first, while their numbers still follow
    // the order in which they were cut. At 90 the order stays as it was.
    for (double angle : {180.0, 270.0}) {
        list.clear();
        ASSERT_TRUE(bookimage::SaveLinkPieces(pieces, Run("REB", angle), list, pictures));
        EXPECT_EQ(list, std::string(OpenA) + "<IMG SRC=\"7_2.png\"></A><IMG SRC=\"7_1.png\">\n");
    }
    list.clear();
    ASSERT_TRUE(bookimage::SaveLinkPieces(pieces, Run("REB", 90), list, pictures));
    EXPECT_EQ(list.rfind("<IMG SRC=\"7_1.png\">", 0), 0u);
}

// Keeping coloured pictures raises the black screen to 64 colours, and the last depth value
// becomes 1 when the piece is turned.
TEST_F(PieceFiles, BlackWithKeptColoursGives64ColoursAndRotatedPiecesAreTurned) {
    core::Settings().BookImgScreen = "black";
    core::Settings().BookImgColoredPictures = 1;
    bookimage::SetColourDepthParameters();
    const std::vector<LinkPiece> one{{0, 0, 10, 10, ""}};
    bookimage::SaveLinkPieces(one, Run("GEB", 0), list, pictures);
    EXPECT_EQ(imagerLog, (std::vector<std::string>{"load im.bmp", "depth 64,0,0", "format 3",
                                                   "save 7_1.png"}));
    imagerLog.clear();
    bookimage::SaveLinkPieces(one, Run("GEB", 90), list, pictures);
    EXPECT_EQ(imagerLog,
              (std::vector<std::string>{"load im.bmp", "depth 64,0,1", "rotate 90 16777215",
                                        "format 3", "save 7_1.png"}));
    imagerLog.clear();
    // Four entries match the upright list, one fewer than at 90 degrees: an angle of -90 causes no
    // turn.
    bookimage::SaveLinkPieces(one, Run("GEB", -90), list, pictures);
    EXPECT_EQ(imagerLog.size(), 4u);
}

TEST_F(PieceFiles, APiecesPixelsAreItsRectangleOfThePage) {
    core::Settings().BookImgScreen = "256 colors";
    bookimage::SetColourDepthParameters();
    // Real pixels are compared here, so the recording imager is replaced before Run makes one from
    // this step.
    bookimage::CaptureSteps().MakeImager = bookimage::MakePictureImager;
    // Four blocks of colour, so that the piece crosses their borders.
    for (int y = 0; y < 448; y += 1)
        for (int x = 0; x < 318; x += 1)
            if ((x / 40 + y / 30) % 4 != 0)
                page.SetPixel(x, y, {uint8_t((x / 40) * 30), 0, uint8_t((y / 30) * 15)});
    // The piece covers x 30 to 119 and y 50 to 89, crossing block borders at x 40 and 80 and at y
    // 60. The page has 90 block colours and white, few enough for 256 colours, so pixels can be
    // compared exactly.
    const LinkPiece piece{30, 50, 90, 40, ""};
    ASSERT_TRUE(bookimage::SaveLinkPieces({piece}, Run("GEB", 0), list, pictures));
    imaging::Picture saved;
    ASSERT_TRUE(saved.LoadBitmap(core::ToFsPath(TmpOut("7_1.png"))));
    ASSERT_EQ(saved.PictureWidth(), 90);
    ASSERT_EQ(saved.PictureHeight(), 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 90; ++x)
            ASSERT_EQ(saved.PixelColor(x, y), page.PixelColor(30 + x, 50 + y)) << x << "," << y;
}

// The driver cuts a page with a link and captures a page whose links are no
// named anchors whole.
TEST_F(LinkMaps, TheRunCutsLinkPagesOnlyWhenEveryLinkIsAnAnchor) {
    core::Settings().BookImgDeviceType = "GEB1150";
    Lay(AtLineFour(MidLine));
    bookimage::CaptureBookImagePages(false);
    const std::string html = core::ReadWholeFile(TmpOut("ImagesHtml.htm"));
    // The link is the fourth of the page's six pieces, after the margin strip, the text above and
    // the start of its line. 1_6.png is the foot, and no 1.png exists because the page was not
    // saved whole.
    EXPECT_NE(html.find(std::string(OpenA) + "<img src=\"" + TmpOut("1_4.png") + "\"></A>"),
              std::string::npos);
    EXPECT_TRUE(core::FileExists(TmpOut("1_6.png")));
    EXPECT_FALSE(core::FileExists(TmpOut("1.png")));

    imagerLog.clear();
    // This link has an address but no name, so the anchors do not cover the links and the page is
    // saved as one picture.
    Lay(AtLineFour("abc <A href=a.htm>link</A> tail"));
    bookimage::CaptureBookImagePages(false);
    EXPECT_EQ(imagerLog.back(), "save 1.png");
}

}  // namespace
