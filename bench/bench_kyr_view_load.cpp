// Kyr's source view of generated books of 1 and 5 MB loaded into the document
// model, as the editor loads it, beside the same page through the general
// parser alone in the same run. The view's body of plain blocks is read
// directly: the counter "ratio" (the load's time against the general
// parser's) stays under 0.5; near 1 it shows that the view went the general
// way. Both loads print their growth (5 when linear).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "bench/KyrBooks.h"
#include "core/TempProgramFolder.h"
#include "platform/html/Dom.h"

namespace {

double LoadSeconds(const std::string& page, bool quick, const char* name, int mb) {
    html::Document doc;
    doc.SetQuickBodyReading(quick);
    const double start = growth::ThreadSeconds();
    {
        growth::Timer timer(name, mb);
        doc.Load(page);
    }
    benchmark::DoNotOptimize(doc.AllLength());
    return growth::ThreadSeconds() - start;
}

void BM_KyrViewLoad(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder program;
    const std::string page = kyrbooks::MakeView(program.Path(), mb);
    double ours = 0, general = 0;
    for (auto _ : state) {
        ours += LoadSeconds(page, true, "source view load", mb);
        state.PauseTiming();
        general += LoadSeconds(page, false, "source view load, general parser", mb);
        state.ResumeTiming();
    }
    state.counters["ratio"] = general > 0 ? ours / general : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page.size()));
}

}  // namespace

BENCHMARK(BM_KyrViewLoad)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
