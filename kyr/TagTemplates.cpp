/*
 * Turns a tag template into painted markup and puts it into the source view at the selection. A
 * template first has its blanks squeezed, then its bare-colon link attributes get the book's
 * prefix, for which the root line may have to be rewritten, and only then is it painted and
 * inserted. The undo depth is read before the root is touched, so that one count in
 * Kyr().Editor.UndoCount covers the declaration and the template together.
 */
#include "kyr/TagTemplates.h"

#include "core/FileOperations.h"
#include "core/RegExpHelpers.h"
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
    // Both elements are looked up before anything is inserted, because a new DIV ahead of the
    // first node shifts the source index of those after it.
    html::Element* firstNode = first >= 0 ? doc.All(first) : nullptr;
    html::Element* lastNode = last >= 0 ? doc.All(last) : nullptr;
    if (!firstNode) return;
    firstNode->InsertAdjacentHtml("beforeBegin", "<DIV>" + painted + "</DIV>");
    Kyr().Editor.UndoCount = 1;
    if (closing.empty() || !lastNode) return;
    lastNode->InsertAdjacentHtml("afterEnd", "<DIV>" + closing + "</DIV>");
    Kyr().Editor.UndoCount = 2;
}

// The root's start tag is the first line that opens an element.
html::Element* RootTagLine(html::Document& doc) {
    html::Element* body = doc.Body();
    if (!body) return nullptr;
    for (html::Node* n : body->ChildNodes()) {
        html::Element* line = n->IsElement() ? n->AsElement() : nullptr;
        if (!line || line->NodeName() != "DIV") continue;
        const std::string text = doc.ToUtf8(line->InnerText());
        // The size test comes first so that text[1] exists; lines such as "<?xml" and "<!--" are
        // passed over.
        if (text.size() > 1 && text[0] == '<' && text[1] != '?' && text[1] != '!') return line;
    }
    return nullptr;
}

// The prefix a root without the link namespace is given: "l" unless the
// root uses it for another namespace.
std::string PrefixToDeclare(html::Document& doc, html::Element& root) {
    return doc.ToUtf8(root.InnerText()).find("xmlns:l=") == std::string::npos ? "l" : "xlink";
}

// The link namespace declared on the root under a prefix of its own; the
// prefix, or "" when the root's line could not take it.
std::string DeclareXlinkPrefix(html::Document& doc) {
    html::Element* root = RootTagLine(doc);
    if (!root) return "";
    std::string m = root->OuterHtml();
    StripViewPainting(m);
    // The brackets are entities in the outer HTML, and with the painting stripped the first "&gt;"
    // is taken as the end of the start tag. A root that closes itself with "/" is refused.
    const size_t close = m.find("&gt;");
    if (close == std::string::npos || (close > 0 && m[close - 1] == '/')) return "";
    const std::string prefix = PrefixToDeclare(doc, *root);
    m.insert(close, " xmlns:" + prefix + "=\"" + XlinkNamespaceUri + "\"");
    PaintViewMarkup(m);
    const int32_t index = root->SourceIndex();
    ReplaceSelectedNodes(doc, index, index, m);
    return prefix;
}

// A template that names a link attribute, under the book's prefix.
std::string ResolvedTemplate(html::Document& doc, const std::string& normalised) {
    // Only a blank followed by a colon marks a link attribute, so other templates never touch the
    // root.
    if (normalised.find(" :") == std::string::npos) return normalised;
    std::string prefix = DeclaredXlinkPrefix(doc);
    if (prefix.empty()) {
        // The declaration goes in first, on a line before the template's
        // place, which moves on by what the line gained and stays selected.
        const html::TextRange kept = html::GetSelection(&doc).CreateRange();
        const int length = html::CreateTextRange(&doc).End();
        prefix = DeclareXlinkPrefix(doc);
        // Measured as the growth of the whole text: if it gains 39 characters, a selection from
        // 500 to 510 moves to 539 and 549. When the root could not take the declaration, the gain
        // is 0 and the selection is set back as it was.
        const int gained = html::CreateTextRange(&doc).End() - length;
        html::GetSelection(&doc).SelectRange(kept.Start() + gained, kept.End() + gained);
    }
    return prefix.empty() ? normalised : WithLinkPrefix(normalised, prefix);
}

void ReselectAfter(html::Document& doc, html::TextRange kept, const std::string& painted) {
    Kyr().Editor.UndoCount = 1;
    kept.Select();
    // A selection that still has content is kept as it is; a bare caret is widened to the left by
    // the visible length of the painted tag.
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

EntryArray StartingTagTemplates(const std::string& listFile) {
    if (core::FileExists(listFile)) return ReadListFile(listFile);
    EntryArray defaults;
    defaults.Items = DefaultTagTemplates();
    defaults.Count = static_cast<int32_t>(defaults.Items.size());
    return defaults;
}

std::string DeclaredXlinkPrefix(html::Document& doc) {
    html::TextRange r = html::CreateTextRange(&doc);
    if (!r.FindTextUtf8(std::string("=\"") + XlinkNamespaceUri + "\"", 1, 0)) return "";
    const html::Element* line = r.ParentElement();
    while (line && line->NodeName() != "DIV") line = line->Parent();
    if (!line) return "";
    // The name before the value: "xmlns:" and the prefix.
    const std::string text = doc.ToUtf8(line->InnerText());
    const size_t value = text.find(std::string("=\"") + XlinkNamespaceUri + "\"");
    // The search runs back from the value, so the colon inside the address itself is never met.
    const size_t colon = value == std::string::npos ? value : text.rfind(':', value);
    if (colon == std::string::npos || colon < 5 || text.compare(colon - 5, 5, "xmlns") != 0)
        return "";
    const std::string prefix = text.substr(colon + 1, value - colon - 1);
    // Catches a default declaration that follows a prefixed one: in xmlns:l="u" xmlns="..." the
    // last colon before the value belongs to the first, and the cut, l="u" xmlns, is refused for
    // its quotes and blank.
    return prefix.find_first_of(" \t\"<>") == std::string::npos ? prefix : "";
}

// The colon needs a blank before it and a letter after it, so "<a :href="#">" with "l" becomes "<a
// l:href="#">", while an attribute that already has a prefix stays as it is.
std::string WithLinkPrefix(const std::string& tagTemplate, const std::string& prefix) {
    return core::RegExpReplace(tagTemplate, "( ):([A-Za-z])", "$1" + prefix + ":$2", true);
}

// Changes nothing in the book. PrefixToDeclare also serves the insertion, so the list shows the
// prefix that DeclareXlinkPrefix would write.
std::string LinkPrefixForTemplates(html::Document& doc) {
    const std::string declared = DeclaredXlinkPrefix(doc);
    if (!declared.empty()) return declared;
    html::Element* root = RootTagLine(doc);
    return root ? PrefixToDeclare(doc, *root) : "";
}

std::string ShownTagTemplate(const std::string& stored, const std::string& prefix) {
    return prefix.empty() ? stored : WithLinkPrefix(stored, prefix);
}

std::string StoredTagTemplate(const std::string& shown, const std::string& prefix) {
    if (prefix.empty()) return shown;
    // The blank in the search matters: with the prefix "l", a plain "l:" would also match the end
    // of "xml:" in "xml:lang".
    return core::ReplaceText(shown, " " + prefix + ":", " :");
}

std::string NormaliseTagTemplate(const std::string& tagTemplate) {
    std::string t = tagTemplate;
    // Runs are squeezed first, since each replacement below takes one blank beside a bracket: "< p
    // >" becomes "<p>".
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
    // The first word is the element's name: section id="" gives "</section>". The result is
    // already painted, so it is joined on after PaintedTemplate and not passed through it.
    const std::string word = core::SplitAt(bare, ' ').front();
    if (word.empty()) return "";
    return "<SPAN class=t>" + EscapeBrackets("</" + word + ">") + "</SPAN>";
}

namespace {

void InsertTemplate(html::Document& doc, const std::string& normalised, bool closeTags) {
    const std::string closing = ClosingTagFor(normalised, closeTags);
    html::TextRange working = html::GetSelection(&doc).CreateRange();
    const html::TextRange kept = working;
    // Read before the paste, which puts this HTML back between the two tags.
    const std::string selected = working.BoundingWidth() > 0 ? working.HtmlText() : "";
    const std::string painted = PaintedTemplate(normalised);
    // Text for a tag that is already there: the brackets go and only what stood between them is
    // pasted. This case is tested before the whole-line one.
    if (IsCaretInsideTag(doc) && closing.empty()) {
        std::string bare = painted;
        core::ReplaceAll(bare, "&lt;", "");
        core::ReplaceAll(bare, "&gt;", "");
        working.PasteHtml(bare);
    } else if (Kyr().Editor.WholeNodesSelected) {
        InsertAroundNodes(doc, working, painted, closing);
        return;
    } else {
        working.PasteHtml(painted + selected + closing);
    }
    ReselectAfter(doc, kept, painted);
}

}  // namespace

void InsertTagFromList(html::Document& doc, const std::string& tagTemplate, bool closeTags) {
    if (tagTemplate.empty() || !html::GetSelection(&doc).CreateRange().Doc()) return;
    // A depth of 7 here and 10 after the insertion gives an UndoCount of 3, replacing the counts
    // set on the way. If the depth has not grown, those counts stay.
    const size_t depth = doc.UndoDepth();
    InsertTemplate(doc, ResolvedTemplate(doc, NormaliseTagTemplate(tagTemplate)), closeTags);
    // The declaration and the template are one step of the user's.
    if (doc.UndoDepth() > depth)
        Kyr().Editor.UndoCount = static_cast<int16_t>(doc.UndoDepth() - depth);
    Kyr().BookUnchanged = false;
}

}  // namespace kyr
