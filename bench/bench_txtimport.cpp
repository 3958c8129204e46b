// Text out of HTML, the preparation passes and the whole plain-text import
// over generated books of 1 and 5 MB, as plain text, as HTML and as a play of
// many blank lines, and over a text that is one unindented paragraph; the marked variant over a
// text with kept styles, links and a tag broken over lines. Each prints its growth from 1 to 5 MB,
// which is 5 for a pass that costs what the book holds.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Growth.h"
#include "bench/PlainPass.h"
#include "bookdoc/ImportProtection.h"
#include "convert/HtmlTextExtraction.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "importers/MarkedTxtImport.h"
#include "importers/TxtConversion.h"
#include "importers/TxtImport.h"
#include "textlib/HtmlTextState.h"

namespace {

constexpr int SmallMb = 1;
constexpr int BigMb = 5;
constexpr int Iterations = 5;

// The piece repeated to at least the size.
std::string Repeated(const std::string& piece, int megabytes) {
    const size_t size = static_cast<size_t>(megabytes) << 20;
    std::string text;
    text.reserve(size + piece.size());
    while (text.size() < size) text += piece;
    return text;
}

std::string MakeBook(int megabytes, bool html) {
    const std::string paragraph =
        html ? "<P>&nbsp;&nbsp;Early in the  morning -- the sun rose over the forest, &laquo;and"
               "&raquo; the river lay quiet under the mist &amp; the fog.</P>\r\n<BR>\r\n"
             : "  Early in the  morning -- the sun rose over the forest, and the river lay\r\n"
               "quiet under the mist, while the hunters of the village went out to the-\r\n"
               "fields.\r\n\r\n";
    return Repeated(paragraph, megabytes);
}

void Rate(benchmark::State& state, size_t bytes) {
    state.counters["MB/s"] = benchmark::Counter(
        static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

// The yardstick: one plain pass over the plain-text book of the same size.
void BM_PlainPass(benchmark::State& state) {
    plainpass::Measure(state, MakeBook(static_cast<int>(state.range(0)), false));
}

void BM_ExtractTextFromHtml(benchmark::State& state) {
    const int mb = static_cast<int>(state.range(0));
    const bool html = state.range(1) != 0;
    const std::string book = MakeBook(mb, html);
    plainpass::Beside beside(state, book);
    for (auto _ : state) {
        std::string text = book;
        beside.Time(html ? "ExtractFromHtml" : "ExtractFromText", mb,
                    [&] { convert::ExtractTextFromHtml(text, {}, "txt"); });
        benchmark::DoNotOptimize(text);
    }
}

// A play in Windows-1252: a speech a line, a scene's heading alone between
// blank lines, so many of them that the preparation takes them out but for
// those around the headings; an accented word in every speech.
std::string MakePlay(int megabytes) {
    std::string scene = "\r\nScene the next\r\n\r\n";
    for (int i = 0; i < 12; ++i)
        scene += "Olga. The sun rose over the forest, and the caf\xE9 lay quiet in the mist.\r\n";
    return Repeated(scene, megabytes);
}

enum BookKind { PlainText = 0, Html = 1, Play = 2 };

void BM_PrepareTxtImport(benchmark::State& state) {
    core::TempProgramFolder dir;
    core::SetRecordDefaults(core::Settings(), core::Globals());
    const int mb = static_cast<int>(state.range(0));
    const auto kind = static_cast<BookKind>(state.range(1));
    const bool html = kind == Html;
    const std::string book = kind == Play ? MakePlay(mb) : MakeBook(mb, html);
    core::BookSession session;
    session.BookFolder = dir.Path();
    importers::TxtImportRequest request;
    request.SourcePath = dir / "book.txt";
    request.InputExtension = "txt";
    request.Book = &session;
    core::WriteWholeFile(request.SourcePath, book);
    plainpass::Beside beside(state, book);
    for (auto _ : state)
        beside.Time(kind == Play ? "PreparePlay"
                    : html       ? "PrepareHtml"
                                 : "PrepareText",
                    mb, [&] {
                        const importers::TxtPreparation prep = importers::PrepareTxtImport(request);
                        benchmark::DoNotOptimize(prep.LineCount);
                    });
}

// Lines without indent or blank line that never end a sentence: the whole
// text is one paragraph that grows line by line.
std::string MakeOneParagraph(int megabytes) {
    return Repeated(
        "quiet under the mist while the hunters of the village went out to the fields and\r\n",
        megabytes);
}

// The whole conversion of a text file into the book.
void BM_ConvertTxtToHtml0(benchmark::State& state) {
    core::TempProgramFolder dir;
    core::SetRecordDefaults(core::Settings(), core::Globals());
    core::BookSession& session = core::Session();
    session.BookFolder = dir.Path();
    const int mb = static_cast<int>(state.range(0));
    const bool oneParagraph = state.range(1) != 0;
    const std::string book = oneParagraph ? MakeOneParagraph(mb) : MakeBook(mb, false);
    importers::TxtImportRequest request;
    request.SourcePath = dir / "book.txt";
    request.InputExtension = "txt";
    request.Book = &session;
    core::WriteWholeFile(request.SourcePath, book);
    for (auto _ : state) {
        growth::Timer timer(oneParagraph ? "ConvertOneParagraph" : "ConvertBook", mb);
        const std::string path = importers::ConvertTxtToHtml0(request);
        if (path.empty()) state.SkipWithError("conversion failed");
        benchmark::DoNotOptimize(path);
    }
    Rate(state, book.size());
}

// A protected text as the markup route hands it over: kept bold and links,
// a heading, and a link tag broken over two lines.
std::string MakeMarkedBook(int megabytes) {
    return Repeated(
        "CHAPTER\r\n\r\n  Early in the morning \x14"
        "B\x15the sun\x14/B\x15 rose over the "
        "forest, and the river lay\r\nquiet under the \x16"
        "A href=\"#n1\"\x17mist\x16/A\x17, "
        "while the hunters of the \x16"
        "A\r\nname=v\x17village\x16/A\x17 went out.\r\n"
        "\r\n",
        megabytes);
}

void BM_ConvertMarkedTxtToHtml0(benchmark::State& state) {
    core::TempProgramFolder dir;
    core::SetRecordDefaults(core::Settings(), core::Globals());
    core::BookSession& session = core::Session();
    session.BookFolder = dir.Path();
    const int mb = static_cast<int>(state.range(0));
    const std::string book = MakeMarkedBook(mb);
    importers::TxtImportRequest request;
    request.SourcePath = dir / "book.htm";
    request.InputExtension = "htm";
    request.Book = &session;
    for (auto _ : state) {
        std::string text = book;
        bookdoc::ImportMarkup().ImportMarkupProtected = true;
        growth::Timer timer("ConvertMarked", mb);
        const std::string path = importers::ConvertMarkedTxtToHtml0(text, request);
        if (path.empty()) state.SkipWithError("conversion failed");
        benchmark::DoNotOptimize(path);
    }
    Rate(state, book.size());
}

}  // namespace

BENCHMARK(BM_PlainPass)
    ->Arg(SmallMb)
    ->Arg(BigMb)
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);
// Arguments: megabytes, HTML (1) or plain text (0).
BENCHMARK(BM_ExtractTextFromHtml)
    ->ArgsProduct({{SmallMb, BigMb}, {0, 1}})
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);
// Arguments: megabytes, plain text (0), HTML (1) or a play (2).
BENCHMARK(BM_PrepareTxtImport)
    ->ArgsProduct({{SmallMb, BigMb}, {PlainText, Html, Play}})
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);
// Arguments: megabytes, one unindented paragraph (1) or a book (0).
BENCHMARK(BM_ConvertTxtToHtml0)
    ->ArgsProduct({{SmallMb, BigMb}, {0, 1}})
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertMarkedTxtToHtml0)
    ->Arg(SmallMb)
    ->Arg(BigMb)
    ->Iterations(Iterations)
    ->Unit(benchmark::kMillisecond);
GROWTH_BENCHMARK_MAIN()
