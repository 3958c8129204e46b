// The Rocket page and its index files over generated books of 1 and 5 MB:
// paragraphs, titles with anchors, links, italic and bold, the paragraph
// separations joined. The MB/s figure should hold at both sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "rocket/RocketHtml.h"
#include "rocket/RocketIndex.h"

namespace {

// The size is checked between chapters only, so the book ends on a whole one. The running number
// keeps the anchors apart and gives each link its target: chapter 3 has the anchor ch3 and a link
// to #ch3.
std::string MakeBook(int megabytes) {
    std::string book;
    const size_t size = static_cast<size_t>(megabytes) << 20;
    book.reserve(size + 1024);
    for (int n = 1; book.size() < size; ++n) {
        const std::string id = std::to_string(n);
        book += "<H3 class=chapter><A name=ch" + id + "></A>Chapter " + id + "</H3>\r\n";
        for (int p = 0; p < 8; ++p)
            book +=
                "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Early in the  morning <I>the sun</I> "
                "rose over the <B>forest</B>, and the river lay quiet under the mist &amp; the "
                "hills beyond the old mill.</DIV>\r\n";
        book +=
            "<DIV align=justify>See <A href=\"#ch" + id + "\">the chapter</A>.</DIV>\r\n<HR>\r\n";
    }
    return book;
}

// The benchmark library may call this several times per size to settle the iteration count, so
// each call sets up the process-wide settings, globals and clock again, outside the timed loop.
void BM_RocketPageAndIndex(benchmark::State& state) {
    core::TempProgramFolder folder;
    core::ResetSettings();
    core::InitGlobalDefinitions();
    core::Clock().FixedNow = core::DateTime{2026, 5, 4};
    core::MakeDir(core::Globals().TmpOutFolder);
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    const rocket::RocketBookFields fields{"Title", "Author", "prose", "genre: prose"};
    const rocket::RocketPageOptions options;
    for (auto _ : state) {
        // The page is built anew on each pass, so no change to its text carries over. The order is
        // fixed: HidxText needs the names that the menu step returns for this same text.
        rocket::RocketPage page = rocket::BuildRocketHtml(book, fields, options);
        rocket::RocketWorkPaths paths = rocket::WorkPathsIn(core::Globals().TmpOutFolder);
        const std::string names = rocket::RocketFcMakeGoToMenu(page.Text, paths, false);
        const std::string hidx = rocket::HidxText(page.Text, names);
        benchmark::DoNotOptimize(hidx);
    }
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(book.size()) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
    // The clock and globals outlive this call, so both are reset before the next one.
    core::ResetClock();
    core::ResetGlobals();
}

}  // namespace

BENCHMARK(BM_RocketPageAndIndex)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
