// Picture reductions on a page-sized picture: the standard palette of the
// alpha-strip tool and the dithered black and white of the device makers.
#include <benchmark/benchmark.h>

#include "platform/imaging/Imaging.h"

namespace {

imaging::Picture PagePicture() {
    constexpr int width = 600, height = 800;
    std::vector<imaging::Rgb> palette;
    // The casts wrap modulo 256: entry 40 gets 40, 215 and 280 - 256 = 24, so the third channel
    // jumps about while the first two run smoothly.
    for (int i = 0; i < 256; ++i)
        palette.push_back(
            {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)});
    std::vector<uint8_t> indexes(static_cast<size_t>(width) * height);
    // 251 is prime, so the indexes step through all of 0 to 250 before repeating, and neighbours
    // differ widely: pixels 8 and 9 get 248 and 28. Entries 251 to 255 are not used.
    for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<uint8_t>(i * 31 % 251);
    imaging::Picture picture;
    picture.CreatePaletted(width, height, palette, indexes);
    picture.ResizePicture(width, height + 1);  // true colour from here on
    return picture;
}

void BM_StandardPalette(benchmark::State& state) {
    for (auto _ : state) {
        // The reduction changes the picture itself, so each iteration starts from a new one, built
        // while the clock is stopped.
        state.PauseTiming();
        imaging::Picture picture = PagePicture();
        state.ResumeTiming();
        benchmark::DoNotOptimize(picture.DecreaseToStandardPalette());
    }
    // PagePicture adds one row in its resize, hence 801 and not 800: 480600 pixels per iteration.
    state.SetItemsProcessed(state.iterations() * 600 * 801);
}
BENCHMARK(BM_StandardPalette)->Unit(benchmark::kMillisecond);

void BM_DitheredBlackAndWhite(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        imaging::Picture picture = PagePicture();
        state.ResumeTiming();
        benchmark::DoNotOptimize(picture.ChangeColorDepth(1, 5, 1));
    }
    state.SetItemsProcessed(state.iterations() * 600 * 801);
}
BENCHMARK(BM_DitheredBlackAndWhite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
