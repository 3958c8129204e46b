#pragma once
// Every node of a tree with its kind, name, attributes and text, one a line
// and indented by depth: two readings of a page compare by it.
#include <string>

#include "platform/html/Dom.h"

namespace htmltest {

inline void DumpTree(const html::Node* n, int depth, std::string& out) {
    out += std::string(static_cast<size_t>(depth), ' ');
    if (n->IsElement()) {
        const html::Element* e = n->AsElement();
        out += "<" + e->TagName();
        for (const html::Attribute& a : e->Attributes())
            out += " " + std::string(a.Name()) +
                   (a.NoValue() ? "" : "=[" + std::string(a.Value()) + "]");
        out += ">\n";
        for (const html::Node* c : e->ChildNodes()) DumpTree(c, depth + 1, out);
        return;
    }
    out += (n->IsText() ? "text[" : "other[") + std::string(n->Data()) + "]\n";
}

}  // namespace htmltest
