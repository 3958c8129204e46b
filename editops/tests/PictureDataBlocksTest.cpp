/*
 * Turns the pictures of an HTML text into named data blocks and checks both results: the renamed
 * tags and the bytes stored under the new names. Each test writes or reuses real pictures in the
 * session's book folder, passes the HTML through Run, which changes it in place, and compares the
 * parsed blocks with the files. A second folder takes the work files, so the book's own pictures
 * can be checked for being left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "editops/PictureDataBlocks.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTextState.h"

namespace editops {
namespace {

using Blocks = std::vector<std::pair<std::string, std::string>>;  // name, data

// Reads blocks of the form opening mark, name, closing quote and bracket, raw bytes, end mark. It
// relies on the picture bytes not holding one of the marks themselves.
Blocks ParseBlocks(const std::string& text) {
    Blocks out;
    const std::string open = "<!FcPictureData src=\"", close = "<!/FcPictureData>";
    for (size_t p = text.find(open); p != std::string::npos; p = text.find(open, p + 1)) {
        const size_t q = text.find("\">", p + open.size());
        const size_t e = text.find(close, q);
        out.emplace_back(text.substr(p + open.size(), q - p - open.size()),
                         text.substr(q + 2, e - q - 2));
    }
    return out;
}

class PictureDataBlocksTest : public ::testing::Test {
  protected:
    core::TempProgramFolder prog;
    std::string book, work;

    void SetUp() override {
        book = prog / "book";
        work = prog / "work";
        core::MakeDir(book);
        core::MakeDir(work);
        // The code under test finds relative picture names through the session, so the folder is
        // set here and cleared in TearDown; the session outlives the fixture and its temporary
        // folder.
        core::Session().BookFolder = book;
        MakePicture("a.png", 40, 20);
        MakePicture("b.jpg", 40, 20);
        MakePicture("c.gif", 40, 20);
    }
    void TearDown() override { core::Session().BookFolder.clear(); }

    void MakePicture(const std::string& name, int w, int h) {
        imaging::Picture pic;
        ASSERT_TRUE(pic.Create(w, h, {200, 10, 10}));
        ASSERT_TRUE(
            pic.Save(core::ToFsPath(core::JoinPath(book, name)),
                     imaging::FormatForExtension(core::FileOperation(core::FaExtension, name))));
    }
    std::string File(const std::string& name) {
        return core::ReadWholeFile(core::JoinPath(book, name));
    }
    // Width and height of stored picture bytes.
    std::pair<int, int> SizeOf(const std::string& data, const std::string& ext) {
        const std::string tmp = core::JoinPath(work, "probe." + ext);
        core::WriteWholeFile(tmp, data);
        imaging::Picture pic;
        // Bytes that cannot be loaded give 0 x 0, which fails the size comparison and does not end
        // the test.
        if (!pic.LoadBitmap(core::ToFsPath(tmp))) return {0, 0};
        return {pic.PictureWidth(), pic.PictureHeight()};
    }
    Blocks Run(std::string& html, bool keepSizes) {
        // The old text holds no opening mark, so the blocks found afterwards come from this call
        // alone.
        std::string blocks = "stale";
        MakePictureDataBlocks(html, blocks, keepSizes, work);
        return ParseBlocks(blocks);
    }
};

TEST_F(PictureDataBlocksTest, NamesAndBlocksInTagOrder) {
    // a.png is named twice and gets two numbers and two blocks with the same bytes. The GIF
    // becomes a jpg, and its source stays without quotes as it was written.
    std::string html = "<IMG src=\"a.png\"><IMG src=\"b.jpg\"><IMG src=c.gif><IMG src=\"a.png\">";
    const Blocks blocks = Run(html, true);
    EXPECT_EQ(html,
              "<IMG src=\"FcIm__1.png\"><IMG src=\"FcIm__2.jpg\"><IMG src=FcIm__3.jpg>"
              "<IMG src=\"FcIm__4.png\">");
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0], std::make_pair(std::string("FcIm__1.png"), File("a.png")));
    EXPECT_EQ(blocks[1], std::make_pair(std::string("FcIm__2.jpg"), File("b.jpg")));
    EXPECT_EQ(blocks[2].first, "FcIm__3.jpg");
    EXPECT_EQ(blocks[2].second.substr(0, 2), "\xFF\xD8");  // converted to JPEG
    EXPECT_EQ(blocks[3], std::make_pair(std::string("FcIm__4.png"), File("a.png")));
}

TEST_F(PictureDataBlocksTest, MissingAndWebPicturesKeepTheirNumbers) {
    std::string html =
        "x<IMG src=\"gone.png\">y<IMG src=\"http://host/p.png\">z<IMG src=\"a.png\">";
    const Blocks blocks = Run(html, true);
    // Numbers count tags, not stored pictures: the missing one uses 1 and loses its tag, the web
    // one uses 2 and keeps its tag, so a.png gets 3.
    EXPECT_EQ(html, "xy<IMG src=\"http://host/p.png\">z<IMG src=\"FcIm__3.png\">");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].first, "FcIm__3.png");
}

TEST_F(PictureDataBlocksTest, StoredSizes) {
    struct Case {
        const char* Tag;
        bool Keep;
        bool Resized;
    };
    // The stored picture is scaled to 100 x 50 only when sizes are not kept and the tag gives both
    // measures. The 8 x 50 tag and the one without a height leave the 40 x 20 file as it is.
    const std::vector<Case> cases = {
        {"<IMG src=\"a.png\" WIDTH=100 HEIGHT=50>", true, false},
        {"<IMG src=\"a.png\" WIDTH=100 HEIGHT=50>", false, true},
        {"<IMG src=\"a.png\" WIDTH=8 HEIGHT=50>", false, false},
        {"<IMG src=\"a.png\" WIDTH=100>", false, false},
        {"<IMG src=\"c.gif\" WIDTH=100 HEIGHT=50>", false, true},  // stored as jpg
    };
    for (const Case& c : cases) {
        std::string html = c.Tag;
        const Blocks blocks = Run(html, c.Keep);
        ASSERT_EQ(blocks.size(), 1u) << c.Tag;
        // Takes the last three characters, which suits the png and jpg names expected here; a
        // longer extension would need another way.
        const std::string ext = blocks[0].first.substr(blocks[0].first.size() - 3);
        if (c.Resized) {
            EXPECT_EQ(SizeOf(blocks[0].second, ext), std::make_pair(100, 50)) << c.Tag;
        } else {
            // Compares with a.png whatever the tag says, so a new case that is not resized must
            // use that picture. Equal bytes also show that it was not encoded again.
            EXPECT_EQ(blocks[0].second, File("a.png")) << c.Tag;
        }
    }
}

TEST_F(PictureDataBlocksTest, NoPicturesLeaveTheText) {
    // The tag search minds case: a lower-case img is not taken as a picture and keeps its source.
    std::string html = "<DIV>no pictures <img src=a.png></DIV>";
    EXPECT_TRUE(Run(html, false).empty());
    EXPECT_EQ(html, "<DIV>no pictures <img src=a.png></DIV>");
}

TEST_F(PictureDataBlocksTest, ConversionNeverReplacesABookPicture) {
    MakePicture("pic.gif", 30, 30);
    MakePicture("pic.jpg", 10, 10);
    // Both files are read before the run. Converting pic.gif under its own name would hit pic.jpg,
    // and the different sizes, 30 and 10, tell which picture ended up in which block.
    const std::string gif = File("pic.gif"), jpg = File("pic.jpg");
    std::string html = "<IMG src=\"pic.gif\"><IMG src=\"pic.jpg\">";
    const Blocks blocks = Run(html, true);
    EXPECT_EQ(File("pic.gif"), gif);
    EXPECT_EQ(File("pic.jpg"), jpg);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(SizeOf(blocks[0].second, "jpg"), std::make_pair(30, 30));
    EXPECT_EQ(blocks[1].second, jpg);
}

}  // namespace
}  // namespace editops
