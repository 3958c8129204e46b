// The page and line moves of the reader menu in the program's own page scroll,
// and the engine's own scroll of the view, on a book of the real start-up: a
// move turns the page once, and where the reader stops is remembered.
#include <gtest/gtest.h>

#include <string>

#include "mainwin/Commands.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "readview/PositionHistory.h"
#include "readview/ReaderControls.h"
#include "readview/ReadingViewState.h"
#include "readview/forms/BookScreenControls.h"

namespace {

using namespace programstart;

constexpr int MovedLineHeight = 25;

std::string MovedBook() {
    std::string html = "<HTML><BODY style=\"MARGIN:0px; LINE-HEIGHT:25px\">";
    for (int i = 0; i < 300; ++i)
        html += "<DIV>Line " + std::to_string(i) + " of the book moved by commands.</DIV>";
    return html + "</BODY></HTML>";
}

class MovesByCommand : public ProgramStart {
  protected:
    void SetUp() override {
        ProgramStart::SetUp();
        Start({Book("moves.html0", MovedBook())});
        ASSERT_TRUE(Ready());
        form->SetClientSize(700, 500);
        ASSERT_TRUE(Settle());
    }
    int Top() { return form->FileDoc()->Body()->ScrollTop(); }
    // Waits until the scroll-end ticks have run out.
    bool ScrollEnded() {
        return Pump([] { return !readview::ReaderControls().ScrollTimerOn; }) && Drain() &&
               ViewSettled();
    }
};

// Each move stands where it put the view: the scroll bar's following it and
// the ticks after the scroll turn no further page or line.
TEST_F(MovesByCommand, EachMoveOfTheMenuMovesOnce) {
    ASSERT_TRUE(ChooseMenuItem("MnScrollType"));
    ASSERT_TRUE(ScrollEnded());
    const int page = form->FileDoc()->Body()->ClientHeight();
    struct Case {
        const char* Command;
        int Least, Most;  // how far the view moves; no bounds when equal
    };
    const Case cases[] = {
        {"ScrollPageDown", page - 2 * MovedLineHeight, page},
        {"ScrollPageDown", page - 2 * MovedLineHeight, page},
        {"ScrollPageUp", -page, -(page - 2 * MovedLineHeight)},
        {"ScrollLineDown", 0, 0},
        {"ScrollLineUp", 0, 0},
        {"GoToLastPage", 0, 0},
        {"GoToFirstPage", -300 * MovedLineHeight, 0},
    };
    for (const Case& c : cases) {
        const int before = Top();
        ASSERT_TRUE(mainwin::RunCommand({c.Command})) << c.Command;
        const int moved = Top();
        if (c.Least != c.Most) {
            EXPECT_GE(moved - before, c.Least) << c.Command << " from " << before;
            EXPECT_LE(moved - before, c.Most) << c.Command << " from " << before;
        }
        ASSERT_TRUE(ScrollEnded()) << c.Command;
        EXPECT_EQ(Top(), moved) << c.Command << " from " << before;
    }
    EXPECT_EQ(Top(), 0);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The engine scrolls the view itself (keys, the wheel) in its own scroll
// type: the program learns of it and records each stop once.
TEST_F(MovesByCommand, TheEnginesOwnScrollIsRecordedWhereItStops) {
    ASSERT_EQ(core::Settings().ScrollType, "MS");
    ASSERT_EQ(readview::PositionHistory().Entries.size(), 1u);
    for (const int to : {600, 1500}) {
        ASSERT_TRUE(form->BookView().Script("window.scrollTo(0," + std::to_string(to) + ")"));
        ASSERT_TRUE(Pump([&] { return readview::ReadingView().ScrollPosition == to; })) << to;
        ASSERT_TRUE(ScrollEnded());
    }
    const auto& entries = readview::PositionHistory().Entries;
    ASSERT_EQ(entries.size(), 3u);
    const double height = form->FileDoc()->Body()->ScrollHeight();
    EXPECT_NEAR(entries[1] * height, 600, 1);
    EXPECT_NEAR(entries[2] * height, 1500, 1);
    // The program's own scroll is the model's event already: the view's report
    // of it adds nothing.
    ASSERT_TRUE(ChooseMenuItem("MnPreviousPosition"));
    ASSERT_TRUE(ScrollEnded());
    ASSERT_TRUE(Pump([&] { return Top() == 600; }));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_EQ(readview::PositionHistory().Index, 2);
}

}  // namespace
