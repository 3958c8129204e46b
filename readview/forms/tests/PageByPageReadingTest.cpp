// Page-by-page reading as a person reaches it: the main menu's scroll command
// and the page keys on a book of the real start-up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/html/TextRange.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "readview/ReadingViewState.h"
#include "readview/forms/BookScreenControls.h"

namespace {

using namespace programstart;

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

// Eighty lines of 25 pixels on a body without margins.
std::string LinesBook() {
    std::string html = "<HTML><BODY style=\"MARGIN:0px; LINE-HEIGHT:25px\">";
    for (int i = 0; i < 80; ++i)
        html += "<DIV>Line " + std::to_string(i) + " of the small book.</DIV>";
    return html + "</BODY></HTML>";
}

class PageByPageReading : public ProgramStart {
  protected:
    // The top of the text line at a point of the view.
    int LineTopAt(int y) {
        html::TextRange probe(form->FileDoc(), 0, 0);
        if (!probe.MoveToPoint(0, y)) return -1;
        return probe.BoundingTop();
    }
};

TEST_F(PageByPageReading, ScrollCommandTurnsOnTheOwnScrollAndPageDownTurnsOnePage) {
    Start({Book("pages.html0", LinesBook())});
    ASSERT_TRUE(Ready());
    form->SetClientSize(700, 500);
    ASSERT_TRUE(Settle());
    readview::BookScreenControls* c = readview::CurrentBookScreen();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->VScroll->IsShown());

    ASSERT_TRUE(ChooseMenuItem("MnScrollType"));
    EXPECT_EQ(core::Settings().ScrollType, "BR");
    EXPECT_TRUE(c->VScroll->IsShown());
    ASSERT_TRUE(Drain());
    const int client = form->FileDoc()->Body()->ClientHeight();

    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.Char(WXK_PAGEDOWN);
    ASSERT_TRUE(Pump([&] { return form->FileDoc()->Body()->ScrollTop() > 0; }));
    ASSERT_TRUE(ViewSettled());
    const int top = form->FileDoc()->Body()->ScrollTop();
    EXPECT_LE(top, client);
    // The page starts with a whole line and the cut line lies under the cover.
    EXPECT_NEAR(LineTopAt(readview::AlignSlack + 1), 0, readview::AlignSlack);
    ASSERT_TRUE(c->BottomScreen->IsShown());
    const double zoom = form->BookView().View()->GetZoomFactor();
    const int coverTop = static_cast<int>(std::lround(
        (c->BottomScreen->GetPosition().y - form->BookView().View()->GetPosition().y) / zoom));
    EXPECT_NEAR(LineTopAt(coverTop + 1), coverTop, 1);
    EXPECT_GT(coverTop + 25, client);
    EXPECT_EQ(c->BottomScreen->GetPosition().y + c->BottomScreen->GetSize().y,
              form->GetClientSize().y);
    // Page numbers count whole view heights from the top: the first page
    // turned ends less than a view height down, the second more.
    EXPECT_EQ(c->PageNumB->GetValue(), "1");
    EXPECT_NEAR(c->VScroll->GetThumbPosition(), top, 1);
    sim.Char(WXK_PAGEDOWN);
    ASSERT_TRUE(Pump([&] { return form->FileDoc()->Body()->ScrollTop() > top; }));
    ASSERT_TRUE(ViewSettled());
    EXPECT_EQ(c->PageNumB->GetValue(), "2");
    // The view scrolls in screen pixels at its zoom: within two of the top.
    EXPECT_NEAR(LineTopAt(readview::AlignSlack + 1), 0, readview::AlignSlack);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

TEST_F(PageByPageReading, ReaderModeIsABookScreenWhosePagesTurnByAClick) {
    Start({Book("pages.html0", LinesBook())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    readview::BookScreenControls* c = readview::CurrentBookScreen();
    ASSERT_NE(c, nullptr);
    core::Settings().ScrollType = "MS";

    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(core::Settings().EditorModeFlag);
    EXPECT_EQ(core::Settings().ScrollType, "BR");
    EXPECT_FALSE(form->GetMenuBar()->IsShown());
    EXPECT_FALSE(form->GetToolBar()->IsShown());
    wxWindow* view = form->BookView().View();
    EXPECT_EQ(view->GetPosition(), wxPoint(0, 0));
    EXPECT_GE(view->GetSize().x, form->GetClientSize().x);
    EXPECT_TRUE(c->ArPgNumB->IsShown());
    EXPECT_EQ(c->ArPgNumB->GetValue(), "- 1 -");
    EXPECT_TRUE(c->ArStatusCover->IsShown());

    // A left click on the reader's status line turns one page.
    wxUIActionSimulator sim;
    const wxRect strip = c->ArStatusCover->GetScreenRect();
    sim.MouseMove(strip.GetLeft() + 10, strip.GetTop() + 5);
    sim.MouseClick();
    ASSERT_TRUE(Pump([&] { return form->FileDoc()->Body()->ScrollTop() > 0; }));
    ASSERT_TRUE(ViewSettled());
    EXPECT_NEAR(LineTopAt(readview::ReadingView().PageMargin + readview::AlignSlack + 1),
                readview::ReadingView().PageMargin, readview::AlignSlack);

    // The editor gets its own scroll type back, and its screen.
    // The command of the reader menu's "editor mode".
    ASSERT_TRUE(mainwin::RunCommand({"SwitchReaderMode", {"FcEditor"}}));
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(core::Settings().EditorModeFlag);
    EXPECT_EQ(core::Settings().ScrollType, "MS");
    EXPECT_TRUE(form->GetMenuBar()->IsShown());
    EXPECT_TRUE(form->GetToolBar()->IsShown());
    EXPECT_FALSE(c->ArStatusCover->IsShown());
    EXPECT_FALSE(c->ArPgNumB->IsShown());
    EXPECT_LE(view->GetSize().x, form->GetClientSize().x);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
