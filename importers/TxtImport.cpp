#include "importers/TxtImport.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "bookdoc/ImportProtection.h"
#include "bookdoc/OwnBookHost.h"
#include "convert/HtmlTextExtraction.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "importers/ImportersHelpers.h"
#include "importers/ImportersMessages.h"
#include "importers/LineEnds.h"
#include "importers/TxtBlankLines.h"
#include "importers/TxtLineRoutines.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/LargeMemory.h"
#include "textlib/CharsetDetection.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlTextState.h"
#include "textlib/Language.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextStructure.h"
#include "textlib/Typography.h"

namespace importers {
namespace {

const std::string BlankLine = "\r\n\r\n";
constexpr int64_t AutoAnalysisMinBytes = 5000;
constexpr int32_t BlankPairsReduced = 100;
constexpr int32_t PdfBlankPairsReduced = 500;

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string NameWithoutExtension(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

// The engine's own run: texts and settings that one conversion works on.
struct Run {
    const TxtImportRequest& request;
    TxtPreparation& prep;
    std::string text;
    std::string indent;
    double hyphenShare = 0;
    // The text is words alone: its brackets are its own, no markup.
    bool words = false;
    bool Pdf() const { return request.PdfText; }
    bool Marked() const { return prep.MarkedText; }
    bool Is(const char* extension) const { return request.InputExtension == extension; }
    void Status(const std::string& txtText, const std::string& pdfText) const {
        core::ShowStatusBusy(Pdf() ? pdfText : txtText);
    }
};

// The marked run keeps the markup protection's answer, which its caller has
// just set.
void ResetForConversion(bool marked) {
    ResetPlainTextImport();
    ResetTxtLines();
    textlib::ResetTxtImport();
    if (!marked) bookdoc::ResetImportMarkup();
    textlib::TxtImport().MarkedText = marked;
}

// Step 1 and 2: state, settings of an explicit-output run, indent, paths.
void StartRun(Run& run) {
    TxtPreparation& prep = run.prep;
    prep.StartMs = NowMs();
    ResetForConversion(run.Marked());
    textlib::MarkFormatHeadings(run.request.FormatHeadings);
    core::SettingsState& s = core::Settings();
    prep.SavedBookmarks = s.Bookmarks;
    prep.SavedContents = s.Contents;
    const bool explicitOutput = run.request.ExplicitOutput && !run.Pdf();
    if (explicitOutput) s.Bookmarks = s.Contents = false;
    const bool lit = !run.Pdf() && run.Is("lit");
    run.indent = lit ? " " : "  ";
    textlib::HtmlTextState& h = textlib::HtmlText();
    if (run.Pdf()) {
        h.CurrentAuthor.clear();
        h.CurrentTitle.clear();
    } else if (lit) {
        if (textlib::IsBlankLine(h.CurrentAuthor)) h.CurrentAuthor.clear();
        if (textlib::IsBlankLine(h.CurrentTitle)) h.CurrentTitle.clear();
    }
    const std::string work = core::InstanceWorkFolder();
    if (!core::FolderExists(work)) {
        core::MakeDir(core::JoinPath(core::Core().ProgramFolder, "Temp"));
        core::MakeDir(work);
    }
    prep.FirstWorkFile = core::JoinPath(work, "0000_000.tmp0");
    prep.SecondWorkFile = core::JoinPath(work, "0000_001.tmp0");
    prep.OutputPath = explicitOutput
                          ? run.request.OutputPath
                          : core::JoinPath(run.request.Book->BookFolder,
                                           NameWithoutExtension(run.request.SourcePath) + ".html0");
}

bool KeepsMarkup() {
    const core::SettingsState& s = core::Settings();
    return s.TxtKeepPictures == 1 || s.TxtKeepBookmarksLinks == 1 || s.TxtKeepStyles == 1;
}

bool HasAngles(const std::string& text) {
    return text.find('<') != std::string::npos && text.find('>') != std::string::npos;
}

// Step 4: text whose markup the user keeps goes to the markup-preserving
// engine; true when it did.
bool TakeMarkupRoute(Run& run) {
    const TxtImportRequest& r = run.request;
    if (run.Pdf() || run.words || run.Is("txt") || run.Is("tcr") || run.Is("kml") ||
        !KeepsMarkup() || !HasAngles(run.text) || !MarkedTextEngine().IsPassedIn())
        return false;
    convert::ExtractTextFromHtml(run.text, {false, true, false}, r.InputExtension);
    if (!HasAngles(run.text)) return false;
    TxtImportRequest marked = r;
    marked.OwnTextLines = !convert::HoldsBlockMarkup(run.text);
    bookdoc::ImportMarkup().ImportMarkupProtected = bookdoc::ProtectTxtMarkup(run.text);
    run.prep.TookMarkupRoute = true;
    run.prep.MarkupResult = MarkedTextEngine()->ConvertMarkedTxtToHtml0(run.text, marked);
    return true;
}

// A text of words has its brackets held as the book's literal ones, and
// counted as held.
void HoldBracketsOfWords(std::string& text) {
    convert::KeepBracketsAsText(text);
    bookdoc::ImportMarkup().ImportHeldBrackets +=
        core::CountSubstring(text, "&lt;", true) + core::CountSubstring(text, "&gt;", true);
}

// Step 5: the text extraction (or, for PDF text, the charset alone) and the
// Book Cleaner's "before" stage.
void PlainRoute(Run& run) {
    if (run.words) HoldBracketsOfWords(run.text);
    if (run.Pdf())
        textlib::DetectCharsetAndConvert(run.text, false);
    else
        convert::ExtractTextFromHtml(run.text, {}, run.request.InputExtension);
    bookdoc::ImportMarkup().ImportMarkupProtected = false;
    // The extraction hands literal brackets on as 139 and 155; the passes
    // below read them as the brackets they stand for, unless the text is
    // words alone, whose brackets stay the book's literal ones.
    if (!run.Pdf() && !run.words) {
        core::ReplaceAll(run.text, "\x8B", "<");
        core::ReplaceAll(run.text, "\x9B", ">");
    }
    bookdoc::CleanUpRules()->ApplyCleanUpFile(core::Settings().CleanerInBeforeFile, run.text, -1,
                                              true, "");
}

void EraseFirstAnyCase(std::string& text, const std::string& sought, size_t maxPos) {
    const size_t pos = core::FindNoCaseAscii(text, sought);
    if (pos != std::string::npos && pos <= maxPos) text.erase(pos, sought.size());
}

// The PPL form opens every span of the book (a title, an epigraph) on a
// line of its own after the mark "* ", which is no part of the book.
void RemovePplSpanMarks(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t line = 0; line < text.size();) {
        size_t end = text.find('\n', line);
        end = end == std::string::npos ? text.size() : end + 1;
        const size_t from = text.compare(line, 2, "* ") == 0 ? line + 2 : line;
        out.append(text, from, end - from);
        line = end;
    }
    text = std::move(out);
}

// Steps 6 and 7: the Psion book's marks and a page head.
void CutHeads(Run& run) {
    if (run.Is("tcr")) {
        const size_t whole = run.text.size();
        EraseFirstAnyCase(run.text, "PPL", 1);
        if (run.text.size() != whole) RemovePplSpanMarks(run.text);
        // The extraction has squeezed the mark's blank before ">".
        const size_t before = run.text.size();
        EraseFirstAnyCase(run.text, "<* >", std::string::npos);
        if (run.text.size() == before) EraseFirstAnyCase(run.text, "<*>", std::string::npos);
    }
    const size_t head = core::FindNoCaseAscii(run.text, "</HEAD>");
    if (head != std::string::npos) run.text.erase(0, head + 7);
}

bool IsTagNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The tags that make a text markup: headings, the page's own, paragraphs,
// blocks, links and preformatted text.
bool IsMarkupTagName(const std::string& upper) {
    static const std::unordered_set<std::string> names = {"H1",  "H2", "H3",   "H4",   "H5",
                                                          "H6",  "HR", "HTML", "HEAD", "BODY",
                                                          "DIR", "P",  "DIV",  "A",    "PRE"};
    return names.count(upper) > 0;
}

// The name (upper case) of a real tag: "<" (or "</") not right after
// another "<", a tag name, then a blank, ">", "/" or a line end; "" for
// none. "<<Pardon>>", a quotation written with brackets for guillemets, is
// none.
std::string MarkupTagAt(const std::string& text, size_t at) {
    if (at > 0 && text[at - 1] == '<') return "";
    size_t from = at + 1;
    if (from < text.size() && text[from] == '/') ++from;
    size_t end = from;
    while (end < text.size() && IsTagNameChar(text[end])) ++end;
    if (end == from || end == text.size()) return "";
    const char after = text[end];
    if (after != ' ' && after != '>' && after != '/' && after != '\t' && after != '\r' &&
        after != '\n')
        return "";
    std::string name = core::UpperAscii(text.substr(from, end - from));
    return IsMarkupTagName(name) ? name : "";
}

bool HasAnyTag(const std::string& text) {
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
        if (!MarkupTagAt(text, at).empty()) return true;
    return false;
}

// A text file that is a page saved under a text name: it holds a page's own
// tags, or tags stand about every other line. A text that quotes a tag here
// and there is words, its brackets its own.
bool ReadsAsPage(const std::string& text) {
    size_t tags = 0;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const std::string name = MarkupTagAt(text, at);
        if (name == "HTML" || name == "HEAD" || name == "BODY") return true;
        if (!name.empty()) ++tags;
    }
    constexpr size_t FewestPageTags = 4;
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    return tags >= FewestPageTags && tags * 2 >= lines;
}

// The text is words alone: a document's own text, or a text file that is
// no page (read as the extraction will read it, in the working code page).
bool IsWordsAlone(Run& run) {
    if (run.Pdf()) return false;
    if (run.request.TextIsWords) return true;
    if (!run.Is("txt")) return false;
    if (textlib::IsUnicodeText(run.text))
        textlib::Utf16ToCodePage(run.text, textlib::GetLanguageCodePage());
    return !ReadsAsPage(run.text);
}

// Step 8 for a text of words: its brackets are the book's literal ones; two
// of them, the guillemets of a code page without them, become guillemets.
void HandleBracketsOfWords(std::string& text) {
    core::ReplaceAll(text, "\x8B\x8B", "\xAB");
    core::ReplaceAll(text, "\x9B\x9B", "\xBB");
}

// Step 8: tags that are left go; without tags the brackets are book text and
// become guillemets.
void HandleTags(std::string& text) {
    core::ReplaceAll(text, "&lt;", "\xAB");
    core::ReplaceAll(text, "&gt;", "\xBB");
    if (HasAnyTag(text)) {
        text = textlib::ReplaceTags(text, " ");
        text = textlib::ReplaceEntityForms(text, " ", 8, true);
    } else {
        // A code page without guillemets writes them "<<" and ">>".
        core::ReplaceAll(text, "<<", "\xAB");
        core::ReplaceAll(text, ">>", "\xBB");
        core::ReplaceAll(text, "<", "\xAB");
        core::ReplaceAll(text, ">", "\xBB");
    }
}

// The markers of kept markup (20 to 25) are bad symbols only in plain text;
// a PDF's text keeps the marks of its links, which its import put in.
bool IsBadSymbol(unsigned char c, bool marked, bool pdf) {
    if (marked && c >= 20 && c <= 25) return false;
    if (pdf && (c == bookdoc::LinkOpenMark || c == bookdoc::LinkCloseMark)) return false;
    return c <= 8 || c == 11 || c == 12 || (c >= 14 && c <= 31);
}

// Step 9.
void RemoveBadSymbols(Run& run) {
    run.Status(StatusText(ImportStatus::RemovingBadSymbols),
               StatusText(ImportStatus::RemovingBadSymbols));
    std::string& t = run.text;
    size_t w = 0;
    for (char c : t)
        if (!IsBadSymbol(static_cast<unsigned char>(c), run.Marked(), run.Pdf())) t[w++] = c;
    t.resize(w);
}

// A line that opens a tag without closing it takes the following lines, each
// after a blank, up to the one that closes it; an opening left unclosed at the
// end of the text is dropped.
std::string JoinBrokenTags(const std::string& text, char open, char close) {
    textlib::TxtInputFile in(text);
    std::string out, line, joined;
    out.reserve(text.size() + 2);
    bool joining = false;
    while (in.ReadLine(line)) {
        if (joining) {
            joined += ' ' + line;
            if (line.find(close) == std::string::npos) continue;
            joining = false;
            out += joined + CrLf;
        } else if (line.find(open) != std::string::npos && line.find(close) == std::string::npos) {
            joining = true;
            joined = line;
        } else {
            out += line + CrLf;
        }
    }
    if (joining) {
        std::erase(joined, open);
        out += joined + CrLf;
    }
    return out;
}

void JoinBrokenTags(Run& run) {
    std::string& t = run.text;
    const bool angles = t.find('<') != std::string::npos;
    if (!angles && t.find(bookdoc::LinkOpenMark) == std::string::npos) return;
    core::ShowStatusBusy(StatusText(ImportStatus::CheckingTags));
    t = angles ? JoinBrokenTags(t, '<', '>')
               : JoinBrokenTags(t, bookdoc::LinkOpenMark, bookdoc::LinkCloseMark);
}

// The text's lines are a text's own: a text file's, a page's on the plain
// route, or a page's of preformatted text whose markup is kept. The block
// markup of the other pages with kept markup made their lines, which the
// marked engine's own rules read.
bool ReadsAsText(const Run& run) {
    return !run.Marked() || run.request.OwnTextLines;
}

// Step 10: many blank lines are halved when they are few among the line
// breaks, and all go when they are many, but for those around a short line
// that stands alone between them, which the title rules read. Where they
// part paragraphs of several lines, each leaves its paragraph's first line
// indented, and the paragraph mode follows the indents.
// Lines of verse keep their lines in every paragraph mode, and the blank
// lines between their stanzas are held through the reduction; true when a
// blank line was held.
bool KeepVerseLines(Run& run) {
    return ReadsAsText(run) && MarkVerseLines(run.text);
}

void ReduceBlankLines(Run& run) {
    run.Status(StatusText(ImportStatus::ReplacingNonStandard),
               StatusText(ImportStatus::ReplacingNonStandard));
    std::string& t = run.text;
    const int32_t pairs = core::CountSubstring(t, BlankLine, true);
    if (run.Pdf()) {
        if (pairs > PdfBlankPairsReduced) core::ReplaceAll(t, BlankLine, CrLf);
        MarkPrintedVerseLines(t);
        return;
    }
    if (pairs <= BlankPairsReduced) {
        if (KeepVerseLines(run)) std::erase(t, HeldBlankLine);
        return;
    }
    const int32_t breaks = core::CountSubstring(t, CrLf, true);
    const bool few = static_cast<double>(pairs) / breaks <= 0.2;
    // A page's lines are its blocks, each a paragraph or a line of one,
    // whatever blank lines stand between them; a preformatted text's are
    // its own, as a text file's.
    if (ReadsAsText(run) && !HoldsUnwrappedLines(t) && BlankLinesPartParagraphs(t)) {
        const bool held = KeepVerseLines(run);
        t = BlankLinesToParagraphStarts(t, {run.indent, few});
        if (held) std::erase(t, HeldBlankLine);
        run.prep.ParagraphStartsIndented = true;
        return;
    }
    const bool held = HoldBlankLinesAroundLoneLines(t);
    const bool verseHeld = KeepVerseLines(run);
    if (few)
        core::ReplaceAll(t, BlankLine, CrLf);
    else
        textlib::CollapseRepeatedSymbol(t, CrLf, "", true);
    if (held || verseHeld) std::erase(t, HeldBlankLine);
}

// An en or em dash becomes "-"; one at a line end "--" until the end of the
// preparation, so that the hyphen rule takes it for the dash it is.
void NormalizeDashes(std::string& t) {
    core::ReplaceAll(t, "\x96\r\n", "--\r\n");
    core::ReplaceAll(t, "\x97\r\n", "--\r\n");
    core::ReplaceAll(t, "\x96", "-");
    core::ReplaceAll(t, "\x97", "-");
}

// Step 11; the marked text keeps its no-break spaces, soft hyphens and tabs.
void NormalizeCharacters(std::string& t, bool marked) {
    if (marked) {
        core::ReplaceAll(t, " *", "*");
        NormalizeDashes(t);
        return;
    }
    core::ReplaceAll(t, " *", "*");
    core::ReplaceAll(t, "\xA0", " ");
    NormalizeDashes(t);
    core::ReplaceAll(t, "\xAD", "");
    core::ReplaceAll(t, "==", "-");
    core::ReplaceAll(t, "\t", " ");
}

// A few characters appended to the whole text: a text that must move for
// them moves onto large pages, with room for the later ones.
void AppendToBook(std::string& text, const std::string& tail) {
    if (text.size() + tail.size() > text.capacity())
        winapi::ReserveOnLargePages(text, text.size() + tail.size() + 64);
    text += tail;
}

int32_t CountLineBreaks(const std::string& t) {
    return core::CountSubstring(t, CrLf, true);
}

// Step 14: the mode a setting chooses; false when the analysis must run.
bool ChooseModeFromSetting(Run& run) {
    const std::string& type = core::Settings().LastFormatType;
    TxtPreparation& prep = run.prep;
    if (type == "auto" && run.request.LinesAreParagraphs && HoldsUnwrappedLines(run.text)) {
        // A document's text: its lines are its paragraphs, whatever they hold.
        prep.Mode = ModeLineEnds;
    } else if (type == "auto") {
        if (static_cast<int64_t>(run.text.size()) >= AutoAnalysisMinBytes) return false;
        prep.Mode = ModeAdvanced;
    } else if (type == "tabulators") {
        prep.Mode = ModeTabulators;
    } else if (type == "simple") {
        prep.Mode = ModeSpaces;
    } else if (type == "line ends") {
        prep.Mode = ModeLineEnds;
    } else {
        prep.Mode = ModeAdvanced;
    }
    prep.LineCount = CountLineBreaks(run.text);
    return true;
}

struct LineFigures {
    double n = 1, indented = 0, starts = 0;
    double I = 0, A = 0, V = 0;
};

LineFigures MeasureLines(const Run& run) {
    LineFigures f;
    double s1 = 0, s2 = 0;
    // The lines as the work file reader gives them, read in place.
    const std::string_view text = run.text;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(core::FindLineEnd(text, at), text.size());
        const std::string_view line = text.substr(at, end - at);
        const double len = static_cast<double>(line.size());
        s1 += len;
        s2 += len * len;
        if (!line.empty() && line[0] == ' ') f.indented += 1;
        if (line.starts_with(run.indent)) f.starts += 1;
        f.n += 1;
        at = end + 1;
        if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    }
    f.I = f.indented / f.n;
    f.A = s1 / f.n;
    f.V = f.A > 0 ? std::sqrt(s2 - s1 * s1 / f.n) / f.n / f.A
                  : std::numeric_limits<double>::infinity();
    return f;
}

// The letters of a word in the book's code page: its bytes 192 to 255, its
// other cased letters ("\xB8" of Windows-1251, "\x9C" of Windows-1252) and
// the character references of letters the page lacks, which the decoding
// wrote for them ("l&#224;").
class WordLetters {
  public:
    explicit WordLetters(int32_t codePage)
        : lower_(winapi::LowerCaseTable(codePage)), upper_(winapi::UpperCaseTable(codePage)) {}

    // The length of the letter at `at`: 1, a reference's, or 0.
    size_t LetterAt(const std::string& t, size_t at) const {
        if (at >= t.size()) return 0;
        if (IsLetterByte(static_cast<unsigned char>(t[at]))) return 1;
        return ReferenceAt(t, at);
    }
    // The length of the letter that ends at `end` (exclusive), or 0.
    size_t LetterBefore(const std::string& t, size_t end) const {
        if (end == 0) return 0;
        if (IsLetterByte(static_cast<unsigned char>(t[end - 1]))) return 1;
        if (t[end - 1] != ';') return 0;
        const size_t amp = t.rfind('&', end - 1);
        return amp != std::string::npos && end - amp <= LongestReference &&
                       ReferenceAt(t, amp) == end - amp
                   ? end - amp
                   : 0;
    }
    // The word that ends at `end` (exclusive) and the one that starts at `start`.
    std::string WordBefore(const std::string& t, size_t end) const {
        size_t from = end;
        for (size_t n = LetterBefore(t, from); n > 0; n = LetterBefore(t, from)) from -= n;
        return t.substr(from, end - from);
    }
    std::string WordAfter(const std::string& t, size_t start) const {
        size_t to = start;
        for (size_t n = LetterAt(t, to); n > 0; n = LetterAt(t, to)) to += n;
        return t.substr(start, to - start);
    }
    // In lower case, the references of Latin capitals too.
    std::string Lower(const std::string& word) const {
        std::string out;
        out.reserve(word.size());
        for (size_t i = 0; i < word.size(); ++i) {
            const size_t n = word[i] == '&' ? ReferenceAt(word, i) : 0;
            if (n == 0) {
                out += static_cast<char>(lower_[static_cast<unsigned char>(word[i])]);
                continue;
            }
            const long code = std::strtol(word.c_str() + i + 2, nullptr, 10);
            const bool latinCapital = code >= 0xC0 && code <= 0xDE && code != 0xD7;
            out += "&#" + std::to_string(latinCapital ? code + 0x20 : code) + ";";
            i += n - 1;
        }
        return out;
    }

  private:
    static constexpr size_t LongestReference = 8;  // "&#65535;"
    bool IsLetterByte(unsigned char c) const {
        return std::isalpha(c) || c >= 0xC0 || (c >= 0x80 && (lower_[c] != c || upper_[c] != c));
    }
    // "&#" digits ";" of a letter's code (Latin, Greek, Cyrillic and beyond);
    // its length, or 0.
    static size_t ReferenceAt(const std::string& t, size_t at) {
        if (t.compare(at, 2, "&#") != 0) return 0;
        size_t end = at + 2;
        long code = 0;
        while (end < t.size() && end - at < LongestReference &&
               std::isdigit(static_cast<unsigned char>(t[end])))
            code = code * 10 + (t[end++] - '0');
        if (end == at + 2 || end >= t.size() || t[end] != ';') return 0;
        const bool letter = code >= 0xC0 && code != 0xD7 && code != 0xF7 && code < 0x2000;
        return letter ? end + 1 - at : 0;
    }
    const unsigned char* lower_;
    const unsigned char* upper_;
};

// The words of the text (lower case), and those it writes with a hyphen
// inside a line ("to-morrow").
struct TextWords {
    std::unordered_set<std::string> plain, hyphenated;
};

bool BrokenAt(const std::string& t, size_t at) {
    return t.compare(at, 3, "-\r\n") == 0;
}

TextWords CollectWords(const std::string& t, const WordLetters& letters) {
    TextWords w;
    for (size_t at = 0; at < t.size();) {
        if (letters.LetterAt(t, at) == 0) {
            ++at;
            continue;
        }
        const size_t start = at;
        const std::string raw = letters.WordAfter(t, at);
        const std::string word = letters.Lower(raw);
        at += raw.size();
        // The parts of a word broken at a line end are no words of their own.
        if (!BrokenAt(t, at) && !(start >= 3 && BrokenAt(t, start - 3))) w.plain.insert(word);
        if (at + 1 < t.size() && t[at] == '-' && letters.LetterAt(t, at + 1) > 0)
            w.hyphenated.insert(word + "-" + letters.Lower(letters.WordAfter(t, at + 1)));
    }
    return w;
}

// Whether the hyphen at a line end between two parts belongs to the word:
// the text writes it so elsewhere, or never writes the two run together
// while one of them is a word of its own ("window-" "panes"); a word broken
// at its syllables ("some-" "thing", "exam-" "ple") loses it.
bool KeepsHyphen(const TextWords& w, const WordLetters& letters, const std::string& left,
                 const std::string& right) {
    const std::string l = letters.Lower(left), r = letters.Lower(right);
    if (l.empty() || r.empty()) return false;
    if (w.hyphenated.count(l + "-" + r)) return true;
    if (w.plain.count(l + r)) return false;
    return w.plain.count(l) || w.plain.count(r);
}

// A word split by a hyphen at a line end is joined, with the hyphen where it
// belongs to the word. A dash keeps its line end: a "-" after a blank or
// after another "-" ("--"), and one before a blank line or an indented line,
// where a paragraph starts.
void JoinHyphenatedWords(std::string& t) {
    const std::string_view breakAfter = "-\r\n";
    const WordLetters letters(textlib::GetLanguageCodePage());
    const TextWords words = CollectWords(t, letters);
    std::string out;
    out.reserve(t.size());
    size_t copied = 0;
    for (size_t at = t.find(breakAfter); at != std::string::npos;
         at = t.find(breakAfter, at + breakAfter.size())) {
        const char before = at > 0 ? t[at - 1] : ' ';
        const size_t next = at + breakAfter.size();
        const char after = next < t.size() ? t[next] : '\r';
        if (before == ' ' || before == '-' || after == ' ' || after == '\r' ||
            after == textlib::VerseLineMark)
            continue;
        const bool keep =
            KeepsHyphen(words, letters, letters.WordBefore(t, at), letters.WordAfter(t, next));
        out.append(t, copied, at - copied + (keep ? 1 : 0));
        copied = next;
    }
    if (copied == 0) return;
    out.append(t, copied, std::string::npos);
    t = std::move(out);
}

// The guillemets close and open quotations either way round.
bool EndsSentence(unsigned char c) {
    return c == '.' || c == '!' || c == '?' || c == 133 || c == '"' || c == 148 || c == 171 ||
           c == 187;
}

bool OpensSentence(unsigned char c) {
    return textlib::IsUpperCaseLetter(c) || c == '"' || c == 132 || c == 147 || c == 171 ||
           c == 187 || c == '-';
}

// A PDF's indented lines are the paragraph starts its printed page shows
// (the tool marks them). They stand for the paragraphs when most places
// where a line ends a sentence and the next opens one are such starts; a
// page whose paragraphs show neither indent nor gap has few, and its
// paragraphs are rebuilt from the punctuation.
bool PrintedStartsMarkParagraphs(const std::string& text) {
    size_t places = 0, marked = 0;
    unsigned char last = ' ';
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(core::FindLineEnd(text, at), text.size());
        const size_t first = text.find_first_not_of(' ', at);
        if (first < end) {
            const auto open = static_cast<unsigned char>(text[first]);
            if (EndsSentence(last) && OpensSentence(open)) {
                ++places;
                if (first > at) ++marked;
            }
            last = static_cast<unsigned char>(text[text.find_last_not_of(' ', end - 1)]);
        }
        at = end + 1;
        if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    }
    return places > 0 && 2 * marked >= places;
}

// Every line loses its leading blanks, through the second work file.
void RemoveLeadingSpaces(Run& run) {
    core::ShowStatusBusy(StatusText(ImportStatus::RemovingLeadingSpaces));
    core::WriteWholeFile(run.prep.SecondWorkFile, run.text);
    textlib::TxtInputFile in;
    in.Open(run.prep.SecondWorkFile);
    std::string out, line;
    out.reserve(run.text.size());
    while (in.ReadLine(line)) {
        const size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos) out.append(line, first, std::string::npos);
        out += CrLf;
    }
    core::WriteWholeFile(run.prep.FirstWorkFile, out);
    run.text = core::ReadWholeFile(run.prep.FirstWorkFile);
}

// Step 15: the structure analysis.
void AnalyseStructure(Run& run) {
    run.Status(StatusText(ImportStatus::AnalyzingTextStructure),
               StatusText(ImportStatus::AnalysingTextStructure));
    TxtPreparation& prep = run.prep;
    prep.Mode = ModeAdvanced;
    const LineFigures f = MeasureLines(run);
    prep.LineCount = static_cast<int32_t>(f.n);
    if (f.V < 0.07 && run.hyphenShare >= 0.002) JoinHyphenatedWords(run.text);
    // A PDF text's only indents are the printed paragraph starts its tool
    // marked: they decide when they mark its paragraphs, and are never
    // joined as the "spaces" rules would.
    const bool indentsMarkParagraphs =
        run.Pdf() ? PrintedStartsMarkParagraphs(run.text) : f.I > 0.1 && f.V < 0.07;
    if (prep.ParagraphStartsIndented || indentsMarkParagraphs) {
        prep.Mode = ModeTabulators;
        if (!run.Pdf()) IndentOneLineParagraphs(run.text, run.indent);
    } else if (!run.Pdf() && !run.Is("lit") && LinesAreParagraphs(run.text)) {
        // Whatever its mean line length: the joins would glue its paragraphs.
        prep.Mode = ModeLineEnds;
    } else if (f.I > 0.9 && f.I < 1.1) {
        prep.Mode = ModeLineEnds;
    } else if (f.A > 160) {
        prep.Mode = ModeLineEnds;
    } else if (!run.Is("lit") && f.I > 0.85) {
        RemoveLeadingSpaces(run);
    } else {
        const double share = f.starts / f.n;
        prep.Mode = share > 0.1 && share < 0.5 && !run.Pdf() ? ModeSpaces : ModeAdvanced;
        if (run.Is("lit")) {
            prep.Mode = f.starts == 0 ? ModeAdvanced : ModeSpaces;
            prep.LineCount = CountLineBreaks(run.text);
        }
    }
}

// Steps 12 to 15: the paragraph mode and the line count.
void ChooseMode(Run& run) {
    std::string& t = run.text;
    if (!run.Pdf() && run.Is("kml")) {
        run.prep.Mode = ModeTabulators;
        run.prep.LineCount = CountLineBreaks(t);
        AppendToBook(t, BlankLine);
        return;
    }
    const int32_t hyphens = core::CountSubstring(t, "-\r", true);
    run.hyphenShare = t.empty() ? 0 : hyphens * 100.0 / static_cast<double>(t.size());
    AppendToBook(t, BlankLine);
    core::WriteWholeFile(run.prep.FirstWorkFile, t);
    if (!ChooseModeFromSetting(run)) AnalyseStructure(run);
}

// Step 16: the last clean-up and the end lines; the first work file is
// written for the line phases.
void FinishText(Run& run) {
    run.Status(StatusText(ImportStatus::TxtConverting),
               StatusText(ImportStatus::PdfTextConverting));
    const std::string& mode = run.prep.Mode;
    PlainTextImport().ParagraphMode = mode == ModeSpaces ? "simple" : mode;
    std::string& t = run.text;
    // The single angle marks are the book's literal brackets or its own
    // guillemets, as most of them came in.
    const bool brackets =
        textlib::AngleMarksAreBrackets(t, bookdoc::ImportMarkup().ImportHeldBrackets);
    if (run.Marked()) {
        // Kept quotes: the markup may hold attribute values.
        textlib::CorrectPunctuation(t, true, false, true, brackets);
    } else {
        core::ReplaceAll(t, "\x96", "-");
        core::ReplaceAll(t, "\x97", "-");
        core::ReplaceAll(t, "--", "-");
        if (core::Settings().CleanBookGarbageIn != 0)
            textlib::CorrectPunctuation(t, true, false, false, brackets);
    }
    if (!run.Pdf()) {
        const std::string& rule = core::Globals().UnderscoreRule;
        core::ReplaceAll(t, rule, rule + CrLf);
    }
    core::ReplaceAll(t, "\x01", "");
    AppendToBook(t, CrLf + EndLine + CrLf + "\x01\x01" + CrLf);
    core::WriteWholeFile(run.prep.FirstWorkFile, t);
    run.prep.ProgressStep = run.prep.LineCount > 1 ? 100.0 / run.prep.LineCount : 1;
}

// Steps 10 to 16, shared by both routes.
void FinishPreparation(Run& run) {
    ReduceBlankLines(run);
    NormalizeCharacters(run.text, run.Marked());
    ChooseMode(run);
    // A format type chosen in the settings applies to one import only.
    core::Settings().LastFormatType = "auto";
    FinishText(run);
}

}  // namespace

PlainTextImportState& PlainTextImport() {
    static PlainTextImportState state;
    return state;
}

void ResetPlainTextImport() {
    PlainTextImport() = PlainTextImportState{};
}

std::string IMarkedTextEngine::ConvertMarkedTxtToHtml0(std::string&, const TxtImportRequest&) {
    return core::NotPassedIn<std::string>("IMarkedTextEngine.ConvertMarkedTxtToHtml0", "importers");
}

core::PassedIn<IMarkedTextEngine>& MarkedTextEngine() {
    static core::PassedIn<IMarkedTextEngine> holder{"IMarkedTextEngine", "importers"};
    return holder;
}

std::string IImportPictureTags::MakeImgTagForPictureFile(const std::string&, std::string&, bool,
                                                         float, float) {
    return core::NotPassedIn<std::string>("IImportPictureTags.MakeImgTagForPictureFile", "editops");
}

core::PassedIn<IImportPictureTags>& ImportPictureTags() {
    static core::PassedIn<IImportPictureTags> holder{"IImportPictureTags", "editops"};
    return holder;
}

namespace {
// Lists the interfaces of the plain-text import at program start.
[[maybe_unused]] const bool MarkedEngineListed = core::ListSlotsAtStart(&MarkedTextEngine);
[[maybe_unused]] const bool PictureTagsListed = core::ListSlotsAtStart(&ImportPictureTags);
}  // namespace

TxtPreparation PrepareTxtImport(const TxtImportRequest& request) {
    TxtPreparation prep;
    Run run{request, prep, {}, {}, 0};
    StartRun(run);
    run.Status(StatusText(ImportStatus::TxtConverting),
               StatusText(ImportStatus::PdfTextConverting));
    run.text = core::ReadWholeFile(request.SourcePath);
    core::WriteWholeFile(prep.FirstWorkFile, run.text);
    run.words = IsWordsAlone(run);
    if (TakeMarkupRoute(run)) {
        EndTxtConversion(request, prep);
        return prep;
    }
    PlainRoute(run);
    if (!run.Pdf()) {
        run.Status(StatusText(ImportStatus::TxtConverting),
                   StatusText(ImportStatus::PdfTextConverting));
        CutHeads(run);
        if (run.words)
            HandleBracketsOfWords(run.text);
        else if (!request.RawText)
            HandleTags(run.text);
    }
    if (!request.RawText) textlib::NormalizeLineBreaks(run.text, false);
    RemoveBadSymbols(run);
    if (!run.Pdf()) core::ReplaceAll(run.text, "\r\n \r\n", BlankLine);
    FinishPreparation(run);
    return prep;
}

TxtPreparation PrepareMarkedTxtImport(std::string& text, const TxtImportRequest& request) {
    TxtPreparation prep;
    prep.MarkedText = true;
    Run run{request, prep, std::move(text), {}, 0};
    StartRun(run);
    bookdoc::CleanUpRules()->ApplyCleanUpFile(core::Settings().CleanerInBeforeFile, run.text, -1,
                                              true, "");
    run.Status(StatusText(ImportStatus::TxtConverting),
               StatusText(ImportStatus::PdfTextConverting));
    RemoveBadSymbols(run);
    JoinBrokenTags(run);
    core::ReplaceAll(run.text, "\r\n \r\n", BlankLine);
    FinishPreparation(run);
    text = std::move(run.text);
    return prep;
}

void EndTxtConversion(const TxtImportRequest& request, const TxtPreparation& prep) {
    core::SettingsState& s = core::Settings();
    if (request.ExplicitOutput && !request.PdfText) {
        s.Bookmarks = prep.SavedBookmarks;
        s.Contents = prep.SavedContents;
    }
    s.LastFormatType = "auto";
    PlainTextImport().ConversionTimeMs = NowMs() - prep.StartMs;
}

}  // namespace importers
