// Whole-book commands of the editor on a generated 5 MB book in the document
// model: non-breaking spaces shown and hidden, section labels shown and hidden.
#include <benchmark/benchmark.h>

#include <string>

#include "bookdoc/LiveDocument.h"
#include "platform/html/Dom.h"

namespace {

std::string Book(size_t bytes) {
    std::string body;
    for (int n = 0; body.size() < bytes; ++n) {
        if (n % 40 == 0)
            body += "<SPAN id=FbSection></SPAN><SPAN id=title><DIV align=center><B>Chapter " +
                    std::to_string(n / 40) + "</B></DIV></SPAN>\r\n";
        body += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Some text&nbsp;of paragraph " +
                std::to_string(n) + ", with a few words in it to fill the line.</DIV>\r\n";
        if (n % 40 == 39) body += "<SPAN id=FbSectionEnd></SPAN>\r\n";
    }
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

void BM_ShowHideNbsp(benchmark::State& state) {
    html::Document doc(1251);
    const std::string book = Book(5 * 1024 * 1024);
    doc.Load(book, 1251);
    bookdoc::LiveDocHooks().FileDoc = [&] { return &doc; };
    for (auto _ : state) {
        bookdoc::ShowHideNbsp("show", true, false);
        bookdoc::ShowHideNbsp("hide", false, false);
    }
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(book.size()));
    bookdoc::ResetLiveDocHooks();
}
BENCHMARK(BM_ShowHideNbsp)->Unit(benchmark::kMillisecond);

void BM_ShowHideSections(benchmark::State& state) {
    html::Document doc(1251);
    const std::string book = Book(5 * 1024 * 1024);
    doc.Load(book, 1251);
    bookdoc::LiveDocHooks().FileDoc = [&] { return &doc; };
    for (auto _ : state) {
        bookdoc::ShowHideSections("show");
        bookdoc::ShowHideSections("hide");
    }
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(book.size()));
    bookdoc::ResetLiveDocHooks();
}
BENCHMARK(BM_ShowHideSections)->Unit(benchmark::kMillisecond);

void BM_InsertAllPageBreaks(benchmark::State& state) {
    html::Document doc(1251);
    const std::string book = Book(static_cast<size_t>(state.range(0)) * 1024 * 1024);
    doc.Load(book, 1251);
    bookdoc::LiveDocHooks().FileDoc = [&] { return &doc; };
    for (auto _ : state) bookdoc::InsertAllPageBreaks();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(book.size()));
    bookdoc::ResetLiveDocHooks();
}
BENCHMARK(BM_InsertAllPageBreaks)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
