#include <gtest/gtest.h>

#include <vector>

#include "readview/LinePaging.h"
#include "readview/PageScroll.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using namespace readviewtest;
using readview::ReadingView;

constexpr int Line = 20, Margin = 5;

class LinePaging : public ReadingTest {
  protected:
    // The whole lines a page shows between the covers: [first, last].
    std::pair<int, int> WholeLines() {
        const int st = ScrollTop();
        const int first = (st + Margin + Line - 1) / Line;
        const int last = (st + 600 - Margin) / Line - 1;
        return {first, last};
    }
    // The top of the page's first line in the view.
    int FirstLineTop() { return (ScrollTop() + Margin + Line - 1) / Line * Line - ScrollTop(); }
};

TEST_F(LinePaging, PagesForwardAndBackWithoutSkippingOrRepeatingALine) {
    Load(LinesBook(1300));
    PageByPage(Margin);
    ScrollTo(Line - Margin);  // line 1 at the margin
    std::vector<int> tops = {ScrollTop()};
    int next = WholeLines().second + 1;
    for (int page = 0; page < 30; ++page) {
        readview::ScrollPageDown();
        EXPECT_EQ(FirstLineTop(), Margin) << page;
        EXPECT_EQ(WholeLines().first, next) << page;
        next = WholeLines().second + 1;
        tops.push_back(ScrollTop());
    }
    EXPECT_EQ(window.BarValue, ScrollTop());
    EXPECT_NEAR(ReadingView().RelativeScrollPosition, ScrollTop() / 26000.0, 1e-9);
    for (int page = 29; page >= 1; --page) {
        readview::ScrollPageUp();
        EXPECT_EQ(ScrollTop(), tops[page]) << page;
    }
    // Within a page and a bit of the top, a page back is the top.
    readview::ScrollPageUp();
    EXPECT_EQ(ScrollTop(), 0);
}

TEST_F(LinePaging, LineMovesUncoverTheCutLineOrMoveOneLine) {
    Load(LinesBook(200));
    PageByPage(Margin);
    struct Case {
        void (*Move)();
        int From, To;
        const char* What;
    };
    const Case cases[] = {
        {readview::ScrollLineDown, 25, 15, "a cut first line is uncovered"},
        {readview::ScrollLineDown, 15, 35, "an aligned page moves one line"},
        {readview::ScrollLineUp, 95, 75, "one line back"},
        {readview::ScrollLineUp, 35, 0, "near the top goes to the top"},
        {readview::ScrollLineUp, 30, 0, "at the top"},
    };
    for (const Case& c : cases) {
        ScrollTo(c.From);
        c.Move();
        EXPECT_EQ(ScrollTop(), c.To) << c.What;
    }
}

TEST_F(LinePaging, PicturesAndOverTallLinesGoInFixedSteps) {
    // A picture line of 80 pixels or more is passed 10 pixels a line move; one
    // taller than the page goes a page less the margin by page.
    LoadWithPicture(10, 700);
    PageByPage(Margin);
    ScrollTo(200 - Margin);
    readview::ScrollLineDown();
    EXPECT_EQ(ScrollTop(), 205);
    ScrollTo(300);
    readview::ScrollLineUp();
    EXPECT_EQ(ScrollTop(), 290);
    ScrollTo(200 - Margin);
    readview::ScrollPageDown();
    EXPECT_EQ(ScrollTop(), 195 + 600 - Margin);
    readview::ScrollPageUp();
    EXPECT_EQ(ScrollTop(), 195);

    // A picture of 79 pixels is aligned as text: its line goes as one.
    LoadWithPicture(10, 79);
    PageByPage(Margin);
    ScrollTo(200 - Margin);
    readview::ScrollLineDown();
    EXPECT_EQ(ScrollTop(), 200 + 79 - Margin);
}

TEST_F(LinePaging, NearTheEndPageAndLineDownStay) {
    // The body's bottom margin, as a last block; no more than a page of the
    // document lies below the line the bottom margin cuts.
    Load(LinesBook(100, "<DIV><IMG src=a.png width=8 height=300></DIV>"));
    PageByPage(Margin);
    ReadingView().BodyBottomMargin = 305;
    const int end = 2300 - 600;
    for (void (*move)() : {readview::ScrollPageDown, readview::ScrollLineDown}) {
        ScrollTo(end);
        move();
        EXPECT_EQ(ScrollTop(), end);
    }
}

TEST_F(LinePaging, FirstLastAndMouseButtonPages) {
    Load(LinesBook(200));
    PageByPage(Margin);
    double reported = -1;
    readview::Hooks().UpdateProgressBarForPosition = [&](double p) { reported = p; };
    readview::GoToLastPage();
    EXPECT_EQ(ScrollTop(), 4000 - 600);
    EXPECT_EQ(reported, 4000 - 600);
    readview::GoToFirstPage();
    EXPECT_EQ(ScrollTop(), 0);
    EXPECT_EQ(reported, 0);
    ScrollTo(2015);
    readview::PageByMouseButton(2);
    EXPECT_EQ(ScrollTop(), 2015 - 580);
    readview::PageByMouseButton(1);
    EXPECT_EQ(ScrollTop(), 2015);

    // A short book: the last page is the top, aligned there.
    Load(LinesBook(5));
    PageByPage(Margin);
    readview::GoToLastPage();
    EXPECT_EQ(ScrollTop(), 0);
    EXPECT_EQ(ReadingView().ScrollPosition, Line - Margin);
}

TEST_F(LinePaging, AlignmentBringsTheCutLineToTheMargin) {
    Load(LinesBook(200));
    PageByPage(Margin);
    for (auto [from, to] : {std::pair{100, 95}, {95, 95}, {107, 95}, {118, 115}}) {
        ScrollTo(from);
        readview::AlignPageToLine(false, false);
        EXPECT_EQ(ScrollTop(), to) << from;
    }
    ScrollTo(95);
    readview::AlignNextLineToMargin(false, false);
    EXPECT_EQ(ScrollTop(), 115);
}

}  // namespace
