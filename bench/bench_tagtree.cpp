// The source view of a 5 MB book: tree view and code view, in MB/s of source.
#include <benchmark/benchmark.h>

#include <string>

#include "bookdoc/TagTreeCheck.h"
#include "core/TempProgramFolder.h"

namespace {

std::string Book(size_t bytes) {
    // BM_TagTreeView and BM_CodeView share this text through Run, so the two views work on the
    // same input.
    std::string book = "<DIV id=BookBody>";
    // The size is tested before each paragraph, so the text may pass `bytes` by a little.
    for (int n = 0; book.size() < bytes; ++n) {
        // A title stands before every 50 paragraphs: n = 0 writes Chapter 0 and n = 50 Chapter 1.
        if (n % 50 == 0)
            book += "<SPAN id=title><DIV align=center><B>Chapter " + std::to_string(n / 50) +
                    "</B></DIV></SPAN>\r\n";
        book += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Some <I>text</I> of paragraph " +
                std::to_string(n) + ", with a <B>bold</B>  word<BR>inside it.</DIV>\r\n";
    }
    return book + "</DIV>";
}

void Run(benchmark::State& state, bool tree) {
    core::TempProgramFolder dir;
    const std::string book = Book(5 * 1024 * 1024);
    for (auto _ : state) {
        // Each round gets its own copy, so whatever the call does to its source can't reach the
        // next round. The copying is timed too.
        std::string source = book, error;
        bookdoc::CodeViewStyle style;
        benchmark::DoNotOptimize(bookdoc::BuildHtmlCodeTree(source, dir / "view.htm", tree, error,
                                                            true, 4, true, style));
    }
    // Counted from `book`, the one text no round touches.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(book.size()));
}

void BM_TagTreeView(benchmark::State& state) {
    Run(state, true);
}
void BM_CodeView(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_TagTreeView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeView)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
