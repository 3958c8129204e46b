// Typemill on one paragraph of deeply nested sized spans (as a hostile or
// careless source holds them): 25k to 1M `<Span fontsize="100">` around one
// word, compiled from the source text to the book. The time per span should
// hold at every depth; the growth line compares the deepest with the
// shallowest book against the growth of their depth.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

#include "lrsconv/typemill/Attributes.h"
#include "lrsconv/typemill/Typemill.h"

namespace {

std::u16string NestedSpans(int depth) {
    std::string text =
        "<NyraZentel version=\"1.0\"><Main><Page pagestyle=\"ps\" objid=\"pg\">"
        "<TextBlock textstyle=\"ts\" objid=\"tb\" blockstyle=\"bs\"><P>";
    const std::string open = "<Span fontsize=\"100\">";
    text.reserve(text.size() + static_cast<size_t>(depth) * (open.size() + 7) + 1024);
    for (int i = 0; i < depth; ++i) text += open;
    text += "word";
    for (int i = 0; i < depth; ++i) text += "</Span>";
    text +=
        "</P></TextBlock></Page></Main><Style>"
        "<PageStyle stylelabel=\"ps\" objid=\"ps1\" layout=\"LrTb\" textwidth=\"600\" "
        "textheight=\"800\"/>"
        "<BlockStyle stylelabel=\"bs\" objid=\"bs1\" blockwidth=\"600\" blockheight=\"800\"/>"
        "<TextStyle stylelabel=\"ts\" objid=\"ts1\" fontsize=\"100\" fontweight=\"400\" "
        "fontfacename=\"Serif\"/></Style></NyraZentel>";
    return typemill::FromUtf8(text);
}

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Depth -> processor seconds of the fastest compile.
std::map<int, double>& Fastest() {
    static std::map<int, double> table;
    return table;
}

void BM_TypemillNestedSpans(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const std::u16string source = NestedSpans(depth);
    bool ok = true;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        typemill::CompileResult r = typemill::CompileLrs(source, {});
        const double took = ThreadSeconds() - start;
        ok = ok && r.Ok;
        auto [it, fresh] = Fastest().emplace(depth, took);
        if (!fresh && took < it->second) it->second = took;
        benchmark::DoNotOptimize(r.Book.data());
    }
    if (!ok) state.SkipWithError("the book did not compile");
    state.counters["spans/s"] =
        benchmark::Counter(static_cast<double>(depth) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TypemillNestedSpans)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void PrintGrowth() {
    const auto& t = Fastest();
    if (t.size() < 2) return;
    const auto& [smallDepth, small] = *t.begin();
    const auto& [bigDepth, big] = *t.rbegin();
    std::printf("\nNested spans (processor time of the fastest compile):\n");
    for (const auto& [depth, seconds] : t)
        std::printf("  %8d spans %10.1f ms %8.2f us per span\n", depth, seconds * 1e3,
                    seconds * 1e6 / depth);
    std::printf("  growth %d -> %d spans: %.1fx time for %.1fx depth\n", smallDepth, bigDepth,
                small > 0 ? big / small : 0.0, static_cast<double>(bigDepth) / smallDepth);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintGrowth();
    return 0;
}
