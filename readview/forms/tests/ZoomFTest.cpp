// The zoom window as a person reaches it: the View menu's zoom command on a
// book of the real start-up.
#include <gtest/gtest.h>

#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "readview/forms/ZoomF.h"

namespace {

using namespace programstart;

class ZoomWindow : public ProgramStart {
  protected:
    // The window counts as reached only through the menu: a start that fails, a view that does not
    // settle or a missing menu item gives null, which the test must check before it touches a
    // control.
    readview::ZoomF* Open() {
        Start({Book("story.html0", SmallBook)});
        if (!Ready() || !Settle() || !ChooseMenuItem("MnSetZoom")) return nullptr;
        Pump([] { return readview::ZoomF::Current() && readview::ZoomF::Current()->IsShown(); });
        return readview::ZoomF::Current();
    }
};

TEST_F(ZoomWindow, UpAndApplyGiveTheViewAndTheEditorTheNewLevel) {
    readview::ZoomF* w = Open();
    ASSERT_NE(w, nullptr);
    const int before = core::Settings().EditStyle.Zoom;
    // The test steps up by one, so the stored level has to leave room above it.
    ASSERT_LT(before, 4);
    EXPECT_EQ(w->ZoomValT->GetValue(), std::to_string(before));
    // The arrow's event goes straight to the control's own handler, so no mouse position matters.
    wxSpinEvent up(wxEVT_SPIN_UP, w->UpDown1->GetId());
    up.SetEventObject(w->UpDown1);
    w->UpDown1->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(w->ZoomValT->GetValue(), std::to_string(before + 1));
    Click(w->ApplyB);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(core::Settings().EditStyle.Zoom, before + 1);
    EXPECT_EQ(form->BookView().Zoom(), before + 1);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
