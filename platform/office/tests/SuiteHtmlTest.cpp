#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/office/SuiteHtml.h"

namespace office {
namespace {

namespace fs = std::filesystem;

TEST(SuiteHtmlTest, CharactersOutsideTheCodePageBecomeReferences) {
    // "Привет €" and an emoji: 1251 has the Cyrillic letters and the euro.
    const auto adapted = [](const char* html, int32_t codePage) {
        SuiteHtmlRequest request;
        request.Html = html;
        request.CodePage = codePage;
        return AdaptSuiteHtml(request);
    };
    EXPECT_EQ(adapted("<p>\xD0\x9F\xD1\x80 \xE2\x82\xAC</p>", 1251),
              std::string("<p>\xCF\xF0 \x88</p>"));
    EXPECT_EQ(adapted("<p>\xD0\x9F\xC3\xA9</p>", 1252), "<p>&#1055;\xE9</p>");
    EXPECT_EQ(adapted("<p>a\xF0\x9F\x98\x80</p>", 1251), "<p>a&#128512;</p>");
}

TEST(SuiteHtmlTest, AttributeValuesLoseQuotesOnlyWhereSafe) {
    struct Case {
        const char* In;
        const char* Out;
    };
    const Case cases[] = {
        {"<p align=\"center\">a=\"b\"</p>", "<p align=center>a=\"b\"</p>"},
        {"<p style=\"margin: 0\">", "<p style=\"margin: 0\">"},
        {"<!-- x=\"y\" --><img src=\"a.png\"/>", "<!-- x=\"y\" --><img src=a.png/>"},
        {"<a href=\"\">", "<a href=\"\">"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnquoteAttributeValues(c.In), c.Out) << c.In;
}

// What the suite writes of a document made by itself (from rich text or a
// page): script-kind classes, underlined links and preformatted blocks.
TEST(SuiteHtmlTest, SuiteBlocksGetTheProcessorForm) {
    struct Case {
        const char* In;
        const char* Out;
    };
    const Case cases[] = {
        // The paragraph keeps its alignment, not the font's script kind.
        {"<p class=\"western\" align=\"left\">a</p><h3 class=\"cjk\">b</h3>",
         "<p align=left>a</p><h3>b</h3>"},
        // A link's own underline goes; an underline outside links stays.
        {"<a href=\"#c1\"><u>One</u></a> <u>two</u> <A HREF=x><U>three</U></A>",
         "<a href=#c1>One</a> <u>two</u> <A HREF=x>three</A>"},
        // One element per line; the newline after the start tag is no line.
        {"<pre class=\"western\" style=\"text-align: left\">\nTitle: X\n\nby Y\n</pre><p>z</p>",
         "<pre>Title: X</pre>\r\n<pre><o:p>&nbsp;</o:p></pre>\r\n<pre>by Y</pre>\r\n<p>z</p>"},
        // Names that only begin like these elements are left alone.
        {"<abbr>u</abbr><prefix>q</prefix>", "<abbr>u</abbr><prefix>q</prefix>"},
    };
    for (const Case& c : cases) {
        SuiteHtmlRequest request;
        request.Html = c.In;
        EXPECT_EQ(AdaptSuiteHtml(request), c.Out) << c.In;
    }
}

class SuiteHtmlPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("fc_suitehtml_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(folder_ / "out");
        std::ofstream(folder_ / "out" / "book_html_1.png") << "png";
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(SuiteHtmlPageTest, PageGetsTheProcessorShape) {
    SuiteHtmlRequest request;
    request.Html =
        "<html>\n<head>\n<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/>\n"
        "<meta name=\"author\" content=\"John\"/>\n<style type=\"text/css\">\np { margin: 0 }\n"
        "</style>\n</head>\n<body><p align=\"center\" style=\"margin: 0\"><font face=\"Times\">"
        "Title</font></p>\n<ul>\n<li><p>one\n<li><p>two\n</ul>\n<ol><li>first</ol>\n"
        "<p style=\"margin: 0\"><br/>\n\n</p>\n<p><img src=\"book_html_1.png\" width=\"20\"/></p>"
        "\n</body>\n</html>";
    request.CodePage = 1251;
    request.SourceFolder = (folder_ / "out").string();
    request.TargetPath = (folder_ / "book.htm").string();
    const std::string html = AdaptSuiteHtml(request);

    EXPECT_NE(html.find("charset=windows-1251"), std::string::npos);
    EXPECT_EQ(html.find("<font"), std::string::npos);
    EXPECT_EQ(html.find("</font"), std::string::npos);
    EXPECT_NE(html.find("<p class=FcCentered"), std::string::npos);
    EXPECT_NE(html.find("p.FcCentered\r\n\t{text-align:center;}"), std::string::npos);
    EXPECT_NE(html.find("<o:Author>John</o:Author>"), std::string::npos);
    EXPECT_NE(html.find("<li><p>&#183;&nbsp;one\r\n</li>"), std::string::npos);
    EXPECT_NE(html.find("<li><p>&#183;&nbsp;two\r\n</li>"), std::string::npos);
    EXPECT_NE(html.find("<li>1.&nbsp;first</li></ol>"), std::string::npos);
    EXPECT_NE(html.find("<o:p>&nbsp;</o:p></p>"), std::string::npos);
    EXPECT_NE(html.find("<img src=book_files/book_html_1.png width=20/>"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder_ / "book_files" / "book_html_1.png"));
    EXPECT_EQ(html.find('\n'), html.find("\r\n") + 1);
    size_t bareLineFeeds = 0;
    for (size_t i = 0; i < html.size(); ++i)
        if (html[i] == '\n' && (i == 0 || html[i - 1] != '\r')) ++bareLineFeeds;
    EXPECT_EQ(bareLineFeeds, 0u);
}

// What the suite wrote beside its page moves into the book's folder, and a
// picture of the document's own folder is copied there (it stays where the
// person keeps it); a picture the page names anywhere else on the disk is
// neither moved nor copied, and the page keeps its name for the import to
// judge.
TEST_F(SuiteHtmlPageTest, PicturesFromOutsideTheDocumentsFolderStayWhereTheyAre) {
    fs::create_directories(folder_ / "doc" / "images");
    std::ofstream(folder_ / "doc" / "images" / "own.png") << "the document's picture";
    std::ofstream(folder_ / "mine.png") << "the person's other picture";
    SuiteHtmlRequest request;
    request.Html =
        "<p><img src=\"book_html_1.png\"><img src=\"../doc/images/own.png\">"
        "<img src=\"../mine.png\"><img src=\"" +
        (folder_ / "mine.png").string() + "\"><img src=\"../doc/images/gone.png\"></p>";
    request.SourceFolder = (folder_ / "out").string();
    request.TargetPath = (folder_ / "book.htm").string();
    request.DocumentFolder = (folder_ / "doc").string();
    const std::string html = AdaptSuiteHtml(request);
    EXPECT_NE(html.find("src=book_files/book_html_1.png"), std::string::npos) << html;
    EXPECT_NE(html.find("src=book_files/own.png"), std::string::npos) << html;
    EXPECT_TRUE(fs::exists(folder_ / "doc" / "images" / "own.png"));
    // A climb out of the suite's folder says where it leads: elsewhere by
    // its whole path, to a missing picture of the document's as a path of
    // the document's folder.
    EXPECT_NE(html.find("src=" + (folder_ / "mine.png").generic_string() + ">"), std::string::npos)
        << html;
    EXPECT_EQ(html.find("../mine.png"), std::string::npos) << html;
    EXPECT_NE(html.find("src=images/gone.png"), std::string::npos) << html;
    EXPECT_TRUE(fs::exists(folder_ / "mine.png"));
    EXPECT_FALSE(fs::exists(folder_ / "book_files" / "mine.png"));
}

}  // namespace
}  // namespace office
