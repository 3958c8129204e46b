// The VuviderBook routines: genre names, the notes block, the simplified
// HTML and the cite and text-author lines of the FB2 body conversion.
#include <string_view>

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
#include "textlib/TextPrimitives.h"

namespace editops {
namespace {

const char NotesBodyOpen[] = "<body name=\"notes\">";
const char BodyClose[] = "</body>";

// The notes bodies in file order; the text without them.
std::string CutNotesBodies(std::string& fb2) {
    std::string notes, rest;
    size_t done = 0;
    for (size_t open = fb2.find(NotesBodyOpen); open != std::string::npos;
         open = fb2.find(NotesBodyOpen, done)) {
        const size_t close = fb2.find(BodyClose, open);
        if (close == std::string::npos) break;
        const size_t end = close + std::string_view(BodyClose).size();
        rest.append(fb2, done, open - done);
        notes.append(fb2, open, end - open);
        done = end;
    }
    if (notes.empty()) return notes;
    rest.append(fb2, done, std::string::npos);
    fb2.swap(rest);
    return notes;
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
    std::string notes = CutNotesBodies(fb2);
    if (notes.empty()) return "";
    std::string html = core::TrimBlanks(importers::ConvertFb2BodyToHtml0(notes, false, true));
    if (html.rfind("<BR>", 0) == 0) html.erase(0, 4);
    return "<BR><SPAN id=NoteBlock><FONT color=" + core::Settings().NoteBlockColor + ">" + html +
           "</FONT></SPAN>";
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
