// The download window under a virtual display: a link dropped on the list is
// fetched from a loopback server into the download folder and its row turns
// blue; the settings window opens from the toolbar and "ok" keeps its
// values. Both windows are readable at their first size.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/wx.h>

#include <chrono>

#include "core/ScriptedMsgBox.h"
#include "core/SettingsDialog.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"
#include "shelfscope/FetchmoorJobs.h"
#include "shelfscope/FetchmoorSettings.h"
#include "shelfscope/forms/DownSet.h"
#include "shelfscope/forms/PWdownloader.h"
#include "shelfscope/tests/ConnectionKit.h"
#include "shelfscope/tests/LoopbackServer.h"

using namespace shelfscope;
using namespace shelftest;

namespace {

// Registered while statics are initialised, so it is in place before the tests run. GoogleTest
// owns the object and deletes it.
const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

// Runs the event loop in 5 ms steps until the condition holds, for at most 20 seconds. The
// condition is tested before the deadline and before any event, so one that already holds returns
// true at once.
bool PumpWindowsUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

class DownloaderWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The settings and downloads of each test stay in its own scratch folder, away from the
        // user's configuration.
        setenv("XDG_CONFIG_HOME", program.File("config").c_str(), 1);
        InitFetchmoor(program.path.string());
        core::SetMsgBoxHost(&box);
    }
    void TearDown() override {
        if (PWdownloader* w = PWdownloader::Current()) w->Destroy();
        // wxWidgets deletes a destroyed top-level window later, from the event loop. Running the
        // events here lets the window go before the next test calls Show, which would otherwise
        // return the old one.
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        // Comes last, since the box is a member of the fixture and dies with it, while closing
        // windows may still want to ask something.
        core::SetMsgBoxHost(nullptr);
    }
    ScratchFolder program;
    core::ScriptedMsgBox box;
};

std::string Cell(wxListCtrl* list, long row, int column) {
    return list->GetItemText(row, column).utf8_string();
}

TEST_F(DownloaderWindow, DroppedLinkFinishesBlueInTheDownloadFolder) {
    // The stated length of 4 matches the body "book", so the finished row can be checked for 100%.
    LoopbackServer server([](Peer& peer) {
        peer.ReadRequest();
        peer.Send("HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nbook");
    });
    PWdownloader* w = PWdownloader::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    w->DropText(server.Origin() + "/tale.zip");
    // No events run between the drop and this check: the row must exist as soon as DropText
    // returns, before the download has got anywhere.
    ASSERT_EQ(w->DownloadList->GetItemCount(), 1);
    ASSERT_TRUE(PumpWindowsUntil([&] { return Cell(w->DownloadList, 0, 1) == "finished"; }));
    EXPECT_EQ(w->DownloadList->GetItemTextColour(0), wxColour(0, 0, 255));
    EXPECT_EQ(Cell(w->DownloadList, 0, 0), "tale.zip");
    EXPECT_EQ(Cell(w->DownloadList, 0, 3), "100%");
    std::string saved = Fetchmoor().settings.downloadFolder + "/tale.zip";
    EXPECT_EQ(Cell(w->DownloadList, 0, 6), saved);
    EXPECT_EQ(ReadFile(saved), "book");
}

// The status bar's date and clock go on with the time while the window is
// open.
TEST_F(DownloaderWindow, TheClockGoesOn) {
    // Two seconds before the year's end, so that one step to 00:00:01 changes both the date and
    // the time field.
    wxDateTime now(31, wxDateTime::Dec, 2026, 23, 59, 58);
    // ClockNow is static and outlives this test, while the lambda refers to the local `now`.
    PWdownloader::ClockNow = [&] { return now; };
    PWdownloader* w = PWdownloader::Show(nullptr);
    EXPECT_EQ(w->Status->GetStatusText(1), now.FormatTime());
    now = wxDateTime(1, wxDateTime::Jan, 2027, 0, 0, 1);
    // The outcome is kept in a variable instead of being asserted here, because a failed ASSERT
    // would leave the test before the real clock is put back.
    const bool moved = PumpWindowsUntil([&] {
        return w->Status->GetStatusText(0) == now.FormatDate() &&
               w->Status->GetStatusText(1) == now.FormatTime();
    });
    PWdownloader::ClockNow = [] { return wxDateTime::Now(); };
    EXPECT_TRUE(moved) << w->Status->GetStatusText(0) << " " << w->Status->GetStatusText(1);
}

TEST_F(DownloaderWindow, SettingsOpenFromTheToolbarAndOkStoresTheProxyType) {
    PWdownloader* w = PWdownloader::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    bool seen = false;
    // Queued before the click, because the checks follow the click directly: the call has to run
    // while the click is still being handled, from the event loop of the open settings window. Its
    // ClickOk then lets the click return.
    w->CallAfter([&] {
        for (wxWindow* top : wxTopLevelWindows) {
            if (auto* settings = dynamic_cast<DownSet*>(top)) {
                seen = true;
                settings->ServerTypeB->SetSelection(3);
                // Stored as typed: the port is kept as text, so the space and the letter come back
                // unchanged in proxyPort.
                settings->PortB->ChangeValue("10 80x");
                settings->ClickOk();
            }
        }
    });
    // Tools are found by position, counted from 0: 4 is settings here and 6 is help in the help
    // test. Adding or moving a tool changes what these tests press.
    wxCommandEvent click(wxEVT_TOOL, w->Toolbar1->GetToolByPos(4)->GetId());
    w->Toolbar1->ProcessWindowEvent(click);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Fetchmoor().settings.proxyType, 3);
    EXPECT_EQ(Fetchmoor().settings.proxyPort, "10 80x");
}

TEST_F(DownloaderWindow, ReadableWindows) {
    PWdownloader* w = PWdownloader::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    auto* settings = new DownSet(w);
    // Shown without a modal loop, so that the test goes on and can measure the window.
    settings->Show();
    ASSERT_TRUE(wintest::SettleWindow(settings));
    EXPECT_TRUE(wintest::Readable(settings));
    settings->Destroy();
}

// At its first size the window shows the longest sizes a job reaches whole:
// a file of the largest size counted, and the bytes of one whose size the
// server did not tell.
TEST_F(DownloaderWindow, ReadableWindowsWithTheLongestSizes) {
    DownloadJob told;
    told.fileName = "tale.zip";
    told.status = "finished";
    // 2147483647 is 2^31 - 1, the largest value of a signed 32-bit integer.
    told.fileSize = "2147483647";
    told.bytesReceived = 2147483647;
    DownloadJob untold = told;
    untold.fileName = "saga.zip";
    // With no known size there is no percentage to work out, so column 3 shows the byte count
    // itself, 2147483640.
    untold.fileSize = "unknown";
    untold.bytesReceived = 2147483640;
    Fetchmoor().jobs.push_back(told);
    Fetchmoor().jobs.push_back(untold);
    // The jobs are pushed straight into the list, so the count has to be set by hand to match
    // before saving.
    Fetchmoor().jobCount = 2;
    ASSERT_TRUE(SaveDownloaderSettings());
    // Starts the state afresh, as a new run does; the window then loads the two jobs from the
    // saved record on its first Show.
    InitFetchmoor(program.path.string());
    PWdownloader* w = PWdownloader::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    ASSERT_EQ(w->DownloadList->GetItemCount(), 2);
    EXPECT_EQ(Cell(w->DownloadList, 1, 3), "2147483640");
    EXPECT_TRUE(wintest::Readable(w));
}

}  // namespace

namespace {

TEST_F(DownloaderWindow, LoadedJobsShowFinishedBlueAndTheRestRed) {
    for (const char* status : {"finished", "failed: user abort", "downloading"}) {
        DownloadJob job;
        // The first four letters of the status give each job its own name: fini.zip, fail.zip and
        // down.zip.
        job.fileName = std::string(status).substr(0, 4) + ".zip";
        job.status = status;
        Fetchmoor().jobs.push_back(job);
    }
    Fetchmoor().jobCount = 3;
    ASSERT_TRUE(SaveDownloaderSettings());
    InitFetchmoor(program.path.string());
    PWdownloader* w = PWdownloader::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    ASSERT_EQ(w->DownloadList->GetItemCount(), 3);
    EXPECT_EQ(w->DownloadList->GetItemTextColour(0), wxColour(0, 0, 255));
    EXPECT_EQ(w->DownloadList->GetItemTextColour(1), wxColour(255, 0, 0));
    EXPECT_EQ(w->DownloadList->GetItemTextColour(2), wxColour(255, 0, 0));
    // Nothing runs after a load: a job kept while it ran reads as stopped.
    EXPECT_EQ(Cell(w->DownloadList, 2, 1), "failed: user abort");
}

}  // namespace

namespace {

// The pages the help window is asked for, and the caption.
class AskedHelp : public core::IHelpWindow {
  public:
    void ShowCurrentHelp(const std::string& rus, const std::string& eng,
                         const std::string& title) override {
        // Each call replaces the one before, so `asked` holds the last request, or stays empty if
        // help was never asked for.
        asked = {rus, eng, title};
    }
    std::vector<std::string> asked;
};

TEST_F(DownloaderWindow, HelpOpensTheDownloaderPages) {
    AskedHelp pages;
    core::HelpWindow().Use(&pages);
    const std::vector<std::string>& asked = pages.asked;
    PWdownloader* w = PWdownloader::Show(nullptr);
    wxCommandEvent click(wxEVT_TOOL, w->Toolbar1->GetToolByPos(6)->GetId());
    w->Toolbar1->ProcessWindowEvent(click);
    // `pages` is local to this test, so the hook is reset before the checks and before the object
    // goes out of scope.
    core::ResetSettingsDialogHooks();
    const std::string help = program.path.string() + "/help/";
    EXPECT_EQ(asked, (std::vector<std::string>{help + "DownloaderHelpRus.htm",
                                               help + "DownloaderHelpEng.htm", "Shelfscope Help"}));
}

}  // namespace

namespace {

// The longest status a job can read fits its column, and the widths the
// user gives the columns come back in the next run.
TEST_F(DownloaderWindow, TheStatusFitsItsColumnAndWidthsAreKept) {
    PWdownloader* w = PWdownloader::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    // Covers the codes from 0 through FailFileTooLarge; a code added after that one is not
    // measured until the bound is moved. The "failed: " prefix counts because the row shows it
    // too.
    for (int32_t code = 0; code <= FailFileTooLarge; ++code) {
        const wxString status = wxString::FromUTF8("failed: " + ShortFailureText(code));
        EXPECT_LT(w->DownloadList->GetTextExtent(status).x, w->DownloadList->GetColumnWidth(1))
            << status;
    }
    w->DownloadList->SetColumnWidth(0, 333);
    // Close sends the close event, on which the window can keep its widths; Destroy, as in
    // TearDown, sends none.
    w->Close(true);
    // Until the old window has gone, Show would return it, and the 333 below would be its live
    // width rather than one loaded from the record.
    ASSERT_TRUE(PumpWindowsUntil([] { return PWdownloader::Current() == nullptr; }));
    InitFetchmoor(program.path.string());
    w = PWdownloader::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_EQ(w->DownloadList->GetColumnWidth(0), 333);
}

}  // namespace
