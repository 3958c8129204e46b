// The IMP and eBookMan book preparations on a 1 MB and a 5 MB book, each
// with 300 pictures (each tag its own, so every one is converted): every pass
// is linear, so the complexity lines at the end should read N.
#include <benchmark/benchmark.h>

#include <string>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devwriters/FranklinPrepare.h"
#include "devwriters/ImpBook.h"
#include "devwriters/ImpPrepare.h"
#include "platform/imaging/Imaging.h"
#include "textlib/TextLibState.h"

namespace {

constexpr int Pictures = 300;

std::string BookBody(size_t bytes) {
    const std::string paragraph =
        "<DIV align=justify>&nbsp;&nbsp;The quick brown fox jumps over the lazy dog, "
        "<STRONG>again</STRONG> and <EM>again</EM> \xE9t\xE9.</DIV>\r\n";
    const std::string centred = "<DIV align=center>* * *</DIV>\r\n<H3>Chapter</H3>\r\n";
    std::string body;
    body.reserve(bytes + 4096);
    // Spaces the pictures evenly over the book. At 1 MB, with a paragraph of 130 bytes, 1048576 /
    // 130 / 300 gives 26, and every is 27. The added 1 also keeps the modulo below from dividing
    // by zero when the book is small.
    const size_t every = bytes / paragraph.size() / Pictures + 1;
    int picture = 0;
    for (size_t n = 0; body.size() < bytes; ++n) {
        body += n % 40 == 0 ? centred : paragraph;
        // The second condition caps the count, so both book sizes carry the same number of
        // pictures and only the text grows.
        if (n % every == 0 && picture < Pictures)
            body += "<DIV align=center><IMG src=\"p.png\" alt=" + std::to_string(++picture) +
                    "></DIV>\r\n";
    }
    return body;
}

// A program folder holding the book of the benchmark's size and its picture.
class BenchBook {
  public:
    // Resets the shared settings and definitions first, then points the session at the temporary
    // folder and fills it. The preparations get no path from the benchmark; they depend on this
    // global state, so a BenchBook must exist before they are called.
    explicit BenchBook(size_t bytes) {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        textlib::RegisterCoreTextServices();
        core::Session().BookFolder = dir_.Path();
        imaging::Picture picture;
        picture.Create(16, 12, {200, 100, 50});
        // Saved under the name that each tag's src gives, next to book.htm, so one small file
        // serves all the tags.
        picture.Save(core::ToFsPath(dir_ / "p.png"), "PNG");
        core::WriteWholeFile(dir_ / "book.htm",
                             "<HTML><BODY>\r\n" + BookBody(bytes) + "</BODY></HTML>");
        core::CurrentBookFile() = dir_ / "book.htm";
    }
    // The body runs before dir_ is destroyed, so the global path is cleared while the folder's
    // owner still exists and does not outlive it.
    ~BenchBook() { core::CurrentBookFile().clear(); }

  private:
    core::TempProgramFolder dir_;
};

void BM_FranklinPrepareBook(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0)) * 1024 * 1024;
    BenchBook book(bytes);
    // Made once before the loop, so creating the folder is not timed.
    core::MakeDir(devwriters::ImpWorkFolder());
    devwriters::FranklinOptions options;
    for (auto _ : state) devwriters::FranklinPrepareBook(options);
    // N is in megabytes, 1 and 5, so the fitted coefficient reads as time per megabyte.
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_FranklinPrepareBook)
    ->Arg(1)
    ->Arg(5)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_ImpPrepareHtml(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0)) * 1024 * 1024;
    BenchBook book(bytes);
    devwriters::ImpOptions options;
    // Switched off so that the figure leaves hyphenation out.
    options.Hyphenate = false;
    const std::string target = core::JoinPath(devwriters::ImpWorkFolder(), "ImpHtml.html");
    for (auto _ : state) devwriters::ImpPrepareHtml(options, target);
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
// The complexity fit needs both sizes; with a single Arg there would be no growth to fit.
BENCHMARK(BM_ImpPrepareHtml)
    ->Arg(1)
    ->Arg(5)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
