#pragma once
// What the benchmarks of the book window share: a long book, the toolkit
// started in this process, this program started again for one fresh run,
// and a virtual display when there is none.
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/TempProgramFolder.h"
#include "core/forms/MsgForm.h"
#include "platform/winapi/FileSystem.h"

extern char** environ;

namespace viewruns {

inline std::string Book(size_t size, const std::string& head = "") {
    std::string html = "<HTML>" + head +
                       "<BODY style=\"FONT-WEIGHT:normal; FONT-SIZE:3; MARGIN-BOTTOM:245px\">\r\n"
                       "<H2 id=BookTitle align=center>A long book</H2>";
    for (size_t i = 0; html.size() < size; ++i)
        html += "\r\n<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;\xCE\xED \xE2\xEE\xF8\xB8\xEB " +
                std::to_string(i) +
                " and looked at the <B>window</B> for a long time, saying nothing, while the "
                "rain went on and the lamps of the street came on one after another.</DIV>";
    return html + "\r\n</BODY></HTML>";
}

// Whether `scripts/bench-run` asks for the program's cases: a benchmark of
// whole runs has none (it starts itself afresh for each size) and answers at
// once, so that the listing does not run it in full.
inline bool AskedForCases(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--benchmark_list_tests")) return true;
    return false;
}

// Waits until the display server has every input event sent so far.
inline void SyncWithServer() {
    using DisplayFn = void* (*)();
    using SyncFn = int (*)(void*, int);
    static auto display =
        reinterpret_cast<DisplayFn>(dlsym(RTLD_DEFAULT, "gdk_x11_get_default_xdisplay"));
    static auto sync = reinterpret_cast<SyncFn>(dlsym(RTLD_DEFAULT, "XSync"));
    if (display && sync && display()) sync(display(), 0);
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline bool StartWx(const char* programName = "bench_view") {
    setlocale(LC_CTYPE, "C.UTF-8");
    static int argc = 1;
    static std::string name;
    name = programName;
    static char* argv[] = {name.data(), nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) return false;
    wxTheApp->CallOnInit();
    return true;
}

// The output of this program started again with the arguments.
inline std::string ChildOutput(const std::string& self, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv = {const_cast<char*>(self.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return "";
    }
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return text;
}

inline std::string ChildOutput(const std::string& self, const char* mode, size_t size) {
    return ChildOutput(self, {mode, std::to_string(size)});
}

// A figure of a process's status in kB: "VmRSS:" its resident size, "VmHWM:"
// the peak of it since the process started, "RssAnon:" its data alone
// (without the pages of code and libraries and the memory it shares with
// the engine's processes for painting).
inline long StatusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

// The process and every process below it (the engine's web and network
// processes).
inline std::vector<pid_t> ProcessTree(pid_t root) {
    std::vector<pid_t> tree = {root};
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(e.path() / "stat");
        std::string all;
        std::getline(stat, all);
        const size_t close = all.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(all.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent != root) continue;
        const std::vector<pid_t> below = ProcessTree(std::stoi(name));
        tree.insert(tree.end(), below.begin(), below.end());
    }
    return tree;
}

// The figure summed over the process and every process below it. For
// "VmHWM:" it is the sum of each process's own peak.
inline long TreeStatusKb(pid_t root, const char* field) {
    long total = 0;
    for (const pid_t pid : ProcessTree(root)) total += StatusKb(pid, field);
    return total;
}

// The processor seconds (user and system) that the process and every process
// below it have taken so far.
inline double TreeProcessorSeconds(pid_t root) {
    double ticks = 0;
    for (const pid_t pid : ProcessTree(root)) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string all;
        std::getline(in, all);
        const size_t close = all.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(all.substr(close + 2));
        std::string skip;
        for (int field = 3; field < 14; ++field) rest >> skip;
        double user = 0, system = 0;
        rest >> user >> system;
        ticks += user + system;
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A virtual display of our own when there is none; its process id or 0.
inline pid_t StartDisplay() {
    if (std::getenv("DISPLAY")) return 0;
    const std::string number = std::to_string(200 + getpid() % 500);
    const std::string display = ":" + number;
    char* argv[] = {const_cast<char*>("Xvfb"),         const_cast<char*>(display.c_str()),
                    const_cast<char*>("-screen"),      const_cast<char*>("0"),
                    const_cast<char*>("1280x1024x24"), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv, environ) != 0) return 0;
    for (int i = 0; i < 100 && !std::filesystem::exists("/tmp/.X11-unix/X" + number); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    setenv("DISPLAY", display.c_str(), 1);
    return pid;
}

// Answers every message box of the program that a run meets, so that an
// unattended run never waits on one, and keeps their texts: a run that met
// one did not measure what it says (the box stood in the way) and tells it.
class BoxAnswerer : public wxTimer {
  public:
    BoxAnswerer() { Start(100); }
    std::vector<std::string> Seen;
    void Notify() override {
        core::MsgForm* box = core::MsgForm::Current();
        if (!box || !box->IsShown() || !box->IsModal()) return;
        Seen.push_back(std::string(box->text1->GetLabel().utf8_str()));
        std::fprintf(stderr, "a message box stood in the run's way: %s\n", Seen.back().c_str());
        box->EndModal(wxID_OK);
    }
};

// Ends a measured run at once, without the engine's slow and crash-prone end,
// taking its temporary program folder away first (the quick exit runs no
// destructor, and every run would leave its folder behind).
[[noreturn]] inline void ExitRun(const core::TempProgramFolder& folder, int status) {
    std::fflush(stdout);
    winapi::RemoveTree(folder.Fs());
    std::_Exit(status);
}

}  // namespace viewruns
