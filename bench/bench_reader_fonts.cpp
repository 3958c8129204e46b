// The Kavo Reader window's element font lists refilled with the installed
// font families as external fonts: the first fill reads each font file
// whole once; a refill reads none again, so it costs the same whatever the
// fonts' sizes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/fonts/TrueTypeFaces.h"
#include "reader2/ReaderFonts.h"

namespace {

std::vector<std::string> ExternalFonts() {
    std::vector<std::string> fonts = fonts::HorizontalFontFamilies();
    if (fonts.size() > 10) fonts.resize(10);
    return fonts;
}

void BM_ReaderFontListsFirstFill(benchmark::State& state) {
    const std::vector<std::string> external = ExternalFonts();
    for (auto _ : state) benchmark::DoNotOptimize(reader2::ElementFontEntries(external, true));
    state.counters["fonts"] = static_cast<double>(external.size());
}

void BM_ReaderFontListsRefill(benchmark::State& state) {
    const std::vector<std::string> external = ExternalFonts();
    reader2::ElementFontEntries(external, true);
    for (auto _ : state) benchmark::DoNotOptimize(reader2::ElementFontEntries(external, true));
    state.counters["fonts"] = static_cast<double>(external.size());
}

}  // namespace

// The first fill is measured once, in a fresh process.
BENCHMARK(BM_ReaderFontListsFirstFill)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderFontListsRefill)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
