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
        std::string one = "<Page pagestyle=\"ps\" objid=\"pg_" + n +
                          "\"><BlockSpace xspace=\"20\" yspace=\"30\"/>\r\n"
                          "<TextBlock textstyle=\"ts\" objid=\"tb_" +
                          n +
                          "\" blockstyle=\"bs\">\r\n<P/>\r\n"
                          "<P><Span fontsize=\"120\">Глава " +
                          n + "</Span></P><CR/>\r\n";
        for (int i = 0; i < 12; ++i) one += para;
        one += "\r\n</TextBlock>\r\n</Page>\r\n";
        size += sourcepress::Utf8ToUtf16(one).size();
        pages += one;
        if (page % 10 == 1)
            toc += "<TocLabel refobj=\"tb_" + n + "\" refpage=\"pg_" + n + "\">Глава " + n +
                   "</TocLabel>\r\n";
    }
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<NyraZentel "
           "version=\"1.0\">\r\n<BookInformation>\r\n"
           "<Info version=\"1.0\">\r\n<BookInfo>\r\n<Title "
           "reading=\"\">Bench</Title>\r\n</BookInfo>\r\n<DocInfo>\r\n"
           "<CThumbnail file=\"thumb.gif\"/>\r\n<SumPage>" +
           std::to_string(page) +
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

void BM_Sourcepress(benchmark::State& state) {
    size_t megabytes = static_cast<size_t>(state.range(0));
    fs::path folder =
        fs::temp_directory_path() / ("sourcepress-bench-" + std::to_string(megabytes));
    fs::create_directories(folder);
    std::string utf16 = sourcepress::Utf8ToUtf16(MakeBook(megabytes << 20));
    {
        std::ofstream(folder / "book.lrs", std::ios::binary)
            .write(utf16.data(), static_cast<std::streamsize>(utf16.size()));
        std::ofstream(folder / "thumb.gif", std::ios::binary).write(Gif, 43);
    }
    double mb = static_cast<double>(utf16.size()) / (1 << 20);
    double seconds = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        std::ostringstream sink;
        auto start = std::chrono::steady_clock::now();
        int code = sourcepress::ConvertLrsToLrf((folder / "book.lrs").string(),
                                                (folder / "book.lrf").string(), sink);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        if (code != 0) state.SkipWithError("conversion failed");
    }
    double perMb = seconds / runs / mb;
    state.counters["MB"] = mb;
    state.counters["ms_per_MB"] = perMb * 1000;
    std::printf("Sourcepress: %.1f MB of LRS, %.1f ms per MB\n", mb, perMb * 1000);
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_Sourcepress)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
