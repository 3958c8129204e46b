// The capture run over books of 50 and 500 pages on the headless surface:
// each page comes from a page camera that draws it, goes through the picture
// layer (colour depth, PNG) and, since every page holds 20 links, is cut into
// its plain and clickable pieces. Packing is left out. The growth table
// should show 10 (the work per page is flat). "all threads s" is the
// processor time of every thread of the run: picture workers that wait busily
// between pages show there, and take it from the page view of a real run.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "Growth.h"
#include "bookimage/BookImageState.h"
#include "bookimage/PageCapture.h"
#include "bookimage/PageHtml.h"
#include "bookimage/Pagination.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/imaging/Imaging.h"

namespace {

double ProcessSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// 22 lines a page (20-pixel lines in a 446-pixel usable height), 20 of them
// with a link.
std::string MakePage(int pages) {
    std::string page = "<HTML><BODY>";
    int link = 0;
    for (int p = 0; p < pages; ++p)
        for (int line = 0; line < 22; ++line) {
            page += "<DIV>line " + std::to_string(line);
            if (line >= 2) {
                const std::string n = std::to_string(++link);
                page += " <A name=a" + n + " href=#n" + n + ">note " + n + "</A> more";
            }
            page += "</DIV>";
        }
    return page + bookimage::EndMark + "<DIV><IMG width=1 height=1800></DIV></BODY></HTML>";
}

void BM_CaptureRun(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    core::ResetSettings();
    core::SettingsHost host;
    core::RestoreSettings(host, true, false);
    core::Settings().BookImgHideWindow = 0;
    html::HeadlessSurface surface({318, 448, 8, 20, 10, 32, 32});
    html::Document doc;
    doc.SetSurface(&surface);
    doc.Load(MakePage(pages), 1252);
    bookimage::ResetCaptureSteps();
    bookimage::CaptureSteps().TakePage = [](imaging::Picture& p) {
        const auto grey = static_cast<uint8_t>(bookimage::BookImage().CurrentCapturePage % 200);
        return p.Create(318, 448, {grey, grey, grey});
    };
    bookimage::CaptureSteps().MakeImpFile = [](const devwriters::BookImgImpRequest&) {
        return devwriters::BookImgImpResult{};
    };
    int taken = 0;
    double allThreads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        core::MakeDir(core::Globals().TmpOutFolder);
        bookimage::ResetBookImage();
        bookimage::BookImage().BookImgMaking = true;
        bookimage::BookImgControls dialog = bookimage::MakeBookImgControls();
        dialog.PgWidthB = "318";
        dialog.PgHeightB = "448";
        dialog.RotateAngle = "0";
        bookimage::SetUpPageView(dialog);
        bookimage::BookImage().Pages.BookImgFileDoc = &doc;
        doc.Body()->SetScrollTop(0);
        bookimage::MeasurePageView(doc);
        bookimage::MakeBotScr();
        state.ResumeTiming();
        const double before = ProcessSeconds();
        {
            growth::Timer timer("capture run, 20 links a page", pages);
            bookimage::CaptureBookImagePages(false);
        }
        allThreads = ProcessSeconds() - before;
        taken = bookimage::BookImage().CapturedPageCount;
    }
    state.counters["pages"] = taken;
    state.counters["all threads s"] = allThreads;
    bookimage::ResetCaptureSteps();
    bookimage::ResetBookImage();
    doc.SetSurface(nullptr);
}

BENCHMARK(BM_CaptureRun)->Arg(50)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN();
