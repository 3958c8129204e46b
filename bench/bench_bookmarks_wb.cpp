// The bookmarks window's three list builds and its "clear all" on generated
// books of 1 and 5 MB with 1000 bookmarks and 1000 links per MB (half of the
// links to bookmarks, half outer), on the headless layout. The growth table
// after the run shows each one's cost against the book's size: 5 when linear.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/Growth.h"
#include "notes/BookmarksWb.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"

namespace {

// Measures how the cost of the list operations grows with the document. A book is generated once
// per size and kept with its loaded document. Each benchmark puts a new model on that shared
// document, builds any list the measured call starts from, and then times the call. The clearing
// benchmark also reloads the book, before each round and once more at its end.
constexpr int MarksPerMb = 1000;

std::string MakeMarkedBook(int mb) {
    const size_t bytes = static_cast<size_t>(mb) * 1024 * 1024;
    const int marks = mb * MarksPerMb;
    const size_t perMark = bytes / static_cast<size_t>(marks);
    std::string filler;
    // At 1 MB perMark is 1048, so the 55-byte sentence is added until filler reaches 968: 18
    // times, 990 bytes. The 80 leaves room for the tags, names and link text.
    while (filler.size() + 80 < perMark)
        filler += "The rain kept on all night over the roofs of the town. ";
    std::string s = "<HTML><BODY>";
    for (int i = 0; i < marks; ++i) {
        const std::string name = "fcn__" + std::to_string(i + 1);
        // Even i makes an outer link, odd i a link to the bookmark in the same DIV: 0 gives
        // page0.htm, 1 gives #fcn__2, since names count from 1.
        s += "<DIV><A name=" + name + ">Mark " + std::to_string(i) + "</A> " + filler +
             "<A href=\"" + (i % 2 ? "#" + name : "page" + std::to_string(i) + ".htm") +
             "\">see</A></DIV>\r\n";
    }
    return s + "</BODY></HTML>";
}

struct MarkedBook {
    // Declared before doc, which is given its address, so that it is destroyed after doc.
    html::HeadlessSurface surface;
    html::Document doc;
    std::string text;
    explicit MarkedBook(int mb) : text(MakeMarkedBook(mb)) { Reload(); }
    void Reload() {
        doc.SetSurface(&surface);
        doc.Load(text);
        // The layout is the view's work, not the lists': made before timing.
        doc.Body()->ScrollHeight();
    }
};

MarkedBook& MarkedBookOf(int mb) {
    // Lives for the whole run, so a change one benchmark makes to a document is there for the next
    // of that size.
    static std::map<int, std::unique_ptr<MarkedBook>> books;
    auto& b = books[mb];
    if (!b) b = std::make_unique<MarkedBook>(mb);
    return *b;
}

notes::BookmarksWbModel ModelOn(MarkedBook& book) {
    return notes::BookmarksWbModel([&book] { return &book.doc; }, [] { return 600; });
}

void BM_BookmarkList(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    MarkedBook& book = MarkedBookOf(mb);
    notes::BookmarksWbModel m = ModelOn(book);
    for (auto _ : state) {
        growth::Timer t("bookmark list", mb);
        m.BuildBookmarkList(true);
    }
    state.counters["rows"] = m.BookmarkCount;
}

void BM_BookmarkLinkList(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    MarkedBook& book = MarkedBookOf(mb);
    notes::BookmarksWbModel m = ModelOn(book);
    m.BuildBookmarkList(false);
    m.HighLightChosenBookmark(1);
    for (auto _ : state) {
        growth::Timer t("bookmark link list", mb);
        m.BuildBookmarkLinkList();
    }
    state.counters["rows"] = static_cast<double>(m.BookmarkLinkTexts.size());
}

void BM_OuterLinkList(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    MarkedBook& book = MarkedBookOf(mb);
    notes::BookmarksWbModel m = ModelOn(book);
    m.BuildBookmarkList(false);
    for (auto _ : state) {
        growth::Timer t("outer link list", mb);
        m.BuildOuterLinkList();
    }
    state.counters["rows"] = static_cast<double>(m.OuterLinkTexts.size());
}

void BM_ClearAllBookmarks(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    MarkedBook& book = MarkedBookOf(mb);
    notes::BookmarksWbModel m = ModelOn(book);
    for (auto _ : state) {
        state.PauseTiming();
        book.Reload();
        m.BuildBookmarkList(false);
        state.ResumeTiming();
        // Created after the reload and the list build, because PauseTiming stops only the
        // benchmark's own clock.
        growth::Timer t("clear all bookmarks", mb);
        m.RemoveAllBookmarks();
    }
    state.counters["left"] = book.doc.Anchors().Length();
    // Puts the bookmarks back into the shared document.
    book.Reload();
}

BENCHMARK(BM_BookmarkList)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookmarkLinkList)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuterLinkList)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
// The count is fixed because the library would otherwise choose it from timed work alone, while
// each round also pays for an untimed reload.
BENCHMARK(BM_ClearAllBookmarks)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

GROWTH_BENCHMARK_MAIN();
