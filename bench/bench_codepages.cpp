// Charset detection with conversion (Cyrillic pages, and a Western book read
// whole) and numeric-reference conversion over generated books of 1 and 5
// MB; the MB/s figure should hold at both sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/winapi/CodePages.h"
#include "textlib/CharsetDetection.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextLibState.h"

namespace {

// Times charset detection and the two directions of numeric-reference conversion on books built by
// repeating one paragraph. Each benchmark resets the text library, builds its input outside the
// loop, and converts a new copy in each round. The detection benchmarks also check the charset and
// the text that come out, and end with an error instead of a figure if either is wrong.
const char* const Paragraph =
    "Рано утром, когда солнце ещё только поднималось над лесом, Ёлкин вышел на крыльцо и "
    "посмотрел на реку. Туман лежал над водой, и казалось, что вся долина спит под белым "
    "покрывалом. Где-то далеко лаяла собака, а в соседнем дворе уже стучал топор: старый Яков "
    "колол дрова для бани. - Доброе утро, Пётр Ильич! - крикнула с дороги молодая соседка. - Вы "
    "не забыли, что сегодня ярмарка?\r\n";

// A Russian book of about `megabytes` MB in the code page.
std::string MakeBook(int64_t megabytes, int codePage) {
    // The paragraph is converted before it is repeated, so size counts bytes of the target code
    // page. A UTF-8 book therefore holds fewer letters than a KOI8-R book of the same size.
    const std::string paragraph =
        winapi::ConvertCodePage(Paragraph, winapi::Utf8CodePage, codePage);
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string book;
    book.reserve(size + paragraph.size());
    while (book.size() < size) book += paragraph;
    return book;
}

void Prepare() {
    // The charset found by one benchmark stays in global state, so each starts with a reset.
    textlib::ResetTextLib();
    textlib::BookLanguage() = "auto";
}

void Report(benchmark::State& state, size_t bytes) {
    // The rate uses decimal megabytes while the books are sized in units of 1 << 20, so a 1 MB
    // book counts as about 1.05.
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void DetectAndConvert(benchmark::State& state, int codePage, const char* expected) {
    Prepare();
    const std::string book = MakeBook(state.range(0), codePage);
    const std::string cp1251 = MakeBook(state.range(0), 1251);
    for (auto _ : state) {
        // The conversion works in place, so each round needs an unconverted copy. Making it is
        // part of the measured time.
        std::string text = book;
        textlib::DetectCharsetAndConvert(text, false);
        benchmark::DoNotOptimize(text);
        // The text must come out as Windows-1251 whatever the source. Comparing the first 4096
        // bytes is enough to show that and works though the two books differ in length, as both
        // begin with the same paragraph.
        if (textlib::BookCharset() != expected || text.compare(0, 4096, cp1251, 0, 4096) != 0) {
            state.SkipWithError("the book was not detected and converted");
            break;
        }
    }
    Report(state, book.size());
}

void BM_DetectAndConvertKoi8r(benchmark::State& state) {
    DetectAndConvert(state, 20866, "Koi8r");
}
void BM_DetectAndConvertUtf8(benchmark::State& state) {
    // Here the charset expected afterwards is that of the converted text, whereas the KOI8-R case
    // expects the name of its source.
    DetectAndConvert(state, winapi::Utf8CodePage, "Win1251");
}
// Detection alone: a Windows-1251 book is only sampled.
void BM_DetectWin1251(benchmark::State& state) {
    DetectAndConvert(state, 1251, "Win1251");
}

// An English book in Windows-1252 whose accented words begin after the
// sample: the whole text is read, and its accents become references.
void BM_DetectAndConvertWestern(benchmark::State& state) {
    Prepare();
    // Plain ASCII up to byte 12000 puts the first accent at offset 12007, after "The caf".
    const std::string latin(12000, 'a');
    std::string book = latin;
    const size_t size = static_cast<size_t>(state.range(0)) << 20;
    while (book.size() < size)
        book +=
            "The caf\xE9 stood by the river, where a na\xEFve painter of the mediaeval "
            "town sat in the sun.\r\n";
    for (auto _ : state) {
        std::string text = book;
        textlib::DetectCharsetAndConvert(text, false);
        benchmark::DoNotOptimize(text);
        // Byte E9 is 233 in Windows-1252, so a kept accent reads caf&#233; in the result.
        if (textlib::BookCharset() != "Win1252" || text.find("caf&#233;") == std::string::npos) {
            state.SkipWithError("the accents were not kept");
            break;
        }
    }
    Report(state, book.size());
}

void BM_CodePageToUnicodeEntities(benchmark::State& state) {
    Prepare();
    const std::string book = MakeBook(state.range(0), 1251);
    for (auto _ : state) {
        std::string text = book;
        int32_t codePage = 1251;
        textlib::CodePageToUnicodeEntities(text, codePage);
        benchmark::DoNotOptimize(text);
    }
    Report(state, book.size());
}

void BM_HtmlUnicodeEntitiesToCp1251(benchmark::State& state) {
    Prepare();
    // Every Cyrillic letter as a reference: about 7 bytes of text per letter.
    std::string book = MakeBook(state.range(0), 1251);
    int32_t codePage = 1251;
    textlib::CodePageToUnicodeEntities(book, codePage);
    // One Cyrillic byte becomes seven, as in &#1056; for the first letter, so the converted book
    // is far over its size and is cut back to it. The cut may fall inside a reference.
    book.resize(static_cast<size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        std::string text = book;
        textlib::HtmlUnicodeEntitiesToCp1251(text);
        benchmark::DoNotOptimize(text);
    }
    Report(state, book.size());
}

}  // namespace

BENCHMARK(BM_DetectAndConvertKoi8r)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectAndConvertUtf8)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectWin1251)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectAndConvertWestern)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodePageToUnicodeEntities)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlUnicodeEntitiesToCp1251)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
