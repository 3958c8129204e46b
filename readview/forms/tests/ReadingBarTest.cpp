// The reader's bottom line as a person meets it: the mode item of the main
// menu on a small book of the real start-up shows the bar, the time and the
// page count; a press on the bar and its release scroll the book there; a
// zoom keeps the first line of the page and leaves the book unchanged.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <string>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/html/TextRange.h"
#include "readview/LinePaging.h"
#include "readview/ProgressFunctions.h"
#include "readview/ReadingViewState.h"
#include "readview/TempBookmark.h"
#include "readview/ZoomDialog.h"
#include "readview/forms/BookScreenControls.h"
#include "readview/forms/ReadingBarControls.h"

namespace {

using namespace programstart;

std::string BarLinesBook() {
    std::string html = "<HTML><BODY style=\"MARGIN:0px; LINE-HEIGHT:25px\">";
    for (int i = 0; i < 120; ++i)
        html += "<DIV>Line " + std::to_string(i) + " of the small book.</DIV>";
    return html + "</BODY></HTML>";
}

class ReadingBar : public ProgramStart {
  protected:
    // In reader mode through the main menu's mode item, the screen settled.
    readview::ReadingBarControls* ToReader() {
        form->SetClientSize(700, 500);
        if (!Settle() || !ChooseMenuItem("MnMode") || !Settle() || !ViewSettled()) return nullptr;
        return readview::CurrentReadingBar();
    }
};

TEST_F(ReadingBar, ReaderModeShowsTheBarOverTheBottomOfTheWindow) {
    Start({Book("bar.html0", BarLinesBook())});
    ASSERT_TRUE(Ready());
    readview::ReadingBarControls* bar = readview::CurrentReadingBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->ProgressWhite->IsShown()) << "the editor shows no bar";
    bar = ToReader();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(core::Settings().EditorModeFlag);
    for (wxWindow* w :
         {static_cast<wxWindow*>(bar->ProgressWhite), static_cast<wxWindow*>(bar->TimeL),
          static_cast<wxWindow*>(bar->TotalPagesL), static_cast<wxWindow*>(bar->ProgIndL)})
        EXPECT_TRUE(w->IsShown()) << w->GetName();
    EXPECT_FALSE(bar->WakeUpP->IsShown()) << "no alarm set";
    const wxRect client(wxPoint(0, 0), form->GetClientSize());
    const wxRect white = bar->ProgressWhite->GetRect();
    EXPECT_TRUE(client.Contains(white)) << white.x << "," << white.y << " " << white.width;
    EXPECT_GT(white.y, client.height / 2);
    EXPECT_GT(white.width, client.width / 2);
    EXPECT_FALSE(white.Intersects(bar->TimeL->GetRect()));
    EXPECT_FALSE(white.Intersects(bar->TotalPagesL->GetRect()));
    EXPECT_NE(bar->TimeL->GetValue().Find(':'), wxNOT_FOUND);
    const int pages = readview::ReadingView().PageCount;
    EXPECT_GT(pages, 1);
    EXPECT_EQ(bar->TotalPagesL->GetValue(), std::to_string(pages));

    // A press at a quarter of the bar (the reader's page box stands over its
    // middle) and its release: the book follows.
    wxUIActionSimulator sim;
    const wxPoint quarter =
        bar->ProgressWhite->ClientToScreen(wxPoint(white.width / 4, white.height / 2));
    sim.MouseMove(quarter);
    ASSERT_TRUE(Pump([&] { return wxGetMousePosition() == quarter; }));
    sim.MouseDown();
    ASSERT_TRUE(Pump([&] { return form->FileDoc()->Body()->ScrollTop() > 0; }));
    EXPECT_TRUE(bar->ProgressBlue->IsShown());
    EXPECT_NEAR(bar->ProgressBlue->GetSize().x, white.width / 4, 2);
    sim.MouseUp();
    ASSERT_TRUE(Pump([&] { return !bar->TimerProgScroll.IsRunning(); }));
    ASSERT_TRUE(ViewSettled());
    html::Element* body = form->FileDoc()->Body();
    const auto share = [body] {
        return body->ScrollTop() / static_cast<double>(body->ScrollHeight());
    };
    EXPECT_NEAR(share(), 0.25, 0.1);

    // A click, without a drag, takes the book to the place it shows.
    const int before = body->ScrollTop();
    const wxPoint threeQuarters =
        bar->ProgressWhite->ClientToScreen(wxPoint(white.width * 3 / 4, white.height / 2));
    sim.MouseMove(threeQuarters);
    ASSERT_TRUE(Pump([&] { return wxGetMousePosition() == threeQuarters; }));
    sim.MouseClick();
    EXPECT_TRUE(Pump([&] { return body->ScrollTop() > before; }));
    ASSERT_TRUE(Pump([&] { return !bar->TimerProgScroll.IsRunning(); }));
    ASSERT_TRUE(ViewSettled());
    EXPECT_NEAR(share(), 0.75, 0.1);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// A zoom re-lays the book out: the temporary anchor brings the same first
// whole line back to the top and leaves neither a mark nor an undo step behind.
TEST_F(ReadingBar, ZoomKeepsTheFirstLineAndTheBook) {
    Start({Book("bar.html0", BarLinesBook())});
    ASSERT_TRUE(Ready());
    ASSERT_NE(ToReader(), nullptr);
    html::Document* doc = form->FileDoc();
    doc->GetWindow().ScrollTo(0, 1000);
    readview::AlignPageToLine(false, true);
    ASSERT_TRUE(ViewSettled());
    html::TextRange probe(doc, 0, 0);
    ASSERT_TRUE(probe.MoveToPoint(0, readview::ReadingView().PageMargin + 2));
    probe.Expand("word");
    probe.MoveEnd("word", 1);
    const std::string firstWords = probe.Text();
    const std::string markup = doc->Body()->InnerHtml();
    const size_t undo = doc->UndoDepth();
    core::Session().BookSaved = true;

    std::string box = "3";
    readview::ApplyZoom(box);
    ASSERT_TRUE(Pump([&] {
        return doc->GetElementsByName(readview::TempAnchorId).Length() == 0 &&
               !readview::CurrentReadingBar()->TmpBookmarkTimer.IsRunning();
    }));
    ASSERT_TRUE(ViewSettled());
    html::TextRange after(doc, 0, 0);
    ASSERT_TRUE(after.MoveToPoint(0, readview::ReadingView().PageMargin + 2));
    after.Expand("word");
    after.MoveEnd("word", 1);
    EXPECT_EQ(after.Text(), firstWords);
    EXPECT_EQ(doc->Body()->InnerHtml(), markup);
    EXPECT_EQ(doc->UndoDepth(), undo);
    EXPECT_TRUE(core::Session().BookSaved);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// A chapter heading at the top of the page stays whole over a zoom: the
// top cover, placed for the new layout, ends above the heading.
TEST_F(ReadingBar, ZoomLeavesTheHeadingAtTheTopWhole) {
    std::string html = "<HTML><BODY>";
    for (int chapter = 1; chapter <= 4; ++chapter) {
        html += "<SPAN id=title><DIV align=center><B>CHAPTER " + std::to_string(chapter) +
                "</B></DIV></SPAN>";
        for (int i = 0; i < 30; ++i)
            html += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Line " + std::to_string(i) +
                    " of the chapter, a line of text to read.</DIV>";
    }
    Start({Book("bar.html0", html + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_NE(ToReader(), nullptr);
    html::Document* doc = form->FileDoc();
    html::Element* heading = doc->GetElementsByName("title").Item(2);
    doc->GetWindow().ScrollTo(0, heading->OffsetTop() - readview::ReadingView().PageMargin);
    readview::AlignPageToLine(false, true);
    ASSERT_TRUE(ViewSettled());
    readview::BookScreenControls* screen = readview::CurrentBookScreen();
    ASSERT_NE(screen, nullptr);
    wxWebView* view = form->BookView().View();
    for (const char* level : {"3", "4"}) {
        SCOPED_TRACE(level);
        std::string box = level;
        readview::ApplyZoom(box);
        ASSERT_TRUE(Pump([&] {
            return doc->GetElementsByName(readview::TempAnchorId).Length() == 0 &&
                   !readview::CurrentReadingBar()->TmpBookmarkTimer.IsRunning();
        }));
        ASSERT_TRUE(Settle());
        std::string top;
        ASSERT_TRUE(form->BookView().Script(
            "String(document.querySelectorAll('[id=title]')[2].getBoundingClientRect().top)",
            &top));
        const double headingTop = std::atof(top.c_str()) * view->GetZoomFactor();
        const wxRect cover = screen->TopScreen->GetRect();
        EXPECT_GT(headingTop, 0);
        EXPECT_LE(cover.GetBottom() + 1 - view->GetPosition().y, headingTop + 1)
            << "the cover reaches to " << cover.GetBottom() + 1 << ", the heading starts at "
            << headingTop;
    }
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
