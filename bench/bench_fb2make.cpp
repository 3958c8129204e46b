// "make book" of the VuviderBook export over generated html0 books of 1 and 5
// MB with 400 notes (in blocks of 10), 60 pictures (an encoder that only
// records) and 400 anchor pairs that the library road redirects per MB: the
// growth printed at the end should stay near 5, and the book's MB/s at least 20,
// beside the plain pass over the same book (bench/PlainPass.h), and its peak
// memory beside the book's size. The make checks its file against the
// program folder's schema, as the program's does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/Fb2Bench.h"
#include "bench/Growth.h"
#include "bench/PeakMemory.h"
#include "bench/PlainPass.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "fb2/Fb2DescriptionWriter.h"
#include "fb2/Fb2Make.h"
#include "fb2/Fb2Page.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "textlib/HtmlTextState.h"

namespace {

constexpr int NotesPerMb = 400;
constexpr int NotesPerBlock = 10;
constexpr int PicturesPerMb = 60;
constexpr int RedirectsPerMb = 400;

std::string NoteBlock(int& note) {
    std::string block = "<SPAN id=NoteBlock><FONT color=#808080>";
    for (int i = 0; i < NotesPerBlock; ++i, ++note)
        block += "<DIV align=justify><A name=n" + std::to_string(note) +
                 "></A>A note with <I>italic</I> text.</DIV>";
    return block + "</FONT></SPAN>";
}

// Chapters of paragraphs with note links, pictures, paragraphs with two
// anchors that a later link names by the second, and the note blocks spread
// evenly.
std::string MakeBook(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    const int chapters = RedirectsPerMb * megabytes;
    const int blockEvery = RedirectsPerMb / (NotesPerMb / NotesPerBlock);
    const size_t gap = size / static_cast<size_t>(chapters);
    const std::string text =
        "<DIV align=justify>- Early in the <B>morning</B> the sun rose over the forest... "
        "and the river &amp; the mist lay quiet &lt;under&gt; the hill.</DIV>";
    std::string book = "<HTML><BODY><H2 id=BookTitle align=center>Generated</H2>";
    book.reserve(size + 4096);
    int note = 0;
    for (int i = 0; i < chapters; ++i) {
        const std::string n = std::to_string(i);
        book += "<H2 align=center>Chapter " + n + "</H2><DIV align=justify><A name=a" + n +
                "></A><A name=b" + n + "></A>See <A href=\"#b" + n + "\">here</A><A href=\"#n" +
                std::to_string(note) + "\">" + n + "</A>.</DIV>";
        if ((i * PicturesPerMb) % RedirectsPerMb < PicturesPerMb)
            book += "<DIV align=center><IMG src=\"p.jpg\"></DIV>";
        for (size_t end = book.size() + gap; book.size() < end;) book += text;
        if (i % blockEvery == blockEvery - 1) book += NoteBlock(note);
    }
    return book + "</BODY></HTML>";
}

// The prologue the window writes for a book of a test author.
std::string Description() {
    fb2::BookFacts facts;
    facts.Title = "Generated";
    facts.Authors = {{"Test", "", "Writer"}};
    facts.LanguageCode = "en";
    facts.DefaultGenre = "adventure";
    facts.DocumentId = "FC-B";
    fb2::PageRequest page;
    page.Values = fb2::DescriptionFromBook(facts);
    fb2::PagePieces pieces = fb2::BuildFb2PagePieces(page);
    return fb2::Fb2MakeDescription(pieces, nullptr, fb2::DescriptionWriteRequestFor(""));
}

fb2::MakeBookRequest Request(fb2bench::CountingEncoder& encoder) {
    fb2::MakeBookRequest request;
    request.FileNameText = "generated";
    request.DescriptionText = Description();
    request.Encoder = &encoder;
    return request;
}

// The schema of the program folder, which the make checks its file against.
void PlaceProgramSchema(const core::TempProgramFolder& program) {
    namespace fs = std::filesystem;
    const fs::path schemas = fs::path(core::ToFsPath(program / "Kyr Dozevi")) / "Schemas";
    fs::create_directories(schemas);
    for (const auto& file :
         fs::directory_iterator(fs::path(FC_SOURCE_DIR) / "resources" / "Kyr Dozevi" / "Schemas"))
        fs::copy_file(file.path(), schemas / file.path().filename(),
                      fs::copy_options::overwrite_existing);
}

void BM_MakeFb2Book(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder program;
    core::InitGlobalDefinitions();
    fb2::RegisterFb2Services();
    PlaceProgramSchema(program);
    const std::string folder = program / "book";
    core::MakeDir(folder);
    core::Session().BookFolder = folder;
    core::WriteWholeFile(core::JoinPath(folder, "p.jpg"), "jpg");
    core::CurrentBookFile() = core::JoinPath(folder, "book.htm");
    const std::string book = MakeBook(mb);
    core::WriteWholeFile(core::CurrentBookFile(), book);
    core::Settings().Fb2OutputFolder = program / "out";
    core::Settings().Fb2BookForLibrary = core::SettingsFlag{1};
    // The book stays in memory for the plain passes: the peak counts only
    // what the make takes above it.
    plainpass::Beside beside(state, book);
    // Each make writes its file anew: one there already would be kept.
    const std::string made = core::JoinPath(program / "out", "generated.fb2");
    for (auto _ : state) {
        fb2bench::CountingEncoder encoder;
        fb2::MakeBookRequest request = Request(encoder);
        core::DeleteFiles(made);
        beside.Time("make book", mb, [&] { fb2::MakeFb2Book(request); });
        state.counters["pictures"] = encoder.count;
        state.counters["redirects"] = static_cast<double>(fb2::Fb2().LinkRedirectFrom.size());
        state.counters["notes"] =
            core::CountSubstring(core::ReadWholeFile(made), "<section id=\"n", true);
    }
    // The peak in a make of its own after the timed ones.
    fb2bench::CountingEncoder encoder;
    fb2::MakeBookRequest request = Request(encoder);
    core::DeleteFiles(made);
    const double peak = static_cast<double>(peakmemory::PeakOf([&] { fb2::MakeFb2Book(request); }));
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak/book"] = peak / static_cast<double>(book.size());
    core::Session().BookFolder.clear();
    core::CurrentBookFile().clear();
    core::ResetSettings();
}

}  // namespace

BENCHMARK(BM_MakeFb2Book)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
