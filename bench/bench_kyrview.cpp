// Kyr's source view of generated VuviderBook books of 1 and 5 MB in
// windows-1251, with sections, in-line tags, note links and 60 pictures per
// MB in the resources: the growth printed at the end should stay near 5.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "bench/KyrBooks.h"
#include "bench/PlainPass.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "kyr/KyrSettings.h"
#include "kyr/SourceView.h"

namespace {

void BM_KyrSourceView(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder program;
    kyrbooks::StartKyr(program.Path());
    const std::string book = kyrbooks::MakeBook(mb);
    for (auto _ : state) {
        std::string text = book;
        {
            growth::Timer timer("source view", mb);
            kyr::ConvertFb2XmlToHtml(text, false);
        }
        state.counters["MB_per_s"] =
            benchmark::Counter(static_cast<double>(book.size()) / (1 << 20),
                               benchmark::Counter::kIsIterationInvariantRate);
    }
    kyr::ResetKyr();
}

}  // namespace

BENCHMARK(BM_KyrSourceView)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);

// The plain pass over the same book, the yardstick of the conversion.
void BM_PlainPass(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    plainpass::Run(state, kyrbooks::MakeBook(mb), mb);
}
BENCHMARK(BM_PlainPass)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
