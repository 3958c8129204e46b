// The device writers' whole-book passes on generated Cyrillic books of 1 and
// 5 MB: the Hiebook preparation (300 pictures, 500 indented blocks split at
// their line breaks, the code-page references) and the Psion text (dashes,
// quotations, line ends, the PPL form). Each prints its growth from 1 to 5 MB,
// which is 5 for a linear pass.
#include <benchmark/benchmark.h>

#include <string>

#include "Growth.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/TempProgramFolder.h"
#include "devwriters/HiebookBook.h"
#include "devwriters/PsionText.h"
#include "textlib/TextLibState.h"

namespace {

// Measures two device writers on a generated windows-1251 book, once through the benchmark library
// and once through growth::Timer, which is given the book's size with each run. Each benchmark
// first makes a Program, which sets up the global definitions, the text services and a temporary
// book folder in the shared session, and keeps it alive until its loop is done. The book is built
// once per benchmark, outside the timed loop, and each iteration works from that same text.
std::string CyrillicBook(int mb) {
    const std::string paragraph =
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;\xCE\xED \xE2\xEE\xF8\xB8\xEB - \xE2 "
        "\"\xE4\xEE\xEC\" \xE8 \xF1\xEC\xEE\xF2\xF0\xE5\xEB \xE2 \xEE\xEA\xED\xEE \x93\xE4\xEE\xEB"
        "\xE3\xEE\x94.<BR>\xC8 \xEC\xEE\xEB\xF7\xE0\xEB.</DIV>\r\n";
    const size_t size = static_cast<size_t>(mb) << 20;
    std::string book = "<HTML><BODY>\r\n<H2 id=BookTitle align=center>\xCD\xEE\xF7\xFC</H2>\r\n";
    book.reserve(size + 4096);
    const size_t paragraphs = size / paragraph.size();
    for (size_t i = 0; book.size() < size; ++i) {
        book += paragraph;
        // The step grows with the book, so the picture count hardly does: 1 MB is 9709 paragraphs
        // of 108 bytes and a picture after every 33rd, 5 MB is 48545 and every 162nd. The + 1
        // keeps the divisor above zero. The indented blocks below are spaced the same way.
        if (i % (paragraphs / 300 + 1) == 0)
            book += "<DIV align=center><IMG src=\"p" + std::to_string(i) + ".png\"></DIV>\r\n";
        if (i % (paragraphs / 500 + 1) == 1)
            book +=
                "<DIV style=\"MARGIN-LEFT: 2em\">\xF1\xF2\xF0\xEE\xEA\xE0<BR>"
                "\xE5\xF9\xB8<BR>\xE8 \xE5\xF9\xB8</DIV>\r\n";
        // A fixed step, unlike the two above: the number of headings grows with the book.
        if (i % 200 == 7) book += "<H3>\xC3\xEB\xE0\xE2\xE0</H3>\r\n";
    }
    return book + "</BODY></HTML>\r\n";
}

class Program {
  public:
    Program() {
        core::InitGlobalDefinitions();
        textlib::RegisterCoreTextServices();
        core::Session().BookFolder = folder_ / "book";
    }
    // This body runs before folder_ is destroyed, so the session stops naming a path in the folder
    // while the folder object still exists.
    ~Program() { core::Session().BookFolder.clear(); }
    std::string Tools() const { return folder_ / "HiTools"; }

  private:
    core::TempProgramFolder folder_;
};

void BM_HiebookPreparation(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const Program program;
    const std::string book = CyrillicBook(mb);
    for (auto _ : state) {
        std::string html = book;
        {
            // The inner braces limit this timer to the preparation. The library's own time also
            // includes the copy of the book, needed because the HTML is changed in place.
            growth::Timer timer("hiebook preparation", mb);
            devwriters::PrepareHiebookHtml(html, devwriters::HiebookOptions{}, program.Tools());
        }
        benchmark::DoNotOptimize(html.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
}

void BM_PsionText(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const Program program;
    const std::string book = CyrillicBook(mb);
    for (auto _ : state) {
        // Declared outside the timer's braces, so the text outlives the timer and freeing it is
        // not counted there.
        std::string text;
        {
            growth::Timer timer("psion text", mb);
            text = devwriters::MakePsionText(book, devwriters::PsionTextOptions{});
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
}

}  // namespace

// Both sizes must stay registered, as the growth figure compares 5 MB with 1 MB.
BENCHMARK(BM_HiebookPreparation)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PsionText)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
