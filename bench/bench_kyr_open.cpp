// Kyr's open of a real novel (the corpus's, as another tool writes it, its
// chapters repeated to 1 and 5 MB): from "Kyr book.fb2" to the book shown
// and painted in the editor ("document complete"), with the peak memory of
// the open over Kyr's blank start (its process, and with the engine's
// processes) as a ratio to the book. Beside it the engine alone: a bare web
// view loads the same source-view page and paints it (the whole page, where
// Kyr shows its first part and takes the rest in while it idles, so the two
// times are not subtracted). Then the growth from 1 to 5 MB. Needs a display:
// without one it starts its own virtual display.
// Each figure is the median of three fresh processes (this program started
// again).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Corpus.h"
#include "bench/KyrNovels.h"
#include "bench/PeakMemory.h"
#include "bench/ViewRuns.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "kyr/KyrSettings.h"
#include "kyr/KyrState.h"
#include "kyr/SourceView.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/KyrProgramStart.h"
#include "kyr/tests/CorpusNovel.h"
#include "platform/webview/WebViewSurface.h"

namespace {

namespace fs = std::filesystem;
using kyrnovels::Message;
using kyrnovels::NovelOfSize;
using kyrnovels::PutSchemas;
using viewruns::ChildOutput;
using viewruns::SecondsSince;

// The processor time of this process: Kyr's own work (its conversion, its
// document model, the window toolkit's side of the view), not the engine's
// processes.
double ProcessSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One open in this process (size 0: Kyr started on no book, its blank
// start); prints "seconds painted ready-seconds own-processor-seconds
// book-bytes view-page-bytes main-peak-kB tree-peak-kB" (ready: "document
// complete", the book in Kyr's document model and the editor on; the peaks
// are the resident high-water marks of Kyr's process and the sum of each of
// the engine's processes' own).
int RunKyr(size_t size) {
    if (!viewruns::StartWx("bench_kyr_open")) return 1;
    core::TempProgramFolder folder;
    PutSchemas(folder);
    std::vector<std::string> args;
    size_t bookBytes = 0;
    if (size) {
        const std::string book = folder.Fs() + "/book.fb2";
        const std::string novel = NovelOfSize(size);
        bookBytes = novel.size();
        core::WriteWholeFile(core::FromFsPath(book), novel);
        args.push_back(book);
    }
    // The peak counts from here: the book made above is not Kyr's.
    peakmemory::ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    const double processor = ProcessSeconds();
    kyr::StartKyr({folder.Fs(), args});
    kyr::Form1* form = kyr::Form1::Instance();
    const bool ready =
        form && (!size || webview::WebViewSurface::PumpUntil(
                              [&] { return Message(*form) == "document complete"; }, 120000));
    const double readyAt = SecondsSince(start);
    wxImage shot;
    const bool painted = ready && form->View().CapturePage({0, 0, 64, 64}, shot, 60000);
    const double seconds = SecondsSince(start);
    webview::WebViewSurface::PumpUntil([] { return false; }, 500);
    std::error_code ec;
    const auto viewBytes = size ? fs::file_size(core::ToFsPath(kyr::Kyr().CurrentViewFile), ec) : 0;
    std::printf("%.3f %d %.3f %.3f %zu %ju %ld %ld\n", seconds, painted ? 1 : 0, readyAt,
                ProcessSeconds() - processor, bookBytes, static_cast<uintmax_t>(ec ? 0 : viewBytes),
                viewruns::StatusKb(getpid(), "VmHWM:"), viewruns::TreeStatusKb(getpid(), "VmHWM:"));
    viewruns::ExitRun(folder, 0);
}

// The engine alone on the same source-view page, from a fresh view to the
// painted page; prints "seconds painted".
int RunBare(size_t size) {
    if (!viewruns::StartWx("bench_kyr_open")) return 1;
    core::TempProgramFolder folder;
    kyr::InitKyrDefinitions(folder.Path());
    kyr::RestoreKyrSettings(true);
    std::string page = NovelOfSize(size);
    kyr::ConvertFb2XmlToHtml(page, false);
    const std::string file = folder.Fs() + "/page.htm";
    core::WriteWholeFile(core::FromFsPath(file), page);
    // From the view's creation, as Kyr's figure counts its own.
    const auto start = std::chrono::steady_clock::now();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(700, 500));
    wxWebView* view = wxWebView::New(frame, wxID_ANY);
    frame->Show();
    bool loaded = false;
    view->Bind(wxEVT_WEBVIEW_LOADED,
               [&](wxWebViewEvent& e) { loaded = loaded || e.GetURL().Contains("page.htm"); });
    view->LoadURL(wxString::FromUTF8(("file://" + file).c_str()));
    wxImage shot;
    const bool painted = webview::WebViewSurface::PumpUntil([&] { return loaded; }, 120000) &&
                         webview::CaptureView(view, {0, 0, 64, 64}, shot, 60000);
    std::printf("%.3f %d\n", SecondsSince(start), painted ? 1 : 0);
    viewruns::ExitRun(folder, 0);
}

// The figures of one run: its wall time to the painted book, and for Kyr
// the time to "document complete", its own processor time, the book's and
// the view page's bytes and the peaks.
struct Run {
    double Seconds = -1, Ready = 0, Own = 0;
    size_t BookBytes = 0, ViewBytes = 0;
    long MainPeakKb = 0, TreePeakKb = 0;
};

// The run of median time of three fresh runs; a negative time when one did
// not paint.
Run Median(const std::string& self, const char* mode, size_t size) {
    std::vector<Run> runs;
    for (int i = 0; i < 3; ++i) {
        Run r;
        int painted = 0;
        std::sscanf(ChildOutput(self, mode, size).c_str(), "%lf %d %lf %lf %zu %zu %ld %ld",
                    &r.Seconds, &painted, &r.Ready, &r.Own, &r.BookBytes, &r.ViewBytes,
                    &r.MainPeakKb, &r.TreePeakKb);
        if (painted != 1) return {};
        runs.push_back(r);
    }
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.Seconds < b.Seconds; });
    return runs[1];
}

}  // namespace

int main(int argc, char** argv) {
    if (viewruns::AskedForCases(argc, argv)) return 0;
    if (benchcorpus::Folder().empty()) {
        benchcorpus::SayMissing();
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--kyr") return RunKyr(std::stoul(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--bare") return RunBare(std::stoul(argv[2]));
    const pid_t display = viewruns::StartDisplay();
    const std::string self = fs::canonical("/proc/self/exe").string();
    int failed = 0;
    double opens[2] = {0, 0};
    const size_t sizes[2] = {1, 5};
    const Run blank = Median(self, "--kyr", 0);
    if (blank.Seconds < 0) {
        std::printf("Kyr's blank start: NOT painted\n");
        failed = 1;
    } else {
        std::printf(
            "Kyr's blank start (no book): %.2f s to the painted view; peak %ld kB (its "
            "process), %ld kB (with the engine's processes)\n",
            blank.Seconds, blank.MainPeakKb, blank.TreePeakKb);
    }
    for (int i = 0; i < 2 && !failed; ++i) {
        const size_t size = sizes[i] << 20;
        const Run kyrRun = Median(self, "--kyr", size);
        opens[i] = kyrRun.Seconds;
        const double bare = Median(self, "--bare", size).Seconds;
        if (opens[i] < 0 || bare < 0) {
            std::printf("%zu MB novel: NOT painted\n", sizes[i]);
            failed = 1;
            continue;
        }
        const auto book = static_cast<double>(kyrRun.BookBytes);
        std::printf(
            "%zu MB novel: Kyr opens it in %.2f s (its start to the painted book in edit mode; "
            "%.2f s to \"document complete\", then %.2f s until the view has painted it), of "
            "which %.2f s are Kyr's own processor time (its conversion, its document model and "
            "the toolkit's side of the view; the engine's processes not counted); a fresh bare "
            "view loads and paints its whole source view in %.2f s\n",
            sizes[i], opens[i], kyrRun.Ready, opens[i] - kyrRun.Ready, kyrRun.Own, bare);
        std::printf(
            "%zu MB novel: the source view's page is %.1fx the book; peak memory of the open over "
            "the blank start's peak: %.1fx the book (Kyr's process), %.1fx (with the engine's "
            "processes, each one's peak)\n",
            sizes[i], static_cast<double>(kyrRun.ViewBytes) / book,
            static_cast<double>(kyrRun.MainPeakKb - blank.MainPeakKb) * 1024.0 / book,
            static_cast<double>(kyrRun.TreePeakKb - blank.TreePeakKb) * 1024.0 / book);
    }
    if (!failed) std::printf("growth from 1 to 5 MB: %.1fx the open\n", opens[1] / opens[0]);
    if (display) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return failed;
}
