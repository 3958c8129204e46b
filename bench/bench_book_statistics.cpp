// The book information window's "find" with every kind ticked and its
// symbol statistics, on generated books of 1 and 5 MB in the document model
// laid out by the headless surface. Each prints its growth from the small
// book to the big one (5 when linear).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "navhelp/BookInfoPage.h"
#include "navhelp/BookStatistics.h"
#include "platform/html/Dom.h"

namespace {

constexpr int BigBookMb = 5;

std::string StatisticsBook(size_t bytes) {
    std::string body;
    for (int n = 0; body.size() < bytes; ++n) {
        if (n % 40 == 0)
            body += "<H2>Part</H2><SPAN id=title><DIV align=center><B>Chapter " +
                    std::to_string(n / 40) + "</B></DIV></SPAN><SPAN id=epigraph>Motto.</SPAN>\r\n";
        body += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Text of <B>paragraph</B> " +
                std::to_string(n) + ", with <I>a few</I> words: \"yes\" (or \xABno\xBB)!</DIV>\r\n";
        if (n % 25 == 0)
            body += "<DIV align=center><IMG src=\"p.png\" WIDTH=20 HEIGHT=30></DIV>\r\n";
    }
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

struct StatisticsLoadedBook {
    html::Document doc{1251};
    int mb;
    explicit StatisticsLoadedBook(const benchmark::State& state)
        : mb(static_cast<int>(state.range(0))) {
        doc.Load(StatisticsBook(static_cast<size_t>(mb) * 1024 * 1024), 1251);
        // The layout is made once, as the view has it before any scan.
        (void)doc.Body()->ScrollHeight();
    }
};

void BM_FindEveryKind(benchmark::State& state) {
    StatisticsLoadedBook b(state);
    const std::vector<navhelp::InfoKind> all = {
        navhelp::InfoKind::Headers,   navhelp::InfoKind::Titles, navhelp::InfoKind::Subtitles,
        navhelp::InfoKind::Epigraphs, navhelp::InfoKind::Verses, navhelp::InfoKind::TextAuthors,
        navhelp::InfoKind::Pictures,  navhelp::InfoKind::Italic, navhelp::InfoKind::Bold};
    int32_t rows = 0;
    for (auto _ : state) {
        growth::Timer timer("find, every kind", b.mb);
        rows = navhelp::FindBookElements(b.doc, all, 600).ListedCount;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FindEveryKind)
    ->Arg(growth::SmallMb)
    ->Arg(BigBookMb)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_SymbolStatistics(benchmark::State& state) {
    StatisticsLoadedBook b(state);
    int32_t points = 0;
    for (auto _ : state) {
        growth::Timer timer("symbol statistics", b.mb);
        points = navhelp::CountSymbols(navhelp::BookBodyText(b.doc))[0];
        benchmark::DoNotOptimize(navhelp::SymbolStatisticsPage({}, false));
    }
    state.counters["points"] = points;
}
BENCHMARK(BM_SymbolStatistics)
    ->Arg(growth::SmallMb)
    ->Arg(BigBookMb)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN()
