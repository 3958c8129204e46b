#include <gtest/gtest.h>

#include "core/BookSession.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class ToolbarCustomiseWindow : public ProgramStart {};

// The customise dialog is modal: its close box ends it with the layout as it was.
TEST_F(ToolbarCustomiseWindow, OpensFromTheToolbarAndCloses) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    bool shown = false;
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        toolbar::frmTBCustomise* d = toolbar::frmTBCustomise::Current();
        if (!d || !d->IsShown() || shown) return;
        shown = true;
        d->Close();
    });
    closer.Start(50);
    wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
    form->MainToolbarControl().Control()->GetEventHandler()->ProcessEvent(dclick);
    closer.Stop();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Pump([] { return toolbar::frmTBCustomise::Current() == nullptr; }));
    EXPECT_EQ(form->MainToolbarControl().Count(), 36);
    EXPECT_TRUE(boxes.Seen.empty());
}

// Removes the "Help" button in the customise dialog when it is up, and
// closes it with "Save".
class CustomiseWatcher : public wxTimer {
  public:
    bool Done = false;
    CustomiseWatcher() { Start(50); }
    void Notify() override {
        toolbar::frmTBCustomise* d = toolbar::frmTBCustomise::Current();
        if (!d || !d->IsShown() || Done) return;
        Done = true;
        const auto& right = d->Logic.Right;
        for (size_t i = 0; i < right.size(); ++i)
            if (right[i].Key == "Help")
                d->LVRight->SetItemState(static_cast<long>(i), wxLIST_STATE_SELECTED,
                                         wxLIST_STATE_SELECTED);
        wxCommandEvent remove(wxEVT_BUTTON, d->cmdRemove->GetId());
        d->cmdRemove->GetEventHandler()->ProcessEvent(remove);
        wxCommandEvent save(wxEVT_BUTTON, d->cmdClose->GetId());
        d->cmdClose->GetEventHandler()->ProcessEvent(save);
    }
};

TEST_F(ToolbarCustomiseWindow, ToolbarRunsByKeyAndKeepsTheUsersLayout) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    toolbar::ToolbarAdapter& toolbar = form->MainToolbarControl();
    const std::vector<mainwin::ToolbarButton> design = mainwin::DesignMainToolbar();
    ASSERT_EQ(toolbar.Count(), 36);
    ASSERT_EQ(toolbar.Control()->GetToolsCount(), 36u);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(toolbar.Button(i + 1).Key, design[i].Key) << i;
    EXPECT_EQ(toolbar.Control()->GetToolByPos(1)->IsSeparator(), true);
    EXPECT_TRUE(toolbar.Control()->GetToolEnabled(toolbar.ToolId("save current")));
    EXPECT_TRUE(toolbar.Control()->GetToolEnabled(toolbar.ToolId("bookmarks")));
    // The page-image tool opens its dialog now.
    EXPECT_TRUE(toolbar.Control()->GetToolEnabled(toolbar.ToolId("make BookImage")));

    // "save current" writes the changed book.
    form->FileDoc()->GetElementById("BookTitle")->SetInnerHtml("Changed title");
    core::Session().BookSaved = false;
    wxCommandEvent save(wxEVT_TOOL, toolbar.ToolId("save current"));
    form->GetEventHandler()->ProcessEvent(save);
    EXPECT_NE(core::ReadWholeFile(folder / "story.html0").find("Changed title"), std::string::npos);

    // A double click on the toolbar opens the customise dialog; "Help" goes.
    CustomiseWatcher watcher;
    wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
    toolbar.Control()->GetEventHandler()->ProcessEvent(dclick);
    EXPECT_TRUE(watcher.Done);
    EXPECT_EQ(mainwin::ButtonIndexByKey("Help", toolbar), 0);
    EXPECT_EQ(toolbar.Count(), 35);
    EXPECT_FALSE(form->IsFrozen());

    // The closing saves the layout; the next start's new toolbar shows it.
    Close();
    Start({});
    ASSERT_TRUE(Ready());
    toolbar::ToolbarAdapter& again = form->MainToolbarControl();
    EXPECT_EQ(again.Count(), 35);
    EXPECT_EQ(mainwin::ButtonIndexByKey("Help", again), 0);
    EXPECT_EQ(mainwin::ButtonIndexByKey("Settings", again), 21);
    EXPECT_TRUE(boxes.Seen.empty());
}

}  // namespace
