// The element browser's search of every kind on generated books of 1 and 5
// MB in the document model, laid out by the headless surface. Each kind
// prints its growth from the small book to the big one (5 when linear).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "navhelp/ElementFinder.h"
#include "navhelp/ElementReformat.h"
#include "pictures/PictureUtilities.h"
#include "platform/html/Dom.h"

namespace {

constexpr int BigBookMb = 5;
constexpr int PictureFiles = 20;

std::string Paragraph(int n) {
    std::string p = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Text of <B>paragraph</B> " +
                    std::to_string(n) + " with <I>a few</I> words";
    switch (n % 7) {
        case 0:
            return p + " and an end.</DIV>\r\n";
        case 1:
            return p + "</DIV>\r\n";
        case 2:
            return p + " <FONT style=\"BACKGROUND-COLOR: #ffb848\">marked</FONT>:</DIV>\r\n";
        case 3:
            return "<DIV align=justify>-A line, said he.</DIV>\r\n";
        case 4:
            return "<DIV align=justify></DIV>\r\n";
        case 5:
            return "<DIV align=center><IMG src=\"pic" + std::to_string(n % PictureFiles) +
                   ".png\" WIDTH=20 HEIGHT=30></DIV>\r\n";
        default:
            return "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;short</DIV>\r\n";
    }
}

std::string Book(size_t bytes) {
    std::string body;
    for (int n = 0; body.size() < bytes; ++n) {
        if (n % 40 == 0)
            body += "<SPAN id=title><DIV align=center><B>Chapter " + std::to_string(n / 40) +
                    "</B></DIV></SPAN><HR>\r\n";
        body += Paragraph(n);
    }
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

struct LoadedBook {
    core::TempProgramFolder folder;
    html::Document doc{1251};
    navhelp::FinderContext context;
    int pictureReads = 0;
    int mb;
    explicit LoadedBook(const benchmark::State& state) : mb(static_cast<int>(state.range(0))) {
        const std::string png = core::Base64Decode(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU"
            "5ErkJggg==");
        for (int i = 0; i < PictureFiles; ++i)
            core::WriteWholeFile(folder / ("pic" + std::to_string(i) + ".png"), png);
        context.PictureFolder = folder.Path();
        // Counted: "pictures (show size)" reads each picture file once.
        context.ReadPictureSize = [this](const std::string& path, float& w, float& h) {
            ++pictureReads;
            pictures::GetPictureSize(path, w, h);
        };
        context.ValidEnds = ".?!;:\x85";
        doc.Load(Book(static_cast<size_t>(mb) * 1024 * 1024), 1251);
        // The layout is made once, as the view has it before any search.
        navhelp::GetElementsWithBrowser(doc, "broken sentences", context);
    }
};

void BM_ElementBrowserSearch(benchmark::State& state) {
    LoadedBook b(state);
    const std::string& kind = navhelp::ElementKinds()[static_cast<size_t>(state.range(1))];
    size_t rows = 0;
    int reads = 0;
    for (auto _ : state) {
        b.pictureReads = 0;
        growth::Timer timer(kind.c_str(), b.mb);
        rows = navhelp::GetElementsWithBrowser(b.doc, kind, b.context).Rows.size();
        reads = b.pictureReads;
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["picture reads"] = reads;
    state.SetLabel(kind);
}

// A kind's two sizes run one after the other: the load of a shared machine
// changes from minute to minute, and a growth measured between two far apart
// runs would show that change.
void Kinds(benchmark::internal::Benchmark* bench) {
    for (int k = 0; k < static_cast<int>(navhelp::ElementKinds().size()); ++k)
        for (int mb : {growth::SmallMb, BigBookMb}) bench->Args({mb, k});
}
BENCHMARK(BM_ElementBrowserSearch)->Apply(Kinds)->Iterations(3)->Unit(benchmark::kMillisecond);

// "delete" on 600 empty-paragraph rows a megabyte: 3000 on the big book.
void BM_DeleteEmptyParagraphRows(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        LoadedBook b(state);
        navhelp::FoundElementList found =
            navhelp::GetElementsWithBrowser(b.doc, "empty paragraphs", b.context);
        navhelp::ReformatRequest request{
            "delete", "empty paragraphs", "", static_cast<int>(found.Rows.size()), {}};
        for (int row = 0; row < 600 * mb && row < request.RowCount; ++row)
            request.SelectedRows.push_back(row);
        state.ResumeTiming();
        growth::Timer timer("delete empty paragraphs", mb);
        navhelp::ReformatSelectedElements(b.doc, found, request);
    }
}
BENCHMARK(BM_DeleteEmptyParagraphRows)
    ->Arg(growth::SmallMb)
    ->Arg(BigBookMb)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN()
