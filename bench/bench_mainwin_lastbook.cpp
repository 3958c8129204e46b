// Keeping the last book at the close: the book folder (the html0 file and 20
// pictures) copied into "\LastFile", the old copy deleted first. Measured for
// 1 MB and 5 MB folders; equal MB/s at both sizes means the keeping costs
// what the folder holds.
#include <benchmark/benchmark.h>

#include <string>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "mainwin/LastBook.h"
#include "mainwin/MainState.h"
#include "mainwin/RecentList.h"

namespace {

constexpr int Pictures = 20;

// A book folder of about `size` bytes: 40 % text, the rest in the pictures.
std::string MakeBookFolder(const core::TempProgramFolder& program, size_t size) {
    const std::string folder = program / "Temp\\tmp1\\1";
    core::MakeDir(program / "Temp");
    core::MakeDir(program / "Temp\\tmp1");
    core::MakeDir(folder);
    std::string text = "<HTML><BODY>";
    while (text.size() < size * 2 / 5) text += "<DIV align=justify>A line of the book.</DIV>\r\n";
    core::WriteWholeFile(core::JoinPath(folder, "book.html0"), text + "</BODY></HTML>");
    const std::string picture(size * 3 / 5 / Pictures, '\x5a');
    for (int i = 0; i < Pictures; ++i)
        core::WriteWholeFile(core::JoinPath(folder, "pic" + std::to_string(i) + ".png"), picture);
    return folder;
}

void BM_KeepLastBook(benchmark::State& state) {
    core::TempProgramFolder program;
    core::ResetSettings();
    mainwin::ResetMainWin();
    const size_t size = static_cast<size_t>(state.range(0));
    const std::string folder = MakeBookFolder(program, size);
    mainwin::MainWin().Book.LoadedExtension = "html0";
    for (auto _ : state) {
        state.PauseTiming();
        core::Settings().Recent.assign(1, core::RecentBook{});
        core::RecentBook& first = core::Settings().Recent[0];
        first.BookName = "book";
        first.InputPath = program / "book.txt";
        first.LoadedPath = core::JoinPath(folder, "book.html0");
        state.ResumeTiming();
        mainwin::KeepLastBook();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

}  // namespace

BENCHMARK(BM_KeepLastBook)->Arg(1 << 20)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
