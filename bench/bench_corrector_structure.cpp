// The corrector's whole-book structure commands on a 1 MB and a 5 MB book:
// contents of 3000 titles and 3000 subtitles made titles. The time per
// element should hold at both sizes: one pass over the book, not one per
// element.
#include <benchmark/benchmark.h>

#include <string>

#include "core/GlobalDefinitions.h"
#include "corrector/TableOfContents.h"
#include "corrector/TitleConversions.h"
#include "platform/html/Dom.h"

namespace {

constexpr int Elements = 3000;

std::string Book(size_t bytes, const std::string& id) {
    const std::string paragraph =
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Some text of a paragraph, with a few "
        "words in it to fill the line.</DIV>\r\n";
    const size_t gap = bytes / Elements;
    std::string body;
    body.reserve(bytes + 1000);
    for (int i = 0; i < Elements; ++i) {
        body += "<SPAN id=" + id + "><DIV align=center><FONT color=#007373>Heading " +
                std::to_string(i) + "</FONT></DIV></SPAN>\r\n";
        for (const size_t end = body.size() + gap; body.size() < end;) body += paragraph;
    }
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

template <typename Run>
void RunOnBook(benchmark::State& state, const std::string& id, Run run) {
    core::InitGlobalDefinitions();
    const std::string book = Book(static_cast<size_t>(state.range(0)) << 20, id);
    for (auto _ : state) {
        state.PauseTiming();
        html::Document doc(1251);
        doc.Load(book, 1251);
        state.ResumeTiming();
        run(doc);
    }
    state.counters["per element"] =
        benchmark::Counter(static_cast<double>(Elements) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TableOfContents(benchmark::State& state) {
    RunOnBook(state, "title", [](html::Document& doc) { corrector::BuildTableOfContents(doc, 0); });
}
void BM_SubtitlesToTitles(benchmark::State& state) {
    RunOnBook(state, "subtitle",
              [](html::Document& doc) { corrector::ConvertSubtitlesToTitles(doc); });
}
BENCHMARK(BM_TableOfContents)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubtitlesToTitles)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
