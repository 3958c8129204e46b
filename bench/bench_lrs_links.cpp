// The link handling of the advanced LRS style over generated books of 1 and
// 5 MB with one note link per 2.5 KB: the book's links prepared, every
// written line's links turned into buttons (a page per 40 lines), the links
// left at the end settled. The MB/s figure should hold at both sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/SettingsStore.h"
#include "lrf/LrfState.h"
#include "lrf/LrsLinks.h"

namespace {

constexpr size_t LinkSpacing = 2500;

// Paragraphs with a note link every 2.5 KB; the notes follow at the end, each
// linking back, as a converted book keeps them.
std::string MakeBook(int megabytes) {
    const std::string words =
        "<DIV align=justify>Early in the morning the sun rose over the forest, and the river "
        "lay quiet under the mist of the hills beyond the old mill.</DIV>\r\n";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string text, notes;
    text.reserve(size + size / 4);
    int note = 0;
    size_t sinceLink = 0;
    while (text.size() + notes.size() < size) {
        text += words;
        sinceLink += words.size();
        if (sinceLink < LinkSpacing) continue;
        sinceLink = 0;
        const std::string n = std::to_string(++note);
        text +=
            "<DIV align=justify>See <A href=\"#n" + n + "\">[" + n + "] the note</A>.</DIV>\r\n";
        notes += "<DIV align=justify><A name=n" + n + "></A>" + n + " The note text.</DIV>\r\n";
    }
    return text + notes;
}

void ConvertLines(std::string& book) {
    lrf::LrfState& s = lrf::Lrf();
    s.LrsPageNumber = 1;
    std::string body;
    body.reserve(book.size() * 2);
    size_t start = 0;
    int lines = 0;
    while (start < book.size()) {
        size_t end = book.find("\r\n", start);
        if (end == std::string::npos) end = book.size();
        std::string line = book.substr(start, end - start);
        lrf::ConvertLineLinks(line);
        body += line;
        body += "\r\n";
        if (++lines % 40 == 0)
            body += "<Page objid=\"pg_" + std::to_string(++s.LrsPageNumber) + "\">";
        start = end + 2;
    }
    lrf::ResolvePendingLinks(body);
    book = std::move(body);
}

void BM_LrsLinks(benchmark::State& state) {
    core::ResetSettings();
    core::Settings().LrfLinks = 1;
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    size_t buttons = 0;
    for (auto _ : state) {
        lrf::ResetLrf();
        std::string html = book;
        lrf::PrepareBookmarksAndLinks(html);
        ConvertLines(html);
        buttons = static_cast<size_t>(lrf::Lrf().LrsButtonCount);
        benchmark::DoNotOptimize(html);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * book.size()));
    state.counters["buttons"] = static_cast<double>(buttons);
}

}  // namespace

BENCHMARK(BM_LrsLinks)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
