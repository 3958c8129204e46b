// The engine's "xml" form of a loaded document, written by hand from the
// tree: the library's own formatter breaks and indents lines by other rules.
#include <libxml/tree.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/xml/XmlDom.h"

namespace xml {
namespace {

// A null pointer gives an empty string, so optional fields of the tree can be passed and
// concatenated unchecked.
std::string Chars(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

// A double quote is escaped only in an attribute, where it would end the value; in text it falls
// through and is copied as it is.
void AppendEscaped(std::string& out, const std::string& text, bool attribute) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                if (attribute) {
                    out += "&quot;";
                    break;
                }
                [[fallthrough]];
            default:
                out += c;
        }
    }
}

std::string QualifiedName(const xmlChar* name, const xmlNs* ns) {
    if (ns != nullptr && ns->prefix != nullptr) return Chars(ns->prefix) + ":" + Chars(name);
    return Chars(name);
}

// A text node with null or empty content counts as blank too. A CDATA section is another node
// type, so it is never blank, even when it holds only spaces.
bool IsBlankTextNode(const xmlNode* node) {
    if (node->type != XML_TEXT_NODE) return false;
    for (const xmlChar* c = node->content; c && *c; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n') return false;
    return true;
}

// An element with text among its children keeps all it holds on one line.
bool HoldsText(const xmlNode* element) {
    // Looks at direct children only: text deeper down does not keep this element on one line.
    // Comments and processing instructions do not count as text.
    for (const xmlNode* child = element->children; child; child = child->next)
        if ((child->type == XML_TEXT_NODE && !IsBlankTextNode(child)) ||
            child->type == XML_CDATA_SECTION_NODE || child->type == XML_ENTITY_REF_NODE)
            return true;
    return false;
}

// A comment or an empty child element is content here; only blank text is not.
bool HasContent(const xmlNode* element) {
    for (const xmlNode* child = element->children; child; child = child->next)
        if (!IsBlankTextNode(child)) return true;
    return false;
}

void AppendStartTag(std::string& out, const xmlNode* element, bool empty) {
    out += '<' + QualifiedName(element->name, element->ns);
    // nsDef holds just the declarations made on this element, so a namespace is declared where the
    // document declared it and not again on each descendant.
    for (const xmlNs* ns = element->nsDef; ns; ns = ns->next) {
        out += ns->prefix ? " xmlns:" + Chars(ns->prefix) + "=\"" : std::string(" xmlns=\"");
        AppendEscaped(out, Chars(ns->href), true);
        out += '"';
    }
    for (const xmlAttr* a = element->properties; a; a = a->next) {
        out += ' ' + QualifiedName(a->name, a->ns) + "=\"";
        // The call returns a newly allocated string with entity references replaced by their text,
        // so it is escaped again and must be freed here.
        xmlChar* value = xmlNodeListGetString(element->doc, a->children, 1);
        AppendEscaped(out, Chars(value), true);
        xmlFree(value);
        out += '"';
    }
    out += empty ? "/>" : ">";
}

void AppendInline(std::string& out, const xmlNode* node);

void AppendChildrenInline(std::string& out, const xmlNode* element) {
    for (const xmlNode* child = element->children; child; child = child->next)
        AppendInline(out, child);
}

// Writes a node without adding any line break or indent. Blank text is kept, unlike in AppendTree,
// because a space between two in-line elements is part of the sentence.
void AppendInline(std::string& out, const xmlNode* node) {
    switch (node->type) {
        case XML_ELEMENT_NODE:
            // Tests for no children at all, not HasContent: an element holding a single space
            // keeps it between a start and an end tag.
            AppendStartTag(out, node, node->children == nullptr);
            if (node->children == nullptr) return;
            AppendChildrenInline(out, node);
            out += "</" + QualifiedName(node->name, node->ns) + ">";
            return;
        case XML_TEXT_NODE:
            AppendEscaped(out, Chars(node->content), false);
            return;
        case XML_CDATA_SECTION_NODE:
            out += "<![CDATA[" + Chars(node->content) + "]]>";
            return;
        case XML_ENTITY_REF_NODE:
            out += "&" + Chars(node->name) + ";";
            return;
        case XML_COMMENT_NODE:
            out += "<!--" + Chars(node->content) + "-->";
            return;
        case XML_PI_NODE:
            out += "<?" + Chars(node->name);
            if (node->content) out += " " + Chars(node->content);
            out += "?>";
            return;
        default:
            return;
    }
}

// The break goes before a line, not after it, so the form neither starts nor ends with one. Level
// 2 gives CR LF and two TABs.
void AppendLine(std::string& out, int level) {
    if (!out.empty()) out += "\r\n";
    out.append(static_cast<size_t>(level), '\t');
}

// Compares the local name without its prefix, case-sensitively.
bool Listed(const xmlNode* element, const std::vector<std::string>& names) {
    const std::string name = Chars(element->name);
    return std::find(names.begin(), names.end(), name) != names.end();
}

void AppendTree(std::string& out, const xmlNode* node, int level,
                const std::vector<std::string>& oneLine) {
    // Blank text is dropped because AppendLine makes the breaks and indents anew; keeping it would
    // double them.
    if (IsBlankTextNode(node) || node->type == XML_DTD_NODE) return;
    AppendLine(out, level);
    // Whatever must stay on one line ends here. Only an element with content, no text of its own
    // and an unlisted name goes on to be broken up.
    if (node->type != XML_ELEMENT_NODE || HoldsText(node) || !HasContent(node) ||
        Listed(node, oneLine)) {
        // An element with nothing but white space becomes a single empty tag and loses that space,
        // even when its name is listed.
        if (node->type == XML_ELEMENT_NODE && !HasContent(node))
            AppendStartTag(out, node, true);
        else
            AppendInline(out, node);
        return;
    }
    // An element a holding b with the text x gives three lines: the start tag of a, b whole after
    // one TAB, and the end tag of a.
    AppendStartTag(out, node, false);
    for (const xmlNode* child = node->children; child; child = child->next)
        AppendTree(out, child, level + 1, oneLine);
    AppendLine(out, level);
    out += "</" + QualifiedName(node->name, node->ns) + ">";
}

}  // namespace

// The document must not be null.
std::string XmlFormOfTree(const xmlDoc* doc, bool withDeclaration,
                          const std::vector<std::string>& oneLine) {
    std::string out;
    // Only the version is written, not the encoding. With the declaration in place, AppendLine
    // puts the first node on a new line; without it, that node starts the text.
    if (withDeclaration) out = "<?xml version=\"" + Chars(doc->version) + "\"?>";
    // Comments and processing instructions beside the root are children of the document too, each
    // on its own line at level 0.
    for (const xmlNode* node = doc->children; node; node = node->next)
        AppendTree(out, node, 0, oneLine);
    return out;
}

}  // namespace xml
