// The element structure commands on big books. Every page break of a 5 MB
// book made an empty paragraph: the time per break must hold from 300 to
// 3000 breaks and from a 1 to a 5 MB book (linear work). The edge element of
// a selection in the middle of a 1 and a 5 MB book: one call must cost the
// same whatever the size of the book.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ClickBooks.h"
#include "bench/FilledBooks.h"
#include "bookdoc/LiveDocument.h"
#include "corrector/ElementBreaks.h"
#include "corrector/ElementGeometry.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace {

std::string BookWithBreaks(int megabytes, int breaks) {
    return filledbooks::BookWithEvery(static_cast<size_t>(megabytes) << 20, breaks, "<HR>\r\n");
}

// Arguments: book size in MB, page breaks.
void BM_RemoveAllPageBreaks(benchmark::State& state) {
    const int breaks = static_cast<int>(state.range(1));
    const std::string book = BookWithBreaks(static_cast<int>(state.range(0)), breaks);
    static struct : bookdoc::IUndoSteps {
        void SetUndoStepCount(int32_t) override {}
    } uncounted;
    bookdoc::UndoSteps().Use(&uncounted);
    for (auto _ : state) {
        state.PauseTiming();
        html::Document doc(1251);
        doc.Load(book, 1251);
        state.ResumeTiming();
        corrector::RemoveAllPageBreaks(doc);
        benchmark::DoNotOptimize(doc.AllLength());
    }
    bookdoc::ResetLiveDocHooks();
    state.counters["per break"] =
        benchmark::Counter(static_cast<double>(breaks) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RemoveAllPageBreaks)
    ->Args({5, 300})
    ->Args({5, 3000})
    ->Args({1, 600})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// From inside the paragraph in the middle of the view to inside the next one;
// both edges asked.
void BM_GetSelectionEdgeElementIndex(benchmark::State& state) {
    clickbooks::HeadlessBook& b = clickbooks::SharedBook(static_cast<int>(state.range(0)), false);
    html::TextRange r(&b.doc, 0, 0);
    r.MoveToElementText(b.doc.ElementFromPoint(40, 300));
    html::TextRange(&b.doc, r.Start() + 10, r.End() + 30).Select();
    for (auto _ : state) {
        std::string note;
        benchmark::DoNotOptimize(
            corrector::GetSelectionEdgeElementIndex(b.doc, false, false, note));
        benchmark::DoNotOptimize(corrector::GetSelectionEdgeElementIndex(b.doc, true, false, note));
    }
}
BENCHMARK(BM_GetSelectionEdgeElementIndex)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
