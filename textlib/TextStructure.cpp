#include "textlib/TextStructure.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/SpecialWords.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TitleHeuristics.h"

namespace textlib {
namespace {

constexpr unsigned char Ellipsis = 133;
constexpr unsigned char LeftGuillemet = 171;
constexpr unsigned char LeftAngleQuote = 139;
constexpr int BlankLinesAllowed = 10;

unsigned char FirstCode(const std::string& s) {
    return s.empty() ? 0 : static_cast<unsigned char>(s.front());
}

int CountUpper(const std::string& s) {
    int n = 0;
    for (char c : s)
        if (IsUpperCaseLetter(static_cast<unsigned char>(c))) ++n;
    return n;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWithAny(const std::string& s, std::initializer_list<unsigned char> chars) {
    if (s.empty()) return false;
    for (unsigned char c : chars)
        if (static_cast<unsigned char>(s.back()) == c) return true;
    return false;
}

bool BeginsWithAny(const std::string& s, std::initializer_list<unsigned char> chars) {
    for (unsigned char c : chars)
        if (FirstCode(s) == c) return true;
    return false;
}

// One of the marks found (its first occurrence at or after the 1-based
// start) at a position p with 2 <= p < length - 2.
bool MarkInside(const std::string& s, unsigned char mark, size_t start) {
    const size_t p = core::FindText(s, std::string(1, static_cast<char>(mark)), start);
    const size_t len = s.size();
    return p >= 2 && len >= 2 && p < len - 2;
}

bool IsMarkupLine(const std::string& line) {
    return TxtImport().MarkedText && line.find('<') != std::string::npos;
}

// Runs between a pair of markers left out.
void EraseRuns(std::string& s, char open, char close) {
    for (size_t at = s.find(open); at != std::string::npos; at = s.find(open, at)) {
        const size_t end = s.find(close, at + 1);
        if (end == std::string::npos) return;
        s.erase(at, end - at + 1);
    }
}

}  // namespace

std::string TestForm(const std::string& line) {
    const bool marked = TxtImport().MarkedText;
    if (!marked && core::FindEitherByte(line, '\x16', VerseLineMark) == line.size()) return line;
    std::string s = line;
    std::erase(s, VerseLineMark);
    if (marked) {
        EraseRuns(s, '\x02', '\x03');
        EraseRuns(s, '\x14', '\x15');
    }
    EraseRuns(s, '\x16', '\x17');
    return s;
}

namespace {

// The test form of every line of a block (element 0 unused).
std::vector<std::string> TestForms(const std::vector<std::string>& lines) {
    std::vector<std::string> tests;
    tests.reserve(lines.size());
    for (const std::string& line : lines) tests.push_back(TestForm(line));
    return tests;
}

// A look-ahead read: false at the end of the file, at the importer's end
// line or a marker line and, in a marked text, at a markup line.
bool ReadAhead(TxtInputFile& in, std::string& line) {
    if (!in.ReadLine(line) || IsTxtEndLine(in, line)) return false;
    return line.find('\x01') == std::string::npos && !IsMarkupLine(line);
}

bool HoldsMarkTwice(const std::string& s) {
    for (const char* mark : {"!", "?", ":", ";", "-", ".", "\x85"})
        if (core::CountSubstring(s, mark, true) >= 2) return true;
    return false;
}

bool SettingOn(int16_t flag) {
    return flag != 0;
}

// The capital-start check over lines 1..n of a block: false in `allCap` when
// a line does not start as a verse line does; `failed` for an opening bracket
// on the first line.
bool CapitalStart(const std::vector<std::string>& lines, size_t n, bool& failed) {
    failed = false;
    bool allCap = true;
    for (size_t i = 1; i <= n && allCap; ++i) {
        const unsigned char k = FirstCode(lines[i]);
        if (!IsUpperCaseLetter(k)) allCap = false;
        if (k == '-' || k == LeftGuillemet) allCap = true;
        if (i == n && (k == '(' || k == '[' || k == '{')) allCap = true;
        if (i == 1) {
            if (k == '(' || k == '[' || k == '{') {
                failed = true;
                return false;
            }
            if (k == '"' || k == '.' || k == Ellipsis) allCap = true;
        }
    }
    return allCap;
}

// Does the last line of an epigraph or verse name its author? The marks test
// and what follows it, shared by the detectors.
bool AuthorMarks(const std::string& last) {
    if (MarkInside(last, '"', 1) || MarkInside(last, LeftGuillemet, 1) ||
        MarkInside(last, LeftAngleQuote, 2) || MarkInside(last, '.', 2))
        return true;
    if (BeginsWithAny(last, {'(', '[', '{', LeftGuillemet, LeftAngleQuote})) return true;
    return CountUpper(last) >= 2;
}

}  // namespace

bool TxtInputFile::Open(const std::string& path) {
    content_ = core::ReadWholeFile(path);
    pos_ = lastLineStart_ = 0;
    return !content_.empty() || core::FileExists(path);
}

bool TxtInputFile::ReadLine(std::string& line) {
    line.clear();
    if (pos_ >= content_.size()) return false;
    lastLineStart_ = pos_;
    const size_t end = core::FindLineEnd(content_, pos_);
    // Assigned in place: the caller's line keeps its room.
    if (end == std::string::npos) {
        line.assign(content_, pos_);
        pos_ = content_.size();
        return true;
    }
    line.assign(content_, pos_, end - pos_);
    pos_ = end + 1;
    if (content_[end] == '\r' && pos_ < content_.size() && content_[pos_] == '\n') ++pos_;
    return true;
}

namespace {

bool OnlyBlanks(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

bool TxtInputFile::LastLineStandsAlone() const {
    const std::string_view all(content_);
    size_t before = lastLineStart_;
    if (before > 0 && all[before - 1] == '\n') --before;
    if (before > 0 && all[before - 1] == '\r') --before;
    if (before > 0) {
        const size_t start = all.find_last_of("\r\n", before - 1);
        const size_t from = start == std::string_view::npos ? 0 : start + 1;
        if (!OnlyBlanks(all.substr(from, before - from))) return false;
    }
    const size_t end = std::min(core::FindLineEnd(content_, pos_), content_.size());
    return pos_ >= content_.size() || OnlyBlanks(all.substr(pos_, end - pos_));
}

namespace {

std::string_view TrimmedView(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

}  // namespace

bool TxtInputFile::LastLineIs(std::string_view line) const {
    const std::string_view all(content_);
    const size_t end = std::min(core::FindLineEnd(content_, lastLineStart_), all.size());
    return TrimmedView(all.substr(lastLineStart_, end - lastLineStart_)) == TrimmedView(line);
}

std::string_view TxtInputFile::LineBefore(size_t lineStart) const {
    const std::string_view all(content_);
    size_t end = std::min(lineStart, all.size());
    if (end > 0 && all[end - 1] == '\n') --end;
    if (end > 0 && all[end - 1] == '\r') --end;
    const size_t start = end == 0 ? std::string_view::npos : all.find_last_of("\r\n", end - 1);
    const size_t from = start == std::string_view::npos ? 0 : start + 1;
    return all.substr(from, end - from);
}

bool IsAsteriskRow(const std::string& line) {
    const std::string t = core::TrimBlanks(line);
    return std::count(t.begin(), t.end(), '*') >= 3 &&
           t.find_first_not_of("* ") == std::string::npos;
}

bool IsTxtEndLine(const TxtInputFile& in, const std::string& line) {
    return line == TxtEndLine && in.Content().compare(in.Position(), 1, "\x01") == 0;
}

TxtImportState& TxtImport() {
    static TxtImportState state;
    return state;
}

void ResetTxtImport() {
    TxtImport() = TxtImportState{};
}

namespace {

// A line by its letters and digits alone, in lower case: the line the
// format marked, however the passes of the text changed its signs.
std::string HeadingKey(const std::string& line) {
    const unsigned char* lower = winapi::LowerCaseTable(winapi::AnsiCodePage);
    std::string key;
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || b >= 0xC0) key += static_cast<char>(lower[b]);
    }
    return key;
}

bool IsFormatHeadingAt(size_t lineStart) {
    return TxtImport().FormatHeadingStarts.count(lineStart) != 0;
}

}  // namespace

void MarkFormatHeadings(const std::vector<std::string>& lines) {
    auto& marked = TxtImport().FormatHeadings;
    marked.clear();
    TxtImport().FormatHeadingStarts.clear();
    for (const std::string& line : lines)
        if (std::string key = HeadingKey(line); !key.empty()) marked.push_back(std::move(key));
}

void PlaceFormatHeadings(const std::string& text) {
    TxtImportState& g = TxtImport();
    g.FormatHeadingStarts.clear();
    if (g.FormatHeadings.empty()) return;
    // Where the lines of each key start, in the text's order.
    std::unordered_map<std::string, std::vector<size_t>> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string key = HeadingKey(TestForm(text.substr(start, end - start)));
        if (!key.empty()) lines[std::move(key)].push_back(start);
        start = end + 1;
    }
    // Each heading is the first line of its words after the heading before
    // it; one the text does not hold as a line of its own is passed over.
    size_t after = 0;
    bool first = true;
    for (const std::string& key : g.FormatHeadings) {
        const auto found = lines.find(key);
        if (found == lines.end()) continue;
        const std::vector<size_t>& starts = found->second;
        const auto next =
            first ? starts.begin() : std::upper_bound(starts.begin(), starts.end(), after);
        if (next == starts.end()) continue;
        after = *next;
        first = false;
        g.FormatHeadingStarts.insert(after);
    }
}

bool IsNumberAlone(const std::string& s) {
    return !s.empty() && s.size() <= 4 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

// A line that may follow a note: the next note's number, a heading in
// capitals (the next chapter's), one that names a chapter, or a short line
// that ends in a letter (the next story's title).
bool MayFollowANote(const std::string& s) {
    if (IsNumberAlone(s)) return true;
    constexpr size_t ShortTitle = 60;
    if (!s.empty() && s.size() <= ShortTitle &&
        (IsUpperCaseLetter(static_cast<unsigned char>(s.back())) ||
         IsLowerCaseLetter(static_cast<unsigned char>(s.back()))))
        return true;
    for (const std::string& word : core::Globals().ChapterWords)
        if (!word.empty() && core::FindText(s, word, 1, 1) == 1) return true;
    if (s.size() > 80 || CountUpper(s) == 0) return false;
    const unsigned char* upper = winapi::UpperCaseTable(winapi::AnsiCodePage);
    return std::all_of(s.begin(), s.end(), [&](char ch) {
        return upper[static_cast<unsigned char>(ch)] == static_cast<unsigned char>(ch);
    });
}

}  // namespace

bool NumbersANote(const std::vector<std::string>& following) {
    if (following.empty() || IsNumberAlone(following[0])) return false;
    return following.size() < 2 || MayFollowANote(following[1]) || following.size() < 3 ||
           IsNumberAlone(following[2]);
}

namespace {

// The numbers in brackets ("[12]") and where their first marks stand.
std::unordered_map<int, size_t> NoteMarks(const std::string& text, size_t& lastMark) {
    std::unordered_map<int, size_t> marks;
    lastMark = 0;
    for (size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
        size_t end = at + 1;
        while (end < text.size() && end - at <= 3 && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == at + 1 || end >= text.size() || text[end] != ']') continue;
        marks.emplace(std::stoi(text.substr(at + 1, end - at - 1)), at);
        lastMark = at;
    }
    return marks;
}

// A number alone on a line and where the line starts.
struct NumberLine {
    int number;
    size_t start;
};

std::vector<NumberLine> NumbersAloneAfter(const std::string& text, size_t from) {
    std::vector<NumberLine> numbers;
    for (size_t at = from; at < text.size();) {
        const size_t end = std::min(core::FindLineEnd(text, at), text.size());
        const std::string line = core::TrimBlanks(text.substr(at, end - at));
        if (IsNumberAlone(line)) numbers.push_back({std::stoi(line), at});
        at = end + 1;
        if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    }
    return numbers;
}

// Where the first line from `from` to `to` that names a part of the text
// by its words or a numeral starts (the chapter of a book after the notes
// of the one before it in the same file), `to` when none does. A number
// in figures there is a note's.
size_t FirstPartLine(const std::string& text, size_t from, size_t to) {
    for (size_t at = from; at < to;) {
        const size_t end = std::min(core::FindLineEnd(text, at), text.size());
        const std::string line = core::TrimBlanks(text.substr(at, end - at));
        if (!line.empty() && !IsDigitCode(static_cast<unsigned char>(line[0])) &&
            OpensAPartOfTheText(line))
            return at;
        at = end + 1;
    }
    return to;
}

}  // namespace

void FindMarkedNotes(const std::string& text) {
    constexpr size_t NoteDistance = 3000;
    std::map<size_t, size_t>& notes = TxtImport().MarkedNotes;
    notes.clear();
    size_t lastMark = 0;
    const std::unordered_map<int, size_t> marks = NoteMarks(text, lastMark);
    if (marks.empty()) return;
    const size_t from = std::min(core::FindLineEnd(text, lastMark), text.size());
    const std::vector<NumberLine> numbers = NumbersAloneAfter(text, from);
    auto near = [&](size_t a, size_t b) { return a != b && b - a < NoteDistance; };
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (!marks.count(numbers[i].number)) continue;
        const bool before = i > 0 && numbers[i - 1].number + 1 == numbers[i].number &&
                            near(numbers[i - 1].start, numbers[i].start);
        const bool after = i + 1 < numbers.size() &&
                           numbers[i + 1].number == numbers[i].number + 1 &&
                           near(numbers[i].start, numbers[i + 1].start);
        if (before || after)
            notes[numbers[i].start] = i + 1 < numbers.size() ? numbers[i + 1].start : text.size();
    }
    // The last note reaches no further than the longest of the others: a
    // heading may follow it.
    size_t longest = 0;
    for (auto note = notes.begin(); note != notes.end() && std::next(note) != notes.end(); ++note)
        longest = std::max(longest, note->second - note->first);
    if (notes.empty()) return;
    auto& [last, end] = *notes.rbegin();
    end = std::min(end, last + longest);
    end = FirstPartLine(text, std::min(core::FindLineEnd(text, last), text.size()), end);
}

namespace {

// A number alone on the line that starts at `lineStart` (read last from
// `in`, whose position is after it) that numbers a note, by its mark in the
// text above it or the lines with text after it.
bool IsNoteNumber(TxtInputFile& in, size_t lineStart) {
    const size_t back = in.Position();
    std::vector<std::string> texts;
    size_t noteStart = std::string::npos;
    std::string line;
    // A wrapped line that the next goes on from in lower case is one text
    // with it, unless the text's lines are its paragraphs.
    const bool joins = TxtImport().LineParagraphs != TxtLineParagraphs::EachLine;
    bool open = false;
    while (ReadAhead(in, line)) {
        if (IsBlankLine(line)) {
            open = false;
            continue;
        }
        const std::string t = core::TrimBlanks(TestForm(line));
        if (open && joins && IsLowerCaseLetter(FirstCode(t))) {
            texts.back() += " " + t;
            continue;
        }
        if (texts.size() == 3) break;
        if (texts.empty()) noteStart = in.LastLineStart();
        texts.push_back(t);
        open = !IsNumberAlone(t);
    }
    in.Seek(back);
    const bool note = TxtImport().MarkedNotes.count(lineStart) > 0 || NumbersANote(texts);
    if (note) TxtImport().NoteTextStart = noteStart;
    return note;
}

// A note's line that begins with its number: "1 What a horror! (French)".
bool IsNumberedNoteLine(const std::string& s) {
    size_t digits = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
    return digits >= 1 && digits <= 3 && digits + 1 < s.size() && s[digits] == ' ' &&
           s[digits + 1] != ' ';
}

// The next line with text after the one read last from `in` is a numbered
// note, which is then no heading either.
bool OpensNotes(TxtInputFile& in) {
    const size_t back = in.Position();
    std::string line;
    while (ReadAhead(in, line) && IsBlankLine(line)) {
    }
    const bool note = IsNumberedNoteLine(core::TrimBlanks(TestForm(line)));
    if (note) TxtImport().NoteTextStart = in.LastLineStart();
    in.Seek(back);
    return note;
}

// The line that starts at `lineStart` is the text of a note told apart by
// its number, or a line of a note of the notes section.
bool IsNoteTextAt(size_t lineStart) {
    const TxtImportState& g = TxtImport();
    if (lineStart == g.NoteTextStart) return true;
    const auto note = g.MarkedNotes.upper_bound(lineStart);
    if (note == g.MarkedNotes.begin()) return false;
    const auto& [number, next] = *std::prev(note);
    return number < lineStart && lineStart < next;
}

// The line last read from `in` is the text of a note.
bool IsNoteText(const TxtInputFile& in) {
    return IsNoteTextAt(in.LastLineStart());
}

// The line last read (its end at the file's position) lies in the
// publisher's header or footer, or is the mark that ends the one or opens
// the other, or is a line of the book's printed contents list.
bool OutsideOwnText(const TxtInputFile& in) {
    const TxtImportState& g = TxtImport();
    return (g.OwnTextStart > 0 && in.Position() <= g.OwnTextStart) ||
           in.Position() > g.OwnTextEnd ||
           (g.ContentsListStart != std::string::npos && in.Position() > g.ContentsListStart &&
            in.Position() <= g.ContentsListEnd);
}

bool GoesOnAfter(unsigned char last) {
    return IsUpperCaseLetter(last) || IsLowerCaseLetter(last) || (last >= '0' && last <= '9') ||
           last == ',' || last == ':' || last == ';' || last == '-';
}

// The line of text right above the line that starts at `lineStart` goes on
// into it: it is no heading, nor in capitals as the lines of a title page
// that stand one under the other, its sentence does not end there (it ends
// in a letter, a figure, a comma, a colon or a dash), and the text's lines are
// joined into paragraphs (in a text of indented paragraph starts, the line
// is not indented). The line below is then a line of the same paragraph
// (the last word of a reply, the next item of a list, the name under a
// letter's "Yours,"), never a heading.
bool GoesOnFromTheLineAbove(const TxtInputFile& in, size_t lineStart) {
    const TxtLineParagraphs lines = TxtImport().LineParagraphs;
    if (lineStart == 0 || lines == TxtLineParagraphs::EachLine) return false;
    if (lines == TxtLineParagraphs::IndentedStarts && in.Content()[lineStart] == ' ') return false;
    const std::string_view above = in.LineBefore(lineStart);
    const auto aboveStart = static_cast<size_t>(above.data() - in.Content().data());
    if (IsBlankLine(std::string(above)) || aboveStart == TxtImport().LastHeadingStart) return false;
    const std::string test = core::TrimBlanks(TestForm(std::string(above)));
    const bool inCapitals = std::none_of(test.begin(), test.end(), [](char c) {
        return IsLowerCaseLetter(static_cast<unsigned char>(c));
    });
    return !inCapitals && GoesOnAfter(static_cast<unsigned char>(test.back()));
}

// "12." or "3)" at the start: the number of a list's item.
bool OpensWithItemNumber(std::string_view text) {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    return digits >= 1 && digits <= 3 && digits < text.size() &&
           (text[digits] == '.' || text[digits] == ')');
}

// The trimmed line `s`, which starts at `lineStart`, is the next item of a
// numbered list right below the one before it.
bool IsNextListItem(const TxtInputFile& in, size_t lineStart, const std::string& s) {
    if (lineStart == 0 || !OpensWithItemNumber(s)) return false;
    return OpensWithItemNumber(core::TrimBlanks(TestForm(std::string(in.LineBefore(lineStart)))));
}

// A postscript under a letter: "P. S.", "P.S." (the P Latin or Cyrillic).
bool IsPostscript(const std::string& s) {
    static const std::string cyrillicP = core::AnsiText("Р");
    const std::string t = core::ReplaceText(s, " ", "");
    return t.starts_with("P.S") || t.starts_with(cyrillicP + ".S") || t.starts_with("PS.") ||
           t.starts_with(cyrillicP + ".S.");
}

// What follows the position of `in` (blank lines passed over) begins
// another letter, a part of the book or a postscript, or the text ends
// there: the line above ends a letter.
bool LetterEndsBefore(TxtInputFile& in) {
    const size_t back = in.Position();
    std::string line;
    bool ends = true;
    while (ReadAhead(in, line)) {
        if (IsBlankLine(line)) continue;
        const std::string t = core::TrimBlanks(TestForm(line));
        ends = OpensAPartOfTheText(t) || IsDateLine(t) || IsPostscript(t);
        break;
    }
    in.Seek(back);
    return ends;
}

// The nearest line with text above the line that starts at `lineStart`, and
// where it starts; npos at the text's start.
size_t TextLineAbove(const TxtInputFile& in, size_t lineStart, std::string& above) {
    constexpr int BlankLinesPassed = 4;
    size_t at = lineStart;
    for (int blanks = 0; at > 0 && blanks <= BlankLinesPassed; ++blanks) {
        const std::string_view line = in.LineBefore(at);
        at = static_cast<size_t>(line.data() - in.Content().data());
        above = core::TrimBlanks(TestForm(std::string(line)));
        if (!above.empty()) return at;
    }
    return std::string::npos;
}

// The name in `s`, on the line that starts at `lineStart` (read last from
// `in`), signs a letter: it stands under a closing line ("Your affectionate
// sister,"), or, ending with a full stop, under the letter's text where the
// next letter, a part or a postscript begins.
bool SignsALetter(TxtInputFile& in, size_t lineStart, const std::string& s) {
    constexpr size_t ClosingLineMax = 60;
    if (lineStart == std::string::npos || !IsNameLine(s)) return false;
    std::string above;
    const size_t aboveStart = TextLineAbove(in, lineStart, above);
    if (aboveStart == std::string::npos) return false;
    if (above.back() == ',' && above.size() < ClosingLineMax) return true;
    return s.back() == '.' && aboveStart != TxtImport().LastHeadingStart && LetterEndsBefore(in);
}

// Where the line handed on from a look-ahead (the book's head) starts: the
// last line before the file's position that reads so; npos when none does.
size_t LineStartBefore(const TxtInputFile& in, const std::string& line) {
    const std::string_view wanted = TrimmedView(line);
    if (wanted.empty()) return std::string::npos;
    const std::string& text = in.Content();
    for (size_t at = text.rfind(wanted, in.Position()); at != std::string::npos && at > 0;
         at = text.rfind(wanted, at - 1)) {
        size_t start = at;
        while (start > 0 && text[start - 1] == ' ') --start;
        if (start == 0 || text[start - 1] == '\n' || text[start - 1] == '\r') return start;
    }
    return text.compare(0, wanted.size(), wanted) == 0 ? 0 : std::string::npos;
}

// A number alone that numbers a note: the notes count up as chapters do.
bool NumbersANoteAt(TxtInputFile& in, size_t lineStart, const std::string& line) {
    return IsNumberAlone(core::TrimBlanks(TestForm(line))) && IsNoteNumber(in, lineStart);
}

// A line of which the book's own patterns tell: a heading of a shape it
// repeats, the name under one, or a line of its text.
bool TakePatternLine(TxtInputFile& in, TxtImportWriter& out, const std::string& line,
                     const std::string& pendingText,
                     const std::pair<const size_t, PatternLine>& at) {
    TxtImportState& g = TxtImport();
    const PatternLine kind = at.second;
    if (kind == PatternLine::Text) return false;
    // A heading's rest alone (its heading was read elsewhere) is its name.
    g.PatternHeading = kind == PatternLine::Wrapped ? PatternLine::Name : kind;
    g.SubtitleCandidate = g.PatternHeading == PatternLine::Name;
    g.LastHeadingStart = at.first;
    std::string written = g.MarkedText ? core::TrimBlanks(line) : core::TrimBlanks(TestForm(line));
    // The rest of a wrapped heading goes with it.
    const size_t back = in.Position();
    std::string next;
    if (kind == PatternLine::Heading && in.ReadLine(next)) {
        const auto rest = g.Patterns.find(in.LastLineStart());
        if (rest != g.Patterns.end() && rest->second == PatternLine::Wrapped)
            written += " " + core::TrimBlanks(g.MarkedText ? next : TestForm(next));
        else
            in.Seek(back);
    }
    g.PatternHeadingText = written;
    if (pendingText.empty())
        out.WriteTxtTitle(in, written, false, false, g.SubtitleCandidate, false);
    g.TitleJustWritten = true;
    return true;
}

}  // namespace

bool DetectTxtTitleLine(TxtInputFile& in, TxtImportWriter& out, const std::string& line,
                        const std::string& pendingText) {
    TxtImportState& g = TxtImport();
    g.SubtitleCandidate = false;
    if (IsMarkupLine(line) || IsNoteText(in) || OutsideOwnText(in)) return false;
    // Where the line starts, read before any look-ahead moves it; npos when
    // the line was handed on from elsewhere.
    const size_t lineStart = in.LastLineIs(line) ? in.LastLineStart() : std::string::npos;
    g.PatternHeading.reset();
    g.PatternHeadingText.clear();
    const size_t patternStart =
        lineStart != std::string::npos ? lineStart : LineStartBefore(in, line);
    // A year or a page's number alone heads nothing, and numbers no note.
    if (const auto pattern = g.Patterns.find(patternStart);
        pattern != g.Patterns.end() &&
        (pattern->second != PatternLine::Heading || !NumbersANoteAt(in, patternStart, line)))
        return TakePatternLine(in, out, line, pendingText, *pattern);
    const std::string s = core::TrimBlanks(TestForm(line));
    const size_t n = s.size();
    const unsigned char c = FirstCode(s);
    bool heading = false;
    bool force = false;
    // A heading by its look (a number, capitals, a numbered line) rather than
    // by its words.
    bool byLook = false;

    auto isDigit19 = [](unsigned char k) { return k >= '1' && k <= '9'; };
    if (s.find("FC JOINED FILE N=") != std::string::npos) {
        g.SubtitleCandidate = true;
        heading = true;
    } else if (n < 1) {
        return false;
    } else if (IsFormatHeadingAt(patternStart)) {
        // The book's own format marks it as a heading.
        heading = true;
    } else if (s.back() == ':' || s.back() == ';' || s.back() == ',') {
        // Its sentence goes on in the next line.
        return false;
    } else if (IsContentsListLine(s)) {
        // The book's own contents list names the chapters; its lines stay text.
        return false;
    } else if ((n <= 40 && StartsWith(s, "_______")) ||
               (n <= 20 && (StartsWith(s, "---") || StartsWith(s, "- - -")))) {
        // A rule above a numbered note opens a page's notes; it parts nothing.
        if (OpensNotes(in)) return false;
        g.SubtitleCandidate = true;
        heading = force = true;
    } else if (c == '-' || c == Ellipsis) {
        return false;
    } else if (n <= 4 && isDigit19(c)) {
        if (IsNumberAlone(s) &&
            IsNoteNumber(in, lineStart == std::string::npos ? in.LastLineStart() : lineStart))
            return false;
        heading = byLook = true;
    } else if ((n <= 20 &&
                (StartsWith(s, "***") || StartsWith(s, "* * *") ||
                 core::FindText(s, "xxx", 1, 1) == 1 || core::FindText(s, "x x x", 1, 1) == 1)) ||
               IsAsteriskRow(s)) {
        // A row of asterisks however wide parts the text as "* * *" does.
        g.SubtitleCandidate = true;
        heading = true;
    } else if (n <= 20 && std::count(s.begin(), s.end(), '*') > 2) {
        if (s.find('/') != std::string::npos || (c >= 97 && c <= 122) || c >= 224) return false;
        g.SubtitleCandidate = true;
        heading = true;
    } else {
        const core::SpecialWordsState& keyWords = core::KeyWords();
        if (n < 40 && keyWords.SpecialWordsLoaded) {
            for (size_t i = 1; i < keyWords.SpecialWords.size() && !heading; ++i) {
                const std::string& word = keyWords.SpecialWords[i];
                if (!word.empty() && StartsWith(s, word)) heading = true;
            }
        }
        if (!heading && n < 15) {
            for (const std::string& word : core::Globals().ChapterWords)
                if (!word.empty() && core::FindText(s, word, 1, 1) == 1) heading = true;
        }
        // A play's acts and scenes, which often follow the line that closes
        // the act before without a blank line between; a section's name
        // alone ("Preface", a play's cast list).
        if (!heading) heading = IsActHeading(s) || IsSectionNameLine(s);
        if (!heading && n <= 80) {
            const unsigned char* upper = winapi::UpperCaseTable(winapi::AnsiCodePage);
            std::string upperForm = s;
            for (char& ch : upperForm)
                ch = static_cast<char>(upper[static_cast<unsigned char>(ch)]);
            const bool startOk = c == '"' || c == '*' || c == LeftGuillemet ||
                                 (c >= '0' && c <= '9') || IsUpperCaseLetter(c);
            // Initials in capitals sign a letter; figures without a letter
            // ("1817-1822" under a poem) date it.
            if (upperForm == s && startOk && CountUpper(s) > 0 && !IsInitialsLine(s))
                heading = byLook = true;
        }
        if (!heading) {
            if (n > 40 || n <= 4) return false;
            if (!isDigit19(c)) return false;
            const auto dots = std::count(s.begin(), s.end(), '.');
            const auto commas = std::count(s.begin(), s.end(), ',');
            if (dots > 2) return false;
            if (dots == 2 && commas >= 2) return false;
            if (s[1] == '.')
                heading = byLook = true;
            else if (isDigit19(static_cast<unsigned char>(s[1])) && s[2] == '.' && s[3] == ' ')
                heading = byLook = true;
            else
                return false;
        }
    }
    if (byLook && lineStart != std::string::npos &&
        (GoesOnFromTheLineAbove(in, lineStart) || IsNextListItem(in, lineStart, s) ||
         SignsALetter(in, lineStart, s)))
        return false;
    g.LastHeadingStart = lineStart;

    // A marked heading is written with its kept markup.
    const std::string written = g.MarkedText ? core::TrimBlanks(line) : s;
    if (pendingText.empty())
        out.WriteTxtTitle(in, written, false, false, g.SubtitleCandidate, force);
    g.TitleJustWritten = true;
    return true;
}

bool DetectTxtTitleBlock(TxtInputFile& in, TxtImportWriter& out, int16_t maxLines, int16_t width,
                         bool& blockWritten) {
    TxtImportState& g = TxtImport();
    size_t restore = in.Position();
    auto fail = [&]() {
        in.Seek(restore);
        g.TitleJustWritten = false;
        return false;
    };

    std::string line;
    if (!ReadAhead(in, line)) return fail();
    if (blockWritten && !IsBlankLine(line)) return fail();
    int counter = 1;
    for (;;) {
        while (IsBlankLine(line)) {
            if (++counter > BlankLinesAllowed) return fail();
            if (!ReadAhead(in, line)) return fail();
        }
        // The publisher's header and footer hold no headings.
        if (OutsideOwnText(in)) return fail();
        if (g.AtTextStart) {
            g.AtTextStart = false;
            const std::string trimmed = core::TrimBlanks(line);
            if (static_cast<int>(trimmed.size()) < width && IsEnclosedLine(trimmed)) {
                bool subtitle = true;
                out.WriteTxtTitle(in, trimmed, false, true, subtitle, true);
                g.TitleJustWritten = false;
                return true;
            }
        }
        // The title test's look-aheads leave the file after the line, and
        // where the line starts is read before them.
        const size_t lineStart = in.LastLineStart();
        if (DetectTxtTitleLine(in, out, line, "")) {
            restore = in.Position();
            if (!ReadAhead(in, line)) return fail();
            g.TitleJustWritten = true;
            counter = 1;
            continue;
        }
        // A note's number heads no block of titles either, nor is its text
        // one, nor a line the book's patterns say is its text.
        if (IsNoteTextAt(lineStart)) return fail();
        if (const auto pattern = g.Patterns.find(lineStart);
            pattern != g.Patterns.end() && pattern->second == PatternLine::Text)
            return fail();
        if (IsNumberAlone(core::TrimBlanks(TestForm(line))) && IsNoteNumber(in, lineStart))
            return fail();

        // The block of non-blank lines up to the next blank line.
        std::vector<std::string> block{""};
        std::vector<size_t> starts{0, lineStart};
        block.push_back(core::TrimBlanks(line));
        for (;;) {
            if (!ReadAhead(in, line)) return fail();
            if (IsBlankLine(line)) break;
            if (static_cast<int>(block.size()) - 1 >= maxLines) return fail();
            block.push_back(core::TrimBlanks(line));
            starts.push_back(in.LastLineStart());
        }
        // A writer's name under a letter heads nothing.
        if (SignsALetter(in, starts.back(), TestForm(block.back()))) return fail();
        if (static_cast<int>(block.size()) - 1 > maxLines) return fail();

        for (size_t i = 1; i < block.size(); ++i) {
            const std::string b = TestForm(block[i]);
            if (static_cast<int>(b.size()) >= width) return fail();
            if (!g.TitleJustWritten && (FirstCode(b) == '-' || EndsWithAny(b, {',', ':', ';'})))
                return fail();
            if (b.find('.') != std::string::npos && b.find(',') != std::string::npos) return fail();
            if (IsContentsListLine(b)) return fail();
        }
        const std::string lastTest = TestForm(block.back());
        if (std::count(lastTest.begin(), lastTest.end(), '.') > 1) return fail();

        for (size_t i = 1; i < block.size(); ++i) {
            bool subtitle = false;
            g.LastHeadingStart = starts[i];
            out.WriteTxtTitle(in, block[i], false, false, subtitle, false);
        }
        blockWritten = true;
        // Back to the blank line that closed the block, so that the importer
        // reads it again.
        restore = in.LastLineStart();
        counter = -1;
    }
}

bool DetectTxtEpigraphOrVerse(TxtInputFile& in, TxtImportWriter& out, int16_t maxLines,
                              int16_t lineLength, bool needBlankFirst, bool noShortLimit) {
    const core::SettingsState& settings = core::Settings();
    if (!SettingOn(settings.FindEpigraphs)) return false;
    TxtImportState& g = TxtImport();
    const size_t maxLen = lineLength != 0
                              ? static_cast<size_t>(lineLength)
                              : static_cast<size_t>(std::max<int16_t>(0, settings.MaxEpigraphLen));
    bool written = false;
    size_t n = 0;
    size_t restore = in.Position();
    auto fail = [&]() {
        in.Seek(restore);
        if ((n == 1 || n == 2) && written) {
            bool flag = false;
            return DetectTxtTitleBlock(in, out, static_cast<int16_t>(n), 60, flag);
        }
        return false;
    };

    std::string line;
    if (!ReadAhead(in, line)) return fail();
    if (needBlankFirst && !IsBlankLine(line)) return fail();
    int counter = 1;
    for (;;) {
        while (IsBlankLine(line)) {
            if (++counter > BlankLinesAllowed) return fail();
            if (!ReadAhead(in, line)) return fail();
        }
        if (!noShortLimit && counter == 1) maxLines = 3;
        if (DetectTxtTitleLine(in, out, core::TrimBlanks(line), "")) {
            bool flag = false;
            DetectTxtTitleBlock(in, out, 1, 60, flag);
            return false;
        }

        std::vector<std::string> lines{""};
        int indented = 0, notIndented = 0;
        for (;;) {
            if (static_cast<int>(lines.size()) - 1 >= maxLines) return fail();
            (FirstCode(line) == ' ' ? indented : notIndented)++;
            lines.push_back(core::TrimBlanks(line));
            if (!ReadAhead(in, line)) return fail();
            if (IsBlankLine(line)) break;
        }

        if (indented >= 2 && notIndented >= 2) return fail();
        n = lines.size() - 1;
        if (n < 2) return fail();
        // The tests read the lines without their marker runs; the block is
        // written with them.
        std::vector<std::string> tests = TestForms(lines);
        for (size_t i = 1; i < n; ++i)
            if (CountUpper(tests[i]) > 4) return fail();
        if (!IsUpperCaseLetter(FirstCode(tests[n])) &&
            !BeginsWithAny(tests[n], {'(', '[', '{', LeftGuillemet}))
            return fail();

        size_t longest = 0;
        for (size_t i = 1; i <= n; ++i) longest = std::max(longest, tests[i].size());
        bool bracketFirst = false;
        const bool allCap = CapitalStart(tests, n, bracketFirst);
        if (bracketFirst) return fail();

        bool epigraph = true;
        if (allCap && !(g.EpigraphAllowed && n <= 3)) {
            bool marksTwice = false;
            for (size_t i = 1; i < n && !marksTwice; ++i) marksTwice = HoldsMarkTwice(tests[i]);
            const std::string& lastLine = tests[n];
            if (!(CountUpper(lastLine) >= 2 && n == 2) && !marksTwice) {
                bool author;
                if (lastLine.find_first_of("?!") != std::string::npos)
                    author = false;
                else if (EndsWithAny(lastLine, {Ellipsis, '!', '?', ':', ';', '-'}))
                    author = false;
                else
                    author = AuthorMarks(lastLine);
                out.WriteTxtVerseBlock(in, lines, false, author, 0);
                g.EpigraphAllowed = false;
                epigraph = false;
            }
        }
        if (epigraph) {
            if (n > 6 || longest > maxLen) return fail();
            if (!allCap && longest > 40) {
                bool lostHyphen = false;
                std::string joined = RemoveLineEndHyphen(lines[1], lostHyphen);
                for (size_t i = 2; i < n; ++i) {
                    bool lost = false;
                    const std::string part = RemoveLineEndHyphen(lines[i], lost);
                    joined += lostHyphen ? part : " " + part;
                    lostHyphen = lost;
                }
                const std::string last = lines[n];
                lines = {"", joined, last};
                n = 2;
                tests = TestForms(lines);
            }
            const std::string& last = tests[n];
            bool author = false;
            if (last.size() <= 40) {
                if (last.find(' ') == std::string::npos && IsUpperCaseLetter(FirstCode(last)))
                    author = true;
                else
                    author = AuthorMarks(last);
            }
            if (g.EpigraphAllowed) {
                out.WriteTxtEpigraphBlock(in, lines, false, author, static_cast<int16_t>(n));
            } else if (allCap) {
                out.WriteTxtVerseBlock(in, lines, false, author, static_cast<int16_t>(n));
                g.EpigraphAllowed = false;
            } else {
                return fail();
            }
        }
        written = true;
        restore = in.LastLineStart();
        counter = -1;
    }
}

bool DetectTxtVerseLines(TxtInputFile& in, TxtImportWriter& out, const std::string& currentLine) {
    const core::SettingsState& settings = core::Settings();
    if (!SettingOn(settings.FindVerses)) return false;
    const size_t restore = in.Position();
    auto fail = [&]() {
        in.Seek(restore);
        return false;
    };
    const size_t maxVerseLen = static_cast<size_t>(std::max<int16_t>(0, settings.MaxVerseLen));

    std::vector<std::string> lines{""};
    int indented = 0, notIndented = 0;
    bool tooLong = false;
    std::string line = currentLine;
    const bool firstIndented = FirstCode(line) == ' ';
    for (;;) {
        if (lines.size() - 1 >= 35) return fail();
        (FirstCode(line) == ' ' ? indented : notIndented)++;
        const std::string t = core::TrimBlanks(line);
        const std::string test = TestForm(t);
        if (test.size() > maxVerseLen) tooLong = true;
        // A stanza may open with a quotation or a dash.
        if (!IsUpperCaseLetter(FirstCode(test)) &&
            !BeginsWithAny(test, {Ellipsis, LeftGuillemet, '"', '-'}))
            return fail();
        lines.push_back(t);
        if (!ReadAhead(in, line)) return fail();
        if (IsBlankLine(line)) break;
    }
    const size_t n = lines.size() - 1;
    if (n <= 3) return fail();
    // The first line alone indented opens the stanza (the importer indents
    // a paragraph's first line where blank lines parted them).
    if (indented != 0 && notIndented != 0 && !(indented == 1 && firstIndented)) return fail();

    if (tooLong) {
        for (size_t i = 1; i <= n; ++i) out.WriteTxtParagraph(in, lines[i], false);
        in.Seek(in.LastLineStart());
        return true;
    }
    const std::vector<std::string> tests = TestForms(lines);
    // The dash that opens a stanza's reply is none of its line's marks.
    for (size_t i = 1; i < n; ++i)
        if (CountUpper(tests[i]) >= 3 ||
            HoldsMarkTwice(FirstCode(tests[i]) == '-' ? tests[i].substr(1) : tests[i]))
            return fail();
    const std::string& last = tests[n];
    if (!IsUpperCaseLetter(FirstCode(last)) && !BeginsWithAny(last, {'(', '[', '{', LeftGuillemet}))
        return fail();
    bool bracketFirst = false;
    if (!CapitalStart(tests, n, bracketFirst) || bracketFirst) return fail();

    bool author;
    if (EndsWithAny(last, {Ellipsis, '!', '?', ':', ';', '-'}))
        author = false;
    else if (MarkInside(last, '"', 1) || MarkInside(last, LeftAngleQuote, 1) ||
             MarkInside(last, LeftGuillemet, 2) || MarkInside(last, '.', 2))
        author = true;
    else if (BeginsWithAny(last, {'(', '[', '{', LeftAngleQuote, LeftGuillemet}))
        author = true;
    else
        author = CountUpper(last) >= 2;
    out.WriteTxtVerseBlock(in, lines, false, author, 0);
    in.Seek(in.LastLineStart());
    return true;
}

std::string RemoveLineEndHyphen(std::string& line, bool& hyphenRemoved) {
    hyphenRemoved = false;
    std::string t = core::ReplaceText(line, "\r\n", " ");
    CollapseRepeatedSymbol(t, " ", "", true);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t.size() >= 2 && t.back() == '-' && t[t.size() - 2] != ' ') {
        t.pop_back();
        line = t;
        hyphenRemoved = true;
    }
    return line;
}

}  // namespace textlib

namespace textlib {

void CopyHtmlPicturesToFolder(const core::BookSession& book, const std::string& htmlPath,
                              const std::string& folder) {
    const std::string html = core::ReadWholeFile(htmlPath);
    if (html.empty() || core::FindText(html, "<IMG ", 1, 1) == 0) return;
    size_t at = 1;
    while ((at = core::FindText(html, "<IMG", at, 1)) != 0) {
        const size_t close = html.find('>', at - 1);
        if (close == std::string::npos) return;
        // The whole tag with its ">", so that an unquoted src at its end keeps
        // an end.
        const std::string src =
            GetAttributeValue(html.substr(at - 1, close - at + 2), "src", false);
        at = close + 1;
        if (src.empty()) continue;
        const std::string picture = ResolvePicturePath(book, src, true, htmlPath, true, "");
        if (picture.empty()) continue;
        core::FileOperation(2, picture, core::JoinPath(folder, core::FileOperation(7, picture)));
    }
}

}  // namespace textlib
