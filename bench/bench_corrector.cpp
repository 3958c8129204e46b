// The "format as" builders over the markup of a select-all of a 1, a 5 and a
// 20 MB book with a note link every few kilobytes: many paragraphs and an
// epigraph. Every step is one pass over the text, so the MB/s figure should
// hold at every size; a 1 MB book still fits the processor's caches, so its
// figure is the high one, and 5 to 20 MB shows the growth of the passes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/GlobalDefinitions.h"
#include "core/SettingsRecord.h"
#include "core/SettingsStore.h"
#include "corrector/ElementMarkup.h"

namespace {

// A note link in every twentieth paragraph, each to a note of its own.
std::string NoteLink(int i) {
    if (i % 20) return {};
    const std::string n = std::to_string(i / 20);
    return "<A href=\"#n" + n + "\">[" + n + "]</A>";
}

std::string MakeBody(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string body = "<H2 id=BookTitle align=center>Book</H2>\r\n";
    body.reserve(size + 1000);
    for (int i = 0; body.size() < size; ++i)
        body +=
            "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Early in the <B>morning</B> the sun "
            "rose   over the forest &lt;" +
            std::to_string(i) + "&gt; and the river lay quiet." + NoteLink(i) + "</DIV>\r\n";
    return body;
}

void RunBuilder(benchmark::State& state, const char* builder) {
    core::ResetSettings();
    core::SetRecordDefaults(core::Settings(), core::Globals());
    const std::string body = MakeBody(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string html = body;
        corrector::RunMarkupBuilder(builder, true, "", html);
        benchmark::DoNotOptimize(html);
    }
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(body.size()) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_ManyParagraphs(benchmark::State& state) {
    RunBuilder(state, "FormatAsManyParagraphs");
}
void BM_Epigraph(benchmark::State& state) {
    RunBuilder(state, "FormatAsEpigraph");
}

BENCHMARK(BM_ManyParagraphs)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Epigraph)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
