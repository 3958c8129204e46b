// Every table of a 5 MB book removed, and turned into paragraphs, with 50
// and with 500 tables in the book. The time per table should hold at both
// counts: the work is linear in the number of tables.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/FilledBooks.h"
#include "bookdoc/LiveDocument.h"
#include "editops/Tables.h"
#include "platform/html/Dom.h"

namespace {

constexpr size_t BookBytes = size_t{5} << 20;

std::string Book(int tables) {
    const std::string table =
        "<TABLE border=1><TBODY><TR><TD>a</TD><TD>b</TD></TR>\r\n<TR><TD>c</TD><TD>d</TD></TR>"
        "</TBODY></TABLE>\r\n";
    return filledbooks::BookWithEvery(BookBytes, tables, table);
}

void RunRemoveAllTables(benchmark::State& state, bool toText) {
    const int tables = static_cast<int>(state.range(0));
    const std::string book = Book(tables);
    static struct : bookdoc::IUndoSteps {
        void SetUndoStepCount(int32_t) override {}
    } uncounted;
    bookdoc::UndoSteps().Use(&uncounted);
    for (auto _ : state) {
        state.PauseTiming();
        html::Document doc(1251);
        doc.Load(book, 1251);
        state.ResumeTiming();
        benchmark::DoNotOptimize(editops::RemoveAllTables(doc, toText));
    }
    bookdoc::ResetLiveDocHooks();
    state.counters["per table"] =
        benchmark::Counter(static_cast<double>(tables) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RemoveAllTables(benchmark::State& state) {
    RunRemoveAllTables(state, false);
}
void BM_AllTablesToText(benchmark::State& state) {
    RunRemoveAllTables(state, true);
}
BENCHMARK(BM_RemoveAllTables)->Arg(50)->Arg(500)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllTablesToText)->Arg(50)->Arg(500)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
