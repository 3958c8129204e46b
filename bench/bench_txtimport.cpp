// Text out of HTML and the preparation passes of the plain-text import over
// generated books of 1 and 5 MB, as plain text and as HTML. The MB/s figure
// should hold at both sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "convert/HtmlTextExtraction.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "importers/TxtImport.h"

namespace {

std::string MakeBook(int megabytes, bool html) {
    const std::string paragraph =
        html ? "<P>&nbsp;&nbsp;Early in the  morning -- the sun rose over the forest, &laquo;and"
               "&raquo; the river lay quiet under the mist &amp; the fog.</P>\r\n<BR>\r\n"
             : "  Early in the  morning -- the sun rose over the forest, and the river lay\r\n"
               "quiet under the mist, while the hunters of the village went out to the-\r\n"
               "fields.\r\n\r\n";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string book;
    book.reserve(size + paragraph.size());
    while (book.size() < size) book += paragraph;
    return book;
}

void Rate(benchmark::State& state, size_t bytes) {
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_ExtractTextFromHtml(benchmark::State& state) {
    const std::string book = MakeBook(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        std::string text = book;
        convert::ExtractTextFromHtml(text, {}, "txt");
        benchmark::DoNotOptimize(text);
    }
    Rate(state, book.size());
}

void BM_PrepareTxtImport(benchmark::State& state) {
    core::TempProgramFolder dir;
    core::SetRecordDefaults(core::Settings(), core::Globals());
    const std::string book = MakeBook(static_cast<int>(state.range(0)), state.range(1) != 0);
    importers::TxtImportRequest request;
    request.SourcePath = dir / "book.txt";
    request.InputExtension = "txt";
    core::WriteWholeFile(request.SourcePath, book);
    for (auto _ : state) {
        const importers::TxtPreparation prep = importers::PrepareTxtImport(request);
        benchmark::DoNotOptimize(prep.LineCount);
    }
    Rate(state, book.size());
}

}  // namespace

// Arguments: megabytes, HTML (1) or plain text (0).
BENCHMARK(BM_ExtractTextFromHtml)
    ->Args({1, 0})
    ->Args({5, 0})
    ->Args({1, 1})
    ->Args({5, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareTxtImport)
    ->Args({1, 0})
    ->Args({5, 0})
    ->Args({1, 1})
    ->Args({5, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
