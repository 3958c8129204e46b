#pragma once
// Files that are no pictures but programs or drawings that read other files,
// named as pictures, and a way to run a step on them in a process of its own
// that tells whether the step started any program and whether it finished.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace imaging::testing {

struct HostileFile {
    const char* What;
    const char* Name;  // a picture's name
    std::string Bytes;
};

// `made` is a path the PostScript tries to write; the drawings try to read
// /etc/passwd.
inline std::vector<HostileFile> HostileFiles(const std::string& made) {
    return {
        {"PostScript writing a file", "write.png",
         "%!PS\n/f (" + made +
             ") (w) file def f (owned) writestring f closefile\n"
             "0 0 moveto 10 10 lineto stroke showpage\n"},
        {"EPS writing a file", "eps.png",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n%%EndComments\n/f (" + made +
             ") (w) file def f (owned) writestring f closefile\n"
             "newpath 10 10 moveto 90 90 lineto stroke\nshowpage\n%%EOF\n"},
        {"PostScript looping for good", "loop.jpg", "%!PS { } loop\n"},
        {"EPS looping for good", "loop.gif",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n{ } loop\n"},
        {"SVG reading a file", "passwd.png",
         "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" height=\"10\">"
         "<image xlink:href=\"file:///etc/passwd\" width=\"10\" height=\"10\"/></svg>\n"},
        {"MVG reading a file", "draw.jpg",
         "push graphic-context\nviewbox 0 0 10 10\n"
         "image over 0,0 10,10 'text:/etc/passwd'\npop graphic-context\n"},
        {"PDF", "page.gif",
         "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
         "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
         "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 10 10]>>endobj\ntrailer<</Root 1 0 R>>\n"},
    };
}

struct WatchedRun {
    bool Finished = false;        // ended by itself within the time given
    bool StartedProgram = false;  // a child process was started
    int Result = -1;              // what the step returned (0 to 127)
};

// Runs `step` in a forked process killed after `seconds`. A child the step
// started and waited for shows in the process's children's resource use; one
// still running when the step returns is looked for in /proc.
inline WatchedRun RunWatched(const std::function<int()>& step, unsigned seconds) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::alarm(seconds);
        const int result = step() & 0x7F;
        rusage children{};
        ::getrusage(RUSAGE_CHILDREN, &children);
        bool started = children.ru_maxrss != 0 || children.ru_utime.tv_sec != 0 ||
                       children.ru_utime.tv_usec != 0;
        const std::string list = "/proc/self/task/" + std::to_string(::getpid()) + "/children";
        if (FILE* f = std::fopen(list.c_str(), "r")) {
            started = started || std::fgetc(f) != EOF;
            std::fclose(f);
        }
        ::_exit(result | (started ? 0x80 : 0));
    }
    WatchedRun run;
    int status = 0;
    if (pid < 0) return run;
    const bool waited = ::waitpid(pid, &status, 0) == pid;
    // What the step left running goes with it.
    ::kill(-pid, SIGKILL);
    if (!waited) return run;
    run.Finished = WIFEXITED(status);
    if (run.Finished) {
        run.Result = WEXITSTATUS(status) & 0x7F;
        run.StartedProgram = (WEXITSTATUS(status) & 0x80) != 0;
    }
    return run;
}

}  // namespace imaging::testing

namespace imaging::testing {

// The hostile file of that picture name.
inline HostileFile HostileFileNamed(const std::string& name, const std::string& made) {
    for (const HostileFile& file : HostileFiles(made))
        if (name == file.Name) return file;
    return {};
}

}  // namespace imaging::testing
