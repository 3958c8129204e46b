// The regular-expression wrappers over generated HTML books of 1 and 5 MB:
// tag stripping, an ignore-case Cyrillic replacement with a group reference,
// and counting; the MB/s figure should hold at both sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Paths.h"
#include "core/RegExpHelpers.h"

namespace {

// Whole paragraphs are added until the size is reached, so the text runs slightly over; callers
// therefore report html.size(), not the argument.
std::string MakeHtml(int megabytes) {
    const std::string paragraph = core::AnsiText(
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Рано утром, когда <I>солнце</I> ещё только "
        "поднималось над "
        "лесом, Ёлкин вышел на крыльцо и посмотрел на реку. <B>Туман</B> лежал над "
        "водой.</DIV>\r\n");
    std::string html;
    while (html.size() < (static_cast<size_t>(megabytes) << 20)) html += paragraph;
    return html;
}

// Call it after the timing loop, when the iteration count is final. kIsRate divides the total by
// the run's time. A megabyte is 1e6 bytes here but 1 << 20 in MakeHtml, so ten passes over the 1
// MB book count as about 10.5.
void Report(benchmark::State& state, size_t bytes) {
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_RemoveTags(benchmark::State& state) {
    const std::string html = MakeHtml(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(core::RegExpReplace(html, "<[^>]*>", "", false));
    Report(state, html.size());
}

void BM_IgnoreCaseCyrillicWithGroup(benchmark::State& state) {
    const std::string html = MakeHtml(static_cast<int>(state.range(0)));
    // Goes through AnsiText like the book, so both share one encoding. The capitals match only
    // when case is ignored: солнце and Туман give two hits a paragraph.
    const std::string pattern = core::AnsiText("(ТУМАН|СОЛНЦЕ)");
    for (auto _ : state)
        benchmark::DoNotOptimize(core::RegExpReplace(html, pattern, "<U>$1</U>", false));
    Report(state, html.size());
}

void BM_CountEntities(benchmark::State& state) {
    const std::string html = MakeHtml(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(core::RegExpCount("&[^;]{0,8};", html, false));
    Report(state, html.size());
}

}  // namespace

// Work growing with the square of the size would take 25 times as long at 5 as at 1, cutting MB/s
// to a fifth.
BENCHMARK(BM_RemoveTags)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IgnoreCaseCyrillicWithGroup)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountEntities)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
