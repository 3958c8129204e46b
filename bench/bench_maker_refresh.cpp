// The refresh pass of the export windows with all twelve windows open (window
// doubles with boxes) and with the LIT window alone, on generated books of 1
// and 5 MB. After the run it prints the pass's time per book size, against
// one walk over the whole book text, and twelve windows against one: the
// pass reads the title and author headings once, by name, whatever the
// number of windows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/Growth.h"
#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "mainwin/MakerWindows.h"
#include "platform/html/Dom.h"

namespace {

// OpenBook casts 0 to 11 to MakerKind, so WindowKinds has to agree with the values of that
// enumeration.
constexpr int SmallMb = 1, BigMb = 5, WindowKinds = 12;

// The title and author headings stand first, ahead of the filler, and carry the ids by which they
// can be found. The size bounds the body from below, before the outer tags are added.
std::string Book(size_t bytes) {
    std::string body =
        "<H2 id=BookAuthor align=center>Anna Lind</H2>"
        "<H2 id=BookTitle align=center>Quiet Harbour</H2>\r\n";
    for (int n = 0; body.size() < bytes; ++n) {
        // A chapter heading comes before every 40th paragraph, starting at once: n = 0, 40 and 80
        // give Chapter 0, 1 and 2.
        if (n % 40 == 0)
            body += "<SPAN id=title><DIV align=center><B>Chapter " + std::to_string(n / 40) +
                    "</B></DIV></SPAN>\r\n";
        body += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Some text of paragraph " +
                std::to_string(n) + ", with a few words in it to fill the line.</DIV>\r\n";
    }
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

class Box : public mainwin::ITextBox {
  public:
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

  private:
    std::string text_;
};

// An open window that takes what the pass gives it.
class OpenWindow : public mainwin::IMakerWindow {
  public:
    void Show(bool) override {}
    bool IsOpen() const override { return true; }
    // A name asked for the first time gets an empty box, so the result is never null. Adding boxes
    // to a std::map doesn't move the others, so a pointer handed out stays good as long as the
    // window lives.
    mainwin::ITextBox* Box(const std::string& name) override { return &boxes_[name]; }

  private:
    // The :: is needed because inside this class the plain name Box means the method above.
    std::map<std::string, ::Box> boxes_;
};

// The hook set in the constructor keeps a pointer to this object, so an OpenBook must stay where
// it was made and not be copied. The hooks and the windows are shared by the whole program, so
// only one may exist at a time.
struct OpenBook {
    html::Document doc{1251};
    std::string book;
    int mb;
    OpenBook(const benchmark::State& state, bool allWindows)
        : mb(static_cast<int>(state.range(0))) {
        book = Book(static_cast<size_t>(mb) * 1024 * 1024);
        doc.Load(book, 1251);
        bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
        for (int k = 0; k < WindowKinds; ++k) {
            const auto kind = static_cast<mainwin::MakerKind>(k);
            // Without allWindows just the LIT window is registered and launched.
            if (!allWindows && kind != mainwin::MakerKind::Lit) continue;
            mainwin::RegisterMakerWindow(kind, [] { return std::make_unique<OpenWindow>(); });
            mainwin::LaunchMakerWindow(kind, core::Session());
        }
    }
    // This body runs before the members are destroyed, so the windows and the hook are gone while
    // doc still exists. Otherwise the hook would point to a dead document when the next benchmark
    // starts.
    ~OpenBook() {
        mainwin::ClearMakerWindows();
        bookdoc::ResetLiveDocHooks();
    }
};

std::map<std::string, std::map<int, double>>& Fastest() {
    static std::map<std::string, std::map<int, double>> table;
    return table;
}

void Keep(const char* name, int mb, double seconds) {
    double& t = Fastest()[name][mb];
    // A new entry starts at 0, which stands for no time yet. Times of 4, 3 and 5 ms leave 3 ms in
    // the table.
    if (t == 0 || seconds < t) t = seconds;
}

// The book and its windows are made before the loop and stay open through it, so each sample
// covers one refresh alone. The samples go to Keep beside the library's own timing, because
// PrintFigures compares results across benchmarks.
void RunPass(benchmark::State& state, bool allWindows, const char* name) {
    OpenBook b(state, allWindows);
    for (auto _ : state) {
        const double start = growth::ThreadSeconds();
        mainwin::RefreshBookMakerWindows(core::Session(), true);
        Keep(name, b.mb, growth::ThreadSeconds() - start);
    }
}

void BM_RefreshTwelveWindows(benchmark::State& state) {
    RunPass(state, true, "pass");
}
// The fixed 20 iterations give the fastest-run figure the same number of samples at both sizes.
BENCHMARK(BM_RefreshTwelveWindows)
    ->Arg(SmallMb)
    ->Arg(BigMb)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

void BM_RefreshOneWindow(benchmark::State& state) {
    RunPass(state, false, "one");
}
BENCHMARK(BM_RefreshOneWindow)
    ->Arg(SmallMb)
    ->Arg(BigMb)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// One walk over the whole book text, for scale.
void BM_WholeBookWalk(benchmark::State& state) {
    // The walk reads the document alone; the one window merely comes with OpenBook.
    OpenBook b(state, false);
    for (auto _ : state) {
        const double start = growth::ThreadSeconds();
        benchmark::DoNotOptimize(b.doc.Body()->InnerText());
        Keep("walk", b.mb, growth::ThreadSeconds() - start);
    }
}
BENCHMARK(BM_WholeBookWalk)->Arg(SmallMb)->Arg(BigMb)->Iterations(3)->Unit(benchmark::kMillisecond);

void PrintFigures() {
    auto& t = Fastest();
    std::printf("\nRefresh pass with %d open windows (processor time of the fastest run):\n",
                WindowKinds);
    // A benchmark left out by a command-line filter has no entry, and the lookups below then yield
    // 0. The guard prints its ratios as 0 instead of dividing by zero.
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    for (int mb : {SmallMb, BigMb})
        std::printf(
            "  %d MB: pass %.3f ms, with the LIT window alone %.3f ms (twelve / one %.2f); one "
            "walk over the book text %.3f ms (pass / walk %.4f)\n",
            mb, t["pass"][mb] * 1e3, t["one"][mb] * 1e3, ratio(t["pass"][mb], t["one"][mb]),
            t["walk"][mb] * 1e3, ratio(t["pass"][mb], t["walk"][mb]));
    // With 1 ms at 1 MB and 2 ms at 5 MB the growth is 2.00, against 5 for a linear pass.
    std::printf("  growth of the pass from %d to %d MB: %.2f (linear: %d)\n", SmallMb, BigMb,
                ratio(t["pass"][BigMb], t["pass"][SmallMb]), BigMb / SmallMb);
}

}  // namespace

// Written out in place of BENCHMARK_MAIN because the figures can be printed only after the runs
// have filled the table.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintFigures();
    return 0;
}
