#pragma once
// The yardstick for a whole-book command: a plain pass over the same bytes
// in the same process (the line ends found with memchr, the words counted),
// so that a command's time reads as so many plain passes whatever the machine
// and its load are doing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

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

// A whole-book command timed beside the plain pass over its book in the same
// process: around each run of the command, with the benchmark's clock
// stopped, plain passes over the same bytes, so that each run reads as so
// many plain passes of its own moment (what the rest of the machine does to
// the caches and the memory bus then weighs on both). All times are this
// thread's processor time. The figures go out as counters, which
// scripts/bench-run prints beside the case: "plain_passes" (the median run's
// command over the faster of the passes just before and just after it),
// "command_ms" and "MB/s" (of the fastest run), "plain_ms" (the fastest
// pass) and "book_MB".
class Beside {
  public:
    static constexpr int PassesOnEachSide = 2;

    Beside(benchmark::State& state, std::string_view book) : state_(state), book_(book) {}
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    ~Beside() { Report(); }

    // Runs and times the command once (once an iteration), also for the
    // growth table under `growthName`, between plain passes.
    template <class Command>
    void Time(const char* growthName, int mb, Command&& command) {
        const double before = PlainPasses();
        double took = 0;
        {
            growth::Timer timer(growthName, mb);
            const double start = growth::ThreadSeconds();
            command();
            took = growth::ThreadSeconds() - start;
        }
        const double after = PlainPasses();
        command_ = std::min(command_, took);
        ratios_.push_back(took / std::min(before, after));
    }

  private:
    // The fastest of a few passes, off the benchmark's clock.
    double PlainPasses() {
        state_.PauseTiming();
        double fastest = Never;
        for (int i = 0; i < PassesOnEachSide; ++i) {
            const double start = growth::ThreadSeconds();
            const Counts counts = CountLinesAndWords(book_);
            benchmark::DoNotOptimize(counts);
            fastest = std::min(fastest, growth::ThreadSeconds() - start);
        }
        plain_ = std::min(plain_, fastest);
        state_.ResumeTiming();
        return fastest;
    }

    void Report() {
        if (ratios_.empty() || command_ <= 0 || plain_ <= 0) return;
        std::sort(ratios_.begin(), ratios_.end());
        const double mb = static_cast<double>(book_.size()) / 1e6;
        state_.counters["plain_passes"] = ratios_[ratios_.size() / 2];
        state_.counters["command_ms"] = command_ * 1e3;
        state_.counters["plain_ms"] = plain_ * 1e3;
        state_.counters["MB/s"] = mb / command_;
        state_.counters["book_MB"] = mb;
    }

    static constexpr double Never = std::numeric_limits<double>::infinity();
    benchmark::State& state_;
    std::string_view book_;
    double command_ = Never;
    double plain_ = Never;
    std::vector<double> ratios_;
};

}  // namespace plainpass
