// Book information of a whole input file (MB/s of the file): plain text is
// read whole, own book files are read whole and cut; the same rate at 0.5 MB
// and 5 MB means the reading is linear.
#include <benchmark/benchmark.h>

#include <string>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "multibook/BookInfo.h"

namespace {

std::string BookBody(size_t size) {
    const std::string paragraph =
        "<DIV align=justify>A man came down to the harbour at dawn and sat on a bale.</DIV>\r\n";
    std::string text = "<HTML><BODY><H2>Harbour Tales</H2>\r\n";
    while (text.size() < size) text += paragraph;
    return text + "</BODY></HTML>";
}

void RunBookInfo(benchmark::State& state, const char* extension, const std::string& content) {
    core::TempProgramFolder folder;
    const std::string path = folder / (std::string("book.") + extension);
    core::WriteWholeFile(path, content);
    for (auto _ : state) {
        multibook::BookInfoFields row;
        multibook::GetBookInfo(path, extension, "English", row);
        benchmark::DoNotOptimize(row.BookStart.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_BookInfoTxt(benchmark::State& state) {
    RunBookInfo(state, "txt", BookBody(static_cast<size_t>(state.range(0))));
}

void BM_BookInfoHtml0(benchmark::State& state) {
    RunBookInfo(state, "html0",
                "<!fcfile 0\x03"
                "Author\x04\x03Title\x04\x03\x04\x03\x04\x03\x04\x03\x04\x03\x04>" +
                    BookBody(static_cast<size_t>(state.range(0))));
}

}  // namespace

BENCHMARK(BM_BookInfoTxt)->Arg(512 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookInfoHtml0)->Arg(512 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
