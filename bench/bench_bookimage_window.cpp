// Book Image's pages through its real window, two ways. "paging": the
// pagination window lays the page file out in the web view at a device's
// page size, and each page is photographed from the view and the view
// stepped to the next page (the pictures are not processed or packed).
// "make": the whole make as a person starts it, the Book Image dialog's Make
// button on a book of the program (the page file prepared from it, the
// pages photographed, processed and listed, then packed for the REB1100,
// whose book holds too few pictures for these books: the pack is refused).
// Books of 1 MB as 2,000 paragraphs and as 20 (of 50 KB, as a book without
// its paragraph marks comes in), and 5 MB as 100 such paragraphs: the pages
// per second of the first and of the last tenth of the pages (wall time,
// the view's web process works for it) should stay within 2x of each other.
// Each book in a fresh process (this program started again); a run stops
// after four minutes and then gives the tenths of the pages made so far.
// Needs a display: without one it starts its own virtual display.
#include <signal.h>
#include <sys/wait.h>
#include <wx/button.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ViewRuns.h"
#include "bookimage/BookImageState.h"
#include "bookimage/PageCapture.h"
#include "bookimage/PageHtml.h"
#include "bookimage/Pagination.h"
#include "bookimage/PictureMakers.h"
#include "bookimage/forms/BookImgF.h"
#include "bookimage/forms/BookImgPageF.h"
#include "bookimage/forms/PageWindows.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/html/Dom.h"
#include "platform/imaging/Imaging.h"
#include "platform/webview/WebViewSurface.h"

namespace {

using viewruns::SecondsSince;

constexpr double RunBoundSeconds = 240;

// `megabytes` of text in `paragraphs` paragraphs of Book Image's page file;
// a few letters outside ASCII in every sentence.
std::string PageBody(int megabytes, int paragraphs) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    const std::string sentence =
        "Early in the morning the sun rose over the for\xEAst, and the river lay quiet under "
        "the bridge while the boats waited at the caf\xE9. ";
    std::string body;
    body.reserve(size + 4096);
    for (int n = 0; n < paragraphs; ++n) {
        body += "<DIV align=justify>";
        const size_t end = body.size() + size / static_cast<size_t>(paragraphs);
        while (body.size() < end) body += sentence;
        body += "</DIV>\r\n";
    }
    return body;
}

void WritePageFiles(int megabytes, int paragraphs) {
    const float margin = 4 * 448;
    core::WriteWholeFile(core::Globals().BookImageIniPage,
                         bookimage::PageHead(margin) + PageBody(megabytes, paragraphs) +
                             bookimage::EndMark + "</BODY></HTML>");
    core::WriteWholeFile(core::Globals().BookImageIniEmptyPage,
                         bookimage::PageHead(margin) + "</BODY></HTML>");
}

void SetPageSettings() {
    auto& s = core::Settings();
    s.BookImgHideWindow = 0;
    s.BookImgPageWidth = 318;
    s.BookImgPageHeight = 448;
    s.BookImgRotateAngle = 0;
    s.BookImgPageBreaks = 0;
    s.BookImgFontName = "DejaVu Sans";
}

// The make's hand-over: photographs each page and steps on, keeping the
// time at the start of each page.
struct Paging : bookimage::IPageHandOver {
    std::vector<double> At;
    bool Ended = false, Done = false, PicturesOk = true;
    void CaptureBookImagePages(bool) override {
        const bookimage::PaginationState& p = bookimage::BookImage().Pages;
        html::Document& doc = *bookimage::BookImgPageF::Current()->BookImgFileDoc();
        const int end = doc.GetElementById("fileend")->OffsetTop();
        const auto start = std::chrono::steady_clock::now();
        At = {0};
        for (;;) {
            imaging::Picture page;
            PicturesOk = PicturesOk && bookimage::CaptureSteps().TakePage &&
                         bookimage::CaptureSteps().TakePage(page);
            Ended = bookimage::PageDown() || p.PageScrollTop >= end;
            At.push_back(SecondsSince(start));
            if (Ended || At.back() > RunBoundSeconds) break;
        }
        Done = true;
    }
};

// The make's own page loop, the time at the start of each page kept from
// its page progress (and once more at its end); stopped after the bound.
struct TimedMake : bookimage::IPageHandOver {
    std::vector<double> At;
    bool Ended = false;
    void CaptureBookImagePages(bool batch) override {
        bookimage::CaptureHooks& h = bookimage::CaptureSteps();
        const auto shown = h.ShowPageProgress;
        const auto start = std::chrono::steady_clock::now();
        h.ShowPageProgress = [this, shown, start](const std::string& text) {
            At.push_back(SecondsSince(start));
            if (At.back() > RunBoundSeconds) bookimage::BookImage().BookImgStopRequested = true;
            if (shown) shown(text);
        };
        bookimage::CaptureBookImagePages(batch);
        Ended = !bookimage::BookImage().BookImgStopRequested;
    }
    void ShowPreviewWindow() override {}
};

std::string BookText(int megabytes, int paragraphs) {
    return "<HTML><BODY>" + PageBody(megabytes, paragraphs) + "</BODY></HTML>";
}

// The program's state of a first start in a temporary folder.
void StartProgramState() {
    core::InitGlobalDefinitions();
    core::ResetSettings();
    core::SettingsHost host;
    core::RestoreSettings(host, true, false);
    core::MakeDir(core::Globals().TmpOutFolder);
    bookimage::ResetBookImage();
    bookimage::ResetPictureMakers();
    bookimage::ResetCaptureSteps();
    SetPageSettings();
}

// Paging alone: the pagination window and the photographs.
bool PageOnly(int megabytes, int paragraphs, std::vector<double>& at, bool& ended) {
    WritePageFiles(megabytes, paragraphs);
    Paging paging;
    bookimage::PageHandOver().Use(&paging);
    bookimage::BookImage().BookImgMaking = true;
    bookimage::BookImgPageF::Show(nullptr);
    webview::WebViewSurface::PumpUntil([&] { return paging.Done; }, 900000);
    at = paging.At;
    ended = paging.Ended;
    return paging.Done && paging.PicturesOk;
}

// The whole make, from the dialog's Make button.
bool MakeFromTheDialog(int megabytes, int paragraphs, std::vector<double>& at, bool& ended) {
    core::Settings().BookImgDeviceType = "REB1100";
    core::CurrentBookFile() = core::JoinPath(core::Core().ProgramFolder, "book.html0");
    core::WriteWholeFile(core::CurrentBookFile(), BookText(megabytes, paragraphs));
    bookimage::BookImgF* w = bookimage::BookImgF::Show(nullptr);
    webview::WebViewSurface::PumpUntil([] { return false; }, 500);
    const std::string out = bookimage::BookImage().BookImageOutputPath;
    bookimage::PaginationWindowOpener pagination;
    TimedMake make;
    bookimage::PaginationWindow().Use(&pagination);
    bookimage::PageHandOver().Use(&make);
    wxCommandEvent click(wxEVT_BUTTON, w->MakeFileB->GetId());
    click.SetEventObject(w->MakeFileB);
    w->MakeFileB->GetEventHandler()->ProcessEvent(click);
    const auto& b = bookimage::BookImage();
    webview::WebViewSurface::PumpUntil(
        [&] { return !make.At.empty() && !b.BookImgMaking && !b.BookImageBusy; }, 900000);
    at = make.At;
    ended = make.Ended;
    // The device's book holds so many pictures at most: a long book's pack is
    // refused after its pages (the error log says why), which is no concern here.
    const std::string log = core::ReadWholeFile(core::Core().ErrorLogFile);
    if (!core::FileExists(out) && !log.empty()) std::fprintf(stderr, "not packed: %s", log.c_str());
    return !out.empty();
}

// One book in this process; prints "ok ended pages first-per-s last-per-s
// seconds".
int RunOnce(const std::string& way, int megabytes, int paragraphs) {
    if (!viewruns::StartWx("bench_bookimage_window")) return 1;
    core::TempProgramFolder folder;
    StartProgramState();
    viewruns::BoxAnswerer boxes;
    std::vector<double> at;
    bool ended = false;
    const bool ran = way == "make" ? MakeFromTheDialog(megabytes, paragraphs, at, ended)
                                   : PageOnly(megabytes, paragraphs, at, ended);
    const size_t pages = at.size() > 1 ? at.size() - 1 : 0, tenth = std::max<size_t>(1, pages / 10);
    const bool ok = ran && pages > tenth && boxes.Seen.empty();
    const double first = ok ? static_cast<double>(tenth) / std::max(1e-9, at[tenth] - at[0]) : 0;
    const double last =
        ok ? static_cast<double>(tenth) / std::max(1e-9, at[pages] - at[pages - tenth]) : 0;
    std::printf("%d %d %zu %.3f %.3f %.3f\n", ok ? 1 : 0, ended ? 1 : 0, pages, first, last,
                pages ? at[pages] - at[0] : 0.0);
    viewruns::ExitRun(folder, ok ? 0 : 1);
}

bool PrintBook(const std::string& self, const std::string& way, int megabytes, int paragraphs) {
    int ok = 0, ended = 0;
    size_t pages = 0;
    double first = 0, last = 0, seconds = 0;
    const std::string out = viewruns::ChildOutput(
        self, {"--run", way, std::to_string(megabytes), std::to_string(paragraphs)});
    std::sscanf(out.c_str(), "%d %d %zu %lf %lf %lf", &ok, &ended, &pages, &first, &last, &seconds);
    std::printf(
        "%s, %d MB as %d paragraphs: %zu pages in %.1f s%s, %.1f pages/s over the first tenth, "
        "%.1f over the last (%.2fx)%s\n",
        way.c_str(), megabytes, paragraphs, pages, seconds,
        ended ? "" : " (stopped before the end)", first, last, last > 0 ? first / last : 0.0,
        ok == 1 ? "" : " (FAILED: no pages, no book, or a message box in the way)");
    std::fflush(stdout);
    return ok == 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (viewruns::AskedForCases(argc, argv)) return 0;
    if (argc == 5 && std::string(argv[1]) == "--run")
        return RunOnce(argv[2], std::stoi(argv[3]), std::stoi(argv[4]));
    const pid_t display = viewruns::StartDisplay();
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    struct Book {
        int Megabytes, Paragraphs;
    };
    std::vector<Book> books = {{1, 2000}, {1, 20}, {5, 100}};
    std::vector<std::string> ways = {"paging", "make"};
    // One book alone: "<paging|make> <megabytes> <paragraphs>".
    if (argc == 4) {
        ways = {argv[1]};
        books = {{std::stoi(argv[2]), std::stoi(argv[3])}};
    }
    int failed = 0;
    for (const std::string& way : ways)
        for (const Book& b : books)
            if (!PrintBook(self, way, b.Megabytes, b.Paragraphs)) failed = 1;
    if (display) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return failed;
}
