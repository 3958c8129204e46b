// The Palm screen preview's step to a paragraph of a 5 MB book, at the
// start, the middle and the end of the book: the time of a step should not
// grow with the paragraph's number.
#include <benchmark/benchmark.h>

#include <string>

#include "devfonts/DeviceFontState.h"
#include "devfonts/PalmPreview.h"

namespace {

const std::string& Book() {
    static const std::string book = [] {
        std::string text;
        while (text.size() < (size_t{5} << 20))
            text +=
                "<DIV align=justify>Early in the morning the sun rose over the forest, and "
                "the river lay quiet under the mist of the hills beyond the old mill.</DIV>\r\n";
        return text;
    }();
    return book;
}

void BM_PalmPreviewStep(benchmark::State& state) {
    devfonts::DeviceFonts().Header.Bytes[5] = 255;  // codes 0 to 255, widths all 0
    devfonts::SetPreviewSource(Book());
    const int32_t count = static_cast<int32_t>(devfonts::PalmPreview().ParagraphStarts.size());
    const int32_t target = std::max<int32_t>(1, static_cast<int32_t>(count * state.range(0) / 100));
    for (auto _ : state) {
        int32_t n = target;
        benchmark::DoNotOptimize(devfonts::GetPreviewParagraph(n));
    }
    state.counters["paragraph"] = target;
}

}  // namespace

BENCHMARK(BM_PalmPreviewStep)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
