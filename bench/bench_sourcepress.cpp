// Sourcepress on generated books of about 5 MB and 20 MB of LRS (UTF-16LE):
// the time per megabyte must stay the same as the book grows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lrsconv/sourcepress/Common.h"
#include "lrsconv/sourcepress/Converter.h"

namespace {

namespace fs = std::filesystem;

const char* const Gif =
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,"
    "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";

// The whole source around the given pages and contents entries.
std::string Frame(const std::string& pages, const std::string& toc, size_t pageCount) {
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<NyraZentel "
           "version=\"1.0\">\r\n<BookInformation>\r\n"
           "<Info version=\"1.0\">\r\n<BookInfo>\r\n<Title "
           "reading=\"\">Bench</Title>\r\n</BookInfo>\r\n<DocInfo>\r\n"
           "<CThumbnail file=\"thumb.gif\"/>\r\n<SumPage>" +
           std::to_string(pageCount) +
           "</SumPage>\r\n</DocInfo>\r\n</Info>\r\n"
           "<TOC>\r\n" +
           toc + "</TOC>\r\n</BookInformation>\r\n<Main>\r\n" + pages +
           "</Main>\r\n<Style>\r\n"
           "<PageStyle stylelabel=\"ps\" objid=\"ps1\" layout=\"LrTb\" textwidth=\"600\" "
           "textheight=\"770\"/>\r\n"
           "<TextStyle stylelabel=\"ts\" objid=\"ts1\" fontsize=\"100\" fontweight=\"400\" "
           "textcolor=\"0x00000000\"/>\r\n"
           "<BlockStyle stylelabel=\"bs\" objid=\"bs1\" blockwidth=\"580\"/>\r\n"
           "<BookStyle stylelabel=\"book\" objid=\"5\">\r\n<SetDefault rubyalign=\"center\" "
           "setwaitprop=\"noreplay\"/>\r\n"
           "<BookSetting bindingdirection=\"Lr\" dpi=\"1600\" screenwidth=\"600\" "
           "screenheight=\"800\" colordepth=\"24\"/>\r\n"
           "</BookStyle>\r\n</Style>\r\n<Objects>\r\n</Objects>\r\n</NyraZentel>\r\n";
}

std::string PageStart(const std::string& n) {
    return "<Page pagestyle=\"ps\" objid=\"pg_" + n +
           "\"><BlockSpace xspace=\"20\" yspace=\"30\"/>\r\n"
           "<TextBlock textstyle=\"ts\" objid=\"tb_" +
           n + "\" blockstyle=\"bs\">\r\n";
}

// A book of pages with paragraphs, bold and italic spans, contents entries
// and line ends as the export writes them, grown to about `bytes` of UTF-16.
std::string MakeBook(size_t bytes) {
    const std::string para =
        "<P>Жили-были дед да баба, и была у них <Italic>курочка Ряба</Italic>; снесла курочка "
        "яичко, не простое — "
        "<Bold>золотое</Bold>. Дед бил, бил &amp; не разбил.</P><CR/>\r\n";
    std::string pages, toc;
    size_t page = 0, size = 0;
    while (size < bytes) {
        ++page;
        std::string n = std::to_string(page);
        std::string one =
            PageStart(n) + "<P/>\r\n<P><Span fontsize=\"120\">Глава " + n + "</Span></P><CR/>\r\n";
        for (int i = 0; i < 12; ++i) one += para;
        one += "\r\n</TextBlock>\r\n</Page>\r\n";
        size += winapi::Utf8ToUtf16Le(one).size();
        pages += one;
        if (page % 10 == 1)
            toc += "<TocLabel refobj=\"tb_" + n + "\" refpage=\"pg_" + n + "\">Глава " + n +
                   "</TocLabel>\r\n";
    }
    return Frame(pages, toc, page);
}

// One paragraph of `depth` bold spans, each inside the one before, with a
// word in each, closed again in reverse order.
std::string MakeNestedBook(size_t depth) {
    std::string body = PageStart("1") + "<P>";
    for (size_t i = 0; i < depth; ++i) body += "<Bold>w";
    for (size_t i = 0; i < depth; ++i) body += "</Bold>";
    body += "</P>\r\n</TextBlock>\r\n</Page>\r\n";
    return Frame(body, "<TocLabel refobj=\"tb_1\" refpage=\"pg_1\">One</TocLabel>\r\n", 1);
}

// Writes the book (UTF-16LE) and its thumbnail into the folder; its size.
size_t WriteBook(const fs::path& folder, const std::string& utf8) {
    fs::create_directories(folder);
    std::string utf16 = winapi::Utf8ToUtf16Le(utf8);
    std::ofstream(folder / "book.lrs", std::ios::binary)
        .write(utf16.data(), static_cast<std::streamsize>(utf16.size()));
    std::ofstream(folder / "thumb.gif", std::ios::binary).write(Gif, 43);
    return utf16.size();
}

// Seconds of one conversion of the folder's book; negative when it failed.
double TimeConversion(const fs::path& folder) {
    std::ostringstream sink;
    auto start = std::chrono::steady_clock::now();
    int code = sourcepress::ConvertLrsToLrf((folder / "book.lrs").string(),
                                            (folder / "book.lrf").string(), sink);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return code == 0 ? seconds : -1;
}

void BM_Sourcepress(benchmark::State& state) {
    size_t megabytes = static_cast<size_t>(state.range(0));
    fs::path folder =
        fs::temp_directory_path() / ("sourcepress-bench-" + std::to_string(megabytes));
    double mb = static_cast<double>(WriteBook(folder, MakeBook(megabytes << 20))) / (1 << 20);
    double seconds = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        double one = TimeConversion(folder);
        if (one < 0) state.SkipWithError("conversion failed");
        seconds += one;
        ++runs;
    }
    double perMb = seconds / runs / mb;
    state.counters["MB"] = mb;
    state.counters["ms_per_MB"] = perMb * 1000;
    std::printf("Sourcepress: %.1f MB of LRS, %.1f ms per MB\n", mb, perMb * 1000);
    fs::remove_all(folder);
}

// Nested inline spans: 100,000 against 10,000 in the same run. Each close
// finds its span at once, so ten times the spans take about ten times as long.
void BM_SourcepressNestedSpans(benchmark::State& state) {
    const size_t small = 10000, large = 100000;
    fs::path folder = fs::temp_directory_path() / "sourcepress-bench-nested";
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        WriteBook(folder, MakeNestedBook(small));
        double one = TimeConversion(folder);
        WriteBook(folder, MakeNestedBook(large));
        double ten = TimeConversion(folder);
        if (one < 0 || ten < 0) state.SkipWithError("conversion failed");
        smallSeconds += one;
        largeSeconds += ten;
    }
    double growth = largeSeconds / smallSeconds;
    state.counters["growth"] = growth;
    std::printf(
        "Sourcepress nested spans: %zu in %.1f ms, %zu in %.1f ms, growth %.1fx (linear: 10x)\n",
        small, smallSeconds * 1000 / state.iterations(), large,
        largeSeconds * 1000 / state.iterations(), growth);
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_Sourcepress)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SourcepressNestedSpans)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
