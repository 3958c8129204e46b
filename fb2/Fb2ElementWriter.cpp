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

void WriteVerse(std::string& text, std::string& out) {
    editops::Fb2CiteWork work{""};
    std::string title;  // the poem's own title, before its first line
    bool verses = false, lastTitled = false;
    const std::vector<std::string> lines = SplitLines(text, EmptyLineMarks);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& raw = lines[i];
        const bool textAuthor = raw.find(TextAuthorSpan) != std::string::npos;
        std::string line = SqueezedTrimmed(Balanced(StripTags(raw)));
        const bool titled = raw.find(TitleSpan) != std::string::npos;
        if (line.empty()) {
            if (i > 0 && i + 1 < lines.size()) work.CiteMarkup += "</stanza><stanza>";
        } else if (titled && !verses) {
            title += "<p>" + HeadingLine(line) + "</p>";
        } else if (titled) {
            // A title among the lines heads the stanza that follows.
            if (!lastTitled) work.CiteMarkup += std::string("</stanza><stanza>") + PoemTitleOpen;
            work.CiteMarkup += "<p>" + HeadingLine(line) + "</p>";
        } else if (raw.find(SubtitleSpan) != std::string::npos) {
            work.CiteMarkup += "</stanza><subtitle>" + HeadingLine(line) + "</subtitle><stanza>";
        } else {
            if (lastTitled) work.CiteMarkup += PoemTitleClose;
            AddLine(work, line, textAuthor, "v");
            verses = verses || !textAuthor;
        }
        lastTitled = titled && verses && !line.empty();
    }
    if (lastTitled) work.CiteMarkup += PoemTitleClose;
    std::string& poem = work.CiteMarkup;
    core::ReplaceAll(poem, "<stanza></stanza>", "");
    if (poem.empty()) {
        text.clear();
        return;
    }
    textlib::CollapseRepeatedSymbol(poem, "<v></v>", "", true);
    poem = "<stanza>" + poem + "</stanza>";
    core::ReplaceAll(poem, "<v></v></stanza>", "</stanza>");
    core::ReplaceAll(poem, "<stanza><v></v>", "<stanza>");
    // An empty last line of a paragraph before the end of the poem left a
    // break behind the last stanza.
    core::ReplaceAll(poem, "<stanza></stanza>", "");
    if (!title.empty()) title = PoemTitleOpen + title + PoemTitleClose;
    Emit(text, out,
         WithId("<poem", work.TextAuthorId) + title + poem + work.TextAuthorMarkup + "</poem>");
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
    else
        out += text;
}

}  // namespace fb2
