/*
 * Checks the pieces of LRS text that the writer puts together, from picture blocks to the book
 * information head. The functions under test work on one shared state, lrf::Lrf(), and on
 * core::Settings(), so a test sets the fields it depends on before the call. Some results are
 * returned and others gather in that state; UTF-16 text is turned to UTF-8 before it is compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lrf/BookInformation.h"
#include "lrf/ObjectFragments.h"
#include "lrf/tests/LrfFixture.h"
#include "lrsconv/lrfread/LrfReader.h"

namespace {

using lrftest::LrfTest;

// Joins the bytes in pairs, low byte first. The casts to uint8_t keep a byte such as 0xE9 from
// being sign-extended over the other half; an odd last byte is ignored.
std::string Utf8FromUtf16Le(const std::string& bytes) {
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                       static_cast<uint8_t>(bytes[i + 1]) << 8);
    return lrfread::Utf16ToUtf8(units);
}

class Fragments : public LrfTest {};

// Without an id in the request the block takes pic_ and the picture count, here pic_3, and without
// a style it takes bs_im. The second row gives both, and they are written as they stand.
TEST_F(Fragments, PictureBlocks) {
    struct Case {
        int16_t marginTB;
        lrf::LrsImageBlockRequest request;
        const char* expected;
    };
    const Case cases[] = {
        {0,
         {559, 100, "im_1", "", true, false, "", false},
         "<BlockSpace xspace=\"20\" yspace=\"0\"/><ImageBlock x0=\"0\" y0=\"0\" x1=\"559\" "
         "y1=\"100\" xsize=\"559\" ysize=\"100\" refstream=\"im_1\" objid=\"pic_3\" topskip=\"0\" "
         "sidemargin=\"0\" blockstyle=\"bs_im\">\r\n</ImageBlock>\r\n"},
        {0,
         {640, 100, "im_1", "p9", true, false, "bs_x", true},
         "<ImageBlock x0=\"0\" y0=\"0\" x1=\"640\" y1=\"100\" xsize=\"640\" ysize=\"100\" "
         "blockwidth=\"640\" blockheight=\"100\" refstream=\"im_1\" objid=\"p9\" topskip=\"0\" "
         "sidemargin=\"0\" blockstyle=\"bs_x\">\r\n</ImageBlock>\r\n"},
        {25,
         {600, 500, "im_2", "", true, true, "", false},
         "<BlockSpace xspace=\"0\" yspace=\"100\"/><ImageBlock x0=\"0\" y0=\"0\" x1=\"600\" "
         "y1=\"500\" xsize=\"600\" ysize=\"500\" refstream=\"im_2\" objid=\"pic_3\" topskip=\"0\" "
         "sidemargin=\"0\" blockstyle=\"bs_im\">\r\n</ImageBlock>\r\n"},
    };
    lrf::Lrf().LrsPictureCount = 3;
    for (const Case& c : cases) {
        // The margin is not part of the request, so it is set before each call; otherwise a row
        // would run with the value of the row before.
        core::Settings().LrfMarginTB = c.marginTB;
        EXPECT_EQ(lrf::MakeLrsImageBlock(c.request), c.expected);
    }
}

// The margins are half of what the picture leaves of 600 by 800, fraction dropped: 560 by 750
// gives (600 - 560) / 2 = 20 and (800 - 750) / 2 = 25. A wider picture is not held at zero: 800
// gives -100.
TEST_F(Fragments, CoverBlocksCentreWithoutBound) {
    const std::tuple<int, int, const char*, const char*> cases[] = {{560, 750, "20", "25"},
                                                                    {598, 798, "1", "1"},
                                                                    {800, 800, "-100", "0"},
                                                                    {559, 799, "20", "0"}};
    for (const auto& [w, h, side, top] : cases) {
        std::string block = lrf::MakeLrsCoverImageBlock(w, h);
        EXPECT_NE(block.find(std::string("topskip=\"") + top + "\" sidemargin=\"" + side + "\""),
                  std::string::npos)
            << block;
        EXPECT_NE(block.find("refstream=\"streem_cov\" objid=\"im_cov\""), std::string::npos);
    }
}

TEST_F(Fragments, StreamsButtonsAndTheObjectsSection) {
    lrf::CloseLrsObjectsSection();
    EXPECT_EQ(Utf8FromUtf16Le(lrf::Lrf().LrsObjectsText), "<Objects></Objects>\r\n");

    lrf::ResetLrf();
    // An empty id asks for the next number; a given id is used and returned as it is. The file is
    // the part after the last backslash, escaped, and the encoding follows the extension: jpeg
    // gives JPEG, none gives an empty attribute.
    EXPECT_EQ(lrf::AddLrsImageStream("C:\\book\\TmpOut\\pic.jpeg", ""), "im_1");
    EXPECT_EQ(lrf::AddLrsImageStream("C:\\TmpOut\\a&b.png", ""), "im_2");
    EXPECT_EQ(lrf::AddLrsImageStream("noext", "streem_cov"), "streem_cov");
    lrf::Lrf().LrsPageNumber = 7;
    std::string page, obj = "keep";
    // The last two arguments are read and written. An empty page means the current one, so obj
    // loses its old value and becomes tb_7; with a page given, both stay.
    lrf::AppendLrsButton("bt_1", page, obj);
    EXPECT_EQ(page, "pg_7");
    EXPECT_EQ(obj, "tb_7");
    std::string given = "pg_2", givenObj = "tb_2_1";
    lrf::AppendLrsButton("bt_2", given, givenObj);
    EXPECT_EQ(givenObj, "tb_2_1");
    lrf::CloseLrsObjectsSection();
    EXPECT_EQ(Utf8FromUtf16Le(lrf::Lrf().LrsObjectsText),
              "\r\n<Objects>\r\n"
              "\r\n<ImageStream encoding=\"JPEG\" file=\"pic.jpeg\" objid=\"im_1\">\r\n"
              "</ImageStream>\r\n"
              "\r\n<ImageStream encoding=\"PNG\" file=\"a&amp;b.png\" objid=\"im_2\">\r\n"
              "</ImageStream>\r\n"
              "\r\n<ImageStream encoding=\"\" file=\"noext\" objid=\"streem_cov\">\r\n"
              "</ImageStream>\r\n"
              "\r\n<Button objid=\"bt_1\">\r\n<PushButton>\r\n"
              "<JumpTo refpage=\"pg_7\" refobj=\"tb_7\"/>\r\n</PushButton>\r\n</Button>\r\n"
              "\r\n<Button objid=\"bt_2\">\r\n<PushButton>\r\n"
              "<JumpTo refpage=\"pg_2\" refobj=\"tb_2_1\"/>\r\n</PushButton>\r\n</Button>\r\n"
              "\r\n</Objects>\r\n");
}

// Odd pages show the odd head and even pages the even one. If that one is empty the other steps
// in, so page 4 with only Author set still shows Author.
TEST_F(Fragments, PageHeaderLines) {
    struct Case {
        const char* odd;
        const char* even;
        int page;
        const char* text;
    };
    // A row keeps just the pointer from c_str(), so this string has to outlive the loop. The
    // header line cuts it at a blank and adds three dots.
    const std::string longAuthor =
        "Alexander Sergeyevich Pushkin and Nikolai Vasilievich Gogol";  // 60 characters
    const Case cases[] = {
        {"", "", 3, "3/\x12"},
        {"Author", "", 4, "4/\x12  Author"},
        {"", "Title", 3, "3/\x12  Title"},
        {"Author", "Title", 3, "3/\x12  Author"},
        {"Author", "Title", 4, "4/\x12  Title"},
        {longAuthor.c_str(), "", 1, "1/\x12  Alexander Sergeyevich Pushkin and Nikolai..."},
    };
    for (const Case& c : cases) {
        lrf::Lrf().LrsOddPageHead = c.odd;
        lrf::Lrf().LrsEvenPageHead = c.even;
        EXPECT_EQ(lrf::MakeLrsPageHeaderLine(c.page),
                  std::string("<P fontsize=\"75\" fontwidth=\"75\"><Italic>") + c.text +
                      "</Italic></P><CR/><CR/>");
    }
}

class BookHead : public LrfTest {
  protected:
    // Takes off the first two bytes, one UTF-16 unit, so that the text begins with the XML
    // declaration.
    std::string Head(const lrf::LrsHeadRequest& request) {
        return Utf8FromUtf16Le(lrf::WriteLrsBookInformation(request).substr(2));
    }
};

// Tags go and runs of blanks are joined; entities stay, while a bare ampersand is escaped. The
// contents entry keeps the full heading, but the footer is cut at a word, here after 48
// characters. A heading without text becomes Page 7 and leaves the footer alone.
TEST_F(BookHead, ContentsEntries) {
    struct Case {
        const char* heading;
        int page;
        const char* entry;
        const char* footer;
    };
    const std::string longHeading(
        "Chapter one in which a very long heading goes on and on past fifty letters");
    const Case cases[] = {
        {"<B>Tom &amp; Jerry</B> &lt;1&gt;", 3,
         "<TocLabel refobj=\"tb_3\" refpage=\"pg_3\">Tom &amp; Jerry &lt;1&gt;</TocLabel>",
         "Tom &amp; Jerry &lt;1&gt;"},
        {"Fish & <I>chips</I>  <b>x</b>", 4,
         "<TocLabel refobj=\"tb_4\" refpage=\"pg_4\">Fish &amp; chips x</TocLabel>",
         "Fish &amp; chips x"},
        {"<SPAN> </SPAN>  ", 7, "<TocLabel refobj=\"tb_7\" refpage=\"pg_7\">Page 7</TocLabel>",
         "unchanged"},
        {longHeading.c_str(), 9,
         "<TocLabel refobj=\"tb_9\" refpage=\"pg_9\">Chapter one in which a very long heading "
         "goes on and on past fifty letters</TocLabel>",
         "Chapter one in which a very long heading goes on..."},
    };
    for (const Case& c : cases) {
        lrf::Lrf().LrsTocLabels.clear();
        lrf::Lrf().LrsFooterText = "unchanged";
        lrf::AddPageTocLabel(c.heading, c.page, false, false);
        EXPECT_EQ(lrf::Lrf().LrsTocLabels, std::string(c.entry) + "\r\n");
        EXPECT_EQ(lrf::Lrf().LrsFooterText, c.footer);
    }
}

// Cover, first page and last page go in front of the page labels, though Two is added before Last
// Page. With a cover there is no First Page entry; without one it points to pg_h if there is a
// front page, else to pg_1. noContents leaves an empty TOC element, LrfToc at 0 none at all.
TEST_F(BookHead, ContentsOrderAndSwitches) {
    struct Case {
        bool toc;
        bool cover, front, noContents, lastPageExists;
        const char* contents;
    };
    const Case cases[] = {
        {true, false, true, false, true,
         "\r\n<TOC>\r\n<TocLabel refobj=\"tb_h0\" refpage=\"pg_h\">First Page</TocLabel>\r\n"
         "<TocLabel refobj=\"tb_5\" refpage=\"pg_5\">Last Page</TocLabel>\r\n"
         "<TocLabel refobj=\"tb_2\" refpage=\"pg_2\">Two</TocLabel>\r\n\r\n</TOC>"},
        {true, true, true, false, false,
         "\r\n<TOC>\r\n<TocLabel refobj=\"im_cov\" refpage=\"pg_cov\">Book Cover</TocLabel>\r\n"
         "<TocLabel refobj=\"tb_2\" refpage=\"pg_2\">Two</TocLabel>\r\n\r\n</TOC>"},
        {true, false, false, false, false,
         "\r\n<TOC>\r\n<TocLabel refobj=\"tb_1\" refpage=\"pg_1\">First Page</TocLabel>\r\n"
         "<TocLabel refobj=\"tb_2\" refpage=\"pg_2\">Two</TocLabel>\r\n\r\n</TOC>"},
        {true, false, false, true, false, "\r\n<TOC></TOC>"},
        {false, true, true, false, true, ""},
    };
    for (const Case& c : cases) {
        lrf::ResetLrf();
        core::Settings().LrfToc = c.toc ? 1 : 0;
        lrf::Lrf().LrsPageNumber = 2;
        lrf::AddPageTocLabel("Two", 2, false, false);
        lrf::Lrf().LrsPageNumber = 5;
        // The label needs the objid of page 5 itself; pg_55 starts with the same characters and
        // must not count as it.
        lrf::AddLastPageTocLabel(c.lastPageExists ? "<Page objid=\"pg_5\">"
                                                  : "<Page objid=\"pg_55\">");
        std::string head = Head({"", c.cover, c.front, c.noContents});
        // Nine is the length of the closing Info tag and its line end, 7 + 2.
        size_t info = head.find("</Info>\r\n") + 9;
        size_t end = head.find("\r\n</BookInformation>");
        EXPECT_EQ(head.substr(info, end - info), c.contents);
    }
}

// The title is trimmed, title and author are escaped, and the identifier gets FB in front. The
// byte \xA0 counts as a blank, so the second title is empty after trimming and becomes untitled.
TEST_F(BookHead, BoxesEscapedAndDefaulted) {
    struct Case {
        lrf::LrfExportRequest boxes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{" Tom & Jerry <2> ", "Smith & \"Co\"", "", "abc"},
         {"<Title reading=\"\">Tom &amp; Jerry &lt;2&gt;</Title>",
          "<Author reading=\"\">Smith &amp; &quot;Co&quot;</Author>", "<BookID>FBabc</BookID>",
          "<Category>Genre: General interest</Category>", "<SumPage>4</SumPage>"}},
        {{" \xA0 ", "", "Poetry", ""},
         {"<Title reading=\"\">untitled</Title>", "<Author reading=\"\">unknown</Author>",
          "<Category>Genre: Poetry</Category>"}},
    };
    lrftest::FixtureBook().Annotation = "A < B";
    for (const Case& c : cases) {
        request_ = c.boxes;
        lrf::Lrf().LrsPageNumber = 4;
        std::string head = Head({.Export = request_});
        for (const std::string& line : c.lines)
            EXPECT_NE(head.find(line + "\r\n"), std::string::npos) << line;
        EXPECT_NE(head.find("<FreeText>A &lt; B</FreeText>"), std::string::npos);
    }
    // A page number of 0 leaves the element empty instead of writing 0.
    lrf::Lrf().LrsPageNumber = 0;
    EXPECT_NE(Head({}).find("<SumPage></SumPage>"), std::string::npos);
    EXPECT_EQ(Head({}).rfind("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<NyraZentel", 0), 0u);
}

// If the service makes the thumbnail, nothing is copied; if not, the default picture goes from the
// tools folder to TmpOut, under the name that the head refers to.
TEST_F(BookHead, ThumbnailMadeOrDefaultCopied) {
    namespace fs = std::filesystem;
    fs::path tmpOut = fs::path(folder_.Fs()) / "TmpOut";
    fs::create_directories(tmpOut);
    lrf::Lrf().TmpOutFolder = tmpOut.string();
    std::string tools = core::ToFsPath(core::Globals().VarnelToolsFolder);
    std::ofstream(fs::path(tools) / "VarnelImgTumb.gif") << "GIF89a default";
    std::string asked;
    // The function refers to a local variable while the services object is static, so it must not
    // be called once this test has ended.
    lrftest::FixtureBook().OnThumbnail = [&asked](const std::string& cover) {
        asked = cover;
        return true;
    };
    Head({"cover.jpg", false, false, false});
    EXPECT_EQ(asked, "cover.jpg");
    EXPECT_FALSE(fs::exists(tmpOut / "VarnelImgTumb.gif"));
    lrftest::FixtureBook().OnThumbnail = nullptr;
    std::string head = Head({"cover.jpg", false, false, false});
    EXPECT_TRUE(fs::exists(tmpOut / "VarnelImgTumb.gif"));
    EXPECT_NE(head.find("<CThumbnail file=\"VarnelImgTumb.gif\"/>"), std::string::npos);
}

}  // namespace
