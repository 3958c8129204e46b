// The fragment editor's colouring of tags and line markers, on fragments of
// 1,000 and 10,000 tags: one pass over the text, so the growth printed at the
// end should stay near 10.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "kyr/FragmentEditor.h"

namespace {

const char* const Marker = "\xD0\x82";  // U+0402

std::string FragmentOf(int tags) {
    std::string text;
    for (int i = 0; i < tags / 2; ++i)
        text += std::string("<p>a line of text number ") + std::to_string(i) +
                " &amp; more</p>\r\n" + Marker;
    return text;
}

void BM_KyrColourFragment(benchmark::State& state) {
    const int tags = static_cast<int>(state.range(0));
    const std::string text = FragmentOf(tags);
    size_t size = 0;
    for (auto _ : state) {
        // The growth table counts sizes in steps of 1,000 tags.
        growth::Timer timer("colour the fragment", tags / 1000);
        size = kyr::ColourFragmentMarkup(text, Marker).size();
    }
    state.SetLabel(std::to_string(size) + " bytes");
}

}  // namespace

BENCHMARK(BM_KyrColourFragment)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
