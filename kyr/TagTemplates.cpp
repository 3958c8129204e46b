#include "kyr/TagTemplates.h"

#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditorKeys.h"
#include "kyr/KyrState.h"
#include "kyr/KyrStrings.h"
#include "platform/html/TextRange.h"

namespace kyr {

namespace {

std::string EscapeBrackets(std::string text) {
    core::ReplaceAll(text, "<", "&lt;");
    core::ReplaceAll(text, ">", "&gt;");
    return text;
}

std::string PaintedTemplate(const std::string& normalised) {
    std::string painted = EscapeBrackets(normalised);
    PaintViewMarkup(painted);
    return painted;
}

// New node lines before the first and after the last selected line.
void InsertAroundNodes(html::Document& doc, const html::TextRange& working,
                       const std::string& painted, const std::string& closing) {
    const int32_t first = GetNodeIndexAtRangeStart(working);
    const int32_t last = GetNodeIndexAtRangeEnd(working);
    html::Element* firstNode = first >= 0 ? doc.All(first) : nullptr;
    html::Element* lastNode = last >= 0 ? doc.All(last) : nullptr;
    if (!firstNode) return;
    firstNode->InsertAdjacentHtml("beforeBegin", "<DIV>" + painted + "</DIV>");
    Kyr().Editor.UndoCount = 1;
    if (closing.empty() || !lastNode) return;
    lastNode->InsertAdjacentHtml("afterEnd", "<DIV>" + closing + "</DIV>");
    Kyr().Editor.UndoCount = 2;
}

void ReselectAfter(html::Document& doc, html::TextRange kept, const std::string& painted) {
    Kyr().Editor.UndoCount = 1;
    kept.Select();
    if (html::GetSelection(&doc).Type() != "None") return;
    std::string visible = painted;
    kept.MoveStart("character", -GetVisibleTextLength(visible));
    kept.Select();
}

}  // namespace

const std::vector<std::string>& DefaultTagTemplates() {
    static const std::vector<std::string> defaults = {
        "<p>",
        "<title>",
        "<subtitle>",
        "<epigraph>",
        "<poem>",
        "<stanza>",
        "<section>",
        "<section id=\"\">",
        "<a :href=\"#\">",
        "<a :href=\"#\" type=\"\">",
        "<image :href=\"#\"/>",
        "<empty-line/>",
        "<strong>",
        "<emphasis>",
        "<sup>",
        "<sub>",
    };
    return defaults;
}

std::string NormaliseTagTemplate(const std::string& tagTemplate) {
    std::string t = tagTemplate;
    CollapseRepeatedString(t, " ", "", true);
    if (t.find('<') == std::string::npos && t.find('>') == std::string::npos)
        t = core::TrimBlanks(t);
    core::ReplaceAll(t, "< ", "<");
    core::ReplaceAll(t, " >", ">");
    core::ReplaceAll(t, " />", "/>");
    return t;
}

std::string ClosingTagFor(const std::string& normalised, bool closeTags) {
    if (!closeTags || normalised.find("/>") != std::string::npos ||
        normalised.find("</") != std::string::npos)
        return "";
    std::string bare = normalised;
    std::erase(bare, '<');
    std::erase(bare, '>');
    const std::string word = core::SplitAt(bare, ' ').front();
    if (word.empty()) return "";
    return "<SPAN class=t>" + EscapeBrackets("</" + word + ">") + "</SPAN>";
}

void InsertTagFromList(html::Document& doc, const std::string& tagTemplate, bool closeTags) {
    if (tagTemplate.empty()) return;
    const std::string normalised = NormaliseTagTemplate(tagTemplate);
    const std::string closing = ClosingTagFor(normalised, closeTags);
    html::TextRange working = html::GetSelection(&doc).CreateRange();
    if (!working.Doc()) return;
    const html::TextRange kept = working;
    const std::string selected = working.BoundingWidth() > 0 ? working.HtmlText() : "";
    const std::string painted = PaintedTemplate(normalised);
    if (IsCaretInsideTag(doc) && closing.empty()) {
        std::string bare = painted;
        core::ReplaceAll(bare, "&lt;", "");
        core::ReplaceAll(bare, "&gt;", "");
        working.PasteHtml(bare);
    } else if (Kyr().Editor.WholeNodesSelected) {
        InsertAroundNodes(doc, working, painted, closing);
        Kyr().BookUnchanged = false;
        return;
    } else {
        working.PasteHtml(painted + selected + closing);
    }
    ReselectAfter(doc, kept, painted);
    Kyr().BookUnchanged = false;
}

}  // namespace kyr
