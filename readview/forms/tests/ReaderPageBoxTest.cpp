// The reader's page box as a person sees it: the mode item of the main menu
// on a book of the real start-up shows the page between dashes at the bottom
// of the book screen, over the reading-progress bar, whose right end shows
// the page count; the last page of the reader menu shows there.
#include <gtest/gtest.h>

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

}  // namespace
