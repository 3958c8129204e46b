#include "platform/testmain/OwnHome.h"

#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

namespace ownhome {
namespace {

namespace fs = std::filesystem;

// The home and the folders the desktop derives from it (settings, caches,
// data, state), and the graphics library's shader cache, which follows the
// cache folder's variable but, without it, the home of the password file,
// not $HOME: a program that starts another with a home of its own and
// without the desktop's variables (as a new user's desktop has none) keeps
// the cache in this home. The variables are set before anything reads them:
// the toolkit and its libraries take the home when they first need it.
std::string MakeOwnHome(const char* prefix) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    std::string pattern = (ec ? fs::path("/tmp") : base).string() + "/" + prefix + "XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("the program's own home folder");
        return "";
    }
    const fs::path home = pattern;
    const struct {
        const char* Variable;
        const char* Folder;
    } folders[] = {{"XDG_CONFIG_HOME", ".config"},
                   {"XDG_CACHE_HOME", ".cache"},
                   {"XDG_DATA_HOME", ".local/share"},
                   {"XDG_STATE_HOME", ".local/state"}};
    setenv("HOME", home.c_str(), 1);
    for (const auto& f : folders) {
        fs::create_directories(home / f.Folder, ec);
        setenv(f.Variable, (home / f.Folder).c_str(), 1);
    }
    setenv("MESA_SHADER_CACHE_DIR", (home / ".cache").c_str(), 1);
    return home.string();
}

// How long the parent waits for the processes that outlive the program (the
// engine's end within a second); one that is still there after it is named
// and left to run, and the home removed.
constexpr auto LeftoverWait = std::chrono::seconds(10);

// The program's exit status from the child's wait status.
int ExitStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

// Waits for the child that runs the program, then for the processes left
// behind by it. The orphans of its processes are handed to this process
// (their subreaper) while it runs, and it reaps each as it ends, as the
// system would: a program that waits for a process it ended to be gone sees
// it gone.
int WaitForChildAndLeftovers(pid_t child) {
    int status = 0;
    for (;;) {
        int ended = 0;
        const pid_t pid = waitpid(-1, &ended, 0);
        if (pid == child) {
            status = ended;
            break;
        }
        if (pid < 0 && errno != EINTR) break;
    }
    const auto until = std::chrono::steady_clock::now() + LeftoverWait;
    bool left = true;
    while (left && std::chrono::steady_clock::now() < until) {
        const pid_t ended = waitpid(-1, nullptr, WNOHANG);
        left = !(ended < 0 && errno == ECHILD);
        if (left && ended <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (left)
        std::fprintf(stderr, "own home: processes of the program still run after %lld s\n",
                     static_cast<long long>(LeftoverWait.count()));
    return ExitStatus(status);
}

// A signal that ends the parent (a run's time-out) ends the child too.
pid_t Child = 0;

void PassOnSignal(int number) {
    if (Child > 0) kill(Child, number);
}

}  // namespace

bool ContinueUnderOwnHome(const char* prefix) {
    const std::string home = MakeOwnHome(prefix);
    if (home.empty()) return false;
    std::fflush(nullptr);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("the program's process under its own home");
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        std::error_code ec;
        fs::remove_all(home, ec);
        return false;
    }
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        return true;
    }
    Child = child;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) ::signal(number, PassOnSignal);
    const int result = WaitForChildAndLeftovers(child);
    std::error_code ec;
    fs::remove_all(home, ec);
    _exit(result);
}

}  // namespace ownhome
