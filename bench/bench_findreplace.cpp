// Replace all of 10,000 matches in books of 1 and 5 MB, of short paragraphs
// and of 50 KB ones, plain and with a regular expression, followed by the
// undo of the whole run. The MB/s figure should hold at both sizes and for
// both kinds of paragraph: a replacement costs what it changes, not the
// length of its paragraph. Beside them the memory of a replace all on its
// own: its peak and what the process still holds after it (the undo step
// with it), each beside the book's size; what is held should be a small
// share of the book, not a copy of it per replacement.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/PeakMemory.h"
#include "bookdoc/LiveDocument.h"
#include "cleaner/FindReplace.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace {

constexpr size_t Matches = 10000;

// Paragraphs of filler with one "needle" in every so many, to 10,000 in all;
// or, `longParagraphs`, the same sentences in paragraphs of 50 KB (as a book
// without its paragraph marks comes in).
std::string MakeBook(int megabytes, bool longParagraphs = false) {
    const std::string open = "<DIV align=justify>", close = "</DIV>\r\n";
    const std::string filler =
        "Early in the morning the sun rose over the forest, and the river lay quiet under the "
        "mist.";
    const std::string withMatch = "The needle lay in the hay.";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    const size_t tags = longParagraphs ? 1 : open.size() + close.size();
    const size_t paragraph = longParagraphs ? 50000 : 0;
    // The fillers are spread over the matches by running totals, so that a
    // book is as big as it says even when there is less than one filler to a
    // match.
    const size_t fillers = (size - Matches * (withMatch.size() + tags)) / (filler.size() + tags);
    std::string body;
    body.reserve(size + 4 * filler.size());
    size_t written = 0, since = 0;
    auto put = [&](const std::string& text) {
        if (!longParagraphs) {
            body += open + text + close;
            return;
        }
        if (since == 0) body += open;
        body += text + " ";
        since += text.size() + 1;
        if (since >= paragraph) body += close, since = 0;
    };
    for (size_t m = 0; m < Matches; ++m) {
        for (const size_t due = fillers * (m + 1) / Matches; written < due; ++written) put(filler);
        put(withMatch);
    }
    if (since > 0) body += close;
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
    const std::string book = MakeBook(static_cast<int>(state.range(0)), state.range(1) != 0);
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

// One replace all on a freshly loaded book of short or long paragraphs; counters: the book's size,
// the peak above the loaded book and what is still held after the command, in MB and as times the
// book.
void BM_ReplaceAllMemory(benchmark::State& state) {
    const bool longParagraphs = state.range(1) != 0;
    const std::string book = MakeBook(static_cast<int>(state.range(0)), longParagraphs);
    html::HeadlessSurface surface;
    html::Document doc;
    doc.SetSurface(&surface);
    QuietWindow window;
    bookdoc::LiveDocHooks().FileDoc = [&doc] { return &doc; };
    cleaner::FindHooksSlots().ScrollFoundRangeIntoView = [](const html::TextRange*,
                                                            html::Document*) {};
    cleaner::FindState().Window = &window;
    size_t peak = 0, held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc.Load(book);
        doc.ClearUndo();
        html::GetSelection(&doc).SelectRange(0, 0);
        cleaner::ResetSearchRange(false);
        doc.Model();
        const peakmemory::Watch watch;
        const size_t before = peakmemory::StatusBytes("VmRSS");
        state.ResumeTiming();
        cleaner::RunReplaceAllCommand();
        state.PauseTiming();
        peak = watch.PeakBytes();
        peakmemory::ResetPeak();
        const size_t after = peakmemory::StatusBytes("VmRSS");
        held = after > before ? after - before : 0;
        state.ResumeTiming();
    }
    cleaner::FindState().Window = nullptr;
    const double size = static_cast<double>(book.size());
    state.counters["book_MB"] = size / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["held_MB"] = static_cast<double>(held) / 1e6;
    std::printf(
        "replace all in %.1f MB of %s paragraphs: peak %.1f MB (%.1fx the book), held after it "
        "%.1f MB "
        "(%.1fx)\n",
        size / 1e6, longParagraphs ? "long" : "short", static_cast<double>(peak) / 1e6,
        static_cast<double>(peak) / size, static_cast<double>(held) / 1e6,
        static_cast<double>(held) / size);
}

}  // namespace

BENCHMARK(BM_ReplaceAllMemory)
    ->ArgsProduct({{1, 5}, {0, 1}})
    ->ArgNames({"MB", "long"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ReplaceAllPlainAndUndo)
    ->ArgsProduct({{1, 5}, {0, 1}})
    ->ArgNames({"MB", "long"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_ReplaceAllRegExpAndUndo)
    ->ArgsProduct({{1, 5}, {0, 1}})
    ->ArgNames({"MB", "long"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_MAIN();
