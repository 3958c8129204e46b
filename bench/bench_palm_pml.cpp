// The eReader PML text of generated books of 1 and 5 MB with a note link per
// KB (5000 at 5 MB) and their notes at the end: the whole text pass, links,
// titles and paragraphs. The growth from 1 to 5 MB should stay near 5.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "palmlit/PmlWriter.h"

namespace {

constexpr size_t PalmLinkSpacing = 1000;

std::string MakePalmBook(int megabytes) {
    const std::string words =
        "<DIV align=justify>Early in the morning the sun rose over the forest, and the <B>river"
        "</B> lay quiet under the mist of the hills beyond the old mill.</DIV>\r\n";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    // Notes grow in a string of their own so that they end up after all the text.
    std::string text = "<HTML>\r\n<BODY>\r\n", notes;
    text.reserve(size + size / 4);
    int note = 0;
    size_t sinceLink = 0;
    while (text.size() + notes.size() < size) {
        if (note % 50 == 0)
            text += "<SPAN id=title>\r\n<DIV align=center>Chapter " + std::to_string(note) +
                    "</DIV></SPAN>\r\n";
        text += words;
        sinceLink += words.size();
        // With paragraphs of 157 bytes, six reach 942 and the seventh 1099, so a link follows
        // every seventh; the counter then restarts at zero and drops the 99 bytes over.
        if (sinceLink < PalmLinkSpacing) continue;
        sinceLink = 0;
        // One number serves both halves, link #n1 in the text and anchor n1 in the notes, so each
        // link has its target.
        const std::string n = std::to_string(++note);
        text += "<DIV align=justify>See<A href=\"#n" + n + "\">[" + n + "]</A> here.</DIV>\r\n";
        notes += "<DIV align=justify><A name=n" + n + ">" + n + "</A> The note text.</DIV>\r\n";
    }
    return text + notes + "</BODY></HTML>";
}

void BM_PalmPmlText(benchmark::State& state) {
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    core::ResetSettings();
    const int mb = static_cast<int>(state.range(0));
    const std::string book = MakePalmBook(mb);
    palmlit::PalmMakeOptions options;
    options.DbName = "Bench book";
    palmlit::PmlBookFacts facts;
    // The generated book holds no pictures, so this folder is named here without being created.
    facts.PictureFolder = folder / "tmp_img";
    for (auto _ : state) {
        growth::Timer timer("PML text", mb);
        // The string is declared after the timer and so destroyed before it: freeing the text
        // falls within the timer's life too.
        std::string pml = palmlit::MakePmlText(book, options, facts);
        benchmark::DoNotOptimize(pml);
    }
    // The speed is counted on the HTML source, not on the PML produced.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * book.size()));
}

}  // namespace

BENCHMARK(BM_PalmPmlText)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);
GROWTH_BENCHMARK_MAIN();
