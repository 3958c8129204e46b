// The Kavo Reader export's preparation of links and anchors over generated
// books of 1 and 5 MB with 800 anchors per MB (4,000 in the larger): note
// links in the text, the notes at the end linking back, an outside link now
// and then. The MB/s figure should hold at both sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "readview/ReaderLinkPreparation.h"

namespace {

constexpr int AnchorsPerMegabyte = 800;

std::string MakeBook(int megabytes) {
    const std::string words =
        "<DIV align=justify>Early in the morning the sun rose over the forest, and the river "
        "lay quiet under the mist of the hills beyond the old mill.</DIV>";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    const int anchors = AnchorsPerMegabyte * megabytes;
    const size_t spacing = size / static_cast<size_t>(anchors);
    std::string text, notes;
    text.reserve(size + size / 4);
    int count = 0;
    size_t sinceAnchor = 0;
    while (text.size() + notes.size() < size) {
        text += words;
        sinceAnchor += words.size();
        if (sinceAnchor < spacing || count >= anchors) continue;
        sinceAnchor = 0;
        const std::string n = std::to_string(++count);
        if (count % 10 == 0) {
            text += "<DIV>See <A href=\"http://site.org/" + n + "\">the site</A>.</DIV>";
            continue;
        }
        text += "<DIV>See <A href=\"#n" + n + "\">[" + n + "] the note</A>.</DIV>";
        notes += "<DIV><A name=n" + n + "></A>" + n + " The note text.</DIV>";
    }
    return text + notes;
}

void BM_ReaderLinks(benchmark::State& state) {
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string html = book;
        readview::PrepareReaderBookmarksAndLinks(html);
        benchmark::DoNotOptimize(html);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * book.size()));
}

}  // namespace

BENCHMARK(BM_ReaderLinks)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
