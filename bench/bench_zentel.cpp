// Compile time of the LRS compiler library over generated books of 5,000
// and 20,000 objects (pages, blocks and texts); the time per object should
// stay about the same.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/winapi/FileSystem.h"
#include "zentel/BookParser.h"
#include "zentel/Log.h"

namespace {

// Builds a complete source whose contents entry points at pg_1 and tb_1, so the book needs at
// least one page, that is, objects of 3 or more. Pages name the styles ps, ts and bs by label, and
// the Style part declares them after the pages; the labels must match.
std::string GeneratedBook(int objects) {
    std::string lrs =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NyraZentel "
        "version=\"1.0\">\n<BookInformation>\n"
        "<Info version=\"1.0\"><BookInfo><Title reading=\"\">Bench</Title><Author "
        "reading=\"\">A</Author>"
        "<BookID>FB1</BookID></BookInfo><DocInfo><CThumbnail "
        "file=\"thumb.gif\"/></DocInfo></Info>\n"
        "<TOC><TocLabel refobj=\"tb_1\" "
        "refpage=\"pg_1\">First</TocLabel></TOC>\n</BookInformation>\n<Main>\n";
    // Each page brings a page, a block and a text object.
    int pages = objects / 3;
    // The division rounds down: 5000 gives 1666 pages and so 4998 objects. The styles are not
    // counted.
    for (int i = 1; i <= pages; ++i) {
        std::string n = std::to_string(i);
        lrs += "<Page pagestyle=\"ps\" objid=\"pg_" + n +
               "\"><BlockSpace xspace=\"10\" yspace=\"20\"/>"
               "<TextBlock textstyle=\"ts\" objid=\"tb_" +
               n +
               "\" blockstyle=\"bs\">"
               "<P>Line one of page " +
               n +
               " with some words in it.</P><CR/><P>Line two.</P>"
               "</TextBlock></Page>\n";
    }
    lrs +=
        "</Main>\n<Style>\n"
        "<PageStyle stylelabel=\"ps\" objid=\"ps1\" textwidth=\"600\" textheight=\"780\"/>\n"
        "<TextStyle stylelabel=\"ts\" objid=\"ts1\" fontsize=\"100\"/>\n"
        "<BlockStyle stylelabel=\"bs\" objid=\"bs1\" blockwidth=\"600\" blockheight=\"780\""
        " blockrule=\"horz-adjustable\"/>\n"
        "<BookStyle stylelabel=\"book\" objid=\"5\"><BookSetting bindingdirection=\"Lr\" "
        "dpi=\"1600\""
        " screenwidth=\"600\" screenheight=\"800\" colordepth=\"24\"/></BookStyle>\n"
        "</Style>\n<Objects></Objects>\n</NyraZentel>\n";
    return lrs;
}

void BM_CompileBook(benchmark::State& state) {
    std::string folder = winapi::MakeTempFolder("zentel-bench-");
    std::string source = folder + "/book.lrs";
    {
        // Each unnamed stream closes at the end of its statement, so both files are written out
        // before the parser opens them. The picture's length is given because its bytes include
        // zeros, where a plain C string would end.
        std::ofstream(source, std::ios::binary) << GeneratedBook(static_cast<int>(state.range(0)));
        std::ofstream(folder + "/thumb.gif", std::ios::binary)
            << std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 13);
    }
    int ok = 0;
    for (auto _ : state) {
        zentel::CreateParser();
        // Each iteration makes its own parser, so the reference is fetched again after
        // CreateParser and not used past ReleaseParser.
        zentel::BookParser& p = *zentel::Zentel().parser;
        ok = zentel::ParseDocument(p, source);
        zentel::ReleaseParser();
    }
    if (ok != 1) state.SkipWithError("the compile failed");
    state.counters["objects"] = static_cast<double>(state.range(0));
    // The flags multiply by the iterations, divide by the time and invert the result. At 5000
    // objects and 10 ms an iteration, 500,000 objects a second become 0.000002 s, or 2 us each.
    state.counters["us_per_object"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
    winapi::RemoveTree(folder);
}
BENCHMARK(BM_CompileBook)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
