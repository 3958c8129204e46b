// Joining 20 html files into one book (MB/s of joined text): the same rate at
// 0.5 MB and 5 MB means the join is linear.
#include <benchmark/benchmark.h>

#include <string>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "multibook/JoinFiles.h"

namespace {

// Sets both the number of files and each file's share of the total, so changing it keeps the
// amount of joined text about the same.
constexpr int JoinedFiles = 20;

std::string PartText(int part, size_t size) {
    const std::string paragraph =
        "<p>&nbsp;&nbsp;&nbsp;The ship  came in at dawn, and   nobody on the quay said a "
        "word.</p>\r\n";
    // The head counts towards size but the closing tags do not, so a part ends slightly longer
    // than asked.
    std::string text = "<html><head><title>Part " + std::to_string(part) +
                       "</title></head><BODY bgcolor=white>\r\n";
    while (text.size() < size) text += paragraph;
    return text + "</BODY></html>\r\n";
}

void BM_JoinFiles(benchmark::State& state) {
    core::TempProgramFolder folder;
    const size_t total = static_cast<size_t>(state.range(0));
    multibook::JoinRequest request{{}, "html", true};
    for (int i = 0; i < JoinedFiles; ++i) {
        const std::string path = folder / ("part" + std::to_string(i) + ".html");
        // The parts are written before the loop, so only the join is timed. At 512 KB each part
        // asks for 524288 / 20 = 26214 bytes.
        core::WriteWholeFile(path, PartText(i, total / JoinedFiles));
        request.Files.push_back(path);
    }
    for (auto _ : state) {
        const multibook::JoinedText joined = multibook::JoinFileTexts(request);
        benchmark::DoNotOptimize(joined.Text.data());
    }
    // Uses the requested total, not the slightly larger written one; the difference is small at
    // both sizes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

// Arguments here are bytes, 524288 and 5242880, a tenfold step.
BENCHMARK(BM_JoinFiles)->Arg(512 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
