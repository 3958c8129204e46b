// The Rocket screen preview of a book's last paragraph at 1 and 5 MB: the
// first showing scans the book once (its growth should follow the size);
// stepping on to the next paragraph does not scan it again (no growth).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Growth.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "devfonts/PalmPreview.h"
#include "devfonts/RocketFonts.h"
#include "rocket/RocketPreview.h"

namespace {

constexpr int GlyphHeight = 16;

std::string Book(int mb) {
    std::string text;
    while (text.size() < (size_t(mb) << 20))
        text +=
            "<DIV align=justify>Early in the morning the sun rose over the forest, and the "
            "river lay quiet under the mist of the hills beyond the old mill.</DIV>\r\n";
    return text;
}

// A font of 5-pixel letters with a little ink, and the screen bitmap in a
// folder of its own.
void LoadBenchFont() {
    devfonts::RocketFontState& f = devfonts::RocketFonts();
    f.Header.Bytes[80] = GlyphHeight;
    f.Header.Bytes[72] = GlyphHeight;
    for (int c = 32; c < 256; ++c) f.Widths[static_cast<size_t>(c)] = 5;
    f.Widths[' '] = 3;
    f.Pixels = {224 * 8 + 1, GlyphHeight + 1, {}};
    f.Pixels.Ink.assign(static_cast<size_t>(f.Pixels.Columns) * f.Pixels.Rows, 0);
    for (size_t i = 0; i < f.Pixels.Ink.size(); i += 3) f.Pixels.Ink[i] = 1;
    const std::string folder =
        (std::filesystem::temp_directory_path() / "fc_rocket_preview").string();
    std::filesystem::create_directories(folder);
    core::Globals().RocketScreenBitmap = core::FromFsPath(folder + "/RocketScreenBmp.bmp");
}

void BM_RocketPreviewLastParagraph(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const std::string book = Book(mb);
    LoadBenchFont();
    for (auto _ : state) {
        growth::Timer timer("last paragraph", mb);
        devfonts::SetPreviewSource(book);
        int32_t n = static_cast<int32_t>(devfonts::PalmPreview().ParagraphStarts.size());
        rocket::RocketParagraph shown;
        benchmark::DoNotOptimize(rocket::UpdateRocketPreview(n, shown));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
}

void BM_RocketPreviewNextParagraph(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    LoadBenchFont();
    devfonts::SetPreviewSource(Book(mb));
    const int32_t last = static_cast<int32_t>(devfonts::PalmPreview().ParagraphStarts.size());
    for (auto _ : state) {
        growth::Timer timer("next paragraph", mb);
        int32_t n = last;
        rocket::RocketParagraph shown;
        benchmark::DoNotOptimize(rocket::UpdateRocketPreview(n, shown));
    }
}

}  // namespace

BENCHMARK(BM_RocketPreviewLastParagraph)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RocketPreviewNextParagraph)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
