#pragma once
// Whole-book commands are measured at two book sizes with the same number of
// iterations; after the run each prints how much longer the big book took
// than the small one (the ratio of the sizes for a command that costs what
// the book holds: 10 for SmallMb and BigMb).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace growth {

inline constexpr int SmallMb = 1;
inline constexpr int BigMb = 10;

// The fastest iteration stands for the size: on a shared machine the others
// carry what other programs did to the caches meanwhile.
struct Totals {
    double seconds = 0;  // of the fastest iteration
    long iterations = 0;
};

inline std::map<std::string, std::map<int, Totals>>& Table() {
    static std::map<std::string, std::map<int, Totals>> table;
    return table;
}

// The processor time of this thread: on a shared machine the wall clock
// counts the other programs' time too.
inline double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Times one iteration's command; the set-up around it is not counted.
class Timer {
  public:
    Timer(const char* name, int mb) : name_(name), mb_(mb) {}
    ~Timer() {
        Totals& t = Table()[name_][mb_];
        double took = ThreadSeconds() - start_;
        if (t.iterations == 0 || took < t.seconds) t.seconds = took;
        ++t.iterations;
    }

  private:
    const char* name_;
    int mb_;
    double start_ = ThreadSeconds();
};

// Each command's growth from the smallest to the largest book it ran on.
inline void PrintGrowth() {
    std::printf(
        "\nGrowth from the smallest to the largest book (processor time of the fastest "
        "iteration):\n");
    for (const auto& [name, sizes] : Table()) {
        if (sizes.size() < 2) continue;
        const auto& [smallMb, small] = *sizes.begin();
        const auto& [bigMb, big] = *sizes.rbegin();
        if (small.iterations == 0 || big.iterations == 0) continue;
        double a = small.seconds, b = big.seconds;
        std::printf("  %-28s %2d MB %9.1f ms %2d MB %9.1f ms  growth %6.1fx\n", name.c_str(),
                    smallMb, a * 1e3, bigMb, b * 1e3, a > 0 ? b / a : 0.0);
    }
}

}  // namespace growth

// A main that runs the benchmarks and then prints the growth table.
#define GROWTH_BENCHMARK_MAIN()                                           \
    int main(int argc, char** argv) {                                     \
        benchmark::Initialize(&argc, argv);                               \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        benchmark::RunSpecifiedBenchmarks();                              \
        benchmark::Shutdown();                                            \
        growth::PrintGrowth();                                            \
        return 0;                                                         \
    }
