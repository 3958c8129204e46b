/*
 * Rewrites single HTML elements, mostly in place, into the forms that the word-processor pipeline
 * carries on with. Links, pictures and kept tables become text with escaped angle brackets, so a
 * search for real tags no longer meets them. Loose text is wrapped in paragraph marks, and
 * HtmlToPlainLine reduces an element to bare text. The picture counter and the lit flag come from
 * the shared pipeline state.
 */
#include "convert/WordElements.h"

#include "convert/WordPipelineHooks.h"
#include "convert/WordWorkText.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/HtmlTags.h"
#include "textlib/TextPrimitives.h"

namespace convert {
namespace {

const std::string EscapedLinkEnd = "&lt;/A&gt;";
// The id makes this break differ from a plain BR, so a search for the plain form does not match
// it.
const std::string KeepBr = "<BR id=KeepBr>";

bool IsWebAddress(const std::string& href) {
    return href.rfind("http:", 0) == 0 || href.rfind("ftp:", 0) == 0;
}

// Only the target and the name survive; an id stands in when there is no name. An href value of
// ch1 with the id n2 gives the attributes href="#ch1" name=n2.
std::string EscapedLinkTag(const std::string& tag) {
    const std::string href = textlib::GetAttributeValue(tag, "href", true);
    std::string name = textlib::GetAttributeValue(tag, "name", true);
    if (name.empty()) name = textlib::GetAttributeValue(tag, "id", true);
    std::string attributes;
    if (!href.empty()) attributes = "href=\"#" + href + "\"";
    if (!name.empty()) attributes += (attributes.empty() ? "name=" : " name=") + name;
    return attributes.empty() ? "&lt;A&gt;" : "&lt;A " + attributes + "&gt;";
}

// Closing tags must already be escaped when this runs: only opening tags are rewritten here, and a
// dropped web link loses its end by a search for the escaped form.
void EscapeLinks(std::string& element) {
    const bool dropWeb = core::Settings().RemoveWebLinksIn == 1;
    size_t search = 0;
    for (;;) {
        const size_t at = element.find("<a ", search);
        if (at == std::string::npos) return;
        const size_t gt = element.find('>', at);
        if (gt == std::string::npos) return;
        const std::string tag = element.substr(at, gt - at + 1);
        if (dropWeb && IsWebAddress(textlib::GetAttributeValue(tag, "href", true))) {
            element.erase(at, tag.size());
            const size_t end = element.find(EscapedLinkEnd, at);
            if (end != std::string::npos) element.erase(end, EscapedLinkEnd.size());
            // The tag is gone and the text has moved up, so the next link may start at this very
            // position.
            search = at;
            continue;
        }
        // Replaces all tags of the same text at once. The new text begins with an escaped bracket,
        // so the search cannot find it again.
        core::ReplaceAll(element, tag, EscapedLinkTag(tag));
        search = at + 2;
    }
}

void EscapePictures(std::string& element) {
    auto& state = WordPipeline();
    size_t search = 0;
    for (;;) {
        const size_t at = element.find("<img ", search);
        if (at == std::string::npos) return;
        const size_t gt = element.find('>', at);
        if (gt == std::string::npos) return;
        const std::string tag = element.substr(at, gt - at + 1);
        const std::string rebuilt = WordPipelineEditing()->RelocateWordPicture(
            tag, state.ImportPictureCounter, state.LitSource);
        core::ReplaceAll(element, tag, rebuilt.empty() ? "" : "&lt;" + rebuilt + "&gt;");
        search = at + 4;
    }
}

void WriteMarked(std::string& out, const std::string& piece) {
    out += ParaOpenMark;
    out += piece;
    out += ParaCloseMark;
}

}  // namespace

void EscapeLinksAndPictures(std::string& element) {
    EscapeLinks(element);
    EscapePictures(element);
}

std::string TableToEscapedHtmlTable(std::string& table) {
    core::ReplaceAll(table, "<o:p>", "");
    core::ReplaceAll(table, "</o:p>", "");
    static const std::pair<const char*, const char*> tags[] = {
        {"<tbody[^>]*>", ""},
        {"</tbody[^>]*>", ""},
        {"<table[^>]*>", "<TABLE border=1><TBODY>"},
        {"</table[^>]*>", "</TBODY></TABLE>"},
        {"<tr[^>]*>", "<TR>"},
        {"</tr[^>]*>", "</TR>"},
        {"<td[^>]*>", "<TD>"},
        {"</td[^>]*>", "</TD>"},
        {"<caption[^>]*>", "<CAPTION>"},
        {"</caption[^>]*>", "</CAPTION>"},
        {"<p[^>]*>", "<p>"},
        {"</p[^>]*>", "</p>"},
    };
    // The tbody rows come before the table rows, which write a TBODY of their own. All attributes
    // of the matched tags are lost, so a cell with colspan=2 becomes a plain TD.
    for (const auto& [pattern, with] : tags)
        table = core::RegExpReplace(table, pattern, with, true);
    textlib::CollapseRepeatedSymbol(table, " ", "", true);
    table = core::TrimBlanks(table);
    // The joint between two paragraphs must become a break before the paragraph tags are removed,
    // or the lines of a cell would run together: paragraphs a and b end up as a, KeepBr, b.
    core::ReplaceAll(table, "</p><p>", KeepBr);
    core::ReplaceAll(table, "</p> <p>", KeepBr);
    core::ReplaceAll(table, "<p>", "");
    core::ReplaceAll(table, "</p>", "");
    core::ReplaceAll(table, std::string(1, LineBreakMark), KeepBr);
    // Escaping comes last, since the steps above look for real angle brackets.
    core::ReplaceAll(table, "<", "&lt;");
    core::ReplaceAll(table, ">", "&gt;");
    return table;
}

void WriteLooseTextAsParagraphs(std::string& text, std::string& out) {
    if (textlib::IsEmptyText(text, true, true)) return;
    if (text.find(LineBreakMark) == std::string::npos) {
        WriteMarked(out, text);
        return;
    }
    size_t from = 0;
    for (;;) {
        const size_t mark = text.find(LineBreakMark, from);
        const std::string piece = text.substr(from, mark == std::string::npos ? mark : mark - from);
        // A blank piece gets its line break mark back, so an empty line stays a paragraph of its
        // own. Text "a", mark, mark, "b" gives three pieces: a, the mark alone, and b.
        if (piece.size() < 10 && core::TrimBlanks(piece).empty())
            WriteMarked(out, piece + LineBreakMark);
        else
            WriteMarked(out, piece);
        if (mark == std::string::npos) return;
        from = mark + 1;
    }
}

std::string HtmlToPlainLine(std::string& text) {
    text = textlib::ReplaceTags(text, "");
    core::ReplaceAll(text, "&nbsp;", " ");
    // An entity becomes a blank and not nothing, which keeps the words around it apart:
    // "a&mdash;b" gives "a b".
    text = core::RegExpReplace(text, "&[^;]{0,8};", " ", false);
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    text = core::TrimBlanks(text);
    return text;
}

}  // namespace convert
