// The Book Cleaner's rules over generated book texts of 1 and 5 MB: 100 rows
// (plain, case-insensitive plain, RegExp and repeated-symbol rows) applied as
// an import stage applies them. The MB/s figure should hold at both sizes
// (at least 20 MB/s), and the growth printed at the end stay near 5.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/Growth.h"
#include "bench/PlainPass.h"
#include "cleaner/RuleApplication.h"

namespace {

std::string MakeBook(int megabytes) {
    const std::string paragraph =
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Early in the  morning -- the sun rose over "
        "the forest, and the river lay quiet under the mist.</DIV>\r\n";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string book;
    book.reserve(size + paragraph.size());
    while (book.size() < size) book += paragraph;
    return book;
}

std::vector<cleaner::CleanUpRow> MakeRows() {
    std::vector<cleaner::CleanUpRow> rows;
    for (int i = 0; i < 100; ++i) {
        switch (i % 4) {
            case 0:
                rows.push_back({"forest", "wood", true, false, true});
                break;
            case 1:
                rows.push_back({"THE river", "the stream", false, false, true});
                break;
            case 2:
                rows.push_back({"(\\w+)ing\\b", "$1ed", true, true, true});
                break;
            default:
                rows.push_back({"RemoveRepeatedSymbols( )", "", true, false, true});
                break;
        }
    }
    return rows;
}

void BM_CleanUpRows(benchmark::State& state) {
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    const std::vector<cleaner::CleanUpRow> rows = MakeRows();
    const cleaner::CodePageEncoding encoding(1251);
    const int mb = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::string text = book;
        growth::Timer timer("100 rows", mb);
        for (const cleaner::CleanUpRow& row : rows)
            cleaner::ApplyCleanUpRow(text, row, encoding, false);
        benchmark::DoNotOptimize(text);
    }
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(book.size()) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_CleanUpRows)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// The plain pass over the same book, the yardstick of the figures above.
void BM_PlainPass(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    plainpass::Run(state, MakeBook(mb), mb);
}
BENCHMARK(BM_PlainPass)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
