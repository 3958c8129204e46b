/*
 * Checks the passes that turn a book's links, anchors and pictures into fb2 elements. The elements
 * are written with their angles as references, &lt; for cite and capital &LT; for links and
 * images, so that they stand in the text as words and not as HTML tags. The picture pass numbers
 * the pictures and asks an Fb2PictureEncoder for the data of each; most tests give it an encoder
 * that just records the calls. The last test uses the real one, which adds binary elements to the
 * shared BinaryList.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StringHelpers.h"
#include "fb2/Fb2Links.h"
#include "fb2/tests/Fb2Fixture.h"

namespace {

class Fb2Links : public fb2test::Fb2BookFixture {};

TEST_F(Fb2Links, LinksAndAnchors) {
    // The sign | becomes _ in anchors and in link targets alike, so a link still meets its anchor.
    // A link into another page keeps only the part from #, while a web address keeps its whole
    // text and gets no note type. An A tag with both name and href yields a cite and a link. ABBR
    // shows that a tag merely starting with A is left alone.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<A name=a12>x</A>", "&lt;cite id=\"a12\"&gt;&lt;/cite&gt;x "},
        {"<A name=\"a|b\"></A>", "&lt;cite id=\"a_b\"&gt;&lt;/cite&gt; "},
        {"<A id=n3></A>", "&lt;cite id=\"n3\"&gt;&lt;/cite&gt; "},
        {"<A href=\"#note5\">5</A>.", "&LT;a type=\"note\" l:href=\"#note5\"&GT;5&LT;/a&GT;."},
        {"<A href=\"other.htm#sec\"><B>s</B></A>",
         "&LT;a type=\"note\" l:href=\"#sec\"&GT;<B>s</B>&LT;/a&GT;"},
        {"<A href=\"http://example.org/page\">site</A>",
         "&LT;a l:href=\"http://example.org/page\"&GT;site&LT;/a&GT;"},
        {"<A name=m1 href=\"#n|1\">1</A>",
         "&lt;cite id=\"m1\"&gt;&lt;/cite&gt;&LT;a type=\"note\" l:href=\"#n_1\"&GT;1&LT;/a&GT;"},
        {"no links <ABBR>", "no links <ABBR>"},
    };
    for (const auto& [book, converted] : cases) {
        std::string text = book;
        fb2::HTML_Fb2MakeBookmarks(text);
        EXPECT_EQ(text, converted) << book;
    }
}

TEST_F(Fb2Links, EveryLinkOfABigBookIsConverted) {
    constexpr int Links = 5000;
    std::string book;
    // Each round adds one anchor and one link, 10,000 A tags in all; counting starts at 0, so the
    // last link is n4999.
    for (int i = 0; i < Links; ++i)
        book += "<A name=a" + std::to_string(i) + "></A><DIV>p <A href=\"#n" + std::to_string(i) +
                "\">" + std::to_string(i) + "</A></DIV>";
    fb2::HTML_Fb2MakeBookmarks(book);
    EXPECT_EQ(core::CountSubstring(book, "&LT;a type=\"note\"", true), Links);
    EXPECT_EQ(core::CountSubstring(book, "&lt;cite id=", true), Links);
    EXPECT_NE(book.find("l:href=\"#n4999\"&GT;4999&LT;/a&GT;"), std::string::npos);
    EXPECT_EQ(book.find("<A"), std::string::npos);
}

// Records what it is asked to encode; fails for the paths it is told to.
class RecordingEncoder : public fb2::Fb2PictureEncoder {
  public:
    struct Call {
        std::string Path, Id;
        float Width = 0, Height = 0;
    };
    bool Encode(const std::string& path, const std::string& id, float width,
                float height) override {
        // Recorded before the answer is decided, so refused pictures appear in the calls as well.
        calls.push_back({path, id, width, height});
        return path.find("broken") == std::string::npos;
    }
    std::vector<Call> calls;
};

TEST_F(Fb2Links, PicturesGetNumberedIdsAndBinaries) {
    const std::string gif = AddPicture("a.gif", "GIF");
    const std::string png = AddPicture("c.PNG", "PNG");
    const std::string broken = AddPicture("broken.png", "PNG");
    // Four pictures with different fates: one is converted, one has no file, one is refused by the
    // encoder and one is converted after these. The tags of the two failures vanish from the text.
    std::string book =
        "<DIV><img src=\"a.gif\" WIDTH=\"120\" height=60></DIV><IMG src=\"missing.jpg\">"
        "<IMG src=\"broken.png\"><IMG src=\"c.PNG\">end";
    RecordingEncoder encoder;
    fb2::HTML_Fb2ArrangeHtmlImages(book, encoder);
    EXPECT_EQ(book,
              "<DIV>&LT;image l:href=\"#pic_1.jpg\"/&GT;</DIV>&LT;image l:href=\"#pic_2.png\"/&GT;"
              "end");
    // Three calls for four tags: the encoder is not asked about the missing file.
    ASSERT_EQ(encoder.calls.size(), 3u);
    EXPECT_EQ(encoder.calls[0].Path, gif);
    // The GIF gets an id ending in .jpg, in line with the JPEG data that the real encoder makes of
    // it.
    EXPECT_EQ(encoder.calls[0].Id, "pic_1.jpg");
    // One size is quoted in capitals and the other bare; both are read.
    EXPECT_EQ(encoder.calls[0].Width, 120.0f);
    EXPECT_EQ(encoder.calls[0].Height, 60.0f);
    EXPECT_EQ(encoder.calls[1].Path, broken);
    EXPECT_EQ(encoder.calls[1].Id, "pic_2.png");
    EXPECT_EQ(encoder.calls[2].Path, png);
    // The same id as the refused picture before it: a number is used up only when encoding
    // succeeds, so the ids in the book have no gaps.
    EXPECT_EQ(encoder.calls[2].Id, "pic_2.png");
}

TEST_F(Fb2Links, TheHeadingPictureThatIsTheCoverIsDropped) {
    const std::string cover = AddPicture("cover.jpg", "JPEG");
    // Sets the state that the heading pass would leave for a book whose first picture is also the
    // chosen cover.
    fb2::Fb2().CoverPath = cover;
    fb2::Fb2().HeadingPicturePath = cover;
    fb2::Fb2().HeadingPictureTaken = true;
    std::string book = "<IMG src=\"cover.jpg\">text<IMG src=\"cover.jpg\">";
    RecordingEncoder encoder;
    fb2::HTML_Fb2ArrangeHtmlImages(book, encoder);
    // Just the first of the two tags is dropped. The second shows the same file but is an ordinary
    // picture of the text and gets number 1.
    EXPECT_EQ(book, "text&LT;image l:href=\"#pic_1.jpg\"/&GT;");
    // The flag is cleared together with the tag, so nothing later counts on a heading picture that
    // is gone.
    EXPECT_FALSE(fb2::Fb2().HeadingPictureTaken);

    // Not the cover: the heading picture stays in the body.
    fb2::Fb2().HeadingPictureTaken = true;
    // HeadingPicturePath still names the file from above; with no cover to equal it, the picture
    // is kept.
    fb2::Fb2().CoverPath = "";
    book = "<IMG src=\"cover.jpg\">";
    fb2::HTML_Fb2ArrangeHtmlImages(book, encoder);
    // Numbering starts at 1 again with each run of the pass.
    EXPECT_EQ(book, "&LT;image l:href=\"#pic_1.jpg\"/&GT;");
    EXPECT_TRUE(fb2::Fb2().HeadingPictureTaken);
}

TEST_F(Fb2Links, EveryPictureOfABigBookIsConverted) {
    AddPicture("p.jpg", "JPEG");
    constexpr int Pictures = 4500;
    std::string book;
    for (int i = 0; i < Pictures; ++i) book += "<DIV><IMG src=\"p.jpg\"></DIV>";
    RecordingEncoder encoder;
    fb2::HTML_Fb2ArrangeHtmlImages(book, encoder);
    // The same file is encoded anew for every tag that shows it, and each gets its own id, up to
    // pic_4500 as numbering starts at 1.
    EXPECT_EQ(encoder.calls.size(), static_cast<size_t>(Pictures));
    EXPECT_EQ(core::CountSubstring(book, "&LT;image", true), Pictures);
    EXPECT_NE(book.find("#pic_4500.jpg"), std::string::npos);
    EXPECT_EQ(book.find("<IMG"), std::string::npos);
}

TEST_F(Fb2Links, TheExportEncoderAppendsBinaryElements) {
    const std::string gif = AddPicture("a.gif", "GIF");
    const std::string png = AddPicture("b.png", "PNG");
    fb2::OptionBoxes boxes;
    fb2::BinaryListEncoder encoder(boxes);
    ASSERT_TRUE(encoder.Encode(gif, "pic_1.jpg", 0, 0));
    ASSERT_TRUE(encoder.Encode(png, "pic_2.png", 0, 0));
    // A file that is not there gives false and adds nothing, which is why the list below holds two
    // entries and not three.
    EXPECT_FALSE(encoder.Encode(png + ".gone", "pic_3.png", 0, 0));
    ASSERT_EQ(fb2::Fb2().BinaryList.size(), 2u);
    const std::string list = fb2::Fb2().BinaryList[0] + fb2::Fb2().BinaryList[1];
    // The GIF has become JPEG, in the content type as in the data, while the PNG stays PNG. Each
    // element starts on a new line.
    EXPECT_EQ(list.rfind("\r\n<binary content-type=\"image/jpeg\" id=\"pic_1.jpg\">/9j/", 0), 0u)
        << list.substr(0, 80);
    EXPECT_NE(list.find("\r\n<binary content-type=\"image/png\" id=\"pic_2.png\">iVBORw0KGgo"),
              std::string::npos);
    EXPECT_EQ(core::CountSubstring(list, "</binary>", true), 2);
}

}  // namespace
