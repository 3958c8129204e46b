#pragma once
// The yardstick for a whole-book command: one plain pass over the same bytes
// in the same run (the line ends found with memchr, the words counted), so
// that a command's time reads as so many plain passes whatever the machine
// and its load are doing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>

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

}  // namespace plainpass
