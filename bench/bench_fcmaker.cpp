// The own-book-file maker's text pipeline on a generated 5 MB saved book, with
// a picture every 40 paragraphs (MB/s of book text).
#include <benchmark/benchmark.h>

#include <string>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/FcFileMaker.h"

namespace {

std::string SavedBook(size_t size) {
    const std::string paragraph =
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;\xCE\xED \xE2\xEE\xF8\xB8\xEB \xE2 "
        "<B>\xEA\xEE\xEC\xED\xE0\xF2\xF3</B> and looked at the window for a long time,&nbsp; "
        "saying nothing at all.</DIV>\r\n";
    std::string text = "<HTML><BODY>\r\n";
    // The size is tested only before a paragraph, so the text can pass it by one round of the
    // loop; the spare 4096 bytes take that in without a reallocation.
    text.reserve(size + 4096);
    for (size_t i = 0; text.size() < size; ++i) {
        text += paragraph;
        // Round 0 adds both a picture and a blank paragraph. The number in the address is that of
        // the paragraph (0, 40, 80), so no two pictures share a source.
        if (i % 40 == 0)
            text += "<DIV align=center><IMG src=\"http://pictures/" + std::to_string(i) +
                    ".png\"></DIV>\r\n";
        if (i % 97 == 0) text += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>\r\n";
    }
    return text + "</BODY></HTML>\r\n";
}

void BM_PrepareFcBookText(benchmark::State& state) {
    bookdoc::MakerServices().Use(nullptr);
    const std::string book = SavedBook(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // Both strings are made anew, so no round sees the text or blocks of the one before.
        std::string text = book, blocks;
        bookdoc::PrepareFcBookText(text, blocks, 4, false, true, "");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
}

}  // namespace

// The argument here is in bytes, 5242880 of them, not in megabytes.
BENCHMARK(BM_PrepareFcBookText)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
