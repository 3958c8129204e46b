// The places where reading stopped, stepped back and forth through the main
// menu's "previous position" and "next position" on a book of the real
// start-up, in the program's own page scroll.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mainwin/Commands.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "readview/PositionHistory.h"
#include "readview/ReaderControls.h"

namespace {

using namespace programstart;

constexpr int LineHeight = 25;

std::string HistoryBook() {
    std::string html = "<HTML><BODY style=\"MARGIN:0px; LINE-HEIGHT:25px\">";
    for (int i = 0; i < 200; ++i)
        html += "<DIV>Line " + std::to_string(i) + " of the longer book.</DIV>";
    return html + "</BODY></HTML>";
}

class ReadingHistory : public ProgramStart {
  protected:
    int Top() { return form->FileDoc()->Body()->ScrollTop(); }
    // Where an entry of the history lies in the book now.
    int Place(int entry) {
        const double share = readview::PositionHistory().Entries.at(entry - 1);
        return static_cast<int>(std::lround(share * form->FileDoc()->Body()->ScrollHeight()));
    }
    // A page down of the reader menu, and the stop recorded once the scroll
    // has ended.
    bool PageDownAndRest() {
        const size_t before = readview::PositionHistory().Entries.size();
        const int top = Top();
        return mainwin::RunCommand({"ScrollPageDown"}) && Pump([&] { return Top() > top; }) &&
               Pump([&] { return readview::PositionHistory().Entries.size() == before + 1; });
    }
    // The history's move lands on the entry, its top line aligned.
    bool MovesTo(const char* menuItem, int entry) {
        if (!ChooseMenuItem(menuItem) || !Drain()) return false;
        const int place = Place(entry);
        const bool near = Top() <= place + 1 && Top() >= place - LineHeight;
        EXPECT_TRUE(near) << menuItem << ": " << Top() << " for " << place;
        return near && readview::PositionHistory().Index == entry;
    }
};

TEST_F(ReadingHistory, TheMenuStepsBackAndForthThroughTheStops) {
    Start({Book("long.html0", HistoryBook())});
    ASSERT_TRUE(Ready());
    form->SetClientSize(700, 500);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ChooseMenuItem("MnScrollType"));
    ASSERT_TRUE(Drain());
    ASSERT_EQ(readview::PositionHistory().Entries.size(), 1u);
    ASSERT_TRUE(PageDownAndRest());
    ASSERT_TRUE(PageDownAndRest());
    ASSERT_GT(Place(3), Place(2));

    EXPECT_TRUE(MovesTo("MnPreviousPosition", 2));
    EXPECT_TRUE(MovesTo("MnPreviousPosition", 1));
    EXPECT_EQ(Top(), 0);
    EXPECT_TRUE(MovesTo("MnNextPosition", 2));
    // The moves through the history are no stops of their own, and the
    // scroll bar's following them turns no page.
    ASSERT_TRUE(Pump([] { return !readview::ReaderControls().ScrollTimerOn; }));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(readview::PositionHistory().Entries.size(), 3u);
    EXPECT_TRUE(MovesTo("MnNextPosition", 3));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
