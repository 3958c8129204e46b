// The VuviderBook routines: genre names, the notes block, the simplified
// HTML and the cite and text-author lines of the FB2 body conversion.
#include <string_view>
#include <utility>
#include <vector>

#include "bookdoc/Html0Dialect.h"
#include "bookdoc/OwnBookHost.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/EditopsHooks.h"
#include "editops/Transforms.h"
#include "importers/Fb2Body.h"
#include "platform/winapi/MarkupEscape.h"
#include "textlib/TextPrimitives.h"

namespace editops {
namespace {

const char BodyOpen[] = "<body name=";
const char BodyClose[] = "</body>";

// The further bodies of a book by their names, notes first, each name's
// bodies in file order; the text keeps the rest (a body without a name
// among it).
struct NamedBodies {
    std::string Notes;
    std::vector<std::pair<std::string, std::string>> Others;  // name, bodies

    void Add(const std::string& name, std::string_view body) {
        if (name == "notes") {
            Notes.append(body);
            return;
        }
        for (auto& [known, bodies] : Others)
            if (known == name) {
                bodies.append(body);
                return;
            }
        Others.emplace_back(name, std::string(body));
    }
};

// The value of the body tag's name: "<body name=" and its quoted value.
std::string BodyName(const std::string& fb2, size_t open) {
    const size_t quote = open + std::string_view(BodyOpen).size();
    if (quote >= fb2.size() || (fb2[quote] != '"' && fb2[quote] != '\'')) return "";
    const size_t end = fb2.find(fb2[quote], quote + 1);
    const size_t gt = fb2.find('>', quote);
    if (end == std::string::npos || gt == std::string::npos || gt < end) return "";
    return fb2.substr(quote + 1, end - quote - 1);
}

NamedBodies CutNamedBodies(std::string& fb2) {
    NamedBodies bodies;
    std::string rest;
    size_t done = 0;
    for (size_t open = fb2.find(BodyOpen); open != std::string::npos;
         open = fb2.find(BodyOpen, done)) {
        const std::string name = BodyName(fb2, open);
        const size_t close = fb2.find(BodyClose, open);
        if (name.empty() || close == std::string::npos) break;
        const size_t end = close + std::string_view(BodyClose).size();
        rest.append(fb2, done, open - done);
        bodies.Add(name, std::string_view(fb2).substr(open, end - open));
        done = end;
    }
    if (done == 0) return bodies;
    rest.append(fb2, done, std::string::npos);
    fb2.swap(rest);
    return bodies;
}

// One name's bodies as a notes block of the book.
std::string NoteBlockOf(std::string bodies) {
    std::string html = core::TrimBlanks(importers::ConvertFb2BodyToHtml0(bodies, false, true));
    if (html.rfind("<BR>", 0) == 0) html.erase(0, 4);
    return "<BR><SPAN id=NoteBlock><FONT color=" + core::Settings().NoteBlockColor + ">" + html +
           "</FONT></SPAN>";
}

// An escaped cite marker's line: tags become blanks, the result trimmed.
std::string CleanCiteLine(std::string line) {
    core::ReplaceAll(line, "&lt;", "<");
    core::ReplaceAll(line, "&gt;", ">");
    return core::TrimBlanks(core::RegExpReplace(line, "<[^>]*>", " ", true));
}

std::string FirstCiteId(std::string& line) {
    return Fb2CiteIds()->GetFirstCiteId(line, "&lt;cite ", "&gt;", true, false);
}

// A line's first anchor names its element on both roads of the export: the
// file has no other place where an anchor may stand.
void AddTextAuthorLine(Fb2CiteWork& work) {
    if (work.TextAuthorId.empty()) {
        work.TextAuthorId = FirstCiteId(work.Line);
        if (!work.TextAuthorId.empty()) work.Line = CleanCiteLine(work.Line);
    }
    work.TextAuthorMarkup += "<text-author>" + work.Line + "</text-author>";
}

void AddCiteLine(Fb2CiteWork& work, const std::string& element) {
    work.LineId = FirstCiteId(work.Line);
    if (!work.LineId.empty()) {
        work.Line = CleanCiteLine(work.Line);
        work.CiteMarkup +=
            "<" + element + " id=\"" + work.LineId + "\">" + work.Line + "</" + element + ">";
        work.LineId.clear();
        return;
    }
    work.CiteMarkup += "<" + element + ">" + work.Line + "</" + element + ">";
}

}  // namespace

std::string Fb2GenreToGenreName(const std::string& genre) {
    std::string key = core::TrimBlanks(core::LowerAnsi(genre));
    const size_t comma = key.find(',');
    if (comma != std::string::npos) {
        key = core::TrimBlanks(key.substr(0, comma));
        if (key.empty()) return "";
    }
    const std::string name = core::Fb2GenreGroup(key);
    if (name.empty()) return "";
    bookdoc::OwnBook().LoadedBookGenre = name;
    return name;
}

std::string ExtractFb2NotesBlock(std::string& fb2) {
    NamedBodies bodies = CutNamedBodies(fb2);
    std::string blocks = bodies.Notes.empty() ? "" : NoteBlockOf(std::move(bodies.Notes));
    // A body of another name (the comments) is a block of its own after the
    // notes, marked with its name for the VuviderBook export.
    for (auto& [name, body] : bodies.Others)
        blocks += "<BR>" + std::string(bookdoc::Fb2BodyMarkOpen) +
                  winapi::EscapeMarkup(name, winapi::MarkupQuotes::Double) + "\"></SPAN>" +
                  NoteBlockOf(std::move(body));
    return blocks;
}

void SimplifyHtmlForFb2(std::string& html, bool utf8Nbsp) {
    html = core::RegExpReplace(html, "<FONT[^>]*>", "", true);
    core::ReplaceRowsInTurn(html, {{"</FONT>", ""}, {" \r\n", " "}, {"\r\n", ""}, {"&nbsp;", " "}});
    if (utf8Nbsp) core::ReplaceAll(html, "\xC2\xA0", " ");
    textlib::CollapseRepeatedSymbol(html, " ", "", true);
    core::ReplaceRowsInTurn(html, {{"</B> <SPAN", "<SPAN"},
                                   {"</B><SPAN", "<SPAN"},
                                   {"</I> <SPAN", "<SPAN"},
                                   {"</I><SPAN", "<SPAN"}});
    core::ReplaceAfterTags(html, "<SPAN id=", " ", "");
    core::ReplaceAll(html, "</B> </SPAN>", "</SPAN>");
    core::ReplaceAll(html, "</I> </SPAN>", "</SPAN>");
    core::ReplaceAfterTags(html, "<SPAN id=", "<B>", "");
    core::ReplaceAll(html, "</B></SPAN>", "</SPAN>");
    core::ReplaceAfterTags(html, "<SPAN id=", "<I>", "");
    core::ReplaceAll(html, "</I></SPAN>", "</SPAN>");
}

void AddFb2CiteOrTextAuthor(Fb2CiteWork& work, bool isTextAuthor, const std::string& elementName) {
    if (isTextAuthor)
        AddTextAuthorLine(work);
    else
        AddCiteLine(work, elementName);
}

}  // namespace editops
