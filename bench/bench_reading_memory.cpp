// What the program holds while a person reads a long book in its window: a
// Spanish novel repeated to 5 and 20 MB, opened as a text through the real
// start-up and laid out whole, then moved about as a reader moves, round
// after round: Ctrl+End, Page Down twenty times, Ctrl+Home, a click into
// the text here and there, the find window's search of a word. The main
// process's resident memory after the open, after each round and its peak
// over all rounds, beside the book's size; with them the seconds from the
// last of the twenty Page Downs until the view stands still at the place it
// was sent to. A run of an hour is too long for a benchmark: memory kept per
// move grows round by round, and the rounds show it. Each size in a fresh
// process (this program started again). Needs a display: without one it
// starts its own virtual display.
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "apps/Foliocrafter/start/ProgramStart.h"
#include "bench/Corpus.h"
#include "bench/ViewRuns.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/TempProgramFolder.h"
#include "mainwin/forms/Form1.h"
#include "platform/webview/BridgeScript.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/wintest/OutsideTypist.h"

namespace {

using viewruns::SecondsSince;
using viewruns::SyncWithServer;

constexpr int Rounds = 8;
constexpr int PageDowns = 20;

bool Pump(const std::function<bool()>& pred, int ms) {
    return webview::WebViewSurface::PumpUntil(pred, ms);
}

// Lets the program run for `ms` milliseconds.
void Run(int ms) {
    const auto start = std::chrono::steady_clock::now();
    Pump([&] { return SecondsSince(start) * 1000 >= ms; }, ms + 1000);
}

long ScrollY(mainwin::Form1* form) {
    std::string y;
    if (!form->BookView().Script("String(Math.round(window.scrollY))", &y) || y.empty()) return -1;
    return std::stol(y);
}

// Waits until the view has done what went to it and the window is no
// longer busy after a jump.
void Settle(mainwin::Form1* form) {
    SyncWithServer();
    Run(50);
    Pump([&] { return !form->BookView().LayingOut(); }, 600000);
    ScrollY(form);
}

bool FocusView(mainwin::Form1* form, wxUIActionSimulator& sim, int y) {
    wxWindow* view = form->BookView().View();
    for (int attempt = 0; attempt < 5; ++attempt) {
        sim.MouseMove(view->ClientToScreen(wxPoint(view->GetSize().x / 2, y)));
        sim.MouseClick();
        view->SetFocus();
        SyncWithServer();
        std::string f;
        if (Pump(
                [&] {
                    return form->BookView().Script("String(document.hasFocus())", &f) &&
                           f == "true";
                },
                1000))
            return true;
    }
    return false;
}

struct PageDownRun {
    // Seconds from the last key until the view stood still; the processor
    // seconds meanwhile (from the first key) of this process (the program
    // with the engine's part that runs in it) and of the engine's processes.
    double Settled = 0, Program = 0, Engine = 0;
};

double ProcessSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Page Down twenty times, as a key held down repeats (30 a second), typed
// from outside the program, until the view stands at the same place for a
// quarter of a second.
PageDownRun PageDownsSettle(const std::function<long()>& scrollY) {
    using ms = std::chrono::milliseconds;
    constexpr unsigned PageDown = 0xff56;
    std::vector<wintest::OutsideTypist::Key> keys;
    for (int i = 0; i < PageDowns; ++i) keys.push_back({PageDown, false, ms(33 * i)});
    const double program = ProcessSeconds(), tree = viewruns::TreeProcessorSeconds(getpid());
    wintest::OutsideTypist typist(keys);
    Pump([&] { return SecondsSince(typist.Start()) * 1000 > 33 * PageDowns; }, 60000);
    const auto last = typist.Start() + typist.Finish().back().Sent;
    long y = scrollY();
    PageDownRun run;
    run.Settled = SecondsSince(last);
    for (auto still = std::chrono::steady_clock::now(); SecondsSince(still) < 0.25;) {
        Run(20);
        const long now = scrollY();
        if (now != y) {
            y = now;
            run.Settled = SecondsSince(last);
            still = std::chrono::steady_clock::now();
        }
        if (SecondsSince(last) > 120) break;
    }
    run.Program = ProcessSeconds() - program;
    run.Engine = viewruns::TreeProcessorSeconds(getpid()) - tree - run.Program;
    return run;
}

// What the program's own allocations hold now, in kB.
long HeapKb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// What one kind of move raised the main process's resident memory to at
// most, above what it held before, in kB; the highest of every round.
// Beside them the highest the process held at all, in kB.
struct StepPeaks {
    long End = 0, Home = 0, PageDowns = 0, Clicks = 0, Find = 0;
    long Highest = 0;
};

template <class Step>
void PeakOfStep(StepPeaks& peaks, long& peak, Step&& step) {
    // The resident high-water mark set back to what the process holds now.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long base = viewruns::StatusKb(getpid(), "VmRSS:");
    step();
    const long high = viewruns::StatusKb(getpid(), "VmHWM:");
    peak = std::max(peak, high - base);
    peaks.Highest = std::max(peaks.Highest, high);
}

// One round of a reader's moves.
PageDownRun MoveAbout(mainwin::Form1* form, wxUIActionSimulator& sim, StepPeaks& peaks) {
    PageDownRun settled;
    PeakOfStep(peaks, peaks.End, [&] {
        sim.Char(WXK_END, wxMOD_CONTROL);
        Settle(form);
    });
    PeakOfStep(peaks, peaks.Home, [&] {
        sim.Char(WXK_HOME, wxMOD_CONTROL);
        Settle(form);
    });
    PeakOfStep(peaks, peaks.PageDowns,
               [&] { settled = PageDownsSettle([&] { return ScrollY(form); }); });
    wxWindow* view = form->BookView().View();
    PeakOfStep(peaks, peaks.Clicks, [&] {
        for (int click = 0; click < 3; ++click) {
            FocusView(form, sim, 60 + (view->GetSize().y - 120) * click / 2);
            Run(100);
        }
    });
    // The find window opened and closed.
    PeakOfStep(peaks, peaks.Find, [&] {
        sim.Char(WXK_F2);
        Settle(form);
        if (cleaner::FindReplaceWbF* find = cleaner::FindReplaceWbF::Instance()) {
            find->Close(true);
            Run(200);
        }
        FocusView(form, sim, 40);
    });
    return settled;
}

// One run in this process on a book of `size` bytes; prints "ok open-seconds
// book-bytes open-rss round-rss... peak-rss page-down-seconds...".
int RunOnce(size_t size) {
    if (!viewruns::StartWx("bench_reading_memory")) return 1;
    core::TempProgramFolder folder;
    const std::string novel = core::ReadWholeFile(benchcorpus::Folder() + "/marianela.txt");
    std::string text;
    while (text.size() < size) text += novel;
    const std::string book = folder / "novela.txt";
    core::WriteWholeFile(book, text);
    const size_t bookBytes = text.size();
    text = std::string();
    viewruns::BoxAnswerer boxes;
    const auto start = std::chrono::steady_clock::now();
    mainwin::Form1* form = mainwin::StartFoliocrafter({folder.Fs(), {core::ToFsPath(book)}});
    const bool open = Pump([&] { return form->ReadyCount() >= 1; }, 300000) &&
                      Pump([&] { return !form->BookView().Partial(); }, 600000) &&
                      ScrollY(form) >= 0;
    const double opened = SecondsSince(start);
    wxUIActionSimulator sim;
    Pump([&] { return !form->LoadStepsPending(); }, 60000);
    const bool focused = open && FocusView(form, sim, 40);
    Run(2000);
    const pid_t self = getpid();
    malloc_trim(0);
    const long openKb = viewruns::StatusKb(self, "VmRSS:");
    const long openPeakKb = viewruns::StatusKb(self, "VmHWM:");
    std::vector<long> roundKb;
    std::vector<PageDownRun> settles;
    const long openHeapKb = HeapKb();
    StepPeaks steps;
    for (int r = 0; focused && r < Rounds; ++r) {
        settles.push_back(MoveAbout(form, sim, steps));
        Run(500);
        // What the allocator keeps free is not held.
        malloc_trim(0);
        roundKb.push_back(viewruns::StatusKb(self, "VmRSS:"));
    }
    const long peakKb = std::max(steps.Highest, openKb);
    const long endHeapKb = HeapKb();
    const bool ok = focused && boxes.Seen.empty() && roundKb.size() == Rounds;
    std::printf("%d %.3f %zu %ld %ld %ld", ok ? 1 : 0, opened, bookBytes, openKb, openPeakKb,
                peakKb);
    for (long kb : roundKb) std::printf(" %ld", kb);
    for (const PageDownRun& s : settles) std::printf(" %.3f", s.Settled);
    std::printf(" %ld %ld %ld %ld %ld", steps.End, steps.Home, steps.PageDowns, steps.Clicks,
                steps.Find);
    double program = 0, engine = 0;
    for (const PageDownRun& s : settles) {
        program += s.Program;
        engine += s.Engine;
    }
    const double rounds = std::max<size_t>(settles.size(), 1);
    std::printf(" %ld %ld %.3f %.3f\n", openHeapKb, endHeapKb, program / rounds, engine / rounds);
    core::Instances().Release();
    viewruns::ExitRun(folder, ok ? 0 : 1);
}

// The novel's paragraphs as a page of the window's shape, `size` bytes.
std::string NovelPage(const std::string& novel, size_t size) {
    std::string page =
        "<HTML><HEAD><META charset=windows-1252></HEAD><BODY style=\"FONT-WEIGHT:normal; "
        "FONT-SIZE:3; MARGIN-BOTTOM:245px\">";
    while (page.size() < size) {
        for (size_t from = 0; from < novel.size() && page.size() < size;) {
            size_t end = novel.find("\r\n\r\n", from);
            if (end == std::string::npos) end = novel.size();
            std::string paragraph = novel.substr(from, end - from);
            std::replace(paragraph.begin(), paragraph.end(), '\r', ' ');
            std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
            page += "\r\n<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + paragraph + "</DIV>";
            from = end + 4;
        }
    }
    return page + "\r\n</BODY></HTML>";
}

// The engine alone on the same text: a bare view of the novel's page in
// design mode (with the program's page script in it when `bridge`), Page
// Down twenty times from a click at the top; prints "settled main-seconds
// engine-seconds".
int RunBare(size_t size, bool bridge) {
    if (!viewruns::StartWx("bench_reading_memory")) return 1;
    core::TempProgramFolder folder;
    const std::string file = folder.Fs() + "/page.htm";
    core::WriteWholeFile(
        core::FromFsPath(file),
        NovelPage(core::ReadWholeFile(benchcorpus::Folder() + "/marianela.txt"), size));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(900, 700));
    wxWebView* view = wxWebView::New(frame, wxID_ANY);
    frame->Show();
    frame->Raise();
    bool loaded = false;
    view->Bind(wxEVT_WEBVIEW_LOADED,
               [&](wxWebViewEvent& e) { loaded = loaded || e.GetURL().Contains("page.htm"); });
    view->LoadURL(wxString::FromUTF8(("file://" + file).c_str()));
    std::string answer;
    const bool shown =
        Pump([&] { return loaded; }, 300000) &&
        webview::RunViewScript(view, "String(document.body.scrollHeight)", &answer, 300000) &&
        (!bridge || (webview::RunViewScript(view, webview::BridgeScript, &answer, 60000) &&
                     webview::RunViewScript(view, "fc.adopt(true, 1, false)", &answer, 60000))) &&
        webview::RunViewScript(view, "document.designMode='on'", &answer, 60000);
    wxUIActionSimulator sim;
    for (int attempt = 0; shown && attempt < 5 && answer != "true"; ++attempt) {
        sim.MouseMove(view->ClientToScreen(wxPoint(200, 40)));
        sim.MouseClick();
        SyncWithServer();
        Pump(
            [&] {
                return webview::RunViewScript(view, "String(document.hasFocus())", &answer, 2000) &&
                       answer == "true";
            },
            2000);
    }
    malloc_trim(0);
    const long beforeKb = viewruns::StatusKb(getpid(), "VmRSS:");
    const long heapKb = HeapKb();
    const PageDownRun run = PageDownsSettle([&] {
        std::string y;
        return webview::RunViewScript(view, "String(Math.round(window.scrollY))", &y, 600000) &&
                       !y.empty()
                   ? std::stol(y)
                   : -1L;
    });
    Run(500);
    malloc_trim(0);
    std::printf("%.3f %.3f %.3f %ld %ld %ld %ld\n", answer == "true" ? run.Settled : -1.0,
                run.Program, run.Engine, beforeKb, viewruns::StatusKb(getpid(), "VmRSS:"), heapKb,
                HeapKb());
    viewruns::ExitRun(folder, 0);
}

bool PrintSize(const std::string& self, size_t mb) {
    const std::string out = viewruns::ChildOutput(self, "--run", mb << 20);
    std::vector<double> v;
    int ok = 0;
    size_t at = 0;
    for (std::string word; at < out.size();) {
        const size_t end = std::min(out.find_first_of(" \n", at), out.size());
        word = out.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        if (v.empty() && ok == 0 && word == "1" && at <= 2) ok = 1;
        v.push_back(std::atof(word.c_str()));
    }
    constexpr size_t Fixed = 6;
    if (v.size() < Fixed + 2 * Rounds + 9) {
        std::printf("%zu MB book: FAILED (%s)\n", mb, out.c_str());
        return false;
    }
    const double bookMb = v[2] / (1 << 20);
    const auto mbOf = [](double kb) { return kb / 1024; };
    const double openMb = mbOf(v[3]), peakMb = mbOf(v[5]);
    double maxSettle = 0, sumSettle = 0;
    for (int r = 0; r < Rounds; ++r) {
        maxSettle = std::max(maxSettle, v[Fixed + Rounds + r]);
        sumSettle += v[Fixed + Rounds + r];
    }
    std::printf(
        "%.1f MB book (opened and laid out whole in %.2f s): main process %.0f MB after the "
        "open (its peak %.0f MB); after each of %d rounds of moving about:",
        bookMb, v[1], openMb, mbOf(v[4]), Rounds);
    for (int r = 0; r < Rounds; ++r) std::printf(" %.0f", mbOf(v[Fixed + r]));
    std::printf(
        " MB; peak %.0f MB, %.1f times the book above the open; the last round %+.1f MB on the "
        "first; Page Down x%d stands still %.2f s after the last key (worst %.2f s); the most "
        "each kind of move rose above what the process held before it: Ctrl+End %.0f MB, "
        "Ctrl+Home %.0f MB, Page Down x%d %.0f MB, three clicks %.0f MB, the find window %.0f "
        "MB; the program's own allocations %.0f MB after the open, %.0f MB after the rounds; "
        "processor seconds over the twenty keys until the view stood still: %.2f in the main "
        "process (the program and the engine's part in it), %.2f in the engine's processes%s\n",
        peakMb, (peakMb - openMb) / bookMb, mbOf(v[Fixed + Rounds - 1] - v[Fixed]), PageDowns,
        sumSettle / Rounds, maxSettle, mbOf(v[Fixed + 2 * Rounds]), mbOf(v[Fixed + 2 * Rounds + 1]),
        PageDowns, mbOf(v[Fixed + 2 * Rounds + 2]), mbOf(v[Fixed + 2 * Rounds + 3]),
        mbOf(v[Fixed + 2 * Rounds + 4]), mbOf(v[Fixed + 2 * Rounds + 5]),
        mbOf(v[Fixed + 2 * Rounds + 6]), v[Fixed + 2 * Rounds + 7], v[Fixed + 2 * Rounds + 8],
        ok ? "" : " (FAILED: a message box stood in the way)");
    for (const bool bridge : {false, true}) {
        double settled = -1, program = 0, engine = 0;
        long before = 0, after = 0, heapBefore = 0, heapAfter = 0;
        std::sscanf(
            viewruns::ChildOutput(self, bridge ? "--bare-bridge" : "--bare", mb << 20).c_str(),
            "%lf %lf %lf %ld %ld %ld %ld", &settled, &program, &engine, &before, &after,
            &heapBefore, &heapAfter);
        std::printf(
            "  a bare view of the same text in design mode%s: Page Down x%d stands still %.2f s "
            "after the last key; processor seconds %.2f in the main process, %.2f in the "
            "engine's; the main process %.0f MB before the keys, %.0f MB after (its "
            "allocations %.0f and %.0f MB)\n",
            bridge ? " with the program's page script" : "", PageDowns, settled, program, engine,
            mbOf(before), mbOf(after), mbOf(heapBefore), mbOf(heapAfter));
    }
    std::fflush(stdout);
    return ok == 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (viewruns::AskedForCases(argc, argv)) return 0;
    if (benchcorpus::Folder().empty()) {
        benchcorpus::SayMissing();
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--run") return RunOnce(std::stoul(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--bare") return RunBare(std::stoul(argv[2]), false);
    if (argc == 3 && std::string(argv[1]) == "--bare-bridge")
        return RunBare(std::stoul(argv[2]), true);
    const pid_t display = viewruns::StartDisplay();
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    int failed = 0;
    for (size_t mb : {5, 20})
        if (!PrintSize(self, mb)) failed = 1;
    if (display) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return failed;
}
