// Kyr's binary list: listing every binary element of a book and taking out
// its last picture, on 64 and 256 MB binary parts of 40 KB pictures, both
// beyond the last-level cache of a server processor (32 MB here; a part that
// fits in it is scanned several times as fast per byte, and the growth would
// read the cache, not the scan). Each command is one scan, so the growth
// printed at the end should stay near 4.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "core/Base64.h"
#include "core/TempProgramFolder.h"
#include "kyr/BinaryList.h"
#include "kyr/KyrSettings.h"
#include "kyr/KyrState.h"

namespace {

// Pictures of 40 KB, their base64 broken into lines of 76 characters.
std::string BinaryPartOf(int mb) {
    std::string picture(40 * 1024, '\0');
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 31 + 7);
    std::string data = core::Base64Encode(picture), lines;
    for (size_t at = 0; at < data.size(); at += 76) lines += data.substr(at, 76) + "\r\n";
    std::string part;
    for (int n = 0; part.size() < static_cast<size_t>(mb) << 20; ++n)
        part += "<binary content-type=\"image/jpeg\" id=\"img" + std::to_string(n) + ".jpg\">" +
                lines + "</binary>\r\n";
    return part;
}

std::string LastId(const std::vector<std::string>& tags) {
    return kyr::ListedImageId(tags.back());
}

void BM_KyrBinaryList(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder program;
    kyr::InitKyrDefinitions(program.Path());
    const std::string part = BinaryPartOf(mb);
    size_t listed = 0;
    for (auto _ : state) {
        growth::Timer timer("fill the binary list", mb);
        listed = kyr::GetBinaryTags(part, [](const std::string&) {}).size();
    }
    state.SetLabel(std::to_string(listed) + " binaries");
    kyr::ResetKyr();
}

void BM_KyrShowLastPicture(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder program;
    kyr::InitKyrDefinitions(program.Path());
    const std::string part = BinaryPartOf(mb);
    const std::string id = LastId(kyr::GetBinaryTags(part, nullptr));
    kyr::ExtractedImage image;
    for (auto _ : state) {
        growth::Timer timer("take out the last picture", mb);
        kyr::ExtractImageById(part, id, image);
    }
    state.SetLabel(id);
    kyr::ResetKyr();
}

}  // namespace

BENCHMARK(BM_KyrBinaryList)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KyrShowLastPicture)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
