// The VuviderBook picture list: 30 and 300 pictures of 100 KB, each a JPEG
// kept unchanged and appended to the one list as a Base64 binary element.
// The list grows by appending, so the time per picture stays the same: the
// complexity line at the end should read N.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "pictures/Fb2Pictures.h"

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
    for (auto _ : state) {
        std::string list;
        for (int i = 0; i < count; ++i)
            pictures::MakeFb2BinaryImage(
                {sources[i], "pic_" + std::to_string(i) + ".jpg", 0, 0, true}, list);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetComplexityN(count);
    state.SetBytesProcessed(state.iterations() * count * static_cast<int64_t>(PictureBytes));
}
BENCHMARK(BM_Fb2BinaryList)
    ->Arg(30)
    ->Arg(300)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
