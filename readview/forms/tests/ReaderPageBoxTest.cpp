// The reader's page box as a person sees it: the mode item of the main menu
// on a book of the real start-up shows the page between dashes at the bottom
// of the book screen, over the reading-progress bar, whose right end shows
// the page count; the last page of the reader menu shows there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/wintest/ReadableWindow.h"
#include "readview/ReadingViewState.h"
#include "readview/forms/BookScreenControls.h"
#include "readview/forms/ReadingBarControls.h"

namespace {

using namespace programstart;

std::string PageBoxBook() {
    std::string html = "<HTML><BODY>";
    for (int i = 0; i < 400; ++i)
        html += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Line " + std::to_string(i) +
                " of the book that is read page by page.</DIV>";
    return html + "</BODY></HTML>";
}

class ReaderPageBox : public ProgramStart {
  protected:
    // The text of a box is written on the screen where the box stands.
    static bool Written(wxWindow* box) {
        Drain();
        return wintest::InkShown(box->GetScreenRect().Deflate(1)) > 10;
    }
};

TEST_F(ReaderPageBox, ShowsThePageOverTheBarWhoseEndShowsThePageCount) {
    Start({Book("pages.html0", PageBoxBook())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ViewSettled());
    ASSERT_FALSE(core::Settings().EditorModeFlag);
    readview::BookScreenControls* c = readview::CurrentBookScreen();
    readview::ReadingBarControls* bar = readview::CurrentReadingBar();
    ASSERT_TRUE(c && bar);

    EXPECT_EQ(c->ArPgNumB->GetValue(), "- 1 -");
    EXPECT_TRUE(Pump([&] { return Written(c->ArPgNumB); })) << "no page box to be seen";
    const wxRect box = c->ArPgNumB->GetScreenRect();
    EXPECT_TRUE(form->GetScreenRect().Contains(box));
    // The box stands over the bar's middle; the bar runs on left and right.
    const wxRect white = bar->ProgressWhite->GetScreenRect();
    EXPECT_TRUE(box.Intersects(white));
    EXPECT_LT(white.GetLeft(), box.GetLeft());
    EXPECT_GT(white.GetRight(), box.GetRight());
    const int pages = readview::ReadingView().PageCount;
    EXPECT_GT(pages, 5);
    EXPECT_EQ(bar->TotalPagesL->GetValue(), std::to_string(pages));
    EXPECT_TRUE(Pump([&] { return Written(bar->TotalPagesL); }));

    // The reader menu's last page: the box shows where the book stands.
    const readview::ReadingViewState& reading = readview::ReadingView();
    ASSERT_TRUE(mainwin::RunCommand({"GoToLastPage", {}}));
    ASSERT_TRUE(ViewSettled());
    ASSERT_TRUE(Pump([&] { return !c->TimerScroll.IsRunning(); }));
    ASSERT_TRUE(Drain());
    ASSERT_GE(reading.CurrentPage, 3);
    EXPECT_EQ(c->ArPgNumB->GetValue(), "- " + std::to_string(reading.CurrentPage) + " -");
    EXPECT_TRUE(Pump([&] { return Written(c->ArPgNumB); })) << "no page box to be seen";
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The reader's page shows the book and nothing of the engine: no scroll bar
// of the view, not even the thumb an engine draws over the text while a page
// turns. The right edge of the page shows the reader's background only, in
// the moments after each turn; the editor keeps its bar.
TEST_F(ReaderPageBox, TheReadersPageShowsNoScrollBarOfTheView) {
    Start({Book("pages.html0", PageBoxBook())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    const auto barStyle = [&] {
        std::string style;
        form->BookView().Script("getComputedStyle(document.documentElement).overflowY", &style);
        return style;
    };
    EXPECT_NE(barStyle(), "hidden");
    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ViewSettled());
    ASSERT_FALSE(core::Settings().EditorModeFlag);
    EXPECT_EQ(barStyle(), "hidden");
    wxWindow* view = form->BookView().View();
    // The page's right edge inside the window, between the covers.
    const wxRect page = view->GetScreenRect().Intersect(form->GetScreenRect());
    const wxRect edge(page.GetRight() - 11, page.GetTop() + page.GetHeight() / 5, 10,
                      page.GetHeight() * 3 / 5);
    const wxColour back = readview::CurrentBookScreen()->TopScreen->GetBackgroundColour();
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    for (int turn = 0; turn < 3; ++turn) {
        const int before = form->FileDoc()->Body()->ScrollTop();
        sim.Char(WXK_PAGEDOWN);
        ASSERT_TRUE(Pump([&] { return form->FileDoc()->Body()->ScrollTop() > before; }));
        ASSERT_TRUE(ViewSettled());
        const wxImage shown = wintest::ScreenArea(edge);
        int other = 0;
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x)
                if (std::abs(shown.GetRed(x, y) - back.Red()) +
                        std::abs(shown.GetGreen(x, y) - back.Green()) +
                        std::abs(shown.GetBlue(x, y) - back.Blue()) >
                    12)
                    ++other;
        EXPECT_EQ(other, 0) << "turn " << turn;
        if (other) wintest::SaveWindowPicture(page, "/tmp/w248b-page.png");
    }
    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Settle());
    EXPECT_NE(barStyle(), "hidden");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The editor's page box in a status bar still smaller than its borders (as
// at the window's first allocation, before the desktop gave its size): the
// box takes no size below nothing, and the toolkit does not warn; at the
// bar's own size again, the box fills its field.
TEST_F(ReaderPageBox, TheEditorsBoxTakesNoSizeBelowNothingInATinyStatusBar) {
    Start({Book("pages.html0", PageBoxBook())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    readview::BookScreenControls* c = readview::CurrentBookScreen();
    ASSERT_NE(c, nullptr);
    c->ShowEditorPageBox("1");
    ASSERT_TRUE(Settle());
    wxStatusBar* bar = form->GetStatusBar();
    const wxRect full = bar->GetRect(), box = c->PageNumB->GetRect();
    wintest::ToolkitWarnings warnings;
    for (const int height : {0, 1, 3}) {
        bar->SetSize(full.x, full.y, full.width, height);
        ASSERT_TRUE(Drain());
        EXPECT_GE(c->PageNumB->GetSize().y, 0) << "in a bar " << height << " px high";
    }
    std::string seen;
    for (const std::string& w : warnings.Seen()) seen += "\n  " + w;
    EXPECT_TRUE(warnings.Seen().empty()) << seen;
    bar->SetSize(full);
    EXPECT_TRUE(Pump([&] { return c->PageNumB->GetRect() == box; }))
        << c->PageNumB->GetRect().height << " px high, not " << box.height;
}

}  // namespace
