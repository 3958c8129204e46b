// The VuviderBook picture list as the export's encoder fills it: 30 and 300
// pictures of 100 KB, each a JPEG kept unchanged and added to the list as a
// Base64 binary element. Each element is kept apart, so the time per picture
// stays the same: the complexity line reads N and the growth printed at the
// end stays near 10.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/Growth.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "fb2/Fb2Links.h"
#include "fb2/Fb2Options.h"
#include "fb2/Fb2State.h"

namespace {

constexpr size_t PictureBytes = 100 * 1024;

// A file that is a JPEG by its signature, so that it goes in unchanged.
std::string MakeJpegFile(const std::string& path, int seed) {
    std::string bytes(PictureBytes, '\0');
    bytes[0] = '\xFF';
    bytes[1] = '\xD8';
    bytes[2] = '\xFF';
    for (size_t i = 3; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 131 + static_cast<size_t>(seed) * 17) % 251);
    core::WriteWholeFile(path, bytes);
    return path;
}

void BM_Fb2BinaryList(benchmark::State& state) {
    core::TempProgramFolder dir;
    core::InitGlobalDefinitions();
    core::MakeDir(core::Globals().TmpOutFolder);
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> sources;
    for (int i = 0; i < count; ++i)
        sources.push_back(MakeJpegFile(dir / ("p" + std::to_string(i) + ".jpg"), i));
    fb2::OptionBoxes boxes;
    boxes.KeepPictureSizes = 1;
    size_t bytes = 0;
    for (auto _ : state) {
        fb2::ResetFb2Export();
        fb2::BinaryListEncoder encoder(boxes);
        {
            growth::Timer timer("binary list (MB = pictures)", count);
            for (int i = 0; i < count; ++i)
                encoder.Encode(sources[i], "pic_" + std::to_string(i) + ".jpg", 0, 0);
        }
        bytes = 0;
        for (const std::string& element : fb2::Fb2().BinaryList) bytes += element.size();
    }
    state.counters["list MB"] = static_cast<double>(bytes) / (1 << 20);
    state.SetComplexityN(count);
    state.SetBytesProcessed(state.iterations() * count * static_cast<int64_t>(PictureBytes));
}
BENCHMARK(BM_Fb2BinaryList)
    ->Arg(30)
    ->Arg(300)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN();
