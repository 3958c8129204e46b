// The Book Cleaner's rules over generated book texts of 5 and 20 MB: 100 rows
// (plain, case-insensitive plain, RegExp and repeated-symbol rows) applied as
// an import stage applies them. Both sizes, with the copy that a row writes,
// are beyond the processor's caches (a 1 MB book's passes stay in them and
// run half again as fast per byte, and the growth would read the cache). The
// MB/s figure should hold at both sizes (at least 20 MB/s), and the growth
// printed at the end stay near 4. Each
// figure stands beside the plain pass over the same book (bench/PlainPass.h).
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
    plainpass::Beside beside(state, book);
    for (auto _ : state) {
        std::string text = book;
        beside.Time("100 rows", mb, [&] {
            for (const cleaner::CleanUpRow& row : rows)
                cleaner::ApplyCleanUpRow(text, row, encoding, false);
        });
        benchmark::DoNotOptimize(text);
    }
}

}  // namespace

BENCHMARK(BM_CleanUpRows)->Arg(5)->Arg(20)->Iterations(3)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
