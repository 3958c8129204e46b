// The Kavo Reader book's body, and the export up to its book source, over generated books of 1 and
// 5 MB, a title every 2000 characters and a note link every 2.5 KB: the pages and text blocks
// written, the links made buttons, the footers given to the pages and the line ends laid out. The
// MB/s figure should hold at both sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/PlainPass.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/ReaderRecords.h"
#include "core/TempProgramFolder.h"
#include "lrf/LrsBookBuild.h"
#include "reader2/LrsBody.h"
#include "reader2/ReaderExport.h"
#include "reader2/RunningHeads.h"
#include "reader2/WriterState.h"

namespace {

std::string MakeBook(int megabytes) {
    const std::string words =
        "<DIV align=justify>Early in the morning the sun rose over the forest, and the river "
        "lay quiet under the mist of the hills beyond the old mill.</DIV>";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string text, notes;
    text.reserve(size + size / 4);
    int note = 0, title = 0;
    size_t sinceLink = 0, sinceTitle = 0;
    while (text.size() + notes.size() < size) {
        text += words;
        sinceLink += words.size();
        sinceTitle += words.size();
        if (sinceTitle >= 2000) {
            sinceTitle = 0;
            text += "<HR><SPAN id=title><DIV align=center>Chapter " + std::to_string(++title) +
                    "</DIV></SPAN>";
        }
        if (sinceLink < 2500) continue;
        sinceLink = 0;
        const std::string n = std::to_string(++note);
        text += "<DIV align=justify>See <Ahref=\"#n" + n + "\">[" + n + "]</A> here.</DIV>";
        notes += "<DIV align=justify><Aname=n" + n + "></A>" + n + " The note text.</DIV>";
    }
    return text + "<HR>" + notes;
}

void BM_ReaderBody(benchmark::State& state) {
    core::SetDefaultReaderOptions();
    core::SetDefaultReaderStyles();
    core::ReaderRecords().ReaderOptions = core::ReaderRecords().ReaderOptionsDefault;
    core::ReaderRecords().ReaderStyles = core::ReaderRecords().ReaderStylesDefault;
    const int mb = static_cast<int>(state.range(0));
    const std::string book = MakeBook(mb);
    plainpass::Beside beside(state, book);
    for (auto _ : state) {
        reader2::ResetReaderWriter();
        reader2::ReaderWriter().ReaderTextWidth = 564;
        std::string pages = book;
        beside.Time("reader body", mb, [&] {
            reader2::ConvertHtml0ToLrsPages(pages);
            reader2::AddPageFooters(pages);
            reader2::InsertLrsLineEnds(pages);
        });
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = static_cast<double>(reader2::ReaderWriter().LrsPageCount);
}

// The whole export up to tmp.lrs (no Typemill in the program folder, so the
// compile step ends at once), pictures left out.
void BM_ReaderExportSource(benchmark::State& state) {
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    core::SetDefaultReaderOptions();
    core::SetDefaultReaderStyles();
    core::ReaderRecords().ReaderOptions = core::ReaderRecords().ReaderOptionsDefault;
    core::ReaderRecords().ReaderStyles = core::ReaderRecords().ReaderStylesDefault;
    core::CurrentBookFile() = folder / "book.html0";
    const int mb = static_cast<int>(state.range(0));
    const std::string book = MakeBook(mb);
    core::WriteWholeFile(core::CurrentBookFile(), "<HTML><BODY>\r\n" + book + "</BODY></HTML>");
    plainpass::Beside beside(state, book);
    for (auto _ : state) {
        reader2::ReaderBookRequest request;
        request.OutputBox = folder / "book.lrf";
        beside.Time("reader export", mb, [&] { reader2::MakeReaderBook(request, {}); });
    }
}

}  // namespace

BENCHMARK(BM_ReaderBody)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderExportSource)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
