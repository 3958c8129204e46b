#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/ShellWait.h"
#include "core/TempProgramFolder.h"
#include "core/WaitFunction.h"
#include "platform/winapi/EventLoop.h"
#include "platform/winapi/Process.h"

using namespace core;

namespace {

class StatusRecorder : public IMainWindow {
  public:
    std::vector<std::string> texts;
    std::function<void(const std::string&)> onText;
    void SetStatusPanelText(const std::string& key, const std::string& text) override {
        if (key != "msg") return;
        texts.push_back(text);
        if (onText) onText(text);
    }
    std::string StatusPanelText(const std::string&) const override {
        return texts.empty() ? "" : texts.back();
    }
    void SetBusyPointer(bool) override {}
    void SetPageNumBoxVisible(bool) override {}
    void SetCaption(const std::string&) override {}
    WindowShowState ShowState() const override { return WindowShowState::Normal; }
    int32_t ClientWidthTwips() const override { return 0; }
    void SwitchTimerOn(const std::string&) override {}
    void SetControlBackColor(const std::string&, int32_t) override {}
    void SetControlTextColor(const std::string&, int32_t) override {}
    void FocusBookView() override {}
};

// A fake millisecond clock that advances by a step at every reading, so that
// long time-outs pass in a few real milliseconds.
struct FakeClock {
    uint32_t now;
    uint32_t step;
};

class Runners : public ::testing::Test {
  protected:
    TempProgramFolder dir;
    ScriptedMsgBox box;
    StatusRecorder status;
    std::string oldCwd;

    void SetUp() override {
        SetMsgBoxHost(&box);
        SetMainWindow(&status);
        ResetShellWait();
        char buf[4096];
        oldCwd = getcwd(buf, sizeof buf);
        ASSERT_EQ(chdir(dir.Fs().c_str()), 0);
        winapi::SetPollPause([] { usleep(1000); });
    }
    void TearDown() override {
        chdir(oldCwd.c_str());
        SetMsgBoxHost(nullptr);
        SetMainWindow(nullptr);
        winapi::SetMillisecondClock(nullptr);
        winapi::SetTimeOfDayClock(nullptr);
        winapi::SetPollPause(nullptr);
    }
    // Writes a small tool script into the program folder (the current folder).
    void Tool(const std::string& name, const std::string& body) {
        std::ofstream out(dir.Fs() + "/" + name);
        out << "#!/bin/sh\n" << body << "\n";
        out.close();
        chmod((dir.Fs() + "/" + name).c_str(), 0755);
    }
};

TEST_F(Runners, CommandLinesSplitAsTheSystemDoes) {
    using V = std::vector<std::string>;
    EXPECT_EQ(winapi::SplitCommandLine("tool a b"), (V{"tool", "a", "b"}));
    EXPECT_EQ(winapi::SplitCommandLine("\"my tool\" \"a b\"  c"), (V{"my tool", "a b", "c"}));
    EXPECT_EQ(winapi::SplitCommandLine("t C:\\dir\\file \"x\"\"y\""),
              (V{"t", "C:\\dir\\file", "x\"y"}));
    EXPECT_EQ(winapi::SplitCommandLine("t a\\\"b"), (V{"t", "a\"b"}));
    EXPECT_EQ(winapi::SplitCommandLine("t \"; rm -rf /\""), (V{"t", "; rm -rf /"}));
}

TEST_F(Runners, ToolThatEndsAtOnce) {
    Tool("quick.exe", "echo done > out.txt");
    RunAndWait("quick.exe");  // found in the current folder without ".exe"
    EXPECT_EQ(ReadWholeFile(dir / "out.txt"), "done\n");
    EXPECT_TRUE(RunAndWaitTimeout("quick", 0, ""));
    EXPECT_TRUE(RunAndWaitShown("quick"));
    EXPECT_FALSE(RunAndWaitTimeout("missing-tool", 0, ""));
    // Arguments are handed over as they are, never through a shell.
    Tool("args", "printf '%s|' \"$@\" > args.txt");
    RunAndWait("args \"a b\" ;echo $HOME");
    EXPECT_EQ(ReadWholeFile(dir / "args.txt"), "a b|;echo|$HOME|");
}

// The LRF window's timer as the runners switch it.
class RecordedTimer : public IToolRunTimers {
  public:
    void MakeLrfTimer(bool on) override { switches.push_back(on); }
    std::vector<bool> switches;
};

TEST_F(Runners, TimerRunnersSwitchTheirTimer) {
    Tool("quick", "exit 0");
    RecordedTimer timer;
    UsingImplementer<IToolRunTimers> using_(ToolRunTimers(), timer);
    RunAndWaitWithLrfTimer("quick");
    EXPECT_TRUE(RunAndWaitTimeoutWithTimer("quick", 0, "", true));
    EXPECT_EQ(timer.switches, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Runners, StopEndsTheTimerRunWhileItRuns) {
    Tool("slow", "exec sleep 30");
    EXPECT_FALSE(StopTimerTool());  // nothing runs
    bool stopped = false;
    winapi::SetMessagePump([&] {
        if (!stopped) stopped = StopTimerTool();
    });
    RunAndWaitWithLrfTimer("slow");
    winapi::SetMessagePump(nullptr);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(ShellWait().TimerToolPid, 0);
}

TEST_F(Runners, SecondsTimeOutStopsTheTool) {
    Tool("slow", "exec sleep 30");
    double tod = 1000;
    winapi::SetTimeOfDayClock([&] { return tod += 0.5; });
    EXPECT_FALSE(RunAndWaitTimeout("slow", 2, ""));  // the tool is stopped, the caller told
}

// A tool past its time is ended with the programs it started; so is a
// cancelled one.
TEST_F(Runners, BoundedRunEndsTheToolAndItsChildrenAtItsTimeOrCancel) {
    // The child's number is written aside and renamed, so that the file,
    // once there, holds the whole number.
    Tool("slow", "sleep 30 &\necho $! > child.tmp\nmv child.tmp child.pid\nwait");
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        double tod = 1000;
        winapi::SetTimeOfDayClock([&] {
            // The clock moves once the child is known, so the run cannot end first.
            if (FileExists(dir / "child.pid")) tod += 0.5;
            return tod;
        });
        // The window's cancel key looks whether a run waits.
        bool waitingSeen = false;
        winapi::SetMessagePump([&] {
            waitingSeen = waitingSeen || ShellWait().BoundedRunWaiting;
            if (cancel && FileExists(dir / "child.pid")) ShellWait().CancelRequested = true;
        });
        DeleteFiles(dir / "child.pid");
        const ToolEnd end = RunToolWithinLimits("slow", {cancel ? 0 : 5, 0, 0});
        winapi::SetMessagePump(nullptr);
        EXPECT_EQ(end, cancel ? ToolEnd::Cancelled : ToolEnd::TimePassed);
        EXPECT_FALSE(ShellWait().CancelRequested);
        EXPECT_TRUE(waitingSeen);
        EXPECT_FALSE(ShellWait().BoundedRunWaiting);
        const pid_t child = std::stoi(ReadWholeFile(dir / "child.pid"));
        // The child is gone once it is reaped by the system.
        bool gone = false;
        for (int i = 0; i < 10000 && !gone; ++i) {
            gone = kill(child, 0) != 0;
            if (!gone) usleep(1000);
        }
        EXPECT_TRUE(gone);
    }
}

TEST_F(Runners, BoundedRunSetsTheToolsMemoryAndFileSize) {
    Tool("limits", "ulimit -v > memory.txt\nhead -c 3000000 /dev/zero > big.bin");
    const ToolLimits limits{0, 256u << 20, 1u << 20};
    EXPECT_EQ(RunToolWithinLimits("limits", limits), ToolEnd::FileSizePassed);
    // A build with the address checks leaves the memory bound out.
    EXPECT_EQ(ReadWholeFile(dir / "memory.txt"),
              winapi::BuiltWithAddressChecks ? "unlimited\n" : "262144\n");
    EXPECT_EQ(std::filesystem::file_size(dir.Fs() + "/big.bin"), 1u << 20);
    Tool("quick", "exit 3");
    EXPECT_EQ(RunToolWithinLimits("quick", limits), ToolEnd::Ended);
    Tool("crash", "kill -SEGV $$");
    EXPECT_EQ(RunToolWithinLimits("crash", limits), ToolEnd::Crashed);
    EXPECT_EQ(RunToolWithinLimits("missing-tool", limits), ToolEnd::NotStarted);
}

// A tool's error output goes to the file the caller names, made anew for
// each run, so that the caller can say why the tool refused; its standard
// output stays where it was.
TEST_F(Runners, AToolsErrorOutputGoesToTheCallersFile) {
    Tool("refuses",
         "echo 'refuses: book.pdb: record 2 lies outside the file' >&2\n"
         "echo text > out.txt\nexit 1");
    const std::string errors = dir / "errors.txt";
    WriteWholeFile(errors, "an older run's words\n");
    ToolLimits limits{0, 0, 0, errors};
    EXPECT_EQ(RunToolWithinLimits("refuses", limits), ToolEnd::Ended);
    EXPECT_EQ(ReadWholeFile(errors), "refuses: book.pdb: record 2 lies outside the file\n");
    EXPECT_EQ(ReadWholeFile(dir / "out.txt"), "text\n");
    DeleteFiles(errors);
    std::string title = "refuses";
    EXPECT_TRUE(RunPalmToolWithTimeoutPrompt("refuses", 10, title, errors));
    EXPECT_EQ(ReadWholeFile(errors), "refuses: book.pdb: record 2 lies outside the file\n");
}

TEST_F(Runners, BoundedRunMessagesTellTheLimit) {
    const ToolLimits limits{90, 1536u << 20, 512u << 20};
    const std::pair<ToolEnd, std::string> cases[] = {
        {ToolEnd::Ended, ""},
        {ToolEnd::NotStarted, "pdftohtml could not be started"},
        {ToolEnd::TimePassed,
         "pdftohtml was stopped after 90 seconds, longer than a book of this size needs"},
        {ToolEnd::FileSizePassed, "pdftohtml was stopped: its output passed 512 MB"},
        {ToolEnd::Crashed,
         "pdftohtml ended without finishing (it may have needed more than 1536 MB of memory)"},
        {ToolEnd::Cancelled, "pdftohtml was cancelled"},
    };
    for (const auto& [end, text] : cases) EXPECT_EQ(ToolEndMessage("pdftohtml", end, limits), text);
}

TEST_F(Runners, SecondsTimeOutWrapsAtMidnight) {
    Tool("slow", "exec sleep 30");
    // Start at 86390 with 20 seconds: the end is 10 seconds after midnight.
    std::vector<double> seen;
    double tod = 86390;
    winapi::SetTimeOfDayClock([&] {
        double t = tod;
        seen.push_back(t);
        tod += 1;
        if (tod >= 86400) tod -= 86400;
        return t;
    });
    EXPECT_FALSE(RunAndWaitTimeout("slow", 20, ""));
    // The last reading that ended the wait lies after midnight, past 10.
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.back(), 10);
    EXPECT_LT(seen.back(), 12);
}

// A run whose time reaches past midnight keeps its whole time, whatever
// the fraction of the second it starts in.
TEST_F(Runners, SecondsTimeOutReachingPastMidnightKeepsItsTime) {
    Tool("slow", "exec sleep 30");
    std::vector<double> seen;
    double tod = 86370.6;
    winapi::SetTimeOfDayClock([&] {
        // Tenths of a second at first, then whole seconds.
        const double t = tod;
        seen.push_back(t);
        tod += seen.size() < 5 ? 0.1 : 1;
        if (tod >= 86400) tod -= 86400;
        return t;
    });
    EXPECT_FALSE(RunAndWaitTimeout("slow", 60, ""));
    // The reading that ended the wait lies 60 seconds on, after midnight.
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.back(), 30.6);
    EXPECT_LT(seen.back(), 32);
}

TEST_F(Runners, PromptStopsTheToolOnStop) {
    Tool("slow", "exec sleep 30");
    uint32_t ms = 0;
    winapi::SetMillisecondClock([&] { return ms += 250; });
    box.DefaultAnswer = "yes";  // "stop"
    std::string title = "slow";
    EXPECT_FALSE(RunPalmToolWithTimeoutPrompt("slow", 10, title));
    ASSERT_EQ(box.Shown.size(), 1u);
    EXPECT_EQ(box.Shown[0].FirstButton, "stop");
    EXPECT_EQ(box.Shown[0].SecondButton, "continue");
    EXPECT_EQ(box.Shown[0].Message.substr(0, 38), "cannot unpack the whole book: time out");
    // The status bar counted down from 10 seconds.
    ASSERT_FALSE(status.texts.empty());
    EXPECT_EQ(status.texts.front(), "...unpacking file...9 seconds left for time out");
    EXPECT_NE(std::find(status.texts.begin(), status.texts.end(), "Palm file processing: time out"),
              status.texts.end());
}

TEST_F(Runners, ContinueGivesOneHundredSecondsOnce) {
    // The tool runs until the test lets it go.
    Tool("slow", "while [ ! -f stop.flag ]; do sleep 0.01; done");
    uint32_t ms = 0;
    winapi::SetMillisecondClock([&] { return ms += 1000; });
    box.DefaultAnswer = "no";  // "continue"
    std::string title = "slow";
    // After continuing, the runner waits as long as the tool runs: the second
    // countdown runs past zero, then the tool ends by itself.
    status.onText = [&](const std::string& text) {
        if (text.find("-5 seconds") != std::string::npos) WriteWholeFile(dir / "stop.flag", "");
    };
    EXPECT_TRUE(RunHiBuilderWithTimeoutPrompt("slow", 5, title));
    EXPECT_EQ(box.Shown.size(), 1u);  // one prompt per run
    EXPECT_EQ(title, "");             // the caller's title is emptied
    bool restarted = false;
    for (const auto& t : status.texts)
        if (t == "...making hiebook file...99 seconds left for time out") restarted = true;
    EXPECT_TRUE(restarted);
}

TEST_F(Runners, HiebookBuilderRunsInItsToolsFolder) {
    MakeDir(dir / "HiTools");
    Tool("HiTools/HiBuilderBatch.exe", "pwd > where.txt; printf '%s|' \"$@\" >> where.txt");
    std::string title = "HiBuilderBatch";
    EXPECT_TRUE(RunHiBuilderWithTimeoutPrompt("HiBuilderBatch -input hietmp.htm", 30, title,
                                              dir / "HiTools"));
    EXPECT_EQ(ReadWholeFile(dir / "HiTools\\where.txt"),
              ToFsPath(dir / "HiTools") + "\n-input|hietmp.htm|");
    char buf[4096];
    EXPECT_EQ(std::string(getcwd(buf, sizeof buf)), dir.Fs());  // the caller's folder stays
    EXPECT_FALSE(FileExists(dir / "where.txt"));
}

TEST_F(Runners, DropbookIsStoppedAfterItsLimitOnly) {
    Tool("dropbook", "echo x > tmp.pdb; exec sleep 30");
    uint32_t ms = 0;
    winapi::SetMillisecondClock([&] { return ms += 100; });
    // The output file alone does not end the wait; the limit does.
    EXPECT_FALSE(RunDropbookAndWait("dropbook", 5, "dropbook"));
    EXPECT_GE(ms, 5000u);
    Tool("quickbook", "echo x > tmp.pdb");
    EXPECT_TRUE(RunDropbookAndWait("quickbook", 5, "quickbook"));
}

TEST(Waits, MillisecondClockWrapsAtMidnight) {
    // The counter wraps from 2^32 - 1 to 0 during the pause.
    uint32_t ms = 0xFFFFFF00u;
    int pumps = 0;
    winapi::SetMillisecondClock([&] { return ms += 16; });
    winapi::SetMessagePump([&] { ++pumps; });
    winapi::SetPollPause([] {});
    WaitMs(500);
    EXPECT_GE(pumps, 500 / 16 - 2);
    EXPECT_LE(pumps, 500 / 16 + 2);
    pumps = 0;
    EXPECT_EQ(WaitWithMessagePump(0), WaitTimeout);
    EXPECT_EQ(pumps, 1);
    WaitMs(0);
    EXPECT_EQ(pumps, 2);
    winapi::SetMillisecondClock(nullptr);
    winapi::SetMessagePump(nullptr);
    winapi::SetPollPause(nullptr);
}

}  // namespace
