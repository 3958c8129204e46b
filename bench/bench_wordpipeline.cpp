// The stages and passes of the word-processor pipeline, and the whole
// pipeline, over generated processor HTML of 3 and 15 MB (books of about 1
// and 5 MB). Each prints its growth from the small to the big page, which is
// 5 for a stage that costs what the page holds.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "bench/PlainPass.h"
#include "convert/WordAuthorTitle.h"
#include "convert/WordFinishing.h"
#include "convert/WordHtmlCleaning.h"
#include "convert/WordPipeline.h"
#include "convert/WordWorkText.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "editops/EditopsHooks.h"
#include "textlib/HtmlTextState.h"

namespace {

// The big page is 15 / 3 = 5 times the small one, and linear growth is judged against that ratio;
// sizes of 3 and 30 would make the expected figure 10.
constexpr int SmallMb = 3;
constexpr int BigMb = 15;
constexpr int Iterations = 3;

// The head declares the Fett and Kursiv classes that the spans in Chapter use, and the first two
// paragraphs give the detector an author and a title to look for. The body and the Section1 div
// stay open here; MakePage closes them after the last chapter.
const char* const Head =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\r\n<head>\r\n"
    "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n"
    "<title>The Road</title>\r\n<style>\r\n<!--\r\n p.MsoNormal, li.MsoNormal, div.MsoNormal\r\n"
    "\t{margin:0cm;}\r\n p.MsoTitle, li.MsoTitle, div.MsoTitle\r\n\t{text-align:center;}\r\n"
    "span.Fett\r\n\t{font-weight:bold;}\r\nspan.Kursiv\r\n\t{font-style:italic;}\r\n-->\r\n"
    "</style>\r\n</head>\r\n<body lang=RU>\r\n<div class=Section1>\r\n"
    "<p class=MsoNormal>Ivan Petrov<o:p></o:p></p>\r\n"
    "<p class=MsoNormal>The Road<o:p></o:p></p>\r\n";

// A chapter as the processor writes it: a heading, paragraphs with style
// spans, an empty paragraph, a line break and a link.
std::string Chapter(int number) {
    std::string chapter = "<h1>Chapter " + std::to_string(number) + "<o:p></o:p></h1>\r\n";
    for (int i = 0; i < 40; ++i)
        chapter +=
            "<p class=MsoNormal style='text-indent:35.4pt'>Early in the <span class=Fett>morning"
            "</span> the sun rose over the <span class=Kursiv>forest</span>,\r\nand the river "
            "lay <b>quiet</b> under the <i>mist</i> &amp; fog.<o:p></o:p></p>\r\n";
    chapter +=
        "<p class=MsoNormal><o:p>&nbsp;</o:p></p>\r\n"
        "<p class=MsoNormal>A line<br>\r\nand another, see <a href=\"#n1\">the note</a>."
        "<o:p></o:p></p>\r\n";
    return chapter;
}

std::string MakePage(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string page = Head;
    // The loop stops only once the size is reached, so the page can run over by almost one
    // chapter, about 9.3 KB with its forty paragraphs of 228 bytes. The extra 10000 bytes cover
    // that, and the page grows without being moved.
    page.reserve(size + 10000);
    for (int n = 1; page.size() < size; ++n) page += Chapter(n);
    return page + "</div>\r\n</body>\r\n</html>\r\n";
}

// Puts the settings and the converter's shared state at a known start before a benchmark builds
// its input. The defaults come before RemoveTables, or they could overwrite it. Benchmarks hold it
// as a local for their whole run because the session's book folder is dir.
struct Setup {
    core::TempProgramFolder dir;
    Setup() {
        core::SetRecordDefaults(core::Settings(), core::Globals());
        core::Settings().RemoveTables = 0;
        convert::ResetWordPipeline();
        textlib::ResetHtmlText();
        core::Session().BookFolder = dir.Path();
        editops::RegisterEditopsServices();
    }
};

// The rate flag divides the total by the measured time, so the total must count every iteration. A
// 3 MB page has about 3.15 million bytes; three iterations make 9.44 million, and over 0.1 s that
// shows as about 94 MB/s.
void Rate(benchmark::State& state, size_t bytes) {
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

// The cleaned work text of a page, as pass 1 and the detector get it.
std::string CleanedPage(const std::string& page) {
    std::string text = page;
    convert::CleanWordHtmlMarkup(text);
    return text;
}

// The yardstick: one plain pass over the same page.
void BM_PlainPass(benchmark::State& state) {
    plainpass::Measure(state, MakePage(static_cast<int>(state.range(0))));
}

void BM_CleanWordHtmlMarkup(benchmark::State& state) {
    Setup setup;
    const int mb = static_cast<int>(state.range(0));
    const std::string page = MakePage(mb);
    for (auto _ : state) {
        // The stage edits its text in place, so each iteration takes a fresh copy; without it the
        // second would clean an already cleaned page. The copy is made before the growth timer
        // starts, though the library's own time includes it.
        std::string text = page;
        growth::Timer timer("CleanWordHtmlMarkup", mb);
        convert::CleanWordHtmlMarkup(text);
        benchmark::DoNotOptimize(text);
    }
    Rate(state, page.size());
}

void BM_DetectAuthorAndTitle(benchmark::State& state) {
    Setup setup;
    const int mb = static_cast<int>(state.range(0));
    const std::string work = CleanedPage(MakePage(mb));
    for (auto _ : state) {
        std::string text = work;
        // These flags live in the shared pipeline state, not in the text, so a fresh copy alone
        // would let one iteration's findings carry into the next.
        convert::WordPipeline().AuthorFound = convert::WordPipeline().TitleFound = false;
        growth::Timer timer("DetectAuthorAndTitle", mb);
        convert::DetectWordBookAuthorAndTitle(text);
        benchmark::DoNotOptimize(text);
    }
    Rate(state, work.size());
}

void BM_ElementPasses(benchmark::State& state) {
    Setup setup;
    const int mb = static_cast<int>(state.range(0));
    const bool second = state.range(1) != 0;
    const std::string work = CleanedPage(MakePage(mb)) + "     ";
    // The benchmark's second argument picks the pass: {15, 0} times pass one on the big page and
    // {15, 1} times pass two. Pass two needs pass one's output, which is made once here, outside
    // the loop.
    std::string marked = convert::RunElementPassOne(work, false);
    for (auto _ : state) {
        growth::Timer timer(second ? "ElementPassTwo" : "ElementPassOne", mb);
        if (second)
            benchmark::DoNotOptimize(convert::RunElementPassTwo(marked));
        else
            benchmark::DoNotOptimize(convert::RunElementPassOne(work, false));
    }
    Rate(state, work.size());
}

void BM_FinishWordHtml0(benchmark::State& state) {
    Setup setup;
    const int mb = static_cast<int>(state.range(0));
    // The finishing stage's input: the page after both element passes.
    std::string work = CleanedPage(MakePage(mb));
    // Cleaning, detection, pass one and pass two run once before the loop, so that it measures
    // finishing alone.
    convert::DetectWordBookAuthorAndTitle(work);
    const std::string before =
        convert::RunElementPassTwo(convert::RunElementPassOne(work + "     ", false));
    for (auto _ : state) {
        std::string text = before;
        growth::Timer timer("FinishWordHtml0", mb);
        convert::FinishWordHtml0(text);
        benchmark::DoNotOptimize(text);
    }
    Rate(state, before.size());
}

void BM_WholePipeline(benchmark::State& state) {
    Setup setup;
    const int mb = static_cast<int>(state.range(0));
    const std::string page = MakePage(mb);
    plainpass::Beside beside(state, page);
    for (auto _ : state) {
        std::string text = page;
        convert::WordPipeline().AuthorFound = convert::WordPipeline().TitleFound = false;
        bool converted = false;
        beside.Time("WholeWordPipeline", mb,
                    [&] { converted = convert::ConvertWordHtmlToHtml0(text); });
        // A conversion that gives up early would look fast, so a failure marks the benchmark as
        // failed and ends its loop.
        if (!converted) state.SkipWithError("conversion failed");
        benchmark::DoNotOptimize(text);
    }
}

}  // namespace

// A fixed count of three replaces the library's own choice of iterations, so both sizes are
// measured over equally many runs.
BENCHMARK(BM_PlainPass)
    ->Arg(SmallMb)
    ->Arg(BigMb)
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanWordHtmlMarkup)
    ->Arg(SmallMb)
    ->Arg(BigMb)
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectAuthorAndTitle)
    ->Arg(SmallMb)
    ->Arg(BigMb)
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementPasses)
    ->Args({SmallMb, 0})
    ->Args({BigMb, 0})
    ->Args({SmallMb, 1})
    ->Args({BigMb, 1})
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinishWordHtml0)
    ->Arg(SmallMb)
    ->Arg(BigMb)
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePipeline)
    ->Arg(SmallMb)
    ->Arg(BigMb)
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);

GROWTH_BENCHMARK_MAIN()
