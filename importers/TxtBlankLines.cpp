#include "importers/TxtBlankLines.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "importers/LineEnds.h"
#include "importers/TxtWriters.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TitleHeuristics.h"

namespace importers {
namespace {

// A held blank line is still blank to the analyses.
bool IsMarginChar(char c) {
    return c == ' ' || c == '\t' || c == HeldBlankLine;
}

bool IsBlank(std::string_view line) {
    for (char c : line)
        if (!IsMarginChar(c)) return false;
    return true;
}

// The lines of a text, without their line ends.
std::vector<std::string_view> SplitLines(const std::string& text) {
    std::vector<std::string_view> lines;
    const std::string_view all(text);
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find(CrLf, at);
        if (end == std::string_view::npos) end = all.size();
        lines.push_back(all.substr(at, end - at));
        at = end + CrLf.size();
    }
    return lines;
}

// The runs of lines with text between blank lines.
struct Block {
    size_t first = 0, count = 0;
    // Blank lines before the block.
    size_t blanksBefore = 0;
};

std::vector<Block> Blocks(const std::vector<std::string_view>& lines) {
    std::vector<Block> blocks;
    size_t blanks = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) {
            ++blanks;
            continue;
        }
        if (blanks > 0 || blocks.empty()) blocks.push_back({i, 0, blanks});
        blocks.back().count++;
        blanks = 0;
    }
    return blocks;
}

// The mean count of lines in the blocks of two or more.
double AverageLongBlock(const std::vector<Block>& blocks) {
    size_t lines = 0, count = 0;
    for (const Block& b : blocks)
        if (b.count >= 2) {
            lines += b.count;
            ++count;
        }
    return count ? static_cast<double>(lines) / static_cast<double>(count) : 0;
}

constexpr double LinesOfAChapterBlock = 5;

bool MostlyInLongBlocks(const std::vector<Block>& blocks) {
    size_t lines = 0, inLong = 0;
    for (const Block& b : blocks) {
        lines += b.count;
        if (b.count >= 2) inLong += b.count;
    }
    return lines > 0 && 2 * inLong >= lines;
}

// The text's lines stand at a margin of their own.
bool MostlyIndented(const std::vector<std::string_view>& lines) {
    size_t text = 0, indented = 0;
    for (std::string_view line : lines) {
        if (IsBlank(line)) continue;
        ++text;
        if (IsMarginChar(line.front())) ++indented;
    }
    return 2 * indented > text;
}

std::string_view WithoutMargin(std::string_view line) {
    size_t at = 0;
    while (at < line.size() && IsMarginChar(line[at])) ++at;
    return line.substr(at);
}

class StartsWriter {
  public:
    StartsWriter(const BlankLineRequest& request, size_t size, bool stripMargin)
        : request_(request), stripMargin_(stripMargin) {
        out_.reserve(size + size / 16);
    }
    void Blank() {
        if (!out_.empty() && !lastBlank_) out_ += CrLf;
        lastBlank_ = true;
    }
    void Line(std::string_view line, bool paragraphStart) {
        if (stripMargin_) line = WithoutMargin(line);
        if (paragraphStart && !IsMarginChar(line.front())) out_ += request_.Indent;
        out_ += line;
        out_ += CrLf;
        lastBlank_ = false;
    }
    std::string Take() { return std::move(out_); }

  private:
    const BlankLineRequest& request_;
    bool stripMargin_;
    bool lastBlank_ = false;
    std::string out_;
};

// The ends of a sentence and the openings of one, at a line's end and at
// the next line's start (dashes still as the text writes them).
// The guillemets close and open a quotation either way round (German books
// write them "\xBB...\xAB").
bool EndsLineSentence(unsigned char c) {
    return c == '.' || c == '!' || c == '?' || c == ':' || c == ';' || c == ')' || c == 133 ||
           c == '"' || c == 148 || c == 171 || c == 187;
}

bool OpensLineSentence(unsigned char c) {
    return textlib::IsUpperCaseLetter(c) || (c >= '0' && c <= '9') || c == '"' || c == '\'' ||
           c == '-' || c == '[' || c == '(' || c == 132 || c == 147 || c == 150 || c == 151 ||
           c == 171 || c == 187;
}

// Lines that follow each other without a blank line between them.
struct LinePairs {
    size_t pairs = 0, sentences = 0;
};

LinePairs CountLinePairs(const std::vector<std::string_view>& lines) {
    LinePairs p;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i], next = lines[i + 1];
        const size_t last = line.find_last_not_of(" \t");
        const size_t first = next.find_first_not_of(std::string_view(" \t\x1D", 3));
        if (last == std::string_view::npos || first == std::string_view::npos) continue;
        ++p.pairs;
        if (EndsLineSentence(static_cast<unsigned char>(line[last])) &&
            OpensLineSentence(static_cast<unsigned char>(next[first])))
            ++p.sentences;
    }
    return p;
}

// Fewer neighbouring lines than this decide nothing.
constexpr size_t FewestLinePairs = 20;

bool EachLineEndsItsSentence(const std::vector<std::string_view>& lines) {
    const LinePairs p = CountLinePairs(lines);
    return p.pairs >= FewestLinePairs && 4 * p.sentences >= 3 * p.pairs;
}

// A line of a block of headings is shorter than this.
constexpr size_t HeadingWidth = 60;

bool IsShortLine(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return line.find_last_not_of(" \t") + 1 - first < HeadingWidth;
}

// A reference to a capital of the Latin letters beyond the Western page
// ("&#346;", "&#321;"): in their block capitals and small letters take
// turns, the capital first but for the letters with a caron or stroke
// that open their pair on an odd number.
bool IsCapitalReference(int code) {
    constexpr int LatinExtendedFirst = 0x100, LatinExtendedLast = 0x17F;
    if (code < LatinExtendedFirst || code > LatinExtendedLast) return false;
    const bool oddFirst = (code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E);
    return (code % 2 == 1) == oddFirst;
}

// The line opens with a capital, a quote or a dash before it perhaps.
bool OpensWithCapital(std::string_view line) {
    size_t at = 0;
    while (at < line.size() &&
           std::string_view("\"-\x93\x96\x97\xAB ").find(line[at]) != std::string_view::npos)
        ++at;
    if (at < line.size() && line.compare(at, 2, "&#") == 0)
        return IsCapitalReference(std::atoi(std::string(line.substr(at + 2, 6)).c_str()));
    return at < line.size() && textlib::IsUpperCaseLetter(static_cast<unsigned char>(line[at]));
}

// A mark or a margin put into a text before the byte at `at`.
struct Insertion {
    size_t at;
    std::string_view what;
};

const std::string_view VerseMark(&VerseLineMark, 1), HeldMark(&HeldBlankLine, 1);

// The text with its insertions, given in the order of their places; one
// that repeats the one before it goes in once. False when there is none.
bool Insert(std::string& text, const std::vector<Insertion>& insertions) {
    if (insertions.empty()) return false;
    std::string out;
    out.reserve(text.size() + 2 * insertions.size());
    size_t copied = 0;
    for (size_t i = 0; i < insertions.size(); ++i) {
        const Insertion& n = insertions[i];
        if (i > 0 && n.at == insertions[i - 1].at && n.what == insertions[i - 1].what) continue;
        out.append(text, copied, n.at - copied);
        out += n.what;
        copied = n.at;
    }
    out.append(text, copied, std::string::npos);
    text = std::move(out);
    return true;
}

size_t TrimmedLength(std::string_view line) {
    const std::string_view t = WithoutMargin(line);
    const size_t last = t.find_last_not_of(" \t");
    return last == std::string_view::npos ? 0 : last + 1;
}

// The letters of a text as a reader sees them: a reference to a letter the
// code page lacks ("&#281;") is one.
size_t ShownLength(std::string_view text) {
    size_t length = text.size();
    for (size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        const size_t semi = text.find(';', at);
        if (semi == std::string_view::npos || semi - at > 8) continue;
        length -= semi - at;
    }
    return length;
}

size_t ShownTrimmedLength(std::string_view line) {
    const std::string_view t = WithoutMargin(line);
    return ShownLength(t.substr(0, TrimmedLength(line)));
}

size_t FirstWordLength(std::string_view line) {
    const std::string_view t = WithoutMargin(line);
    return ShownLength(t.substr(0, std::min(t.find(' '), t.size())));
}

// The width the text's lines are wrapped at: the length that only one line
// in twenty passes.
size_t WrapWidth(const std::vector<std::string_view>& lines) {
    std::vector<size_t> lengths;
    for (std::string_view line : lines)
        if (const size_t n = ShownTrimmedLength(line); n > 0) lengths.push_back(n);
    if (lengths.empty()) return 0;
    const auto at = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() * 19 / 20);
    std::nth_element(lengths.begin(), at, lengths.end());
    return *at;
}

// The text's lines are wrapped prose of a printed page's width.
bool IsWrappedProseWidth(size_t width) {
    constexpr size_t NarrowestProse = 55, WidestProse = 100;
    return width >= NarrowestProse && width <= WidestProse;
}

// Nine lines in ten of the block open with a capital: the verse of a poem
// that parts its verse paragraphs by an indented first line, not by blank
// lines, however long it runs (a wrapped paragraph goes on in lower case).
bool AllButFewOpenWithCapitals(const std::vector<std::string_view>& lines, const Block& b) {
    size_t capitals = 0;
    for (size_t i = 0; i < b.count; ++i)
        capitals += OpensWithCapital(WithoutMargin(lines[b.first + i]));
    return 10 * capitals >= 9 * b.count;
}

// A block of verse: four to sixty lines, none long, most of them opening
// with a capital or ending where the next line's first word would still
// have fit within the block's longest line. Prose wrapped at a width goes
// on in lower case and ends a line only where the next word no longer fits
// the text's width (a header wrapped narrower than the book is prose too):
// lines that open with capitals by chance but fill the width of a text of
// wrapped prose are prose. A block longer than a stanza is a whole text's.
bool IsVerseBlock(const std::vector<std::string_view>& lines, const Block& b, size_t width,
                  bool shortStanzas) {
    constexpr size_t FewestVerseLines = 4, MostVerseLines = 60, LongestVerseLine = 80;
    // A text wrapped no wider than this is no wrapped prose: its lines are
    // verse's own.
    constexpr size_t VerseWidth = 50;
    if (b.count < 2 || (b.count > MostVerseLines && !AllButFewOpenWithCapitals(lines, b)))
        return false;
    size_t longest = 0;
    for (size_t i = 0; i < b.count; ++i)
        longest = std::max(longest, ShownTrimmedLength(lines[b.first + i]));
    if (longest > LongestVerseLine) return false;
    // A couplet or a tercet of a book of verse beside wrapped prose: every
    // line far shorter than the prose, as no wrapped paragraph's first line
    // is.
    if (b.count < FewestVerseLines) {
        bool capitals = true;
        for (size_t i = 0; i < b.count; ++i)
            capitals = capitals && OpensWithCapital(WithoutMargin(lines[b.first + i]));
        return shortStanzas && capitals && IsWrappedProseWidth(width) && 5 * longest <= 3 * width;
    }
    size_t early = 0, capitals = 0, filled = 0;
    for (size_t i = 0; i < b.count; ++i) {
        const std::string_view line = WithoutMargin(lines[b.first + i]);
        if (OpensWithCapital(line)) ++capitals;
        if (i + 1 == b.count) continue;
        const size_t withNextWord =
            ShownTrimmedLength(line) + 1 + FirstWordLength(lines[b.first + i + 1]);
        if (withNextWord <= longest) ++early;
        if (withNextWord > width) ++filled;
    }
    // Verse lines open with capitals, as a wrapped paragraph's lines do not;
    // verse that does not ends its lines early.
    return (4 * capitals >= 3 * b.count && (2 * filled < b.count - 1 || width <= VerseWidth)) ||
           4 * early >= 3 * (b.count - 1);
}

// A book of verse holds many stanzas of four lines or more; its shorter
// stanzas are verse too.
bool HoldsManyStanzas(const std::vector<std::string_view>& lines, const std::vector<Block>& blocks,
                      size_t width) {
    constexpr size_t StanzasOfAVerseBook = 20;
    size_t stanzas = 0;
    for (const Block& b : blocks)
        if (IsVerseBlock(lines, b, width, false) && ++stanzas >= StanzasOfAVerseBook) return true;
    return false;
}

// A chapter's numeral or words alone between lines that stand alone too:
// the text of a book whose paragraphs are parted by blank lines, after or
// before a book of other paragraphs in the same file. A number in figures
// there numbers a note of a list of notes.
bool NamesAPartAmongLoneLines(std::string_view line) {
    const std::string alone(WithoutMargin(line));
    return !alone.empty() && (IsHeadingByWords(alone) ||
                              (textlib::OpensAPartOfTheText(alone) &&
                               !textlib::IsDigitCode(static_cast<unsigned char>(alone.front()))));
}

}  // namespace

bool MarkVerseLines(std::string& text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    // Where the marks go: after the margins of the verse lines, and on the
    // blank lines around the blocks.
    std::vector<Insertion> marks;
    auto offset = [&](std::string_view line) {
        return static_cast<size_t>(line.data() - text.data());
    };
    const size_t width = WrapWidth(lines);
    const std::vector<Block> blocks = Blocks(lines);
    const bool shortStanzas = HoldsManyStanzas(lines, blocks, width);
    for (const Block& b : blocks) {
        if (!IsVerseBlock(lines, b, width, shortStanzas)) continue;
        if (b.blanksBefore > 0) {
            marks.push_back({offset(lines[b.first - 1]), HeldMark});
        }
        for (size_t i = 0; i < b.count; ++i) {
            const std::string_view line = lines[b.first + i];
            marks.push_back({offset(line) + (line.size() - WithoutMargin(line).size()), VerseMark});
        }
        const size_t after = b.first + b.count;
        if (after < lines.size() && IsBlank(lines[after])) {
            marks.push_back({offset(lines[after]), HeldMark});
        }
    }
    return Insert(text, marks);
}

bool MarkPrintedVerseLines(std::string& text) {
    constexpr size_t FewestVerseLines = 4;
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<size_t> lengths;
    for (std::string_view line : lines)
        if (const size_t n = ShownTrimmedLength(line); n > 0) lengths.push_back(n);
    if (lengths.size() < FewestVerseLines) return false;
    // The printed page's width: the length that one line in a hundred passes.
    const auto at = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() * 99 / 100);
    std::nth_element(lengths.begin(), at, lengths.end());
    const size_t shortLine = *at * 3 / 5;
    auto isShort = [&](size_t i) {
        const size_t n = ShownTrimmedLength(lines[i]);
        return n > 0 && n <= shortLine;
    };
    std::vector<Insertion> marks;
    for (size_t i = 0; i < lines.size();) {
        if (!isShort(i)) {
            ++i;
            continue;
        }
        size_t end = i, capitals = 0;
        for (; end < lines.size() && isShort(end); ++end)
            if (OpensWithCapital(WithoutMargin(lines[end]))) ++capitals;
        const size_t count = end - i;
        for (; count >= FewestVerseLines && 4 * capitals >= 3 * count && i < end; ++i) {
            const std::string_view line = lines[i];
            marks.push_back({static_cast<size_t>(line.data() - text.data()) +
                                 (line.size() - WithoutMargin(line).size()),
                             VerseMark});
        }
        i = end;
    }
    return Insert(text, marks);
}

namespace {

// A number alone on its line: a note's, whose text starts below it.
bool IsNumberLine(std::string_view line) {
    return textlib::IsNumberAlone(std::string(WithoutMargin(line).substr(0, TrimmedLength(line))));
}

}  // namespace

void IndentOneLineParagraphs(std::string& text, const std::string& indent) {
    // A hard-wrapped text has no line much longer than its usual one.
    constexpr size_t ShortestOneLineParagraph = 120;
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<size_t> lengths;
    for (std::string_view line : lines)
        if (const size_t n = ShownTrimmedLength(line); n > 0) lengths.push_back(n);
    if (lengths.empty()) return;
    const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
    std::nth_element(lengths.begin(), middle, lengths.end());
    const size_t longLine = std::max(2 * *middle, ShortestOneLineParagraph);
    // The runs of lines with text and no margin: a paragraph's wrapped lines
    // after its indented first one, or a book's lines that each are a
    // paragraph, when a line of the run is far longer than the usual one. A
    // note's number alone and its text start paragraphs in any run.
    auto inRun = [&](size_t i) { return !IsBlank(lines[i]) && !IsMarginChar(lines[i][0]); };
    std::vector<Insertion> starts;
    for (size_t i = 0; i < lines.size();) {
        if (!inRun(i)) {
            ++i;
            continue;
        }
        size_t end = i;
        bool holdsLong = false;
        for (; end < lines.size() && inRun(end); ++end)
            holdsLong = holdsLong || ShownTrimmedLength(lines[end]) >= longLine;
        for (; i < end; ++i)
            if (holdsLong || IsNumberLine(lines[i]) || (i > 0 && IsNumberLine(lines[i - 1])))
                starts.push_back({static_cast<size_t>(lines[i].data() - text.data()), indent});
    }
    Insert(text, starts);
}

bool HoldBlankLinesAroundLoneLines(std::string& text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    const std::vector<Block> blocks = Blocks(lines);
    // In a text of lone lines only a chapter's heading is set apart: a part
    // of the file may be another book's, parted by blank lines.
    const bool inBlocks = MostlyInLongBlocks(blocks);
    // Where the marks go: the starts of the blank lines to hold. A line
    // among other lone lines (a list of notes) is set apart by nothing.
    std::vector<Insertion> held;
    auto hold = [&](size_t line) {
        const auto at = static_cast<size_t>(lines[line].data() - text.data());
        held.push_back({at, HeldMark});
    };
    for (size_t b = 1; b + 1 < blocks.size(); ++b) {
        const Block& block = blocks[b];
        if (block.count != 1 || blocks[b + 1].blanksBefore == 0 || !IsShortLine(lines[block.first]))
            continue;
        const bool amongLoneLines = blocks[b - 1].count < 2 && blocks[b + 1].count < 2;
        if ((!inBlocks || amongLoneLines) && !NamesAPartAmongLoneLines(lines[block.first]))
            continue;
        hold(block.first - 1);
        hold(block.first + 1);
    }
    return Insert(text, held);
}

bool BlankLinesPartParagraphs(const std::string& text) {
    std::vector<std::string_view> lines = SplitLines(text);
    // The stanzas keep their lines whatever parts the paragraphs: the prose
    // around them decides.
    const size_t width = WrapWidth(lines);
    const std::vector<Block> all = Blocks(lines);
    const bool shortStanzas = HoldsManyStanzas(lines, all, width);
    // A heading of the book's own shapes and the name under it (a poem's
    // number and title) tell nothing of how the paragraphs are parted.
    const textlib::BookPatternLines patterns = textlib::FindBookPatterns(text);
    auto isHeading = [&](const Block& b) {
        const auto at = patterns.find(static_cast<size_t>(lines[b.first].data() - text.data()));
        return b.count == 1 && at != patterns.end() && at->second != textlib::PatternLine::Text;
    };
    std::vector<Block> blocks;
    for (const Block& b : all) {
        if (isHeading(b)) continue;
        if (!IsVerseBlock(lines, b, width, shortStanzas)) {
            blocks.push_back(b);
            continue;
        }
        for (size_t i = 0; i < b.count; ++i) lines[b.first + i] = {};
    }
    if (!MostlyInLongBlocks(blocks)) return false;
    // Blocks of a chapter's many lines, each ending its sentence, are
    // paragraphs of one line; a quotation above its author's line is not.
    return AverageLongBlock(blocks) < LinesOfAChapterBlock || !EachLineEndsItsSentence(lines);
}

bool HoldsUnwrappedLines(const std::string& text) {
    constexpr size_t PrintedLineWidth = 120;
    size_t lines = 0, longLines = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const size_t length = end - at - (end > at && text[end - 1] == '\r' ? 1 : 0);
        if (length > 0) ++lines;
        if (length > PrintedLineWidth) ++longLines;
        at = end + 1;
    }
    return lines > 0 && longLines * 20 >= lines;
}

bool LinesAreParagraphs(const std::string& text) {
    return EachLineEndsItsSentence(SplitLines(text));
}

std::string BlankLinesToParagraphStarts(const std::string& text, const BlankLineRequest& request) {
    const std::vector<std::string_view> lines = SplitLines(text);
    const std::vector<Block> blocks = Blocks(lines);
    StartsWriter out(request, text.size(), MostlyIndented(lines));
    for (size_t b = 0; b < blocks.size(); ++b) {
        const Block& block = blocks[b];
        const std::string_view first = lines[block.first];
        const std::string alone(WithoutMargin(first));
        const bool heading = block.count == 1 && block.blanksBefore > 0 && b + 1 < blocks.size() &&
                             (IsHeadingByWords(alone) || textlib::OpensAPartOfTheText(alone));
        // A stanza keeps the blank line above it, and a wider gap below it
        // (the next piece's title stands there); a line between two stanzas
        // with a blank line on each side is none of a title's.
        const bool verse = WithoutMargin(first).starts_with(VerseLineMark);
        const bool gapAfter = b + 1 < blocks.size() && blocks[b + 1].blanksBefore >= 2;
        if (heading || verse || (request.KeepRuns && block.blanksBefore >= 2)) out.Blank();
        for (size_t i = 0; i < block.count; ++i) out.Line(lines[block.first + i], i == 0);
        if (heading || (verse && gapAfter)) out.Blank();
    }
    std::string result = out.Take();
    // A text that did not end with a line end keeps it so.
    if (!text.ends_with(CrLf) && result.ends_with(CrLf)) result.resize(result.size() - 2);
    return result;
}

}  // namespace importers
