// The three compilers run as a person runs them at a console, in the folder
// of a damaged book source: each either refuses the source, naming the line
// (and whatever else the case calls for), and writes no book, or writes the
// whole book. A compiler never writes a book with pages missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/FileSystem.h"
#include "platform/winapi/Process.h"

namespace fs = std::filesystem;

namespace {

// A four-page book: a text block on each page, a picture on the third, a
// contents entry for each page.
std::string BookSource(const std::string& encoding) {
    // The encoding goes into the XML declaration only. The returned bytes are UTF-8 in either
    // case, and the test converts them when it writes the file. Line breaks matter here, because
    // the expected line numbers are counted from this text.
    std::string s = "<?xml version=\"1.0\" encoding=\"" + encoding +
                    "\"?>\n"
                    "<NyraZentel version=\"1.0\">\n<Property/>\n<BookInformation>\n"
                    "<Info version=\"1.0\">\n<BookInfo>\n<Title reading=\"\">Курочка Ряба</Title>\n"
                    "<Author reading=\"\">Народная сказка</Author>\n"
                    "<BookID>FBryaba0000002</BookID>\n</BookInfo>\n<DocInfo>\n"
                    "<CThumbnail file=\"VarnelImgTumb.gif\"/>\n"
                    "<Language>ru</Language>\n<Creator>Foliocrafter</Creator>\n"
                    "<Producer>Foliocrafter</Producer>\n<SumPage>4</SumPage>\n</DocInfo>\n"
                    "</Info>\n<TOC>\n";
    for (int p = 1; p <= 4; ++p) {
        const std::string n = std::to_string(p);
        s += "<TocLabel refobj=\"tb_" + n + "\" refpage=\"pg_" + n + "\">Глава " + n +
             "</TocLabel>\n";
    }
    s += "</TOC>\n</BookInformation>\n<Main>\n";
    const char* texts[] = {"Жили-были дед да баба. И была у них <Italic>курочка Ряба</Italic>.",
                           "Снесла курочка яичко, не простое — <Bold>золотое</Bold>.",
                           "Дед бил, бил — не разбил. Баба била, била — не разбила.",
                           "Мышка бежала, хвостиком махнула, яичко упало и разбилось."};
    // The ids tb_n and pg_n match the contents entries written above, so each entry has a target.
    for (int p = 1; p <= 4; ++p) {
        const std::string n = std::to_string(p);
        s += "<Page pagestyle=\"ps_gen\" objid=\"pg_" + n +
             "\">\n<TextBlock textstyle=\"ts_p\" objid=\"tb_" + n +
             "\" blockstyle=\"bs_p\">\n<P>Глава " + n + "</P><CR/>\n<P>" + texts[p - 1] +
             "</P><CR/>\n</TextBlock>\n";
        if (p == 3)
            s += "<ImageBlock x0=\"0\" y0=\"0\" x1=\"8\" y1=\"8\" xsize=\"8\" ysize=\"8\" "
                 "blockwidth=\"8\" blockheight=\"8\" refstream=\"im_1\" objid=\"pic_1\" "
                 "blockstyle=\"bs_p\">\n</ImageBlock>\n";
        s += "</Page>\n";
    }
    s += "</Main>\n<Style>\n"
         "<PageStyle stylelabel=\"ps_gen\" objid=\"ps1\" evensidemargin=\"0\" oddsidemargin=\"0\" "
         "footheight=\"0\" footspace=\"0\" headheight=\"0\" headsep=\"0\" layout=\"LrTb\" "
         "textheight=\"770\" textwidth=\"600\" topmargin=\"0\"/>\n"
         "<TextStyle stylelabel=\"ts_p\" objid=\"ts_p1\" fontfacename=\"Vellumin-Mincho\" "
         "fontsize=\"100\" fontwidth=\"-10\" baselineskip=\"130\" linespace=\"0\" "
         "textcolor=\"0x00000000\" fontweight=\"400\" align=\"head\"/>\n"
         "<BlockStyle stylelabel=\"bs_p\" objid=\"bs_p1\" blockwidth=\"580\" blockheight=\"770\" "
         "blockrule=\"horz-adjustable\" layout=\"LrTb\" framemode=\"square\" framewidth=\"0\" "
         "topskip=\"0\" sidemargin=\"0\" footskip=\"0\"/>\n"
         "<BookStyle stylelabel=\"標準横書き書籍\" objid=\"5\">\n"
         "<SetDefault rubyalign=\"center\" rubyoverhang=\"none\" rubyadjust=\"none\" "
         "empdotsposition=\"before\" empdotscode=\"0x30fb\" emplineposition=\"after\" "
         "emplinetype=\"solid\" empdotsfontname=\"Vellumin-Mincho\" setwaitprop=\"noreplay\"/>\n"
         "<BookSetting bindingdirection=\"Lr\" dpi=\"1600\" screenwidth=\"600\" "
         "screenheight=\"800\" colordepth=\"24\"/>\n</BookStyle>\n</Style>\n<Objects>\n"
         "<ImageStream encoding=\"PNG\" file=\"LrsIm_1.png\" objid=\"im_1\">\n</ImageStream>\n"
         "</Objects>\n</NyraZentel>\n";
    return s;
}

// Replaces the first occurrence only. A text that is not found fails the test, so a change in
// BookSource cannot quietly turn a damaged source back into a good one.
std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// The line (from 1) on which a text first stands.
int LineOf(const std::string& source, const std::string& text) {
    // Counts the newlines in front of the text and adds one, so a text on the first line gives 1.
    // The text must stand in the source, as the count runs up to its position.
    const size_t at = source.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    return 1 + static_cast<int>(std::count(source.begin(), source.begin() + at, '\n'));
}

// The values index CompilerNames, Programs and the Expected list of a case, so all of them must
// keep this order. CompilerCount stays last, since it is the length of those lists.
enum Compiler { Typemill, Sourcepress, Lrs2lrf, CompilerCount };
const char* const CompilerNames[] = {"Typemill", "Sourcepress", "lrs2lrf"};
const char* const Programs[] = {FC_TYPEMILL, FC_SOURCEPRESS, FC_LRS2LRF};

// The starting values describe a program that could not be started: exit code -1 and no book.
struct RunOutcome {
    int ExitCode = -1;
    std::string Output;
    bool BookWritten = false;
    std::string BookPath;
};

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// "<compiler> book.lrs book.lrf" in the book's folder.
RunOutcome Compile(Compiler compiler, const std::string& folder) {
    // Starts the program in the book's folder, so the two relative names resolve there, with its
    // output going to console.txt. It then waits for the end and collects the exit code, the
    // output and whether a book is there.
    RunOutcome run;
    const std::string log = folder + "/console.txt";
    winapi::ProcessLimits limits;
    limits.OutputFile = log;
    const int32_t pid =
        winapi::StartLimitedProcess({Programs[compiler], "book.lrs", "book.lrf"}, limits, folder);
    EXPECT_NE(pid, 0) << Programs[compiler];
    if (pid == 0) return run;
    // A compiler that hangs on a damaged source must not hang the tests, so the wait ends after
    // two minutes. The steady clock is not moved by changes of the system time.
    const auto bound = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    uint32_t code = winapi::StillActive;
    // The exit code is asked for before the clock is looked at, so a program that has ended by
    // then is seen as ended even when the time is up.
    while ((code = winapi::GetProcessExitCode(pid)) == winapi::StillActive &&
           std::chrono::steady_clock::now() < bound)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The program is stopped when its time is up; the exit code then keeps the value StillActive.
    if (code == winapi::StillActive) winapi::TerminateProcess(pid);
    run.ExitCode = static_cast<int>(code);
    run.Output = ReadFile(log);
    run.BookPath = folder + "/book.lrf";
    std::error_code ec;
    // An empty file does not count as a book. The error code variants keep a missing file from
    // throwing.
    run.BookWritten = fs::exists(run.BookPath, ec) && fs::file_size(run.BookPath, ec) > 0;
    return run;
}

// The pages of a written book and its reading text.
struct BookSeen {
    size_t Pages = 0;
    std::string Text;
};

// A book that cannot be read comes back with 0 pages and no text, and a text object that cannot be
// decoded is left out. Nothing fails in here; the caller's checks on pages and phrases do.
BookSeen ReadBook(const std::string& path) {
    BookSeen seen;
    lrfread::Book book;
    std::string error;
    if (!lrfread::ReadBookFile(path, book, error)) return seen;
    seen.Pages = book.OfType(lrfcommon::ObjPage).size();
    for (const auto* t : book.OfType(lrfcommon::ObjText)) {
        std::vector<lrfread::TextItem> items;
        if (lrfread::DecodeTextStream(t->StreamData, items, error))
            seen.Text += lrfread::Utf16ToUtf8(lrfread::TextPlain(items));
    }
    return seen;
}

// What one compiler must do with one source: refuse it with every one of
// the words (a line among them), or, when `Book` is set, write the whole book.
struct Outcome {
    // Not explicit, so that the table of cases can write {true} or {false, {words}} for an
    // outcome. NotWords are texts the output must not contain.
    Outcome(bool book, std::vector<std::string> words = {}, std::vector<std::string> notWords = {})
        : Book(book), Words(std::move(words)), NotWords(std::move(notWords)) {}
    bool Book;
    std::vector<std::string> Words;
    std::vector<std::string> NotWords;
};

struct Case {
    const char* What;
    std::string Source;  // UTF-8; written as UTF-16LE unless `AsUtf8`
    bool AsUtf8 = false;
    // One outcome for each compiler, in the order of the enum. Outcome has no default constructor,
    // so a case that lists too few does not compile.
    Outcome Expected[CompilerCount];
};

// Runs every case with every compiler, each in a fresh folder holding the source and its two
// pictures. The line numbers expected in the messages are computed from the damaged source itself,
// not written down.
TEST(LrsCompilers, HostileSourcesAreRefusedWithTheirLineOrCompiledWhole) {
    const std::string good = BookSource("UTF-16");
    // Takes out the end tag of the second text block. Only that block has </Bold> right before its
    // end, so the match is certain. The source loses one line, which is why the lines are counted
    // in the changed text.
    const std::string unclosed =
        Replaced(good, "</Bold>.</P><CR/>\n</TextBlock>\n</Page>", "</Bold>.</P><CR/>\n</Page>");
    // The second block, whose end tag is gone, starts on this line.
    const std::string block2 = "line " + std::to_string(LineOf(unclosed, "objid=\"tb_2\""));
    // The opening tag loses its own bracket, so the next > is the one that closes the end tag. The
    // break stays on one line, and the message must name that line.
    const std::string unterminated =
        Replaced(good, "<Italic>курочка Ряба</Italic>", "<Italic It is курочка Ряба</Italic>");
    const std::string italic = std::to_string(LineOf(unterminated, "<Italic It"));
    // Only the name in the source changes. LrsIm_1.png is still put in the folder, so the failure
    // comes from the name LrsIm_9.png alone.
    const std::string missing = Replaced(good, "file=\"LrsIm_1.png\"", "file=\"LrsIm_9.png\"");
    const std::string stream = std::to_string(LineOf(missing, "LrsIm_9.png"));
    const std::string notUtf16 = "not UTF-16";

    // Typemill and Sourcepress write "line N" and name the unclosed block with the line it starts
    // on. lrs2lrf writes "line: N" and names the line of the </Page> at which the block is still
    // open. The UTF-8 source is refused by the first two and compiled by lrs2lrf.
    const Case cases[] = {
        {"the whole book", good, false, {{true}, {true}, {true}}},
        {"the second block without its end tag",
         unclosed,
         false,
         {{false, {"tb_2", block2}},
          {false, {"tb_2", block2}},
          {false,
           {"line: " + std::to_string(LineOf(unclosed,
                                             "</Page>\n<Page pagestyle=\"ps_gen\" "
                                             "objid=\"pg_3\""))}}}},
        {"an unterminated tag",
         unterminated,
         false,
         {{false, {"line " + italic}}, {false, {"line " + italic}}, {false, {"line: " + italic}}}},
        {"a missing picture",
         missing,
         false,
         {{false, {"LrsIm_9.png", "not found", "line " + stream}, {"not inside"}},
          {false, {"LrsIm_9.png", "line " + stream}},
          {false, {"LrsIm_9.png", "line: " + stream}}}},
        {"a UTF-8 source",
         BookSource("UTF-8"),
         true,
         {{false, {notUtf16}}, {false, {notUtf16}}, {true}}},
    };
    const std::string picture = ReadFile(fs::path(FC_LRS_SAMPLES) / "LrsIm_1.png");
    const std::string thumbnail = ReadFile(fs::path(FC_LRS_SAMPLES) / "VarnelImgTumb.gif");
    for (const Case& c : cases) {
        for (int k = 0; k < CompilerCount; ++k) {
            SCOPED_TRACE(std::string(c.What) + ", " + CompilerNames[k]);
            // A folder of its own for each run, so that a book written by one compiler cannot be
            // taken for the work of the next.
            const std::string folder = winapi::MakeTempFolder("fc-hostile-");
            std::ofstream(folder + "/LrsIm_1.png", std::ios::binary) << picture;
            std::ofstream(folder + "/VarnelImgTumb.gif", std::ios::binary) << thumbnail;
            // UTF-16 sources get the mark FF FE in front, while the UTF-8 source is written
            // without any mark. The temporary stream closes with the statement, so the file is
            // complete before the compiler starts.
            std::ofstream(folder + "/book.lrs", std::ios::binary)
                << (c.AsUtf8 ? c.Source : "\xFF\xFE" + winapi::Utf8ToUtf16Le(c.Source));
            const RunOutcome run = Compile(static_cast<Compiler>(k), folder);
            const Outcome& want = c.Expected[k];
            if (want.Book) {
                EXPECT_EQ(run.ExitCode, 0) << run.Output;
                EXPECT_TRUE(run.BookWritten) << run.Output;
                const BookSeen book = ReadBook(run.BookPath);
                EXPECT_EQ(book.Pages, 4u);
                // The phrases come from all four pages, among them the italic and the bold words,
                // so a book that lost a page or a styled run is noticed even when its page count
                // is right.
                for (const char* words : {"Глава 1", "курочка Ряба", "золотое", "не разбила",
                                          "Глава 4", "упало и разбилось"})
                    EXPECT_NE(book.Text.find(words), std::string::npos) << words;
            } else {
                // A refusal needs all three: a failing exit code, no book on disk, and a message
                // with every expected word.
                EXPECT_NE(run.ExitCode, 0) << run.Output;
                EXPECT_FALSE(run.BookWritten) << run.Output;
                for (const std::string& word : want.Words)
                    EXPECT_NE(run.Output.find(word), std::string::npos) << word << "\n"
                                                                        << run.Output;
                for (const std::string& word : want.NotWords)
                    EXPECT_EQ(run.Output.find(word), std::string::npos) << word << "\n"
                                                                        << run.Output;
            }
            winapi::RemoveTree(folder);
        }
    }
}

}  // namespace
