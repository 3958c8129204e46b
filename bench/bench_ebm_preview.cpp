// The eBookMan screen preview over generated books of 1 and 5 MB. Showing the
// last paragraph costs what the book holds (the MB/s figure holds at both
// sizes); the next paragraph of a source already set costs the same at both
// sizes, since the paragraph starts are found once per source.
#include <benchmark/benchmark.h>

#include <string>

#include "devwriters/EbmFonts.h"
#include "devwriters/EbmPreview.h"

namespace {

std::string MakeBook(int megabytes) {
    const std::string paragraph =
        "<DIV align=justify>Early in the  morning <I>the sun</I> rose over the forest, and "
        "the river lay quiet under the mist &amp; the hills beyond the old mill.</DIV>\r\n"
        "<H2>A heading</H2>\r\n";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string book;
    book.reserve(size + paragraph.size());
    while (book.size() < size) book += paragraph;
    return book;
}

// A font of 8 rows, letters 5 pixels wide, without ink: the layout and the
// page cutting are what is measured.
void LoadFont() {
    devwriters::EbmFontTables& t = devwriters::EbmFonts().Tables;
    t.Widths.fill(5);
    t.Widths[' '] = 3;
    t.GlyphHeight = 8;
    devwriters::BuildGlyphStrip(t, 15);
}

void BM_EbmLastParagraph(benchmark::State& state) {
    LoadFont();
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        devwriters::SetEbmPreviewSource(book);
        const auto last = static_cast<int32_t>(devwriters::EbmPreview().ParagraphStarts.size());
        benchmark::DoNotOptimize(devwriters::ShowFranklinPreview(last));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
}
BENCHMARK(BM_EbmLastParagraph)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_EbmNextParagraph(benchmark::State& state) {
    LoadFont();
    devwriters::SetEbmPreviewSource(MakeBook(static_cast<int>(state.range(0))));
    const auto count = static_cast<int32_t>(devwriters::EbmPreview().ParagraphStarts.size());
    int32_t n = count - 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(devwriters::ShowFranklinPreview(n));
        n = n + 1 > count ? count - 1000 : n + 1;
    }
}
BENCHMARK(BM_EbmNextParagraph)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
