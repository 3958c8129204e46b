// The click selection and the selection as html0 on books of 1 and 5 MB: one
// call of each must cost the same whatever the size of the book.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ClickBooks.h"
#include "editops/SelectionHtml.h"
#include "editops/SelectionModel.h"
#include "platform/html/TextRange.h"

namespace {

// Paragraphs, titles and epigraphs only.
clickbooks::HeadlessBook& BookOf(int mb) {
    return clickbooks::SharedBook(mb, false);
}

void BM_SelectElementAtClick(benchmark::State& state) {
    clickbooks::HeadlessBook& b = BookOf(static_cast<int>(state.range(0)));
    editops::ClickSelection().ClickPointX = 40;
    editops::ClickSelection().ClickPointY = 300;
    for (auto _ : state) {
        editops::SelectElementAtClick(b.doc, false);
        benchmark::DoNotOptimize(editops::ClickSelection().ClickElementIndex);
    }
}
BENCHMARK(BM_SelectElementAtClick)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_GetSelectionAsElementsHtml(benchmark::State& state) {
    clickbooks::HeadlessBook& b = BookOf(static_cast<int>(state.range(0)));
    html::Element* hit = b.doc.ElementFromPoint(40, 300);
    html::TextRange r(&b.doc, 0, 0);
    r.MoveToElementText(hit);
    // From inside the paragraph under the point to inside the next one.
    const html::TextRange part(&b.doc, r.Start() + 10, r.End() + 30);
    for (auto _ : state) {
        part.Select();
        editops::ElementsHtml h = editops::GetSelectionAsElementsHtml(b.doc, {.Widen = true});
        benchmark::DoNotOptimize(h.Html);
    }
}
BENCHMARK(BM_GetSelectionAsElementsHtml)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
