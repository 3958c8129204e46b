#pragma once
// What the view's engine makes of a page that passed the book's gate: the
// first thing in it that could run, load from another place or leave the
// book ("" when there is none). The unit tests and the fuzz target of the
// gate read the gate's results with it.
#include <cctype>
#include <string>

#include "platform/html/Dom.h"
#include "textlib/BookMarkupGate.h"
#include "textlib/HtmlTags.h"

namespace textlib::testing {

inline bool IsActiveElement(const std::string& tag) {
    static const char* const names[] = {"SCRIPT", "IFRAME", "OBJECT", "EMBED",    "SVG",
                                        "FORM",   "BASE",   "LINK",   "NOSCRIPT", "MATH",
                                        "FRAME",  "APPLET", "INPUT",  "BUTTON"};
    for (const char* n : names) {
        std::string upper = tag;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper == n) return true;
    }
    return false;
}

inline std::string GateViolation(const std::string& cleaned) {
    html::Document doc;
    doc.Load(cleaned, 1251);
    for (int i = 0; i < doc.AllLength(); ++i) {
        const html::Element* e = doc.All(i);
        const std::string tag = e->TagName();
        if (IsActiveElement(tag)) return "element " + tag;
        for (const html::Attribute& a : e->Attributes()) {
            std::string name = a.Name();
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (name.rfind("on", 0) == 0) return "handler " + name + " on " + tag;
            const std::string value(a.Value());
            if ((name == "src" || name == "background") && !IsOwnAddress(value))
                return "load " + value;
            if (name == "href" && !IsKeptLinkAddress(value)) return "link " + value;
            if (name == "style" && WithoutOutsideCss(value, false) != value)
                return "style " + value;
        }
        if (tag == "STYLE") {
            // The sheet's own characters, as the engine reads them.
            std::string css;
            for (const html::Node* n : e->ChildNodes())
                if (n->IsText()) css += n->Data();
            if (WithoutOutsideCss(css, false) != css) return "style sheet " + css;
        }
    }
    return "";
}

}  // namespace textlib::testing
