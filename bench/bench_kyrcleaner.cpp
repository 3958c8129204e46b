// Kyr's book cleaner: ten rules (plain and regular-expression, with and
// without case) run over the whole view of 1 and 5 MB books. A run is one
// pass per rule over one string of all nodes and one replacement in the
// view; the growth printed at the end should stay near 5.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "bench/KyrBooks.h"
#include "core/TempProgramFolder.h"
#include "kyr/CleanUpRules.h"
#include "kyr/SourceView.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace {

struct QuietWindow : kyr::EditorWindow {
    void SetStatusPanel(int, const std::string&) override {}
    void SetMessage(const std::string&) override {}
    void SetCaption(const std::string&) override {}
    void PopUpEditorMenu(const kyr::PopupItems&) override {}
};

std::vector<kyr::CleanUpRule> TenRules() {
    return {{"the sun", "the moon", false, false, true},
            {"<emphasis>", "<strong>", false, false, true},
            {"</emphasis>", "</strong>", false, false, true},
            {"river", "stream", true, false, true},
            {"(\\w+) lay", "$1 rested", false, true, true},
            {"forest,", "wood,", true, false, true},
            {"Chapter (\\d+)", "Part $1", true, true, true},
            {"quiet", "uni(171)quiet uni(187)", false, false, true},
            {"\\s+\\.", ".", false, true, true},
            {"rose", "climbed", false, false, true}};
}

void BM_KyrCleanWholeView(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const kyr::ListedRuleRows rules(TenRules());
    QuietWindow window;
    for (auto _ : state) {
        state.PauseTiming();
        core::TempProgramFolder program;
        const std::string text = kyrbooks::MakeView(program.Path(), mb);
        html::HeadlessSurface surface;
        html::Document doc;
        doc.SetSurface(&surface);
        doc.Load(text);
        // A window tall enough to show the whole view.
        surface.SetClientSize(800, doc.Body()->ScrollHeight() + 100);
        state.ResumeTiming();
        {
            growth::Timer timer("clean whole view", mb);
            kyr::CleanUpBookFragment(doc, rules, kyr::CleanWholeBook, window);
        }
        state.PauseTiming();
        kyr::ResetKyr();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_KyrCleanWholeView)->Arg(1)->Arg(5)->Iterations(2)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
