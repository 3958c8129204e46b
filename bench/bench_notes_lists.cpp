// The six list kinds of the notes and links window on generated books of 1
// and 5 MB with 1000 notes and links per MB (half the notes duplicated, half
// the links pointing nowhere), on the headless layout. The growth table after
// the run shows each kind's cost against the book's size: 5 when linear.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/Growth.h"
#include "notes/NotesLists.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"

namespace {

constexpr int NotesPerMb = 1000;

std::string MakeNotesBook(int mb) {
    const size_t bytes = static_cast<size_t>(mb) * 1024 * 1024;
    const int notes = mb * NotesPerMb;
    const size_t perNote = bytes / static_cast<size_t>(notes);
    std::string filler;
    while (filler.size() + 60 < perNote)
        filler += "The wind drove the leaves along the pavement, and so on. ";
    std::string s = "<HTML><BODY>";
    for (int i = 0; i < notes; ++i) {
        const std::string name = "n" + std::to_string(i % 2 ? i : i / 2);
        s += "<DIV><A name=" + name + ">Note " + std::to_string(i) + "</A> " + filler +
             "<A href=\"#" + (i % 2 ? name : "gone" + std::to_string(i)) + "\">see</A></DIV>\r\n";
    }
    return s + "</BODY></HTML>";
}

struct LaidOutBook {
    html::HeadlessSurface surface;
    html::Document doc;
    explicit LaidOutBook(int mb) {
        doc.SetSurface(&surface);
        doc.Load(MakeNotesBook(mb));
        // The layout is the view's work, not the lists': made before timing.
        doc.Body()->ScrollHeight();
    }
};

LaidOutBook& BookOf(int mb) {
    static std::map<int, std::unique_ptr<LaidOutBook>> books;
    auto& b = books[mb];
    if (!b) b = std::make_unique<LaidOutBook>(mb);
    return *b;
}

using Builder = notes::ListRows (*)(const html::Document&, const notes::PageNumbering&);

void RunKind(benchmark::State& state, const char* name, Builder build) {
    const int mb = static_cast<int>(state.range(0));
    html::Document& doc = BookOf(mb).doc;
    size_t rows = 0;
    for (auto _ : state) {
        growth::Timer t(name, mb);
        rows = build(doc, 600).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

notes::ListRows LinksOfOneNote(const html::Document& doc, const notes::PageNumbering& pages) {
    return notes::LinksTo(doc, "n1", pages);
}

void BM_AllNotes(benchmark::State& s) {
    RunKind(s, "all notes", notes::AllNotes);
}
void BM_BadNotes(benchmark::State& s) {
    RunKind(s, "bad notes", notes::BadNotes);
}
void BM_EmptyNotes(benchmark::State& s) {
    RunKind(s, "empty notes", notes::EmptyNotes);
}
void BM_AllLinks(benchmark::State& s) {
    RunKind(s, "all links", notes::AllLinks);
}
void BM_EmptyLinks(benchmark::State& s) {
    RunKind(s, "empty links", notes::EmptyLinks);
}
void BM_LinksOfChosenNote(benchmark::State& s) {
    RunKind(s, "links of chosen note", LinksOfOneNote);
}

BENCHMARK(BM_AllNotes)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BadNotes)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyNotes)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllLinks)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyLinks)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinksOfChosenNote)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN();
