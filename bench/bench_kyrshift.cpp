// Kyr's node shifting: a right shift of every line of the view of 1 and 5 MB
// books and its undo. The start tags are rewritten in one pass over the
// markup; the growth printed at the end should stay near 5.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "bench/KyrBooks.h"
#include "core/TempProgramFolder.h"
#include "kyr/EditingCommands.h"
#include "kyr/NodeShifting.h"
#include "kyr/SourceView.h"
#include "platform/html/Browser.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace {

void BM_KyrShiftWholeViewAndUndo(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        core::TempProgramFolder program;
        const std::string text = kyrbooks::MakeView(program.Path(), mb);
        auto surface = std::make_unique<html::HeadlessSurface>();
        html::HeadlessSurface* layout = surface.get();
        html::Browser browser(std::move(surface));
        browser.NavigateToText("view.htm", text);
        html::Document& doc = *browser.GetDocument();
        // A window tall enough to show the whole view.
        layout->SetClientSize(800, doc.Body()->ScrollHeight() + 100);
        html::CreateTextRange(&doc).Select();
        state.ResumeTiming();
        {
            growth::Timer timer("right shift and undo", mb);
            kyr::ShiftNodesRight(doc);
            kyr::UndoEdits(browser);
        }
        state.PauseTiming();
        kyr::ResetKyr();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_KyrShiftWholeViewAndUndo)
    ->Arg(1)
    ->Arg(5)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
