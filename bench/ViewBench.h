#pragma once
// What the benchmarks of the program's window share: the toolkit started in
// the benchmark's own process, a virtual display of their own when there is
// none, and the seconds since a start.
#include <spawn.h>
#include <unistd.h>
#include <wx/app.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace viewbench {

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline bool StartWx(const char* programName) {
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

}  // namespace viewbench
