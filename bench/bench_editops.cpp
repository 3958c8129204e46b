// The whole-text transforms of the editing operations over generated books of
// 1 and 5 MB: the contents block with 5000 titles, 5000 linked ids made
// anchors, and the picture data blocks of 1000 pictures. The MB/s figure
// should hold at both sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "editops/PictureDataBlocks.h"
#include "editops/TocBlock.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTextState.h"

namespace {

// Stays fixed while the book grows, so a bigger book has the same number of marked places with
// more plain text between them.
constexpr int Items = 5000;

// A book of `megabytes` MB with `items` marked places spread over it; `mark`
// gives the markup of place i.
template <class Mark>
std::string MakeBook(int megabytes, int items, Mark mark) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    // `items` must not be zero. For 1 MB and 5000 items the gap is 1048576 / 5000 = 209 bytes.
    const size_t gap = size / static_cast<size_t>(items);
    const std::string paragraph =
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Early in the morning the sun rose over the "
        "forest and the river lay quiet under the mist.</DIV>\r\n";
    std::string book = "<HTML><BODY>\r\n<H2 id=BookTitle>Book</H2>\r\n";
    book.reserve(size + 1000);
    for (int i = 0; i < items; ++i) {
        book += mark(i);
        // `end` is fixed once, after the mark is added, and whole paragraphs are appended until it
        // is reached. A gap of 209 takes two 140-byte paragraphs, so the book comes out larger
        // than `megabytes`; rates must use its real size.
        for (size_t end = book.size() + gap; book.size() < end;) book += paragraph;
    }
    return book + "</BODY></HTML>";
}

// Call it after the timing loop, when `iterations()` holds the full count. The counter is given
// the total over all passes, and `kIsRate` divides it by the elapsed time. MB here means 1e6
// bytes, not the 1 << 20 of MakeBook.
void SetRate(benchmark::State& state, size_t bytes) {
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_InsertTocIntoHtml(benchmark::State& state) {
    const std::string book = MakeBook(static_cast<int>(state.range(0)), Items, [](int i) {
        return "<SPAN id=title><DIV align=center><B>Chapter " + std::to_string(i) +
               "</B></DIV></SPAN>\r\n";
    });
    for (auto _ : state) {
        // Each pass starts from a fresh copy and a zero counter, so no pass sees the result of an
        // earlier one. The copying is part of the measured time.
        std::string html = book;
        int32_t counter = 0;
        benchmark::DoNotOptimize(
            editops::InsertTocIntoHtml(html, 200, counter, "", false, true, false));
    }
    SetRate(state, book.size());
}

void BM_ConvertLinkedIdsToAnchors(benchmark::State& state) {
    std::string links;
    // Link i points to the id `note` + i made below, so every link has exactly one target. The
    // links stand before the whole book and count in its size.
    for (int i = 0; i < Items; ++i) links += "<A href=\"#note" + std::to_string(i) + "\">*</A>";
    const std::string book = links + MakeBook(static_cast<int>(state.range(0)), Items, [](int i) {
                                 return "<SPAN id=\"note" + std::to_string(i) + "\">note</SPAN>";
                             });
    for (auto _ : state) {
        std::string html = book;
        editops::ConvertLinkedIdsToAnchors(html, "A", true, false);
        benchmark::DoNotOptimize(html);
    }
    SetRate(state, book.size());
}

void BM_MakePictureDataBlocks(benchmark::State& state) {
    core::TempProgramFolder prog;
    const std::string folder = prog / "book";
    core::MakeDir(folder);
    // Session state outlives this function, so it is cleared at the end, before `prog` goes out of
    // scope.
    core::Session().BookFolder = folder;
    imaging::Picture pic;
    pic.Create(64, 48, {10, 120, 200});
    for (int i = 0; i < 10; ++i)
        pic.Save(core::ToFsPath(core::JoinPath(folder, "p" + std::to_string(i) + ".png")), "PNG");
    const std::string book = MakeBook(static_cast<int>(state.range(0)), 1000, [](int i) {
        // The 1000 places share ten files: place 237 shows p7.png, and each file is used 100
        // times.
        return "<DIV align=center><IMG src=\"p" + std::to_string(i % 10) + ".png\"></DIV>\r\n";
    });
    for (auto _ : state) {
        std::string html = book, blocks;
        editops::MakePictureDataBlocks(html, blocks, true, folder);
        benchmark::DoNotOptimize(blocks);
    }
    SetRate(state, book.size());
    core::Session().BookFolder.clear();
}

}  // namespace

// The argument is the book size in megabytes, read through `state.range(0)`.
BENCHMARK(BM_InsertTocIntoHtml)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertLinkedIdsToAnchors)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakePictureDataBlocks)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
