// The soft-hyphen pass over generated html0 books of 1 and 5 MB. The MB/s
// figure should hold at both sizes: the pass costs what the book holds.
#include <benchmark/benchmark.h>

#include <string>

#include "core/SettingsStore.h"
#include "hyphen/SoftHyphenPass.h"

namespace {

std::string MakeBook(int megabytes) {
    const std::string paragraph =
        "<DIV align=justify>Early in the  morning <I>the sun</I> rose over the forest, and "
        "the river lay quiet under the mist &amp; the hills.</DIV>\r\n";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string book;
    book.reserve(size + paragraph.size());
    while (book.size() < size) book += paragraph;
    return book;
}

void BM_InsertSoftHyphens(benchmark::State& state) {
    core::Settings().BookLanguage = "English";
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text = book;
        hyphen::InsertSoftHyphens(text, true, false, false);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
}
BENCHMARK(BM_InsertSoftHyphens)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
