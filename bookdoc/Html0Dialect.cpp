/*
 * Rewrites a book's HTML, held whole in one string, into the marker case and block layout the
 * editor expects, and puts a contents block into it. NormalizeHtml0File wraps NormalizeHtml0Markup
 * with a read and a write of the same path; the other routines change the caller's string in
 * place. NormalizeHtml0MarkerCase is a separate step that the markup routine does not run.
 * PlaceContentsBeforeText finds titles and headings by exact letter case, so text whose markers
 * may be cased otherwise has to pass the marker step first. The result also depends on the current
 * settings and on the editor's empty paragraph markup.
 */
#include "bookdoc/Html0Dialect.h"

#include "bookdoc/BookPages.h"
#include "bookdoc/LiveDocument.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/BookLanguage.h"
#include "textlib/CharsetDetection.h"
#include "textlib/TextPrimitives.h"
#include "textlib/TextStructure.h"

namespace bookdoc {

std::string FirstParagraphMarkup() {
    return "<DIV id=FirstPar align=justify>&nbsp;&nbsp;&nbsp;&nbsp;" +
           core::AnsiText(core::Msg("Start to type here", "Начните печатать здесь")) + "</DIV>";
}

// The holder is a function-local static, built at the first call, so the start-up listing below
// can reach it whatever order the static initialisers of the source files run in.
core::PassedIn<IHtml0Editing>& Html0Editing() {
    static core::PassedIn<IHtml0Editing> holder{"IHtml0Editing", "editops"};
    return holder;
}
core::PassedIn<IHtml0Queries>& Html0Queries() {
    static core::PassedIn<IHtml0Queries> holder{"IHtml0Queries", "apps/Foliocrafter"};
    return holder;
}
namespace {
[[maybe_unused]] const bool Html0EditingListed = core::ListSlotsAtStart(&Html0Editing);
[[maybe_unused]] const bool Html0QueriesListed = core::ListSlotsAtStart(&Html0Queries);
}  // namespace

namespace html0 {

void Squeeze(std::string& text, const std::string& what) {
    textlib::CollapseRepeatedSymbol(text, what, "", true);
}

void Replace(std::string& text, const std::string& find, const std::string& with, bool ignoreCase) {
    core::ReplaceAll(text, find, with, ignoreCase ? core::AnsiLowerTable() : nullptr);
}

// Walks from one tag to the next and keeps the nesting depth; the close met at depth 0 is the
// match. With start tags at 0 and 8 and closing tags at 16 and 23, a call with open 0 goes to
// depth 1 at 8, back to 0 at 16, and returns 23.
size_t MatchingClose(const std::string& text, size_t open, const std::string& openStart,
                     const std::string& close) {
    size_t depth = 0;
    // Starting one past the tag keeps it from being counted as nested in itself.
    size_t pos = open + 1;
    for (;;) {
        const size_t c = text.find(close, pos);
        if (c == std::string::npos) return std::string::npos;
        const size_t o = text.find(openStart, pos);
        if (o != std::string::npos && o < c) {
            ++depth;
            pos = o + 1;
        } else if (depth == 0) {
            return c;
        } else {
            --depth;
            pos = c + close.size();
        }
    }
}

}  // namespace html0

void NormalizeHtml0MarkerCase(std::string& text) {
    static const char* const markers[] = {
        "<SPAN id=BCONTENTS>", "<H2 id=BookAuthor",  "<H2 id=BookTitle", "<SPAN id=title>",
        "<SPAN id=subtitle>",  "<SPAN id=epigraph>", "<SPAN id=cite>",   "<SPAN id=verse>",
        "<SPAN id=txtaut>",    "<SPAN id=FCSIGN>"};
    // Each marker is both the pattern, matched in any letter case, and its replacement. The two H2
    // markers have no closing bracket, so headings with further attributes match too.
    for (const char* m : markers) html0::Replace(text, m, m, true);
    // FindText counts from 1 and gives 0 for no match; a text without anchors skips the four
    // anchor passes.
    if (core::FindText(text, "<A ", 1, 1) == 0) return;
    html0::Replace(text, "id=fcb__", "id=fcb__", true);
    html0::Replace(text, "name=fcn__", "name=fcn__", true);
    html0::Replace(text, "id=fcl__", "id=fcl__", true);
    html0::Replace(text, "href=\"#fcn__", "href=\"#fcn__", true);
}

namespace {
// Every mark of the id (shown with its label and style or not), together
// with its content up to its own closing tag (nested spans followed),
// becomes the empty mark.
void HideSpanMarks(std::string& text, const std::string& id) {
    const std::string mark = "<SPAN id=" + id;
    if (text.find(mark) == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (size_t m = text.find(mark); m != std::string::npos; m = text.find(mark, m + 1)) {
        const char after = m + mark.size() < text.size() ? text[m + mark.size()] : '\0';
        // FbSection is also the beginning of FbSectionEnd, so only a bracket or a blank after the
        // id proves that this is the mark asked for.
        if (after != '>' && after != ' ') continue;  // another id that begins so
        const size_t c = html0::MatchingClose(text, m, "<SPAN", "</SPAN>");
        if (c == std::string::npos) break;  // an unclosed mark stays
        out.append(text, pos, m - pos);
        out += mark + "></SPAN>";
        // 7 is the length of the closing SPAN tag. Stepping m back by one makes the loop's m + 1
        // resume exactly at pos, so a mark that follows directly is not missed.
        pos = c + 7;
        m = pos - 1;
    }
    out.append(text, pos, std::string::npos);
    text.swap(out);
}
}  // namespace

void NormalizeHtml0Markup(std::string& text, bool keep) {
    if (!keep) {
        text = core::RegExpReplace(text, "<BASEFONT[^>]*>", "", false);
        html0::Replace(text, "</BASEFONT>", "", true);
        html0::Replace(text, "id=former_title", "id=title");
        // Only the bare tag matches, so a break written as KeepBrMarkup, which carries an id,
        // stays a break.
        html0::Replace(text, "<BR>", EditorDisplay().EmptyParagraphMarkup, true);
        // Off, the section marks are kept hidden: they are the book's
        // sections, which a VuviderBook made of it keeps.
        if (core::Settings().Fb2SectionsImport == 0) {
            HideSpanMarks(text, "FbSection");
            HideSpanMarks(text, "FbSectionEnd");
        }
        // Comes after the removals and replacements above, so line ends that they bring together
        // are collapsed as well.
        html0::Squeeze(text, CrLf);
    }
    int32_t limit = 0;
    RemoveEmptyDivs(text, limit);
}

bool NormalizeHtml0File(const std::string& path) {
    if (!core::FileExists(path)) return false;
    std::string text = core::ReadWholeFile(path);
    NormalizeHtml0Markup(text, false);
    return core::WriteWholeFile(path, text);
}

void RemoveEmptyDivs(std::string& text, int32_t& limit) {
    if (limit == 0) limit = 400;
    // Every DIV holding one blank is emptied throughout the text, although at most one pair is
    // then erased.
    html0::Replace(text, "<DIV> </DIV>", "<DIV></DIV>");
    const size_t p = text.find("<DIV></DIV>");
    // The limit is compared with a 1-based position: with 400, a pair at offset 398 goes and one
    // at 399 stays. 11 is the length of the empty pair.
    if (p != std::string::npos && static_cast<int64_t>(p) + 1 < limit) text.erase(p, 11);
}

const std::string& BrToEmptyParagraphs(std::string& text) {
    // A break already at the start of a line gets a second line end here, which the squeeze
    // reduces to one again. The squeeze also removes blank lines elsewhere in the text.
    html0::Replace(text, "<BR>", "\r\n<BR>");
    html0::Squeeze(text, CrLf);
    html0::Replace(text, "<BR>", EditorDisplay().EmptyParagraphMarkup);
    return text;
}

namespace {

// Where the body's text starts: after the BODY tag, or at the start.
size_t BodyTextStart(const std::string& html) {
    const size_t body = html.find("<BODY");
    const size_t gt = body == std::string::npos ? body : html.find('>', body);
    return gt == std::string::npos ? 0 : gt + 1;
}

// After the last of the book's author and title headings, npos when it has
// none.
size_t AfterBookHeadings(const std::string& html) {
    // Keeps the furthest end found, so the order of the two headings in the book does not matter.
    // A heading without its closing tag is passed over.
    size_t after = std::string::npos;
    for (const char* heading : {"<H2 id=BookAuthor", "<H2 id=BookTitle"}) {
        const size_t at = html.find(heading);
        const size_t close = at == std::string::npos ? at : html.find("</H2>", at);
        if (close != std::string::npos && (after == std::string::npos || close + 5 > after))
            after = close + 5;
    }
    return after;
}

}  // namespace

void PlaceContentsBeforeText(std::string& html, const std::string& block) {
    size_t at = html.find(TitleSpanOpen);
    if (at != std::string::npos) {
        // Stepping back over the break keeps it attached to the title instead of leaving it above
        // the inserted block.
        if (at >= 4 && html.compare(at - 4, 4, "<BR>") == 0) at -= 4;
    } else {
        at = AfterBookHeadings(html);
        if (at == std::string::npos) at = BodyTextStart(html);
    }
    html.insert(at, block);
}

}  // namespace bookdoc
