// The passes that turn a book into the page of a page-image book, over
// generated books of 1 and 5 MB with titles, pictures, links and coloured
// text. The growth table should show about 5x.
#include <benchmark/benchmark.h>

#include <string>

#include "Growth.h"
#include "bookimage/BookImageParameters.h"
#include "bookimage/PageHtml.h"
#include "bookimage/PictureMakers.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"

namespace {

// Size is checked only between chapters, so the text ends on a whole chapter and passes megabytes
// << 20 (1,048,576 bytes for 1) by less than a chapter plus the closing tags.
std::string MakeBook(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string book =
        "<HTML><BODY><H2 id=BookAuthor align=center>Jane Roe</H2>\r\n"
        "<H2 id=BookTitle align=center>Sea Tales</H2>\r\n";
    book.reserve(size + 4096);
    for (int chapter = 1; book.size() < size; ++chapter) {
        const std::string n = std::to_string(chapter);
        book += "<HR>\r\n<DIV align=center><SPAN id=title>Chapter " + n + "</SPAN></DIV>\r\n";
        book += "<DIV align=center><IMG src=\"pic.png\"></DIV>\r\n<DIV align=justify><A name=n" +
                n + "></A>Note " + n + "&nbsp;here.</DIV>\r\n";
        // All forty links of a chapter go to its one anchor: in chapter 3 each has href "#n3",
        // matching the A name=n3 just written.
        for (int i = 0; i < 40; ++i)
            book +=
                "<DIV align=justify>Early in the morning the sun rose over the forest, and "
                "<FONT color=#aa0000>the river</FONT> lay quiet - see <A href=\"#n" +
                n + "\">the note</A>\x85</DIV>\r\n";
        book += "<DIV align=justify>&nbsp;</DIV>\r\n";
    }
    return book + "</BODY></HTML>";
}

void BM_MakeBookImagePageHtml(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    core::ResetSettings();
    core::SettingsHost host;
    core::RestoreSettings(host, true, false);
    core::WriteWholeFile(folder / "pic.png", "picture");
    core::Session().BookFolder = folder.Path();
    // pic.png holds only the word "picture", so its size has to come from this hook: 612 by 400
    // whatever the path.
    bookimage::Makers().GetPictureSize = [](const std::string&, float& w, float& h) {
        w = 612;
        h = 400;
    };
    core::CurrentBookFile() = folder / "book.htm";
    const std::string book = MakeBook(mb);
    core::WriteWholeFile(core::CurrentBookFile(), book);
    // Set after RestoreSettings, which could otherwise replace the value, and before the dialog is
    // filled.
    core::Settings().BookImgHyphenate = 0;
    bookimage::BookImgControls dialog;
    bookimage::ImgShowCurrentParameters(dialog);
    for (auto _ : state) {
        growth::Timer timer("MakeBookImagePageHtml", mb);
        bookimage::MakeBookImagePageHtml(dialog, false, "");
    }
    // Counts the real length of the book, not mb << 20, since MakeBook overshoots.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
    // The hook, the book path and the session outlive this function, so they are reset before the
    // next size runs in the same process.
    bookimage::ResetPictureMakers();
    core::CurrentBookFile().clear();
    core::ResetSession();
}

// The argument is in megabytes and reaches MakeBook through state.range(0).
BENCHMARK(BM_MakeBookImagePageHtml)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN();
