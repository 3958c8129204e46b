// The page end finder and page step over page documents of 1 and 5 MB on the
// headless surface: each iteration steps 100 pages from the view's place
// onward. The growth table should stay near 1 (the time per page is flat).
// Beside it a whole book of 1 MB paged from its first page to its last, its
// text as 2,000 paragraphs and as 20 (of 50 KB each, as a book without its
// paragraph marks comes in): the pages per second of the first and of the
// last tenth of its pages should stay within 2x of each other and of the
// other layout.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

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

// A book laid out on a page of Book Image's size, the pagination set on it.
struct PagedBook {
    core::TempProgramFolder folder;
    core::SettingsHost host;
    html::HeadlessSurface surface{{318, 448, 8, 20, 10, 32, 32}};
    html::Document doc;
    explicit PagedBook(const std::string& page) {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::RestoreSettings(host, true, false);
        doc.SetSurface(&surface);
        doc.Load(page, 1252);
        bookimage::ResetBookImage();
        bookimage::BookImage().BookImgMaking = true;
        bookimage::PaginationState& p = bookimage::BookImage().Pages;
        p.BookImgFileDoc = &doc;
        p.PageViewHeight = 448;
    }
};

void BM_PageSteps(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    PagedBook book(MakePage(mb));
    html::Document& doc = book.doc;
    bookimage::PaginationState& p = bookimage::BookImage().Pages;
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

// 1 MB of text in `paragraphs` paragraphs, with no page break mark.
std::string MakeParagraphs(int paragraphs) {
    const size_t size = size_t{1} << 20;
    const std::string sentence =
        "Early in the morning the sun rose over the forest, and the river lay quiet under the "
        "bridge while the boats waited. ";
    std::string page = "<HTML><BODY>";
    page.reserve(size + 4096);
    for (int n = 0; n < paragraphs; ++n) {
        page += "<DIV align=justify>";
        const size_t end = page.size() + size / static_cast<size_t>(paragraphs);
        while (page.size() < end) page += sentence;
        page += "</DIV>\r\n";
    }
    return page + bookimage::EndMark + "<DIV><IMG width=1 height=1800></DIV></BODY></HTML>";
}

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Pages the whole book; counters: its pages, the pages per second of the
// first and of the last tenth of them after the first page (processor time),
// and their ratio.
void BM_WholeBookPaging(benchmark::State& state, int paragraphs) {
    PagedBook book(MakeParagraphs(paragraphs));
    html::Document& doc = book.doc;
    bookimage::PaginationState& p = bookimage::BookImage().Pages;
    const int end = doc.GetElementById("fileend")->OffsetTop();
    std::vector<double> at;  // the processor time at the start of each page
    for (auto _ : state) {
        doc.Body()->SetScrollTop(0);
        bookimage::CollectPageBreakMarks(doc);
        bookimage::MakeBotScr();  // the first page lays the book out once
        at = {ThreadSeconds()};
        while (!bookimage::PageDown() && p.PageScrollTop < end) at.push_back(ThreadSeconds());
        at.push_back(ThreadSeconds());
    }
    const size_t pages = at.size() - 1, tenth = std::max<size_t>(1, pages / 10);
    const double first = static_cast<double>(tenth) / std::max(1e-9, at[tenth] - at[0]);
    const double last = static_cast<double>(tenth) / std::max(1e-9, at[pages] - at[pages - tenth]);
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["first_pages_per_s"] = first;
    state.counters["last_pages_per_s"] = last;
    state.counters["first_to_last"] = first / last;
    std::printf(
        "1 MB as %d paragraphs: %zu pages, %.0f pages/s over the first tenth, %.0f over "
        "the last (%.2fx)\n",
        paragraphs, pages, first, last, first / last);
    p.BookImgFileDoc = nullptr;
    doc.SetSurface(nullptr);
    bookimage::ResetBookImage();
}

BENCHMARK_CAPTURE(BM_WholeBookPaging, paragraphs_2000, 2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeBookPaging, paragraphs_20, 20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN();
