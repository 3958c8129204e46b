// Formshifter's main window at its first size: nothing cut, overlapping or
// off-screen; the pane fills what the toolbar and status bar leave, and a
// minimised window leaves it as it was.
#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "formshifter/ShifterState.h"
#include "formshifter/forms/ShifterProgramStart.h"
#include "formshifter/forms/ShifterWindow.h"
#include "platform/winapi/CodePages.h"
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

// Started on a book in another code page, as "Formshifter -r book.txt": the
// status line shows the outcome and the code-page note whole, and so the
// longest note a converter leaves while it works.
TEST(ReadableWindows, ShifterWindowStatusLine) {
    core::TempProgramFolder folder;
    const std::string prose =
        "Рано утром, когда солнце ещё только поднималось над лесом, Ёлкин вышел на крыльцо.\r\n"
        "Туман лежал над водой, и казалось, что вся долина спит под белым покрывалом.\r\n";
    ASSERT_TRUE(core::WriteWholeFile(folder / "book.txt",
                                     winapi::ConvertCodePage(prose, winapi::Utf8CodePage, 20866)));
    formshifter::ShifterWindow* window =
        formshifter::StartFormshifter({folder.Fs(), {"-r", folder.Fs() + "/book.txt"}});
    ASSERT_TRUE(wintest::SettleWindow(window));
    ASSERT_EQ(window->GetStatusBar()->GetStatusText(1), "converted from Koi8r to Win1251");
    EXPECT_TRUE(wintest::Readable(window));
    formshifter::ShowStatus("...converting doc to text...making replacements...");
    EXPECT_TRUE(wintest::Readable(window));
    window->Destroy();
    wxTheApp->ProcessIdle();
    formshifter::ResetShifter();
}

}  // namespace
