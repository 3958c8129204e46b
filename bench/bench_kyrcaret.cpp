// Kyr's caret position, whole-node selection with the caret near the end,
// and a repaint of the whole view, on the views of 1 and 5 MB books. The
// counters give the layout queries each call asks of the surface (one is
// the aim: a view surface answers each with one script call); the growth
// printed at the end should stay near 5.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "bench/KyrBooks.h"
#include "core/TempProgramFolder.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditorKeys.h"
#include "kyr/KyrSettings.h"
#include "kyr/SourceView.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace {

// The headless layout, counting the range queries asked of it.
class CountingSurface : public html::HeadlessSurface {
  public:
    long Queries = 0;
    std::vector<html::Rect> RangeRects(html::Document& doc, int start, int end) override {
        ++Queries;
        return HeadlessSurface::RangeRects(doc, start, end);
    }
    LineColumn CaretLineColumn(html::Document& doc, int pos) override {
        const long before = Queries;
        LineColumn lc = HeadlessSurface::CaretLineColumn(doc, pos);
        Queries = before + 1;  // one answer, however it was worked out here
        return lc;
    }
    bool RangeEndRects(html::Document& doc, int start, int end, html::Rect& first,
                       html::Rect& last) override {
        const long before = Queries;
        const bool found = HeadlessSurface::RangeEndRects(doc, start, end, first, last);
        Queries = before + 1;
        return found;
    }
};

struct KyrView {
    core::TempProgramFolder program;
    CountingSurface surface;
    html::Document doc;
    explicit KyrView(int mb) {
        kyrbooks::StartKyr(program.Path());
        std::string text = kyrbooks::MakeBook(mb);
        kyr::ConvertFb2XmlToHtml(text, false);
        doc.SetSurface(&surface);
        doc.Load(text);
    }
    ~KyrView() { kyr::ResetKyr(); }
    // The caret in the last paragraph, scrolled into the window.
    void CaretNearTheEnd() {
        html::TextRange r = html::CreateTextRange(&doc);
        r.Collapse(false);
        r.Move("character", -60);
        r.Select();
        r.ScrollIntoView();
    }
};

void BM_KyrCaretPosition(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    KyrView view(mb);
    view.CaretNearTheEnd();
    std::string text;
    long calls = 0;
    view.surface.Queries = 0;
    for (auto _ : state) {
        growth::Timer timer("caret position", mb);
        text = kyr::CaretPositionText(view.doc);
        ++calls;
    }
    state.counters["queries_per_call"] = static_cast<double>(view.surface.Queries) / calls;
    state.SetLabel(text);
}

void BM_KyrSelectWholeNodes(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    KyrView view(mb);
    long calls = 0, queries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view.CaretNearTheEnd();
        const long before = view.surface.Queries;
        state.ResumeTiming();
        int32_t first = 0, last = 0;
        {
            growth::Timer timer("select whole nodes", mb);
            kyr::SelectWholeNodes(view.doc, first, last, {true, true, false, true});
        }
        queries += view.surface.Queries - before;
        ++calls;
    }
    state.counters["queries_per_call"] = static_cast<double>(queries) / calls;
}

void BM_KyrRepaintWholeView(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        KyrView view(mb);
        // A window tall enough to show the whole view, so that both ends of
        // the selection lie on screen.
        view.surface.SetClientSize(800, view.doc.Body()->ScrollHeight() + 100);
        html::TextRange all = html::CreateTextRange(&view.doc);
        all.Select();
        std::string none;
        state.ResumeTiming();
        growth::Timer timer("repaint whole view", mb);
        kyr::RepaintSelectedNodes(view.doc, false, none);
    }
}

}  // namespace

BENCHMARK(BM_KyrCaretPosition)->Arg(1)->Arg(5)->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KyrSelectWholeNodes)->Arg(1)->Arg(5)->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KyrRepaintWholeView)->Arg(1)->Arg(5)->Iterations(2)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
