#include "platform/tools/pdftohtml/PdfNoteLinks.h"

#include <cstdlib>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/tools/pdftohtml/PdfToHtmlTool.h"

namespace pdftohtmltool {
namespace {

constexpr std::string_view NoBreakBlank = "&#160;";
constexpr std::string_view PageComment = "<!-- Page ";

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The page that a line's page comment opens, or 0.
int CommentPage(const std::string& line) {
    if (line.rfind(PageComment, 0) != 0) return 0;
    return std::atoi(line.c_str() + PageComment.size());
}

// A printed line of the adapted page: runs of text ended by its break.
bool IsTextLine(const std::string& line) {
    return line.ends_with("<br>") && line.find("<p") != std::string::npos;
}

// The text a reader sees, without the blanks.
std::string SeenLetters(std::string_view html) {
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            const size_t end = html.find('>', i);
            if (end == std::string_view::npos) break;
            i = end;
        } else if (html.compare(i, NoBreakBlank.size(), NoBreakBlank) == 0) {
            i += NoBreakBlank.size() - 1;
        } else if (html[i] != ' ') {
            out += html[i];
        }
    }
    return out;
}

bool IsPageNumber(const std::string& line) {
    const std::string seen = SeenLetters(line);
    return !seen.empty() && seen.find_first_not_of("0123456789") == std::string::npos;
}

// The class of the line's last run: a note's own text, after its number.
std::string LastClass(const std::string& line) {
    const size_t at = line.rfind("class=\"");
    if (at == std::string::npos) return "";
    return line.substr(at + 7, line.find('"', at + 7) - at - 7);
}

// Where the text of the line's first run starts; npos for a line without
// a run.
size_t RunTextStart(const std::string& line) {
    const size_t run = line.find("<p");
    const size_t end = run == std::string::npos ? run : line.find('>', run);
    return end == std::string::npos ? end : end + 1;
}

bool StartsParagraph(const std::string& line, size_t at) {
    return line.compare(at, std::string_view(ParagraphStartMark).size(), ParagraphStartMark) == 0;
}

// Where the row that holds `at` starts: after the last row break before it
// (poppler writes the rows of a block into one run), else at the line's
// start.
size_t RowStart(const std::string& line, size_t at) {
    const size_t br = line.rfind("<br>", at);
    return br == std::string::npos ? 0 : br + 4;
}

// Nothing a reader sees stands before `at` in its row.
bool StartsRow(const std::string& line, size_t at) {
    const size_t row = RowStart(line, at);
    return SeenLetters(std::string_view(line).substr(row, at - row)).empty();
}

// A link to a page of poppler's file, its neighbouring runs to the same
// page joined (poppler cuts a link's area at every change of font).
struct PageLink {
    size_t line = 0, from = 0, to = 0;
    int page = 0, target = 0;
    std::string inner;
    // The mark the link shows, and the text of the sentence beside it that
    // its area took in.
    std::string before, mark, after;
    // The same for the number the mark holds, when its area took in letters
    // beside it ("y [1]", "6 Ra"): a note's mark pairs by its number.
    std::string numberBefore, numberMark, numberAfter;
    bool startsLine = false;
    int partner = -1;
    bool isNote = false;
    int number = 0;
};

bool IsSentenceEdge(const std::string& s, size_t at) {
    return std::string_view(" .,;:!?").find(s[at]) != std::string_view::npos;
}

// The one number of a mark that holds more (plain text, no markup), with
// the brackets right around it.
void SplitNumber(PageLink& link) {
    const std::string& m = link.mark;
    if (m.find('<') != std::string::npos) return;
    // The digits are sought in the mark with its blanks as blanks.
    std::string seen = m;
    for (size_t at = seen.find('&'); at != std::string::npos; at = seen.find('&', at + 1)) {
        if (seen.compare(at, NoBreakBlank.size(), NoBreakBlank) != 0) return;
        seen.replace(at, NoBreakBlank.size(), NoBreakBlank.size(), ' ');
    }
    const size_t digit = seen.find_first_of("0123456789");
    if (digit == std::string::npos) return;
    size_t from = digit, to = seen.find_first_not_of("0123456789", digit);
    if (to == std::string::npos) to = m.size();
    if (seen.find_first_of("0123456789", to) != std::string::npos) return;
    if (from > 0 && to < m.size() &&
        std::string_view("[(").find(m[from - 1]) != std::string::npos &&
        std::string_view("])").find(m[to]) != std::string::npos) {
        --from;
        ++to;
    }
    if (from == 0 && to == m.size()) return;
    link.numberBefore = link.before + m.substr(0, from);
    link.numberMark = m.substr(from, to - from);
    link.numberAfter = m.substr(to) + link.after;
}

// The mark a note pairs by.
const std::string& PairingMark(const PageLink& link) {
    return link.numberMark.empty() ? link.mark : link.numberMark;
}

// A paired mark shows its number alone; the letters beside it are text.
void TakeNumber(PageLink& link) {
    if (link.numberMark.empty()) return;
    link.before = link.numberBefore;
    link.mark = link.numberMark;
    link.after = link.numberAfter;
}

void SplitMark(PageLink& link) {
    const std::string& s = link.inner;
    size_t from = 0, to = s.size();
    const size_t blank = NoBreakBlank.size();
    while (from < to) {
        if (s.compare(from, blank, NoBreakBlank) == 0)
            from += blank;
        else if (IsSentenceEdge(s, from))
            ++from;
        else
            break;
    }
    while (to > from) {
        if (to - from >= blank && s.compare(to - blank, blank, NoBreakBlank) == 0)
            to -= blank;
        else if (IsSentenceEdge(s, to - 1))
            --to;
        else
            break;
    }
    if (from == to) {
        link.mark = s;
        return;
    }
    link.before = s.substr(0, from);
    link.mark = s.substr(from, to - from);
    link.after = s.substr(to);
    SplitNumber(link);
}

std::vector<PageLink> ReadLinks(const std::vector<std::string>& lines, const std::string& file) {
    const std::string open = "<a href=\"" + file + "#";
    std::vector<PageLink> links;
    int page = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (const int p = CommentPage(line)) page = p;
        for (size_t at = line.find(open); at != std::string::npos; at = line.find(open, at)) {
            const size_t quote = line.find("\">", at + open.size());
            const size_t close = quote == std::string::npos ? quote : line.find("</a>", quote);
            if (close == std::string::npos) break;
            const int target = std::atoi(line.c_str() + at + open.size());
            const std::string inner = line.substr(quote + 2, close - quote - 2);
            PageLink* last = links.empty() ? nullptr : &links.back();
            const bool joins =
                last && last->line == i && last->target == target && last->to <= at &&
                SeenLetters(std::string_view(line).substr(last->to, at - last->to)).empty();
            if (joins) {
                last->inner += line.substr(last->to, at - last->to) + inner;
                last->to = close + 4;
            } else {
                PageLink link;
                link.line = i;
                link.from = at;
                link.to = close + 4;
                link.page = page;
                link.target = target;
                link.inner = inner;
                link.startsLine = StartsRow(line, at);
                links.push_back(link);
            }
            at = close + 4;
        }
    }
    for (PageLink& link : links) SplitMark(link);
    return links;
}

void MakePair(std::vector<PageLink>& links, size_t a, size_t b, int number) {
    TakeNumber(links[a]);
    TakeNumber(links[b]);
    // The note's own number begins its line; else the later one is the note.
    const bool firstIsNote = links[a].startsLine && !links[b].startsLine;
    links[a].partner = static_cast<int>(b);
    links[b].partner = static_cast<int>(a);
    links[firstIsNote ? a : b].isNote = true;
    links[a].number = links[b].number = number;
}

using LinksByPlace = std::map<std::tuple<int, int, std::string>, std::vector<size_t>>;

// A footnote and its mark on one page may both link to the page after it
// (the writer's target stood below the page's end): the mark inside a
// row, the note's number beginning a later row, both showing one mark.
void PairFootnotesOfOnePage(std::vector<PageLink>& links, const LinksByPlace& byPlace,
                            int& number) {
    for (size_t i = 0; i < links.size(); ++i) {
        if (links[i].partner >= 0 || links[i].startsLine) continue;
        const auto it = byPlace.find({links[i].page, links[i].target, PairingMark(links[i])});
        for (size_t j : it->second)
            if (j > i && links[j].partner < 0 && links[j].startsLine &&
                links[j].line > links[i].line) {
                MakePair(links, i, j, ++number);
                break;
            }
    }
}

// A mark and its note link to each other's pages and show the same mark.
void PairNotes(std::vector<PageLink>& links) {
    LinksByPlace byPlace;
    for (size_t i = 0; i < links.size(); ++i)
        byPlace[{links[i].page, links[i].target, PairingMark(links[i])}].push_back(i);
    int number = 0;
    for (size_t i = 0; i < links.size(); ++i) {
        if (links[i].partner >= 0) continue;
        const auto it = byPlace.find({links[i].target, links[i].page, PairingMark(links[i])});
        if (it == byPlace.end()) continue;
        for (size_t j : it->second)
            if (j > i && links[j].partner < 0) {
                MakePair(links, i, j, ++number);
                break;
            }
    }
    PairFootnotesOfOnePage(links, byPlace, number);
}

bool IsFootnote(const std::vector<PageLink>& links, const PageLink& link) {
    if (!link.isNote) return false;
    const PageLink& mark = links[static_cast<size_t>(link.partner)];
    return mark.page == link.page && mark.line < link.line;
}

// A footnote: the lines it takes, from its number's line on, and its number.
struct Footnote {
    size_t from = 0, to = 0;
    int number = 0;
};

// The top of the line's first run on its page; -1 when it has none.
int LineTop(const std::string& line) {
    const size_t at = line.find("top:");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 4);
}

// Each footnote takes the lines that follow its number's line further down
// its page (not the next note, nor a page number).
std::vector<Footnote> FootnoteLines(const std::vector<std::string>& lines,
                                    const std::vector<PageLink>& links) {
    std::map<size_t, int> starts;
    for (const PageLink& link : links)
        if (IsFootnote(links, link)) starts[link.line] = link.number;
    std::vector<Footnote> notes;
    for (const auto& [start, number] : starts) {
        const int top = LineTop(lines[start]);
        size_t end = start + 1;
        while (end < lines.size() && IsTextLine(lines[end]) && !starts.count(end) &&
               LineTop(lines[end]) > top && !IsPageNumber(lines[end]))
            ++end;
        notes.push_back({start, end, number});
    }
    return notes;
}

std::string Anchor(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// The first printed line of every page.
std::map<int, size_t> FirstLines(const std::vector<std::string>& lines) {
    std::map<int, size_t> first;
    int page = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const int p = CommentPage(lines[i])) page = p;
        if (IsTextLine(lines[i]) && !first.count(page)) first[page] = i;
    }
    return first;
}

std::string LinkText(const PageLink& link, const std::map<int, size_t>& firstLines,
                     std::set<int>& anchoredPages) {
    if (link.partner >= 0) {
        const bool note = link.isNote;
        const std::string own = Anchor(note ? NoteAnchor : NoteMarkAnchor, link.number);
        const std::string other = Anchor(note ? NoteMarkAnchor : NoteAnchor, link.number);
        return link.before + "<a name=\"" + own + "\" href=\"#" + other + "\">" + link.mark +
               "</a>" + link.after;
    }
    if (!firstLines.count(link.target)) return link.inner;
    anchoredPages.insert(link.target);
    return link.before + "<a href=\"#" + Anchor(PageAnchor, link.target) + "\">" + link.mark +
           "</a>" + link.after;
}

void RewriteLinks(std::vector<std::string>& lines, const std::vector<PageLink>& links,
                  const std::map<int, size_t>& firstLines, std::set<int>& anchoredPages) {
    // From the last, so that the places of the earlier ones hold.
    for (size_t k = links.size(); k-- > 0;) {
        const PageLink& link = links[k];
        lines[link.line].replace(link.from, link.to - link.from,
                                 LinkText(link, firstLines, anchoredPages));
    }
}

void PutPageAnchors(std::vector<std::string>& lines, const std::map<int, size_t>& firstLines,
                    const std::set<int>& pages) {
    for (int page : pages) {
        std::string& line = lines[firstLines.at(page)];
        size_t at = RunTextStart(line);
        if (at == std::string::npos) continue;
        if (StartsParagraph(line, at)) at += std::string_view(ParagraphStartMark).size();
        line.insert(at, "<a name=\"" + Anchor(PageAnchor, page) + "\"></a>");
    }
}

// The footnote's first line from its number on, as a line of its own that
// starts a paragraph; the text of the page before it (poppler may write the
// number as one more row of the page's last block) stays in `line`.
std::string TakeFootnoteStart(std::string& line, int number) {
    const size_t at = line.find("<a name=\"" + Anchor(NoteAnchor, number) + "\"");
    const size_t row = at == std::string::npos ? 0 : RowStart(line, at);
    const size_t text = RunTextStart(line);
    std::string note;
    if (row > 0 && text != std::string::npos && row > text &&
        !SeenLetters(std::string_view(line).substr(text, row - text)).empty()) {
        note = "<p class=\"" + LastClass(line) + "\">" + line.substr(row);
        line.erase(row);
    } else {
        note = line;
        line.clear();
    }
    const size_t start = RunTextStart(note);
    if (start != std::string::npos && !StartsParagraph(note, start))
        note.insert(start, ParagraphStartMark);
    return note;
}

// Each footnote goes to the end of the book, before the end of its body.
std::vector<std::string> MoveFootnotes(std::vector<std::string> lines,
                                       const std::vector<Footnote>& notes) {
    std::vector<bool> moved(lines.size(), false);
    std::vector<std::string> tail;
    for (const Footnote& note : notes) {
        tail.push_back(TakeFootnoteStart(lines[note.from], note.number));
        moved[note.from] = lines[note.from].empty();
        for (size_t i = note.from + 1; i < note.to; ++i) {
            moved[i] = true;
            tail.push_back(lines[i]);
        }
    }
    size_t bodyEnd = lines.size();
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].find("</body>") != std::string::npos) {
            bodyEnd = i;
            break;
        }
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == bodyEnd) out.insert(out.end(), tail.begin(), tail.end());
        if (!moved[i]) out.push_back(lines[i]);
    }
    if (bodyEnd == lines.size()) out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

}  // namespace

std::string LinkInsideTheBook(const std::string& adapted, const std::string& popplerFile) {
    std::vector<std::string> lines = SplitLines(adapted);
    std::vector<PageLink> links = ReadLinks(lines, popplerFile);
    if (links.empty()) return adapted;
    PairNotes(links);
    const std::vector<Footnote> notes = FootnoteLines(lines, links);
    const std::map<int, size_t> firstLines = FirstLines(lines);
    std::set<int> anchoredPages;
    RewriteLinks(lines, links, firstLines, anchoredPages);
    PutPageAnchors(lines, firstLines, anchoredPages);
    return JoinLines(MoveFootnotes(lines, notes));
}

}  // namespace pdftohtmltool
