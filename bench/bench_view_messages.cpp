// Reading the view's edit messages (the JSON array the view posts after each
// keystroke: kind, position, count and the changed blocks' markup), MB/s.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/webview/JsonArray.h"

namespace {

std::string EditMessage(size_t blockSize) {
    std::string block = "h<DIV align=justify>";
    while (block.size() < blockSize)
        block += "\xd0\x9e\xd0\xbd \"looked\" at the <B>window</B>\\ for a long time. ";
    block += "</DIV>";
    std::string json = "[\"edit\",120,1,";
    webview::AppendJsonString(json, block);
    return json + "]";
}

void BM_ReadEditMessage(benchmark::State& state) {
    const std::string json = EditMessage(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        auto items = webview::ParseJsonArray(json);
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(json.size()));
}

}  // namespace

BENCHMARK(BM_ReadEditMessage)->Arg(2 << 10)->Arg(256 << 10);
BENCHMARK_MAIN();
