#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/StringHelpers.h"
#include "lrf/LrsFrontPage.h"
#include "lrf/tests/BodyFixture.h"

namespace {

using lrftest::BodyTest;

class AdvancedBody : public BodyTest {
  protected:
    // The golden files are written anew when FC_WRITE_GOLDEN is set.
    void CheckGolden(const std::string& text, const std::string& name) {
        if (std::getenv("FC_WRITE_GOLDEN")) std::ofstream(Data(name), std::ios::binary) << text;
        EXPECT_EQ(text, ReadData(name)) << name;
    }
};

// The whole road of a small book: front page, titles, inline styles, an
// epigraph with its author, a verse, a cite, pictures, a right-aligned
// paragraph, escaped text and characters that the code page lacks.
TEST_F(AdvancedBody, GoldenBodyInBothCodePages) {
    auto& s = core::Settings();
    s.LrfPageNumbers = 1;
    request_.PageHeaders = true;
    request_.Author = "Ann Lee";
    request_.Title = "Stone Garden";
    for (int codePage : {1251, 1252}) {
        SCOPED_TRACE(codePage);
        SetCodePage(codePage);
        std::string front;
        std::string body = MakeBody(ReadData("AdvancedBook.html0"), &front);
        std::string lrs = front + body;
        lrf::BreakLrsLines(lrs);
        CheckGolden(lrs, "AdvancedBody" + std::to_string(codePage) + ".lrs");
    }
    EXPECT_EQ(made_.size(), 4u);
}

}  // namespace

namespace {

// The texts of the body's paragraphs, their bold wrapping and centring
// blanks taken off, without the header lines and the four credit lines.
std::vector<std::string> Paragraphs(const std::string& body) {
    std::vector<std::string> texts;
    for (size_t p = body.find("<P>"); p != std::string::npos; p = body.find("<P>", p + 3)) {
        const size_t end = body.find("</P>", p);
        if (end == std::string::npos) break;
        std::string text = body.substr(p + 3, end - p - 3);
        core::ReplaceAll(text, "<Bold>", "");
        core::ReplaceAll(text, "</Bold>", "");
        texts.push_back(core::TrimBlanks(text));
    }
    if (texts.size() >= 4) texts.resize(texts.size() - 4);
    return texts;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(AdvancedBody, EdgeCases) {
    struct Case {
        const char* name;
        std::string book;
        std::vector<std::string> paragraphs;
        int16_t styles = 1, pictures = 1;
        size_t images = 0;
    };
    const Case cases[] = {
        {"an H2 with attributes is a centred title", "<H2 class=x align=left>Head</H2>", {"Head"}},
        {"one centred division is a subtitle", "<DIV align=center>Alone</DIV>", {"Alone"}},
        {"styles off", "<DIV>a <B>b</B> <I>c</I> H<SUB>2</SUB> <U>d</U></DIV>", {"a b c H2 d"}, 0},
        {"styles off: an italic block is still italic line by line",
         "<SPAN id=verse><DIV>a<BR>b</DIV></SPAN>",
         {"<Italic>a</Italic>", "<Italic>b</Italic>"},
         0},
        {"pictures off: a centred picture alone goes",
         "<DIV align=center><IMG src=\"pic.png\"></DIV><DIV>x</DIV>",
         {"x"},
         1,
         0},
        {"a right-aligned paragraph is kept",
         "<DIV align=right>To the right</DIV>",
         {"To the right"}},
        {"a span of another id is kept",
         "<SPAN id=note>Noted words</SPAN><DIV>next</DIV>",
         {"Noted words", "next"}},
        {"a division in lower case is kept",
         "<DIV>one</DIV><div>small div</div><DIV>two</DIV>",
         {"one", "small div", "two"}},
        {"a picture in a paragraph follows it",
         "<DIV>Look <IMG src=\"pic.png\"> here</DIV>",
         {"Look here"},
         1,
         1,
         1},
        {"a picture in an epigraph follows its lines",
         "<SPAN id=epigraph><DIV align=center><IMG src=\"pic.png\"></DIV><DIV>Old words</DIV>"
         "</SPAN>",
         {"Old words"},
         1,
         1,
         1},
        {"two bold runs keep the blank between them",
         "<DIV><B>one</B> <B>two</B></DIV>",
         {"<Bold>one two</Bold>"}},
        {"characters 1 and 2 are no tags",
         "<DIV>a\x01"
         "b\x02"
         "c</DIV>",
         {"abc"}},
        {"entities and a bare ampersand",
         "<DIV>fish & chips &amp; &copy; &bogus; &#60;</DIV>",
         {"fish &amp; chips &amp; \xA9 &amp;bogus; &lt;"}},
        {"links are dropped, their text stays",
         "<DIV><A href=\"#x\">see</A> this</DIV>",
         {"see this"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& s = core::Settings();
        s.LrfStyles = c.styles;
        s.LrfPictures = c.pictures;
        made_.clear();
        const std::string body = MakeBody(c.book);
        std::vector<std::string> paragraphs = Paragraphs(body);
        // The bold of a kept paragraph is lost to the unwrapping above.
        if (c.styles == 1 && c.book.find("<B>one") != std::string::npos) {
            EXPECT_NE(body.find("<Bold>one two</Bold>"), std::string::npos);
            paragraphs = {"<Bold>one two</Bold>"};
        }
        EXPECT_EQ(paragraphs, c.paragraphs);
        EXPECT_EQ(Count(body, "<ImageBlock"), c.images);
        EXPECT_EQ(made_.size(), c.images);
        if (c.styles == 0) {
            for (const char* tag : {"<Sup>", "<Sub>", "<EmpLine", "<B>", "<I>"})
                EXPECT_EQ(body.find(tag), std::string::npos) << tag;
        }
        EXPECT_EQ(body.find('\x01'), std::string::npos);
    }
}

TEST_F(AdvancedBody, EmptyBookWritesNoPage) {
    std::string front;
    EXPECT_EQ(MakeBody("", &front), "");
    EXPECT_EQ(front, "");
    EXPECT_EQ(MakeBody("<DIV> </DIV>"), "");
}

// With five lines a page (and no title moved to a new page), some book
// length makes the credit lines fill the last page, so that the writer opens
// an empty page after them: it is dropped, and every header counts the pages
// that are left.
TEST_F(AdvancedBody, PageTotalAfterAnEmptyLastPageIsDropped) {
    auto& s = core::Settings();
    s.LrfPageNumbers = 1;
    s.LrfLinesPerPage = "5";
    s.LrfPageBreaks = 0;
    request_.PageHeaders = true;
    bool dropped = false;
    std::string book;
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        book += "<DIV>line</DIV>";
        lrf::PrepareLrsLayout();
        const std::string body = MakeBody(book);
        const size_t pages = Count(body, "<Page ");
        EXPECT_EQ(static_cast<size_t>(lrf::Lrf().LrsPageNumber), pages);
        EXPECT_EQ(Count(body, "/" + std::to_string(pages) + "</Italic>"), pages);
        EXPECT_EQ(body.find('\x12'), std::string::npos);
        const std::string end = "04.05.2026</Bold></P></TextBlock></Page>";
        ASSERT_GE(body.size(), end.size());
        EXPECT_EQ(body.substr(body.size() - end.size()), end);
        dropped = dropped || Count(body.substr(body.rfind("<Page ")), "<P><Bold>") == 4;
    }
    EXPECT_TRUE(dropped) << "no length ended the credit lines with a page";
}

// Every title has one contents entry with its whole text, whether its span
// stands inside a centred division or holds one, and however many lines it
// takes on the page.
TEST_F(AdvancedBody, ContentsEntriesHoldWholeTitles) {
    const std::string longTitle =
        "CHAPTER III: THE GUEST HOUSE AND THE LONG ROAD THAT WENT ON PAST THE RIVER AND THE "
        "OLD MILL TO THE HILLS";
    std::string text;
    for (int i = 0; i < 30; ++i) text += "<DIV align=justify>Some words of the chapter.</DIV>";
    const std::string book =
        "<HTML><BODY><DIV align=center><SPAN id=title><B>Welcome</B>"
        "</SPAN></DIV>" +
        text + "<SPAN id=title><DIV align=center>" + longTitle + "</DIV></SPAN>" + text +
        "</BODY></HTML>";
    core::Settings().LrfPageBreaks = 1;
    for (const char* toc : {"short", "full"}) {
        SCOPED_TRACE(toc);
        core::Settings().LrfTocOpt = toc;
        const std::string body = MakeBody(book);
        const std::string& labels = lrf::Lrf().LrsTocLabels;
        EXPECT_NE(labels.find(">Welcome</TocLabel>"), std::string::npos) << labels;
        EXPECT_NE(labels.find(">" + longTitle + "</TocLabel>"), std::string::npos) << labels;
        // The two titles and the last page.
        EXPECT_EQ(Count(labels, "<TocLabel"), 3u) << labels;
        EXPECT_GT(Count(body, "THE GUEST HOUSE"), 0u);
    }
}
