// Formshifter's main window at its first size: nothing cut, overlapping or
// off-screen; the pane fills what the toolbar and status bar leave, and a
// minimised window leaves it as it was.
#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "core/TempProgramFolder.h"
#include "formshifter/ShifterState.h"
#include "formshifter/forms/ShifterProgramStart.h"
#include "formshifter/forms/ShifterWindow.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

TEST(ReadableWindows, ShifterWindow) {
    core::TempProgramFolder folder;
    formshifter::ShifterWindow* window = formshifter::StartFormshifter({folder.Fs(), {}});
    ASSERT_TRUE(wintest::SettleWindow(window));
    EXPECT_TRUE(wintest::Readable(window));

    window->SetSize(900, 700);
    ASSERT_TRUE(wintest::SettleWindow(window));
    const wxSize client = window->GetClientSize();
    EXPECT_EQ(window->Pane()->GetSize().x, client.x);
    EXPECT_GT(window->Pane()->GetSize().y, client.y / 2);
    const wxSize before = window->Pane()->GetSize();
    window->Iconize(true);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(window->Pane()->GetSize(), before);
    window->Destroy();
    wxTheApp->ProcessIdle();
    formshifter::ResetShifter();
}

}  // namespace
