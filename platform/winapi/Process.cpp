#include "platform/winapi/Process.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

extern char** environ;

namespace winapi {
namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

// Exit codes of processes that were reaped while being polled.
std::map<int32_t, uint32_t>& Finished() {
    static std::map<int32_t, uint32_t> codes;
    return codes;
}

// Processes this layer started and has not reaped yet, so that an id can be
// told from one that another program took over.
std::set<int32_t>& Started() {
    static std::set<int32_t> pids;
    return pids;
}

// A new process may carry the id of one reaped before: the old exit code is
// not its own.
void RecordStarted(int32_t pid) {
    if (pid <= 0) return;
    std::lock_guard<std::mutex> lock(Lock());
    Started().insert(pid);
    Finished().erase(pid);
}

// Called with the lock held.
void RecordReaped(int32_t pid, int status);

// A started program that nobody polls must not stay a zombie after it ends:
// a watcher waits for its end without taking its status, then reaps it
// under the lock, unless a poll or a termination has already done so.
void ReapWhenEnded(int32_t pid) {
    std::thread([pid] {
        siginfo_t info{};
        int rc;
        do rc = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) return;
        std::lock_guard<std::mutex> lock(Lock());
        if (!Started().count(pid)) return;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) RecordReaped(pid, status);
    }).detach();
}

uint32_t CodeOfStatus(int status) {
    if (WIFEXITED(status)) return static_cast<uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return 128u + static_cast<uint32_t>(WTERMSIG(status));
    return 0xFFFFFFFF;
}

// Called with the lock held.
void RecordReaped(int32_t pid, int status) {
    Finished()[pid] = CodeOfStatus(status);
    Started().erase(pid);
}

// A program that is missing or not executable fails here, not in the child.
bool Startable(const std::vector<std::string>& args) {
    if (args.empty() || args[0].empty()) return false;
    const std::string& program = args[0];
    return program.find('/') == std::string::npos || access(program.c_str(), X_OK) == 0;
}

// The arguments as the exec calls take them, ended by a null.
std::vector<char*> ArgumentPointers(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

void SetLimit(int resource, uint64_t bytes) {
    if (bytes == 0) return;
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    setrlimit(resource, &limit);
}

#if defined(__x86_64__)
constexpr uint32_t FilterArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t FilterArch = AUDIT_ARCH_AARCH64;
#else
constexpr uint32_t FilterArch = 0;
#endif

constexpr sock_filter Statement(uint16_t code, uint32_t k) {
    return {code, 0, 0, k};
}
constexpr sock_filter Jump(uint16_t code, uint32_t k, uint8_t onTrue, uint8_t onFalse) {
    return {code, onTrue, onFalse, k};
}
constexpr uint16_t LoadWord = BPF_LD | BPF_W | BPF_ABS;
constexpr uint16_t JumpIfEqual = BPF_JMP | BPF_JEQ | BPF_K;
constexpr uint16_t JumpIfAbove = BPF_JMP | BPF_JGE | BPF_K;
constexpr uint16_t JumpIfBits = BPF_JMP | BPF_JSET | BPF_K;
constexpr uint16_t Return = BPF_RET | BPF_K;
constexpr uint32_t Allow = SECCOMP_RET_ALLOW;
constexpr uint32_t Refuse = SECCOMP_RET_ERRNO | EPERM;
constexpr uint32_t Unknown = SECCOMP_RET_ERRNO | ENOSYS;
constexpr uint32_t NumberAt = offsetof(seccomp_data, nr);
constexpr uint32_t ArchAt = offsetof(seccomp_data, arch);
// The low half of the first argument (the socket's domain, clone's flags).
constexpr uint32_t FirstArgumentAt = offsetof(seccomp_data, args[0]);
#if defined(__NR_fork)
constexpr uint32_t ForkCall = __NR_fork, VforkCall = __NR_vfork;
#else
constexpr uint32_t ForkCall = __NR_clone, VforkCall = __NR_clone;
#endif

// The confinement's filter: sockets of the local domain only, threads but no
// new process (clone3 answers "unknown", so that the C library falls back to
// clone, whose flags can be read), no submission ring that would bypass the
// filter, and nothing of another calling convention.
constexpr sock_filter ConfinementFilter[] = {
    /* 0 */ Statement(LoadWord, ArchAt),
    /* 1 */ Jump(JumpIfEqual, FilterArch, 1, 0),
    /* 2 */ Statement(Return, SECCOMP_RET_KILL_PROCESS),
    /* 3 */ Statement(LoadWord, NumberAt),
    /* 4 */ Jump(JumpIfAbove, 0x40000000u, 11, 0),  // -> 16
    /* 5 */ Jump(JumpIfEqual, __NR_socket, 0, 2),   // -> 8
    /* 6 */ Statement(LoadWord, FirstArgumentAt),
    /* 7 */ Jump(JumpIfEqual, AF_UNIX, 7, 8),     // -> 15, 16
    /* 8 */ Jump(JumpIfEqual, __NR_clone, 0, 2),  // -> 11
    /* 9 */ Statement(LoadWord, FirstArgumentAt),
    /* 10 */ Jump(JumpIfBits, CLONE_THREAD, 4, 5),          // -> 15, 16
    /* 11 */ Jump(JumpIfEqual, ForkCall, 4, 0),             // -> 16
    /* 12 */ Jump(JumpIfEqual, VforkCall, 3, 0),            // -> 16
    /* 13 */ Jump(JumpIfEqual, __NR_clone3, 3, 0),          // -> 17
    /* 14 */ Jump(JumpIfEqual, __NR_io_uring_setup, 2, 0),  // -> 17
    /* 15 */ Statement(Return, Allow),
    /* 16 */ Statement(Return, Refuse),
    /* 17 */ Statement(Return, Unknown),
};

// In the child: from here on the confinement holds for the program and all
// it runs; false when the system refused it.
bool Confine() {
    if (FilterArch == 0) return false;
    const sock_fprog program{static_cast<unsigned short>(std::size(ConfinementFilter)),
                             const_cast<sock_filter*>(ConfinementFilter)};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The caller's environment with the given settings over it; empty when
// there are none (the caller's is used as it is).
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
    if (settings.empty()) return {};
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(settings.begin(), settings.end(), [&](const auto& s) {
            return s.compare(0, name.size(), name) == 0;
        });
        if (!replaced) out.push_back(entry);
    }
    out.insert(out.end(), settings.begin(), settings.end());
    return out;
}

[[noreturn]] void ReportAndEnd(int report, int error) {
    [[maybe_unused]] ssize_t n = write(report, &error, sizeof error);
    _exit(127);
}

// In the child between fork and exec: only calls that are safe there. The
// exec's error goes back through `report`.
[[noreturn]] void ExecLimited(char* const* argv, char* const* envp, const ProcessLimits& limits,
                              const char* folder, int output, int errors, int report,
                              pid_t parent) {
    setpgid(0, 0);
    if (limits.EndsWithCaller) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have ended before the line above took effect.
        if (getppid() != parent) _exit(127);
    }
    const int input = open("/dev/null", O_RDONLY);
    if (input >= 0) dup2(input, 0);
    if (output >= 0) {
        dup2(output, 1);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, 2);
    }
    if (errors >= 0) dup2(errors, 2);
    if (folder && chdir(folder) != 0) _exit(127);
    signal(SIGXFSZ, SIG_DFL);
    if (!BuiltWithAddressChecks) SetLimit(RLIMIT_AS, limits.MemoryBytes);
    SetLimit(RLIMIT_FSIZE, limits.FileBytes);
    if (limits.Confined && !Confine()) ReportAndEnd(report, EPERM);
    if (envp)
        execvpe(argv[0], argv, envp);
    else
        execvp(argv[0], argv);
    ReportAndEnd(report, errno);
}

// True when the child's exec failed (it wrote its error before ending).
bool ExecFailed(int report) {
    int error = 0;
    ssize_t n;
    do n = read(report, &error, sizeof error);
    while (n < 0 && errno == EINTR);
    return n > 0;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> args;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= n) break;
        std::string arg;
        bool inQuotes = false;
        while (i < n && (inQuotes || (line[i] != ' ' && line[i] != '\t'))) {
            if (line[i] == '\\') {
                size_t slashes = 0;
                while (i < n && line[i] == '\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && line[i] == '"') {
                    arg.append(slashes / 2, '\\');
                    if (slashes % 2) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(slashes, '\\');
                }
            } else if (line[i] == '"') {
                if (inQuotes && i + 1 < n && line[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    inQuotes = !inQuotes;
                    ++i;
                }
            } else {
                arg += line[i++];
            }
        }
        args.push_back(arg);
    }
    return args;
}

int32_t StartProcess(const std::vector<std::string>& args, ShowStyle, const std::string& workFolder,
                     const std::string& errorFile) {
    if (!Startable(args)) return 0;
    const std::string& program = args[0];
    std::vector<char*> argv = ArgumentPointers(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Hidden tools do not write into the program's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!workFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return 0;
    RecordStarted(pid);
    ReapWhenEnded(pid);
    return static_cast<int32_t>(pid);
}

int32_t StartLimitedProcess(const std::vector<std::string>& args, const ProcessLimits& limits,
                            const std::string& workFolder) {
    if (!Startable(args)) return 0;
    std::vector<char*> argv = ArgumentPointers(args);
    const std::vector<std::string> environment = EnvironmentWith(limits.Environment);
    std::vector<char*> envp = ArgumentPointers(environment);
    const auto openFor = [](const std::string& path) {
        return path.empty() ? -1
                            : open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    };
    const int output = openFor(limits.OutputFile);
    const int errors = openFor(limits.ErrorFile);
    const auto closeFiles = [&] {
        if (output >= 0) close(output);
        if (errors >= 0) close(errors);
    };
    int report[2];
    if ((output < 0 && !limits.OutputFile.empty()) || (errors < 0 && !limits.ErrorFile.empty()) ||
        pipe2(report, O_CLOEXEC) != 0) {
        closeFiles();
        return 0;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        ExecLimited(argv.data(), environment.empty() ? nullptr : envp.data(), limits,
                    workFolder.empty() ? nullptr : workFolder.c_str(), output, errors, report[1],
                    parent);
    close(report[1]);
    closeFiles();
    const bool failed = pid < 0 || ExecFailed(report[0]);
    close(report[0]);
    if (pid > 0 && failed) waitpid(pid, nullptr, 0);
    if (!failed) {
        RecordStarted(pid);
        ReapWhenEnded(pid);
    }
    return failed ? 0 : static_cast<int32_t>(pid);
}

uint32_t FileSizePassedCode() {
    return 128u + SIGXFSZ;
}

uint32_t GetProcessExitCode(int32_t pid) {
    if (pid <= 0) return 0xFFFFFFFF;
    std::lock_guard<std::mutex> lock(Lock());
    auto it = Finished().find(pid);
    if (it != Finished().end()) return it->second;
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == 0) return StillActive;
    if (r == pid) {
        RecordReaped(pid, status);
        return Finished()[pid];
    }
    return 0xFFFFFFFF;
}

bool IsRunningStartedChild(int32_t pid) {
    {
        std::lock_guard<std::mutex> lock(Lock());
        if (!Started().count(pid)) return false;
    }
    return GetProcessExitCode(pid) == StillActive;
}

bool TerminateProcess(int32_t pid) {
    if (pid <= 0) return false;
    {
        // Only a child of ours that has not been reaped: until it is reaped
        // its id cannot pass to another program, and the reaping takes this
        // lock, so the id is still ours while the signals go out.
        std::lock_guard<std::mutex> lock(Lock());
        if (!Started().count(pid)) return Finished().count(pid) > 0;
        // A program started with limits leads its own group: its children go too.
        if (getpgid(pid) == pid) kill(-pid, SIGKILL);
        if (kill(pid, SIGKILL) != 0) return false;
    }
    int status = 0;
    const pid_t r = waitpid(pid, &status, 0);
    std::lock_guard<std::mutex> lock(Lock());
    if (r == pid) RecordReaped(pid, status);
    return true;
}

intptr_t FindWindowByTitle(const std::string&) {
    return 0;
}
void SetWindowTitle(intptr_t, const std::string&) {}
void MoveWindowTopmost(intptr_t, int32_t, int32_t) {}
void ShowWindowNormal(intptr_t) {}
void PostCloseMessage(intptr_t) {}

}  // namespace winapi
