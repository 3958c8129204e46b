// The page end finder and the page step on the headless surface (20-pixel
// lines, 8-pixel characters), the page view's set-up and the range copy.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BookImageFixture.h"
#include "bookimage/Pagination.h"
#include "core/SettingsStore.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace {

using bookimage::BookImage;
using bookimage::PaginationState;

// A page document at the default device page (318 x 448) on the headless
// surface, laid out as the window lays it out once it has loaded.
class Pagination : public bookimagetest::BookImageTest {
  protected:
    void SetUp() override {
        BookImageTest::SetUp();
        doc.SetSurface(&surface);
    }
    void TearDown() override {
        doc.SetSurface(nullptr);
        BookImageTest::TearDown();
    }
    PaginationState& P() { return BookImage().Pages; }
    // Loads the page and finds the first page's end, as the window's load does.
    void Lay(const std::string& body, bool making = true) {
        BookImage().BookImgMaking = making;
        bookimage::BookImgControls dialog = bookimage::MakeBookImgControls();
        dialog.PgWidthB = "318";
        dialog.PgHeightB = "448";
        dialog.RotateAngle = "0";
        bookimage::SetUpPageView(dialog);
        doc.Load("<HTML><HEAD><META charset=windows-1251></HEAD><BODY>" + body +
                 "<SPAN id=fileend></SPAN><DIV><IMG width=1 height=1800></DIV></BODY></HTML>");
        P().BookImgFileDoc = &doc;
        doc.Body()->SetScrollTop(0);
        bookimage::MeasurePageView(doc);
        bookimage::CollectPageBreakMarks(doc);
        bookimage::MakeBotScr(false);
    }
    // The text of the page at the top of the view, cut at its end (or at the
    // end mark, below which the point finds no text).
    std::string PageText() {
        html::TextRange r = html::GetSelection(&doc).CreateRange();
        html::TextRange end = r.Duplicate();
        r.MoveToPoint(0, 0);
        if (EndMarkTop() <= P().PageBottom)
            end.MoveToElementText(doc.GetElementById("fileend"));
        else
            end.MoveToPoint(0, P().PageTextHeight);
        r.SetEndPoint("EndToEnd", end);
        return r.Text();
    }
    int EndMarkTop() { return doc.GetElementById("fileend")->OffsetTop(); }
    html::HeadlessSurface surface{{318, 448, 8, 20, 10, 32, 32}};
    html::Document doc;
};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST_F(Pagination, ABookOfPlainParagraphsLosesAndDoublesNoLine) {
    // Paragraphs of three lines of six five-letter words each.
    std::string body;
    std::vector<std::string> words;
    for (int p = 0; p < 370; ++p) {
        body += "<DIV>";
        for (int w = 0; w < 16; ++w) {
            std::string word = std::to_string(10000 + p * 16 + w);
            words.push_back(word);
            body += word + " ";
        }
        body += "</DIV>";
    }
    Lay(body);
    const int u = bookimage::UsableHeight();
    ASSERT_EQ(u, 446);
    // A line crossing U begins the next page; the cover runs from the cut.
    EXPECT_EQ(P().PageTextHeight, 440);
    EXPECT_EQ(P().CoverTop, 440);
    EXPECT_EQ(P().CoverHeight, 448 - 440 + 5);
    std::vector<std::string> read;
    int pages = 0;
    while (P().PageScrollTop < EndMarkTop() && pages < 100) {
        ++pages;
        EXPECT_LE(P().PageTextHeight, u);
        EXPECT_EQ(P().PageTextHeight % 20, 0) << "page " << pages << " ends inside a line";
        for (auto& w : Words(PageText())) read.push_back(w);
        const int top = P().PageScrollTop, step = P().PageTextHeight;
        if (bookimage::PageDown()) break;
        EXPECT_EQ(P().PageScrollTop, top + step);
    }
    EXPECT_GE(pages, 50);
    ASSERT_EQ(read.size(), words.size());
    for (size_t i = 0; i < words.size(); ++i) ASSERT_EQ(read[i], words[i]) << "word " << i;
}

TEST_F(Pagination, ACutAtTheUsableHeightGetsTheNarrowCover) {
    // U = 440: the line 420..440 fits exactly and ends the page.
    core::Settings().BookImgTopMargin = 8;
    std::string body;
    for (int i = 0; i < 60; ++i) body += "<DIV>line " + std::to_string(i) + "</DIV>";
    Lay(body);
    EXPECT_EQ(P().PageTextHeight, 440);
    EXPECT_EQ(P().CoverHeight, 5);
    EXPECT_EQ(P().PageBottom, 440);
    EXPECT_EQ(P().PageScrollStep, 440);
    EXPECT_TRUE(P().CoverVisible);
}

TEST_F(Pagination, ALineBoxOfTheUsableHeightAtTheTopStillAdvances) {
    for (const char* lineHeight : {"normal", "120%"}) {
        SCOPED_TRACE(lineHeight);
        core::Settings().BookImgLineHeight = lineHeight;
        Lay("<DIV><IMG width=100 height=600></DIV><DIV>after the picture</DIV>");
        EXPECT_GT(P().PageTextHeight, 0);
        bookimage::PageDown();
        EXPECT_GT(P().PageScrollTop, 0);
    }
}

TEST_F(Pagination, PageDownOnTheLastPageMeasuresItAgain) {
    Lay("<DIV>only line</DIV>");
    // Scroll to the end of the document, then step.
    doc.Body()->SetScrollTop(100000);
    bookimage::MakeBotScr();
    const int top = P().PageScrollTop;
    P().PageScrollStep = 100000;
    EXPECT_TRUE(bookimage::PageDown());
    EXPECT_EQ(P().PageScrollTop, top);
}

// Lines "line N" of 20 pixels each, with marks written where a case puts them.
std::string Lines(int from, int to) {
    std::string s;
    for (int i = from; i < to; ++i) s += "<DIV>line " + std::to_string(i) + "</DIV>";
    return s;
}
const std::string Mark = "<SPAN id=FcPageBreak></SPAN>";
const std::string AbsMark = "<SPAN id=FcPageBreakAbs></SPAN><SPAN id=FcPageBreak></SPAN>";

TEST_F(Pagination, PageBreakMarks) {
    struct Case {
        const char* name;
        std::string body;
        int topMargin;
        int firstEnd;    // the first page's text height
        bool skipAfter;  // SkipPageBreakOnce after the first page
        int secondEnd;   // the second page's text height
        size_t entries;  // contents entries: the marks on these two pages
    };
    const std::vector<Case> cases = {
        // Text above an absolute mark ends the page; the next page searches again.
        {"absolute", Lines(0, 5) + AbsMark + Lines(5, 8) + AbsMark + Lines(8, 60), 2, 100, false,
         60, 1},
        // An ordinary mark ends the page; the next page is cut by lines.
        {"ordinary", Lines(0, 5) + Mark + Lines(5, 8) + Mark + Lines(8, 60), 2, 100, true, 440, 2},
        // A mark at the view's top is passed over.
        {"at the top", Mark + Lines(0, 60), 2, 440, false, 440, 1},
        // A mark exactly at U (440 with a top margin of 8) is passed over.
        {"at U", Lines(0, 22) + Mark + Lines(22, 60), 8, 440, false, 440, 1},
        // Only blanks and low quotation marks above: no page end there.
        {"no text above", "<DIV>\x84 \x84</DIV>" + Mark + Lines(0, 60), 2, 440, true, 440, 1},
        // A mark close behind the previous one, the next on the page too: passed.
        {"close",
         Lines(0, 10) + AbsMark + Lines(10, 11) + Mark + Lines(11, 13) + Mark + Lines(13, 60), 2,
         200, false, 440, 3},
        // The last mark close behind the previous one is still taken.
        {"close but last", Lines(0, 10) + AbsMark + Lines(10, 11) + Mark + Lines(11, 60), 2, 200,
         false, 20, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::Settings().BookImgTopMargin = static_cast<int16_t>(c.topMargin);
        std::vector<int32_t> labels;
        P().AddTocLabel = [&](int32_t i) { labels.push_back(i); };
        Lay(c.body);
        EXPECT_TRUE(P().UsePageBreaks);
        EXPECT_EQ(P().PageTextHeight, c.firstEnd);
        EXPECT_EQ(P().SkipPageBreakOnce, c.skipAfter);
        bookimage::PageDown();
        EXPECT_EQ(P().PageScrollTop, c.firstEnd);
        EXPECT_EQ(P().PageTextHeight, c.secondEnd);
        // Each mark's entry comes with the page it lies on, taken or passed over.
        EXPECT_EQ(labels.size(), c.entries);
        P().AddTocLabel = nullptr;
    }
}

TEST_F(Pagination, OtherLineHeightsEndUnderTheLineAboveTheProbeAndMakeNoContents) {
    core::Settings().BookImgLineHeight = "120%";
    int labels = 0;
    P().AddTocLabel = [&](int32_t) { ++labels; };
    Lay(Lines(0, 5) + AbsMark + Lines(5, 60));
    EXPECT_EQ(P().PageTextHeight, 100);
    EXPECT_EQ(labels, 0);
    bookimage::PageDown();
    // The probe line at U (446) is 440..460 in the view: the page ends above it.
    EXPECT_EQ(P().PageTextHeight, 440);
    // Exactly at a line boundary the probe line is the one below: still above it.
    core::Settings().BookImgTopMargin = 8;
    bookimage::MakeBotScr();
    EXPECT_EQ(P().PageTextHeight, 440);
}

TEST_F(Pagination, PageViewSetUp) {
    struct Case {
        const char* angle;
        int hideWindow;
        const char* speed;
        bool making;
        float width, height;
        bool doubled;
    };
    const Case cases[] = {
        {"0", 0, "fast", true, 318, 448, false},   {"90", 0, "fast", true, 448, 318, false},
        {"180", 0, "fast", true, 318, 448, false}, {"270", 0, "fast", true, 448, 318, false},
        {"0", 1, "fast", true, 318, 448, true},    {"0", 1, "slow", true, 318, 448, false},
        {"0", 1, "fast", false, 318, 448, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.angle) + " " + c.speed);
        core::Settings().BookImgHideWindow = static_cast<int16_t>(c.hideWindow);
        core::Settings().BookImgBackgroundOpt = c.speed;
        BookImage().BookImgMaking = c.making;
        bookimage::BookImgControls dialog = bookimage::MakeBookImgControls();
        dialog.PgWidthB = "318";
        dialog.PgHeightB = "448";
        dialog.RotateAngle = c.angle;
        bookimage::SetUpPageView(dialog);
        EXPECT_EQ(P().PageViewWidth, c.width);
        EXPECT_EQ(P().PageViewHeight, c.height);
        EXPECT_EQ(P().PageWindowWidth, c.width + 4);
        EXPECT_EQ(P().PageWindowHeight, c.height + 4);
        EXPECT_EQ(P().PageViewDoubled, c.doubled);
        // A doubled view still measures one page height.
        surface.SetClientSize(static_cast<int>(c.width),
                              static_cast<int>(c.doubled ? 2 * c.height : c.height));
        doc.Load("<BODY><DIV>x</DIV></BODY>");
        bookimage::MeasurePageView(doc);
        EXPECT_EQ(P().PageViewHeight, c.height);
    }
}

TEST_F(Pagination, MarksAreCollectedOnlyWhenABookIsMadeWithPageBreaks) {
    struct Case {
        bool making;
        int pageBreaks;
        std::string body;
        int count;
        bool use;
    };
    const Case cases[] = {
        {true, 1, "<DIV>a</DIV>" + Mark + "<DIV>b</DIV>" + AbsMark, 2, true},
        {true, 1, "<DIV>no marks</DIV>", 0, false},
        {true, 0, "<DIV>a</DIV>" + Mark, 0, false},
        {false, 1, "<DIV>a</DIV>" + Mark, 0, false},  // the preview
    };
    for (const Case& c : cases) {
        core::Settings().BookImgPageBreaks = static_cast<int16_t>(c.pageBreaks);
        Lay(c.body, c.making);
        EXPECT_EQ(P().PageBreakCount, c.count) << c.body;
        EXPECT_EQ(P().UsePageBreaks, c.use) << c.body;
    }
}

TEST_F(Pagination, PageCountEstimate) {
    P().PageViewHeight = 448;
    EXPECT_TRUE(bookimage::EstimatePageCount(100000, 4000, 1120));  // 2.5 page heights
    EXPECT_EQ(P().EstimatedPageCount, 66);
    // No sample, no page, or a count past 16 bits leaves the estimate as it was.
    EXPECT_FALSE(bookimage::EstimatePageCount(100000, 0, 1120));
    EXPECT_FALSE(bookimage::EstimatePageCount(100000000, 10, 44800));
    P().PageViewHeight = 0;
    EXPECT_FALSE(bookimage::EstimatePageCount(100000, 4000, 1120));
    EXPECT_EQ(P().EstimatedPageCount, 66);
}

TEST(PageRangeCopy, KeepsTheLastParagraphStartForRangesInsideOne) {
    struct Case {
        const char* name;
        std::string kept, range, text, keptAfter;
    };
    const std::vector<Case> cases = {
        {"last start kept", "", "end</DIV><DIV align=justify>a</DIV><DIV align=center>b",
         "end</DIV><DIV align=justify>a</DIV><DIV align=center>b", "<DIV align=center>"},
        // A centred paragraph running on stays centred in the copy.
        {"inside one paragraph", "<DIV align=center>", "middle of it",
         "<DIV align=center>middle of it", "<DIV align=center>"},
        {"first page", "", "middle of it", "middle of it", ""},
        {"unclosed start", "<DIV align=left>", "text <DIV", "<DIV align=left>text <DIV",
         "<DIV align=left>"},
    };
    for (const auto& c : cases) {
        std::string kept = c.kept;
        EXPECT_EQ(bookimage::PageRangeCopyText(c.range, kept), c.text) << c.name;
        EXPECT_EQ(kept, c.keptAfter) << c.name;
    }
}

TEST_F(Pagination, TheRangeCopyTakesTwoPageHeightsUnlessSlow) {
    Lay(Lines(0, 60));
    html::Document copy;
    copy.Load("<BODY>old</BODY>");
    core::Settings().BookImgBackgroundOpt = "slow";
    bookimage::CopyPageRangeToCaptureBrowser(copy);
    EXPECT_EQ(copy.Body()->InnerHtml(), "old");
    EXPECT_EQ(P().PageViewDocument, nullptr);
    core::Settings().BookImgBackgroundOpt = "fast";
    bookimage::CopyPageRangeToCaptureBrowser(copy);
    const std::string text = copy.Body()->InnerText();
    EXPECT_NE(text.find("line 0"), std::string::npos);
    EXPECT_NE(text.find("line 43"), std::string::npos);
    EXPECT_EQ(text.find("line 45"), std::string::npos);
    EXPECT_EQ(P().PageViewDocument, &copy);
}

}  // namespace
