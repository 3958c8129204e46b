#pragma once
// The yardstick of whole-book throughput: a plain pass over the same bytes
// (a word count, as a word-count tool makes it) run in the same process as
// the command, so that the command's MB/s reads against what this machine
// gives at this moment.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "bench/Growth.h"

namespace plainpass {

inline size_t CountWords(std::string_view text) {
    size_t words = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool blank = static_cast<unsigned char>(c) <= ' ';
        words += static_cast<size_t>(!blank && !inWord);
        inWord = !blank;
    }
    return words;
}

// The benchmark body: the book counted once per iteration, timed for the
// growth table under "plain pass".
inline void Run(benchmark::State& state, const std::string& book, int mb) {
    size_t words = 0;
    for (auto _ : state) {
        growth::Timer timer("plain pass", mb);
        words = CountWords(book);
        benchmark::DoNotOptimize(words);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
    state.counters["words"] = static_cast<double>(words);
}

}  // namespace plainpass
