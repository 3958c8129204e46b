#include "platform/tools/pdftohtml/PdfToHtmlTool.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/tools/pdftohtml/PdfNoteLinks.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/SafeWrite.h"
#include "platform/winapi/StringKit.h"

extern char** environ;

namespace pdftohtmltool {
namespace {

size_t FindNoCase(const std::string& text, const std::string& sought, size_t from = 0) {
    return winapi::FindNoCaseAscii(text, sought, from);
}

int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string SelfPath() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

// Runs of one line stand within this many pixels of the line's top (a small
// capital or a raised mark sits a little lower or higher); the next line of
// the smallest print is further away.
constexpr int SameLinePixels = 6;

// No letter of a page's text is wider than this; a run that starts further
// right than its predecessor's letters could reach stands apart from it.
// Where the run's font size is known its letters reach as far as letters of
// that size do (a tenth more than prose's mean width, and half a letter's
// room for a wide one at the end).
constexpr int WidestLetterPixels = 24;
constexpr double LetterWidthPerPixel = 0.6;
constexpr double EndRoomPerPixel = 0.6;
// A run that starts this many font sizes beyond where its predecessor's
// letters end stands in another column (a table's, a contents line's page).
constexpr double ColumnGapPerPixel = 1.5;

// The line spacing of each font class that poppler gives one ("line-height"),
// for the runs that hold several lines.
std::map<std::string, int> ClassLineHeights(const std::string& html, size_t end) {
    std::map<std::string, int> heights;
    const std::string key = "line-height:";
    for (size_t at = html.find(key); at < end; at = html.find(key, at + 1)) {
        const size_t open = html.rfind('{', at), dot = html.rfind('.', open);
        if (open == std::string::npos || dot == std::string::npos || open - dot > 16) continue;
        heights[html.substr(dot + 1, open - dot - 1)] = std::atoi(html.c_str() + at + key.size());
    }
    return heights;
}

// The font size of each font class ("font-size").
std::map<std::string, int> ClassFontSizes(const std::string& html, size_t end) {
    std::map<std::string, int> sizes;
    const std::string key = "font-size:";
    for (size_t at = html.find(key); at < end; at = html.find(key, at + 1)) {
        const size_t open = html.rfind('{', at), dot = html.rfind('.', open);
        if (open == std::string::npos || dot == std::string::npos || open - dot > 16) continue;
        sizes[html.substr(dot + 1, open - dot - 1)] = std::atoi(html.c_str() + at + key.size());
    }
    return sizes;
}

// Where a run of a positioned paragraph ends: its last line's top and how
// many letters stand on that line after its start, in letters of its font
// size (0 when not known).
struct RunPosition {
    bool Known = false;
    int Top = 0, Left = 0;
    int Letters = 0;
    int FontPixels = 0;
    // How far right of its start its letters reach at most.
    int Reach() const {
        if (FontPixels <= 0) return Letters * WidestLetterPixels;
        return static_cast<int>(Letters * FontPixels * LetterWidthPerPixel +
                                FontPixels * EndRoomPerPixel);
    }
};

// The letters the text shows: tags left out, a reference one letter.
int VisibleLetters(const std::string& html, size_t from, size_t to) {
    int letters = 0;
    for (size_t i = from; i < to; ++i) {
        if (html[i] == '<' || html[i] == '&') {
            const size_t end = html.find(html[i] == '<' ? '>' : ';', i);
            if (end == std::string::npos || end >= to) return letters + static_cast<int>(to - i);
            letters += html[i] == '&';
            i = end;
        } else if ((html[i] & 0xC0) != 0x80) {
            ++letters;  // a UTF-8 sequence is one letter
        }
    }
    return letters;
}

bool IsRunStart(const std::string& html, size_t at) {
    return at + 2 < html.size() && html[at] == '<' &&
           (html[at + 1] == 'p' || html[at + 1] == 'P') &&
           (html[at + 2] == ' ' || html[at + 2] == '>');
}

// `sought` between `from` and `to`, in any case; npos when it is not there.
size_t FindBefore(const std::string& html, const char* sought, size_t from, size_t to) {
    return winapi::FindNoCaseAscii(std::string_view(html).substr(0, to), sought, from);
}

// The number after `name` inside the start tag that begins at `at`.
bool TagNumber(const std::string& html, size_t at, size_t tagEnd, const char* name, int& value) {
    const size_t found = FindBefore(html, name, at, tagEnd);
    if (found == std::string::npos) return false;
    value = std::atoi(html.c_str() + found + std::char_traits<char>::length(name));
    return true;
}

std::string TagClass(const std::string& html, size_t at, size_t tagEnd) {
    const size_t found = FindBefore(html, "class=\"", at, tagEnd);
    if (found == std::string::npos) return "";
    const size_t start = found + 7, quote = html.find('"', start);
    return quote == std::string::npos ? "" : html.substr(start, quote - start);
}

// The runs of poppler's page, read by position.
class PageRuns {
  public:
    PageRuns(const std::string& html, size_t end)
        : html_(html),
          end_(end),
          heights_(ClassLineHeights(html, end)),
          sizes_(ClassFontSizes(html, end)) {}

    // The font size of the run's class; 0 when not known.
    int FontPixels(const std::string& cls) const {
        const auto size = sizes_.find(cls);
        return size == sizes_.end() ? 0 : size->second;
    }

    // The first line of the run whose start tag is at `at`.
    RunPosition FirstLine(size_t at) const {
        RunPosition p;
        const size_t tagEnd = html_.find('>', at);
        if (tagEnd == std::string::npos) return p;
        p.Known = TagNumber(html_, at, tagEnd, "top:", p.Top) &&
                  TagNumber(html_, at, tagEnd, "left:", p.Left);
        p.FontPixels = FontPixels(TagClass(html_, at, tagEnd));
        return p;
    }

    // The last line of the run from `at` to its "</p>" at `close`: a run of
    // several lines (its "<br/>"s) ends its class's line spacing lower each.
    RunPosition LastLine(size_t at, size_t close) const {
        RunPosition p = FirstLine(at);
        const size_t tagEnd = html_.find('>', at);
        if (!p.Known) return p;
        size_t lineStart = tagEnd + 1;
        int breaks = 0;
        for (size_t br = FindBefore(html_, "<br", lineStart, close); br != std::string::npos;
             br = FindBefore(html_, "<br", br + 3, close)) {
            ++breaks;
            lineStart = html_.find('>', br) + 1;
        }
        if (breaks > 0) {
            const auto height = heights_.find(TagClass(html_, at, tagEnd));
            if (height == heights_.end()) return RunPosition{};
            p.Top += breaks * height->second;
            p.Left = 0;  // the later lines start at the block's own left edge or after it
        }
        p.Letters = VisibleLetters(html_, lineStart, close);
        return p;
    }

    // The start of the next run when it goes on the line that `line` ends,
    // whose "</p>" is at `close`.
    bool NextOnLine(size_t close, const RunPosition& line, size_t& next) const {
        next = html_.find_first_not_of(" \t\r\n", close + 4);
        if (next >= end_ || !IsRunStart(html_, next)) return false;
        const RunPosition run = FirstLine(next);
        return line.Known && run.Known && std::abs(run.Top - line.Top) <= SameLinePixels &&
               run.Left > line.Left;
    }

    // The next run stands in another column than the run that ends `line`:
    // well beyond where its letters could reach.
    bool InAnotherColumn(const RunPosition& line, size_t next) const {
        if (line.Left == 0 || line.FontPixels <= 0) return false;
        return FirstLine(next).Left >
               line.Left + line.Reach() + static_cast<int>(line.FontPixels * ColumnGapPerPixel);
    }

    // The runs stand apart on the page (a contents line's number, a column
    // of a table) with no blank of their own between them.
    bool NeedsBlank(const RunPosition& line, size_t close, size_t next) const {
        if (line.Left == 0) return false;
        const size_t content = html_.find('>', next) + 1;
        if (FirstLine(next).Left <= line.Left + line.Reach()) return false;
        const bool blankBefore =
            html_[close - 1] == ' ' || (close >= 6 && html_.compare(close - 6, 6, "&#160;") == 0);
        const bool blankAfter = html_[content] == ' ' || html_.compare(content, 6, "&#160;") == 0;
        return !blankBefore && !blankAfter;
    }

  private:
    const std::string& html_;
    size_t end_;
    std::map<std::string, int> heights_;
    std::map<std::string, int> sizes_;
};

}  // namespace

ToolRequest ParseArguments(const std::vector<std::string>& args) {
    ToolRequest r;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-enc") {
            if (i + 1 >= args.size()) {
                r.Error = "-enc needs an encoding";
                return r;
            }
            r.Utf8 = args[++i] == "UTF-8";
        } else if (a == "-c" || a == "-i" || a == "-p" || a == "-noframes" || a == "-q") {
            // The importer's fixed options: poppler is always run with them.
        } else if (!a.empty() && a[0] == '-') {
            r.Error = "unknown option " + a;
            return r;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        r.Error = "usage: pdftohtml -c -i -p -noframes [-enc UTF-8] input.pdf output.html";
        return r;
    }
    r.Input = files[0];
    r.Output = files[1];
    return r;
}

std::vector<std::string> PopplerArguments(const ToolRequest& request,
                                          const std::string& popplerProgram,
                                          const std::string& popplerOutput) {
    // Each printed row a run of its own ("-nomerge"): a block of rows would
    // hide the gaps that part its paragraphs.
    std::vector<std::string> a = {popplerProgram, "-q", "-c", "-i", "-p", "-noframes", "-nomerge"};
    // Without UTF-8 the importer reads the page in the book's Western code page.
    a.insert(a.end(), {"-enc", request.Utf8 ? "UTF-8" : "Latin1"});
    a.insert(a.end(), {request.Input, popplerOutput});
    return a;
}

namespace {

// A line of the page as the adapted page writes it: the pieces of poppler's
// page it is copied from (its runs joined), where its first run stands and
// where its last row ends.
struct Piece {
    size_t from = 0, to = 0;
    bool blankAfter = false;
};

struct PrintedLine {
    std::vector<Piece> pieces;
    // The letters of the line's last row, and whether that row ends a
    // sentence.
    int rowLetters = 0;
    bool endsSentence = false;
    // The letters of the first word of its first row.
    int firstWordLetters = 0;
    // Its runs stand in columns of their own (a table's row, a contents
    // line), or its text is bold throughout (a heading).
    bool columns = false;
    bool bold = false;
    // Where the mark of a paragraph start goes: after the first run's start
    // tag; npos for a line without a run.
    size_t markAt = std::string::npos;
    RunPosition first, last;
    std::string cls;
    int page = 0;
};

constexpr const char* PageCommentStart = "<!-- Page";

// The text a reader sees of the line's last row: tags out, a blank or a
// quotation mark for its references, any other reference one letter.
std::string FinalRowText(const std::string& html, const std::vector<Piece>& pieces) {
    std::string row;
    for (const Piece& piece : pieces) {
        const size_t br =
            winapi::FindNoCaseAscii(std::string_view(html).substr(0, piece.to), "<br", piece.from);
        if (br != std::string::npos) row.clear();
        const size_t from = br == std::string::npos ? piece.from : br;
        for (size_t i = from; i < piece.to; ++i) {
            const char c = html[i];
            const size_t end = c == '<' || c == '&' ? html.find(c == '<' ? '>' : ';', i) : i;
            if (end == std::string::npos || end >= piece.to) break;
            if (c == '&') {
                const std::string_view ref(html.data() + i, end - i + 1);
                row += ref == "&#160;" ? ' ' : (ref == "&#34;" || ref == "&quot;") ? '"' : 'x';
            } else if (c != '<') {
                row += c;
            }
            i = end;
        }
    }
    return row;
}

int Utf8Letters(const std::string& text) {
    int letters = 0;
    for (char c : text) letters += (c & 0xC0) != 0x80 && c != ' ';
    return letters;
}

// The letters of the first word of the text that starts at `at`.
int FirstWordLetters(const std::string& html, size_t at) {
    if (at == std::string::npos) return 0;
    // Past the tags of its bold or italics.
    while (at < html.size() && html[at] == '<' && html.compare(at, 4, "</p>") != 0) {
        const size_t end = html.find('>', at);
        if (end == std::string::npos) return 0;
        at = end + 1;
    }
    const size_t end = html.find('<', at);
    if (end == std::string::npos) return 0;
    const std::string row = FinalRowText(html, {{at, end, false}});
    const size_t start = row.find_first_not_of(' ');
    if (start == std::string::npos) return 0;
    return Utf8Letters(row.substr(start, row.find(' ', start) - start));
}

// The row ends with a sentence's stop, perhaps inside quotation marks or
// brackets, or with the colon that opens the dialogue below it.
bool EndsSentence(std::string_view row) {
    static const std::string_view closers[] = {
        " ", "\"", "'", ")", "]", "\xE2\x80\x9D", "\xE2\x80\x99", "\xC2\xBB", "\xC2\xAB"};
    for (bool cut = true; cut && !row.empty();) {
        cut = false;
        for (const std::string_view closer : closers)
            if (row.ends_with(closer)) {
                row.remove_suffix(closer.size());
                cut = true;
            }
    }
    return !row.empty() && (std::string_view(".!?:").find(row.back()) != std::string_view::npos ||
                            row.ends_with("\xE2\x80\xA6"));
}

// The line's text from `from` to its last "</p>" at `close` is one bold run.
bool WhollyBold(const std::string& html, size_t from, size_t close) {
    if (from == std::string::npos || from >= close) return false;
    std::string_view text = std::string_view(html).substr(from, close - from);
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
    if (!text.starts_with("<b>") || !text.ends_with("</b>")) return false;
    return text.find("</b>") == text.size() - 4;
}

// The lines of poppler's page, and where the copy of the page goes on after
// them.
std::vector<PrintedLine> ReadPrintedLines(const std::string& html, const PageRuns& runs, size_t end,
                                          size_t& tail) {
    std::vector<PrintedLine> lines;
    int page = 0;
    size_t at = 0;
    while (at < end) {
        size_t close = FindNoCase(html, "</p>", at);
        if (close == std::string::npos || close + 4 > end) break;
        for (size_t c = html.find(PageCommentStart, at); c < close;
             c = html.find(PageCommentStart, c + 1))
            ++page;
        PrintedLine line;
        line.page = page;
        size_t open = html.find('<', at);
        while (open < close && !IsRunStart(html, open)) open = html.find('<', open + 1);
        if (open < close) {
            const size_t tagEnd = html.find('>', open);
            line.markAt = tagEnd + 1;
            line.first = runs.FirstLine(open);
            line.cls = TagClass(html, open, tagEnd);
        }
        RunPosition last = open < close ? runs.LastLine(open, close) : RunPosition{};
        size_t next = 0;
        while (runs.NextOnLine(close, last, next)) {
            const size_t content = html.find('>', next) + 1;
            const size_t nextClose = FindNoCase(html, "</p>", content);
            if (nextClose == std::string::npos || nextClose + 4 > end) break;
            line.columns = line.columns || runs.InAnotherColumn(last, next);
            line.pieces.push_back({at, close, runs.NeedsBlank(last, close, next)});
            last = runs.LastLine(next, nextClose);
            at = content;
            close = nextClose;
        }
        line.pieces.push_back({at, close + 4, false});
        line.last = last;
        const std::string row = FinalRowText(html, line.pieces);
        line.rowLetters = Utf8Letters(row);
        line.endsSentence = EndsSentence(row);
        line.firstWordLetters = FirstWordLetters(html, line.markAt);
        line.bold = WhollyBold(html, line.markAt, close);
        lines.push_back(std::move(line));
        at = close + 4;
    }
    tail = at;
    return lines;
}

// The rows of a line stand this far below the rows before them when they
// go on a paragraph.
int NormalSpacing(std::vector<int> steps) {
    if (steps.empty()) return 0;
    // Most rows go on a paragraph; the longest steps are the gaps.
    std::sort(steps.begin(), steps.end());
    return steps[steps.size() / 5];
}

// A line further right than the page's usual left edge by this much is
// indented (a paragraph's first line, a centred heading, a verse).
constexpr int IndentPixels = 10;
// A page whose text all stands at most this much right of the edge of the
// book's other pages is indented there: a page of dialogue, every line a
// paragraph of its own.
constexpr int WidestIndentPixels = 60;

// The left edge of a page's text: the leftmost place where several of its
// lines start (a stray line further left does not count), else where most
// of them start; 0 for a page without lines.
int PageEdge(const std::vector<PrintedLine>& lines, size_t from, size_t to) {
    std::map<int, int> lefts;
    int known = 0;
    for (size_t i = from; i < to; ++i)
        if (lines[i].first.Known) {
            ++lefts[lines[i].first.Left];
            ++known;
        }
    const int enough = std::max(2, known / 10);
    int most = 0, count = 0;
    for (const auto& [left, n] : lefts) {
        if (n >= enough) return left;
        if (n > count) {
            most = left;
            count = n;
        }
    }
    return most;
}

// Where each page's lines go (from, to), and the pages' own edges.
struct PageSpans {
    std::vector<std::pair<size_t, size_t>> spans;
    std::vector<int> edges;
};

PageSpans ReadPageSpans(const std::vector<PrintedLine>& lines) {
    PageSpans p;
    for (size_t from = 0; from < lines.size();) {
        size_t to = from;
        while (to < lines.size() && lines[to].page == lines[from].page) ++to;
        p.spans.push_back({from, to});
        p.edges.push_back(PageEdge(lines, from, to));
        from = to;
    }
    return p;
}

// The edge most pages of a parity share (books set odd and even pages with
// margins of their own); 0 when no page has one.
int CommonEdge(const std::vector<PrintedLine>& lines, const PageSpans& pages, int parity) {
    std::map<int, int> edges;
    for (size_t k = 0; k < pages.spans.size(); ++k)
        if (pages.edges[k] > 0 && lines[pages.spans[k].first].page % 2 == parity)
            ++edges[pages.edges[k]];
    int best = 0, count = 0;
    for (const auto& [edge, n] : edges)
        if (n > count) {
            best = edge;
            count = n;
        }
    return best;
}

// The edge a page's indents are measured from: its own, unless its lines
// all stand a little right of the book's edge.
int UsualLeft(const std::vector<PrintedLine>& lines, const PageSpans& pages, size_t page,
              const int (&common)[2]) {
    const int own = pages.edges[page];
    const int book = common[lines[pages.spans[page].first].page % 2];
    const bool allIndented =
        book > 0 && own >= book + IndentPixels && own <= book + WidestIndentPixels;
    return allIndented ? book : own;
}

// How the book shows its paragraphs: by the lines that an indent and that
// a gap alone start.
struct StartCounts {
    int byIndent = 0, byGap = 0;
    // Each line: it stands indented.
    std::vector<bool> indented;
};

bool PartsByGaps(const StartCounts& counts) {
    return counts.byGap > counts.byIndent;
}

// In a book that parts its paragraphs by gaps an indented line is a block
// of its own (a verse, a quotation, a list); the line back at the page's
// edge after it starts a paragraph, gap or none.
void MarkReturnsToTheEdge(const PageSpans& pages, const StartCounts& counts,
                          std::vector<bool>& starts) {
    if (!PartsByGaps(counts)) return;
    for (const auto& [from, to] : pages.spans)
        for (size_t i = from + 1; i < to; ++i)
            if (counts.indented[i - 1] && !counts.indented[i]) starts[i] = true;
}

// The letters of the widest rows of the book (nine in ten are narrower).
int WideRowLetters(const std::vector<PrintedLine>& lines) {
    std::vector<int> letters;
    for (const PrintedLine& line : lines)
        if (line.first.Known) letters.push_back(line.rowLetters);
    if (letters.empty()) return 0;
    const size_t at = letters.size() * 9 / 10;
    std::nth_element(letters.begin(), letters.begin() + at, letters.end());
    return letters[at];
}

// A book that parts its paragraphs by gaps shows no gap above a page's first
// line: the page before ending a paragraph starts one there. A row ends its
// paragraph when it ends a sentence and the next row's first word would
// have gone on it.
void MarkPageTopStarts(const std::vector<PrintedLine>& lines, const PageSpans& pages,
                       const StartCounts& counts, std::vector<bool>& starts) {
    if (!PartsByGaps(counts)) return;
    const int wide = WideRowLetters(lines);
    for (size_t page = 1; page < pages.spans.size(); ++page) {
        const size_t top = pages.spans[page].first;
        const PrintedLine& before = lines[top - 1];
        if (lines[top].first.Known && before.endsSentence &&
            before.rowLetters + 1 + lines[top].firstWordLetters <= wide)
            starts[top] = true;
    }
}

// A line in a font size of its own stands apart from the lines around it
// (a heading, a note), by this share of the size at least.
constexpr double OtherSizeShare = 0.15;
constexpr int OtherSizePixels = 2;

bool OtherFontSize(int size, int before) {
    if (size <= 0 || before <= 0) return false;
    const int difference = std::abs(size - before);
    return difference >= OtherSizePixels &&
           difference >= static_cast<int>(before * OtherSizeShare + 0.5);
}

// Lines that are no part of the paragraph around them, wherever they stand
// (after a paragraph, at the top of a page): a row of a table, a heading in
// bold or in a size of its own; the line after one starts a paragraph too.
// The first line of all starts one anyway.
void MarkLinesApart(const std::vector<PrintedLine>& lines, std::vector<bool>& starts) {
    for (size_t i = 1; i < lines.size(); ++i) {
        const PrintedLine &before = lines[i - 1], &line = lines[i];
        if (!line.first.Known || !before.last.Known) continue;
        // The lines of one bold heading go on each other.
        const bool boldTurns = line.bold != before.bold;
        const bool apart = line.columns || before.columns || boldTurns ||
                           OtherFontSize(line.first.FontPixels, before.last.FontPixels);
        if (apart) starts[i] = true;
    }
}

// Which lines start a paragraph on the printed page: those indented against
// the page's left edge, and those below a gap larger than their font's line
// spacing.
std::vector<bool> ParagraphStarts(const std::vector<PrintedLine>& lines) {
    std::map<std::string, std::vector<int>> steps;
    for (size_t i = 1; i < lines.size(); ++i) {
        const PrintedLine &a = lines[i - 1], &b = lines[i];
        if (a.page == b.page && a.last.Known && b.first.Known && b.first.Top > a.last.Top)
            steps[b.cls].push_back(b.first.Top - a.last.Top);
    }
    std::map<std::string, int> spacing;
    for (auto& [cls, s] : steps) spacing[cls] = NormalSpacing(std::move(s));
    std::vector<bool> starts(lines.size(), false);
    const PageSpans pages = ReadPageSpans(lines);
    const int common[2] = {CommonEdge(lines, pages, 0), CommonEdge(lines, pages, 1)};
    StartCounts counts;
    counts.indented.assign(lines.size(), false);
    for (size_t page = 0; page < pages.spans.size(); ++page) {
        const auto [from, to] = pages.spans[page];
        const int left = UsualLeft(lines, pages, page, common);
        for (size_t i = from; i < to; ++i) {
            const PrintedLine& line = lines[i];
            if (!line.first.Known) continue;
            const bool indent = line.first.Left >= left + IndentPixels;
            bool gap = false;
            if (i > from && lines[i - 1].last.Known) {
                const int step = line.first.Top - lines[i - 1].last.Top;
                const int usual = spacing[line.cls];
                gap = usual > 0 && step > usual + std::max(3, usual / 4);
            }
            counts.byIndent += indent;
            counts.byGap += gap && !indent;
            counts.indented[i] = indent;
            starts[i] = indent || gap;
        }
    }
    MarkPageTopStarts(lines, pages, counts, starts);
    MarkReturnsToTheEdge(pages, counts, starts);
    MarkLinesApart(lines, starts);
    return starts;
}

// The run's text with poppler's row breaks as the line breaks of the page.
void AppendRows(std::string& out, const std::string& html, size_t from, size_t to) {
    for (size_t br = FindBefore(html, "<br/>", from, to); br != std::string::npos;
         br = FindBefore(html, "<br/>", from, to)) {
        out.append(html, from, br - from);
        out += "<br>";
        from = br + 5;
    }
    out.append(html, from, to - from);
}

}  // namespace

std::string AdaptPopplerHtml(const std::string& html) {
    // The outline runs from its anchor (or heading) to the end of the body.
    size_t end = html.size(), rest = html.size();
    size_t outline = FindNoCase(html, "<a name=\"outline\"></a>");
    if (outline == std::string::npos) outline = FindNoCase(html, "<h1>Document Outline</h1>");
    if (outline != std::string::npos) {
        end = outline;
        rest = std::min(FindNoCase(html, "</body>", outline), html.size());
    }
    const PageRuns runs(html, end);
    // Poppler writes a run of text per font; the runs of one line become
    // one line with their bold and italics, so that a line ends only where
    // the page's line ends.
    size_t tail = 0;
    const std::vector<PrintedLine> lines = ReadPrintedLines(html, runs, end, tail);
    const std::vector<bool> starts = ParagraphStarts(lines);
    std::string out;
    out.reserve(html.size() + html.size() / 16);
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const Piece& piece : lines[i].pieces) {
            size_t from = piece.from;
            if (starts[i] && from <= lines[i].markAt && lines[i].markAt <= piece.to) {
                out.append(html, from, lines[i].markAt - from);
                out += ParagraphStartMark;
                from = lines[i].markAt;
            }
            AppendRows(out, html, from, piece.to);
            if (piece.blankAfter) out += ' ';
        }
        out += "<br>";
    }
    out.append(html, tail, end - tail);
    out.append(html, rest, std::string::npos);
    // Poppler writes the quotation mark as a number, which the importer
    // would drop with the references it does not know.
    winapi::ReplaceAll(out, "&#34;", "&quot;");
    return out;
}

std::string FindPopplerProgram(const std::string& pathVariable, const std::string& self) {
    std::error_code ec;
    const auto selfCanonical = std::filesystem::weakly_canonical(self, ec);
    std::stringstream folders(pathVariable);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // Relative entries could name the program folder itself.
        if (folder.empty() || folder[0] != '/') continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / "pdftohtml";
        if (access(candidate.c_str(), X_OK) != 0) continue;
        const auto canonical = std::filesystem::weakly_canonical(candidate, ec);
        if (!self.empty() && !ec && canonical == selfCanonical) continue;
        return candidate.string();
    }
    return "";
}

namespace {

std::string PopplerFailure(int code, const std::string& readError) {
    // Poppler's exit codes: 1 the PDF could not be opened, 2 nor the output,
    // 3 the PDF's permissions forbid taking its text.
    switch (code) {
        case 0:
            return "its page cannot be read: " + readError;
        case 1:
            return "the file cannot be read as a PDF: it is damaged or cut short";
        case 2:
            return "the page cannot be written";
        case 3:
            return "the PDF does not allow its text to be copied";
        case -1:
            return "poppler's pdftohtml could not be run";
        default:
            return "poppler's pdftohtml ended with code " + std::to_string(code);
    }
}

// Poppler titles a PDF without a title of its own after the file it writes:
// that name is the tool's work file, no title of the book.
std::string WithoutWorkFileTitle(std::string html, const std::string& popplerFile) {
    const std::string stem = std::filesystem::path(popplerFile).stem().string();
    const size_t head = FindNoCase(html, "</head>");
    const size_t at = FindNoCase(html, "<title>" + stem + "</title>");
    if (at < head) html.erase(at + 7, stem.size());
    return html;
}

}  // namespace

int RunTool(const std::vector<std::string>& args) {
    const ToolRequest request = ParseArguments(args);
    if (!request.Error.empty()) {
        std::fprintf(stderr, "pdftohtml: %s\n", request.Error.c_str());
        return 2;
    }
    const char* path = std::getenv("PATH");
    const std::string poppler = FindPopplerProgram(path ? path : "", SelfPath());
    if (poppler.empty()) {
        std::fprintf(stderr, "pdftohtml: poppler's pdftohtml is not installed\n");
        return 3;
    }
    const std::string popplerOutput = request.Output + ".poppler.html";
    const int code = Run(PopplerArguments(request, poppler, popplerOutput));
    std::string html;
    std::string message;
    const bool read = winapi::ReadInputFile(popplerOutput, winapi::MaxBookFileBytes, html, message);
    std::error_code ec;
    std::filesystem::remove(popplerOutput, ec);
    if (code != 0 || !read) {
        std::fprintf(stderr, "pdftohtml: %s: %s\n", request.Input.c_str(),
                     PopplerFailure(code, read ? "" : message).c_str());
        return 1;
    }
    const std::string popplerFile = std::filesystem::path(popplerOutput).filename().string();
    return winapi::ReplaceFile(request.Output,
                               LinkInsideTheBook(AdaptPopplerHtml(WithoutWorkFileTitle(
                                                     std::move(html), popplerFile)),
                                                 popplerFile))
               ? 0
               : 1;
}

}  // namespace pdftohtmltool
