#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "importers/Fb2Import.h"

namespace importers {
namespace {

const std::string PngBytes = std::string("\x89PNG\r\n\x1a\n", 8) + "png-data";
const std::string GifBytes = "GIF89a-gif-data";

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
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        ResetFb2Import();
    }
    std::string ReadPicture(const std::string& name) const {
        return core::ReadWholeFile(core::JoinPath(folder, name));
    }
    std::string folder;
};

TEST_F(Fb2ImportTest, PicturesByExactIdWithCountersAndCover) {
    // "img1" must not take the data of "img10", which stands first; the
    // section id "img1x" must not match either. "gone" has no data.
    std::string text =
        "<section id=\"img1x\"><image xlink:href=\"#gone\"/>"
        "<image xlink:href=\"#img1\"/><image xlink:href=\"#img10\"/></section>"
        "<binary id=\"img10\" content-type=\"image/gif\">" +
        core::Base64Encode(GifBytes) +
        "</binary><binary id=\"img1\" content-type=\"image/png\">\r\n" +
        core::Base64Encode(PngBytes) + "</binary>";
    RestoreFb2Images(text, folder);
    EXPECT_EQ(text.substr(0, text.find("<binary")),
              "<section id=\"img1x\"><image xlink:href=\"#gone\"/>" + Line("Fb2toFcIm_2.png") +
                  Line("Fb2toFcIm_3.jpg") + "</section>");
    EXPECT_EQ(ReadPicture("Fb2toFcIm_2.png"), PngBytes);
    EXPECT_EQ(ReadPicture("Fb2toFcIm_3.jpg"), GifBytes);
    // The first tag had no data, so no picture became the cover.
    EXPECT_EQ(Fb2Import().CoverHtml, "");
}

TEST_F(Fb2ImportTest, WrappedBase64WithBlanksAndTabsDecodes) {
    std::string coded = core::Base64Encode(PngBytes);
    std::string wrapped;
    for (size_t i = 0; i < coded.size(); i += 4) wrapped += coded.substr(i, 4) + " \t\r\n";
    std::string text = "<image xlink:href=\"#c\"/><binary id=\"c\">" + wrapped + "</binary>";
    RestoreFb2Images(text, folder);
    EXPECT_EQ(ReadPicture("Fb2toFcIm_1.png"), PngBytes);
    EXPECT_EQ(Fb2Import().CoverHtml, Line("Fb2toFcIm_1.png"));
}

TEST_F(Fb2ImportTest, PictureThatCannotBeWrittenIsDropped) {
    std::string text = "a<image xlink:href=\"#c\"/>b<binary id=\"c\">" +
                       core::Base64Encode(GifBytes) + "</binary>";
    RestoreFb2Images(text, core::JoinPath(folder, "missing"));
    EXPECT_EQ(text.substr(0, text.find("<binary")), "ab");
}

TEST_F(Fb2ImportTest, OnePictureShownByManyTagsIsWrittenOnce) {
    // A large binary shown by a hundred tags must not become a hundred files.
    const std::string picture = PngBytes + std::string(64 * 1024, 'x');
    std::string tags;
    for (int i = 0; i < 100; ++i) tags += "<image l:href=\"#p\"/>";
    std::string text = tags + "<binary id=\"p\">" + core::Base64Encode(picture) + "</binary>";
    RestoreFb2Images(text, folder);
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += Line("Fb2toFcIm_1.png");
    EXPECT_EQ(text.substr(0, text.find("<binary")), lines);
    EXPECT_EQ(ReadPicture("Fb2toFcIm_1.png"), picture);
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
