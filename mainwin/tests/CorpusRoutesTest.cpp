// Real books through every road into the editor: the published .txt and .htm
// of each corpus novel, the .rtf, .doc and .pdf that the office suite makes of
// the .htm, and a zip of the .txt. Each book is opened as a person opens it
// and its html0 is measured: words kept, chapters found as titles, no stray
// one-word paragraphs, no marker characters, no run-away paragraph.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/MiscFunctions.h"
#include "core/StringHelpers.h"
#include "mainwin/ArchiveInput.h"
#include "platform/office/OfficeSuite.h"
#include "platform/winapi/Process.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;

// The corpus lies beside the repository; the build names its folder.
std::string CorpusFolder() {
    const fs::path folder(FC_CORPUS_DIR);
    std::error_code ec;
    return fs::is_directory(folder, ec) ? fs::canonical(folder, ec).string() : "";
}

std::string ReadFs(const fs::path& path) {
    return core::ReadWholeFile(core::FromFsPath(path.string()));
}

bool IsWordByte(unsigned char c) {
    return std::isalnum(c) || c >= 0xC0;
}

// Markup out (a tag as a blank, a comment as nothing), entities as nothing:
// the pipeline drops a reference of a letter outside the code page, and a
// word with such a letter is still the same word.
std::string PlainText(const std::string& html) {
    std::string out;
    out.reserve(html.size());
    for (size_t i = 0; i < html.size(); ++i) {
        if (html.compare(i, 4, "<!--") == 0) {
            const size_t end = html.find("-->", i);
            if (end == std::string::npos) break;
            i = end + 2;
        } else if (html[i] == '<') {
            const size_t gt = html.find('>', i);
            if (gt == std::string::npos) break;
            i = gt;
            out += ' ';
        } else if (html[i] == '&') {
            const size_t semi = html.find(';', i);
            const bool entity =
                semi != std::string::npos && semi - i <= 10 && html.find(' ', i) > semi;
            if (entity && html.compare(i, 6, "&nbsp;") == 0) out += ' ';
            if (entity) i = semi;
            if (!entity) out += '&';
        } else if (html[i] != '\xAD') {
            out += html[i];
        }
    }
    return out;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (IsWordByte(static_cast<unsigned char>(c))) {
            word += core::LowerAsciiChar(c);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// Upper case, words joined by one blank.
std::string Normal(const std::string& text) {
    std::string out;
    for (const std::string& w : Words(text)) out += (out.empty() ? "" : " ") + core::UpperAscii(w);
    return out;
}

std::string WithoutHead(const std::string& html) {
    const size_t body = core::FindNoCaseAscii(html, "<body");
    return body == std::string::npos ? html : html.substr(body);
}

// The texts between two block tags of the book.
std::vector<std::string> Paragraphs(const std::string& html) {
    std::vector<std::string> pieces;
    std::string current;
    auto flush = [&] {
        const std::string text = PlainText(current);
        if (!Normal(text).empty()) pieces.push_back(text);
        current.clear();
    };
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            const std::string tag = core::UpperAscii(html.substr(i + 1, 4));
            for (const char* block :
                 {"DIV", "/DIV", "P>", "P ", "/P>", "BR", "H", "/H", "TD", "LI"})
                if (tag.rfind(block, 0) == 0) {
                    flush();
                    break;
                }
        }
        current += html[i];
    }
    flush();
    return pieces;
}

std::vector<std::string> Titles(const std::string& html) {
    std::vector<std::string> titles;
    const std::string open = "<SPAN id=title>";
    for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const size_t end = html.find("</SPAN>", at);
        titles.push_back(Normal(PlainText(html.substr(at, end - at))));
    }
    return titles;
}

std::set<std::string> SourceHeadings(const std::string& htm) {
    std::set<std::string> headings;
    const std::string upper = core::UpperAscii(htm);
    for (size_t at = upper.find("<H"); at != std::string::npos; at = upper.find("<H", at + 1)) {
        if (at + 2 >= upper.size() || upper[at + 2] < '1' || upper[at + 2] > '6') continue;
        const size_t end = upper.find("</H", at);
        if (end == std::string::npos) break;
        const std::string text = Normal(PlainText(htm.substr(at, end - at)));
        if (!text.empty()) headings.insert(text);
    }
    return headings;
}

// The title is one or more headings of the source in a row.
bool MadeOfHeadings(const std::string& title, const std::set<std::string>& headings) {
    if (title.empty()) return true;
    for (const std::string& h : headings) {
        if (title == h) return true;
        if (title.rfind(h + " ", 0) == 0 && MadeOfHeadings(title.substr(h.size() + 1), headings))
            return true;
    }
    return false;
}

bool IsChapterTitle(const std::string& title, const std::string& heading) {
    return title == heading || title.rfind(heading + " ", 0) == 0;
}

const std::set<std::string>& CommonWords() {
    static const std::set<std::string> words = {
        "a",    "an",    "the",   "and",  "or",    "but",  "of",    "to",   "in",   "on",
        "at",   "by",    "for",   "with", "from",  "as",   "is",    "are",  "was",  "were",
        "be",   "been",  "every", "all",  "that",  "this", "it",    "its",  "he",   "she",
        "they", "we",    "his",   "her",  "him",   "them", "their", "had",  "has",  "have",
        "not",  "which", "who",   "when", "there", "so",   "if",    "into", "then", "than"};
    return words;
}

// The words that stand alone on a line of the source (a verse line, a
// line of a preformatted passage): a paragraph of one of them is the source's.
std::set<std::string> LoneWords(const std::string& source) {
    std::set<std::string> lone;
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        const std::vector<std::string> w = Words(PlainText(source.substr(start, end - start)));
        if (w.size() == 1) lone.insert(w[0]);
        start = end + 1;
    }
    return lone;
}

struct Figures {
    size_t sourceWords = 0;
    size_t keptWords = 0;
    size_t chapters = 0;
    size_t chaptersFound = 0;
    size_t titles = 0;
    size_t strayTitles = 0;
    std::vector<std::string> stray;
    size_t paragraphs = 0;
    size_t oneCommonWord = 0;
    size_t markers = 0;
    size_t longest = 0;
    double Kept() const { return sourceWords ? 100.0 * keptWords / sourceWords : 0; }
};

size_t KeptWords(const std::vector<std::string>& source, const std::vector<std::string>& book) {
    std::map<std::string, long> left;
    for (const std::string& w : book) ++left[w];
    size_t kept = 0;
    for (const std::string& w : source)
        if (left[w]-- > 0) ++kept;
    return kept;
}

struct Book {
    const char* name;
    std::vector<std::string> chapters;
};

std::vector<std::string> Numbered(const std::string& prefix, int count) {
    static const char* roman[] = {"I",    "II",    "III",  "IV",    "V",    "VI",    "VII",
                                  "VIII", "IX",    "X",    "XI",    "XII",  "XIII",  "XIV",
                                  "XV",   "XVI",   "XVII", "XVIII", "XIX",  "XX",    "XXI",
                                  "XXII", "XXIII", "XXIV", "XXV",   "XXVI", "XXVII", "XXVIII"};
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + roman[i]);
    return names;
}

const Book& BookNamed(const std::string& name) {
    static const Book colonel{"colonel", Numbered("CHAPTER ", 16)};
    static const Book katrine = [] {
        Book b{"katrine", Numbered("", 28)};
        b.chapters.insert(b.chapters.begin(), "PREFACE");
        return b;
    }();
    return name == "colonel" ? colonel : katrine;
}

Figures Measure(const Book& book, const std::string& html0, const std::string& sourceText,
                const std::string& sourceLines, const std::string& htm) {
    Figures f;
    const std::set<std::string> lone = LoneWords(sourceLines);
    const std::vector<std::string> source = Words(sourceText);
    f.sourceWords = source.size();
    const std::string body = WithoutHead(html0);
    f.keptWords = KeptWords(source, Words(PlainText(body)));
    const std::set<std::string> headings = SourceHeadings(htm);
    const std::vector<std::string> titles = Titles(body);
    f.titles = titles.size();
    f.chapters = book.chapters.size();
    for (const std::string& chapter : book.chapters)
        if (std::any_of(titles.begin(), titles.end(),
                        [&](const std::string& t) { return IsChapterTitle(t, chapter); }))
            ++f.chaptersFound;
    for (const std::string& t : titles)
        if (!MadeOfHeadings(t, headings)) f.stray.push_back(t);
    f.strayTitles = f.stray.size();
    for (const std::string& p : Paragraphs(body)) {
        ++f.paragraphs;
        f.longest = std::max(f.longest, Normal(p).size());
        const std::vector<std::string> w = Words(p);
        if (w.size() == 1 && CommonWords().count(w[0]) && !lone.count(w[0])) ++f.oneCommonWord;
    }
    f.markers = static_cast<size_t>(std::count(body.begin(), body.end(), '\x8B') +
                                    std::count(body.begin(), body.end(), '\x9B'));
    return f;
}

// The aims of every route. Where a route cannot reach one because the
// import's own rules decide otherwise, its row below holds the figure it
// gives, as the bound it must keep.
struct Expected {
    const char* route;
    const char* book;
    double keptPercent = 99.0;  // at least
    size_t chaptersMissed = 0;  // at most
    size_t strayTitles = 2;     // at most
    bool opens = true;
};

Expected ExpectedFor(const std::string& route, const std::string& book);

// The exit code of a run of the suite; -1 when it could not start or hung.
int RunSuite(const std::vector<std::string>& args, const std::string& folder) {
    // In a folder of its own: the imports move the current folder about.
    const int32_t pid = winapi::StartProcess(args, winapi::SwHide, folder);
    if (pid == 0) return -1;
    // The conversion ends by itself; the bound only stops a hung suite.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    uint32_t code = winapi::StillActive;
    while ((code = winapi::GetProcessExitCode(pid)) == winapi::StillActive) {
        if (std::chrono::steady_clock::now() > end) {
            winapi::TerminateProcess(pid);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return static_cast<int>(code);
}

// The office suite's own conversion of a page into `format`, as the
// publisher of such a file would make it; the made file's path or "".
std::string MakeWithSuite(const fs::path& page, const std::string& format, const fs::path& out) {
    const std::string program = office::SuiteProgram();
    if (program.empty()) return "";
    const fs::path profile = out / "suite_profile";
    const std::vector<std::string> args = {program,
                                           "-env:UserInstallation=file://" + profile.string(),
                                           "--headless",
                                           "--norestore",
                                           "--infilter=HTML (StarWriter)",
                                           "--convert-to",
                                           format,
                                           "--outdir",
                                           out.string(),
                                           page.string()};
    // The first start on a fresh profile asks to be started again.
    constexpr int RestartRequested = 81;
    if (RunSuite(args, out.string()) == RestartRequested) RunSuite(args, out.string());
    const fs::path made = out / (page.stem().string() + "." + format);
    std::error_code ec;
    return fs::exists(made, ec) ? made.string() : "";
}

class FakeSurface : public IBookSurface {
  public:
    bool HasDocument() override { return false; }
    bool SwitchDesignOffAndWait(int) override { return true; }
    void Navigate(const std::string&) override {}
};

using RouteCase = std::tuple<std::string, std::string>;  // route, book

class CorpusRoutes : public MainwinTest, public ::testing::WithParamInterface<RouteCase> {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        // Imports before this one may have left the process in a program
        // folder that is gone, where the office suite loads no document.
        fs::current_path(folder.Fs());
        // The folders and services of a started program.
        core::InitGlobalDefinitions();
        UseInstanceWorkFolders();
        BindSuiteServices();
        // The program folder's pdftohtml, as the build puts it there.
        const std::string tool = folder / "pdftohtml";
        core::FileOperation(core::FaCopyFiles, core::FromFsPath(FC_PDFTOHTML_EXE), tool);
        fs::permissions(core::ToFsPath(tool), fs::perms::owner_all);
    }
    void TearDown() override {
        ResetImporters();
        MainwinTest::TearDown();
    }
    // The input of the route, made in the program folder.
    std::string Input(const std::string& route, const fs::path& txt, const fs::path& htm) {
        const fs::path made = core::ToFsPath(folder / "made");
        fs::create_directories(made);
        if (route == "txt" || route == "htm") {
            const fs::path copy = made / (route == "txt" ? txt : htm).filename();
            fs::copy_file(route == "txt" ? txt : htm, copy);
            return core::FromFsPath(copy.string());
        }
        if (route == "zip") {
            bool keep = false;
            const std::string zip =
                core::FromFsPath((made / (txt.stem().string() + ".zip")).string());
            return ZipOneFile(core::FromFsPath(txt.string()), zip, keep) ? zip : "";
        }
        const std::string made_ = MakeWithSuite(htm, route, made);
        return made_.empty() ? "" : core::FromFsPath(made_);
    }
};

void Print(const std::string& route, const std::string& book, const Figures& f) {
    std::printf(
        "corpus %-4s %-8s words %6zu/%6zu (%.2f%%)  chapters %2zu/%2zu  titles %3zu (stray %zu)"
        "  paragraphs %5zu  one-common-word %zu  markers %zu  longest %zu\n",
        route.c_str(), book.c_str(), f.keptWords, f.sourceWords, f.Kept(), f.chaptersFound,
        f.chapters, f.titles, f.strayTitles, f.paragraphs, f.oneCommonWord, f.markers, f.longest);
    for (const std::string& t : f.stray) std::printf("    title not a heading: %.60s\n", t.c_str());
    std::fflush(stdout);
}

TEST_P(CorpusRoutes, BookKeepsItsWordsAndChapters) {
    const auto& [route, name] = GetParam();
    const std::string corpus = CorpusFolder();
    if (corpus.empty()) GTEST_SKIP() << "no corpus folder beside the repository";
    if (route != "txt" && route != "htm" && route != "zip" && office::SuiteProgram().empty())
        GTEST_SKIP() << "the office suite is not installed";
    const fs::path txt = fs::path(corpus) / (name + ".txt");
    const fs::path htm = fs::path(corpus) / (name + ".htm");
    std::string input = Input(route, txt, htm);
    ASSERT_FALSE(input.empty()) << "the " << route << " of " << name << " could not be made";

    core::Form1().NewFileOpening = true;
    FakeSurface surface;
    Show_book(input, surface);
    const Expected e = ExpectedFor(route, name);
    if (!e.opens) {
        EXPECT_FALSE(core::FileExists(core::CurrentBookFile()));
        return;
    }
    ASSERT_TRUE(core::FileExists(core::CurrentBookFile()))
        << ::testing::PrintToString(messages) << core::ReadWholeFile(core::Core().ErrorLogFile);

    const std::string html0 = core::ReadWholeFile(core::CurrentBookFile());
    const std::string htmText = ReadFs(htm);
    const bool fromText = route == "txt" || route == "zip";
    const std::string source = fromText ? ReadFs(txt) : PlainText(WithoutHead(htmText));
    const Figures f = Measure(BookNamed(name), html0, source, fromText ? source : htmText, htmText);
    Print(route, name, f);

    EXPECT_GE(f.Kept(), e.keptPercent);
    EXPECT_LE(f.chapters - f.chaptersFound, e.chaptersMissed);
    EXPECT_LE(f.strayTitles, e.strayTitles);
    EXPECT_EQ(f.oneCommonWord, 0u);
    EXPECT_EQ(f.markers, 0u);
    EXPECT_LE(f.longest, 20000u);
}

// The word-processor routes (htm, rtf, doc): the default "remove tables"
// setting drops the tables (the contents list, the songs and price lists of
// the colonel's book) in the markup cleaning; centred and bold paragraphs
// are heading candidates and a short paragraph in capitals far enough from
// the last title is a title (the paragraph formatter's keyword test).
// The plain-text routes (txt, zip, and pdf after its own steps): a line in
// capitals alone is a title by the plain-text engine's title test, the
// contents list's lines among them.
const Expected ExpectedFigures[] = {
    {"txt", "colonel", 99.0, 0, 33},
    {"txt", "katrine", 99.0, 1, 35},  // "PREFACE" stays in the paragraph after it
    {"htm", "colonel", 98.4, 0, 20},
    {"htm", "katrine", 99.0, 0, 15},
    {"rtf", "colonel", 98.4, 0, 20},
    {"rtf", "katrine", 99.0, 0, 15},
    {"doc", "colonel", 98.4, 0, 30},
    {"doc", "katrine", 99.0, 0, 15},
    {"pdf", "colonel", 99.0, 0, 29},
    {"pdf", "katrine", 99.0, 0, 14},
    // An archive given before the program made its work folders is refused
    // ("cannot make dir: ...UnpackedArchive").
    {"zip", "colonel", 99.0, 0, 33, true},
    {"zip", "katrine", 99.0, 1, 35, true},
};

Expected ExpectedFor(const std::string& route, const std::string& book) {
    for (const Expected& e : ExpectedFigures)
        if (route == e.route && book == e.book) return e;
    return {"", ""};
}
INSTANTIATE_TEST_SUITE_P(Routes, CorpusRoutes,
                         ::testing::Combine(::testing::Values("txt", "htm", "rtf", "doc", "pdf",
                                                              "zip"),
                                            ::testing::Values("colonel", "katrine")),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace mainwin::testing
