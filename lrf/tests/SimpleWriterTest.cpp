/*
 * Gives fitted lines to lrf::CutLrsIntoPages, which turns the string it is handed into page markup
 * in place and leaves the page count and contents labels in lrf::Lrf(). The helpers build the
 * input from lists of lines and read pages and labels back out of the result. A last test covers
 * lrf::BreakSimpleLrsLines, which only adds line ends to finished markup.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/SettingsStore.h"
#include "lrf/LrfState.h"
#include "lrf/LrsSimpleWriter.h"
#include "lrf/tests/LrfFixture.h"

namespace {

using lrftest::LrfTest;

// Fitted lines as the line fitter hands them on: CR LF apart.
std::string FittedText(const std::vector<std::string>& lines) {
    std::string text;
    // The last line gets its CR LF too, and an empty string becomes a blank line of its own.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Numbering starts at 1 in each call, so a case that joins two runs gives the second another stem
// to keep the texts apart.
std::vector<std::string> Ordinary(int count, const std::string& stem = "line ") {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(stem + std::to_string(i));
    return lines;
}

// The left side has to be a vector already, which is why the cases spell out the type for a list
// of one line.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The page ("pg_N") that holds the text, 0 when none does.
int PageOf(const std::string& body, const std::string& text) {
    const size_t at = body.find(text);
    if (at == std::string::npos) return 0;
    const size_t page = body.rfind("objid=\"pg_", at);
    return page == std::string::npos ? 0 : std::stoi(body.substr(page + 10));
}

// The contents labels as "page:text".
std::vector<std::string> Labels() {
    std::vector<std::string> out;
    // The label text ends at the first "<", so a label with a tag left in it wouldn't match and
    // would be absent from the list.
    static const std::regex label("refpage=\"pg_(\\d+)\">([^<]*)</TocLabel>");
    const std::string& all = lrf::Lrf().LrsTocLabels;
    for (auto it = std::sregex_iterator(all.begin(), all.end(), label);
         it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str() + ":" + (*it)[2].str());
    return out;
}

class SimpleCutter : public LrfTest {
  protected:
    // With these heads, odd pages show the author and even pages the book title.
    void SetUp() override {
        LrfTest::SetUp();
        core::Settings().LrfPageBreaks = 1;
        core::Settings().LrfMarginTB = 0;
        lrf::Lrf().LrsOddPageHead = "A. Writer";
        lrf::Lrf().LrsEvenPageHead = "The Book";
    }
};

TEST_F(SimpleCutter, PagesAndLabelsAtCapacityThirty) {
    // A subtitle's line as the fitting centres it: its mark before the text.
    const std::string subtitle = "    \x07(a subtitle)<c>";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool pageBreaks;
        int pages;
        std::vector<std::string> labels;  // after "Last Page"
        std::string probe;                // a text and the page it must stand on
        int probePage;
    } cases[] = {
        {"a title as the 30th line opens page 2",
         Ordinary(29) + std::vector<std::string>{"<c>Chapter Two"},
         true,
         2,
         {"2:Chapter Two"},
         "<Bold>Chapter Two</Bold>",
         2},
        {"an ordinary 30th line ends page 1", Ordinary(31), true, 2, {}, "line 30", 1},
        {"the 31st line starts page 2", Ordinary(31), true, 2, {}, "line 31", 2},
        {"a subtitle at line 28 moves on with its label",
         std::vector<std::string>{"<c>One"} + Ordinary(26) + std::vector<std::string>{subtitle} +
             Ordinary(2, "after "),
         true,
         2,
         {"1:One", "2:(a subtitle)"},
         "(a subtitle)",
         2},
        {"a subtitle at line 10 stays, with its label",
         std::vector<std::string>{"<c>One"} + Ordinary(8) + std::vector<std::string>{subtitle},
         true,
         1,
         {"1:One", "1:(a subtitle)"},
         "(a subtitle)",
         1},
        {"a subtitle above the first title is the book's own, without a label",
         std::vector<std::string>{subtitle} + Ordinary(3) + std::vector<std::string>{"<c>One"},
         true,
         2,
         {"2:One"},
         "(a subtitle)",
         1},
        {"two short chapters share a page, each with its entry",
         std::vector<std::string>{"<c>One"} + Ordinary(3) + std::vector<std::string>{"<c>Two"} +
             Ordinary(3),
         true,
         1,
         {"1:One", "1:Two"},
         "<Bold>Two</Bold>",
         1},
        {"a title that wraps keeps its whole text in the contents",
         std::vector<std::string>{"<c>CHAPTER III: THE GUEST HOUSE AND", "<c>THE LONG ROAD",
                                  subtitle} +
             Ordinary(3),
         true,
         1,
         {"1:CHAPTER III: THE GUEST HOUSE AND THE LONG ROAD", "1:(a subtitle)"},
         "<Bold>THE LONG ROAD</Bold>",
         1},
        {"page breaks off: bold lines on the page, each title with its label",
         Ordinary(5) + std::vector<std::string>{"<c>One"} + Ordinary(3),
         false,
         1,
         {"1:One"},
         "<Bold>One</Bold>",
         1},
        {"blank lines at the top of a page are dropped",
         std::vector<std::string>{"", " \t\xA0"} + Ordinary(2),
         true,
         1,
         {},
         "<P/><P>line 1",
         1},
        {"an empty last page is dropped",
         Ordinary(30) + std::vector<std::string>{"", " "},
         true,
         1,
         {},
         "line 30",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::Settings().LrfPageBreaks = c.pageBreaks ? 1 : 0;
        lrf::Lrf().LrsTocLabels.clear();
        // The cutter overwrites its argument, so each case gets a fresh string.
        std::string body = FittedText(c.lines);
        lrf::CutLrsIntoPages(body, 30, false);
        EXPECT_EQ(lrf::Lrf().LrsPageNumber, c.pages);
        // The "Last Page" label comes first although its number is known last, and it is there
        // even if the text has no titles.
        std::vector<std::string> want = {std::to_string(c.pages) + ":Last Page"};
        want.insert(want.end(), c.labels.begin(), c.labels.end());
        EXPECT_EQ(Labels(), want);
        EXPECT_EQ(PageOf(body, c.probe), c.probePage) << body;
        // Makes sure that no further page was opened and then left in the body. The checks below
        // it do the same for the subtitle and centring marks and for empty paragraphs.
        EXPECT_EQ(body.find("objid=\"pg_" + std::to_string(c.pages + 1) + "\""), std::string::npos);
        EXPECT_EQ(body.find('\x07'), std::string::npos);
        EXPECT_EQ(body.find("<c>"), std::string::npos);
        EXPECT_EQ(body.find("<P></P>"), std::string::npos);
    }
}

// Compares the whole markup once, so that a change in the frame shows up here and not in the table
// above. A page cut short by a title is closed in the same way as the last one.
TEST_F(SimpleCutter, PageFramesAndTheirClosing) {
    std::string body = FittedText({"first", "<c>Title"});
    lrf::CutLrsIntoPages(body, 30, false);
    EXPECT_EQ(body,
              "<Page pagestyle=\"ps_gen\" objid=\"pg_1\"><BlockSpace xspace=\"20\" yspace=\"0\"/>"
              "<TextBlock textstyle=\"ts_p\" objid=\"tb_1\" blockstyle=\"bs_p\"><P/><P>first"
              "</P><CR/><P/><P/></TextBlock></Page><Page pagestyle=\"ps_gen\" objid=\"pg_2\">"
              "<BlockSpace xspace=\"20\" yspace=\"0\"/><TextBlock textstyle=\"ts_p\" "
              "objid=\"tb_2\" blockstyle=\"bs_p\"><P/><P><Bold>Title</Bold></P><CR/><P/><P/>"
              "</TextBlock></Page>");
}

TEST_F(SimpleCutter, HeaderLinesCarryTheFinalPageCount) {
    // 9 * 30 - 5 is 265 lines: eight full pages take 240 and the ninth gets 25. The header doesn't
    // reduce the 30 lines of a page, or there would be a tenth.
    std::string body = FittedText(Ordinary(9 * 30 - 5));
    lrf::CutLrsIntoPages(body, 30, true);
    ASSERT_EQ(lrf::Lrf().LrsPageNumber, 9);
    EXPECT_NE(body.find("<Italic>7/9  A. Writer</Italic>"), std::string::npos);
    EXPECT_NE(body.find("<Italic>8/9  The Book</Italic>"), std::string::npos);
    // The total is put in for the \x12 mark once the last page is known, so even the early pages
    // show 9.
    EXPECT_EQ(body.find('\x12'), std::string::npos);

    // Forty lines make two pages, and without the header flag neither may have a head.
    std::string marked = FittedText(Ordinary(40));
    lrf::CutLrsIntoPages(marked, 30, false);
    EXPECT_EQ(marked.find("<Italic>"), std::string::npos);
}

// Known entities and numeric references stay, while &mdash; becomes a hyphen and &nbsp; the single
// byte \xA0. A bare ampersand and the unknown &bogus; are escaped, as either would make the XML
// invalid.
TEST_F(SimpleCutter, LineTextBecomesLrsText) {
    std::string body =
        FittedText({"Tom &amp; Jerry &lt;2&gt; &#8212; A&B &mdash; &nbsp;x &bogus;"});
    lrf::CutLrsIntoPages(body, 30, false);
    EXPECT_NE(body.find("Tom &amp; Jerry &lt;2&gt; &#8212; A&amp;B - \xA0x &amp;bogus;"),
              std::string::npos)
        << body;
}

// Breaks come after an opened page and after each <CR/>, and on both sides of the closing tags,
// which gives the blank line between </TextBlock> and </Page>. An opening TextBlock and <P/> get
// none of their own.
TEST_F(SimpleCutter, LineBreakPass) {
    std::string body =
        "<Page a><TextBlock b><P>x</P><CR/><P/><P>y</P><P/></TextBlock></Page><Page c>";
    lrf::BreakSimpleLrsLines(body);
    EXPECT_EQ(body,
              "<Page a>\r\n<TextBlock b><P>x</P><CR/>\r\n<P/><P>y</P><P/>\r\n</TextBlock>\r\n"
              "\r\n</Page>\r\n<Page c>");
}

}  // namespace
