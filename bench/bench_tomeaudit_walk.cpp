// Tomeaudit's walk over a generated library of 10,000 and 50,000 files in
// folders of 100, a third of them matching the word: the time per file
// should stay the same as the library grows.
#include <benchmark/benchmark.h>

#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "tomeaudit/BookSearch.h"
#include "tomeaudit/TomeauditState.h"

namespace {

// A search window that keeps the rows and nothing else.
class QuietWindow : public tomeaudit::ISearchWindow {
  public:
    // The search reaches these rows through Rows(), and BM_TomeauditWalk reads their count at the
    // end.
    tomeaudit::ResultRows RowsData;
    std::string Folder;
    tomeaudit::ResultRows& Rows() override { return RowsData; }
    std::string SortedByText() const override { return "author"; }
    void SetSortedByText(const std::string&) override {}
    bool SortAscendingChecked() const override { return true; }
    void HideCellEditor() override {}
    void HookList() override {}
    void UnhookList() override {}
    tomeaudit::CellGeometry Geometry(int32_t, int32_t) const override { return {}; }
    void ScrollList(int32_t, int32_t) override {}
    void RedrawList() override {}
    void FocusList() override {}
    // In lower case, while MakeLibrary writes "Pushkin": the matches depend on the search ignoring
    // case.
    std::string Word() const override { return "pushkin"; }
    // The only folder searched, so `Folder` has to be set before StartSearch.
    std::vector<std::string> FolderItems() const override { return {Folder}; }
    void PumpEvents() override {}
    void SetStatus(const std::string&) override {}
    void Beep() override {}
    void SearchStarting() override {}
    void SearchEnded() override {}
};

void MakeLibrary(const std::string& root, int64_t files) {
    for (int64_t i = 0; i < files; ++i) {
        const std::string folder = core::JoinPath(root, "shelf" + std::to_string(i / 100));
        // The first file of each hundred makes the folder, before anything is written to it. File
        // 253 goes to shelf2, made at i = 200.
        if (i % 100 == 0) core::MakeDir(folder);
        // Every third file from 0 on matches, 3,334 of 10,000.
        const std::string author = i % 3 == 0 ? "Pushkin" : "Gogol";
        // Volume numbers repeat after 50, but the book number is unique, so no file overwrites
        // another: i = 253 gives "Gogol_(vol3) Book 253.fb2".
        core::WriteWholeFile(core::JoinPath(folder, author + "_(vol" + std::to_string(i % 50) +
                                                        ") Book " + std::to_string(i) + ".fb2"),
                             "x");
    }
}

void BM_TomeauditWalk(benchmark::State& state) {
    core::TempProgramFolder dir;
    // Global state is reset and set up again at every run, before the window is used, so both
    // library sizes start alike.
    tomeaudit::ResetTome();
    tomeaudit::InitGlobals();
    tomeaudit::SetDefaultSettings();
    QuietWindow window;
    window.Folder = dir / "lib";
    // The root must exist before MakeLibrary makes the shelves in it.
    core::MakeDir(window.Folder);
    MakeLibrary(window.Folder, state.range(0));
    for (auto _ : state) tomeaudit::StartSearch(window);
    // Read once, after the last round.
    state.counters["rows"] = window.RowsData.RowCount();
    // Counts files walked, not rows found, so items per second should be equal at both sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_TomeauditWalk)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
