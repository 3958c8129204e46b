// The click selection and the selection as html0 on books of 1 and 5 MB: one
// call of each must cost the same whatever the size of the book.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "core/GlobalDefinitions.h"
#include "core/TempProgramFolder.h"
#include "editops/SelectionHtml.h"
#include "editops/SelectionModel.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace {

std::string MakeBook(size_t bytes) {
    const std::string para =
        "The wind drove the leaves along the pavement, and the lamps came on one after "
        "another while he walked and thought about the day to come. ";
    std::string s = "<HTML><BODY>";
    for (int n = 0; s.size() < bytes; ++n) {
        if (n % 60 == 0)
            s += "<SPAN id=title><DIV align=center><B>Chapter " + std::to_string(n) +
                 "</B></DIV></SPAN>";
        if (n % 120 == 1)
            s += "<SPAN id=epigraph><DIV align=justify>" + para + "</DIV><DIV align=justify>" +
                 para + "</DIV></SPAN>";
        s += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" + para + "<B>" + std::to_string(n) +
             "</B> " + para + "</DIV>";
    }
    return s + "</BODY></HTML>";
}

// A loaded book on the headless surface, scrolled to its middle.
struct Book {
    html::HeadlessSurface surface;
    html::Document doc;
    explicit Book(int mb) {
        static core::TempProgramFolder dir;
        core::InitGlobalDefinitions();
        doc.SetSurface(&surface);
        doc.Load(MakeBook(static_cast<size_t>(mb) * 1024 * 1024));
        doc.GetWindow().ScrollTo(0, doc.Body()->ScrollHeight() / 2);
    }
};

// The books live to the end of the program: the selection state keeps a
// range of the last one.
Book& BookOf(int mb) {
    static auto* books = new std::map<int, Book*>;
    Book*& b = (*books)[mb];
    if (!b) b = new Book(mb);
    return *b;
}

void BM_SelectElementAtClick(benchmark::State& state) {
    Book& b = BookOf(static_cast<int>(state.range(0)));
    editops::ClickSelection().ClickPointX = 40;
    editops::ClickSelection().ClickPointY = 300;
    for (auto _ : state) {
        editops::SelectElementAtClick(b.doc, false);
        benchmark::DoNotOptimize(editops::ClickSelection().ClickElementIndex);
    }
}
BENCHMARK(BM_SelectElementAtClick)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_GetSelectionAsElementsHtml(benchmark::State& state) {
    Book& b = BookOf(static_cast<int>(state.range(0)));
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
