// The editor's paste of own-format fragments of 1 MB and 5 MB, each with 2000
// anchors (half of them links, a tenth clashing with the book's names) and
// 200 pictures, into a small book. The speed in MB/s should hold at both
// sizes: the picture and anchor passes are linear in the fragment.
#include <benchmark/benchmark.h>

#include <string>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/FcClipboard.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "editops/Paste.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTextState.h"

namespace {

constexpr int Anchors = 2000;
constexpr int Pictures = 200;

std::string Fragment(size_t bytes) {
    const std::string paragraph =
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Some text of a paragraph, with a few "
        "words in it to fill the line.</DIV>\r\n";
    const int marks = Anchors / 2 + Pictures;
    // The 1200 marks share the size evenly: at 1 MB the gap is 873 bytes. The marks' own length
    // isn't deducted, so the fragment comes out longer than bytes.
    const size_t gap = bytes / static_cast<size_t>(marks);
    std::string html;
    html.reserve(bytes + 100000);
    for (int i = 0; i < marks; ++i) {
        const std::string n = std::to_string(i % (Anchors / 2));
        // The first 1000 rounds write a link and a named anchor each, the last 200 a picture each.
        // As 1000 is a multiple of 200, i % Pictures then runs from 0 to 199 and names each file
        // once.
        if (i < Anchors / 2)
            html += "<DIV align=justify><A href=\"#n" + n + "\">to " + n + "</A> <A name=n" + n +
                    ">at " + n + "</A></DIV>\r\n";
        else
            html += "<DIV align=center><IMG src=\"pics\\p" + std::to_string(i % Pictures) +
                    ".png\" width=4></DIV>\r\n";
        // The end is fixed before filling, and whole paragraphs of 117 bytes are added until it is
        // reached: a gap of 873 takes eight, or 936 bytes.
        for (const size_t end = html.size() + gap; html.size() < end;) html += paragraph;
    }
    return html;
}

std::string Book() {
    std::string body;
    // Steps of 10 give n0, n10 and so on up to n990, 100 names that the fragment also uses.
    for (int i = 0; i < Anchors / 2; i += 10)
        body += "<DIV align=justify><A name=n" + std::to_string(i) + ">book</A></DIV>";
    return "<HTML><BODY>" + body + "<DIV align=justify>Last.</DIV></BODY></HTML>";
}

void MakePictures(const std::string& bookFolder) {
    // The folder and file names here have to agree with the src values written by Fragment.
    const std::string pics = core::JoinPath(bookFolder, "pics");
    core::MakeDir(pics);
    imaging::Picture p;
    p.Create(4, 4, {1, 2, 3});
    for (int i = 0; i < Pictures; ++i)
        p.Save(core::ToFsPath(core::JoinPath(pics, "p" + std::to_string(i) + ".png")), "PNG");
}

void BM_PasteOwnFragment(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
    core::TempProgramFolder dir;
    core::InitGlobalDefinitions();
    core::Settings().KeepBookFormat = true;
    const std::string bookFolder = dir / "book";
    core::MakeDir(bookFolder);
    core::Session().BookFolder = bookFolder;
    MakePictures(bookFolder);
    const std::string fragment = Fragment(bytes);
    // Being static, the object outlives this function, so the pointer handed over below stays
    // valid; its empty method ignores the step counts.
    static struct : bookdoc::IUndoSteps {
        void SetUndoStepCount(int32_t) override {}
    } uncounted;
    bookdoc::UndoSteps().Use(&uncounted);
    for (auto _ : state) {
        state.PauseTiming();
        // A paste changes the document, so each pass loads a fresh one while the timing is paused.
        html::Document doc(1251);
        doc.Load(Book(), 1251);
        html::TextRange caret = html::CreateTextRange(&doc);
        // The paste is handed the document but not this range, so the caret is collapsed to the
        // end and selected first.
        caret.Collapse(false);
        caret.Select();
        core::SetFcClipboardData("FC", fragment, false, false, 0);
        state.ResumeTiming();
        editops::PasteFromClipboard(doc, {});
    }
    bookdoc::ResetLiveDocHooks();
    // kIsRate divides the total by the elapsed time: three passes at 5 MB count as 15 MB, by the
    // nominal size and not the fragment's real length.
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(bytes) / (1 << 20) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PasteOwnFragment)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
