#include "textlib/BookPatterns.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/StringKit.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextStructure.h"
#include "textlib/TitleHeuristics.h"

namespace textlib {
namespace {

// A heading is a short line; a longer one is a line of the text.
constexpr size_t HeadingLineMax = 80;
// The name under a heading is shorter still.
constexpr size_t NameLineMax = 60;
// The word before a heading's number ("Chapter", "Księga").
constexpr size_t HeadingWordMax = 15;
// A shape is the book's when it recurs this often.
constexpr size_t FewestHeadings = 3;
// A contents list names its headings with no more than this many lines of
// text between two of them; the chapters they name hold more.
constexpr size_t PackedGap = 1;
// No book numbers its headings past this; a page's number runs on.
constexpr int HighestHeadingNumber = 200;

struct Line {
    size_t start = 0;
    std::string text;  // trimmed, as the title tests read it
};

std::vector<Line> LinesOf(const std::string& text) {
    std::vector<Line> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(core::FindLineEnd(text, at), text.size());
        std::string t = TestForm(text.substr(at, end - at));
        std::erase(t, VerseLineMark);
        // A dialogue's dash before a capital got a no-break space ("-&nbsp;I-").
        core::ReplaceAll(t, "&nbsp;", " ");
        std::replace(t.begin(), t.end(), '\xA0', ' ');
        lines.push_back({at, core::TrimBlanks(t)});
        at = end + 1;
        if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    }
    return lines;
}

bool IsLetter(unsigned char c) {
    return IsUpperCaseLetter(c) || IsLowerCaseLetter(c);
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The signs that may stand around a heading's number.
bool IsFrameSign(unsigned char c) {
    return std::string_view("-.()[]:*_\"\x96\x97\xAB\xBB").find(static_cast<char>(c)) !=
           std::string_view::npos;
}

// A heading line taken apart: the signs and the word before its number,
// the number, and the signs after it; `named` tells whether words follow.
struct HeadingParts {
    std::string shape;
    int number = 0;
    bool named = false;
    // The heading word, and the number in words after it.
    std::string word, ordinal;
};

// The number of a heading numbered in words, which says nothing of its
// place in the series; a heading so numbered is a short line.
constexpr int OrdinalNumber = -1;
constexpr size_t OrdinalHeadingMax = 60;

size_t SkipFrame(const std::string& t, size_t at) {
    while (at < t.size() && (IsFrameSign(static_cast<unsigned char>(t[at])) || t[at] == ' ')) ++at;
    return at;
}

// The number at `at` (roman in capitals, or up to three figures) and where
// it ends; 0 when none stands there.
int NumberAt(const std::string& t, size_t at, size_t& end, bool& roman) {
    end = at;
    while (end < t.size() && IsDigit(static_cast<unsigned char>(t[end]))) ++end;
    roman = false;
    if (end > at) return end - at <= 3 ? std::stoi(t.substr(at, end - at)) : 0;
    while (end < t.size() && std::string_view("IVXLC").find(t[end]) != std::string_view::npos)
        ++end;
    roman = true;
    // A roman numeral ends where the word does.
    if (end < t.size() && IsLetter(static_cast<unsigned char>(t[end]))) return 0;
    return RomanValue(t.substr(at, end - at));
}

// A letter of a word ("\xB8" and "\xA8" too, the page's letters outside
// its run of capitals and small letters), or a reference to one the code
// page lacks ("&#237;").
bool IsPatternWordByte(unsigned char c) {
    return IsLetter(c) || IsDigit(c) || c == 0xB8 || c == 0xA8 || c == '&' || c == '#' || c == ';';
}

// The heading word before the number: one word opening with a capital.
size_t HeadingWordEnd(const std::string& t, size_t at) {
    if (at >= t.size() || !IsUpperCaseLetter(static_cast<unsigned char>(t[at]))) return at;
    size_t end = at;
    while (end < t.size() && IsPatternWordByte(static_cast<unsigned char>(t[end]))) ++end;
    if (end - at > HeadingWordMax || end >= t.size() || t[end] != ' ') return at;
    return end + 1;
}

// A number in words after the heading word ("pierwsza", "první",
// "primero"): one word in lower case; where it ends, `at` when none is.
size_t OrdinalEnd(const std::string& t, size_t at) {
    if (at >= t.size() ||
        (!IsLowerCaseLetter(static_cast<unsigned char>(t[at])) && t.compare(at, 2, "&#") != 0))
        return at;
    size_t end = at;
    while (end < t.size() && IsPatternWordByte(static_cast<unsigned char>(t[end]))) ++end;
    return end;
}

bool TakeApart(const std::string& t, HeadingParts& parts) {
    if (t.empty() || t.size() > HeadingLineMax) return false;
    const size_t lead = SkipFrame(t, 0);
    size_t at = lead;
    size_t end = 0;
    bool roman = false;
    int number = NumberAt(t, at, end, roman);
    std::string word;
    if (number == 0) {
        at = HeadingWordEnd(t, lead);
        if (at == lead) return false;
        word = core::LowerAnsi(t.substr(lead, at - lead - 1)) + " ";
        parts.word = word;
        number = NumberAt(t, at, end, roman);
        if (number == 0 && (end = OrdinalEnd(t, at)) > at && t.size() <= OrdinalHeadingMax) {
            parts.ordinal = t.substr(at, end - at);
            number = OrdinalNumber;
        }
        if (number == 0) return false;
    }
    if (number > HighestHeadingNumber) return false;
    const size_t after = SkipFrame(t, end);
    std::string frame = t.substr(end, after - end);
    std::erase(frame, ' ');
    // A number the words run on from ("I was", "And I, no other") is none
    // of a heading's: a sign parts a heading's number from its name.
    if (frame.empty() && after < t.size()) return false;
    parts.shape = t.substr(0, lead) + word +
                  (!parts.ordinal.empty() ? "W"
                   : roman                ? "R"
                                          : "N") +
                  frame;
    std::erase(parts.shape, ' ');
    parts.number = number;
    parts.named = after < t.size();
    // After a heading word the name may stand or not ("BOOK I. INSCRIPTIONS",
    // "BOOK II."): one shape. A number alone and one with a name are two
    // (a poem's "I." and its book's "I. LIFE.").
    if (parts.named && word.empty()) parts.shape += "+";
    return true;
}

struct Occurrence {
    size_t line;
    int number;
    // Words follow its number.
    bool named = false;
};

// The lines of text between two lines, blank lines not counted.
size_t TextLinesBetween(const std::vector<Line>& lines, size_t from, size_t to) {
    size_t count = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (!lines[i].text.empty()) ++count;
    return count;
}

// The occurrences that stand packed together with the heading-shaped lines
// around them: a contents list's entries. The list ends before a line that
// names a heading it named already: the first chapter it lists begins there.
std::vector<bool> PackedOccurrences(const std::vector<Line>& lines,
                                    const std::vector<size_t>& candidates,
                                    const std::vector<HeadingParts>& parts) {
    std::vector<bool> packed(candidates.size(), false);
    for (size_t i = 0; i < candidates.size();) {
        auto key = [&](size_t c) {
            return std::make_pair(parts[c].shape + parts[c].ordinal, parts[c].number);
        };
        std::set<std::pair<std::string, int>> named = {key(i)};
        size_t end = i + 1;
        while (end < candidates.size() &&
               TextLinesBetween(lines, candidates[end - 1], candidates[end]) <= PackedGap &&
               named.insert(key(end)).second)
            ++end;
        if (end - i >= FewestHeadings)
            for (size_t k = i; k < end; ++k) packed[k] = true;
        i = end;
    }
    return packed;
}

// The numbers count up through the book, starting again at one (a new
// part's chapters, a new book's poems).
bool CountsUp(const std::vector<Occurrence>& o) {
    if (o.size() < FewestHeadings || o.front().number > 2) return false;
    size_t steps = 0, restarts = 0;
    for (size_t i = 1; i < o.size(); ++i) {
        if (o[i].number == o[i - 1].number + 1)
            ++steps;
        else if (o[i].number == 1)
            ++restarts;
    }
    return steps >= FewestHeadings - 1 && 10 * (steps + restarts) >= 8 * (o.size() - 1) &&
           restarts <= steps;
}

// The next line with text after line `i`, when it stands alone below it
// as a heading's name does: short, and a blank line or the next heading
// after it.
bool NameBelow(const std::vector<Line>& lines, size_t i, size_t& name) {
    size_t k = i + 1;
    while (k < lines.size() && lines[k].text.empty()) ++k;
    if (k >= lines.size() || k - i > 3) return false;
    const std::string& t = lines[k].text;
    if (t.size() > NameLineMax || t.find_last_of(",;:") == t.size() - 1) return false;
    const unsigned char c = static_cast<unsigned char>(t[0]);
    if (IsLowerCaseLetter(c) || c == '-' || c == 0x97 || c == 0x96) return false;
    if (k + 1 < lines.size() && !lines[k + 1].text.empty()) return false;
    name = k;
    return true;
}

struct Shape {
    std::vector<Occurrence> spread;
    std::vector<size_t> packed;
    // The numbers in words of a shape numbered so, in order.
    std::vector<std::string> ordinals;
    std::string word;
};

// A heading word with a number in words after it, as the book's shape: it
// recurs, each time with another number, and never opens a line of the
// book's text ("Księga pierwsza", "Księga druga").
bool NumberedInWords(const Shape& shape, const std::map<std::string, size_t>& openings) {
    if (shape.ordinals.size() < FewestHeadings) return false;
    std::set<std::string> distinct(shape.ordinals.begin(), shape.ordinals.end());
    const auto opens = openings.find(shape.word);
    return distinct.size() == shape.ordinals.size() &&
           (opens == openings.end() || opens->second == 0);
}

// How often each word opens a line that no heading shape takes apart.
std::map<std::string, size_t> LineOpenings(const std::vector<Line>& lines,
                                           const std::vector<size_t>& candidates) {
    std::map<std::string, size_t> openings;
    size_t c = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (c < candidates.size() && candidates[c] == i) {
            ++c;
            continue;
        }
        const std::string& t = lines[i].text;
        const size_t space = t.find(' ');
        if (space != std::string::npos && space > 0)
            ++openings[core::LowerAnsi(t.substr(0, space)) + " "];
    }
    return openings;
}

// A heading that names its matter after its number ("Capítulo 5. Que trata
// de ...") and ran past the line: its rest stands on the next line, short,
// with a blank line after it.
void MarkWrappedRests(const std::vector<Line>& lines, const Shape& shape, BookPatternLines& marks) {
    constexpr size_t WrappedHeading = 40;
    for (const Occurrence& o : shape.spread) {
        if (!o.named) continue;
        const size_t next = o.line + 1;
        if (lines[o.line].text.size() < WrappedHeading || next >= lines.size() ||
            lines[next].text.empty() || lines[next].text.size() > NameLineMax ||
            (next + 1 < lines.size() && !lines[next + 1].text.empty()) ||
            marks.count(lines[next].start))
            continue;
        const char last = lines[o.line].text.back();
        if (last == '.' || last == '!' || last == '?') continue;
        marks.emplace(lines[next].start, PatternLine::Wrapped);
    }
}

void MarkNames(const std::vector<Line>& lines, const Shape& shape, BookPatternLines& marks) {
    std::vector<size_t> names;
    size_t bare = 0;
    for (const Occurrence& o : shape.spread) {
        if (o.named) continue;
        ++bare;
        size_t name = 0;
        if (NameBelow(lines, o.line, name) && !marks.count(lines[name].start))
            names.push_back(name);
    }
    // A name under most of them is the book's way; a short line under a few
    // is their text's first line.
    if (2 * names.size() < bare || names.empty()) return;
    for (size_t name : names) marks.emplace(lines[name].start, PatternLine::Name);
}

// A line in underscores and nothing else, as a letter's or a journal's head
// stands ("_Letter, Mina Murray to Lucy Westenra._").
bool IsUnderscoredLine(const std::string& t) {
    constexpr size_t ShortestHead = 8;
    if (t.size() < ShortestHead || t.size() > HeadingLineMax || t[0] != '_') return false;
    const size_t close = t.back() == '.' ? t.size() - 2 : t.size() - 1;
    return t[close] == '_' && std::count(t.begin(), t.end(), '_') == 2;
}

// A line of a letter's frame, short: its greeting, its closing words, its
// signature.
bool IsFrameLine(const std::string& t) {
    constexpr size_t LongestFrameLine = 40;
    return !t.empty() && t.size() <= LongestFrameLine;
}

// The next line with text at or after `i`; lines.size() when none is.
size_t NextText(const std::vector<Line>& lines, size_t i) {
    while (i < lines.size() && lines[i].text.empty()) ++i;
    return i;
}

// The book's letters and journal days under heads in underscores: each
// head is a heading of one kind (the subtitle under its chapter), and the
// greeting below it and the closing words and signature at the letter's end
// are lines of its text.
void MarkLetters(const std::vector<Line>& lines, BookPatternLines& marks) {
    // The heads of one kind open with one word ("_Letter, ...", "_Mina
    // Murray's Journal._"); a line in italics here and there (a notice, a
    // quotation, initials) is none.
    std::map<std::string, std::vector<size_t>> kinds;
    for (size_t i = 0; i < lines.size(); ++i)
        if (IsUnderscoredLine(lines[i].text)) {
            const std::string& t = lines[i].text;
            kinds[core::LowerAnsi(t.substr(1, t.find_first_of(" ,._", 1) - 1))].push_back(i);
        }
    std::vector<size_t> heads;
    std::set<std::string> distinct;
    for (const auto& [word, at] : kinds) {
        if (at.size() < FewestHeadings) continue;
        heads.insert(heads.end(), at.begin(), at.end());
        for (size_t i : at) distinct.insert(lines[i].text);
    }
    std::sort(heads.begin(), heads.end());
    // The same head each time (an addressee over every letter) tells
    // nothing of the book's own way.
    if (heads.size() < FewestHeadings || distinct.size() < 2) return;
    auto endsALetter = [&](size_t i) {
        const auto mark = marks.find(lines[i].start);
        return IsUnderscoredLine(lines[i].text) || IsAsteriskRow(lines[i].text) ||
               (mark != marks.end() && mark->second == PatternLine::Heading);
    };
    for (size_t h = 0; h < heads.size(); ++h) {
        marks.emplace(lines[heads[h]].start, PatternLine::Name);
        const size_t greeting = NextText(lines, heads[h] + 1);
        if (greeting < lines.size() && IsFrameLine(lines[greeting].text) && !endsALetter(greeting))
            marks.emplace(lines[greeting].start, PatternLine::Text);
        size_t end = greeting + 1;
        while (end < lines.size() && !endsALetter(end)) ++end;
        // The letter's last two lines, when short: its closing and its name.
        for (size_t k = end, taken = 0; k > greeting + 1 && taken < 2; --k) {
            if (lines[k - 1].text.empty()) continue;
            if (!IsFrameLine(lines[k - 1].text)) break;
            marks.emplace(lines[k - 1].start, PatternLine::Text);
            ++taken;
        }
    }
}

// The name that opens a speech of a play: one to three words in capitals,
// the last before a full stop, and the speech after it ("JOHN. Then we
// shall...", "OLD TOM. A\x97"); "" when the line opens with none. A
// heading's word and numeral ("ACT II. THE SHORE") is no name.
std::string SpeakerOf(const std::string& t) {
    constexpr size_t MostNameWords = 3;
    size_t at = 0;
    for (size_t words = 0; words < MostNameWords && at < t.size(); ++words) {
        size_t end = at;
        while (end < t.size() && (IsUpperCaseLetter(static_cast<unsigned char>(t[end])) ||
                                  t[end] == '\'' || t[end] == '-'))
            ++end;
        const std::string word = t.substr(at, end - at);
        if (word.size() < 2 || RomanValue(word) > 0) return "";
        if (end < t.size() && t[end] == '.')
            return end + 2 < t.size() && t[end + 1] == ' ' ? t.substr(0, end + 1) : "";
        if (end >= t.size() || t[end] != ' ') return "";
        at = end + 1;
    }
    return "";
}

// A play's speeches, each opened by its speaker's name: a line opened by a
// name that opens several of them is a speech, however short its words
// ("JOHN. I\x97"), never a heading.
void MarkSpeeches(const std::vector<Line>& lines, BookPatternLines& marks) {
    std::map<std::string, std::vector<size_t>> speeches;
    for (size_t i = 0; i < lines.size(); ++i) {
        HeadingParts parts;
        if (TakeApart(lines[i].text, parts)) continue;
        const std::string speaker = SpeakerOf(lines[i].text);
        if (!speaker.empty()) speeches[speaker].push_back(i);
    }
    for (const auto& [speaker, at] : speeches)
        if (at.size() >= FewestHeadings)
            for (size_t i : at) marks.emplace(lines[i].start, PatternLine::Text);
}

// Years from and to, a dash between them ("1817-1822", "1820 - 21").
bool IsYearSpan(const std::string& t) {
    constexpr size_t YearDigits = 4;
    size_t at = 0;
    while (at < t.size() && IsDigit(static_cast<unsigned char>(t[at]))) ++at;
    if (at != YearDigits) return false;
    const size_t dash = t.find_first_not_of(' ', at);
    if (dash == std::string::npos ||
        std::string_view("-\x96\x97").find(t[dash]) == std::string::npos)
        return false;
    const size_t to = t.find_first_not_of(' ', dash + 1);
    if (to == std::string::npos) return false;
    size_t end = to;
    while (end < t.size() && IsDigit(static_cast<unsigned char>(t[end]))) ++end;
    return end == t.size() && end - to >= 2 && end - to <= YearDigits;
}

bool HoldsHeadings(const BookPatternLines& marks) {
    return std::any_of(marks.begin(), marks.end(),
                       [](const auto& mark) { return mark.second == PatternLine::Heading; });
}

// A book whose only headings are the dates over its letters or its days
// ("Апреля 8.", "May 3rd."): every date alone on its line heads one, what
// stands around it.
void MarkDates(const std::vector<Line>& lines, BookPatternLines& marks) {
    constexpr size_t LongestDate = 40;
    std::vector<size_t> dates;
    // The line above a date ends what stands before it, or is short (a
    // signature, an epigraph's author); a wrapped sentence's last line
    // stands below a line that runs on.
    auto standsApart = [&](size_t i) {
        if (i == 0 || lines[i - 1].text.empty() || lines[i - 1].text.size() <= NameLineMax)
            return true;
        const char last = lines[i - 1].text.back();
        return last == '.' || last == '!' || last == '?';
    };
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.size() <= LongestDate && standsApart(i) && IsDateLine(lines[i].text))
            dates.push_back(i);
    if (dates.size() < FewestHeadings) return;
    for (size_t i : dates) marks.emplace(lines[i].start, PatternLine::Heading);
}

}  // namespace

int RomanValue(const std::string& text) {
    static const std::map<char, int> values = {{'I', 1},  {'V', 5},   {'X', 10},
                                               {'L', 50}, {'C', 100}, {'D', 500}};
    if (text.empty() || text.size() > 9) return 0;
    int total = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto v = values.find(text[i]);
        if (v == values.end()) return 0;
        const auto next = i + 1 < text.size() ? values.find(text[i + 1]) : values.end();
        total += next != values.end() && next->second > v->second ? -v->second : v->second;
    }
    // Only the numeral's own spelling gives back the same letters.
    static const char* hundreds[] = {"", "C", "CC", "CCC"};
    static const char* tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    static const char* units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    if (total <= 0 || total >= 400) return 0;
    const std::string spelled =
        std::string(hundreds[total / 100]) + tens[total / 10 % 10] + units[total % 10];
    return spelled == text ? total : 0;
}

BookPatternLines FindBookPatterns(const std::string& text) {
    const std::vector<Line> lines = LinesOf(text);
    std::vector<size_t> candidates;
    std::vector<HeadingParts> parts;
    for (size_t i = 0; i < lines.size(); ++i) {
        HeadingParts p;
        if (!TakeApart(lines[i].text, p)) continue;
        candidates.push_back(i);
        parts.push_back(p);
    }
    // A heading numbered in words tells nothing of a contents list: a short
    // line of two words ("Be still.") takes that shape by chance.
    std::vector<size_t> numbered;
    std::vector<HeadingParts> numberedParts;
    for (size_t c = 0; c < candidates.size(); ++c) {
        if (!parts[c].ordinal.empty()) continue;
        numbered.push_back(candidates[c]);
        numberedParts.push_back(parts[c]);
    }
    const std::vector<bool> packedNumbered = PackedOccurrences(lines, numbered, numberedParts);
    std::vector<bool> packed(candidates.size(), false);
    for (size_t c = 0, n = 0; c < candidates.size(); ++c)
        if (parts[c].ordinal.empty()) packed[c] = packedNumbered[n++];
    std::map<std::string, Shape> shapes;
    for (size_t c = 0; c < candidates.size(); ++c) {
        Shape& shape = shapes[parts[c].shape];
        shape.word = parts[c].word;
        if (packed[c])
            shape.packed.push_back(candidates[c]);
        else
            shape.spread.push_back({candidates[c], parts[c].number, parts[c].named});
        if (!packed[c] && !parts[c].ordinal.empty()) shape.ordinals.push_back(parts[c].ordinal);
    }
    const std::map<std::string, size_t> openings = LineOpenings(lines, candidates);
    auto isTheBooks = [&](const Shape& shape) {
        return shape.ordinals.empty() ? CountsUp(shape.spread) : NumberedInWords(shape, openings);
    };
    BookPatternLines marks;
    bool numbersAlone = false;
    for (const auto& [key, shape] : shapes) {
        if (!isTheBooks(shape)) continue;
        numbersAlone = numbersAlone || key == "N";
        for (const Occurrence& o : shape.spread) marks[lines[o.line].start] = PatternLine::Heading;
        // Its entries in the contents list stand above the headings they name.
        for (size_t line : shape.packed)
            if (line < shape.spread.front().line) marks[lines[line].start] = PatternLine::Text;
    }
    for (const auto& entry : shapes) {
        if (!isTheBooks(entry.second)) continue;
        MarkNames(lines, entry.second, marks);
        MarkWrappedRests(lines, entry.second, marks);
    }
    if (!HoldsHeadings(marks)) MarkDates(lines, marks);
    MarkLetters(lines, marks);
    MarkSpeeches(lines, marks);
    // A number alone where the book numbers no heading so: a year, a page;
    // and years from and to ("1817-1822"), which number none.
    for (const Line& line : lines)
        if (((!numbersAlone && IsNumberAlone(line.text)) || IsYearSpan(line.text)) &&
            !marks.count(line.start))
            marks[line.start] = PatternLine::Text;
    return marks;
}

}  // namespace textlib

namespace textlib {

std::string PatternKey(const std::string& paragraph) {
    const unsigned char* lower = winapi::LowerCaseTable(winapi::AnsiCodePage);
    std::string key;
    for (const char c : paragraph) {
        const auto b = static_cast<unsigned char>(c);
        if (IsDigit(b) || IsLetter(b)) key += static_cast<char>(lower[b]);
    }
    return key;
}

std::unordered_map<std::string, PatternLine> FindParagraphPatterns(
    const std::vector<std::string>& paragraphs) {
    // Each paragraph a line with a blank line after it, as a text of
    // paragraphs parted by blank lines stands.
    std::string text;
    std::vector<size_t> starts;
    for (const std::string& p : paragraphs) {
        starts.push_back(text.size());
        text += core::TrimBlanks(p) + "\r\n\r\n";
    }
    const BookPatternLines marks = FindBookPatterns(text);
    std::unordered_map<std::string, PatternLine> kinds;
    std::unordered_set<std::string> twice;
    auto listed = [](PatternLine a, PatternLine b) {
        return (a == PatternLine::Text || a == PatternLine::Listed) &&
               (b == PatternLine::Heading || b == PatternLine::Listed);
    };
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const auto mark = marks.find(starts[i]);
        const std::string key = PatternKey(paragraphs[i]);
        if (mark == marks.end() || key.empty()) continue;
        const auto [known, added] = kinds.emplace(key, mark->second);
        if (added || known->second == mark->second) continue;
        if (listed(known->second, mark->second) || listed(mark->second, known->second))
            known->second = PatternLine::Listed;
        else
            twice.insert(key);
    }
    for (const std::string& key : twice) kinds.erase(key);
    return kinds;
}

}  // namespace textlib
