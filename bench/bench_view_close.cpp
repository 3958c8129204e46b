// The window's close with a book open, for a 1 MB and a 20 MB book: from the
// close until the main window is gone (the book's state written to the
// recent list, the settings saved, the work files removed). Each book is
// closed twice: as soon as it appears (the rest of a long book still coming
// into the view) and once the whole book is in the view. Needs a display:
// without one it starts its own virtual display. Each figure comes from a
// fresh process (this program started again), the median of three.
#include <wx/frame.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apps/Foliocrafter/start/ProgramStart.h"
#include "bench/ViewRuns.h"
#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/TempProgramFolder.h"
#include "mainwin/forms/Form1.h"
#include "platform/webview/WebViewSurface.h"

namespace {

// One run in this process: starts the program on the book, waits until it
// appears (whole: until all of it is in the view), closes the window and
// prints "close-seconds closed" (closed 0: the window was still up after
// two minutes).
int RunOnce(size_t size, bool whole) {
    if (!viewruns::StartWx()) return 1;
    core::TempProgramFolder folder;
    const std::string book = folder / "book.html0";
    core::WriteWholeFile(book, viewruns::Book(size));
    mainwin::Form1* form = mainwin::StartFoliocrafter({folder.Fs(), {core::ToFsPath(book)}});
    bool up = webview::WebViewSurface::PumpUntil([&] { return form->ReadyCount() >= 1; }, 120000);
    if (up && whole)
        up =
            webview::WebViewSurface::PumpUntil([&] { return !form->BookView().Partial(); }, 120000);
    wxWeakRef<mainwin::Form1> window(form);
    const auto start = std::chrono::steady_clock::now();
    form->Close();
    const bool closed = webview::WebViewSurface::PumpUntil([&] { return !window; }, 120000);
    std::printf("%.3f %d\n", viewruns::SecondsSince(start), up && closed ? 1 : 0);
    core::Instances().Release();
    viewruns::ExitRun(folder, 0);
}

struct Figure {
    double Seconds = 0;
    bool Closed = true;
};

Figure MedianClose(const std::string& self, size_t size, bool whole) {
    std::vector<double> seconds;
    Figure f;
    for (int i = 0; i < 3; ++i) {
        double s = 0;
        int closed = 0;
        std::sscanf(viewruns::ChildOutput(self, whole ? "--whole" : "--run", size).c_str(),
                    "%lf %d", &s, &closed);
        seconds.push_back(s);
        f.Closed = f.Closed && closed == 1;
    }
    std::sort(seconds.begin(), seconds.end());
    f.Seconds = seconds[1];
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (viewruns::AskedForCases(argc, argv)) return 0;
    if (argc == 3 && std::strcmp(argv[1], "--run") == 0) return RunOnce(std::stoul(argv[2]), false);
    if (argc == 3 && std::strcmp(argv[1], "--whole") == 0)
        return RunOnce(std::stoul(argv[2]), true);
    const pid_t display = viewruns::StartDisplay();
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    int failed = 0;
    double small = 0, large = 0;
    for (size_t mb : {1, 20}) {
        const Figure loading = MedianClose(self, mb << 20, false);
        const Figure whole = MedianClose(self, mb << 20, true);
        std::printf(
            "%zu MB book: close %.2f s as soon as it appears (the rest still coming)%s, %.2f s "
            "with the whole book in the view%s\n",
            mb, loading.Seconds, loading.Closed ? "" : " (NOT closed)", whole.Seconds,
            whole.Closed ? "" : " (NOT closed)");
        if (!loading.Closed || !whole.Closed) failed = 1;
        (mb == 1 ? small : large) = std::max(loading.Seconds, whole.Seconds);
    }
    std::printf("20 MB close beyond the 1 MB close: %.2f s (goal: under 2 s)\n", large - small);
    if (display) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return failed;
}
