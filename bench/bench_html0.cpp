// The whole-book passes of the html0 routines on generated books of 1 and 5
// MB: the export arrangement (several exporters' flag rows), the editor's
// normalisation, the saved-source layout, page breaks by titles and reverse
// links. Bytes per second should stay level from 1 MB to 5 MB (linear).
#include <benchmark/benchmark.h>

#include <string>

#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/PageBreaks.h"

namespace {

std::string Book(size_t bytes) {
    std::string body = "<HTML>\r\n<BODY text=#000000>\r\n<DIV> </DIV>";
    // Paragraph n = 0 meets all three conditions below, so even the smallest book has a title, a
    // back link and a citation.
    for (int n = 0; body.size() < bytes; ++n) {
        if (n % 40 == 0)
            body += "<HR><A name=FcToc_" + std::to_string(n) +
                    "></A><SPAN id=title><DIV align=center><FONT color=#001950><B>Chapter " +
                    std::to_string(n / 40) + "</B></FONT></DIV></SPAN>\r\n";
        // The double space, the line break inside the text, the entities and the BR give the
        // layout and normalising passes something to work on in each paragraph.
        body += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Some  text&nbsp;of &lt;paragraph&gt; " +
                std::to_string(n) + ", with <I>a few</I> words \r\nin it<BR>to fill the line";
        // Integer division brings the target down to a multiple of 40, the numbers at which an
        // anchor is written: n = 810 gives 810 / 400 * 40 = 80. The target is never later than the
        // link, so it exists even where the book stops, and up to 40 links share one.
        if (n % 10 == 0) body += "<A href=\"#FcToc_" + std::to_string(n / 400 * 40) + "\">back</A>";
        body += ".</DIV>\r\n";
        if (n % 25 == 0)
            body +=
                "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>\r\n<SPAN id=cite><FONT "
                "color=#008000><DIV style=\"MARGIN: 0\">\tcited</DIV></FONT></SPAN>\r\n";
    }
    std::string text = body + "</BODY></HTML>";
    // Added after the size is reached, so it comes on top of the requested bytes.
    bookdoc::AppendSignatureBlock(text, true);
    return text;
}

void BM_ArrangeHtmlForExport(benchmark::State& state) {
    const std::string book = Book(static_cast<size_t>(state.range(0)) * 1024 * 1024);
    const bookdoc::ExportArrangeFlags rows[] = {bookdoc::ExportRows::PalmDoc,
                                                bookdoc::ExportRows::MsReaderLit,
                                                bookdoc::ExportRows::VuviderBook};
    // The second argument indexes the rows above, so the list {0, 1, 2} in the registration must
    // not go past the array.
    const auto& flags = rows[state.range(1)];
    for (auto _ : state) {
        std::string t = book;
        // Book ends with the signature block, so it is taken off before the arranging; both steps
        // are in the measured time.
        bookdoc::RemoveSignatureBlock(t);
        bookdoc::ArrangeHtmlForExport(t, flags);
        benchmark::DoNotOptimize(t.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(book.size()));
}
BENCHMARK(BM_ArrangeHtmlForExport)->ArgsProduct({{1, 5}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// Runs a pass that edits its string in place. Each iteration gets a new copy, since a second run
// over the result would measure text already treated; the copy is timed too, and the bytes are
// those of the input, not of the output.
template <typename F>
void RunPass(benchmark::State& state, F pass) {
    const std::string book = Book(static_cast<size_t>(state.range(0)) * 1024 * 1024);
    for (auto _ : state) {
        std::string t = book;
        pass(t);
        benchmark::DoNotOptimize(t.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(book.size()));
}

void BM_NormalizeHtml0Markup(benchmark::State& state) {
    RunPass(state, [](std::string& t) { bookdoc::NormalizeHtml0Markup(t, false); });
}
BENCHMARK(BM_NormalizeHtml0Markup)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_SavedSourceLines(benchmark::State& state) {
    RunPass(state, [](std::string& t) {
        // The second call works on the lines the first has laid out, so the figure is for the two
        // together.
        bookdoc::FormatSavedHtmlLines(t);
        bookdoc::AddLineEndsAtElements(t, false);
    });
}
BENCHMARK(BM_SavedSourceLines)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_InsertPageBreaksByTitles(benchmark::State& state) {
    RunPass(state,
            [](std::string& t) { bookdoc::InsertPageBreaksByTitles(t, 2000, true, false, 1); });
}
BENCHMARK(BM_InsertPageBreaksByTitles)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_MakeReverseLinks(benchmark::State& state) {
    // The pass has real pairs to work on: the back links of Book and the title anchors they name.
    RunPass(state, [](std::string& t) { bookdoc::MakeReverseLinks(t); });
}
BENCHMARK(BM_MakeReverseLinks)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
