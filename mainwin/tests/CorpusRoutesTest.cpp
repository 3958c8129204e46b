// Real books through every road into the editor: the published .txt and .htm
// of each corpus novel, the .rtf, .doc and .pdf that the office suite makes of
// the .htm, a zip of the .txt, the Russian novel in its four encodings, and
// small texts of the shapes the novels lack (a dictionary, indented
// paragraphs with flush-left headings, quotations with their authors). Each
// book is opened as a person opens it and its html0 is measured: words kept,
// chapters found as titles, paragraphs of the source not glued into others,
// no stray one-word paragraphs, no marker characters, no run-away paragraph.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <thread>
#include <unordered_set>

#include "CorpusNovel.h"
#include "ExportReadBack.h"
#include "Fixture.h"
#include "ForeignLetters.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "convert/TextExport.h"
#include "convert/WordExport.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "core/StringHelpers.h"
#include "devwriters/PsionRun.h"
#include "iliad/IliadControls.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadState.h"
#include "iliad/IliadWord.h"
#include "mainwin/ArchiveInput.h"
#include "palmlit/PalmMake.h"
#include "platform/office/OfficeSuite.h"
#include "platform/office/PdfPrinter.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/MarkupEscape.h"
#include "platform/winapi/Process.h"
#include "rocket/RocketBook.h"
#include "textlib/TextPrimitives.h"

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

// The page without its tables (nested ones inside them), which the "remove
// tables" setting drops.
std::string WithoutTables(const std::string& html) {
    const std::string upper = core::UpperAscii(html);
    std::string out;
    size_t kept = 0, depth = 0, start = 0;
    for (size_t at = upper.find('<'); at != std::string::npos; at = upper.find('<', at + 1)) {
        if (upper.compare(at, 6, "<TABLE") == 0 && depth++ == 0) start = at;
        if (depth > 0 && upper.compare(at, 8, "</TABLE>") == 0 && --depth == 0) {
            out.append(html, kept, start - kept);
            kept = at + 8;
        }
    }
    out.append(html, kept, std::string::npos);
    return out;
}

std::string WithoutHead(const std::string& html) {
    const size_t body = core::FindNoCaseAscii(html, "<body");
    return body == std::string::npos ? html : html.substr(body);
}

// The texts between two block tags of a page; a line break inside a block
// parts it too when `atBreaks` (the book's empty paragraphs are breaks).
std::vector<std::string> Paragraphs(const std::string& html, bool atBreaks = true) {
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
                if (tag.rfind(block, 0) == 0 && (atBreaks || tag.rfind("BR", 0) != 0)) {
                    flush();
                    break;
                }
        }
        current += html[i];
    }
    flush();
    return pieces;
}

std::vector<std::string> Titles(const std::string& html, const std::string& id = "title") {
    std::vector<std::string> titles;
    const std::string open = "<SPAN id=" + id + ">";
    for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const size_t end = html.find("</SPAN>", at);
        titles.push_back(Normal(PlainText(html.substr(at, end - at))));
    }
    return titles;
}

// The titles, each with the subtitles that follow it before the next title
// (a chapter's number as its title, its name as the subtitle below).
std::vector<std::string> TitlesWithSubtitles(const std::string& html) {
    std::vector<std::string> titles;
    const std::string open = "<SPAN id=";
    for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const size_t name = at + open.size();
        const bool title = html.compare(name, 6, "title>") == 0;
        if (!title && (titles.empty() || html.compare(name, 9, "subtitle>") != 0)) continue;
        const std::string text = Normal(PlainText(html.substr(at, html.find("</SPAN>", at) - at)));
        if (title)
            titles.push_back(text);
        else if (!text.empty())
            titles.back() += (titles.back().empty() ? "" : " ") + text;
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
// The lines of a text, without their line ends.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::set<std::string> LoneWords(const std::string& source) {
    std::set<std::string> lone;
    for (const std::string& line : TextLines(source)) {
        const std::vector<std::string> w = Words(PlainText(line));
        if (w.size() == 1) lone.insert(w[0]);
    }
    return lone;
}

// The paragraphs of a plain text: its blocks between blank lines, or each of
// its lines where blank lines are few (a text of one paragraph a line).
std::vector<std::string> TextParagraphs(const std::string& text) {
    const std::vector<std::string> lines = TextLines(text);
    const size_t blank = static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [](const std::string& l) { return Normal(l).empty(); }));
    const bool lineParagraphs = blank * 10 < lines.size();
    std::vector<std::string> paragraphs;
    std::string current;
    for (const std::string& line : lines) {
        const bool empty = Normal(line).empty();
        if (!empty) current += line + " ";
        if ((empty || lineParagraphs) && !current.empty()) {
            paragraphs.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) paragraphs.push_back(current);
    return paragraphs;
}

// The paragraphs of a text of one paragraph a line: its lines with text.
std::vector<std::string> LineParagraphs(const std::string& text) {
    std::vector<std::string> paragraphs;
    for (const std::string& line : TextLines(text))
        if (!Normal(line).empty()) paragraphs.push_back(line);
    return paragraphs;
}

// The paragraphs of a hard-wrapped text whose paragraphs start with a deeper
// indent than its other lines; a blank line ends one too.
std::vector<std::string> IndentedParagraphs(const std::string& text) {
    const std::vector<std::string> lines = TextLines(text);
    // The margin of most lines; a paragraph's first line stands deeper.
    std::map<size_t, size_t> margins;
    for (const std::string& line : lines)
        if (!Normal(line).empty()) ++margins[line.find_first_not_of(' ')];
    size_t margin = 0;
    for (const auto& [m, count] : margins)
        if (count > margins[margin]) margin = m;
    std::vector<std::string> paragraphs;
    std::string current;
    for (const std::string& line : lines) {
        const bool empty = Normal(line).empty();
        if ((empty || line.find_first_not_of(' ') > margin) && !current.empty()) {
            paragraphs.push_back(current);
            current.clear();
        }
        if (!empty) current += line + " ";
    }
    if (!current.empty()) paragraphs.push_back(current);
    return paragraphs;
}

// The lines of the book's own contents list in its plain text: after the
// line "CONTENTS", each line with a column gap (three blanks inside it) up
// to the first line of text without one.
std::set<std::string> ContentsListLines(const std::string& text) {
    std::set<std::string> lines;
    bool inList = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = core::TrimBlanks(text.substr(start, end - start));
        start = end + 1;
        const std::string normal = Normal(line);
        if (!inList) {
            inList = normal == "CONTENTS";
            continue;
        }
        if (normal.empty()) continue;
        if (line.find("   ") == std::string::npos) break;
        lines.insert(normal);
    }
    return lines;
}

// The first words of a paragraph, as a key.
std::string Opening(const std::vector<std::string>& words, size_t from, size_t count) {
    std::string key;
    for (size_t i = from; i < from + count; ++i) key += words[i] + " ";
    return key;
}

// A paragraph of the source is glued into another when its first six words
// (all of them when it has fewer, two at least) stand inside a paragraph of
// the book and no paragraph of the book starts with them.
constexpr size_t OpeningWords = 6;

struct Glue {
    size_t paragraphs = 0;
    size_t glued = 0;
    std::vector<std::string> examples;
    double Percent() const { return paragraphs ? 100.0 * glued / paragraphs : 0; }
};

bool HasLetter(const std::string& word) {
    return std::any_of(word.begin(), word.end(),
                       [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
}

Glue MeasureGlue(const std::vector<std::string>& source, const std::vector<std::string>& book) {
    std::unordered_set<std::string> starts, inside;
    for (const std::string& p : book) {
        const std::vector<std::string> w = Words(p);
        for (size_t count = 2; count <= OpeningWords; ++count) {
            if (w.size() < count) break;
            starts.insert(Opening(w, 0, count));
            for (size_t at = 1; at + count <= w.size(); ++at) inside.insert(Opening(w, at, count));
        }
    }
    Glue g;
    for (const std::string& p : source) {
        const std::vector<std::string> w = Words(p);
        // A lone word or a figure ("$1.00") may stand anywhere.
        if (w.size() < 2 || std::none_of(w.begin(), w.end(), HasLetter)) continue;
        ++g.paragraphs;
        const std::string key = Opening(w, 0, std::min(w.size(), OpeningWords));
        if (starts.count(key) || !inside.count(key)) continue;
        ++g.glued;
        if (g.examples.size() < 5) g.examples.push_back(key);
    }
    return g;
}

// The lines of each heading shape of a book: how many its own text holds
// outside its printed contents list, and how many the book gives as titles,
// as subtitles and as plain paragraphs.
struct ShapeCount {
    std::string shape;
    size_t inText = 0, titles = 0, subtitles = 0, plain = 0;
};

struct Figures {
    size_t sourceWords = 0;
    size_t keptWords = 0;
    size_t chapters = 0;
    size_t chaptersFound = 0;
    std::vector<std::string> missed;
    size_t titles = 0;
    size_t strayTitles = 0;
    std::vector<std::string> stray;
    std::vector<std::string> contentsTitles;
    std::vector<std::string> numberTitles;
    size_t paragraphs = 0;
    size_t oneCommonWord = 0;
    size_t markers = 0;
    size_t longest = 0;
    Glue glue;
    std::vector<ShapeCount> shapes;
    size_t verseLines = 0, verseKept = 0;
    // The paragraphs of wrapped prose of the source, and those of them the
    // book parts (its lines not joined into one paragraph).
    size_t prose = 0;
    std::vector<std::string> proseParted;
    double Kept() const { return sourceWords ? 100.0 * keptWords / sourceWords : 0; }
    double VerseKept() const { return verseLines ? 100.0 * verseKept / verseLines : 100; }
};

size_t KeptWords(const std::vector<std::string>& source, const std::vector<std::string>& book) {
    std::map<std::string, long> left;
    for (const std::string& w : book) ++left[w];
    size_t kept = 0;
    for (const std::string& w : source)
        if (left[w]-- > 0) ++kept;
    return kept;
}

// The roman numeral of 1 to 89.
std::string Roman(int n) {
    static const char* tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX"};
    static const char* units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    return std::string(tens[n / 10]) + units[n % 10];
}

std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + Roman(i));
    return names;
}

// A book of the routes: where its text comes from and its chapter headings
// (upper-case Latin, the book's code page).
struct CorpusBook {
    std::string name;
    std::vector<std::string> chapters;
    // A fixture of the tests' data folder rather than a corpus book.
    std::string fixture;
    // The fixture is kept in UTF-8 and given as Windows-1251.
    bool russianFixture = false;
    // A Russian corpus book (measured in Windows-1251).
    bool russian = false;
    // The code page the corpus keeps the book in, as iconv names it.
    std::string codePage = "UTF-8";
    // A Western book in UTF-8, measured in Windows-1252 as the book holds it.
    bool western = false;
    // Its paragraphs start with a deeper indent than its other lines (a
    // hard-wrapped text) rather than standing one a line or between blank
    // lines.
    bool indentedParagraphs = false;
    // Its chapters and `sections` are its only headings: a play's speeches,
    // stage directions and notes, short and alone as some stand, are none.
    bool onlyChapters = false;
    // The headings of its parts beside the chapters (a play's cast list and
    // its notes).
    std::vector<std::string> sections = {};
    // The shapes of its headings, each a pattern of the line's words as
    // Normal gives them: every line of a shape is one kind of heading.
    std::vector<std::string> headingShapes = {};
    // A book of verse: every line of its stanzas stays a line.
    bool verse = false;
};

// The trimmed line is a chapter heading of a Russian corpus book: a roman
// numeral alone (a dot after it), "Глава" or "ГЛАВА" and one, or "Часть" and
// its number in words.
bool IsRussianHeading(const std::string& line) {
    static const std::regex numeral("^[IVXL]{1,7}\\.?$");
    for (const char* word : {"Глава ", "ГЛАВА "}) {
        const std::string w = core::AnsiText(word);
        if (line.rfind(w, 0) == 0 && std::regex_match(line.substr(w.size()), numeral)) return true;
    }
    const std::string part = core::AnsiText("Часть ");
    if (line.rfind(part, 0) == 0 && line.size() > part.size())
        return std::all_of(line.begin() + static_cast<std::ptrdiff_t>(part.size()), line.end(),
                           [](char c) { return static_cast<unsigned char>(c) >= 0xC0; });
    return std::regex_match(line, numeral);
}

// The chapter headings of a Russian corpus book, each as often as it stands
// (a collection's stories number their chapters anew).
std::vector<std::string> RussianChapters(const std::string& name) {
    const fs::path path = fs::path(CorpusFolder()) / (name + ".txt");
    std::vector<std::string> headings;
    for (const std::string& line : TextLines(winapi::Utf8ToSingleByte(ReadFs(path), 1251)))
        if (IsRussianHeading(core::TrimBlanks(line))) headings.push_back(core::TrimBlanks(line));
    return headings;
}

CorpusBook RussianBook(const std::string& name, bool indentedParagraphs = false) {
    CorpusBook book{name, RussianChapters(name), "", false};
    book.russian = true;
    book.indentedParagraphs = indentedParagraphs;
    return book;
}

const CorpusBook& BookNamed(const std::string& name) {
    static const std::vector<CorpusBook> books = [] {
        std::vector<CorpusBook> b;
        CorpusBook colonel{"colonel", Numbered("CHAPTER ", 16), "", false};
        colonel.headingShapes = {"CHAPTER [IVXL]+\\.?"};
        b.push_back(colonel);
        CorpusBook katrine{"katrine", Numbered("", 28), "", false};
        katrine.chapters.insert(katrine.chapters.begin(), "PREFACE");
        katrine.headingShapes = {"[IVXL]+"};
        b.push_back(katrine);
        CorpusBook kapitan{"kapitan", Numbered(core::AnsiText("ГЛАВА "), 14), "", false};
        kapitan.chapters.push_back(core::AnsiText("ПРОПУЩЕННАЯ ГЛАВА"));
        kapitan.russian = true;
        kapitan.headingShapes = {core::AnsiText("ГЛАВА [IVXL]+")};
        b.push_back(kapitan);
        CorpusBook dictionary{"dictionary", {}, "HouseholdWords.txt", false};
        for (const char* letter : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K",
                                   "L", "M", "N", "O", "P", "R", "S", "T", "U", "V", "W"})
            dictionary.chapters.push_back(letter);
        b.push_back(dictionary);
        CorpusBook indented{"indented", {}, "IndentedChapters.txt", true};
        for (int i = 1; i <= 15; ++i)
            indented.chapters.push_back(core::AnsiText("Глава ") + std::to_string(i));
        b.push_back(indented);
        b.push_back({"quotations", {}, "Quotations.txt", false});
        if (!CorpusFolder().empty()) {
            for (const char* name : {"igrok", "dikanka", "kazaki"}) b.push_back(RussianBook(name));
            b.push_back(RussianBook("kto", true));
            CorpusBook play{"sestry", {}, "", false};
            for (const char* act : {"первое", "второе", "третье", "четвертое"})
                play.chapters.push_back(core::AnsiText("Действие ") + core::AnsiText(act));
            play.russian = play.onlyChapters = true;
            play.sections = {core::AnsiText("Действующие лица"), core::AnsiText("Примечания")};
            b.push_back(play);
            CorpusBook letters{"frankenstein", {}, "", false};
            for (int i = 1; i <= 4; ++i) letters.chapters.push_back("LETTER " + std::to_string(i));
            for (int i = 1; i <= 24; ++i)
                letters.chapters.push_back("CHAPTER " + std::to_string(i));
            letters.western = true;
            letters.headingShapes = {"Letter [0-9]+", "Chapter [0-9]+"};
            b.push_back(letters);
            CorpusBook poem{"ruslan", {}, "", false};
            for (const char* canto : {"первая", "вторая", "третия", "четвёртая", "пятая", "шестая"})
                poem.chapters.push_back(core::AnsiText("Песнь ") + core::AnsiText(canto));
            poem.chapters.push_back(core::AnsiText("Эпилог"));
            poem.russian = true;
            poem.codePage = "CP1251";
            poem.headingShapes = {core::AnsiText("Песнь [^ ]+")};
            poem.verse = true;
            b.push_back(poem);
            // A Spanish novel in its own Western page: "-I-" over each
            // chapter, its name on a line below.
            CorpusBook spanish{"marianela", Numbered("", 22), "", false};
            spanish.western = true;
            spanish.codePage = "ISO-8859-1";
            spanish.headingShapes = {"-[IVXL]+-"};
            b.push_back(spanish);
            // Three series of poems in books ("I. LIFE."), each poem under
            // its number ("I.", "II." ...).
            CorpusBook poems{"dickinson", {}, "", false};
            for (int series = 0; series < 3; ++series)
                for (const char* name : {"I LIFE", "II LOVE", "III NATURE", "IV TIME AND ETERNITY"})
                    poems.chapters.push_back(name);
            poems.western = true;
            poems.codePage = "ISO-8859-1";
            poems.headingShapes = {"[IVXLC]+\\.", "[IV]+\\. [A-Z ]+\\."};
            poems.verse = true;
            b.push_back(poems);
        }
        return b;
    }();
    for (const CorpusBook& b : books)
        if (b.name == name) return b;
    return books.front();
}

// The headings a title may be made of: the page's headings when the book
// has a page, else its chapters and the lines of the text that stand alone
// between blank lines (a text's own title and author lines).
std::set<std::string> AllowedHeadings(const CorpusBook& book, const std::string& htm,
                                      const std::string& text) {
    if (!htm.empty()) return SourceHeadings(htm);
    std::set<std::string> headings;
    for (const std::string& chapter : book.chapters) headings.insert(Normal(chapter));
    for (const std::string& section : book.sections) headings.insert(Normal(section));
    if (book.onlyChapters) return headings;
    for (const std::string& p : TextParagraphs(text))
        if (p.find('\n') == std::string::npos && Words(p).size() <= 8) headings.insert(Normal(p));
    return headings;
}

// The lines of the book's own text, between the publisher's header and
// footer marks ("*** START OF ...", "*** END OF ..."), all when it has none.
std::vector<std::string> OwnLines(const std::string& text) {
    std::vector<std::string> lines = TextLines(text);
    auto mark = [&](const char* word) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            const std::string t = core::UpperAscii(core::TrimBlanks(l));
            return t.rfind("***", 0) == 0 && t.find(word) != std::string::npos;
        });
    };
    const auto end = mark("END OF");
    if (end != lines.end()) lines.erase(end, lines.end());
    const auto start = mark("START OF");
    if (start != lines.end()) lines.erase(lines.begin(), start + 1);
    return lines;
}

// A block of the text between blank lines is a stanza when it holds two
// lines or more, each short.
bool IsStanza(const std::vector<std::string>& block) {
    constexpr size_t LongestVerseLine = 50;
    return block.size() >= 2 && std::all_of(block.begin(), block.end(), [](const std::string& l) {
               return l.size() <= LongestVerseLine;
           });
}

// The blocks of the lines between blank lines, each line trimmed (its
// margin kept when `margins`).
std::vector<std::vector<std::string>> Blocks(const std::vector<std::string>& lines,
                                             bool margins = false) {
    std::vector<std::vector<std::string>> blocks(1);
    for (const std::string& line : lines) {
        std::string t = core::TrimBlanks(line);
        if (margins && !t.empty()) t = line.substr(0, line.find_last_not_of(" \t\r") + 1);
        if (!Normal(t).empty())
            blocks.back().push_back(t);
        else if (!blocks.back().empty())
            blocks.emplace_back();
    }
    if (blocks.back().empty()) blocks.pop_back();
    return blocks;
}

// The lines of verse of the text: the lines of its stanzas.
std::vector<std::string> VerseLines(const std::string& text) {
    std::vector<std::string> verse;
    for (const auto& block : Blocks(OwnLines(text)))
        if (IsStanza(block)) verse.insert(verse.end(), block.begin(), block.end());
    return verse;
}

// The paragraphs of wrapped prose of a text whose blank lines part its
// paragraphs: its blocks of two lines or more that are no stanza, each as
// Normal gives it; none for a text of one paragraph a line.
std::vector<std::string> WrappedProse(const std::string& text) {
    const std::vector<std::string> lines = TextLines(text);
    const size_t blank = static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [](const std::string& l) { return Normal(l).empty(); }));
    std::vector<std::string> prose;
    if (blank * 10 < lines.size()) return prose;
    for (const auto& block : Blocks(lines, true)) {
        if (block.size() < 2 || IsStanza(block)) continue;
        // A line set apart by its margin (a quotation's author) is none.
        if (std::any_of(block.begin(), block.end(),
                        [](const std::string& l) { return l.front() == ' ' || l.front() == '\t'; }))
            continue;
        std::string joined;
        for (const std::string& line : block) joined += line + " ";
        prose.push_back(Normal(joined));
    }
    return prose;
}

struct Source {
    // The words and the paragraphs the book must keep, and its headings.
    std::string text;
    std::vector<std::string> paragraphs;
    std::set<std::string> headings;
    // The lines of the source, for the words that stand alone on one.
    std::string lines;
    // The lines of the book's contents list, which are no titles nor subtitles.
    std::set<std::string> contentsLines;
    // The lines of the book's own text, trimmed.
    std::vector<std::string> ownLines;
    // Its lines of verse, as Normal gives them.
    std::vector<std::string> verseLines;
    // Its paragraphs of wrapped prose, as Normal gives them.
    std::vector<std::string> prose;
};

// A Western book's letters that the book's page lacks stand as references
// ("&#233;"): as the letters of the Western page, as its source holds them.
std::string WesternLetters(const std::string& html) {
    std::string out;
    out.reserve(html.size());
    for (size_t i = 0; i < html.size(); ++i) {
        const size_t semi = html.compare(i, 2, "&#") == 0 ? html.find(';', i) : std::string::npos;
        if (semi != std::string::npos && semi - i == 5) {
            const int code = std::atoi(html.c_str() + i + 2);
            if (code >= 0xC0 && code <= 0xFF) {
                out += static_cast<char>(code);
                i = semi;
                continue;
            }
        }
        out += html[i];
    }
    return out;
}

// A text as its words and signs stand, blanks collapsed and trimmed.
std::string Bare(const std::string& text) {
    std::string out;
    for (char c : PlainText(text)) {
        const bool blank = c == ' ' || c == '\xA0' || c == '\r' || c == '\n' || c == '\t';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

bool OfAnyShape(const std::string& line, const std::vector<std::regex>& shapes) {
    return std::any_of(shapes.begin(), shapes.end(),
                       [&](const std::regex& r) { return std::regex_match(line, r); });
}

// The lines of the book's printed contents list that name its headings:
// below its "CONTENTS", the lines of a heading shape or of a column gap, up
// to one that names a heading it named already (the first chapter).
std::set<size_t> ShapeContents(const std::vector<std::string>& lines,
                               const std::vector<std::regex>& shapes) {
    std::set<size_t> list;
    size_t at = 0;
    while (at < lines.size() && Normal(lines[at]) != "CONTENTS" &&
           Normal(lines[at]) != "TABLE OF CONTENTS")
        ++at;
    std::set<std::string> named;
    for (++at; at < lines.size(); ++at) {
        if (lines[at].empty()) continue;
        if (named.count(lines[at]) ||
            (!OfAnyShape(lines[at], shapes) && lines[at].find("   ") == std::string::npos))
            break;
        named.insert(lines[at]);
        list.insert(at);
    }
    return list;
}

// The lines of each heading shape: in the text (outside its contents list)
// and in the book, by kind.
void MeasureShapes(const CorpusBook& book, const std::string& body, const Source& src, Figures& f) {
    std::vector<std::regex> shapes;
    for (const std::string& shape : book.headingShapes) shapes.emplace_back(shape);
    const std::set<size_t> contents = ShapeContents(src.ownLines, shapes);
    std::vector<std::string> titles, subtitles, paragraphs;
    auto spans = [&](const std::string& id, std::vector<std::string>& to) {
        const std::string open = "<SPAN id=" + id + ">";
        for (size_t at = body.find(open); at != std::string::npos; at = body.find(open, at + 1))
            to.push_back(Bare(body.substr(at, body.find("</SPAN>", at) - at)));
    };
    spans("title", titles);
    spans("subtitle", subtitles);
    for (const std::string& p : Paragraphs(body)) paragraphs.push_back(Bare(p));
    for (size_t i = 0; i < shapes.size(); ++i) {
        const std::regex& shape = shapes[i];
        ShapeCount c{book.headingShapes[i]};
        size_t listed = 0;
        for (size_t line = 0; line < src.ownLines.size(); ++line) {
            if (!std::regex_match(src.ownLines[line], shape)) continue;
            ++(contents.count(line) ? listed : c.inText);
        }
        for (const std::string& t : titles) c.titles += std::regex_match(t, shape);
        for (const std::string& t : subtitles) c.subtitles += std::regex_match(t, shape);
        for (const std::string& p : paragraphs) c.plain += std::regex_match(p, shape);
        // A heading is a paragraph of the book too, and so is each entry of
        // the contents list.
        c.plain -= std::min(c.plain, c.titles + c.subtitles + listed);
        f.shapes.push_back(c);
    }
}

// A paragraph of wrapped prose is parted when the book's paragraph that
// opens with its words holds only a part of it (one glued into another is
// the glue's figure).
void MeasureProse(const std::vector<std::string>& prose, const std::vector<std::string>& book,
                  Figures& f) {
    std::unordered_map<std::string, std::vector<std::string>> byOpening;
    for (const std::string& p : book) {
        const std::string normal = Normal(p);
        const std::vector<std::string> w = Words(p);
        if (w.size() >= 2)
            byOpening[Opening(w, 0, std::min(w.size(), OpeningWords))].push_back(normal);
    }
    for (const std::string& p : prose) {
        const std::vector<std::string> w = Words(p);
        const auto found = byOpening.find(Opening(w, 0, std::min(w.size(), OpeningWords)));
        if (found == byOpening.end()) continue;
        ++f.prose;
        const bool whole = std::any_of(found->second.begin(), found->second.end(),
                                       [&](const std::string& b) { return b.starts_with(p); });
        if (!whole) f.proseParted.push_back(p.substr(0, 60));
    }
}

Figures Measure(const CorpusBook& book, const std::string& html0, const Source& src) {
    Figures f;
    const std::set<std::string> lone = LoneWords(src.lines);
    const std::vector<std::string> source = Words(src.text);
    f.sourceWords = source.size();
    const std::string body = WithoutHead(book.western ? WesternLetters(html0) : html0);
    f.keptWords = KeptWords(source, Words(PlainText(body)));
    const std::vector<std::string> titles = Titles(body);
    f.titles = titles.size();
    f.chapters = book.chapters.size();
    // A heading that stands more than once (each story's "I") is found as
    // often as it stands.
    std::vector<bool> taken(titles.size(), false);
    for (const std::string& chapter : book.chapters) {
        const std::string heading = Normal(chapter);
        size_t t = 0;
        while (t < titles.size() && (taken[t] || !IsChapterTitle(titles[t], heading))) ++t;
        if (t < titles.size()) {
            taken[t] = true;
            ++f.chaptersFound;
        } else {
            f.missed.push_back(heading);
        }
    }
    // A number alone (a note's) is never a title.
    for (const std::string& t : titles)
        if (!t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(c); }))
            f.numberTitles.push_back(t);
    for (const std::string& t : titles)
        if (!MadeOfHeadings(t, src.headings)) f.stray.push_back(t);
    f.strayTitles = f.stray.size();
    for (const std::string& t : titles)
        if (src.contentsLines.count(t)) f.contentsTitles.push_back(t);
    for (const std::string& t : Titles(body, "subtitle"))
        if (src.contentsLines.count(t)) f.contentsTitles.push_back(t);
    const std::vector<std::string> paragraphs = Paragraphs(body);
    for (const std::string& p : paragraphs) {
        ++f.paragraphs;
        f.longest = std::max(f.longest, Normal(p).size());
        const std::vector<std::string> w = Words(p);
        if (w.size() == 1 && CommonWords().count(w[0]) && !lone.count(w[0])) ++f.oneCommonWord;
    }
    f.glue = MeasureGlue(src.paragraphs, paragraphs);
    MeasureShapes(book, body, src, f);
    std::unordered_set<std::string> kept;
    for (const std::string& p : paragraphs) kept.insert(Normal(p));
    f.verseLines = src.verseLines.size();
    for (const std::string& line : src.verseLines) f.verseKept += kept.count(line);
    MeasureProse(src.prose, paragraphs, f);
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
    double gluedPercent = 1.0;  // at most
};

Expected ExpectedFor(const std::string& route, const std::string& book);

// The exit code of a program run; -1 when it could not start or hung.
int RunProgram(const std::vector<std::string>& args, const std::string& folder) {
    // In a folder of its own: the imports move the current folder about.
    const int32_t pid = winapi::StartProcess(args, winapi::SwHide, folder);
    if (pid == 0) return -1;
    // The conversion ends by itself; the bound only stops a hung program.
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

// The office suite's own conversion of a page (or of another document the
// suite reads) into `format`, as the publisher of such a file would make it;
// the made file's path or "".
std::string MakeWithSuite(const fs::path& page, const std::string& format, const fs::path& out) {
    const std::string program = office::SuiteProgram();
    if (program.empty()) return "";
    const fs::path profile = out / "suite_profile";
    std::vector<std::string> args = {program, "-env:UserInstallation=file://" + profile.string(),
                                     "--headless", "--norestore"};
    if (page.extension() == ".htm") args.push_back("--infilter=HTML (StarWriter)");
    // A plain text is read as the corpus writes it, one paragraph a line.
    if (page.extension() == ".txt") args.push_back("--infilter=Text (encoded):UTF8,LF,,,");
    args.insert(args.end(), {"--convert-to", format, "--outdir", out.string(), page.string()});
    // The first start on a fresh profile asks to be started again.
    constexpr int RestartRequested = 81;
    if (RunProgram(args, out.string()) == RestartRequested) RunProgram(args, out.string());
    // "htm:HTML (StarWriter)" names its filter after the extension.
    const fs::path made = out / (page.stem().string() + "." + format.substr(0, format.find(':')));
    std::error_code ec;
    return fs::exists(made, ec) ? made.string() : "";
}

// The text in another encoding, as the system's iconv writes it; "" when it
// could not.
std::string MakeWithIconv(const fs::path& text, const std::string& from,
                          const std::string& encoding, const fs::path& out,
                          const std::string& route) {
    const fs::path made = out / (text.stem().string() + "." + route + ".txt");
    const std::vector<std::string> args = {"/usr/bin/iconv", "-f", from,          "-t",
                                           encoding,         "-o", made.string(), text.string()};
    std::error_code ec;
    return RunProgram(args, out.string()) == 0 && fs::exists(made, ec) ? made.string() : "";
}

using RouteCase = std::tuple<std::string, std::string>;  // route, book

// The page roads: "htm" the book's page (its own, or one made of its text
// where the corpus has none), "pre" its text as one preformatted block;
// each as it stands ("keep original format") and with "text" after it
// ("re-format completely").
bool IsPage(const std::string& route) {
    return route == "htm" || route == "htmtext" || route == "pre" || route == "pretext";
}

bool Reformats(const std::string& route) {
    return IsPage(route) && route.ends_with("text");
}

bool FromText(const std::string& route) {
    return !IsPage(route) && route != "rtf" && route != "doc" && route != "pdf";
}

bool NeedsSuite(const std::string& route) {
    return route == "rtf" || route == "doc" || route == "pdf" || route == "htm" || route == "pre";
}

// The book's text in UTF-8, as a page made of it declares it.
std::string TextAsUtf8(const std::string& bytes, const std::string& codePage) {
    if (codePage == "ISO-8859-1") return winapi::SingleByteToUtf8(bytes, 28591);
    if (codePage == "CP1251") return winapi::SingleByteToUtf8(bytes, 1251);
    return bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
}

// How a page made of a text lays it out: each block between blank lines a
// paragraph (each line where blank lines are few), a stanza's lines parted
// by line breaks; or the whole text preformatted; or the paragraphs with
// the publisher's header as one paragraph of lines, with its labels in
// bold, or as divisions.
enum class PageShape { Paragraphs, Preformatted, HeaderLines, BoldLabels, Divisions };

// The line's label ("Title:", "Author:") in bold.
std::string BoldLabel(const std::string& line) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon > 12 || line.find(' ') < colon) return line;
    return "<b>" + line.substr(0, colon + 1) + "</b>" + line.substr(colon + 1);
}

std::string ParagraphsOfText(const std::vector<std::string>& lines, PageShape shape) {
    const size_t blank = static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [](const std::string& l) { return Normal(l).empty(); }));
    const bool lineParagraphs = blank * 10 < lines.size();
    const char* open = shape == PageShape::Divisions ? "<div>" : "<p>";
    const char* close = shape == PageShape::Divisions ? "</div>\n\n" : "</p>\n\n";
    // The publisher's header: the lines above its start mark.
    const auto start = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("*** START") != std::string::npos || l.find("***START") != std::string::npos;
    });
    size_t headerLines = shape == PageShape::HeaderLines && start != lines.end()
                             ? static_cast<size_t>(start - lines.begin()) + 1
                             : 0;
    std::string body;
    if (headerLines > 0) {
        body += open;
        for (size_t i = 0; i < headerLines; ++i)
            body += winapi::EscapeMarkup(core::TrimBlanks(lines[i])) + "<br />\n";
        body += close;
    }
    std::vector<std::string> block;
    auto flush = [&] {
        if (block.empty()) return;
        const char* parting = IsStanza(block) ? "<br />\n" : "\n";
        body += open;
        for (size_t i = 0; i < block.size(); ++i) {
            const std::string escaped = winapi::EscapeMarkup(block[i]);
            body += (i ? parting : "") +
                    (shape == PageShape::BoldLabels ? BoldLabel(escaped) : escaped);
        }
        body += close;
        block.clear();
    };
    for (size_t i = headerLines; i < lines.size(); ++i) {
        const std::string t = core::TrimBlanks(lines[i]);
        if (!t.empty()) block.push_back(t);
        if (t.empty() || lineParagraphs) flush();
    }
    flush();
    return body;
}

// A page of the book's text (UTF-8): its first line the page's title.
std::string PageOfText(const std::string& utf8, PageShape shape) {
    const std::vector<std::string> lines = TextLines(utf8);
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return !Normal(l).empty(); });
    std::string page =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" "
        "content=\"text/html; charset=UTF-8\" />\n<title>" +
        (first == lines.end() ? "" : winapi::EscapeMarkup(core::TrimBlanks(*first))) +
        "</title>\n</head>\n<body>\n";
    if (shape == PageShape::Preformatted) {
        page += "<pre>\n";
        for (const std::string& line : lines) page += winapi::EscapeMarkup(line) + "\n";
        page += "</pre>\n";
    } else {
        page += ParagraphsOfText(lines, shape);
    }
    return page + "</body>\n</html>\n";
}

// The encodings the Russian novel comes in, by route name.
const std::map<std::string, std::string>& Encodings() {
    static const std::map<std::string, std::string> e = {
        {"cp1251", "CP1251//TRANSLIT"}, {"koi8r", "KOI8-R//TRANSLIT"},
        {"cp866", "CP866//TRANSLIT"},   {"utf16", "UTF-16"},
        {"utf16be", "UTF-16BE"},        {"cp1252", "CP1252//TRANSLIT"}};
    return e;
}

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
        made = core::ToFsPath(folder / "made");
        fs::create_directories(made);
    }
    void TearDown() override {
        ResetImporters();
        MainwinTest::TearDown();
    }
    // The plain text of the book in UTF-8 (or in its own code page).
    fs::path Text(const CorpusBook& book) const {
        if (book.fixture.empty()) return fs::path(CorpusFolder()) / (book.name + ".txt");
        return fs::path(FC_TEST_DATA) / book.fixture;
    }
    // The input of the route, made in the program folder.
    std::string Input(const std::string& route, const CorpusBook& book) {
        const fs::path txt = Text(book);
        const fs::path htm = fs::path(CorpusFolder()) / (book.name + ".htm");
        std::string input;
        if (IsPage(route) && (route.starts_with("pre") || !fs::exists(htm))) {
            const std::string utf8 = TextAsUtf8(ReadFs(txt), book.codePage);
            const fs::path page = made / (book.name + ".htm");
            core::WriteWholeFile(
                core::FromFsPath(page.string()),
                PageOfText(utf8, route.starts_with("pre") ? PageShape::Preformatted
                                                          : PageShape::Paragraphs));
            input = page.string();
        } else if (IsPage(route)) {
            const fs::path copy = made / htm.filename();
            fs::copy_file(htm, copy);
            input = copy.string();
        } else if (route == "utf8" && book.codePage != "UTF-8") {
            input = MakeWithIconv(txt, book.codePage, "UTF-8", made, route);
        } else if (Encodings().count(route)) {
            input = MakeWithIconv(txt, book.codePage, Encodings().at(route), made, route);
        } else if (route == "zip") {
            bool keep = false;
            const std::string zip =
                core::FromFsPath((made / (txt.stem().string() + ".zip")).string());
            input = ZipOneFile(core::FromFsPath(txt.string()), zip, keep) ? zip : "";
        } else if (book.russianFixture) {
            input = MakeWithIconv(txt, book.codePage, "CP1251", made, route);
        } else if (route == "txt" || route == "utf8") {
            const fs::path copy = made / txt.filename();
            fs::copy_file(txt, copy);
            input = copy.string();
        } else if (NeedsSuite(route) && !fs::exists(htm)) {
            // A book with no web page is printed (or made a document) from
            // its text, one paragraph of the document a line.
            const std::string utf8 = book.codePage == "UTF-8"
                                         ? txt.string()
                                         : MakeWithIconv(txt, book.codePage, "UTF-8", made, "utf8");
            input = utf8.empty() ? "" : MakeWithSuite(utf8, route, made);
        } else {
            input = MakeWithSuite(htm, route, made);
        }
        return input.empty() ? "" : core::FromFsPath(input);
    }
    // What the book must keep, in the code page of the book.
    Source SourceOf(const std::string& route, const CorpusBook& book) const {
        Source s;
        const std::string utf8 = ReadFs(Text(book));
        const bool russian = book.russian || book.russianFixture;
        // A Western book kept in its own page is measured as it stands.
        const std::string text =
            russian && book.codePage == "UTF-8"        ? winapi::Utf8ToSingleByte(utf8, 1251)
            : book.western && book.codePage == "UTF-8" ? winapi::Utf8ToSingleByte(utf8, 1252)
                                                       : utf8;
        // A page made of the text is measured against the text.
        const std::string htm = book.fixture.empty() && !route.starts_with("pre")
                                    ? ReadFs(fs::path(CorpusFolder()) / (book.name + ".htm"))
                                    : "";
        if (FromText(route) || htm.empty()) {
            s.text = s.lines = text;
            s.paragraphs = book.indentedParagraphs ? IndentedParagraphs(text)
                           : book.russian          ? LineParagraphs(text)
                                                   : TextParagraphs(text);
        } else {
            // The word-processor routes drop the tables by the default setting.
            const bool tablesGo = route != "pdf" && core::Settings().RemoveTables == 1;
            const std::string page = WithoutHead(tablesGo ? WithoutTables(htm) : htm);
            s.text = PlainText(page);
            s.lines = htm;
            // A table's cells are no paragraphs (a printed row is one line).
            s.paragraphs = Paragraphs(WithoutHead(WithoutTables(htm)), false);
        }
        s.headings = AllowedHeadings(book, htm, text);
        s.contentsLines = ContentsListLines(text);
        for (const std::string& line : OwnLines(text)) s.ownLines.push_back(Bare(line));
        if (book.verse)
            for (const std::string& line : VerseLines(text)) s.verseLines.push_back(Normal(line));
        // (A book of one paragraph a line has no wrapped prose.)
        if (s.lines == text && !book.russian && !book.indentedParagraphs)
            s.prose = WrappedProse(text);
        return s;
    }
    // The book opened as a person opens it: its html0, "" when none was
    // made. FC_KEEP_BOOK=<dir> keeps it there under `keep`.
    std::string OpenAndKeep(std::string input, const std::string& keep) {
        NoDocumentSurface surface;
        core::BookOpening brought{input, core::OpeningMode::NewFile};
        Show_book(core::Session(), brought, surface);
        if (!core::FileExists(core::CurrentBookFile())) return "";
        const std::string html0 = core::ReadWholeFile(core::CurrentBookFile());
        if (const char* dir = std::getenv("FC_KEEP_BOOK"))
            core::WriteWholeFile(core::FromFsPath(std::string(dir) + "/" + keep), html0);
        return html0;
    }
    fs::path made;
};

void Print(const std::string& route, const std::string& book, const Figures& f) {
    std::printf(
        "corpus %-6s %-10s words %6zu/%6zu (%.2f%%)  chapters %2zu/%2zu  titles %3zu (stray %zu)"
        "  paragraphs %5zu  glued %zu/%zu (%.2f%%)  one-common-word %zu  markers %zu  longest "
        "%zu\n",
        route.c_str(), book.c_str(), f.keptWords, f.sourceWords, f.Kept(), f.chaptersFound,
        f.chapters, f.titles, f.strayTitles, f.paragraphs, f.glue.glued, f.glue.paragraphs,
        f.glue.Percent(), f.oneCommonWord, f.markers, f.longest);
    for (const std::string& t : f.missed)
        std::printf("    chapter not a title: %.60s\n", t.c_str());
    for (const std::string& t : f.stray) std::printf("    title not a heading: %.60s\n", t.c_str());
    for (const std::string& t : f.contentsTitles)
        std::printf("    title or subtitle from the contents list: %.60s\n", t.c_str());
    for (const std::string& t : f.glue.examples)
        std::printf("    glued into another paragraph: %.60s\n", t.c_str());
    if (!f.numberTitles.empty())
        std::printf("    %zu numbers alone as titles, the first %s\n", f.numberTitles.size(),
                    f.numberTitles.front().c_str());
    for (const ShapeCount& c : f.shapes)
        std::printf("    heading shape %s: %zu in the text, %zu titles, %zu subtitles, %zu plain\n",
                    c.shape.c_str(), c.inText, c.titles, c.subtitles, c.plain);
    if (f.verseLines > 0)
        std::printf("    verse lines kept as lines %zu/%zu (%.1f%%)\n", f.verseKept, f.verseLines,
                    f.VerseKept());
    if (f.prose > 0)
        std::printf("    paragraphs of wrapped prose parted %zu/%zu\n", f.proseParted.size(),
                    f.prose);
    for (size_t i = 0; i < f.proseParted.size() && i < 5; ++i)
        std::printf("    parted: %s\n", f.proseParted[i].c_str());
    std::fflush(stdout);
}

// Every line of a heading shape of the book is a heading of one kind, each
// once (the contents list's lines naming them are none), and every line of
// its verse stays a line.
void ExpectShapesHeld(const Figures& f) {
    for (const ShapeCount& c : f.shapes) {
        SCOPED_TRACE("heading shape " + c.shape);
        EXPECT_EQ(c.titles + c.subtitles, c.inText);
        EXPECT_TRUE(c.titles == 0 || c.subtitles == 0);
        EXPECT_EQ(c.plain, 0u);
    }
    EXPECT_GE(f.VerseKept(), 95.0);
}

TEST_P(CorpusRoutes, BookKeepsItsWordsChaptersAndParagraphs) {
    const auto& [route, name] = GetParam();
    const CorpusBook& book = BookNamed(name);
    if (book.fixture.empty() && CorpusFolder().empty())
        GTEST_SKIP() << "no corpus folder beside the repository";
    if (NeedsSuite(route) && office::SuiteProgram().empty())
        GTEST_SKIP() << "the office suite is not installed";
    std::string input = Input(route, book);
    ASSERT_FALSE(input.empty()) << "the " << route << " of " << name << " could not be made";
    if (Reformats(route)) {
        core::Settings().KeepBookFormat = false;
        core::Settings().ReformatHTML = true;
    }

    NoDocumentSurface surface;
    core::BookOpening brought{input, core::OpeningMode::NewFile};
    Show_book(core::Session(), brought, surface);
    ASSERT_TRUE(core::FileExists(core::CurrentBookFile()))
        << ::testing::PrintToString(messages) << core::ReadWholeFile(core::Core().ErrorLogFile);

    const std::string html0 = core::ReadWholeFile(core::CurrentBookFile());
    // FC_KEEP_BOOK=<dir> keeps every route's book there to be looked at.
    if (const char* keep = std::getenv("FC_KEEP_BOOK"))
        core::WriteWholeFile(
            core::FromFsPath(std::string(keep) + "/" + route + "_" + name + ".html0"), html0);
    const Figures f = Measure(book, html0, SourceOf(route, book));
    Print(route, name, f);

    const Expected e = ExpectedFor(route, name);
    EXPECT_GE(f.Kept(), e.keptPercent);
    EXPECT_LE(f.chapters - f.chaptersFound, e.chaptersMissed);
    EXPECT_LE(f.strayTitles, e.strayTitles);
    // The book's own contents list names the chapters; none of its lines is
    // a title or a subtitle.
    EXPECT_TRUE(f.contentsTitles.empty()) << f.contentsTitles.front();
    // The PDF route's own lines (a year alone on a page) are its own matter.
    if (route != "pdf") {
        EXPECT_TRUE(f.numberTitles.empty()) << f.numberTitles.front();
    }
    EXPECT_LE(f.glue.Percent(), e.gluedPercent);
    EXPECT_EQ(f.oneCommonWord, 0u);
    EXPECT_EQ(f.markers, 0u);
    EXPECT_LE(f.longest, 20000u);
    // The engine's own end line is no line of any book.
    EXPECT_EQ(html0.find("AAA ERT TYU"), std::string::npos);
    ExpectShapesHeld(f);
    // A page made of a text joins its wrapped prose as the text's road does
    // (a poem of longer lines, a letter's greeting and closing stand apart).
    if (IsPage(route)) {
        EXPECT_LE(10 * f.proseParted.size(), f.prose);
    }
}

// The word-processor routes (htm, rtf, doc): the default "remove tables"
// setting drops the tables (the contents list, the songs and price lists of
// the colonel's book) in the markup cleaning, and the source is measured
// without them; centred and bold paragraphs are heading candidates and a
// short paragraph in capitals far enough from the last title is a title (the
// paragraph formatter's keyword test). The plain-text routes (txt, zip, and
// pdf after its own steps): a line in capitals alone is a title by the
// plain-text engine's title test (a publisher's lists, a dedication), but
// not a line of the book's contents list.
const Expected ExpectedFigures[] = {
    {"txt", "colonel", 99.0, 0, 32},
    {"txt", "katrine", 99.0, 0, 18},
    {"htm", "colonel", 99.0, 0, 20},
    {"htm", "katrine", 99.0, 0, 15},
    // Re-formatted completely, a short line alone between two stanzas of
    // the play in the novel (a stage direction, "(Sings.)") is a title by
    // the text engine's rules for such lines, and so is "(Trade Mark)"
    // below the book's name.
    {"htmtext", "colonel", 99.0, 0, 7},
    // A page of the Russian novel's paragraphs through the office suite:
    // the missing chapter's heading in capitals under the appendix's title
    // is its subtitle by the paragraph formatter's test (a title close
    // above it). The poem's "Эпилог" alone among its lines is a title by the
    // title keyword list, which the tests' program folder does not hold.
    {"htm", "kapitan", 99.0, 1, 2},
    {"htm", "ruslan", 99.0, 1, 2},
    {"rtf", "colonel", 99.0, 0, 20},
    {"rtf", "katrine", 99.0, 0, 15},
    {"doc", "colonel", 99.0, 0, 30},
    {"doc", "katrine", 99.0, 0, 15},
    // Each printed line of the PDF stands alone before its paragraph is
    // rebuilt, so that a line in capitals alone (a publisher's list of
    // titles) is a title as in the plain-text route.
    {"pdf", "colonel", 99.0, 0, 36},
    {"pdf", "katrine", 99.0, 0, 18},
    {"zip", "colonel", 99.0, 0, 32},
    {"zip", "katrine", 99.0, 0, 18},
    {"utf8", "kapitan", 99.0, 0, 2},
    {"cp1251", "kapitan", 99.0, 0, 2},
    // KOI8-R and code page 866 write guillemets "<<" and ">>": no quotation
    // is taken for a tag.
    {"koi8r", "kapitan", 99.9, 0, 2},
    {"cp866", "kapitan", 99.9, 0, 2},
    {"koi8r", "igrok", 99.9, 0, 2},
    {"cp866", "igrok", 99.9, 0, 2},
    {"utf16", "kapitan", 99.0, 0, 2},
    {"utf16be", "kapitan", 99.0, 0, 2},
    // The play's acts, its cast list and its notes are its only titles.
    {"utf8", "sestry", 99.0, 0, 0},
    {"cp1251", "sestry", 99.0, 0, 0},
    {"koi8r", "sestry", 99.0, 0, 0},
    {"cp866", "sestry", 99.0, 0, 0},
    // A book of one paragraph a line printed from its text: a paragraph
    // whose last printed line runs to the margin goes on into the next on
    // the page, as nothing parts them there.
    {"pdf", "igrok", 99.0, 0, 2, 6.0},
    {"pdf", "dikanka", 99.0, 0, 2, 3.0},
    {"pdf", "kto", 99.0, 0, 2, 5.5},
    {"pdf", "sestry", 99.0, 0, 0, 2.0},
    {"txt", "dictionary", 99.0, 0, 0},
    {"txt", "indented", 99.0, 0, 0},
    {"txt", "quotations", 99.0, 0, 0},
};

Expected ExpectedFor(const std::string& route, const std::string& book) {
    for (const Expected& e : ExpectedFigures)
        if (route == e.route && book == e.book) return e;
    return {"", ""};
}

std::string CaseName(const ::testing::TestParamInfo<RouteCase>& info) {
    return std::get<0>(info.param) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(Routes, CorpusRoutes,
                         ::testing::Combine(::testing::Values("txt", "htm", "htmtext", "rtf", "doc",
                                                              "pdf", "zip"),
                                            ::testing::Values("colonel", "katrine")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Encodings, CorpusRoutes,
                         ::testing::Combine(::testing::Values("utf8", "cp1251", "koi8r", "utf16",
                                                              "utf16be"),
                                            ::testing::Values("kapitan")),
                         CaseName);
// Russian books of one paragraph a line beside blank lines (notes, scattered
// gaps), of a blank line between paragraphs, hard-wrapped with indented
// paragraphs, and a play, in the code pages Russian texts come in.
INSTANTIATE_TEST_SUITE_P(RussianPages, CorpusRoutes,
                         ::testing::Combine(::testing::Values("utf8", "cp1251", "koi8r", "cp866"),
                                            ::testing::Values("igrok", "dikanka", "kazaki", "kto",
                                                              "sestry", "ruslan")),
                         CaseName);
// A poem in verse printed from its text: every line stays a line.
INSTANTIATE_TEST_SUITE_P(Verse, CorpusRoutes,
                         ::testing::Combine(::testing::Values("pdf"), ::testing::Values("ruslan")),
                         CaseName);
// An English novel of letters in UTF-8 with a byte-order mark and CR LF line
// ends, and in a Western code page.
INSTANTIATE_TEST_SUITE_P(Letters, CorpusRoutes,
                         ::testing::Combine(::testing::Values("txt", "cp1252", "doc", "pdf"),
                                            ::testing::Values("frankenstein")),
                         CaseName);
// The Russian books printed from their text. (The office suite's documents
// of a text come in through the plain-text engine as the text does: the
// novels above meet them.)
INSTANTIATE_TEST_SUITE_P(RussianDocuments, CorpusRoutes,
                         ::testing::Combine(::testing::Values("pdf"),
                                            ::testing::Values("kapitan", "igrok", "dikanka",
                                                              "kazaki", "kto", "sestry")),
                         CaseName);
// Western books of kinds the others lack, in their own page and in the
// others, and through the office suite's documents of their text.
INSTANTIATE_TEST_SUITE_P(Western, CorpusRoutes,
                         ::testing::Combine(::testing::Values("txt", "utf8", "cp1252", "rtf", "doc",
                                                              "pdf"),
                                            ::testing::Values("marianela", "dickinson")),
                         CaseName);
// Books the corpus has no page of, as their publishers make one of the
// text, on both page roads.
INSTANTIATE_TEST_SUITE_P(Pages, CorpusRoutes,
                         ::testing::Combine(::testing::Values("htm", "htmtext", "pre", "pretext"),
                                            ::testing::Values("dickinson", "marianela",
                                                              "frankenstein", "kapitan", "ruslan")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Cp866, CorpusRoutes,
                         ::testing::Combine(::testing::Values("cp866"),
                                            ::testing::Values("kapitan")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Fixtures, CorpusRoutes,
                         ::testing::Combine(::testing::Values("txt"),
                                            ::testing::Values("dictionary", "indented",
                                                              "quotations")),
                         CaseName);

// --- the suite's own plain-text books, opened again ---

// --- the contents that the import makes ---

// The entries of the book's contents block, as the reader reads them.
std::vector<std::string> ContentsEntries(const std::string& html0) {
    std::vector<std::string> entries;
    const size_t block = html0.find("<SPAN id=BCONTENTS>");
    if (block == std::string::npos) return entries;
    const size_t end = html0.find("</SPAN>", block);
    const std::string contents = html0.substr(block, end - block);
    for (size_t at = contents.find("<A href="); at != std::string::npos;
         at = contents.find("<A href=", at + 1))
        entries.push_back(Normal(PlainText(contents.substr(at, contents.find("</A>", at) - at))));
    return entries;
}

using CorpusContents = CorpusRoutes;

// `part` stands in `whole` in the same order (gaps allowed).
bool InOrderWithin(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    size_t w = 0;
    for (const std::string& p : part) {
        while (w < whole.size() && whole[w] != p) ++w;
        if (w == whole.size()) return false;
        ++w;
    }
    return true;
}

// The book's headings that its contents lists, in the book's order: its
// chapters, parts, prefaces, story titles, acts and the headings of its own
// contents list and of its notes. Nothing of its title page, dedication or
// advertisements, the publisher's header and footer, a letter's signature
// or a line of its text is one.
std::vector<std::string> BookContents(const std::string& name) {
    auto ansi = [](std::initializer_list<const char*> utf8) {
        std::vector<std::string> texts;
        for (const char* t : utf8) texts.push_back(core::AnsiText(t));
        return texts;
    };
    auto add = [](std::vector<std::string>& to, const std::vector<std::string>& more) {
        to.insert(to.end(), more.begin(), more.end());
    };
    std::vector<std::string> c;
    if (name == "colonel") {
        c = {"CONTENTS"};
        add(c, Numbered("CHAPTER ", 13));
        // The play the children give in chapter XIII: its programme, then
        // its acts.
        for (int twice = 0; twice < 2; ++twice) add(c, Numbered("ACT ", 3));
        for (const char* n : {"XIV", "XV", "XVI"}) c.push_back(std::string("CHAPTER ") + n);
    } else if (name == "katrine") {
        c = {"CONTENTS", "PREFACE"};
        add(c, Numbered("", 28));
    } else if (name == "kapitan") {
        c = Numbered(core::AnsiText("ГЛАВА "), 14);
        add(c, ansi({"ПРИЛОЖЕНИЕ", "ПРОПУЩЕННАЯ ГЛАВА"}));
    } else if (name == "igrok") {
        c = Numbered(core::AnsiText("Глава "), 17);
        add(c, ansi({"Примечания"}));
    } else if (name == "dikanka") {
        c = ansi({"Часть ПЕРВАЯ", "Предисловие", "Сорочинская ярмарка"});
        add(c, Numbered("", 13));
        add(c, ansi({"Вечер накануне Ивана Купала", "Майская ночь, или Утопленница"}));
        add(c, Numbered("", 4));
        add(c, ansi({"V. Утопленница", "VI", "Пропавшая грамота", "Часть ВТОРАЯ", "Предисловие",
                     "Ночь перед Рождеством", "Страшная месть"}));
        add(c, Numbered("", 16));
        add(c, ansi({"Иван Федорович Шпонька и его тетушка"}));
        add(c, Numbered("", 5));
        add(c, ansi({"Заколдованное место"}));
    } else if (name == "kazaki") {
        c = Numbered("", 42);
    } else if (name == "kto") {
        c = ansi({"Часть первая", "I. ОТСТАВНОЙ ГЕНЕРАЛ И УЧИТЕЛЬ, ОПРЕДЕЛЯЮЩИЙСЯ К МЕСТУ",
                  "II. БИОГРАФИЯ ИХ ПРЕВОСХОДИТЕЛЬСТВ", "III. БИОГРАФИЯ ДМИТРИЯ ЯКОВЛЕВИЧА",
                  "IV. ЖИТЬЕ-БЫТЬЕ", "V. ВЛАДИМИР БЕЛЬТОВ", "VI", "VII", "Часть вторая"});
        add(c, Numbered("", 6));
    } else if (name == "frankenstein") {
        c = {"CONTENTS"};
        for (int i = 1; i <= 4; ++i) c.push_back("Letter " + std::to_string(i));
        for (int i = 1; i <= 24; ++i) c.push_back("Chapter " + std::to_string(i));
    } else if (name == "ruslan") {
        // Its dedication, cantos and epilogue, then its editor's notes and
        // the earlier versions of its lines.
        c = {core::AnsiText("Посвящение")};
        add(c, BookNamed(name).chapters);
        add(c, ansi({"Примечания", "Из ранних редакций", "I. Из первого издания поэмы", "II"}));
    } else if (name == "sestry") {
        const CorpusBook& play = BookNamed(name);
        c = {play.sections.front()};
        add(c, play.chapters);
        c.push_back(play.sections.back());
    }
    for (std::string& heading : c) heading = Normal(heading);
    return c;
}

// With "make TOC" the import's contents has an entry for each title of the
// book, in the book's order: every chapter and every other heading of the
// book's own text, and nothing else. The headings that a story collection's
// notes repeat (each story's name over its notes) may be listed again.
TEST_P(CorpusContents, ListsEveryHeadingOfTheBookAndNothingElse) {
    const auto& [route, name] = GetParam();
    if (CorpusFolder().empty()) GTEST_SKIP() << "no corpus folder beside the repository";
    if (NeedsSuite(route) && office::SuiteProgram().empty())
        GTEST_SKIP() << "the office suite is not installed";
    core::Settings().Contents = true;
    core::Settings().Bookmarks = true;
    if (Reformats(route)) {
        core::Settings().KeepBookFormat = false;
        core::Settings().ReformatHTML = true;
    }
    const CorpusBook& book = BookNamed(name);
    const std::string html0 =
        OpenAndKeep(Input(route, book), "contents_" + route + "_" + name + ".html0");
    ASSERT_FALSE(html0.empty()) << ::testing::PrintToString(messages);
    const std::vector<std::string> entries = ContentsEntries(html0);
    const std::vector<std::string> titles = Titles(WithoutHead(html0));
    EXPECT_TRUE(InOrderWithin(entries, titles)) << ::testing::PrintToString(entries);
    const std::vector<std::string> headings = BookContents(name);
    ASSERT_FALSE(headings.empty());
    // In the book's code page, as the book holds them.
    auto joined = [](const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& t : texts) all += (all.empty() ? "" : " | ") + t;
        return all;
    };
    EXPECT_TRUE(InOrderWithin(headings, entries)) << "the entries: " << joined(entries);
    const std::set<std::string> known(headings.begin(), headings.end());
    std::vector<std::string> strays;
    for (const std::string& entry : entries)
        if (!known.count(entry)) strays.push_back(entry);
    EXPECT_TRUE(strays.empty()) << "entries that are no headings of the book: " << joined(strays);
}

INSTANTIATE_TEST_SUITE_P(Novels, CorpusContents,
                         ::testing::Combine(::testing::Values("txt"),
                                            ::testing::Values("colonel", "katrine", "kapitan",
                                                              "igrok", "dikanka", "kazaki", "kto",
                                                              "sestry", "frankenstein", "ruslan")),
                         CaseName);
// Pages of the books' text preformatted, on both page roads, and pages of
// the novels' paragraphs re-formatted completely. (Kept in its format, a
// page of paragraphs takes the headings its formatter's tests read beside
// its own: the shape check of the routes measures it.)
INSTANTIATE_TEST_SUITE_P(Pages, CorpusContents,
                         ::testing::Combine(::testing::Values("pre", "pretext"),
                                            ::testing::Values("frankenstein", "kapitan", "ruslan",
                                                              "katrine", "colonel")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(ReformattedPages, CorpusContents,
                         ::testing::Combine(::testing::Values("htmtext"),
                                            ::testing::Values("frankenstein", "kapitan")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(RussianPages, CorpusContents,
                         ::testing::Combine(::testing::Values("cp1251", "koi8r", "cp866"),
                                            ::testing::Values("kapitan", "igrok", "dikanka",
                                                              "kazaki", "kto", "sestry")),
                         CaseName);

// A novel opened, made into a book by each of the suite's writers whose
// books the program reads (Psion TCR, PalmDOC, eReader, MobiPocket, Rocket,
// plain text, the word processor's .rtf and .doc, the iLiad PDF) and opened
// again.
class CorpusExports : public CorpusRoutes {
  protected:
    void PlaceTool(const char* built, const char* name) {
        PlaceBuiltTool(folder.Path(), built, name);
    }
    // The made book's path; "" when none was made. "mobi" names the
    // MobiPocket book, made as a .prc.
    std::string Export(const std::string& format) {
        const std::string extension = format == "mobi" ? "prc" : format;
        const std::string output =
            core::FromFsPath((made / ("novel_" + format + "." + extension)).string());
        if (format == "tcr") {
            PlaceTool(FC_TCR_EXE, "TCR");
            devwriters::PsionRequest request;
            request.ParIndBox = "2";
            request.OutputPath = output;
            if (devwriters::MakePsionTcrFile(request) != devwriters::PsionOutcome::Made) return "";
        } else if (format == "prc" || format == "pdb" || format == "mobi") {
            PlaceTool(FC_MAKEDOC8_EXE, "makedoc8");
            PlaceTool(FC_DROPBOOK_EXE, "dropbook");
            palmlit::PalmMakeOptions options;
            options.FileType = format == "prc"    ? palmlit::FileTypeSimplePrc
                               : format == "mobi" ? palmlit::FileTypeMobiPocket
                                                  : palmlit::FileTypePalmReader;
            options.DbName = "novel";
            options.OutputPath = output;
            if (!palmlit::RunPalmMakeCommand(options, true).Result.Made) return "";
        } else if (format == "rb") {
            rocket::RocketBookRequest request;
            request.TitleBox = "Novel";
            request.AuthorBox = "Author";
            request.SaveFile = true;
            request.ShowPreview = false;
            request.OutputPath = output;
            if (!rocket::MakeRbBook(request).Saved) return "";
        } else if (format == "txt") {
            convert::ExportHtml0ToText({output, false, ""});
        } else if (format == "rtf" || format == "doc") {
            if (!convert::ExportBookWithWord(core::CurrentBookFile(), output)) return "";
        } else if (format == "pdf") {
            MakeIliadPdf(output);
        }
        return core::FileExists(output) ? output : "";
    }
    // The iLiad PDF through the PDF printer road, moved to `output`.
    void MakeIliadPdf(const std::string& output) {
        core::MakeDir(core::Globals().TmpOutFolder);
        iliad::ResetIliadOutput();
        core::Settings().ILiadOutputFolder = folder / "iLiad";
        core::MakeDir(core::Settings().ILiadOutputFolder);
        iliad::IliadControls controls = iliad::MakeIliadControls();
        iliad::FillIliadWindowFromSettings(controls, false, {});
        controls["ShowPreviewB"].Value = 0;
        controls["FileSavedB"].Text = "novel";
        controls["TitBox"].Text = "Novel";
        bool test = false;
        iliad::MakeILiadPdfWithPdfCreator(controls, test);
        iliad::CloseWordApplication();
        core::FileOperation(core::FaMoveFiles,
                            core::JoinPath(core::Settings().ILiadOutputFolder, "novel.pdf"),
                            output);
    }
    static bool NeedsSuite(const std::string& format) {
        return format == "rtf" || format == "doc" || format == "pdf";
    }
};

TEST_P(CorpusExports, ParagraphsOfTheBookStayApartWhenItsOwnBookIsOpenedAgain) {
    const auto& [format, name] = GetParam();
    if (CorpusFolder().empty()) GTEST_SKIP() << "no corpus folder beside the repository";
    const std::string book = OpenAndKeep(Input("txt", BookNamed(name)), name + ".html0");
    ASSERT_FALSE(book.empty());
    const std::string output = Export(format);
    ASSERT_FALSE(output.empty()) << core::ReadWholeFile(core::Core().ErrorLogFile);
    const std::string back = OpenAndKeep(output, format + "_" + name + ".html0");
    ASSERT_FALSE(back.empty()) << ::testing::PrintToString(messages);

    const std::string body = WithoutHead(book), backBody = WithoutHead(back);
    const Glue glue = MeasureGlue(Paragraphs(body), Paragraphs(backBody));
    std::printf("%s %s: glued %zu/%zu (%.2f%%)\n", format.c_str(), name.c_str(), glue.glued,
                glue.paragraphs, glue.Percent());
    for (const std::string& e : glue.examples) std::printf("    glued: %.60s\n", e.c_str());
    EXPECT_LE(glue.Percent(), 1.0);
    const std::vector<std::string> words = Words(PlainText(body));
    EXPECT_GE(100.0 * KeptWords(words, Words(PlainText(backBody))) / words.size(), 99.0);
}

INSTANTIATE_TEST_SUITE_P(OwnBooks, CorpusExports,
                         ::testing::Combine(::testing::Values("tcr", "prc", "pdb"),
                                            ::testing::Values("colonel", "katrine")),
                         CaseName);

// The letters of the book's code page above ASCII (Cyrillic in Windows-1251).
size_t HighLetters(const std::string& text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xC0; }));
}

class CorpusOwnBooks : public CorpusExports {};
class CorpusVuviderBooks : public CorpusExports {};

std::string BookHeading(const std::string& html0, const std::string& id);

// A Russian novel with notes, made into a book by every writer whose books
// the program reads and opened again: its words and letters come back, in
// the code page the writer wrote, its author and every chapter as a title,
// and no note's number as one.
TEST_P(CorpusOwnBooks, TheNovelComesBackWithItsWordsLettersAndTitles) {
    const auto& [format, name] = GetParam();
    if (CorpusFolder().empty()) GTEST_SKIP() << "no corpus folder beside the repository";
    if (NeedsSuite(format) && office::SuiteProgram().empty())
        GTEST_SKIP() << "the office suite is not installed";
    if (format == "pdf" && office::GhostscriptProgram().empty()) GTEST_SKIP() << "no Ghostscript";
    const CorpusBook& novel = BookNamed(name);
    const std::string book = OpenAndKeep(Input("utf8", novel), name + ".html0");
    ASSERT_FALSE(book.empty());
    const std::string output = Export(format);
    ASSERT_FALSE(output.empty()) << ::testing::PrintToString(messages)
                                 << core::ReadWholeFile(core::Core().ErrorLogFile);
    messages.clear();
    const std::string back = OpenAndKeep(output, "own_" + format + "_" + name + ".html0");
    ASSERT_FALSE(back.empty()) << ::testing::PrintToString(messages);

    const std::string body = WithoutHead(book), backBody = WithoutHead(back);
    const std::vector<std::string> words = Words(PlainText(body));
    const size_t kept = KeptWords(words, Words(PlainText(backBody)));
    const size_t letters = HighLetters(PlainText(body));
    const Figures f = Measure(novel, back, SourceOf("utf8", novel));
    std::printf("own %s %s: words %zu/%zu, letters %zu/%zu, chapters %zu/%zu, titles %zu\n",
                format.c_str(), name.c_str(), kept, words.size(), HighLetters(PlainText(backBody)),
                letters, f.chaptersFound, f.chapters, f.titles);
    EXPECT_GE(100.0 * kept / words.size(), 99.0);
    EXPECT_GE(100.0 * HighLetters(PlainText(backBody)) / letters, 99.0);
    EXPECT_EQ(f.missed, std::vector<std::string>{});
    EXPECT_EQ(f.numberTitles, std::vector<std::string>{});
    EXPECT_EQ(BookHeading(back, "BookAuthor"), BookHeading(book, "BookAuthor"));
}

// The chapters whose number and name come back as two titles, as the opened
// VuviderBook holds them (a paragraph of a chapter's title is a title of its
// own there), as the bound a route must keep: the MobiPocket book keeps every
// one so, the word processor's documents the first; the text routes bring
// the name back as the subtitle below the number.
size_t ChaptersPartedAllowed(const std::string& format) {
    if (format == "mobi") return 28;
    if (format == "rtf" || format == "doc") return 1;
    return 0;
}

// A VuviderBook novel (its description kept beside it, the editor's link to
// it above the author) made into a book by the writers of text and opened
// again: the editor's link is in no book, the author heads the book again,
// and every chapter its format marks is a title (its name in the title, in
// the subtitle below it, or in the title right after it).
TEST_P(CorpusVuviderBooks, TheAuthorHeadsTheBookAgainWithoutTheEditorsLink) {
    const auto& [format, name] = GetParam();
    if (CorpusFolder().empty()) GTEST_SKIP() << "no corpus folder beside the repository";
    if (NeedsSuite(format) && office::SuiteProgram().empty())
        GTEST_SKIP() << "the office suite is not installed";
    const CorpusNovel novel =
        MakeCorpusNovel(core::FromFsPath((fs::path(CorpusFolder()) / (name + ".txt")).string()),
                        core::FromFsPath((made / "Novel.fb2").string()));
    const std::string book = OpenAndKeep(novel.Path, name + "_fb2.html0");
    ASSERT_NE(book.find("Vuvider Book Description"), std::string::npos);
    const std::string output = Export(format);
    ASSERT_FALSE(output.empty()) << ::testing::PrintToString(messages);
    messages.clear();
    const std::string back = OpenAndKeep(output, "fb2_" + format + "_" + name + ".html0");
    ASSERT_FALSE(back.empty()) << ::testing::PrintToString(messages);
    EXPECT_EQ(back.find("Vuvider Book Description"), std::string::npos);
    EXPECT_EQ(BookHeading(back, "BookAuthor"), "ELINOR LANE");
    const std::vector<std::string> titles = TitlesWithSubtitles(WithoutHead(back));
    size_t parted = 0;
    for (const CorpusChapter& chapter : novel.Chapters) {
        const std::string heading = Normal(chapter.Heading + " " + chapter.Title);
        bool whole = false, apart = false;
        for (size_t t = 0; t < titles.size(); ++t) {
            whole = whole || IsChapterTitle(titles[t], heading);
            apart = apart || (t + 1 < titles.size() && titles[t] == Normal(chapter.Heading) &&
                              IsChapterTitle(titles[t + 1], Normal(chapter.Title)));
        }
        EXPECT_TRUE(whole || apart) << heading;
        if (!whole && apart) ++parted;
    }
    EXPECT_LE(parted, ChaptersPartedAllowed(format));
}

INSTANTIATE_TEST_SUITE_P(Novel, CorpusVuviderBooks,
                         ::testing::Combine(::testing::Values("tcr", "prc", "pdb", "mobi", "txt",
                                                              "rtf", "doc"),
                                            ::testing::Values("katrine")),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(Russian, CorpusOwnBooks,
                         ::testing::Combine(::testing::Values("tcr", "prc", "pdb", "mobi", "rb",
                                                              "txt", "rtf", "doc", "pdf"),
                                            ::testing::Values("igrok")),
                         CaseName);

// --- the book's head on every route ---

// The words of the book's author or title heading ("BookAuthor",
// "BookTitle"), "" when it has none.
std::string BookHeading(const std::string& html0, const std::string& id) {
    const size_t at = html0.find("<H2 id=" + id);
    if (at == std::string::npos) return "";
    return Normal(PlainText(html0.substr(at, html0.find("</H2>", at) - at)));
}

// A corpus book with its head written as other publishers write it: the
// title's second line under its label, author and title on one line above a
// volume's mark.
struct HeadVariant {
    const char* name;
    const char* book;
    const char* from;
    const char* to;
};

const HeadVariant HeadVariants[] = {
    {"colonel_subtitle", "colonel", "Title: The Little Colonel's Hero\n",
     "Title: The Little Colonel's Hero\n       or A Summer in Kentucky\n"},
    {"kapitan_oneline", "kapitan", "Александр Пушкин\nКАПИТАНСКАЯ ДОЧКА\n",
     "Александр Пушкин. Капитанская дочка\n* ТОМ ПЕРВЫЙ *\n"},
};

// The corpus book a head variant is made of.
std::string CorpusName(const std::string& name) {
    for (const HeadVariant& v : HeadVariants)
        if (name == v.name) return v.book;
    return name;
}

class CorpusHeads : public CorpusRoutes {
  protected:
    // The book's text, or its page (".htm"), in the folder of made files;
    // "" when the corpus has no such file.
    fs::path Made(const std::string& name, const std::string& extension) {
        const HeadVariant* variant = nullptr;
        for (const HeadVariant& v : HeadVariants)
            if (name == v.name) variant = &v;
        const fs::path source =
            fs::path(CorpusFolder()) / ((variant ? variant->book : name) + extension);
        std::error_code ec;
        if (!fs::exists(source, ec)) return "";
        std::string text = ReadFs(source);
        if (variant) {
            const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
            std::string from = variant->from, to = variant->to;
            core::ReplaceAll(from, "\n", eol);
            core::ReplaceAll(to, "\n", eol);
            if (text.find(from) == std::string::npos) return "";
            core::ReplaceAll(text, from, to);
        }
        // A name of its own: a book of the same name opens the book made before.
        const fs::path made_ = made / (name + "_" + extension.substr(1) + extension);
        core::WriteWholeFile(core::FromFsPath(made_.string()), text);
        return made_;
    }
    // The route's document: the text, the page, or what the office suite
    // makes of the page (of the text when there is none).
    std::string HeadInput(const std::string& route, const std::string& name) {
        const fs::path text = Made(name, ".txt"), page = Made(name, ".htm");
        if (text.empty()) return "";
        if (route == "txt" || (route == "htm" && !page.empty()))
            return core::FromFsPath((route == "txt" ? text : page).string());
        const std::string format = route == "htm" ? "htm:HTML (StarWriter)" : route;
        const fs::path folder = made / route;
        fs::create_directories(folder);
        // The suite reads a text in UTF-8, as the corpus routes print one: a
        // book in a page of its own is made UTF-8 first.
        fs::path source = page.empty() ? text : page;
        const std::string& codePage = BookNamed(CorpusName(name)).codePage;
        if (page.empty() && codePage != "UTF-8")
            source = MakeWithIconv(text, codePage, "UTF-8", folder, "utf8");
        if (source.empty()) return "";
        const std::string file = MakeWithSuite(source, format, folder);
        return file.empty() ? "" : core::FromFsPath(file);
    }
};

// Every route names the same author and title as the plain text.
TEST_P(CorpusHeads, EveryRouteTakesTheAuthorAndTitleOfTheText) {
    const auto& [route, name] = GetParam();
    if (CorpusFolder().empty()) GTEST_SKIP() << "no corpus folder beside the repository";
    if (NeedsSuite(route) && office::SuiteProgram().empty())
        GTEST_SKIP() << "the office suite is not installed";
    const std::string text = OpenAndKeep(HeadInput("txt", name), "heads_txt_" + name + ".html0");
    // The next book in a program started afresh.
    TearDown();
    SetUp();
    // "htmtext": the page re-formatted completely, through the text engine.
    if (route == "htmtext") {
        core::Settings().KeepBookFormat = false;
        core::Settings().ReformatHTML = true;
    }
    const std::string input = HeadInput(route == "htmtext" ? "htm" : route, name);
    ASSERT_FALSE(input.empty()) << "the " << route << " of " << name << " could not be made";
    const std::string html0 = OpenAndKeep(input, "heads_" + route + "_" + name + ".html0");
    ASSERT_FALSE(text.empty() || html0.empty()) << ::testing::PrintToString(messages);
    for (const char* id : {"BookAuthor", "BookTitle"}) {
        ASSERT_FALSE(BookHeading(text, id).empty()) << id;
        EXPECT_EQ(BookHeading(html0, id), BookHeading(text, id)) << id;
    }
    // A document the suite made of the text (each line preformatted) keeps
    // the text's chapters and paragraphs.
    if (route == "pdf" || !Made(name, ".htm").empty()) return;
    const CorpusBook& book = BookNamed(CorpusName(name));
    const Figures f = Measure(book, html0, SourceOf("txt", book));
    Print(route, name, f);
    EXPECT_GE(f.Kept(), 99.0);
    EXPECT_EQ(f.chaptersFound, f.chapters);
    EXPECT_LE(f.glue.Percent(), 1.0);
    EXPECT_TRUE(f.numberTitles.empty()) << f.numberTitles.front();
    ExpectShapesHeld(f);
}

// A collection printed from its text: the publisher's labelled lines name
// it, as its short lines go through the printed page's verse test. A
// Western novel in its own code page printed from its text: its head keeps
// its accented letters as its body does.
INSTANTIATE_TEST_SUITE_P(Printed, CorpusHeads,
                         ::testing::Combine(::testing::Values("pdf"),
                                            ::testing::Values("dickinson", "marianela")),
                         CaseName);
// The corpus pages re-formatted completely.
INSTANTIATE_TEST_SUITE_P(Pages, CorpusHeads,
                         ::testing::Combine(::testing::Values("htmtext"),
                                            ::testing::Values("colonel_subtitle", "katrine")),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Routes, CorpusHeads,
                         ::testing::Combine(::testing::Values("htm", "rtf", "doc", "pdf"),
                                            ::testing::Values("kto", "colonel_subtitle",
                                                              "kapitan_oneline")),
                         CaseName);

// "Re-format completely" of a document the office suite made: of a page
// (one paragraph a line) or of a wrapped text (its printed lines), the book
// keeps the text's paragraphs and chapters.
class CorpusReformat : public CorpusHeads {};

TEST_P(CorpusReformat, AReformattedDocumentKeepsItsParagraphs) {
    const auto& [route, name] = GetParam();
    if (CorpusFolder().empty()) GTEST_SKIP() << "no corpus folder beside the repository";
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
    core::Settings().KeepBookFormat = false;
    core::Settings().ReformatHTML = true;
    const std::string input = HeadInput(route, name);
    ASSERT_FALSE(input.empty()) << "the " << route << " of " << name << " could not be made";
    const std::string html0 = OpenAndKeep(input, "reformat_" + route + "_" + name + ".html0");
    ASSERT_FALSE(html0.empty()) << ::testing::PrintToString(messages);
    const CorpusBook& book = BookNamed(CorpusName(name));
    const Figures f = Measure(book, html0, SourceOf("txt", book));
    Print(route, name, f);
    EXPECT_GE(f.Kept(), 99.0);
    EXPECT_EQ(f.chaptersFound, f.chapters);
    EXPECT_LE(f.glue.Percent(), 1.0);
    ExpectShapesHeld(f);
}

INSTANTIATE_TEST_SUITE_P(Routes, CorpusReformat,
                         ::testing::Combine(::testing::Values("rtf", "doc"),
                                            ::testing::Values("kto", "colonel_subtitle",
                                                              "kapitan_oneline")),
                         CaseName);

// A corpus text made a page as other makers lay out its head: the
// publisher's header as one paragraph of lines, its labels in bold (re-
// formatted completely with its styles kept), every block a division.
struct PageHeadVariant {
    const char* name;
    const char* book;
    PageShape shape;
    bool keepStyles = false;
};

const PageHeadVariant PageHeadVariants[] = {
    {"marianela_lines", "marianela", PageShape::HeaderLines},
    {"marianela_bold", "marianela", PageShape::BoldLabels, true},
    {"dickinson_divisions", "dickinson", PageShape::Divisions},
    {"frankenstein_paragraphs", "frankenstein", PageShape::Paragraphs},
};

class CorpusPageHeads : public CorpusHeads {};

// On both page roads the page names the author and title its text names,
// and no paragraph of the book holds the labelled lines run together.
TEST_P(CorpusPageHeads, ThePageNamesTheAuthorAndTitleOfItsText) {
    const auto& [road, name] = GetParam();
    if (CorpusFolder().empty()) GTEST_SKIP() << "no corpus folder beside the repository";
    if (road == "htm" && office::SuiteProgram().empty())
        GTEST_SKIP() << "the office suite is not installed";
    const PageHeadVariant* variant = nullptr;
    for (const PageHeadVariant& v : PageHeadVariants)
        if (name == v.name) variant = &v;
    ASSERT_NE(variant, nullptr);
    const CorpusBook& book = BookNamed(variant->book);
    const std::string text = OpenAndKeep(core::FromFsPath(Made(book.name, ".txt").string()),
                                         "pageheads_txt_" + name + ".html0");
    TearDown();
    SetUp();
    const fs::path page = made / (std::string(variant->book) + ".htm");
    core::WriteWholeFile(core::FromFsPath(page.string()),
                         PageOfText(TextAsUtf8(ReadFs(Text(book)), book.codePage), variant->shape));
    if (road == "htmtext") {
        core::Settings().KeepBookFormat = false;
        core::Settings().ReformatHTML = true;
    }
    if (variant->keepStyles) core::Settings().TxtKeepStyles = 1;
    const std::string html0 =
        OpenAndKeep(core::FromFsPath(page.string()), "pageheads_" + road + "_" + name + ".html0");
    ASSERT_FALSE(text.empty() || html0.empty()) << ::testing::PrintToString(messages);
    for (const char* id : {"BookAuthor", "BookTitle"}) {
        ASSERT_FALSE(BookHeading(text, id).empty()) << id;
        EXPECT_EQ(BookHeading(html0, id), BookHeading(text, id)) << id;
    }
    for (const std::string& p : Paragraphs(WithoutHead(html0))) {
        const std::string words = Normal(p);
        EXPECT_FALSE(words.find("TITLE ") != std::string::npos &&
                     words.find("AUTHOR ") != std::string::npos)
            << words.substr(0, 200);
    }
}

std::string PageHeadName(const ::testing::TestParamInfo<RouteCase>& info) {
    return std::get<0>(info.param) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(Pages, CorpusPageHeads,
                         ::testing::Combine(::testing::Values("htm", "htmtext"),
                                            ::testing::Values("marianela_lines", "marianela_bold",
                                                              "dickinson_divisions",
                                                              "frankenstein_paragraphs")),
                         PageHeadName);

// --- a play's page ---

// A play in five acts as a page (words of the tests' own): a row of links
// to its acts at its head, the persons, each act under its heading and its
// speeches, each opened by its speaker's name in capitals and a full stop,
// a few broken off after a word in capitals ("JOHN. I—").
const char* const PlaySpeakers[] = {"MARTHA", "JOHN", "OLD TOM", "MRS GREY", "THE PILOT"};

using PlayCase = std::tuple<std::string, std::string>;  // road, how the links stand

class CorpusPlayPage : public CorpusRoutes {};

// One title for each act, once; neither the links to them nor a speech is
// one, on both page roads, whether the links stand in a row or one a line;
// the title and the byline under it name the book.
TEST_P(CorpusPlayPage, EveryActIsOneTitleAndNoSpeechIsOne) {
    const auto& [road, links] = GetParam();
    if (road == "htm" && office::SuiteProgram().empty())
        GTEST_SKIP() << "the office suite is not installed";
    std::string page = ReadFs(fs::path(FC_TEST_DATA) / "LanternKeeper.htm");
    ASSERT_FALSE(page.empty());
    if (links == "column") core::ReplaceAll(page, "</a> | <a", "</a><br />\n<a");
    const fs::path input = made / "LanternKeeper.htm";
    core::WriteWholeFile(core::FromFsPath(input.string()), page);
    if (road == "htmtext") {
        core::Settings().KeepBookFormat = false;
        core::Settings().ReformatHTML = true;
    }
    const std::string html0 =
        OpenAndKeep(core::FromFsPath(input.string()), "play_" + road + "_" + links + ".html0");
    ASSERT_FALSE(html0.empty()) << ::testing::PrintToString(messages);
    const std::vector<std::string> titles = Titles(WithoutHead(html0));
    for (int act = 1; act <= 5; ++act)
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "ACT " + std::to_string(act)), 1)
            << act << ": " << ::testing::PrintToString(titles);
    for (const std::string& title : titles) {
        EXPECT_EQ(title.find("ACT 1 ACT 2"), std::string::npos) << title;
        for (const char* speaker : PlaySpeakers)
            EXPECT_NE(title.rfind(std::string(speaker) + " ", 0), 0u) << title;
    }
    // Its title heads it and its byline under it names the author, over the
    // page's title element, which names both.
    EXPECT_EQ(BookHeading(html0, "BookTitle"), "THE LANTERN KEEPER");
    EXPECT_EQ(BookHeading(html0, "BookAuthor"), "THOMAS HALE");
}

INSTANTIATE_TEST_SUITE_P(Roads, CorpusPlayPage,
                         ::testing::Combine(::testing::Values("htm", "htmtext"),
                                            ::testing::Values("row", "column")),
                         CaseName);

// --- letters that the book's code page lacks ---

// The book's own words with such letters, in its page (named entities there).
const char* const PageOwnWords[] = {"Z\xC3\xBCrich", "ch\xC3\xA2teau", "f\xC3\xAAte",
                                    "Rh\xC3\xB4ne"};

class CorpusLetters : public CorpusRoutes {
  protected:
    // The novel with the sentences: its text and its page in UTF-8 (the
    // page's own letters stay its named entities), and the office suite's
    // files of the page.
    std::string LetterInput(const std::string& route) {
        const fs::path corpus(CorpusFolder());
        if (route == "utf8") {
            const std::string text = NovelTextWithForeignSentences(ReadFs(corpus / "colonel.txt"));
            const fs::path path = made / "colonel.txt";
            core::WriteWholeFile(core::FromFsPath(path.string()), text);
            return text.empty() ? "" : core::FromFsPath(path.string());
        }
        std::string page = ReadFs(corpus / "colonel.htm");
        core::ReplaceAll(page, "encoding=\"ISO-8859-1\"", "encoding=\"UTF-8\"");
        core::ReplaceAll(page, "<head>",
                         "<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                         "charset=UTF-8\" />");
        page = WithForeignSentences(page, "</p>", page.find("CHAPTER_I\""), 40);
        if (page.empty()) return "";
        const fs::path htm = made / "colonel.htm";
        core::WriteWholeFile(core::FromFsPath(htm.string()), page);
        if (route.rfind("htm", 0) == 0) return core::FromFsPath(htm.string());
        const std::string format = route.substr(0, 3);
        fs::create_directories(made / format);
        const std::string file = MakeWithSuite(htm, format, made / format);
        return file.empty() ? "" : core::FromFsPath(file);
    }
};

TEST_P(CorpusLetters, EveryLetterOutsideTheCodePageReachesTheBook) {
    const std::string route = std::get<0>(GetParam());
    if (CorpusFolder().empty()) GTEST_SKIP() << "no corpus folder beside the repository";
    // The page too goes through the office suite unless re-formatted.
    const bool suite = route != "htmtext" && route != "utf8";
    if (suite && office::SuiteProgram().empty())
        GTEST_SKIP() << "the office suite is not installed";
    std::string input = LetterInput(route);
    ASSERT_FALSE(input.empty()) << "the " << route << " of the novel could not be made";
    // "re-format completely": the text alone, through the text engine.
    if (route.ends_with("text")) {
        core::Settings().KeepBookFormat = false;
        core::Settings().ReformatHTML = true;
    }

    const std::string html0 = OpenAndKeep(input, "letters_" + route + ".html0");
    ASSERT_FALSE(html0.empty()) << ::testing::PrintToString(messages);
    // The book stays in its code page; the letters it lacks are references.
    EXPECT_NE(html0.find("charset=windows-1251"), std::string::npos);
    html::Document doc;
    doc.Load(html0);
    for (const ForeignWord& word : ForeignWordForms)
        EXPECT_EQ(TimesFound(doc, word.Utf8), ForeignPlaces) << word.Utf8;
    if (route != "utf8") {
        for (const char* word : PageOwnWords) EXPECT_GE(TimesFound(doc, word), 1u) << word;
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, CorpusLetters,
                         ::testing::Combine(::testing::Values("htm", "htmtext", "rtf", "rtftext",
                                                              "doc", "doctext", "pdf", "utf8"),
                                            ::testing::Values("colonel")),
                         CaseName);

// --- a printed novel with footnotes, as a PDF ---

// A footnote of the novel: the words of its paragraph before and after its
// mark, and its own text.
struct Footnote {
    std::string Before, After, Text;
};

struct NotedNovel {
    std::string Rtf;
    std::vector<std::string> Paragraphs;  // the novel's, for the glue
    std::vector<Footnote> Notes;
};

// Text for an RTF document: its control characters escaped, a letter beyond
// ASCII as its Unicode number.
std::string RtfText(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (c == '\\' || c == '{' || c == '}') out += '\\';
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const char32_t cp = winapi::DecodeUtf8(utf8, i, winapi::ReplacementCharacter);
        out += "\\u" + std::to_string(static_cast<int16_t>(cp)) + "?";
    }
    return out;
}

// The paragraph's words up to the end of its first sentence, when a
// sentence of a few words more follows it.
size_t FirstSentenceEnd(const std::string& paragraph) {
    const size_t end = paragraph.find(". ");
    if (end == std::string::npos || end < 40 || paragraph.size() - end < 80) return 0;
    return end + 1;
}

constexpr size_t NovelNotes = 9;

// The novel's plain text set as a printed novel is (justified paragraphs
// with a first-line indent and no gap between them), or as office documents
// are (`spaced`: a gap between paragraphs and no indent), with footnotes
// after the first sentence of paragraphs spread over the book.
NotedNovel MakeNotedNovel(const std::string& text, bool spaced) {
    NotedNovel novel;
    novel.Rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
        "\\paperw11906\\paperh16838\\margl1440\\margr1440\n";
    size_t nextNote = 200;
    for (const std::string& p : TextParagraphs(text)) {
        std::string paragraph = core::TrimBlanks(p);
        for (char& c : paragraph)
            if (c == '\r' || c == '\n') c = ' ';
        textlib::CollapseRepeatedSymbol(paragraph, " ", "", true);
        novel.Paragraphs.push_back(paragraph);
        std::string rtf = RtfText(paragraph);
        const size_t end = FirstSentenceEnd(paragraph);
        const size_t index = novel.Paragraphs.size();
        if (end > 0 && index >= nextNote && novel.Notes.size() < NovelNotes) {
            nextNote = index + 120;
            Footnote note{paragraph.substr(0, end), paragraph.substr(end + 1),
                          "The editor's word on place " + std::to_string(novel.Notes.size() + 1) +
                              " of the story, which the text does not explain."};
            novel.Notes.push_back(note);
            rtf = RtfText(note.Before) +
                  "{\\super\\chftn}{\\footnote\\pard\\plain\\fs20{\\super"
                  "\\chftn} " +
                  RtfText(note.Text) + "} " + RtfText(note.After);
        }
        novel.Rtf += std::string(spaced ? "\\pard\\plain\\ql\\fi0\\sb0\\sa160\\fs24 "
                                        : "\\pard\\plain\\qj\\fi360\\sb0\\sa0\\fs24 ") +
                     rtf + "\\par\n";
    }
    novel.Rtf += "}";
    return novel;
}

// The A elements of a page: their href (or "") and name (or id), in order.
struct LinkTag {
    std::string Href, Name;
};

std::string AttributeValue(const std::string& tag, const std::string& name) {
    const size_t at = core::FindNoCaseAscii(tag, " " + name + "=");
    if (at == std::string::npos) return "";
    size_t from = at + name.size() + 2;
    const bool quoted = from < tag.size() && tag[from] == '"';
    if (quoted) ++from;
    const size_t to = tag.find_first_of(quoted ? "\"" : " >", from);
    return tag.substr(from, to - from);
}

std::vector<LinkTag> LinkTags(const std::string& html) {
    std::vector<LinkTag> tags;
    for (size_t at = core::FindNoCaseAscii(html, "<A "); at != std::string::npos;
         at = core::FindNoCaseAscii(html, "<A ", at + 1)) {
        const std::string tag = html.substr(at, html.find('>', at) - at);
        std::string name = AttributeValue(tag, "name");
        if (name.empty()) name = AttributeValue(tag, "id");
        tags.push_back({AttributeValue(tag, "href"), name});
    }
    return tags;
}

class CorpusPdfNotes : public CorpusRoutes {};

TEST_P(CorpusPdfNotes, NotesLeadIntoTheBookAndParagraphsStayWhole) {
    const auto& [setting, name] = GetParam();
    if (CorpusFolder().empty()) GTEST_SKIP() << "no corpus folder beside the repository";
    if (office::SuiteProgram().empty()) GTEST_SKIP() << "the office suite is not installed";
    const NotedNovel novel =
        MakeNotedNovel(ReadFs(fs::path(CorpusFolder()) / (name + ".txt")), setting == "spaced");
    ASSERT_EQ(novel.Notes.size(), NovelNotes);
    const fs::path rtf = made / (name + ".rtf");
    core::WriteWholeFile(core::FromFsPath(rtf.string()), novel.Rtf);
    const std::string input = MakeWithSuite(rtf, "pdf", made);
    ASSERT_FALSE(input.empty()) << "the PDF of " << name << " could not be made";

    const std::string html0 = OpenAndKeep(core::FromFsPath(input), "notes_" + name + ".html0");
    ASSERT_FALSE(html0.empty()) << ::testing::PrintToString(messages);
    const std::string body = WithoutHead(html0);

    // Every link leads to a place inside the book; each mark is one of them.
    std::set<std::string> names;
    size_t links = 0;
    for (const LinkTag& tag : LinkTags(body))
        if (!tag.Name.empty()) names.insert(tag.Name);
    for (const LinkTag& tag : LinkTags(body)) {
        if (tag.Href.empty()) continue;
        ++links;
        EXPECT_TRUE(tag.Href[0] == '#' && names.count(tag.Href.substr(1)))
            << "a link out of the book: " << tag.Href;
    }
    EXPECT_GE(links, NovelNotes);
    // Every mark leads to its own note, and the note back to it.
    size_t paired = 0;
    for (const LinkTag& tag : LinkTags(body))
        if (tag.Name.rfind("FcNoteMark_", 0) == 0 &&
            tag.Href == "#FcNote_" + tag.Name.substr(std::string("FcNoteMark_").size()))
            ++paired;
    EXPECT_EQ(paired, NovelNotes);

    // A mark stands inside its paragraph: the words before it and after it
    // are one paragraph of the book.
    const std::vector<std::string> paragraphs = Paragraphs(body);
    for (const Footnote& note : novel.Notes) {
        const std::vector<std::string> before = Words(note.Before), after = Words(note.After);
        const std::string opening = Opening(before, 0, std::min<size_t>(before.size(), 6));
        const std::string goesOn = Opening(after, 0, std::min<size_t>(after.size(), 6));
        const auto whole = std::find_if(paragraphs.begin(), paragraphs.end(), [&](auto& p) {
            const std::vector<std::string> w = Words(p);
            const std::string all = Opening(w, 0, w.size());
            return all.rfind(opening, 0) == 0 && all.find(goesOn) != std::string::npos;
        });
        EXPECT_NE(whole, paragraphs.end()) << "cut at its mark: " << note.Before;
    }
    // The book's paragraphs are not glued into each other.
    const Glue glue = MeasureGlue(novel.Paragraphs, paragraphs);
    std::printf("pdf notes %s %s: glued %zu/%zu (%.2f%%)\n", setting.c_str(), name.c_str(),
                glue.glued, glue.paragraphs, glue.Percent());
    for (const std::string& e : glue.examples) std::printf("    glued: %s\n", e.c_str());
    EXPECT_LE(glue.Percent(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Books, CorpusPdfNotes,
                         ::testing::Combine(::testing::Values("indented", "spaced"),
                                            ::testing::Values("colonel", "katrine")),
                         CaseName);

}  // namespace
}  // namespace mainwin::testing
