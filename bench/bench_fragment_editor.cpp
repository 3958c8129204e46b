// The HTML fragment editor's whole-code round on generated books of 1 and 5
// MB: the body's code taken and written as the coloured tree view, and the
// code applied back as the body. The growth table after the run shows each
// step's cost against the book's size: 5 when linear.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/Growth.h"
#include "bookdoc/TagTreeCheck.h"
#include "core/GlobalDefinitions.h"
#include "core/TempProgramFolder.h"
#include "notes/FragmentEditor.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"

namespace {

std::string MakeCodeBook(int mb) {
    const size_t bytes = static_cast<size_t>(mb) * 1024 * 1024;
    std::string s = "<HTML><BODY>";
    int n = 0;
    while (s.size() < bytes) {
        // The running number gives each paragraph its own anchor name and its own text, so no two
        // paragraphs are alike.
        s += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;The wind drove the <I>leaves</I> along "
             "the pavement, <A name=n" +
             std::to_string(n) + ">and</A> the lamps came on one by one " + std::to_string(n) +
             ".</DIV>\r\n";
        ++n;
    }
    return s + "</BODY></HTML>";
}

// The document keeps a pointer to the surface beside it. The surface is declared first, so it is
// destroyed last, and the pair must not be moved or copied.
struct CodeBook {
    html::HeadlessSurface surface;
    html::Document doc;
    explicit CodeBook(int mb) {
        doc.SetSurface(&surface);
        doc.Load(MakeCodeBook(mb));
    }
};

CodeBook& CodeBookOf(int mb) {
    // The library may call a benchmark function several times while it settles the iteration
    // count; the static map keeps a book of each size, so it is generated and loaded once. The
    // pointer keeps a book at its address, which its surface pointer relies on.
    static std::map<int, std::unique_ptr<CodeBook>> books;
    auto& b = books[mb];
    if (!b) b = std::make_unique<CodeBook>(mb);
    return *b;
}

void BM_ShowWholeCode(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder folder;
    CodeBook& book = CodeBookOf(mb);
    const std::string view = folder / "HtmlEditor1.htm";
    for (auto _ : state) {
        growth::Timer t("show whole code", mb);
        std::string code = notes::WholeBookCode(book.doc);
        std::string error;
        bookdoc::CodeViewStyle style;
        benchmark::DoNotOptimize(
            bookdoc::BuildHtmlCodeTree(code, view, true, error, true, 4, true, style));
    }
}

void BM_ApplyWholeCode(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    // A book of its own, not the cached one: applying code changes the document, and the change
    // would reach the other benchmark through the map.
    CodeBook book(mb);
    notes::ApplyRequest request;
    request.WholeCode = true;
    // Taken once before the loop, so each iteration applies the same code.
    request.Code = notes::WholeBookCode(book.doc);
    for (auto _ : state) {
        {
            growth::Timer t("apply whole code", mb);
            benchmark::DoNotOptimize(notes::ApplyCodeToBook(book.doc, request).UndoSteps);
        }
        state.PauseTiming();
        // Without this the undo steps of earlier iterations would pile up in the document. The
        // inner block has closed the growth timer by now, so neither clock counts the clearing.
        book.doc.ClearUndo();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ShowWholeCode)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyWholeCode)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN();
