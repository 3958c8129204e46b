// The MobiPocket content document of generated books of 1 and 5 MB with a
// link per KB and a picture per 17 KB (5000 links and 300 pictures at 5 MB):
// the whole text pass, the links pass and the pictures made as PNG files.
// The growth from 1 to 5 MB should stay near 5.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "palmlit/MobiText.h"
#include "platform/imaging/Imaging.h"

namespace {

// Both spacings count the bytes of filler paragraphs alone; headings, links, pictures and notes
// don't add to them.
constexpr size_t MobiLinkSpacing = 1000;
constexpr size_t MobiPictureSpacing = 17 * 1024;

std::string MakeMobiBook(int megabytes) {
    const std::string words =
        "<DIV align=justify>&nbsp;&nbsp;Early in the morning the sun rose over the forest, and "
        "the <B>river</B> lay quiet under the mist of the hills beyond the old mill.</DIV>\r\n";
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string text = "<HTML>\r\n<BODY>\r\n", notes;
    text.reserve(size + size / 4);
    int note = 0;
    size_t sinceLink = 0, sincePicture = 0;
    // The notes are gathered apart so they can follow the text, yet they count toward the size.
    // The last round's additions and the closing tags may run past it.
    while (text.size() + notes.size() < size) {
        if (note % 50 == 0)
            text += "<H2 align=center>Chapter " + std::to_string(note) + "</H2>\r\n";
        text += words;
        sinceLink += words.size();
        sincePicture += words.size();
        // This check must stand ahead of the continue below, or a picture could come only in
        // rounds that also add a link.
        if (sincePicture >= MobiPictureSpacing) {
            sincePicture = 0;
            text += "<DIV align=center><IMG src=\"pic.png\" width=40 height=30></DIV>\r\n";
        }
        // A filler paragraph is 169 bytes, so five make 845 and the sixth, at 1014, lets a link
        // through.
        if (sinceLink < MobiLinkSpacing) continue;
        sinceLink = 0;
        // The number is raised before use, so the first link is #n1 and meets the anchor n1 among
        // the notes.
        const std::string n = std::to_string(++note);
        text += "<DIV align=justify>See<A href=\"#n" + n + "\">[" + n + "]</A> here.</DIV>\r\n";
        notes += "<DIV align=justify><A name=n" + n + ">" + n + "</A> The note text.</DIV>\r\n";
    }
    return text + notes + "</BODY></HTML>";
}

void BM_MobiPrepareBookHtml(benchmark::State& state) {
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    core::ResetSettings();
    const int mb = static_cast<int>(state.range(0));
    imaging::Picture picture;
    picture.Create(40, 30, {20, 90, 160});
    // Each IMG in the book names this one file, so it is saved in the folder set as BookFolder;
    // its 40 by 30 pixels match the tag's width and height.
    picture.Save(core::ToFsPath(folder / "pic.png"), imaging::FormatForExtension("png"));
    core::Session().BookFolder = folder.Path();
    const std::string book = MakeMobiBook(mb);
    core::CurrentBookFile() = folder / "book.html0";
    core::WriteWholeFile(core::CurrentBookFile(), book);
    const std::string work = folder / "TmpOut";
    palmlit::PalmMakeOptions options;
    options.KeepPictureSize = true;
    for (auto _ : state) {
        // Each pass starts with an empty output folder. This comes before the growth timer is
        // built and so lies outside its scope, though the benchmark's own time includes it.
        core::FileOperation(core::FaDeleteFolderTree, work);
        core::MakeDirWithParents(work);
        growth::Timer timer("MobiPocket document", mb);
        benchmark::DoNotOptimize(palmlit::MobiPrepareBookHtml(options, "\xA0\xA0", work));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * book.size()));
}

}  // namespace

BENCHMARK(BM_MobiPrepareBookHtml)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);
GROWTH_BENCHMARK_MAIN();
