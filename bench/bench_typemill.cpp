// Compiling generated LRS books of growing size: the throughput must stay
// about the same from the small book to the 20 MB one (the size of a 5 MB
// book from the advanced writer), which shows linear growth.
#include <benchmark/benchmark.h>

#include <string>

#include "lrsconv/typemill/Attributes.h"
#include "lrsconv/typemill/Typemill.h"

namespace {

// A book of about `megabytes` MB of UTF-16 source: pages with text blocks
// full of paragraphs, spans and links, a contents entry and a link button per
// ten pages, and the style section.
std::u16string MakeBook(int megabytes) {
    const size_t target = static_cast<size_t>(megabytes) << 20;
    std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<NyraZentel version=\"1.0\">\r\n"
        "<BookInformation><Info version=\"1.0\"><BookInfo><Title>Bench</Title></BookInfo>"
        "<DocInfo><Language>ru</Language></DocInfo></Info>\r\n<TOC>\r\n";
    std::string pages, toc, objects;
    const std::string para =
        "<P>      Длинная строка текста с <Bold>жирным</Bold> словом, <Italic>курсивом</Italic> и "
        "<Span fontsize=\"80\">мелким</Span> шрифтом &amp; знаками &#8212; as the writer makes "
        "it.</P>\r\n";
    // UTF-16 size so far, counted page by page as the text is UTF-8 here.
    size_t units = typemill::FromUtf8(head).size();
    size_t counted = 0;
    int n = 0;
    while (units * 2 < target) {
        units += typemill::FromUtf8(std::string_view(pages).substr(counted)).size();
        counted = pages.size();
        ++n;
        std::string id = std::to_string(n);
        pages += "<Page pagestyle=\"ps_gen\" objid=\"pg_" + id +
                 "\"><TextBlock textstyle=\"ts_p\" objid=\"tb_" + id +
                 "\" blockstyle=\"bs_p\"><P/>\r\n";
        for (int k = 0; k < 24; ++k) pages += para;
        if (n % 10 == 0) {
            toc += "<TocLabel refobj=\"tb_" + id + "\" refpage=\"pg_" + id + "\">Глава " + id +
                   "</TocLabel>\r\n";
            objects += "<Button objid=\"but_" + id + "\"><JumpTo refobj=\"tb_" + id +
                       "\" refpage=\"pg_" + id + "\"/></Button>\r\n";
            pages += "<P><CharButton refobj=\"but_" + id +
                     "\"><EmpLine emplineposition=\"after\" "
                     "emplinetype=\"solid\">ссылка</EmpLine></CharButton></P>\r\n";
        }
        pages += "</TextBlock></Page>\r\n";
    }
    std::string styles =
        "<Style><PageStyle stylelabel=\"ps_gen\" objid=\"ps1\" layout=\"LrTb\" textwidth=\"575\" "
        "textheight=\"760\"/>"
        "<TextStyle stylelabel=\"ts_p\" objid=\"ts1\" fontsize=\"100\" fontweight=\"400\" "
        "fontfacename=\"Serif\"/>"
        "<BlockStyle stylelabel=\"bs_p\" objid=\"bs1\" blockwidth=\"575\" blockheight=\"760\"/>"
        "<BookSetting bindingdirection=\"Lr\" dpi=\"1600\" screenwidth=\"600\" "
        "screenheight=\"800\" colordepth=\"24\"/>"
        "</Style>\r\n";
    return typemill::FromUtf8(head + toc + "</TOC></BookInformation>\r\n<Main>\r\n" + pages +
                              "</Main>\r\n" + styles + "<Objects>" + objects +
                              "</Objects></NyraZentel>\r\n");
}

void BM_TypemillCompile(benchmark::State& state) {
    const std::u16string source = MakeBook(static_cast<int>(state.range(0)));
    size_t bookSize = 0;
    for (auto _ : state) {
        typemill::CompileResult r = typemill::CompileLrs(source, ".");
        if (!r.Ok) state.SkipWithError("compile failed");
        bookSize = r.Book.size();
        benchmark::DoNotOptimize(r.Book.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(source.size() * 2));
    state.counters["source_MB"] = static_cast<double>(source.size() * 2) / (1 << 20);
    state.counters["book_MB"] = static_cast<double>(bookSize) / (1 << 20);
}
BENCHMARK(BM_TypemillCompile)->Arg(2)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
