// The pointer resting on note links of a 5 MB book with 3000 notes, each
// hover on another link: the note's lookup by name, its text and the window's
// state. The time per hover must not grow with the number of hovers, nor with
// the place of the note in the book.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "readview/LinkFunctions.h"

namespace {

constexpr int NoteCount = 3000;
constexpr size_t BookBytes = 5u * 1024 * 1024;

std::string MakeNotesBook() {
    const std::string para =
        "The wind drove the leaves along the pavement, and the lamps came on one after "
        "another while he walked and thought about the day to come. ";
    std::string text, notes = "<SPAN id=NoteBlock>";
    for (int n = 0; n < NoteCount; ++n) {
        const std::string k = std::to_string(n);
        notes += "<DIV><A name=n" + k + "></A>" + k + ". A note about the " + k +
                 "th place.</DIV><DIV>Its second line.</DIV>";
    }
    notes += "</SPAN>";
    const size_t paras = BookBytes / (2 * para.size() + 60);
    const size_t stride = std::max<size_t>(1, paras / NoteCount);
    for (size_t i = 0; i < paras; ++i) {
        text += "<DIV align=justify>" + para;
        if (i % stride == 0 && i / stride < NoteCount) {
            const std::string k = std::to_string(i / stride);
            text += "<A id=l" + k + " href=\"#n" + k + "\">[" + k + "]</A> ";
        }
        text += para + "</DIV>";
    }
    return "<HTML><BODY>" + text + notes + "</BODY></HTML>";
}

// The note window shows nothing: the hovers' own work is measured.
class NoNoteWindow : public readview::ILinkWindows {
  public:
    void ShowCommentWin(html::Element&) override {}
    void UnloadCommentWin() override {}
    void StartWaitUnload(int) override {}
};

struct NotesBook {
    NoNoteWindow windows;
    html::HeadlessSurface surface;
    html::Document doc;
    // Each link's place in the book.
    struct Place {
        int Left, Top;
    };
    std::vector<Place> links;
    NotesBook() {
        static core::TempProgramFolder dir;
        core::InitGlobalDefinitions();
        core::Settings().PopUpNotes = 1;
        doc.SetSurface(&surface);
        doc.Load(MakeNotesBook());
        for (int k = 0;; ++k) {
            html::Element* a = doc.GetElementById("l" + std::to_string(k));
            if (!a) break;
            links.push_back({a->OffsetLeft(), a->OffsetTop()});
        }
        readview::LinkWindows().Use(&windows);
    }
};

NotesBook& Book() {
    static auto* book = new NotesBook;
    return *book;
}

// One iteration: `hovers` hovers, each on the next link, spread over the book.
void BM_NoteHovers(benchmark::State& state) {
    NotesBook& b = Book();
    const int hovers = static_cast<int>(state.range(0));
    const size_t count = b.links.size();
    size_t next = 0, shown = 0;
    for (auto _ : state) {
        for (int i = 0; i < hovers; ++i) {
            next = (next + 997) % count;  // a stride that visits every link
            const NotesBook::Place& at = b.links[next];
            b.doc.GetWindow().ScrollTo(0, at.Top - 100);
            const int top = b.doc.Body()->ScrollTop();
            readview::ShowNotePopupOnHover(b.doc, at.Left + 2, at.Top - top + 5);
            shown += readview::Notes().NoteHtml.size() > 0;
        }
    }
    state.counters["links"] = static_cast<double>(count);
    // Seconds a hover.
    state.counters["per_hover"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * hovers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(shown);
    if (shown < static_cast<size_t>(state.iterations()) * hovers)
        state.SkipWithError("a hover showed no note");
}
BENCHMARK(BM_NoteHovers)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
