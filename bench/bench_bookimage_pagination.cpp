// The page end finder and page step over page documents of 1 and 5 MB on the
// headless surface: each iteration steps 100 pages from the view's place
// onward. The growth table should stay near 1 (the time per page is flat).
#include <benchmark/benchmark.h>

#include <string>

#include "Growth.h"
#include "bookimage/BookImageState.h"
#include "bookimage/PageHtml.h"
#include "bookimage/Pagination.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"

namespace {

std::string MakePage(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string page = "<HTML><BODY>";
    page.reserve(size + 4096);
    for (int n = 0; page.size() < size; ++n) {
        page += "<DIV align=justify>" + std::to_string(n) +
                " Early in the morning the sun rose over the forest, and the river lay "
                "quiet under the bridge while the boats waited.</DIV>\r\n";
        if (n % 300 == 299) page += bookimage::PageBreakMark;
    }
    return page + bookimage::EndMark + "<DIV><IMG width=1 height=1800></DIV></BODY></HTML>";
}

void BM_PageSteps(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    core::ResetSettings();
    core::SettingsHost host;
    core::RestoreSettings(host, true, false);
    html::HeadlessSurface surface({318, 448, 8, 20, 10, 32, 32});
    html::Document doc;
    doc.SetSurface(&surface);
    doc.Load(MakePage(mb), 1252);
    bookimage::ResetBookImage();
    bookimage::BookImage().BookImgMaking = true;
    bookimage::PaginationState& p = bookimage::BookImage().Pages;
    p.BookImgFileDoc = &doc;
    p.PageViewHeight = 448;
    const int end = doc.GetElementById("fileend")->OffsetTop();
    int pages = 0;
    for (auto _ : state) {
        // Every iteration starts at the book's first page.
        doc.Body()->SetScrollTop(0);
        bookimage::CollectPageBreakMarks(doc);
        bookimage::MakeBotScr();
        growth::Timer timer("MakeBotScr and PageDown, 100 pages", mb);
        for (pages = 0; pages < 100; ++pages)
            if (bookimage::PageDown() || p.PageScrollTop >= end) break;
    }
    state.counters["pages"] = pages;
    p.BookImgFileDoc = nullptr;
    doc.SetSurface(nullptr);
    bookimage::ResetBookImage();
}

BENCHMARK(BM_PageSteps)->Arg(1)->Arg(5)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN();
