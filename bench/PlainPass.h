#pragma once
// The yardstick for a whole-book command: one plain pass over the same bytes
// in the same run (the line ends found with memchr, the words counted), so
// that a command's time reads as so many plain passes whatever the machine
// and its load are doing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/Growth.h"

namespace plainpass {

struct Counts {
    size_t Lines = 0;
    size_t Words = 0;
};

inline Counts CountLinesAndWords(std::string_view text) {
    Counts counts;
    const char* p = text.data();
    const char* end = p + text.size();
    while (const void* hit = std::memchr(p, '\n', static_cast<size_t>(end - p))) {
        ++counts.Lines;
        p = static_cast<const char*>(hit) + 1;
    }
    bool inWord = false;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        counts.Words += !blank && !inWord;
        inWord = !blank;
    }
    return counts;
}

// Times the plain pass over `text` and reports its rate beside the commands'.
inline void Measure(benchmark::State& state, std::string_view text) {
    for (auto _ : state) {
        const Counts counts = CountLinesAndWords(text);
        benchmark::DoNotOptimize(counts);
    }
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(text.size()) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

// The same as a benchmark body that also times each pass for the growth
// table, under "plain pass".
inline void Run(benchmark::State& state, const std::string& book, int mb) {
    size_t words = 0;
    for (auto _ : state) {
        growth::Timer timer("plain pass", mb);
        words = CountLinesAndWords(book).Words;
        benchmark::DoNotOptimize(words);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
    state.counters["words"] = static_cast<double>(words);
}

}  // namespace plainpass
