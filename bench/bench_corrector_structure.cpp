// The corrector's whole-book structure commands on a 1 MB and a 5 MB book:
// contents of 3000 titles, 3000 subtitles made titles and 200 note blocks
// unmarked. The time per element should hold at both sizes: one pass over
// the book, not one per element.
#include <benchmark/benchmark.h>

#include <string>

#include "core/GlobalDefinitions.h"
#include "corrector/NoteBlocks.h"
#include "corrector/TableOfContents.h"
#include "corrector/TitleConversions.h"
#include "platform/html/Dom.h"

namespace {

// Times three corrector commands that work on a whole document, each over a generated book. Book()
// spreads single headings evenly through paragraphs and NoteBook() does the same with blocks of
// notes, both to a size in bytes that Bytes() takes from the benchmark's argument. RunOnBook()
// parses that text anew for each iteration with the timer stopped, then runs the command. The
// element counts are the same at both sizes; only the text between the elements grows.
constexpr int Elements = 3000, NoteBlocks = 200;

const std::string Paragraph =
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Some text of a paragraph, with a few "
    "words in it to fill the line.</DIV>\r\n";

std::string Book(size_t bytes, const std::string& id) {
    const std::string& paragraph = Paragraph;
    // At 1 MB the gap is 1048576 / 3000 = 349 bytes, which three paragraphs of 117 bytes fill
    // (351); at 5 MB it is 1747 and takes fifteen. The headings' own bytes come on top.
    const size_t gap = bytes / Elements;
    std::string body;
    body.reserve(bytes + 1000);
    for (int i = 0; i < Elements; ++i) {
        body += "<SPAN id=" + id + "><DIV align=center><FONT color=#007373>Heading " +
                std::to_string(i) + "</FONT></DIV></SPAN>\r\n";
        for (const size_t end = body.size() + gap; body.size() < end;) body += paragraph;
    }
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

// Chapters of story text, each ending in a note block of three notes under
// a centred heading.
std::string NoteBook(size_t bytes) {
    const size_t gap = bytes / NoteBlocks;
    std::string body;
    body.reserve(bytes + 1000);
    for (int i = 0; i < NoteBlocks; ++i) {
        for (const size_t end = body.size() + gap; body.size() < end;) body += Paragraph;
        body += "<SPAN id=NoteBlock><FONT color=#808080><DIV align=center>Notes</DIV>";
        // The anchor name joins block and note number, as n7_2 for note 2 of block 7, so it stays
        // unique though the visible numbers restart at 1.
        for (int n = 1; n <= 3; ++n)
            body += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;<A name=n" + std::to_string(i) +
                    "_" + std::to_string(n) + ">" + std::to_string(n) + "</A> A note.</DIV>\r\n";
        body += "</FONT></SPAN>\r\n";
    }
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

template <typename Run>
void RunOnBook(benchmark::State& state, const std::string& book, int elements, Run run) {
    core::InitGlobalDefinitions();
    for (auto _ : state) {
        // A command changes its document, so no iteration may reuse the last one's. The document
        // is destroyed at the end of the iteration, with the timer running again.
        state.PauseTiming();
        html::Document doc(1251);
        doc.Load(book, 1251);
        state.ResumeTiming();
        run(doc);
    }
    // Elements per second, inverted to seconds per element: 3 iterations of 3000 elements in 0.09
    // s give 10 microseconds. `elements` must therefore match what the book was built with.
    state.counters["per element"] =
        benchmark::Counter(static_cast<double>(elements) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

size_t Bytes(const benchmark::State& state) {
    return static_cast<size_t>(state.range(0)) << 20;
}

void BM_TableOfContents(benchmark::State& state) {
    RunOnBook(state, Book(Bytes(state), "title"), Elements,
              [](html::Document& doc) { corrector::BuildTableOfContents(doc, 0); });
}
void BM_SubtitlesToTitles(benchmark::State& state) {
    RunOnBook(state, Book(Bytes(state), "subtitle"), Elements,
              [](html::Document& doc) { corrector::ConvertSubtitlesToTitles(doc); });
}
void BM_UnmarkAllNoteBlocks(benchmark::State& state) {
    RunOnBook(state, NoteBook(Bytes(state)), NoteBlocks,
              [](html::Document& doc) { corrector::UnmarkAllNoteBlocks(doc); });
}
BENCHMARK(BM_TableOfContents)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubtitlesToTitles)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnmarkAllNoteBlocks)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
