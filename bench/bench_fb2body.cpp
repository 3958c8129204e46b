// The VuviderBook body passes (note links, pictures with an encoder that only
// records, the html0-to-body conversion) over generated books of 1 and 5 MB
// with 800 links and 100 pictures per MB, and the section pass and the notes
// body over bodies with 400 sections and 400 notes in 40 blocks per MB: the
// growth printed at the end should stay near 5.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Fb2Bench.h"
#include "bench/Growth.h"
#include "bench/PlainPass.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "fb2/Fb2Body.h"
#include "fb2/Fb2Links.h"
#include "fb2/Fb2Notes.h"
#include "fb2/Fb2Sections.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTextState.h"

namespace {

// With these rates every eighth chapter of MakeBook gets a picture, as links / pictures is 800 /
// 100 = 8 at any size. PicturesPerMb has to stay above zero and no higher than LinksPerMb, or the
// division or the modulus in that test would be by zero.
constexpr int LinksPerMb = 800;
constexpr int PicturesPerMb = 100;

// Paragraphs of every kind the conversion meets, with links and pictures
// spread evenly.
std::string MakeBook(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    const int links = LinksPerMb * megabytes;
    const int pictures = PicturesPerMb * megabytes;
    // 1048576 / 800 gives 1310 bytes at 1 MB and the same at 5 MB, so a larger book has more
    // chapters, not longer ones.
    const size_t gap = size / static_cast<size_t>(links);
    const std::string block =
        "<DIV align=justify>Early in the <B>morning</B> the sun rose over the <I>forest</I> and "
        "the river lay quiet<BR>under the mist.</DIV><DIV align=center>A centred line</DIV>"
        "<SPAN id=verse><DIV align=justify>One line</DIV><DIV align=justify>Two "
        "lines</DIV></SPAN>";
    std::string book;
    book.reserve(size + 4096);
    for (int i = 0; i < links; ++i) {
        // The anchors are named a0, a1 and so on while the links point at #n0, #n1, so no link
        // finds its target inside this book.
        book += "<H2>Chapter " + std::to_string(i) + "</H2><DIV align=justify><A name=a" +
                std::to_string(i) + "></A>Text<A href=\"#n" + std::to_string(i) + "\">" +
                std::to_string(i) + "</A>";
        if (i % (links / pictures) == 0) book += "<IMG src=\"p.jpg\" width=100 height=80>";
        book += "</DIV>";
        // Filler goes in as whole blocks until the gap is covered: six blocks of 258 bytes for
        // 1310. The book so comes out about a quarter above its nominal size, but by the same
        // share at 1 and 5 MB, which leaves the growth between them undistorted.
        for (size_t end = book.size() + gap; book.size() < end;) book += block;
    }
    return book;
}

void BM_Fb2BodyPasses(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder program;
    const std::string folder = program / "book";
    core::MakeDir(folder);
    core::Session().BookFolder = folder;
    imaging::Picture picture;
    picture.Create(32, 24, {10, 120, 200});
    // The file name has to match the src that MakeBook writes, which is relative to the book
    // folder.
    picture.Save(core::ToFsPath(core::JoinPath(folder, "p.jpg")), "JPEG");
    fb2::RegisterFb2Services();
    const std::string book = MakeBook(mb);
    const fb2::OptionBoxes boxes;
    for (auto _ : state) {
        // The passes edit the text in place and each takes what the one before it left, so an
        // iteration has to start from a fresh copy. The copying is outside the three growth timers
        // but inside the benchmark's own time.
        std::string text = book;
        fb2bench::CountingEncoder encoder;
        {
            growth::Timer timer("bookmarks", mb);
            fb2::HTML_Fb2MakeBookmarks(text);
        }
        {
            growth::Timer timer("pictures", mb);
            fb2::HTML_Fb2ArrangeHtmlImages(text, encoder);
        }
        {
            growth::Timer timer("body conversion", mb);
            fb2::ValidateFB2FileWhole(text, boxes);
        }
        benchmark::DoNotOptimize(text);
        // The encoder is new in each iteration, so this is the count of one iteration and not a
        // sum.
        state.counters["pictures"] = encoder.count;
    }
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(book.size()) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
    // The session outlives this function; without the clearing it would go on naming the folder of
    // a finished run.
    core::Session().BookFolder.clear();
}

constexpr int SectionsPerMb = 400;
constexpr int NotesPerMb = 400;
constexpr int NotesPerBlock = 10;

// A converted body: titled sections of paragraphs, epigraphs, poems and
// empty lines.
std::string MakeFb2Body(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    const int sections = SectionsPerMb * megabytes;
    const size_t gap = size / static_cast<size_t>(sections);
    const std::string block =
        "<p>Early in the <strong>morning</strong> the sun rose &amp; the river lay quiet.</p>"
        "<empty-line/><empty-line/><p>- Under the mist.</p><poem><stanza><v>One</v><v>Two</v>"
        "</stanza></poem><p>Then\tmore.</p>";
    std::string body;
    body.reserve(size + 4096);
    for (int i = 0; i < sections; ++i) {
        // Titles follow one another with no section elements around them, which leaves the
        // sections for the measured pass to make.
        body += "<title><p>Chapter " + std::to_string(i) +
                "</p></title><epigraph><p>Words</p></epigraph>";
        for (size_t end = body.size() + gap; body.size() < end;) body += block;
    }
    return body;
}

// An html0 book with its notes in blocks spread over it.
std::string MakeNotedBook(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    // 400 notes in tens make 40 blocks per MB, each after at least 26214 bytes of paragraphs. The
    // multiplication comes first, so the result is exact as long as NotesPerBlock divides the
    // number of notes.
    const int blocks = NotesPerMb * megabytes / NotesPerBlock;
    const size_t gap = size / static_cast<size_t>(blocks);
    const std::string paragraph =
        "<DIV align=justify>Early in the morning the sun rose over the forest.</DIV>";
    std::string book;
    book.reserve(size + 4096);
    int note = 0;
    for (int b = 0; b < blocks; ++b) {
        for (size_t end = book.size() + gap; book.size() < end;) book += paragraph;
        book += "<SPAN id=NoteBlock><FONT color=#808080>";
        // The note number runs on from block to block, which keeps the anchor names unique: the
        // third block holds n20 to n29. The link in each note goes to n0, in the first block.
        for (int i = 0; i < NotesPerBlock; ++i, ++note)
            book += "<DIV align=justify><A name=n" + std::to_string(note) +
                    "></A>A note with <I>italic</I> text and a <A href=\"#n0\">link</A>.</DIV>";
        book += "</FONT></SPAN>";
    }
    return book;
}

void BM_Fb2SectionsAndNotes(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    core::TempProgramFolder program;
    const std::string body = MakeFb2Body(mb);
    const std::string book = MakeNotedBook(mb);
    fb2::OptionBoxes normal, library;
    normal.MultiEmptyLines = 1;
    library.BookForLibrary = 1;
    for (auto _ : state) {
        // Both section roads start from the same body, so their times can be compared; each needs
        // its own copy because the pass changes it.
        std::string text = body, libraryText = body, notes = book;
        {
            growth::Timer timer("sections, normal road", mb);
            fb2::Fb2InsertSections(text, normal);
        }
        {
            growth::Timer timer("sections, library road", mb);
            fb2::Fb2InsertSections(libraryText, library);
        }
        {
            growth::Timer timer("notes body", mb);
            fb2::Fb2MakeNotesBody(notes, false);
        }
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(libraryText);
        // The notes are read from the shared export state, not from the string passed in.
        // MakeNotedBook writes 400 notes per MB, the figure to hold this counter against.
        state.counters["notes"] = core::CountSubstring(fb2::Fb2().NotesBody, "<section ", true);
    }
}

// The plain pass over the book of the body passes, their yardstick.
void BM_PlainPass(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    plainpass::Run(state, MakeBook(mb), mb);
}

}  // namespace

BENCHMARK(BM_PlainPass)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
// The iteration count is fixed, so both sizes are run equally often rather than as many times as
// the library chooses.
BENCHMARK(BM_Fb2SectionsAndNotes)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fb2BodyPasses)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN();
