// The iLiad book page for Word on generated books of 1 and 5 MB, with 400 and
// 2000 notes and 40 and 200 pictures, the picture maker only recording: the
// growth line at the end should read about 5.
#include <benchmark/benchmark.h>

#include <string>

#include "Growth.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "iliad/IliadBookHtml.h"
#include "iliad/IliadState.h"

namespace {

// A book of `mb` megabytes: chapters of paragraphs, one note link in every
// few paragraphs, a picture now and then, and the notes in a block at the end.
std::string MakeBook(int mb) {
    const int notes = 400 * mb, pictures = 40 * mb;
    const size_t size = static_cast<size_t>(mb) * 1000 * 1000;
    std::string text = "<HTML><BODY><H2 id=BookAuthor>A. Writer</H2><H2 id=BookTitle>Book</H2>";
    std::string block = "<SPAN id=NoteBlock>";
    int note = 0, picture = 0;
    for (int p = 0; text.size() + block.size() < size; ++p) {
        if (p % 40 == 0)
            text += "<SPAN id=title><DIV align=center>Chapter " + std::to_string(p / 40) +
                    "</DIV></SPAN>\r\n";
        text +=
            "<DIV align=justify>&nbsp;&nbsp;\x97 Words of a paragraph that runs on for a "
            "while, as paragraphs of books do, with a few more words.";
        if (p % 5 == 0 && note < notes) {
            const std::string n = std::to_string(++note);
            text += "<A href=\"#n" + n + "\">" + n + "</A>";
            block += "<DIV align=center><A name=n" + n + ">" + n +
                     "</A></DIV>\r\n<DIV align=justify>The note's text.</DIV>\r\n";
        }
        text += "</DIV>\r\n";
        if (p % 50 == 0 && picture < pictures)
            text += "<DIV align=center><IMG src=\"p" + std::to_string(picture++ % 3) +
                    ".jpg\"></DIV>\r\n";
    }
    return text + block + "</SPAN></BODY></HTML>";
}

void BM_IliadWordHtml(benchmark::State& state) {
    core::TempProgramFolder dir;
    core::InitGlobalDefinitions();
    core::SetDefaultIliadSettings();
    core::MakeDir(core::Globals().TmpOutFolder);
    core::Session().BookFolder = dir.Path();
    for (int i = 0; i < 3; ++i) core::WriteWholeFile(dir / ("p" + std::to_string(i) + ".jpg"), "x");
    iliad::Hooks().MakePicture = [](const std::string&, const std::string&, float, float,
                                    const std::string&) { return true; };
    const int mb = static_cast<int>(state.range(0));
    const std::string book = MakeBook(mb);
    for (auto _ : state) {
        std::string html = book;
        bool failed = false;
        {
            growth::Timer timer("MakeIliadWordHtml", mb);
            iliad::MakeIliadWordHtml(html, failed, {"Book"});
        }
        benchmark::DoNotOptimize(html.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(book.size()));
    iliad::ResetHooks();
}
BENCHMARK(BM_IliadWordHtml)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN()
