// Replace all of 10,000 matches in books of 1 and 5 MB, plain and with a
// regular expression, followed by the undo of the whole run. The MB/s figure
// should hold at both sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "bookdoc/LiveDocument.h"
#include "cleaner/FindReplace.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace {

constexpr size_t Matches = 10000;

// Paragraphs of filler with one "needle" in every so many, to 10,000 in all.
std::string MakeBook(int megabytes) {
    const std::string filler =
        "<DIV align=justify>Early in the morning the sun rose over the forest, and the river "
        "lay quiet under the mist.</DIV>\r\n";
    const std::string withMatch = "<DIV align=justify>The needle lay in the hay.</DIV>\r\n";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    // The fillers are spread over the matches by running totals, so that a
    // book is as big as it says even when there is less than one filler to a
    // match.
    const size_t fillers = (size - Matches * withMatch.size()) / filler.size();
    std::string body;
    body.reserve(size + filler.size());
    size_t written = 0;
    for (size_t m = 0; m < Matches; ++m) {
        for (const size_t due = fillers * (m + 1) / Matches; written < due; ++written) {
            body += filler;
        }
        body += withMatch;
    }
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

struct QuietWindow : cleaner::FindWindowState {
    bool RegExp = false;
    std::string FindBoxText() override { return RegExp ? "ne+dle" : "needle"; }
    std::string ReplaceBoxText() override { return "pin"; }
    cleaner::FindOptions Options() override {
        cleaner::FindOptions o;
        o.RegExp = RegExp;
        return o;
    }
    void SetSelectionOption(bool) override {}
    void SetFindEnabled(bool) override {}
    void SetReplaceEnabled(bool) override {}
    bool ReplaceEnabled() override { return false; }
    void SetUpdateEnabled(bool) override {}
    void SetReplaceAllCaption(const std::string&) override {}
    void ShowReport(const std::string&, bool) override {}
    void AddToHistory(bool, const std::string&) override {}
    void FocusFindBox() override {}
    void SetWaitCursor(bool) override {}
    void Beep() override {}
    void ServeStopAndPaint() override {}
    void MoveAwayFromSelection() override {}
};

void ReplaceAllAndUndo(benchmark::State& state, bool regExp) {
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    html::HeadlessSurface surface;
    html::Document doc;
    doc.SetSurface(&surface);
    QuietWindow window;
    window.RegExp = regExp;
    bookdoc::LiveDocHooks().FileDoc = [&doc] { return &doc; };
    cleaner::FindHooksSlots().ScrollFoundRangeIntoView = [](const html::TextRange*,
                                                            html::Document*) {};
    cleaner::FindState().Window = &window;
    for (auto _ : state) {
        state.PauseTiming();
        doc.Load(book);
        doc.ClearUndo();
        html::GetSelection(&doc).SelectRange(0, 0);
        cleaner::ResetSearchRange(false);
        state.ResumeTiming();
        cleaner::RunReplaceAllCommand();
        while (doc.CanUndo()) doc.Undo();
    }
    cleaner::FindState().Window = nullptr;
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(book.size()) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_ReplaceAllPlainAndUndo(benchmark::State& state) {
    ReplaceAllAndUndo(state, false);
}

void BM_ReplaceAllRegExpAndUndo(benchmark::State& state) {
    ReplaceAllAndUndo(state, true);
}

}  // namespace

BENCHMARK(BM_ReplaceAllPlainAndUndo)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReplaceAllRegExpAndUndo)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
