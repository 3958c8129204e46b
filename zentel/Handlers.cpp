/*
 * Checks that element tags nest by keeping a stack of open qualified names: each start pushes,
 * each end pops and compares, and whatever is left at the end of the document is an error.
 */
#include "zentel/Handlers.h"

#include "zentel/Log.h"

namespace zentel {

const std::string* FindAttr(const xml::SaxAttributes& attributes, std::string_view name) {
    for (const xml::SaxAttribute& a : attributes)
        if (a.localName == name) return &a.value;
    return nullptr;
}

int ValidationHandler::StartElement(std::string_view, std::string_view qName,
                                    const xml::SaxAttributes&) {
    stack_.emplace_back(qName);
    return 0;
}

int ValidationHandler::EndElement(std::string_view, std::string_view qName) {
    std::string top;
    if (!stack_.empty()) {
        top = std::move(stack_.back());
        stack_.pop_back();
    }
    // An end tag with no element open compares against an empty top, so it is reported like a
    // mismatched one.
    if (top != qName) {
        LogError(0, "Validation Error <" + std::string(qName) + ">");
        return 1;
    }
    return 0;
}

int ValidationHandler::EndDocument() {
    if (stack_.empty()) return 0;
    std::string text = "Invalid File:";
    for (const std::string& name : stack_) text += ": " + name;
    LogError(0, text);
    return 1;
}

}  // namespace zentel
