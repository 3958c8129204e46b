// The MS Reader package writer on books of 1 and 5 MB with 300 pictures: the
// tag pass and the tag replacements visit the text once each, so the time
// per megabyte stays the same (the pictures cost the same in both books);
// the complexity line at the end should read N.
#include <benchmark/benchmark.h>

#include <string>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "palmlit/LitPackage.h"
#include "platform/imaging/Imaging.h"

namespace {

constexpr int Pictures = 300;

void MakeLitBenchPictures(const std::string& folder) {
    imaging::Picture picture;
    picture.Create(24, 32, {40, 120, 200});
    for (int i = 0; i < Pictures; ++i)
        picture.Save(core::ToFsPath(core::JoinPath(folder, "p" + std::to_string(i) + ".png")),
                     imaging::FormatForExtension("png"));
}

// Justified paragraphs with headings, breaks and links, the pictures spread
// evenly, as the export hands a book over.
std::string LitBenchBook(size_t megabytes) {
    const std::string paragraph =
        "<DIV align=justify>\xA0\xA0Words of a paragraph with <I>some</I> <B>marks</B> and "
        "<A href=\"#n1\">a note</A> in it.</DIV>\r\n";
    const size_t size = megabytes << 20;
    const size_t every = size / paragraph.size() / Pictures + 1;
    std::string book;
    book.reserve(size + 4096);
    for (size_t n = 0, picture = 0; book.size() < size; ++n) {
        if (n % 40 == 0) book += "<H3 align=center>Chapter</H3><HR>\r\n";
        if (n % every == 0 && picture < Pictures)
            book += "<DIV align=center><IMG src=\"p" + std::to_string(picture++) + ".png\"></DIV>";
        book += paragraph;
    }
    return book;
}

void BM_LitPrepareHtml(benchmark::State& state) {
    core::TempProgramFolder dir;
    core::InitGlobalDefinitions();
    core::ResetSettings();
    core::MakeDir(core::Globals().TmpOutFolder);
    core::Session().BookFolder = dir / "book";
    core::MakeDir(core::Session().BookFolder);
    MakeLitBenchPictures(core::Session().BookFolder);
    const size_t megabytes = static_cast<size_t>(state.range(0));
    const std::string book = LitBenchBook(megabytes);
    for (auto _ : state) {
        std::string body = book;
        palmlit::LitPrepareHtml(body, false, {"Title", "Author", false, ""});
        benchmark::DoNotOptimize(body.data());
    }
    state.SetComplexityN(static_cast<int64_t>(megabytes));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(book.size()));
    core::ResetSession();
}
BENCHMARK(BM_LitPrepareHtml)
    ->Arg(1)
    ->Arg(5)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
