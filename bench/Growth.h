#pragma once
// Whole-book commands are measured at two book sizes with the same number of
// iterations; after the run each prints how much longer the big book took
// than the small one (10 for a command that costs what the book holds).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace growth {

inline constexpr int SmallMb = 1;
inline constexpr int BigMb = 10;

struct Totals {
    double seconds = 0;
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
        t.seconds += ThreadSeconds() - start_;
        ++t.iterations;
    }

  private:
    const char* name_;
    int mb_;
    double start_ = ThreadSeconds();
};

inline void PrintGrowth() {
    std::printf("\nGrowth from %d to %d MB (processor time per iteration):\n", SmallMb, BigMb);
    for (const auto& [name, sizes] : Table()) {
        auto small = sizes.find(SmallMb), big = sizes.find(BigMb);
        if (small == sizes.end() || big == sizes.end() || small->second.iterations == 0 ||
            big->second.iterations == 0)
            continue;
        double a = small->second.seconds / small->second.iterations;
        double b = big->second.seconds / big->second.iterations;
        std::printf("  %-28s %9.1f ms %9.1f ms  growth %6.1fx\n", name.c_str(), a * 1e3, b * 1e3,
                    a > 0 ? b / a : 0.0);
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
