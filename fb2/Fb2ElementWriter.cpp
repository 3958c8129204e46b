#include "fb2/Fb2ElementWriter.h"

#include <algorithm>
#include <vector>

#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/Transforms.h"
#include "fb2/Fb2State.h"
#include "fb2/Fb2TextPieces.h"
#include "textlib/HtmlTags.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace fb2 {
namespace {

// A run of markers in one piece is bounded; markers past it give no ids.
constexpr int MaxCiteMarkers = 5000;
const char CiteStart[] = "&lt;cite ";
const char CiteEnd[] = "&gt;";
const char TextAuthorSpan[] = "<SPAN id=txtaut>";
const char TitleSpan[] = "<SPAN id=title>";
const char SubtitleSpan[] = "<SPAN id=subtitle>";

void Unescape(std::string& text) {
    core::ReplaceAll(text, "&lt;", "<");
    core::ReplaceAll(text, "&gt;", ">");
}

// Every tag becomes a blank.
std::string StripTags(const std::string& text) {
    return textlib::StripMarkup(text, " ");
}

std::string SqueezedTrimmed(std::string text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return core::TrimBlanks(text);
}

bool IsEmpty(const std::string& text) {
    return textlib::IsEmptyText(text, false, true);
}

std::string Without(std::string text, std::string_view marks) {
    std::erase_if(text, [&](char c) { return marks.find(c) != std::string_view::npos; });
    return text;
}

void ReplaceMarks(std::string& text, std::string_view marks, char by) {
    for (char& c : text)
        if (marks.find(c) != std::string_view::npos) c = by;
}

const std::string_view InlineMarks("\x14\x15\x16\x17");
const std::string_view StrongMarks("\x14\x15");
const std::string_view EmptyLineMarks("\x19");

// Inline marks that do not pair up within one line go, as in a paragraph:
// a line of a block holds its element's start or end mark alone.
std::string Balanced(std::string line) {
    for (const char* pair : {"\x14\x15", "\x16\x17"}) {
        if (std::count(line.begin(), line.end(), pair[0]) ==
            std::count(line.begin(), line.end(), pair[1]))
            continue;
        std::erase_if(line, [pair](char c) { return c == pair[0] || c == pair[1]; });
    }
    return line;
}

std::string WithId(const std::string& opening, const std::string& id) {
    return id.empty() ? opening + ">" : opening + " id=\"" + id + "\">";
}

// The writer's result: kept in the piece and appended to the output.
void Emit(std::string& text, std::string& out, std::string element) {
    text = std::move(element);
    out += text;
}

// The first anchor of the piece names its element, on both roads: the file
// has no other place where an anchor may stand.
std::string TakeId(std::string& text, bool alwaysUnescape) {
    std::string id = GetFirstCiteId(text, CiteStart, CiteEnd, true);
    if (alwaysUnescape || !id.empty()) Unescape(text);
    return id;
}

void WriteParagraph(std::string& text, std::string& out) {
    const std::string id = TakeId(text, false);
    text = core::TrimBlanks(StripTags(text));
    if (text.empty()) {
        Emit(text, out, id.empty() ? std::string(1, EmptyLineMark) : WithId("<p", id) + "</p>");
        return;
    }
    const std::string plain = Without(text, InlineMarks);
    if (LineWithBrOnly(plain)) {
        Emit(text, out,
             id.empty() ? std::string(1, EmptyLineMark)
                        : WithId("<p", id) + Without(plain, EmptyLineMarks) + "</p>");
        return;
    }
    if (IsEmpty(Without(plain, EmptyLineMarks))) {
        text.clear();
        return;
    }
    Emit(text, out, WithId("<p", id) + SqueezedTrimmed(text) + "</p>");
}

// Title and subtitle: the text without tags and strong. A piece that leaves
// nothing writes nothing, one of line breaks only one empty line; both end
// the piece (false).
bool HeadingText(std::string& text, std::string& out, std::string& plain, std::string& id) {
    id = TakeId(text, true);
    plain = core::TrimBlanks(StripTags(text));
    ReplaceMarks(plain, StrongMarks, ' ');
    if (LineWithBrOnly(plain)) {
        Emit(text, out, std::string(1, EmptyLineMark));
        return false;
    }
    ReplaceMarks(plain, EmptyLineMarks, ' ');
    if (IsEmpty(plain)) {
        text.clear();
        return false;
    }
    plain = SqueezedTrimmed(plain);
    return true;
}

// A title keeps its emphasis, also one wholly in italics: the file has it
// as the book has it.
void WriteTitle(std::string& text, std::string& out) {
    std::string plain, id;
    if (!HeadingText(text, out, plain, id)) return;
    Emit(text, out, "<title>" + WithId("<p", id) + plain + "</p></title>");
}

void WriteSubtitle(std::string& text, std::string& out) {
    std::string plain, id;
    if (!HeadingText(text, out, plain, id)) return;
    if (plain.find("&LT;image") != std::string::npos) {
        Emit(text, out, plain);  // a picture that stood in the subtitle
        return;
    }
    Emit(text, out, WithId("<subtitle", id) + plain + "</subtitle>");
}

// The piece split into its lines at the given line-ending characters.
std::vector<std::string> SplitLines(std::string text, std::string_view lineEnds) {
    core::ReplaceAll(text, "\r\n", " ");
    core::ReplaceAll(text, "</p>", "\r");
    ReplaceMarks(text, lineEnds, '\r');
    return core::SplitAt(text, '\r');
}

void AddLine(editops::Fb2CiteWork& work, std::string line, bool textAuthor, const char* tag) {
    work.Line = std::move(line);
    editops::AddFb2CiteOrTextAuthor(work, textAuthor, tag);
}

enum class BlockKind { Epigraph, Cite, Annotation, TextAuthor };

// Epigraph, cite, annotation and a lone text author: one line per paragraph;
// a cite keeps its subtitles.
editops::Fb2CiteWork BlockLines(const std::string& text, BlockKind kind) {
    const bool quoted = kind == BlockKind::Epigraph || kind == BlockKind::Cite;
    editops::Fb2CiteWork work{""};
    for (const std::string& raw : SplitLines(text, "")) {
        const bool textAuthor = raw.find(TextAuthorSpan) != std::string::npos;
        const bool subtitle =
            kind == BlockKind::Cite && raw.find(SubtitleSpan) != std::string::npos;
        std::string line = core::TrimBlanks(Balanced(StripTags(raw)));
        if (!quoted && LineWithBrOnly(line)) {
            work.CiteMarkup += EmptyLineMark;
            continue;
        }
        if (quoted) ReplaceMarks(line, EmptyLineMarks, ' ');
        if (subtitle) ReplaceMarks(line, StrongMarks, ' ');
        line = SqueezedTrimmed(line);
        if (line.empty()) continue;
        AddLine(work, line, textAuthor && kind != BlockKind::TextAuthor,
                subtitle && !textAuthor ? "subtitle" : "p");
    }
    return work;
}

void WriteBlock(std::string& text, std::string& out, const std::string& element, BlockKind kind) {
    editops::Fb2CiteWork work = BlockLines(text, kind);
    if (work.CiteMarkup.empty()) {
        text.clear();
        return;
    }
    if (kind == BlockKind::TextAuthor) {
        Emit(text, out, work.CiteMarkup);
        return;
    }
    if (kind == BlockKind::Epigraph || kind == BlockKind::Cite)
        work.CiteMarkup += work.TextAuthorMarkup;
    Emit(text, out,
         WithId("<" + element, work.TextAuthorId) + work.CiteMarkup + "</" + element + ">");
}

// A title or subtitle line of a poem: its text without strong.
std::string HeadingLine(std::string line) {
    ReplaceMarks(line, StrongMarks, ' ');
    return SqueezedTrimmed(line);
}

// The kinds of the spans a poem holds, by their start tags.
enum class PoemPart { Title, StanzaTitle, Subtitle, Epigraph, TextAuthor, Date, Lines };

PoemPart PartOf(std::string_view startTag) {
    static const std::pair<std::string_view, PoemPart> parts[] = {
        {"<SPAN id=title class=stanza>", PoemPart::StanzaTitle},
        {"<SPAN id=title>", PoemPart::Title},
        {"<SPAN id=subtitle>", PoemPart::Subtitle},
        {"<SPAN id=epigraph>", PoemPart::Epigraph},
        {"<SPAN id=txtaut class=date>", PoemPart::Date},
        {"<SPAN id=txtaut>", PoemPart::TextAuthor}};
    for (const auto& [tag, part] : parts)
        if (startTag == tag) return part;
    return PoemPart::Lines;
}

// A poem's parts in the order the format gives them: its title, epigraphs,
// stanzas (each with its own title) and subtitles, text authors and date.
class PoemBuilder {
  public:
    void Title(const std::string& line, bool stanza) {
        if (!stanza && Untouched() && epigraphs_.empty()) {
            title_ += "<p>" + line + "</p>";
            return;
        }
        // A title among the lines heads the stanza that follows.
        CloseStanza();
        stanzaTitle_ += "<p>" + line + "</p>";
    }
    void Subtitle(const std::string& line) {
        CloseStanza();
        PendingTitleAsSubtitles();
        body_ += "<subtitle>" + line + "</subtitle>";
    }
    void Epigraph(std::string markup) {
        if (!Untouched() || markup.empty()) {
            // After the stanzas an epigraph has no place: its lines are verses.
            for (const std::string& line : SplitLines(markup, ""))
                if (const std::string text = SqueezedTrimmed(Balanced(StripTags(line)));
                    !text.empty())
                    Verse(text);
            return;
        }
        epigraphs_ += markup;
    }
    void Verse(const std::string& line) {
        editops::Fb2CiteWork work{""};
        AddLine(work, line, false, "v");
        stanza_ += work.CiteMarkup;
    }
    void Break() { CloseStanza(); }
    void TextAuthor(const std::string& line) {
        editops::Fb2CiteWork work{""};
        work.TextAuthorId = id_;
        AddLine(work, line, true, "p");
        id_ = work.TextAuthorId;
        authors_ += work.TextAuthorMarkup;
    }
    void Date(const std::string& line) {
        if (date_.empty()) date_ = "<date>" + line + "</date>";
    }
    // The poem, or "" when it holds no verse; its other parts then stand
    // as subtitles.
    std::string Finish(std::string& loose) {
        CloseStanza();
        PendingTitleAsSubtitles();
        if (body_.find("<stanza>") == std::string::npos) {
            loose = Subtitles(title_) + body_;
            return "";
        }
        std::string poem = WithId("<poem", id_);
        if (!title_.empty()) poem += KeptTitleOpen + title_ + KeptTitleClose;
        core::ReplaceAll(epigraphs_, "<epigraph", KeptEpigraphOpen);
        core::ReplaceAll(epigraphs_, "</epigraph>", KeptEpigraphClose);
        return poem + epigraphs_ + body_ + authors_ + date_ + "</poem>";
    }

  private:
    bool Untouched() const { return stanza_.empty() && stanzaTitle_.empty() && body_.empty(); }
    void CloseStanza() {
        if (stanza_.empty()) return;
        body_ += "<stanza>";
        if (!stanzaTitle_.empty()) body_ += KeptTitleOpen + stanzaTitle_ + KeptTitleClose;
        body_ += stanza_ + "</stanza>";
        stanza_.clear();
        stanzaTitle_.clear();
    }
    static std::string Subtitles(std::string lines) {
        core::ReplaceAll(lines, "<p>", "<subtitle>");
        core::ReplaceAll(lines, "</p>", "</subtitle>");
        return lines;
    }
    // A stanza title that no verse followed.
    void PendingTitleAsSubtitles() {
        body_ += Subtitles(stanzaTitle_);
        stanzaTitle_.clear();
    }
    std::string title_, epigraphs_, body_, stanza_, stanzaTitle_, authors_, date_, id_;
};

// The verse lines of a stretch of the poem outside its spans: a line that
// holds nothing parts two stanzas.
void PoemLines(PoemBuilder& poem, const std::string& stretch, bool& versesSeen) {
    const std::vector<std::string> lines = SplitLines(stretch, EmptyLineMarks);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = SqueezedTrimmed(Balanced(StripTags(lines[i])));
        if (!line.empty()) {
            poem.Verse(line);
            versesSeen = true;
        } else if (versesSeen && i + 1 < lines.size()) {
            poem.Break();
        }
    }
}

void PoemSpan(PoemBuilder& poem, const std::string& span, PoemPart part, bool& versesSeen) {
    if (part == PoemPart::Epigraph) {
        std::string epigraph = span;
        std::string out;
        WriteBlock(epigraph, out, "epigraph", BlockKind::Epigraph);
        poem.Epigraph(out);
        return;
    }
    std::string text = SqueezedTrimmed(Balanced(StripTags(span)));
    ReplaceMarks(text, EmptyLineMarks, ' ');
    text = SqueezedTrimmed(text);
    if (text.empty()) return;
    switch (part) {
        case PoemPart::Title:
        case PoemPart::StanzaTitle:
            poem.Title(HeadingLine(text), part == PoemPart::StanzaTitle);
            return;
        case PoemPart::Subtitle:
            poem.Subtitle(HeadingLine(text));
            return;
        case PoemPart::TextAuthor:
            poem.TextAuthor(text);
            return;
        case PoemPart::Date:
            poem.Date(text);
            return;
        default:
            PoemLines(poem, span, versesSeen);
    }
}

// The content of the poem's span, its own start and end tags left out.
std::string PoemContent(const std::string& text) {
    const size_t start = text.rfind("<SPAN id=verse", 0) == 0 ? text.find('>') + 1 : 0;
    size_t end = text.size();
    if (end >= start + sizeof SpanEnd - 1 &&
        text.compare(end - (sizeof SpanEnd - 1), sizeof SpanEnd - 1, SpanEnd) == 0)
        end -= sizeof SpanEnd - 1;
    return text.substr(start, end - start);
}

// Where the span that starts at `at` ends, after its own end tag (nested
// spans counted).
size_t SpanElementEnd(const std::string& text, size_t at) {
    int depth = 0;
    for (size_t i = at; i < text.size();) {
        const size_t open = text.find("<SPAN", i), close = text.find(SpanEnd, i);
        if (close == std::string::npos) return text.size();
        if (open != std::string::npos && open < close) {
            ++depth;
            i = open + 5;
            continue;
        }
        if (--depth == 0) return close + sizeof SpanEnd - 1;
        i = close + sizeof SpanEnd - 1;
    }
    return text.size();
}

void WriteVerse(std::string& text, std::string& out) {
    const std::string content = PoemContent(text);
    PoemBuilder poem;
    bool versesSeen = false;
    size_t done = 0;
    for (size_t at = content.find("<SPAN "); at != std::string::npos;
         at = content.find("<SPAN ", done)) {
        PoemLines(poem, content.substr(done, at - done), versesSeen);
        const size_t gt = content.find('>', at);
        const size_t end = SpanElementEnd(content, at);
        const PoemPart part = gt == std::string::npos
                                  ? PoemPart::Lines
                                  : PartOf(std::string_view(content).substr(at, gt + 1 - at));
        PoemSpan(poem, content.substr(at, end - at), part, versesSeen);
        done = end;
    }
    PoemLines(poem, content.substr(done), versesSeen);
    std::string loose;
    std::string made = poem.Finish(loose);
    if (made.empty() && loose.empty()) {
        text.clear();
        return;
    }
    Emit(text, out, made.empty() ? loose : made);
}

// A cell's start tag of the work markup ("<TD colspan="2">") as the
// format's, and where its content starts; npos when none starts at `at`.
size_t CellStart(const std::string& row, size_t at, std::string& start, std::string& name) {
    for (const char* cell : {"<TD", "<TH"}) {
        if (row.compare(at, 3, cell) != 0) continue;
        const size_t gt = row.find('>', at);
        if (gt == std::string::npos) return std::string::npos;
        name = core::LowerAscii(std::string(cell + 1));
        start = "<" + name + row.substr(at + 3, gt - at - 3) + ">";
        return gt + 1;
    }
    return std::string::npos;
}

// The cells of one row: their text kept with its in-line formatting.
std::string TableRow(const std::string& row) {
    std::string cells;
    for (size_t at = row.find('<'); at != std::string::npos; at = row.find('<', at + 1)) {
        std::string start, name;
        const size_t content = CellStart(row, at, start, name);
        if (content == std::string::npos) continue;
        const size_t end = row.find("</" + core::UpperAscii(name) + ">", content);
        const size_t stop = end == std::string::npos ? row.size() : end;
        std::string text = row.substr(content, stop - content);
        text = SqueezedTrimmed(Balanced(StripTags(text)));
        ReplaceMarks(text, EmptyLineMarks, ' ');
        cells += start + SqueezedTrimmed(text) + "</" + name + ">";
        at = stop;
    }
    return cells;
}

// A table keeps its rows and cells; a row without cells goes, and a table
// without rows writes nothing.
void WriteTable(std::string& text, std::string& out) {
    std::string rows;
    for (size_t at = text.find("<TR>"); at != std::string::npos; at = text.find("<TR>", at + 4)) {
        const size_t end = text.find("</TR>", at);
        const std::string cells =
            TableRow(text.substr(at + 4, (end == std::string::npos ? text.size() : end) - at - 4));
        if (!cells.empty()) rows += "<tr>" + cells + "</tr>";
    }
    if (rows.empty()) {
        text.clear();
        return;
    }
    Emit(text, out, "<table>" + rows + "</table>");
}

void RecordRedirect(const std::string& from, const std::string& to) {
    Fb2().LinkRedirectFrom.push_back("\"#" + from + "\"");
    Fb2().LinkRedirectTo.push_back("\"#" + to + "\"");
}

}  // namespace

bool LineWithBrOnly(const std::string& text) {
    return text.find(EmptyLineMark) != std::string::npos && IsEmpty(Without(text, EmptyLineMarks));
}

std::string GetFirstCiteId(const std::string& text, const std::string& startMarker,
                           const std::string& endMarker, bool binary) {
    if (startMarker.empty()) return "";
    const int mode = binary ? 0 : 1;
    std::string first;
    size_t from = 1;
    for (int n = 0; n < MaxCiteMarkers; ++n) {
        const size_t start = core::FindText(text, startMarker, from, mode);
        if (start == 0) break;
        const size_t end = core::FindText(text, endMarker, start, mode);
        if (end == 0) break;
        std::string marker = text.substr(start - 1, end - start + endMarker.size());
        Unescape(marker);
        const std::string id = textlib::GetAttributeValue(marker, "id", binary);
        if (!id.empty()) {
            if (first.empty())
                first = id;
            else
                RecordRedirect(id, first);
        }
        from = end + 1;
    }
    return first;
}

void RemoveEnclosingItalic(std::string& text) {
    const size_t open = text.find(EmphasisOpenMark);
    if (open == std::string::npos || open > 1) return;
    const size_t close = text.rfind(EmphasisCloseMark);
    const size_t closePosition = close == std::string::npos ? 0 : close + 1;
    if (text.size() - closePosition >= 3) return;
    text = SqueezedTrimmed(Without(text, "\x16\x17"));
}

void HTML_FB2_WriteElement(std::string& text, std::string& out, const std::string& kind) {
    if (kind == "paragraph")
        WriteParagraph(text, out);
    else if (kind == "title")
        WriteTitle(text, out);
    else if (kind == "subtitle")
        WriteSubtitle(text, out);
    else if (kind == "epigraph")
        WriteBlock(text, out, kind, BlockKind::Epigraph);
    else if (kind == "cite")
        WriteBlock(text, out, kind, BlockKind::Cite);
    else if (kind == "annotation")
        WriteBlock(text, out, kind, BlockKind::Annotation);
    else if (kind == "txtaut")
        WriteBlock(text, out, kind, BlockKind::TextAuthor);
    else if (kind == "verse")
        WriteVerse(text, out);
    else if (kind == "table")
        WriteTable(text, out);
    else
        out += text;
}

}  // namespace fb2
