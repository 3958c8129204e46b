// The plain-text structure detectors driven as the importer drives them, over
// generated books of 1 and 5 MB (LF-only line ends); the MB/s figure should
// hold at both sizes. Also the language guess, which reads a fixed sample.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/PlainPass.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "textlib/LanguageDetect.h"
#include "textlib/TextLibState.h"
#include "textlib/TextStructure.h"

namespace {

// Stands in for the importer's writer: it counts the blocks and drops their text, so the time is
// that of reading and detecting.
class CountingWriter : public textlib::TxtImportWriter {
  public:
    size_t calls = 0;
    void WriteTxtParagraph(textlib::TxtInputFile&, const std::string&, bool) override { ++calls; }
    void WriteTxtTitle(textlib::TxtInputFile&, const std::string&, bool, bool, bool& subtitle,
                       bool) override {
        // An output of the call, so it gets a definite value: no title is reported as a subtitle.
        subtitle = false;
        ++calls;
    }
    void WriteTxtEpigraphBlock(textlib::TxtInputFile&, const std::vector<std::string>&, bool, bool,
                               int16_t) override {
        ++calls;
    }
    void WriteTxtVerseBlock(textlib::TxtInputFile&, const std::vector<std::string>&, bool, bool&,
                            int16_t) override {
        ++calls;
    }
};

std::string MakeBook(int megabytes) {
    const std::string paragraph = core::AnsiText(
        "Рано утром, когда солнце ещё только поднималось над лесом, Ёлкин вышел на крыльцо и "
        "посмотрел на реку. Туман лежал над водой.\n\n");
    // Four short lines and a blank one, for the verse detector to find. The prose paragraph is one
    // long line.
    const std::string poem = "The wind is high,\nThe night is long,\nI walk the sky\nAnd sing.\n\n";
    std::string book;
    const size_t size = static_cast<size_t>(megabytes) << 20;
    book.reserve(size + 1000);
    for (int n = 1; book.size() < size; ++n) {
        // n starts at 1, so chapters come before blocks 1, 41 and 81, numbered 1, 2 and 3 (41 / 40
        // + 1 = 2).
        if (n % 40 == 1) book += "\n\nChapter " + std::to_string(n / 40 + 1) + "\n\n";
        // Every fifteenth block is a poem, the others are prose.
        book += n % 15 == 0 ? poem : paragraph;
    }
    return book;
}

// The yardstick: one plain pass over the same book.
void BM_PlainPass(benchmark::State& state) {
    plainpass::Measure(state, MakeBook(static_cast<int>(state.range(0))));
}

void BM_ImportLoopWithDetectors(benchmark::State& state) {
    core::ResetSettings();
    core::Settings().FindVerses = 1;
    // The poem's lines have at most 18 characters and stay below this limit, while the prose line
    // is far above it.
    core::Settings().MaxVerseLen = 35;
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new reader for each round, so that each starts at the top of the book.
        textlib::TxtInputFile in(book);
        CountingWriter out;
        std::string line;
        while (in.ReadLine(line)) {
            if (line.empty()) {
                bool written = false;
                // The detectors get the reader itself, so any lines they take from it are not seen
                // again by this loop.
                textlib::DetectTxtTitleBlock(in, out, 2, 60, written);
            } else if (!textlib::DetectTxtVerseLines(in, out, line)) {
                out.WriteTxtParagraph(in, line, false);
            }
        }
        // Using the count keeps the compiler from dropping the work behind it.
        benchmark::DoNotOptimize(out.calls);
    }
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(book.size()) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_DetectBookLanguage(benchmark::State& state) {
    // Clears the library's global state, so the guess doesn't depend on the benchmarks before it.
    textlib::ResetTextLib();
    std::string text = MakeBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(textlib::DetectBookLanguage(text, false, false, true, false));
    }
}

}  // namespace

BENCHMARK(BM_PlainPass)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLoopWithDetectors)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
// In microseconds, unlike the two above.
BENCHMARK(BM_DetectBookLanguage)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
