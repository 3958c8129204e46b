/*
 * Checks how the pictures named in a page's HTML are fitted to the text area of the device page,
 * how they are swapped for converted files, and how a finished page is referenced in the page
 * list. The fixture writes real PNG files into the test's own folder and makes that folder the
 * session's book folder, so bare src names in the HTML lead to them. The text area comes from
 * dialog texts through TextAreaOfDialog and is passed to both functions that edit the HTML in
 * place. The conversion itself is replaced through Makers(), which lets a test record each call
 * and choose its result.
 */
#include "bookimage/PagePictures.h"
#include "bookimage/PictureMakers.h"
#include "bookimage/tests/BookImageFixture.h"
#include "core/Paths.h"
#include "platform/imaging/Imaging.h"

using namespace bookimage;

namespace {

class PagePictures : public bookimagetest::BookImageTest {
  protected:
    void SetUp() override {
        BookImageTest::SetUp();
        // The cases write bare names such as src=small.png; they resolve only because the book
        // folder is the folder Picture saves to.
        core::Session().BookFolder = dir.Path();
    }
    void TearDown() override {
        // The session is shared by the whole program, so the book folder set above must not reach
        // the next test.
        core::ResetSession();
        BookImageTest::TearDown();
    }
    // Saves a one-colour PNG of the given size and returns its program path; the file itself is
    // written at the file-system form of that path. Only the size matters to the tests.
    std::string Picture(const std::string& name, int width, int height) {
        imaging::Picture picture;
        picture.Create(width, height, {200, 30, 30});
        const std::string path = dir / name;
        picture.Save(core::ToFsPath(path), imaging::FormatForExtension("png"));
        return path;
    }
    // The view that lays the page out reads the picture at its file-system
    // path, never a program path with backslashes.
    static std::string Fitted(int width, int height, const std::string& path) {
        // The fitted tag is built anew and not patched: the width, height and src are all it
        // holds, so an align attribute in the source tag is gone afterwards.
        return "<IMG style=\"WIDTH: " + std::to_string(width) +
               "px; HEIGHT: " + std::to_string(height) + "px\" src=\"" + core::ToFsPath(path) +
               "\">";
    }
    // The GEB1150 page with its default margins: 306 x 444.
    static PageTextArea DefaultArea() {
        BookImgControls d;
        d.PgWidthB = "318";
        d.PgHeightB = "448";
        d.ImgLeftMarT = "5";
        d.ImgRightMarT = "5";
        d.ImgTopMarT = "2";
        d.ImgBotMarT = "0";
        return TextAreaOfDialog(d);
    }
};

TEST_F(PagePictures, TextAreaOfTheDialog) {
    const PageTextArea area = DefaultArea();
    // Besides the margins, two more pixels go in each direction: 318 - 5 - 5 - 2 = 306 and 448 - 2
    // - 0 - 2 = 444.
    EXPECT_EQ(area.MaxWidth, 306);
    EXPECT_EQ(area.MaxHeight, 444);
}

TEST_F(PagePictures, TagsFittedToTheTextArea) {
    // Twice the area's width of 306, so both sides are halved: 612 x 400 becomes 306 x 200.
    const std::string wide = Picture("wide.png", 612, 400);
    // Here the height is the limit: 900 shrinks to 444, and the width 100 * 444 / 900 = 49.3 is
    // cut to 49.
    const std::string tall = Picture("tall.png", 100, 900);
    const std::string small = Picture("small.png", 40, 30);
    struct Case {
        const char* name;
        std::string html, expected;
    } cases[] = {
        {"wide, no size", "a<IMG src=\"wide.png\" align=left>b",
         "a" + Fitted(306, 200, wide) + "b"},
        {"tall", "<IMG src=tall.png>", Fitted(49, 444, tall)},
        {"width alone takes the own size", "<IMG WIDTH=200 src=small.png>", Fitted(40, 30, small)},
        {"given size kept, never enlarged", "<IMG width=\"100\" height=50 src=tall.png>",
         Fitted(100, 50, tall)},
        {"lower case fitted", "<img src=small.png> x", Fitted(40, 30, small) + " x"},
        {"missing file removed", "before <IMG src=none.png> after", "before  after"},
        {"one character after the last tag", "<IMG src=small.png>z", Fitted(40, 30, small) + "z"},
        {"unterminated tag kept", "x<IMG src=small.png", "x<IMG src=small.png"},
        {"no picture", "<P>text <IMGX></P>", "<P>text <IMGX></P>"},
    };
    for (const Case& c : cases) {
        // The function changes its argument, so each case works on a copy and the table stays
        // const.
        std::string html = c.html;
        FitPagePictures(html, DefaultArea());
        EXPECT_EQ(html, c.expected) << c.name;
    }
}

// A failed conversion drops its tag and leaves its number free for the next picture, so the
// numbers in the page have no gaps.
TEST_F(PagePictures, RocketTwinNumbersOnlyTheMadePictures) {
    Picture("a.png", 50, 50);
    Picture("b.png", 50, 50);
    Picture("c.png", 600, 300);
    struct Call {
        std::string source, output;
        float width, height;
    };
    std::vector<Call> calls;
    // The lambda holds calls by reference, so the vector must outlive each conversion made through
    // it.
    Makers().MakeRocketPicture = [&](const std::string& source, std::string& output, float width,
                                     float height) {
        calls.push_back({source, output, width, height});
        // The call has already been recorded here, so a size of 2 means the second one, b.png.
        return calls.size() != 2;  // the second conversion fails
    };
    std::string html = "<IMG src=a.png>1<IMG src=b.png>2<IMG src=c.png>3<img src=a.png>";
    MakeRocketPagePictures(html, DefaultArea());
    // The text "12" is the 1 and the 2 that stood on either side of the removed b.png tag. The
    // lower-case tag stays as it was and causes no call, hence three calls for four tags.
    EXPECT_EQ(html, "<IMG SRC=\"RbImg_Im__1.png\">12<IMG SRC=\"RbImg_Im__2.png\">3<img src=a.png>");
    ASSERT_EQ(calls.size(), 3u);
    const std::string tmpOut = core::Globals().TmpOutFolder;
    EXPECT_EQ(calls[0].output, core::JoinPath(tmpOut, "RbImg_Im__1.png"));
    EXPECT_EQ(calls[1].output, core::JoinPath(tmpOut, "RbImg_Im__2.png"));
    // The same output name as the call before, because that one failed and number 2 was never used
    // up.
    EXPECT_EQ(calls[2].output, core::JoinPath(tmpOut, "RbImg_Im__2.png"));
    EXPECT_EQ(calls[2].source, dir / "c.png");
    // c.png is 600 x 300; at the full width of 306 its height is 306 * 300 / 600 = 153.
    EXPECT_FLOAT_EQ(calls[2].width, 306);
    EXPECT_FLOAT_EQ(calls[2].height, 153);

    std::string lower = "<img src=a.png>";
    MakeRocketPagePictures(lower, DefaultArea());
    EXPECT_EQ(lower, "<img src=a.png>");
    EXPECT_EQ(calls.size(), 3u);
}

// GEB and Hiebook pages get a full path and leave the picture list alone; the other families here
// get a bare file name, and the full path goes into the list. A piece of -1 or 0 gives the page
// number alone, 3 gives "7_3.png", and a given file name replaces the built one.
TEST_F(PagePictures, ReferencesByFamily) {
    const std::string tmpOut = core::Globals().TmpOutFolder;
    struct Case {
        std::string family;
        int32_t page, piece;
        std::string fileName, reference, listed;
    } cases[] = {
        {"REB", 7, -1, "", "<IMG SRC=\"7.png\">", tmpOut + "\\7.png"},
        {"GEB", 7, -1, "", "<img src=\"" + tmpOut + "\\7.png\">", ""},
        {"Hiebook", 7, 0, "", "<img src=\"" + tmpOut + "\\7.png\">", ""},
        {"REB", 7, 3, "", "<IMG SRC=\"7_3.png\">", tmpOut + "\\7_3.png"},
        {"GEB", 7, 3, "rot_2.png", "<img src=\"" + tmpOut + "\\rot_2.png\">", ""},
        {"other", 2, -1, "", "<IMG SRC=\"2.png\">", tmpOut + "\\2.png"},
    };
    for (const Case& c : cases) {
        std::string pageList = "<IMG SRC=\"1.png\">";
        // One entry is there from the start, so the size check below tells an added entry from a
        // replaced list.
        std::vector<std::string> pictureList{"first"};
        AppendPictureReference(pageList, c.family, pictureList, c.page, c.piece, c.fileName);
        EXPECT_EQ(pageList, "<IMG SRC=\"1.png\">" + c.reference) << c.family << c.piece;
        EXPECT_EQ(pictureList.size(), c.listed.empty() ? 1u : 2u) << c.family;
        if (!c.listed.empty()) {
            EXPECT_EQ(pictureList.back(), c.listed);
        }
    }
}

}  // namespace
