// The auto-scroll window as the reader menu's "autoscroll" opens it.
#include <gtest/gtest.h>

#include "mainwin/Commands.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "readview/forms/AutoScrollF.h"

namespace {

using namespace programstart;

// Opens the window through the same command the menu uses, and feeds it mouse events without a
// real pointer.
class AutoScrollWindow : public ProgramStart {
  protected:
    // Null when the start, the command or the window's appearance fails, so a test must check it
    // before use.
    readview::AutoScrollF* Open() {
        Start({Book("story.html0", SmallBook)});
        if (!Ready() || !Settle() || !mainwin::RunCommand({"ShowAutoScrollWindow"})) return nullptr;
        Pump([] {
            return readview::AutoScrollF::Current() && readview::AutoScrollF::Current()->IsShown();
        });
        return readview::AutoScrollF::Current();
    }
    // The handler is called directly and has run when this returns. The position is relative to w.
    void Mouse(wxWindow* w, wxEventType type, int x, int y) {
        wxMouseEvent e(type);
        e.SetPosition({x, y});
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    }
};

TEST_F(AutoScrollWindow, SitsInTheCornerDragsByItsLabelsAndKeepsTheTypedSpeed) {
    readview::AutoScrollF* w = Open();
    ASSERT_NE(w, nullptr);
    const wxRect main = form->GetScreenRect(), own = w->GetScreenRect();
    EXPECT_EQ(own.x, main.x + 5);
    // Both bottoms are inclusive, so the 5 pixel gap compares like with like: a main bottom of 699
    // needs 694 here.
    EXPECT_EQ(own.GetBottom(), main.GetBottom() - 5);
    EXPECT_EQ(w->ScrollTypeL->GetStringSelection(), "lines");
    EXPECT_EQ(w->AutoScrollSpeedT->GetValue(), "0.3");

    const wxPoint before = w->GetPosition();
    // From (2, 2) to (22, 12) on a label must move the window by (20, 10).
    Mouse(w->Label1, wxEVT_LEFT_DOWN, 2, 2);
    Mouse(w->Label1, wxEVT_MOTION, 22, 12);
    Mouse(w->Label1, wxEVT_LEFT_UP, 22, 12);
    ASSERT_TRUE(Pump([&] { return w->GetPosition() == before + wxPoint(20, 10); }));
    // The same gesture on the speed box must leave the window in place; draining the events first
    // lets a late move show up.
    Mouse(w->AutoScrollSpeedT, wxEVT_LEFT_DOWN, 2, 2);
    Mouse(w->AutoScrollSpeedT, wxEVT_MOTION, 40, 30);
    Mouse(w->AutoScrollSpeedT, wxEVT_LEFT_UP, 40, 30);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(w->GetPosition(), before + wxPoint(20, 10));

    // ChangeValue raises no text event, so closing is what would store the speed. A negative one
    // must leave the setting at 0.3.
    w->AutoScrollSpeedT->ChangeValue("-3");
    ASSERT_TRUE(CloseAndWait(w));
    EXPECT_FLOAT_EQ(core::Settings().AutoScrollSpeedLines, 0.3f);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
