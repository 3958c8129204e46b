// The corrector's text commands on a 1 and a 5 MB model book laid out by the
// headless surface: bold and upper case over a select-all, capitals for 3000
// titles, 10,000 selected words shifted and the shift undone. Each costs
// what the book (or the selection) holds: the growth from 1 to 5 MB should
// stay near 5.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsRecord.h"
#include "core/SettingsStore.h"
#include "corrector/ElementText.h"
#include "corrector/FormatSelection.h"
#include "corrector/TextFormat.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace {

constexpr int Titles = 3000;
constexpr int ShiftedWords = 10000;

std::string Paragraph(int i) {
    // The number makes each paragraph differ from the others, and the bold word gives the commands
    // nested tags to cross.
    return "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Early in the <B>morning</B> the sun "
           "rose over the forest " +
           std::to_string(i) + " and the river lay quiet.</DIV>\r\n";
}

// A book of the size with `titles` title spans spread through it.
std::string MakeBook(int megabytes, int titles) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string body;
    body.reserve(size + 1000);
    // Bytes from one title to the next: 5 MB over 3000 titles gives 1747, 1 MB gives 349. Rounding
    // down may let a few more than `titles` in. The test for zero prevents a division by it.
    const size_t perTitle = titles > 0 ? size / static_cast<size_t>(titles) : size + 1;
    size_t nextTitle = 0;
    for (int i = 0; body.size() < size; ++i) {
        // `nextTitle` starts at 0, so the book opens with a title. At most one is written per
        // paragraph, which keeps up because a title and a paragraph together are shorter than 349
        // bytes.
        if (titles > 0 && body.size() >= nextTitle) {
            body += "<SPAN id=title><DIV align=center><FONT color=#001950><B>Chapter " +
                    std::to_string(i) + "</B></FONT></DIV></SPAN>\r\n";
            // Steps from the planned place and not from the present size, so that late titles
            // don't push the later ones further and further back.
            nextTitle += perTitle;
        }
        body += Paragraph(i);
    }
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

// A fresh document over reset global state. The settings are cleared first and then given their
// defaults, all before the page is loaded. `surface` must outlive `doc`, which points to it, and
// so is declared before it.
struct Book {
    explicit Book(const std::string& page) {
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        core::ResetForm1();
        doc.SetSurface(&surface);
        doc.Load(page);
    }
    html::HeadlessSurface surface;
    html::Document doc;
};

void SelectAll(html::Document& doc) {
    html::CreateTextRange(&doc).Select();
}

void RunFormat(benchmark::State& state, const char* name, const char* command) {
    const int mb = static_cast<int>(state.range(0));
    const std::string page = MakeBook(mb, 0);
    for (auto _ : state) {
        state.PauseTiming();
        // Built anew in each round because the command changes the document: a second round on the
        // same book would find the text already formatted. The pause keeps loading and selecting
        // out of the time.
        Book book(page);
        SelectAll(book.doc);
        state.ResumeTiming();
        // Declared after `book`, so it stops before the book is freed. The benchmark's own time is
        // already running again and takes the freeing in.
        growth::Timer t(name, mb);
        corrector::FormatSelectedText(book.doc, command);
    }
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(page.size()) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_BoldSelectAll(benchmark::State& state) {
    RunFormat(state, "bold select-all", "bold");
}
void BM_UpperCaseSelectAll(benchmark::State& state) {
    RunFormat(state, "upper case select-all", "upper case");
}

void BM_CapitalizeTitles(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    // The number of titles is about the same at both sizes, so it is the text between them that
    // grows.
    const std::string page = MakeBook(mb, Titles);
    for (auto _ : state) {
        state.PauseTiming();
        Book book(page);
        state.ResumeTiming();
        growth::Timer t("capitalize 3000 titles", mb);
        corrector::CapitalizeElements(book.doc, "titles");
    }
}

// The first 10,000 words of the book selected, shifted and the shift undone.
void BM_ShiftWordsAndUndo(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const std::string page = MakeBook(mb, 0);
    for (auto _ : state) {
        state.PauseTiming();
        Book book(page);
        html::TextRange r(&book.doc, 0, 0);
        // The range starts empty at the beginning of the text and only its end moves. Even the 1
        // MB book has over 100,000 words, so the count is reached.
        r.MoveEnd("word", ShiftedWords);
        r.Select();
        state.ResumeTiming();
        growth::Timer t("shift 10000 words and undo", mb);
        corrector::ShiftSelectedWords(book.doc, "left");
        // Takes back the shift just made, so it has to follow it. One timer covers both.
        corrector::UndoRedo(book.doc, "undo");
    }
}

// The count is fixed because the library would choose it from the timed part alone, and the paused
// loading could then make a run very long.
BENCHMARK(BM_BoldSelectAll)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpperCaseSelectAll)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CapitalizeTitles)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShiftWordsAndUndo)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

GROWTH_BENCHMARK_MAIN()
