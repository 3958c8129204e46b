#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bookdoc/Html0Dialect.h"
#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "importers/Fb2Import.h"
#include "platform/imaging/Imaging.h"

namespace importers {
namespace {

// A picture of that side in the format, as its file's bytes.
std::string PictureBytes(int side, const char* format) {
    imaging::Picture picture;
    picture.Create(side, side, {10, 120, 200});
    const std::filesystem::path made = std::filesystem::temp_directory_path() /
                                       ("fb2picture_" + std::to_string(::getpid()) + "." + format);
    picture.Save(made.string(), format);
    std::string bytes = core::ReadWholeFile(core::FromFsPath(made.string()));
    std::filesystem::remove(made);
    return bytes;
}

const std::string PngBytes = PictureBytes(3, "PNG");
const std::string GifBytes = PictureBytes(4, "GIF");

std::string Line(const std::string& name) {
    return "<DIV align=center><IMG src=\"" + name + "\" align=middle></DIV>";
}

class Fb2ImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetFb2Import();
        folder =
            (std::filesystem::temp_directory_path() /
             ("fb2import_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
        std::filesystem::create_directories(folder);
        book.BookFolder = folder;
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        ResetFb2Import();
    }
    std::string ReadPicture(const std::string& name) const {
        return core::ReadWholeFile(core::JoinPath(folder, name));
    }
    std::string folder;
    core::BookSession book;
};

TEST_F(Fb2ImportTest, PicturesByExactIdWithCountersAndCover) {
    // "img1" must not take the data of "img10", which stands first; the
    // section id "img1x" must not match either. "gone" has no data: its tag
    // goes, and the book is told.
    std::string text =
        "<section id=\"img1x\"><image xlink:href=\"#gone\"/>"
        "<image xlink:href=\"#img1\"/><image xlink:href=\"#img10\"/></section>"
        "<binary id=\"img10\" content-type=\"image/gif\">" +
        core::Base64Encode(GifBytes) +
        "</binary><binary id=\"img1\" content-type=\"image/png\">\r\n" +
        core::Base64Encode(PngBytes) + "</binary>";
    RestoreFb2Images(book, text);
    EXPECT_EQ(text.substr(0, text.find("<binary")), "<section id=\"img1x\">" +
                                                        Line("Fb2toFcIm_2.png") +
                                                        Line("Fb2toFcIm_3.gif") + "</section>");
    EXPECT_EQ(ReadPicture("Fb2toFcIm_2.png"), PngBytes);
    EXPECT_EQ(ReadPicture("Fb2toFcIm_3.gif"), GifBytes);
    EXPECT_EQ(book.LeftOutPictures, (std::vector<std::string>{"gone (not found)"}));
    // The first tag had no data, so no picture became the cover.
    EXPECT_EQ(Fb2Import().CoverHtml, "");
}

TEST_F(Fb2ImportTest, WrappedBase64WithBlanksAndTabsDecodes) {
    std::string coded = core::Base64Encode(PngBytes);
    std::string wrapped;
    for (size_t i = 0; i < coded.size(); i += 4) wrapped += coded.substr(i, 4) + " \t\r\n";
    std::string text = "<image xlink:href=\"#c\"/><binary id=\"c\">" + wrapped + "</binary>";
    RestoreFb2Images(book, text);
    EXPECT_EQ(ReadPicture("Fb2toFcIm_1.png"), PngBytes);
    EXPECT_EQ(Fb2Import().CoverHtml, Line("Fb2toFcIm_1.png"));
}

TEST_F(Fb2ImportTest, PictureThatCannotBeWrittenIsDropped) {
    std::string text = "a<image xlink:href=\"#c\"/>b<binary id=\"c\">" +
                       core::Base64Encode(GifBytes) + "</binary>";
    book.BookFolder = core::JoinPath(folder, "missing");
    RestoreFb2Images(book, text);
    EXPECT_EQ(text.substr(0, text.find("<binary")), "ab");
}

TEST_F(Fb2ImportTest, OnePictureShownByManyTagsIsWrittenOnce) {
    // A large binary shown by a hundred tags must not become a hundred files.
    const std::string picture = PictureBytes(200, "PNG");
    std::string tags;
    for (int i = 0; i < 100; ++i) tags += "<image l:href=\"#p\"/>";
    std::string text = tags + "<binary id=\"p\">" + core::Base64Encode(picture) + "</binary>";
    RestoreFb2Images(book, text);
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += Line("Fb2toFcIm_1.png");
    EXPECT_EQ(text.substr(0, text.find("<binary")), lines);
    EXPECT_EQ(ReadPicture("Fb2toFcIm_1.png"), picture);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += !entry.is_directory();
    EXPECT_EQ(files, 1u);
}

// A PNG that holds only its header, which claims this size.
std::string PngHeaderOnly(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xFF);
    return bytes + std::string("\x08\x02\0\0\0\0\0\0\0", 9);
}

// Binaries that are no pictures, pictures too large for a book, or whose
// text was damaged, all declared as PNG: each is left out and told by its own name and why, and
// leaves no line; the book keeps its words and its one good picture.
TEST_F(Fb2ImportTest, PicturesTheProgramCannotKeepAreToldAndCostNothing) {
    const std::pair<const char*, std::string> binaries[] = {
        {"drawing.png",
         "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>"},
        {"printed.png", "%!PS\n/f (out) (w) file def showpage\n"},
        {"line.png", PngHeaderOnly(60000, 1)},
        {"square.png", PngHeaderOnly(8000, 8000)},
        {"good.png", PngBytes},
        {"damaged.png", PngBytes},
    };
    std::string text, data;
    for (const auto& [id, bytes] : binaries) {
        text += std::string("<p>before ") + id + "</p><image xlink:href=\"#" + id + "\"/>";
        std::string coded = core::Base64Encode(bytes);
        // A letter of the text lost to a stray character.
        if (std::string(id) == "damaged.png") coded[coded.size() / 2] = '*';
        data += std::string("<binary id=\"") + id + "\" content-type=\"image/png\">" + coded +
                "</binary>";
    }
    text += data;
    RestoreFb2Images(book, text);
    const std::string body = text.substr(0, text.find("<binary"));
    EXPECT_EQ(body,
              "<p>before drawing.png</p><p>before printed.png</p><p>before line.png</p>"
              "<p>before square.png</p><p>before good.png</p>" +
                  Line("Fb2toFcIm_5.png") + "<p>before damaged.png</p>");
    EXPECT_EQ(ReadPicture("Fb2toFcIm_5.png"), PngBytes);
    EXPECT_EQ(book.LeftOutPictures,
              (std::vector<std::string>{"drawing.png (not a picture this program reads)",
                                        "printed.png (not a picture this program reads)",
                                        "line.png (too large)", "square.png (too large)",
                                        "damaged.png (damaged)"}));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += !entry.is_directory();
    EXPECT_EQ(files, 1u);
}

TEST(Fb2Encoding, DeclarationTable) {
    const std::pair<std::string, std::string> cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", "utf-8"},
        {"<?xml version='1.0' encoding='Windows-1252'?>", "windows-1252"},
        {"<?xml version=\"1.0\"?><VuviderBook>", "windows-1251"},
        {"<VuviderBook>", "windows-1251"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(GetXmlEncoding(text), expected) << text;
}

TEST(Fb2RepeatedTitle, FirstTitleRepeatingTheBookGoes) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"<title><p>The Book</p></title><p>x</p>", "<p>x</p>"},
        // The author's line, then the book title: removed as a whole.
        {"<title><p>Ann Lee</p><p>The Book</p></title><p>x</p>", "<p>x</p>"},
        // One repeated title, then the second one repeating the other value.
        {"<title><p>Ann Lee</p></title><title><p>the book</p></title><p>x</p>", "<p>x</p>"},
        // A line of its own keeps the title: its words would go with it.
        {"<title><p>Ann Lee</p><p>The Book</p><p>(a story)</p></title>",
         "<title><p>Ann Lee</p><p>The Book</p><p>(a story)</p></title>"},
        {"<title><p>Chapter 1</p></title><p>x</p>", "<title><p>Chapter 1</p></title><p>x</p>"},
        {"<title><p>The Book</p><p></p></title>", "<title><p>The Book</p><p></p></title>"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        RemoveRepeatedBookTitle(text, "Ann Lee", "The Book");
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace importers
