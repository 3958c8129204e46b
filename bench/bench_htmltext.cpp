// HTML handled as text over a generated 5 MB book: entity replacement,
// squeezing blank and empty-paragraph runs, tag stripping and the clipboard
// formatting and the punctuation correction. Each is one pass, so the MB/s figure should not fall
// with size.
#include <benchmark/benchmark.h>

#include <string>

#include "core/SettingsStore.h"
#include "textlib/ClipboardHtml.h"
#include "textlib/HtmlEntities.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Typography.h"

namespace {

// One repeat carries material for the passes below: runs of two and four spaces, named entities
// and the numeric &#233;, inline tags, and three <BR> in a row. A book of any size therefore has
// the same density of work, which is what makes the rates of two sizes comparable.
const char* const Paragraph =
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Early  in the morning, &laquo;when the "
    "sun&raquo; was still low, <B>Peter</B>    walked to the river &mdash; the mist lay "
    "&amp; the valley &#233;slept&hellip; Somewhere a dog barked,    and &quot;old "
    "Jacob&quot; chopped wood <I>for the bath</I>.</DIV>\r\n<BR><BR><BR>\r\n";

std::string MakeBook(int megabytes) {
    std::string book;
    // The cast comes before the shift, so the size is computed as size_t: 5 gives 5242880 bytes.
    const size_t size = static_cast<size_t>(megabytes) << 20;
    // The loop below stops at the first length at or past size, overshooting by less than one
    // paragraph. That is well under 1024 bytes, so the string never reallocates while it grows.
    book.reserve(size + 1024);
    while (book.size() < size) book += Paragraph;
    return book;
}

// Takes the bytes of one iteration and multiplies them by the iteration count; kIsRate then
// divides the total by the run's time. A megabyte here is 1e6 bytes while MakeBook counts in 2^20,
// so the 1 MB book enters as about 1.05.
void Report(benchmark::State& state, size_t bytes) {
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_ReplaceHtmlEntities(benchmark::State& state) {
    textlib::ResetTextLib();
    // The language is state held outside this function, so it is set after the reset, and a second
    // reset follows the loop to keep it from reaching the benchmarks that run later in this
    // process.
    textlib::BookLanguage() = "French";
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The pass rewrites its argument in place, so each iteration needs a fresh copy; otherwise
        // the second would measure text already processed. The copy is inside the timed loop and
        // counts in the rate.
        std::string text = book;
        textlib::ReplaceHtmlEntities(text);
        benchmark::DoNotOptimize(text);
    }
    Report(state, book.size());
    textlib::ResetTextLib();
}

void BM_CollapseBlanks(benchmark::State& state) {
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text = book;
        textlib::CollapseRepeatedSymbol(text, " ", "", true);
        benchmark::DoNotOptimize(text);
    }
    Report(state, book.size());
}

void BM_CollapseLineBreakTags(benchmark::State& state) {
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text = book;
        // The <BR> runs are three long and separated by a whole paragraph, so there is one short
        // run to squeeze per repeat.
        textlib::CollapseRepeatedSymbol(text, "<BR>", "", true);
        benchmark::DoNotOptimize(text);
    }
    Report(state, book.size());
}

void BM_StripTags(benchmark::State& state) {
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The result comes back as a new string and book stays as it was, so this loop makes no
        // copy of its own, unlike the in-place passes.
        std::string text = textlib::HtmlToPlainText(book, true);
        benchmark::DoNotOptimize(text);
    }
    Report(state, book.size());
}

void BM_FormatClipboardHtml(benchmark::State& state) {
    textlib::ResetHtmlText();
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text = book;
        textlib::FormatClipboardHtml(text);
        benchmark::DoNotOptimize(text);
    }
    Report(state, book.size());
}

void BM_CorrectPunctuation(benchmark::State& state) {
    core::ResetSettings();
    // Must follow the reset above, which would otherwise undo it.
    core::Settings().CleanBookGarbageIn = 1;
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text = book;
        textlib::CorrectPunctuation(text, true, false, false);
        benchmark::DoNotOptimize(text);
    }
    Report(state, book.size());
    core::ResetSettings();
}

}  // namespace

// The argument is the book size in megabytes, read through state.range(0).
BENCHMARK(BM_CorrectPunctuation)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceHtmlEntities)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollapseBlanks)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollapseLineBreakTags)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripTags)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatClipboardHtml)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
