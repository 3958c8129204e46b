#pragma once
// Runners of outside programs: start a command line and wait until the program
// ends while the window keeps processing its messages. Commands are split into
// an argument list and started without a shell. The runners do not set the
// working folder: callers make their work folder current and test the output
// file themselves.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/PassedIn.h"

namespace core {

struct ShellWaitState {
    // Millisecond counter at the start of the last timer-driven run.
    int32_t ToolRunStartTime = 0;
    // The process of the timer-driven run while it runs, else 0.
    int32_t TimerToolPid = 0;
    // Set by the user's cancel while a bounded tool run waits; the run ends
    // its tool and clears it.
    bool CancelRequested = false;
    // A bounded tool run waits now: the user's cancel can reach it.
    bool BoundedRunWaiting = false;
};
ShellWaitState& ShellWait();
void ResetShellWait();

// The progress timers of the LRF export window and of the LRS validator,
// switched on while a tool runs.
class IToolRunTimers {
  public:
    virtual ~IToolRunTimers() = default;
    virtual void MakeLrfTimer(bool /*on*/) { NotPassedIn("IToolRunTimers.MakeLrfTimer", "lrf"); }
    virtual void ValidatorTimer(bool /*on*/) {
        NotPassedIn("IToolRunTimers.ValidatorTimer", "lrf");
    }
};
PassedIn<IToolRunTimers>& ToolRunTimers();

// Starts a command line (program paths and arguments as byte strings in the
// ANSI code page, "\" separators). The program is looked for in the current
// folder first, as the callers expect, also without an ".exe" ending. Returns
// the process id or 0. With a work folder the program runs there (and a bare
// program name is looked for there first); the caller's folder stays.
int32_t StartCommandLine(const std::string& commandLine, int32_t showStyle,
                         const std::string& workFolder = "", const std::string& errorFile = "");

void RunAndWaitWithValidatorTimer(const std::string& command);
void RunAndWaitWithLrfTimer(const std::string& command);
// Ends the program of a timer-driven run that still runs; false when none runs.
bool StopTimerTool();
void RunAndWait(const std::string& command);
// Runs a program from an argument list (program paths or words, as byte
// strings) in the work folder, without a shell, and waits as long as it runs.
// False when it could not be started.
bool RunArgumentsAndWait(const std::vector<std::string>& arguments, const std::string& workFolder);
// Starts a program from an argument list in the work folder, without a shell,
// and does not wait for it (a desktop program the user goes on with). The
// process id, or 0 when it could not be started.
int32_t StartArguments(const std::vector<std::string>& arguments, const std::string& workFolder,
                       int32_t showStyle);

// Seconds runners: True when the tool ended; a time-out (T > 0) stops the tool
// and gives False. A time-out of 0 waits as long as the tool runs.
bool RunAndWaitTimeoutWithTimer(const std::string& command, int32_t timeoutSeconds,
                                const std::string& ignored, bool useTimer);
bool RunAndWaitTimeout(const std::string& command, int32_t timeoutSeconds,
                       const std::string& showFlag);

// The bounds of a tool's run; 0 leaves one unbounded.
struct ToolLimits {
    int32_t Seconds = 0;
    uint64_t MemoryBytes = 0;  // its address space
    uint64_t FileBytes = 0;    // each file it writes
    // Where its error output goes, a program path ("" : the program's own).
    std::string ErrorFile = {};
    // Where its standard output goes, a program path made anew ("" : the
    // program's own); its error output then goes nowhere unless ErrorFile says.
    std::string OutputFile = {};
};
enum class ToolEnd { Ended, NotStarted, TimePassed, FileSizePassed, Crashed, Cancelled };
// Runs a command line as RunAndWaitTimeout does, hidden, within the limits,
// and tells how it ended. A run past its time or cancelled (CancelRequested)
// is ended with the programs the tool started; the tool also ends when the
// program does.
ToolEnd RunToolWithinLimits(const std::string& command, const ToolLimits& limits);
// The same from an argument list (program paths and words as byte strings),
// run in the work folder ("" : the current one).
ToolEnd RunArgumentsWithinLimits(std::vector<std::string> arguments, const std::string& workFolder,
                                 const ToolLimits& limits);
// Why the tool did not end by itself, for the user ("" for a run that ended).
std::string ToolEndMessage(const std::string& tool, ToolEnd end, const ToolLimits& limits);

// The eReader compiler: True when it ended by itself within the limit; after
// the limit it is stopped and the result is False.
bool RunDropbookAndWait(const std::string& command, float timeoutSeconds,
                        const std::string& consoleTitle);
bool RunAndWaitShown(const std::string& command);

// Prompting runners: after the limit the user is asked "stop" or "continue"
// (once per run); "continue" gives another 100 seconds and then waits until the
// tool ends. False when stopped or not started. The Palm tool's error output
// goes to `errorFile` (a program path) when one is given.
bool RunPalmToolWithTimeoutPrompt(const std::string& command, float timeoutSeconds,
                                  std::string& consoleTitle, const std::string& errorFile = "");
// The Hiebook builder runs in its tools folder (`workFolder`).
bool RunHiBuilderWithTimeoutPrompt(const std::string& command, float timeoutSeconds,
                                   std::string& consoleTitle, const std::string& workFolder = "");

}  // namespace core
