// One mouse move over the book as the main window's handlers take it: the
// element under the pointer, the table tracker and the note pop-up test, on
// books of 1 and 5 MB. A move must cost the same whatever the size of the book.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/ClickBooks.h"
#include "mainwin/BookEvents.h"

namespace {

class NoClock : public mainwin::BookClock {
  public:
    void Arm(mainwin::BookTimer, int) override {}
    void Disarm(mainwin::BookTimer) override {}
};

// Stand-ins of the table tracker and the note pop-up that look at the
// element under the pointer as theirs will.
struct MoveEditing : mainwin::UnboundBookEditing {
    long* tables = nullptr;
    bool TrackTableUnderMouse(html::Document&, const std::string& nodeName, int32_t,
                              int32_t) override {
        const bool inTable = !nodeName.empty() && nodeName[0] == 'T';
        *tables += inTable;
        return inTable;
    }
};
struct MoveReading : mainwin::UnboundBookReading {
    long* notes = nullptr;
    void ShowNotePopupOnHover(html::Document&, html::Element* e, int32_t, int32_t) override {
        if (e && e->Is("A") && e->GetAttribute("href").rfind("#", 0) == 0) ++*notes;
    }
};

void BindMoveRoutines(long& tables, long& notes) {
    static MoveEditing editing;
    static MoveReading reading;
    editing.tables = &tables;
    reading.notes = &notes;
    mainwin::UseBookEditing(&editing);
    mainwin::UseBookReading(&reading);
}

// A loaded book with the handlers attached.
struct Book : clickbooks::HeadlessBook {
    NoClock clock;
    mainwin::BookEventHandlers handlers{clock, nullptr};
    explicit Book(int mb) : HeadlessBook(mb, true) { handlers.Attach(doc); }
};

Book& BookOf(int mb) {
    static auto* books = new std::map<int, Book*>;
    Book*& b = (*books)[mb];
    if (!b) b = new Book(mb);
    return *b;
}

void BM_MouseMove(benchmark::State& state) {
    Book& b = BookOf(static_cast<int>(state.range(0)));
    long tables = 0, notes = 0;
    BindMoveRoutines(tables, notes);
    int y = 0;
    for (auto _ : state) {
        // Across the screen, so that the hits fall on every kind of element.
        y = (y + 37) % 600;
        benchmark::DoNotOptimize(b.doc.FirePointerEvent("mousemove", 40 + y, y, 0));
    }
    benchmark::DoNotOptimize(tables + notes);
}
BENCHMARK(BM_MouseMove)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
