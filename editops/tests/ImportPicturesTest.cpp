/*
 * Drives the picture import against real files in a temporary program folder and compares the IMG
 * tags that come back as exact strings. The fixture writes a source picture beside the book; a
 * test then either makes a new tag for it or relocates the one an existing tag names, and looks
 * for the result in the book's folder. Relocation finds relative sources through the session's
 * LoadedFolder and notes refused pictures in LeftOutPictures, so the tests set or clear these
 * first.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ElementBook.h"
#include "core/BookSession.h"
#include "editops/ImportPictures.h"
#include "platform/imaging/Imaging.h"

using namespace editops;

namespace {

class ImportPictures : public ::testing::Test {
  protected:
    ImportPictures() : book("") {}
    // A picture file of the given size in the program folder.
    std::string Picture(const std::string& name, int width, int height, const char* format) {
        const std::string path = book.dir / name;
        imaging::Picture p;
        // EXPECT and not ASSERT, because the ASSERT macros need a function that returns void; a
        // failed write is reported and the test goes on with the path.
        EXPECT_TRUE(p.Create(width, height, {200, 100, 50}));
        EXPECT_TRUE(p.Save(core::ToFsPath(path), format));
        return path;
    }
    std::string InBook(const std::string& name) { return core::JoinPath(book.bookFolder, name); }
    fakes::ElementBook book;
};

TEST_F(ImportPictures, NewTagIsScaledIntoTheMaxima) {
    const std::string picture = Picture("wide.png", 800, 600, "PNG");
    struct Case {
        float maxWidth, maxHeight;
        const char* size;
    };
    // A maximum of 0 sets no limit. With both given the smaller scale wins: 400/800 is 0.5 and
    // 400/600 is 0.67, so 800 x 600 becomes 400 x 300. With only a height of 150 the scale is
    // 0.25, which gives 200 x 150.
    const Case cases[] = {{400, 400, "WIDTH: 400; HEIGHT: 300"},
                          {0, 0, "WIDTH: 800; HEIGHT: 600"},
                          {0, 150, "WIDTH: 200; HEIGHT: 150"}};
    for (const Case& c : cases) {
        // Made anew for each case, since the call takes the target by reference and may change it,
        // as the GIF test shows.
        std::string target = InBook("CoverPicture.png");
        EXPECT_EQ(MakeImgTagForPictureFile(picture, target, true, c.maxWidth, c.maxHeight),
                  std::string("<IMG style=\"") + c.size + "\" src=\"CoverPicture.png\">");
    }
    std::string target = InBook("x.png");
    EXPECT_EQ(MakeImgTagForPictureFile(book.dir / "missing.png", target, true, 0, 0), "");
}

TEST_F(ImportPictures, GifLeavesAPng) {
    const std::string gif = Picture("small.gif", 10, 5, "GIF");
    std::string target = InBook("CoverPicture.gif");
    const std::string tag = MakeImgTagForPictureFile(gif, target, false, 0, 0);
    // The caller's target path now has the extension of the file really written, so code after the
    // call must use target and not the name it passed in.
    EXPECT_EQ(target, InBook("CoverPicture.png"));
    EXPECT_TRUE(core::FileExists(target));
    // With false as the third argument the src is the full target path; with true, as in the test
    // above, it is the bare file name.
    EXPECT_EQ(tag, "<IMG style=\"WIDTH: 10; HEIGHT: 5\" src=\"" + target + "\">");
}

TEST_F(ImportPictures, RelocatedPictureIsNumberedOrRandom) {
    Picture("a.jpg", 4, 4, "JPEG");
    core::Session().LoadedFolder = book.dir.Path() + "\\";
    int32_t counter = 4;
    // The counter is raised before it is used, so 4 gives FcPic_5. The width attribute moves into
    // the style without its px, while align stays where it was.
    EXPECT_EQ(RelocateImgTagPicture(core::Session(),
                                    "<IMG src=\"a.jpg\" width=\"30px\" align=left>", counter, {}),
              "<IMG style=\"WIDTH: 30\" src=\"FcPic_5.jpg\" align=left>");
    EXPECT_EQ(counter, 5);
    EXPECT_TRUE(core::FileExists(InBook("FcPic_5.jpg")));
    // A counter of -1 asks for a random name of ten digits and must still be -1 afterwards.
    counter = -1;
    const std::string random =
        RelocateImgTagPicture(core::Session(), "<IMG src=\"a.jpg\">", counter, {});
    EXPECT_TRUE(std::regex_match(random, std::regex("<IMG src=\"pRnd_[0-9]{10}\\.jpg\">")))
        << random;
    EXPECT_EQ(counter, -1);
}

// The book keeps only pictures the imaging layer reads whole: PostScript
// named as a picture and a cut JPEG are left out and named, and so is a
// picture of another place; none leaves a tag behind.
TEST_F(ImportPictures, RefusedAndOutsidePicturesAreLeftOutAndNamed) {
    core::WriteWholeFile(book.dir / "eps.png", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 9 9\n");
    const std::string jpeg = core::ReadWholeFile(Picture("whole.jpg", 64, 64, "JPEG"));
    // Half the bytes keep the start of the JPEG, so the file is still known as a picture and is
    // reported as damaged, whereas eps.png fails by its content despite its extension.
    core::WriteWholeFile(book.dir / "cut.jpg", jpeg.substr(0, jpeg.size() / 2));
    core::Session().LoadedFolder = book.dir.Path() + "\\";
    core::Session().LeftOutPictures.clear();
    int32_t counter = 0;
    for (const char* refused : {"eps.png", "cut.jpg"})
        EXPECT_EQ(RelocateImgTagPicture(core::Session(),
                                        std::string("<IMG src=\"") + refused + "\">", counter, {}),
                  "")
            << refused;
    EXPECT_EQ(RelocateImgTagPicture(core::Session(), "<IMG src=\"/etc/far.png\">", counter, {}),
              "");
    // The first number is still free here: the three pictures refused before it did not raise the
    // counter.
    EXPECT_EQ(RelocateImgTagPicture(core::Session(), "<IMG src=\"whole.jpg\">", counter, {}),
              "<IMG src=\"FcPic_1.jpg\">");
    EXPECT_EQ(
        core::Session().LeftOutPictures,
        (std::vector<std::string>{"eps.png (not a picture this program reads)", "cut.jpg (damaged)",
                                  "/etc/far.png (not in the document's folder)"}));
}

// A picture that is not found, of the web or missing beside the book, is
// left out with its tag and named with why; a tag with no source at all
// stays unless it is to go.
TEST_F(ImportPictures, PicturesNotFoundLeaveNoEmptyFrame) {
    core::Session().LoadedFolder = book.dir.Path() + "\\";
    core::Session().LeftOutPictures.clear();
    RelocateRequest dropEmpty;
    dropEmpty.DropWithoutSrc = true;
    const struct {
        const char* tag;
        RelocateRequest request;
        const char* out;
    } cases[] = {
        {"<IMG src=\"http://web.example/p.png\" width=20>", {}, ""},
        {"<IMG src=\"ftp://web.example/p?id=3\">", {}, ""},
        {"<IMG src=\"missing.png\" width=20 height=10>", {}, ""},
        {"<IMG width=20>", {}, "<IMG style=\"WIDTH: 20\" src=\"\">"},
        {"<IMG width=20>", dropEmpty, ""},
    };
    for (const auto& c : cases) {
        int32_t counter = 0;
        EXPECT_EQ(RelocateImgTagPicture(core::Session(), c.tag, counter, c.request), c.out)
            << c.tag;
        // A dropped tag uses no number, but the tag kept without a source does, although no
        // picture is copied for it.
        EXPECT_EQ(counter, *c.out ? 1 : 0) << c.tag;
    }
    // Three names for five cases: a tag without a source adds no entry, whether it is kept or
    // dropped.
    EXPECT_EQ(core::Session().LeftOutPictures,
              (std::vector<std::string>{"http://web.example/p.png (not in the document's folder)",
                                        "ftp://web.example/p?id=3 (not in the document's folder)",
                                        "missing.png (not found)"}));
}

}  // namespace
