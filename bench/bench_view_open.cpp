// The window's open of a book, from the program's start to the painted view
// (the book appears), for a 1 MB and a 5 MB book, with the memory the book
// costs over the program's own base (the main process and the engine's
// processes: resident sizes once the book is whole, and the peaks of the
// open), and the time until the whole book is in the
// view and laid out (complete), the rest coming in while the program idles. Beside it, the
// engine alone: a bare web view, the same book as a plain page, from the
// load to the painted view and to the whole book laid out. Needs a display:
// without one it starts its own virtual display. Each figure comes from a
// fresh process (this program started again), the median of three.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "apps/Foliocrafter/start/ProgramStart.h"
#include "bench/PeakMemory.h"
#include "bench/ViewRuns.h"
#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/TempProgramFolder.h"
#include "mainwin/forms/Form1.h"
#include "platform/webview/WebViewSurface.h"

extern char** environ;

namespace {

using viewruns::Book;
using viewruns::ChildOutput;
using viewruns::SecondsSince;
using viewruns::StartDisplay;
using viewruns::StartWx;
using viewruns::StatusKb;
using viewruns::TreeStatusKb;

long ResidentKb(pid_t pid) {
    return StatusKb(pid, "VmRSS:");
}

// A script's answer once the view has done it: a layout question waits for
// the layout of everything in the page.
bool RunScript(wxWebView* view, const char* js) {
    wxString out;
    return view->RunScript(js, &out);
}

// One run in this process: starts the program (on the book when a size is
// given), waits for the painted view and prints "seconds main-kB tree-kB
// painted whole-seconds data-kB main-peak-kB tree-peak-kB" (the resident
// sizes once the book is whole, and their peaks since the start).
int RunOnce(size_t size) {
    if (!StartWx()) return 1;
    core::TempProgramFolder folder;
    std::vector<std::string> args;
    if (size) {
        const std::string book = folder / "book.html0";
        core::WriteWholeFile(book, Book(size));
        args.push_back(core::ToFsPath(book));
    }
    // The peak counts from here: the book made above is not the program's.
    peakmemory::ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    mainwin::Form1* form = mainwin::StartFoliocrafter({folder.Fs(), args});
    const bool ready =
        webview::WebViewSurface::PumpUntil([&] { return form->ReadyCount() >= 1; }, 120000);
    wxImage shot;
    const bool painted = ready && form->BookView().CapturePage({0, 0, 64, 64}, shot, 60000);
    const double seconds = SecondsSince(start);
    // The rest of the book comes in while the program idles; then the layout
    // of the whole book is asked for.
    const bool whole =
        painted &&
        webview::WebViewSurface::PumpUntil([&] { return !form->BookView().Partial(); }, 120000) &&
        form->BookView().Script("document.body.scrollHeight");
    const double wholeSeconds = whole ? SecondsSince(start) : 0;
    webview::WebViewSurface::PumpUntil([] { return false; }, 500);
    std::printf("%.3f %ld %ld %d %.3f %ld %ld %ld\n", seconds, ResidentKb(getpid()),
                TreeStatusKb(getpid(), "VmRSS:"), painted ? 1 : 0, wholeSeconds,
                StatusKb(getpid(), "RssAnon:"), StatusKb(getpid(), "VmHWM:"),
                TreeStatusKb(getpid(), "VmHWM:"));
    core::Instances().Release();
    viewruns::ExitRun(folder, 0);
}

// The engine alone, in this process: a bare web view loads the book as a
// plain page; prints "view-seconds painted-seconds whole-seconds painted".
int RunBare(size_t size) {
    if (!StartWx()) return 1;
    core::TempProgramFolder folder;
    const std::string page = folder / "page.html";
    core::WriteWholeFile(page, Book(size, "<HEAD><META charset=windows-1251></HEAD>"));
    auto start = std::chrono::steady_clock::now();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(1000, 760));
    wxWebView* view = wxWebView::New(frame, wxID_ANY);
    frame->Show();
    bool up = false, loaded = false;
    view->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent& e) {
        up = true;
        loaded = loaded || e.GetURL().Contains("page.html");
    });
    // The view is up when its first (blank) page has loaded.
    webview::WebViewSurface::PumpUntil([&] { return up; }, 60000);
    const double viewSeconds = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    view->LoadURL(wxString::FromUTF8(("file://" + core::ToFsPath(page)).c_str()));
    wxImage shot;
    const bool painted = webview::WebViewSurface::PumpUntil([&] { return loaded; }, 120000) &&
                         webview::CaptureView(view, {0, 0, 64, 64}, shot, 60000);
    const double seconds = SecondsSince(start);
    const bool whole = painted && RunScript(view, "document.body.scrollHeight");
    std::printf("%.3f %.3f %.3f %d\n", viewSeconds, seconds, whole ? SecondsSince(start) : 0,
                painted ? 1 : 0);
    viewruns::ExitRun(folder, 0);
}

struct Figures {
    double Seconds = 0, WholeSeconds = 0;
    long MainKb = 0, TreeKb = 0, DataKb = 0, MainPeakKb = 0, TreePeakKb = 0;
    bool Painted = false;
};

Figures Child(const std::string& self, size_t size) {
    Figures f;
    int painted = 0;
    std::sscanf(ChildOutput(self, "--run", size).c_str(), "%lf %ld %ld %d %lf %ld %ld %ld",
                &f.Seconds, &f.MainKb, &f.TreeKb, &painted, &f.WholeSeconds, &f.DataKb,
                &f.MainPeakKb, &f.TreePeakKb);
    f.Painted = painted == 1;
    return f;
}

// The median of each figure over three fresh runs: a fresh program's
// resident size varies by a megabyte or so from run to run.
Figures MedianChild(const std::string& self, size_t size) {
    std::vector<Figures> runs;
    for (int i = 0; i < 3; ++i) runs.push_back(Child(self, size));
    auto median = [&](auto field) {
        std::vector<std::remove_cvref_t<decltype(runs[0].*field)>> v;
        for (const Figures& f : runs) v.push_back(f.*field);
        std::sort(v.begin(), v.end());
        return v[1];
    };
    Figures m;
    m.Seconds = median(&Figures::Seconds);
    m.WholeSeconds = median(&Figures::WholeSeconds);
    m.MainKb = median(&Figures::MainKb);
    m.TreeKb = median(&Figures::TreeKb);
    m.DataKb = median(&Figures::DataKb);
    m.MainPeakKb = median(&Figures::MainPeakKb);
    m.TreePeakKb = median(&Figures::TreePeakKb);
    m.Painted = std::all_of(runs.begin(), runs.end(), [](const Figures& f) { return f.Painted; });
    return m;
}

// The engine alone on the book: its seconds from the load to the painted
// view; 0 when it painted nothing.
double PrintBare(const std::string& self, size_t mb) {
    double view = 0, seconds = 0, whole = 0;
    int painted = 0;
    std::sscanf(ChildOutput(self, "--bare", mb << 20).c_str(), "%lf %lf %lf %d", &view, &seconds,
                &whole, &painted);
    std::printf(
        "engine alone, %zu MB book as a plain page in a bare view (up in %.2f s): %.2f s from the "
        "load to the painted view%s, %.2f s to the whole book laid out\n",
        mb, view, seconds, painted == 1 ? "" : " (NOT painted)", whole);
    return painted == 1 ? seconds : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (viewruns::AskedForCases(argc, argv)) return 0;
    if (argc == 3 && std::string(argv[1]) == "--run") return RunOnce(std::stoul(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--bare") return RunBare(std::stoul(argv[2]));
    const pid_t display = StartDisplay();
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const Figures base = MedianChild(self, 0);
    std::printf(
        "program base (blank page): %.2f s to the painted view, %ld kB main, %ld kB with "
        "the engine's processes; peak %ld kB main, %ld kB with the engine's processes\n",
        base.Seconds, base.MainKb, base.TreeKb, base.MainPeakKb, base.TreePeakKb);
    int failed = 0;
    double bigAppears = 0;
    for (size_t mb : {1, 5}) {
        const size_t size = mb << 20;
        const Figures f = MedianChild(self, size);
        const double overMain = (f.MainKb - base.MainKb) * 1024.0 / static_cast<double>(size);
        const double overTree = (f.TreeKb - base.TreeKb) * 1024.0 / static_cast<double>(size);
        const double overData = (f.DataKb - base.DataKb) * 1024.0 / static_cast<double>(size);
        const double peakMain =
            (f.MainPeakKb - base.MainPeakKb) * 1024.0 / static_cast<double>(size);
        const double peakTree =
            (f.TreePeakKb - base.TreePeakKb) * 1024.0 / static_cast<double>(size);
        std::printf(
            "%zu MB book: appears %.2f s from start (painted view%s), complete %.2f s (the whole "
            "book in the view and laid out); memory over the base once whole: %.1fx the book "
            "(main process; %.1fx its data alone), %.1fx (with the engine's processes); peak "
            "memory of the open over the base's peak: %.1fx the book (main process), %.1fx (with "
            "the engine's processes, each one's peak)\n",
            mb, f.Seconds, f.Painted ? "" : " (NOT painted)", f.WholeSeconds, overMain, overData,
            overTree, peakMain, peakTree);
        if (!f.Painted) failed = 1;
        bigAppears = f.Seconds;
    }
    const double engine = PrintBare(self, 5);
    if (engine > 0)
        std::printf("5 MB book appears in %.2fx the engine's own load of the page\n",
                    bigAppears / engine);
    else
        failed = 1;
    if (display) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return failed;
}
