#include "core/ShellWait.h"

#include <unistd.h>

#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/LineEnd.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "platform/winapi/EventLoop.h"
#include "platform/winapi/Process.h"

namespace core {
namespace {

bool IsStillActive(uint32_t code) {
    return code == winapi::StillActive;
}

// The program of a command line as a file-system path: the current folder is
// searched first, and a Windows ".exe" ending may be missing here.
std::string ResolveProgram(const std::string& fsProgram, const std::string& fsWorkFolder = "") {
    auto exists = [](const std::string& p) { return access(p.c_str(), X_OK) == 0; };
    std::vector<std::string> candidates;
    // A bare name is looked for where the program will run.
    if (fsProgram.find('/') == std::string::npos)
        candidates.push_back((fsWorkFolder.empty() ? "." : fsWorkFolder) + "/" + fsProgram);
    candidates.push_back(fsProgram);
    for (const auto& c : std::vector<std::string>(candidates)) {
        if (c.size() > 4 && EqualsNoCase(c.substr(c.size() - 4), ".exe"))
            candidates.push_back(c.substr(0, c.size() - 4));
        else
            candidates.push_back(c + ".exe");
    }
    for (const auto& c : candidates)
        if (exists(c)) return c;
    return fsProgram;
}

// Runs the loop until the tool ends; `onPass` may end the wait early by
// returning false (the wait then reports false).
bool PollUntilEnded(int32_t pid, const std::function<bool()>& onPass) {
    while (true) {
        uint32_t code = winapi::GetProcessExitCode(pid);
        winapi::PumpMessages();
        if (!IsStillActive(code)) return true;
        if (onPass && !onPass()) return false;
        winapi::PollPause();
    }
}

using TimerSwitch = void (IToolRunTimers::*)(bool);

void SwitchTimer(TimerSwitch timer, bool on) {
    (*ToolRunTimers().*timer)(on);
}

void RunWithTimer(const std::string& command, TimerSwitch timer) {
    ShellWait().ToolRunStartTime = static_cast<int32_t>(winapi::TimeGetTime());
    SwitchTimer(timer, true);
    int32_t pid = StartCommandLine(command, winapi::SwHide);
    ShellWait().TimerToolPid = pid;
    if (pid) PollUntilEnded(pid, nullptr);
    ShellWait().TimerToolPid = 0;
    SwitchTimer(timer, false);
}

// The seconds time-out of a run, read off the time of day: the time since
// the start wraps at midnight. The start is the reading itself, never rounded
// up past it: a run whose time reached past midnight counted as past its
// time at once while the clock still stood below its rounded start.
class SecondsDeadline {
  public:
    explicit SecondsDeadline(int32_t timeout)
        : timeout_(timeout), start_(winapi::TimeOfDaySeconds()) {}
    bool Passed() const {
        if (timeout_ <= 0) return false;
        double elapsed = winapi::TimeOfDaySeconds() - start_;
        if (elapsed < 0) elapsed += SecondsADay;
        return elapsed > timeout_;
    }

  private:
    static constexpr double SecondsADay = 86400;
    int32_t timeout_;
    double start_;
};

bool RunWithSecondsTimeout(const std::string& command, int32_t timeout, int32_t style) {
    int32_t pid = StartCommandLine(command, style);
    if (!pid) return false;
    SecondsDeadline deadline(timeout);
    bool ended = PollUntilEnded(pid, [&] { return !deadline.Passed(); });
    if (!ended) winapi::TerminateProcess(pid);
    return ended;
}

// How a bounded run that ended by itself ended, from its exit code.
ToolEnd EndOfExitCode(uint32_t code) {
    if (code == winapi::FileSizePassedCode()) return ToolEnd::FileSizePassed;
    // 128 + a signal: the system ended it (at its memory, or a fault).
    if (code > 128 && code <= 128 + 64) return ToolEnd::Crashed;
    return ToolEnd::Ended;
}

std::string Megabytes(uint64_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

struct PromptTexts {
    std::string statusPrefix;
    std::string timeoutCaption;
    std::string english, russian;
    bool tryShortTitle;
};

bool RunWithTimeoutPrompt(const std::string& command, float timeoutSeconds,
                          std::string& consoleTitle, const PromptTexts& texts,
                          const std::string& workFolder = "", const std::string& errorFile = "") {
    uint32_t start = winapi::TimeGetTime();
    int64_t limit = static_cast<int64_t>(timeoutSeconds * 1000.0f);
    int32_t pid = StartCommandLine(command, winapi::SwMinimized, workFolder, errorFile);
    if (!pid) return false;
    while (true) {
        int64_t elapsed =
            static_cast<int64_t>(static_cast<uint32_t>(winapi::TimeGetTime() - start));
        int64_t remaining = limit - elapsed;
        ShowStatusBusy(texts.statusPrefix + std::to_string(remaining / 1000) +
                           Msg(" seconds left for time out", " сек. осталось до конца ожидания"),
                       false, false);
        uint32_t code = winapi::GetProcessExitCode(pid);
        winapi::PumpMessages();
        if (elapsed > limit && !consoleTitle.empty()) {
            intptr_t window = winapi::FindWindowByTitle(consoleTitle);
            if (!window && texts.tryShortTitle)
                window = winapi::FindWindowByTitle(GetShortPath(consoleTitle));
            winapi::ShowWindowNormal(window);
            winapi::SetWindowTitle(window, texts.timeoutCaption);
            winapi::MoveWindowTopmost(window, 0, 0);
            ShowStatusBusy(texts.timeoutCaption, false, false);
            std::string title, first = "stop";
            // The buttons read "stop" and "continue" in both languages: the
            // Russian wording names them so.
            MyMsgBox(Msg(texts.english, texts.russian), title, first, "", "", 0, 0, "continue", "",
                     false, false, "0");
            if (MsgBoxResult().MsgBoxAnswer == "yes") {
                winapi::TerminateProcess(pid);
                winapi::PostCloseMessage(window);
                return false;
            }
            consoleTitle.clear();
            start = winapi::TimeGetTime();
            limit = 100000;
        }
        if (!IsStillActive(code)) return true;
        winapi::PollPause();
    }
}

}  // namespace

ShellWaitState& ShellWait() {
    static ShellWaitState state;
    return state;
}
void ResetShellWait() {
    ShellWait() = ShellWaitState{};
    ToolRunTimers().Use(nullptr);
}

PassedIn<IToolRunTimers>& ToolRunTimers() {
    static PassedIn<IToolRunTimers> holder{"IToolRunTimers", "lrf"};
    return holder;
}
namespace {
[[maybe_unused]] const bool ToolRunTimersListed = core::ListSlotsAtStart(&ToolRunTimers);
}  // namespace

int32_t StartCommandLine(const std::string& commandLine, int32_t showStyle,
                         const std::string& workFolder, const std::string& errorFile) {
    std::vector<std::string> args = winapi::SplitCommandLine(commandLine);
    if (args.empty()) return 0;
    for (auto& a : args) a = ToFsPath(a);
    const std::string fsWorkFolder = workFolder.empty() ? std::string() : ToFsPath(workFolder);
    args[0] = ResolveProgram(args[0], fsWorkFolder);
    return winapi::StartProcess(args, static_cast<winapi::ShowStyle>(showStyle), fsWorkFolder,
                                errorFile.empty() ? "" : ToFsPath(errorFile));
}

void RunAndWaitWithValidatorTimer(const std::string& command) {
    RunWithTimer(command, &IToolRunTimers::ValidatorTimer);
}
void RunAndWaitWithLrfTimer(const std::string& command) {
    RunWithTimer(command, &IToolRunTimers::MakeLrfTimer);
}

bool StopTimerTool() {
    const int32_t pid = ShellWait().TimerToolPid;
    if (pid == 0) return false;
    return winapi::TerminateProcess(pid);
}

void RunAndWait(const std::string& command) {
    int32_t pid = StartCommandLine(command, winapi::SwHide);
    if (pid) PollUntilEnded(pid, nullptr);
}

bool RunArgumentsAndWait(const std::vector<std::string>& arguments, const std::string& workFolder) {
    std::vector<std::string> fsArguments;
    for (const std::string& a : arguments) fsArguments.push_back(ToFsPath(a));
    const int32_t pid = winapi::StartProcess(fsArguments, winapi::SwHide,
                                             workFolder.empty() ? "" : ToFsPath(workFolder));
    if (!pid) return false;
    PollUntilEnded(pid, nullptr);
    return true;
}

int32_t StartArguments(const std::vector<std::string>& arguments, const std::string& workFolder,
                       int32_t showStyle) {
    std::vector<std::string> fsArguments;
    for (const std::string& a : arguments) fsArguments.push_back(ToFsPath(a));
    if (fsArguments.empty()) return 0;
    return winapi::StartProcess(fsArguments, static_cast<winapi::ShowStyle>(showStyle),
                                workFolder.empty() ? "" : ToFsPath(workFolder));
}

bool RunAndWaitTimeoutWithTimer(const std::string& command, int32_t timeoutSeconds,
                                const std::string&, bool useTimer) {
    if (useTimer) {
        ShellWait().ToolRunStartTime = static_cast<int32_t>(winapi::TimeGetTime());
        SwitchTimer(&IToolRunTimers::MakeLrfTimer, true);
    }
    bool result = RunWithSecondsTimeout(command, timeoutSeconds, winapi::SwHide);
    if (useTimer) SwitchTimer(&IToolRunTimers::MakeLrfTimer, false);
    return result;
}

bool RunAndWaitTimeout(const std::string& command, int32_t timeoutSeconds,
                       const std::string& showFlag) {
    return RunWithSecondsTimeout(command, timeoutSeconds,
                                 showFlag.empty() ? winapi::SwHide : winapi::SwNormal);
}

ToolEnd RunToolWithinLimits(const std::string& command, const ToolLimits& limits) {
    return RunArgumentsWithinLimits(winapi::SplitCommandLine(command), "", limits);
}

ToolEnd RunArgumentsWithinLimits(std::vector<std::string> args, const std::string& workFolder,
                                 const ToolLimits& limits) {
    if (args.empty()) return ToolEnd::NotStarted;
    for (auto& a : args) a = ToFsPath(a);
    const std::string fsWorkFolder = workFolder.empty() ? "" : ToFsPath(workFolder);
    args[0] = ResolveProgram(args[0], fsWorkFolder);
    const std::string errors = limits.ErrorFile.empty() ? "" : ToFsPath(limits.ErrorFile);
    const std::string output = limits.OutputFile.empty() ? "" : ToFsPath(limits.OutputFile);
    const int32_t pid = winapi::StartLimitedProcess(
        args, {limits.MemoryBytes, limits.FileBytes, output, errors}, fsWorkFolder);
    if (!pid) return ToolEnd::NotStarted;
    ShellWait().CancelRequested = false;
    // A run started inside another's wait hands the flag back when it ends.
    const bool outerWaiting = ShellWait().BoundedRunWaiting;
    ShellWait().BoundedRunWaiting = true;
    SecondsDeadline deadline(limits.Seconds);
    ToolEnd stopped = ToolEnd::Ended;
    const bool ended = PollUntilEnded(pid, [&] {
        if (ShellWait().CancelRequested)
            stopped = ToolEnd::Cancelled;
        else if (deadline.Passed())
            stopped = ToolEnd::TimePassed;
        return stopped == ToolEnd::Ended;
    });
    ShellWait().BoundedRunWaiting = outerWaiting;
    ShellWait().CancelRequested = false;
    if (!ended) {
        winapi::TerminateProcess(pid);
        return stopped;
    }
    return EndOfExitCode(winapi::GetProcessExitCode(pid));
}

std::string ToolEndMessage(const std::string& tool, ToolEnd end, const ToolLimits& limits) {
    const std::string seconds = std::to_string(limits.Seconds);
    switch (end) {
        case ToolEnd::NotStarted:
            return Msg(tool + " could not be started", tool + " не удалось запустить");
        case ToolEnd::TimePassed:
            return Msg(tool + " was stopped after " + seconds +
                           " seconds, longer than a book of this size needs",
                       tool + " остановлен через " + seconds +
                           " секунд: книге такого размера столько не нужно");
        case ToolEnd::FileSizePassed:
            return Msg(tool + " was stopped: its output passed " + Megabytes(limits.FileBytes),
                       tool + " остановлен: его вывод больше " + Megabytes(limits.FileBytes));
        case ToolEnd::Crashed:
            return Msg(tool + " ended without finishing (it may have needed more than " +
                           Megabytes(limits.MemoryBytes) + " of memory)",
                       tool + " не закончил работу (возможно, ему нужно больше " +
                           Megabytes(limits.MemoryBytes) + " памяти)");
        case ToolEnd::Cancelled:
            return Msg(tool + " was cancelled", tool + " отменён");
        default:
            return "";
    }
}

bool RunDropbookAndWait(const std::string& command, float timeoutSeconds,
                        const std::string& consoleTitle) {
    const uint32_t start = winapi::TimeGetTime();
    const int64_t limit = static_cast<int64_t>(timeoutSeconds * 1000.0f);
    int32_t pid = StartCommandLine(command, winapi::SwMinNoActive);
    if (!pid) return false;
    intptr_t window = winapi::FindWindowByTitle(consoleTitle);
    winapi::SetWindowTitle(window, Msg("close this window when the word \"done\" appears",
                                       "когда появится слово \"done\", закройте это окно"));
    winapi::MoveWindowTopmost(window, 0, 0);
    bool ended = PollUntilEnded(pid, [&] {
        return static_cast<int64_t>(static_cast<uint32_t>(winapi::TimeGetTime() - start)) <= limit;
    });
    if (!ended) {
        winapi::PostCloseMessage(window);
        winapi::TerminateProcess(pid);
    }
    return ended;
}

bool RunAndWaitShown(const std::string& command) {
    int32_t pid = StartCommandLine(command, winapi::SwNormal);
    if (!pid) return false;
    return PollUntilEnded(pid, nullptr);
}

bool RunPalmToolWithTimeoutPrompt(const std::string& command, float timeoutSeconds,
                                  std::string& consoleTitle, const std::string& errorFile) {
    PromptTexts texts{Msg("...unpacking file...", "...распаковка файла..."),
                      "Palm file processing: time out",
                      "cannot unpack the whole book: time out" + CrLf +
                          "to stop unpacking: press \"stop\" and close \"Palm file processing: "
                          "time out\" window" +
                          CrLf + "to continue unpacking: press \"continue\"",
                      "невозможно распаковать всю книгу: время закончилось" + CrLf +
                          "остановить распаковку: нажмите \"stop\" и закройте окно \"Palm file "
                          "processing: time out\"" +
                          CrLf + "продолжить распаковку: нажмите \"continue\"",
                      false};
    return RunWithTimeoutPrompt(command, timeoutSeconds, consoleTitle, texts, "", errorFile);
}

bool RunHiBuilderWithTimeoutPrompt(const std::string& command, float timeoutSeconds,
                                   std::string& consoleTitle, const std::string& workFolder) {
    PromptTexts texts{
        Msg("...making hiebook file...", "...создание файла hiebook..."),
        "hiebook file processing: time out",
        "original hiebook software is qiute slow" + CrLf +
            "if you are tired to wait: press \"stop\"" + CrLf +
            "if you want to continue: press \"continue\" and wait" + CrLf +
            "sorry for inconvenience: I had no time to rewrite this primitive HiBuilder" + CrLf,
        "оригинальный hiebook софт работает очень медленно" + CrLf +
            "если Вы хотите закончить: нажмите \"stop\"" + CrLf +
            "если Вы хотите продолжить: нажмите \"continue\" и ждите" + CrLf +
            "извините за неудобство: у меня не было времени переписать этот примитивный HiBuilder" +
            CrLf,
        true};
    return RunWithTimeoutPrompt(command, timeoutSeconds, consoleTitle, texts, workFolder);
}

}  // namespace core
