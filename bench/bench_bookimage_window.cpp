// Book Image's pages through its real window: the pagination window lays the
// page file out in the web view at a device's page size, and each page is
// photographed from the view and the view stepped to the next page, as a
// make does (the pictures are not processed or packed). Books of 1 MB as
// 2,000 paragraphs and as 20 (of 50 KB, as a book without its paragraph
// marks comes in), and 5 MB as 100 such paragraphs: the pages per second of
// the first and of the last tenth of the pages (wall time, the view's web
// process works for it) should stay within 2x of each other. Each book in a
// fresh process (this program started again); a run stops after four
// minutes and then gives the tenths of the pages made so far. Needs a
// display: without one it starts its own virtual display.
#include <signal.h>
#include <sys/wait.h>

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
#include "bookimage/forms/BookImgPageF.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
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

// One book in this process; prints "ok ended pages first-per-s last-per-s
// seconds".
int RunOnce(int megabytes, int paragraphs) {
    if (!viewruns::StartWx("bench_bookimage_window")) return 1;
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    core::ResetSettings();
    core::SettingsHost host;
    core::RestoreSettings(host, true, false);
    core::MakeDir(core::Globals().TmpOutFolder);
    bookimage::ResetBookImage();
    bookimage::ResetPictureMakers();
    SetPageSettings();
    WritePageFiles(megabytes, paragraphs);
    Paging paging;
    bookimage::PageHandOver().Use(&paging);
    bookimage::BookImage().BookImgMaking = true;
    viewruns::BoxAnswerer boxes;
    bookimage::BookImgPageF::Show(nullptr);
    webview::WebViewSurface::PumpUntil([&] { return paging.Done; }, 900000);
    const std::vector<double>& at = paging.At;
    const size_t pages = at.size() > 1 ? at.size() - 1 : 0, tenth = std::max<size_t>(1, pages / 10);
    const bool ok = paging.Done && pages > tenth && paging.PicturesOk && boxes.Seen.empty();
    const double first = ok ? static_cast<double>(tenth) / std::max(1e-9, at[tenth] - at[0]) : 0;
    const double last =
        ok ? static_cast<double>(tenth) / std::max(1e-9, at[pages] - at[pages - tenth]) : 0;
    std::printf("%d %d %zu %.3f %.3f %.3f\n", ok ? 1 : 0, paging.Ended ? 1 : 0, pages, first,
                last, pages ? at[pages] : 0.0);
    viewruns::ExitRun(folder, ok ? 0 : 1);
}

bool PrintBook(const std::string& self, int megabytes, int paragraphs) {
    int ok = 0, ended = 0;
    size_t pages = 0;
    double first = 0, last = 0, seconds = 0;
    const std::string out = viewruns::ChildOutput(
        self, {"--run", std::to_string(megabytes), std::to_string(paragraphs)});
    std::sscanf(out.c_str(), "%d %d %zu %lf %lf %lf", &ok, &ended, &pages, &first, &last,
                &seconds);
    std::printf(
        "%d MB as %d paragraphs: %zu pages in %.1f s%s, %.1f pages/s over the first tenth, %.1f "
        "over the last (%.2fx)%s\n",
        megabytes, paragraphs, pages, seconds, ended ? "" : " (stopped before the end)", first,
        last, last > 0 ? first / last : 0.0,
        ok == 1 ? "" : " (FAILED: no pages, a picture not taken or a message box in the way)");
    std::fflush(stdout);
    return ok == 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (viewruns::AskedForCases(argc, argv)) return 0;
    if (argc == 4 && std::string(argv[1]) == "--run")
        return RunOnce(std::stoi(argv[2]), std::stoi(argv[3]));
    const pid_t display = viewruns::StartDisplay();
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    struct Book {
        int Megabytes, Paragraphs;
    };
    std::vector<Book> books = {{1, 2000}, {1, 20}, {5, 100}};
    // One book alone: "<megabytes> <paragraphs>".
    if (argc == 3) books = {{std::stoi(argv[1]), std::stoi(argv[2])}};
    int failed = 0;
    for (const Book& b : books)
        if (!PrintBook(self, b.Megabytes, b.Paragraphs)) failed = 1;
    if (display) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    return failed;
}
