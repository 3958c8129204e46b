// Throughput of the chunked zlib form on a book-sized text (MB/s of book text).
#include <benchmark/benchmark.h>

#include <string>

#include "bookdoc/ChunkCodec.h"

namespace {

// Times packing and unpacking separately on the same generated text. Each paragraph is followed by
// its number, so the text is not one block repeated exactly, and the last one is cut to give
// exactly the size asked for. That lets both benchmarks report their rate from the argument, which
// is in bytes, without measuring the text.
std::string BookText(size_t size) {
    const std::string paragraph =
        "<DIV align=justify>\xA0\xA0\xA0\xA0\xCE\xED \xE2\xEE\xF8\xB8\xEB \xE2 "
        "\xEA\xEE\xEC\xED\xE0\xF2\xF3 and "
        "looked at the window for a long time, saying nothing at all.</DIV>";
    std::string text;
    text.reserve(size + paragraph.size());
    for (size_t i = 0; text.size() < size; ++i) text += paragraph + std::to_string(i);
    text.resize(size);
    return text;
}

void BM_CompressChunked(benchmark::State& state) {
    const std::string text = BookText(static_cast<size_t>(state.range(0)));
    std::string packed;
    for (auto _ : state) {
        bookdoc::CompressChunked(text, packed);
        benchmark::DoNotOptimize(packed.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_UncompressChunked(benchmark::State& state) {
    const std::string text = BookText(static_cast<size_t>(state.range(0)));
    std::string packed, back;
    // Packed once before the loop, so only unpacking is timed. The rate below still counts the
    // unpacked bytes, which makes it comparable with that of compression.
    bookdoc::CompressChunked(text, packed);
    for (auto _ : state) {
        bookdoc::UncompressChunked(packed, back);
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_CompressChunked)->Arg(1 << 20)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UncompressChunked)->Arg(1 << 20)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
