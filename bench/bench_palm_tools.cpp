// The suite's own Palm compilers on generated books of 1 and 5 MB: makedoc8's
// PalmDOC book of a text, dropbook's eReader book of a PML text with chapters
// and links, and the MobiPocket publisher's book of an OEB package with links
// and a page break per chapter (its pictures are few: the text's compression
// is measured). Each prints MB/s of the book's text; a compiler should run at
// 10 MB/s or more, and its time grow as the book does (about 5 from 1 to 5 MB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/Growth.h"
#include "platform/tools/dropbook/PmlCompiler.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"
#include "platform/tools/palmdb/PalmDocBook.h"
#include "platform/winapi/FileSystem.h"

namespace {

size_t Bytes(int megabytes) {
    return static_cast<size_t>(megabytes) << 20;
}

// Paragraphs of words drawn in no repeating order, as a novel's are: a text
// of one repeated paragraph would compress far faster than a book.
class Paragraphs {
  public:
    std::string Next() {
        static const char* const words[] = {
            "the",    "morning", "sun",     "rose",   "over",    "forest", "and",    "river",
            "lay",    "quiet",   "under",   "mist",   "of",      "hills",  "beyond", "old",
            "mill",   "where",   "nobody",  "had",    "walked",  "for",    "a",      "long",
            "time",   "Katrine", "sang",    "softly", "Dermott", "said",   "never",  "again",
            "window", "letter",  "evening", "candle", "against", "silent", "road",   "home"};
        std::string p = "  ";
        const int count = 20 + static_cast<int>(Draw() % 60);
        for (int w = 0; w < count; ++w) {
            p += words[Draw() % std::size(words)];
            p += Draw() % 9 == 0 ? ", " : " ";
        }
        p.back() = '.';
        return p + "\r\n";
    }

  private:
    uint32_t Draw() { return state_ = state_ * 1664525u + 1013904223u, state_ >> 8; }
    uint32_t state_ = 12345;
};

std::string PlainBook(int megabytes) {
    std::string text;
    Paragraphs paragraphs;
    for (int chapter = 1; text.size() < Bytes(megabytes); ++chapter) {
        text += "      CHAPTER " + std::to_string(chapter) + "\r\n\r\n";
        for (int p = 0; p < 40; ++p) text += paragraphs.Next();
    }
    return text;
}

std::string PmlBook(int megabytes) {
    std::string pml = "\\vTITLE=\"################\"\\v\r\n";
    Paragraphs paragraphs;
    for (int chapter = 1; pml.size() < Bytes(megabytes); ++chapter) {
        const std::string n = std::to_string(chapter);
        pml += "\\c\\X1CHAPTER " + n + "\\X1\r\n\\c\\n\r\n";
        for (int p = 0; p < 40; ++p) pml += paragraphs.Next();
        pml += "  See\\q=\"#l" + n + "\"[" + n + "]\\q and \\Q=\"l" + n + "\"\\bthis\\b.\r\n";
    }
    return pml;
}

std::string MobiDocument(int megabytes) {
    std::string html = "<HTML><BODY>\r\n";
    Paragraphs paragraphs;
    for (int chapter = 1; html.size() < Bytes(megabytes); ++chapter) {
        const std::string n = std::to_string(chapter);
        html += "<mbp:pagebreak/><DIV align=center>CHAPTER " + n + "</DIV><BR>\r\n";
        for (int p = 0; p < 40; ++p)
            html += "<DIV align=justify>" + paragraphs.Next() + "</DIV>\r\n";
        html +=
            "<DIV>See<A HREF=\"#n" + n + "\">[" + n + "]</A> <A NAME=n" + n + ">here</A>.</DIV>";
    }
    return html + "</BODY></HTML>";
}

void Report(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_MakedocPalmDocBook(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const std::string text = PlainBook(mb);
    std::string error;
    for (auto _ : state) {
        growth::Timer timer("makedoc8 PalmDOC book", mb);
        benchmark::DoNotOptimize(palmdb::MakePalmDocBook(text, "River", error));
    }
    Report(state, text.size());
}

void BM_DropbookEReaderBook(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const std::string pml = PmlBook(mb);
    std::string error;
    for (auto _ : state) {
        growth::Timer timer("dropbook eReader book", mb);
        const dropbooktool::CompiledPml compiled = dropbooktool::CompilePml(
            pml, [](const std::string&) { return std::string(); }, "tmp");
        benchmark::DoNotOptimize(dropbooktool::WriteCompiledBook(compiled.Book, error));
    }
    Report(state, pml.size());
}

void BM_MobiPublisherBook(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const std::string folder = winapi::MakeTempFolder("bench-mobi");
    const std::filesystem::path dir(folder);
    const std::string html = MobiDocument(mb);
    std::ofstream(dir / "mobitmp.htm", std::ios::binary) << html;
    std::ofstream(dir / "mobitmp.opf", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><package unique-identifier=\"uid\">"
           "<metadata><dc-metadata xmlns:dc=\"http://purl.org/dc/elements/1.0/\">"
           "<dc:Title>River</dc:Title><dc:Creator>Anna Lind</dc:Creator>"
           "<dc:Identifier id=\"uid\">urn:bench</dc:Identifier></dc-metadata></metadata>"
           "<manifest><item id=\"a\" href=\"mobitmp.htm\" media-type=\"text/x-oeb1-document\"/>"
           "</manifest><spine><itemref idref=\"a\"/></spine></package>";
    const std::string package = (dir / "mobitmp.opf").string();
    for (auto _ : state) {
        growth::Timer timer("MobiPocket publisher book", mb);
        benchmark::DoNotOptimize(mobipub::PublishMobiPackage(package));
    }
    Report(state, html.size());
    winapi::RemoveTree(folder);
}

}  // namespace

BENCHMARK(BM_MakedocPalmDocBook)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DropbookEReaderBook)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MobiPublisherBook)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);
GROWTH_BENCHMARK_MAIN();
