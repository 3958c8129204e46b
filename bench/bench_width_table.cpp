// Making the first reader model's width table (29 sizes, three code pages,
// four styles) from an installed font; the table is left in the temporary
// folder as fc-width-table/Vellumin-Th.swt.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "hyphen/WidthTableMaker.h"

namespace {

void BM_MakeDefaultWidthTable(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fc-width-table";
    std::filesystem::create_directories(folder);
    hyphen::WidthTableRequest request;
    request.Folder = folder.string();
    request.Sizes = hyphen::DefaultWidthTableSizes();
    const hyphen::WidthBlockMeasure measure = hyphen::FontWidthMeasure("DejaVu Sans");
    for (auto _ : state) {
        const hyphen::WidthTableResult r = hyphen::MakeWholeWidthTable(request, measure);
        if (!r.Written) state.SkipWithError(r.Error.c_str());
    }
}
BENCHMARK(BM_MakeDefaultWidthTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
