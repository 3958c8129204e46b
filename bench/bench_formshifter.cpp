// Formshifter's code-page detection and conversion of 1 and 5 MB texts, and
// its HTML-to-text of 1 and 5 MB pages; the MB/s figure should hold at both
// sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "formshifter/CyrillicCharsets.h"
#include "formshifter/RenameSubs.h"
#include "formshifter/ShifterState.h"
#include "platform/winapi/CodePages.h"

namespace {

const char* const Paragraph =
    "Рано утром, когда солнце ещё только поднималось над лесом, Ёлкин вышел на крыльцо и "
    "посмотрел на реку. Туман лежал над водой, и казалось, что вся долина спит под белым "
    "покрывалом. - Доброе утро, Пётр Ильич! - крикнула с дороги молодая соседка.\r\n";

// Appends whole pieces only, so no paragraph or tag is cut, and ends less than one piece above the
// size asked for, which the reserve covers. The piece must not be empty, or the loop would never
// end.
std::string Repeated(const std::string& piece, int64_t megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string text;
    text.reserve(size + piece.size());
    while (text.size() < size) text += piece;
    return text;
}

void Report(benchmark::State& state, size_t bytes) {
    // The rate is in millions of bytes while Repeated counts in units of 1048576, so a 5 MB text
    // enters as about 5.24 for each iteration.
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_FormshifterDetectAndConvert(benchmark::State& state) {
    formshifter::ResetShifter();
    // The paragraph is converted before it is repeated, so the size is counted in KOI8-R bytes,
    // one to a Cyrillic letter, and not in UTF-8 bytes, which take two.
    const std::string koi =
        Repeated(winapi::ConvertCodePage(Paragraph, winapi::Utf8CodePage, 20866), state.range(0));
    for (auto _ : state) {
        formshifter::DetectAndConvertText(koi);
        benchmark::DoNotOptimize(formshifter::Shifter().ConvertedText);
        // A wrong guess of the charset would time another conversion, so the run is reported as
        // failed. SkipWithError does not leave the loop by itself; the break does.
        if (formshifter::Shifter().SourceCharset != "Koi8r") {
            state.SkipWithError("the text was not taken for KOI8-R");
            break;
        }
    }
    Report(state, koi.size());
}

void BM_FormshifterHtmlToText(benchmark::State& state) {
    formshifter::ResetShifter();
    const std::string paragraph = "<h2>Глава</h2>\r\n<p class=\"text\">" +
                                  winapi::ConvertCodePage(Paragraph, winapi::Utf8CodePage, 1251) +
                                  "&nbsp;&quot;<i>конец</i>&quot;</p>\r\n<br>\r\n";
    const std::string page = "<html><head><title>Book</title></head><body>" +
                             Repeated(paragraph, state.range(0)) + "</body></html>";
    for (auto _ : state) {
        // HtmlToText works on the string it is given, so each iteration needs the page afresh, and
        // the copy counts in the time.
        std::string text = page;
        formshifter::HtmlToText(text);
        benchmark::DoNotOptimize(text);
    }
    Report(state, page.size());
}

}  // namespace

BENCHMARK(BM_FormshifterDetectAndConvert)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormshifterHtmlToText)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
