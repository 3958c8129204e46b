// The device line fitters over generated books of 1 and 5 MB. The MB/s figure
// should hold at both sizes: a pass costs what the book holds.
#include <benchmark/benchmark.h>

#include <string>

#include "core/SettingsStore.h"
#include "hyphen/DeviceFitting.h"
#include "hyphen/LrsFitting.h"
#include "hyphen/MobiFitting.h"
#include "hyphen/PalmDocFitting.h"
#include "hyphen/WidthTableFile.h"

namespace {

// The Palm Reader writer turns justified paragraphs into plain "<DIV>" ones
// before it fits them; the other fitters get the book as it is.
std::string MakeBook(int megabytes, const std::string& openTag) {
    const std::string paragraph =
        openTag +
        "Early in the  morning <I>the sun</I> rose over the forest, and "
        "the river lay quiet under the mist &amp; the hills beyond the old mill.</DIV>\r\n"
        "<H2>A heading</H2>\r\n";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string book;
    // The loop stops at the first paragraph that reaches the size, so it overshoots by less than
    // one paragraph and the buffer is never reallocated.
    book.reserve(size + paragraph.size());
    while (book.size() < size) book += paragraph;
    return book;
}

// The options keep a pointer to `widths`, not a copy: the table must outlive them, so a temporary
// must not be passed here.
hyphen::DeviceFitOptions Options(const hyphen::WidthTable& widths) {
    hyphen::DeviceFitOptions o;
    o.Widths = &widths;
    o.ScreenWidth = 160;
    // Two no-break spaces, the character that RunDriver() gives a width of 3, so the indent is 6
    // wide.
    o.IndentText = "\xA0\xA0";
    o.RocketOrientation = "portrait";
    o.CreditDate = "17.12.2026";
    return o;
}

// Calls the pass with the text and the options and drops its result, so plain functions and
// lambdas of any return type fit.
template <typename Pass>
void RunDriver(benchmark::State& state, Pass pass,
               const std::string& openTag = "<DIV align=justify>") {
    // The language goes in through the shared settings, not the options, and stays set for the
    // benchmarks that run later.
    core::Settings().BookLanguage = "English";
    hyphen::WidthTable widths;
    // The fill comes first, as it would overwrite the two spaces' widths. "the sun" then sums to 6
    // * 6 + 3 = 39.
    widths.fill(6);
    widths[' '] = 3;
    widths[0xA0] = 3;
    const hyphen::DeviceFitOptions options = Options(widths);
    const std::string book = MakeBook(static_cast<int>(state.range(0)), openTag);
    for (auto _ : state) {
        // The pass edits its text in place, so each iteration starts from a copy; the copying is
        // part of the measured time.
        std::string text = book;
        pass(text, options);
        benchmark::DoNotOptimize(text);
    }
    // Counts the bytes of the input book, whatever length the fitted text has.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
}

void BM_Franklin(benchmark::State& state) {
    RunDriver(state, hyphen::HyphenateForFranklin);
}
void BM_PalmReader(benchmark::State& state) {
    RunDriver(state, hyphen::HyphenateForPalmReader, "<DIV>");
}
void BM_Rocket(benchmark::State& state) {
    // This fitter takes a third argument, which the two-argument call in RunDriver() cannot
    // supply.
    RunDriver(state, [](std::string& html, const hyphen::DeviceFitOptions& o) {
        return hyphen::HyphenateForRocket(html, o, nullptr);
    });
}
void BM_Mobi(benchmark::State& state) {
    RunDriver(state, hyphen::HyphenateForMobi);
}
void BM_SimplePalm(benchmark::State& state) {
    RunDriver(state, hyphen::HyphenateForSimplePalm);
}
// Answers the LRS fitter's callbacks with constants. The style name is ignored, so headings and
// body text get the same widths, written to the shared table behind TtfCharWidths() at each call.
class BenchWriter : public hyphen::LrsWriterServices {
  public:
    void LoadWidthTableForStyle(const std::string&) override {
        hyphen::TtfCharWidths().fill(9);
        hyphen::TtfCharWidths()[' '] = 4;
    }
    void ResetLrsTagStacks() override {}
    float LrsTitleWidthFactor() const override { return 0.95f; }
};

// Leaves the driver's options and width table unused, since this fitter has an options type of its
// own. It returns the new text, which is assigned back to `html` so that the driver's
// DoNotOptimize sees it.
void BM_Lrs(benchmark::State& state) {
    RunDriver(state, [](std::string& html, const hyphen::DeviceFitOptions&) {
        BenchWriter writer;
        hyphen::LrsFitOptions options;
        options.PageWidth = 584;
        options.Margin = 10;
        options.IndentCount = 2;
        options.CreditDate = "17.12.2026";
        html = hyphen::HyphenateForLrs(html, options, writer);
        return true;
    });
}

BENCHMARK(BM_Franklin)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PalmReader)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rocket)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mobi)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimplePalm)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lrs)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
