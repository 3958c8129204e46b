#pragma once
// Processes of the platform: outside programs are started from an argument
// list (never through a shell), their exit code is polled, and they can be
// terminated. Console-window calls (find, retitle, move, close by title) have
// no meaning for the terminal programs of this system: they are kept so that
// callers read as before, and they find no window.
#include <cstdint>
#include <string>
#include <vector>

namespace winapi {

// Window styles of a started program, as the callers pass them.
enum ShowStyle : int32_t { SwHide = 0, SwNormal = 1, SwMinimized = 2, SwMinNoActive = 6 };

// The exit code reported for a process that is still running.
inline constexpr uint32_t StillActive = 259;

// Splits a command line into arguments with the system's rules: blanks
// separate, double quotes group (a doubled quote inside quotes is a quote),
// backslashes are literal except before a quote.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// Starts a program; args[0] is the program. Returns the process id, or 0 when
// it could not be started (missing program, not executable). With a work
// folder the program runs there; the caller's current folder stays. With an
// error file its error output goes there (the file is made anew), so that
// the caller can tell why it failed.
int32_t StartProcess(const std::vector<std::string>& args, ShowStyle style = SwHide,
                     const std::string& workFolder = "", const std::string& errorFile = "");

// True in a build with the address checks (make sanitize, the fuzz build):
// its programs reserve more address space than any memory bound allows, and
// an allocation that fails ends them instead of failing.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool BuiltWithAddressChecks = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool BuiltWithAddressChecks = true;
#else
inline constexpr bool BuiltWithAddressChecks = false;
#endif
#else
inline constexpr bool BuiltWithAddressChecks = false;
#endif

// The bounds of a program started with limits; 0 leaves one unbounded. The
// system ends a program that passes them: an allocation past its memory
// fails, and a write past its file size ends it with SIGXFSZ. A build with
// the address checks starts its programs without the memory bound.
struct ProcessLimits {
    uint64_t MemoryBytes = 0;  // its address space
    uint64_t FileBytes = 0;    // each file it writes
    // Its standard output goes to this file and its error output is dropped
    // ("" : both are the caller's).
    std::string OutputFile = {};
    // Its error output goes to this file, made anew ("" : as above).
    std::string ErrorFile = {};
    // Confined: the program starts no program of its own (no new process;
    // its threads are its own) and opens no network socket (local sockets
    // only), whatever the document it reads asks for. Where the system has
    // no such filter the start fails rather than run the program free.
    bool Confined = false;
    // Set in its environment over the caller's ("NAME=value" each).
    std::vector<std::string> Environment = {};
    // It ends when the program that started it ends (a window the user has
    // been given stays).
    bool EndsWithCaller = true;
};

// As StartProcess, with the limits set in the program before it starts. The
// program also runs in a process group of its own (so that TerminateProcess
// ends the programs it starts too) and, unless the limits say otherwise,
// ends when the program that started it ends, so that no tool outlives the
// suite.
int32_t StartLimitedProcess(const std::vector<std::string>& args, const ProcessLimits& limits,
                            const std::string& workFolder = "");

// The exit code of a process ended by SIGXFSZ: it passed its file size.
uint32_t FileSizePassedCode();

// The exit code of a started process: StillActive while it runs; the code it
// ended with; 128 + the signal for a process ended by a signal. A process id
// that is not ours gives 0xFFFFFFFF.
uint32_t GetProcessExitCode(int32_t pid);

// True while the process was started by this layer and still runs: an id
// kept from long ago may since belong to another program.
bool IsRunningStartedChild(int32_t pid);

// Ends a running process that this layer started, with its process group
// when it leads one, and reaps it. Any other id is left alone (false): an id
// kept after its process ended may belong to another program by now. An id
// of ours that has already ended gives true.
bool TerminateProcess(int32_t pid);

// Console windows: none exist here, so nothing is found (0) and the calls that
// take a window do nothing.
intptr_t FindWindowByTitle(const std::string& title);
void SetWindowTitle(intptr_t window, const std::string& title);
void MoveWindowTopmost(intptr_t window, int32_t left, int32_t top);
void ShowWindowNormal(intptr_t window);
void PostCloseMessage(intptr_t window);

}  // namespace winapi
