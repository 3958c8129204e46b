// Whole-book commands of the editor on generated books of 1 and 10 MB in the
// document model: non-breaking spaces shown and hidden, section labels shown
// and hidden, page breaks before every title. Each prints its growth from the
// small book to the big one.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "bookdoc/LiveDocument.h"
#include "platform/html/Dom.h"

namespace {

std::string Book(size_t bytes) {
    std::string body;
    for (int n = 0; body.size() < bytes; ++n) {
        if (n % 40 == 0)
            body += "<SPAN id=FbSection></SPAN><SPAN id=title><DIV align=center><B>Chapter " +
                    std::to_string(n / 40) + "</B></DIV></SPAN>\r\n";
        body += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Some text&nbsp;of paragraph " +
                std::to_string(n) + ", with a few words in it to fill the line.</DIV>\r\n";
        if (n % 40 == 39) body += "<SPAN id=FbSectionEnd></SPAN>\r\n";
    }
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

// The book of the benchmark's size argument, loaded afresh for each run.
struct LoadedBook {
    html::Document doc{1251};
    std::string book;
    int mb;
    explicit LoadedBook(const benchmark::State& state) : mb(static_cast<int>(state.range(0))) {
        book = Book(static_cast<size_t>(mb) * 1024 * 1024);
        doc.Load(book, 1251);
        bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
    }
    ~LoadedBook() { bookdoc::ResetLiveDocHooks(); }
};

void BM_ShowHideNbsp(benchmark::State& state) {
    LoadedBook b(state);
    for (auto _ : state) {
        growth::Timer timer("ShowHideNbsp", b.mb);
        bookdoc::ShowHideNbsp("show", true, false);
        bookdoc::ShowHideNbsp("hide", false, false);
    }
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(b.book.size()));
}
BENCHMARK(BM_ShowHideNbsp)
    ->Arg(growth::SmallMb)
    ->Arg(growth::BigMb)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_ShowHideSections(benchmark::State& state) {
    LoadedBook b(state);
    for (auto _ : state) {
        growth::Timer timer("ShowHideSections", b.mb);
        bookdoc::ShowHideSections("show");
        bookdoc::ShowHideSections("hide");
    }
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(b.book.size()));
}
// A few milliseconds a run: the fastest of many stands for the size, as three
// on a busy machine often do not.
BENCHMARK(BM_ShowHideSections)
    ->Arg(growth::SmallMb)
    ->Arg(growth::BigMb)
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

void BM_InsertAllPageBreaks(benchmark::State& state) {
    LoadedBook b(state);
    for (auto _ : state) {
        growth::Timer timer("InsertAllPageBreaks", b.mb);
        bookdoc::InsertAllPageBreaks();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(b.book.size()));
}
BENCHMARK(BM_InsertAllPageBreaks)
    ->Arg(growth::SmallMb)
    ->Arg(growth::BigMb)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN()
