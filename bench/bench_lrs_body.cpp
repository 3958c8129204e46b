// The advanced LRS body over generated books of 1 and 5 MB: the book
// prepared (tags reduced, entities decoded) and walked into fitted,
// hyphenated and justified pages. MB/s should hold at both sizes. Then the
// line breaker of the finished LRS over 20 MB of body, and the whole writer up
// to tmp.lrs on a book with a note link every 2.5 KB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/Growth.h"
#include "bench/LrsBookSetup.h"
#include "bench/PeakMemory.h"
#include "bench/PlainPass.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "lrf/LrfState.h"
#include "lrf/LrsAdvancedWriter.h"
#include "lrf/LrsBody.h"
#include "lrf/LrsBodyHooks.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/LrsFrontPage.h"
#include "platform/winapi/CodePages.h"

namespace {

// A chapter of an html0 book: title, epigraph, paragraphs with inline
// styles and entities, a verse and a centred line.
std::string Chapter(int number) {
    const std::string russian = winapi::Utf8ToSingleByte(
        "<DIV align=justify>Ранним утром <B>солнце поднялось</B> над лесом, и река лежала "
        "тихо под <I>туманом у старой мельницы</I>; путники &amp; их лошади медленно "
        "поднимались по дороге к перевалу &#8212; caf&eacute;.</DIV>\r\n",
        1251);
    std::string text = "<DIV align=center><SPAN id=title><B>Chapter " + std::to_string(number) +
                       "</B></SPAN></DIV>\r\n"
                       "<SPAN id=epigraph><DIV align=justify>Stones remember what the river "
                       "forgets.</DIV></SPAN>\r\n";
    for (int i = 0; i < 12; ++i) {
        text += russian;
        text +=
            "<DIV align=justify>Early in the morning <I>the sun rose</I> over the forest, and "
            "the river lay quiet under the mist &amp; the <B>hills</B> <B>beyond</B> the old "
            "mill, where H<SUB>2</SUB>O ran <U>slowly</U> towards the pass.</DIV>\r\n";
    }
    text +=
        "<SPAN id=verse><DIV align=justify>First line of the song<BR>second line of the "
        "song<BR>third line</DIV></SPAN>\r\n<DIV align=center>* * *</DIV>\r\n";
    return text;
}

std::string MakeBook(int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string book = "<HTML><BODY>\r\n";
    for (int n = 1; book.size() < size; ++n) book += Chapter(n);
    return book + "</BODY></HTML>";
}

// A book without a kept description page.
class NoDescription : public lrf::ILrsBodyParts {
  public:
    void AddFb2DescriptionPage(std::string&) override {}
};

// The benchmark book with page heads chosen in the export window and links
// off.
class BookSetup {
  public:
    BookSetup() {
        core::Settings().LrfLinks = 0;
        lrf::LrsBodyParts().Use(&parts_);
    }
    ~BookSetup() { lrf::LrsBodyParts().Use(nullptr); }
    BookSetup(const BookSetup&) = delete;
    BookSetup& operator=(const BookSetup&) = delete;

  private:
    lrfbench::LrsBookSetup book_;
    NoDescription parts_;
};

std::string WriteBody(const std::string& book) {
    std::string text = book, front;
    // The page headers are on.
    lrf::LrfExportRequest request;
    request.PageHeaders = true;
    lrf::PrepareAdvancedBookHtml(text, front, "  ", request);
    lrf::WriteAdvancedLrsBody(text, "  ", request.PageHeaders);
    return text;
}

void BM_PrepareAndWriteLrsBody(benchmark::State& state) {
    BookSetup setup;
    const std::string book = MakeBook(static_cast<int>(state.range(0)));
    size_t written = 0;
    for (auto _ : state) {
        const std::string body = WriteBody(book);
        written = body.size();
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(book.size()));
    state.counters["pages"] = lrf::Lrf().LrsPageNumber;
    state.counters["body MB"] = static_cast<double>(written) / (1 << 20);
}
BENCHMARK(BM_PrepareAndWriteLrsBody)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);

// The body of the 5 MB book, repeated to 20 MB.
void BM_BreakLrsLines(benchmark::State& state) {
    std::string body;
    {
        BookSetup setup;
        const std::string once = WriteBody(MakeBook(5));
        while (body.size() < (size_t{20} << 20)) body += once;
    }
    for (auto _ : state) {
        std::string text = body;
        lrf::BreakLrsLines(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(body.size()));
    state.counters["body MB"] = static_cast<double>(body.size()) / (1 << 20);
}
BENCHMARK(BM_BreakLrsLines)->Iterations(5)->Unit(benchmark::kMillisecond);

// The book with a note reference every 2.5 KB and the notes at its end, each
// note linking back as the link preparation makes it.
std::string MakeLinkedBook(int megabytes) {
    constexpr size_t LinkSpacing = 2500;
    const std::string plain = MakeBook(megabytes);
    const size_t bodyEnd = plain.rfind("</BODY>");
    std::string book, notes;
    book.reserve(plain.size() + plain.size() / 8);
    int note = 0;
    size_t from = 0;
    while (from < bodyEnd) {
        size_t cut = plain.find("</DIV>\r\n", std::min(from + LinkSpacing, bodyEnd));
        if (cut == std::string::npos || cut > bodyEnd)
            cut = bodyEnd;
        else
            cut += 8;
        book.append(plain, from, cut - from);
        from = cut;
        if (from >= bodyEnd) break;
        const std::string n = std::to_string(++note);
        book +=
            "<DIV align=justify>See <A href=\"#n" + n + "\">[" + n + "] the note</A>.</DIV>\r\n";
        notes += "<DIV align=justify><A name=n" + n + ">" + n + ".</A> The note text.</DIV>\r\n";
    }
    return book + notes + "</BODY></HTML>";
}

// The advanced writer up to tmp.lrs with links on: the book prepared and
// written, its line breaks, the joined document and the file.
void BM_AdvancedWriterWithLinksToTmpLrs(benchmark::State& state) {
    BookSetup setup;
    core::Settings().LrfLinks = 1;
    const std::string book = MakeLinkedBook(static_cast<int>(state.range(0)));
    const std::string folder = core::Globals().TmpOutFolder;
    std::filesystem::create_directories(core::ToFsPath(folder));
    size_t written = 0;
    const int mb = static_cast<int>(state.range(0));
    plainpass::Beside beside(state, book);
    for (auto _ : state) {
        beside.Time("writer with links", mb, [&] {
            std::string body = WriteBody(book);
            lrf::BreakLrsLines(body);
            body += "</Main>\r\n\r\n";
            const std::string document =
                lrf::JoinLrsDocument({body, lrf::LrsBookStyle::Advanced, "", false, false, {}});
            core::WriteWholeFile(core::JoinPath(folder, "tmp.lrs"), document);
            written = document.size();
        });
    }
    state.counters["buttons"] = lrf::Lrf().LrsButtonCount;
    state.counters["tmp.lrs MB"] = static_cast<double>(written) / (1 << 20);
}
BENCHMARK(BM_AdvancedWriterWithLinksToTmpLrs)
    ->Arg(1)
    ->Arg(5)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The export as "make" runs it up to tmp.lrs (no Typemill in the program
// folder, so the compile step ends at once): the book file read, prepared,
// written, its lines broken and the document written out. Besides the time,
// the peak memory the export took above what the process held before, as a
// multiple of the book's size (at most 3).
void BM_AdvancedExportToTmpLrs(benchmark::State& state) {
    BookSetup setup;
    core::Settings().LrfLinks = 1;
    core::Settings().LrfValidateFailed = 0;
    core::Settings().LrfAutoLoadBook = 0;
    const int mb = static_cast<int>(state.range(0));
    const std::string folder = core::Core().ProgramFolder;
    core::CurrentBookFile() = core::JoinPath(folder, "book.html0");
    // The book stays in memory for the plain passes: the peak counts only
    // what the export takes above it.
    const std::string book = MakeLinkedBook(mb);
    const size_t bookBytes = book.size();
    core::WriteWholeFile(core::CurrentBookFile(), book);
    size_t written = 0;
    plainpass::Beside beside(state, book);
    // A request of its own for each export (the export may change it).
    const auto exportBook = [&folder] {
        lrf::LrfExportRequest request;
        request.PageHeaders = true;
        request.ParagraphIndent = 2;
        request.OutputFile = core::JoinPath(folder, "book.lrf");
        lrf::MakeAdvancedLrfBook(request);
    };
    for (auto _ : state) {
        beside.Time("export to tmp.lrs", mb, exportBook);
        std::error_code ec;
        written = std::filesystem::file_size(
            core::ToFsPath(core::JoinPath(core::Globals().TmpOutFolder, "tmp.lrs")), ec);
    }
    // The peak in an export of its own after the timed ones.
    const double peak = static_cast<double>(peakmemory::PeakOf(exportBook));
    state.counters["book MB"] = static_cast<double>(bookBytes) / (1 << 20);
    state.counters["tmp.lrs MB"] = static_cast<double>(written) / (1 << 20);
    state.counters["peak MB"] = peak / (1 << 20);
    state.counters["peak/book"] = peak / static_cast<double>(bookBytes);
    core::CurrentBookFile().clear();
}
BENCHMARK(BM_AdvancedExportToTmpLrs)->Arg(1)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

GROWTH_BENCHMARK_MAIN();
