#pragma once
// A made VuviderBook file read as the round trips compare files: its bodies'
// words and the outline of their elements, the description's annotation,
// its links without a target and its first fault against the schema.
#include <regex>
#include <string>
#include <vector>

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2DescriptionWriter.h"
#include "importers/tests/BookWords.h"
#include "platform/html/Codec.h"
#include "platform/winapi/CodePages.h"
#include "platform/xml/XmlDom.h"

namespace fb2test {

// The file's text in UTF-8, read in the encoding its declaration names.
inline std::string Utf8Of(const std::string& fb2) {
    static const std::regex declared("encoding=\"([^\"]*)\"");
    std::smatch found;
    const std::string head = fb2.substr(0, fb2.find('>') + 1);
    const int page = std::regex_search(head, found, declared)
                         ? html::CodePageFromCharset(found[1].str())
                         : 65001;
    return page == 65001 || page == 0 ? fb2 : winapi::SingleByteToUtf8(fb2, page);
}

// The first fault the schema finds, "" when it finds none.
inline std::string SchemaFault(const std::string& fb2, const std::string& schemaFsPath) {
    xml::SchemaCache schemas;
    if (!schemas.Add(fb2::VuviderBookNamespace, schemaFsPath))
        return "schema: " + schemas.AddError().Reason;
    xml::XmlDomDocument document;
    document.SetSchemas(&schemas);
    if (document.LoadXml(Utf8Of(fb2))) return "";
    const xml::ParseError& error = document.GetParseError();
    return "line " + std::to_string(error.Line) + ": " + error.Reason;
}

// The file on one line, in UTF-8.
inline std::string OneLine(const std::string& fb2) {
    std::string text = Utf8Of(fb2);
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

using importers::testing::Joined;

// The bodies of the file on one line, without the export's credit lines.
inline std::string Bodies(const std::string& fb2) {
    std::string text = OneLine(fb2);
    const size_t from = text.find("<body");
    const size_t binary = text.find("<binary", from);
    text = text.substr(
        from, (binary == std::string::npos ? text.rfind("</VuviderBook>") : binary) - from);
    return std::regex_replace(
        text,
        std::regex("(<empty-line/>)?<subtitle>This file was created</subtitle>"
                   "<subtitle>with [^<]* program</subtitle>(<subtitle>[^<]*</subtitle>){2}"),
        "");
}

// The elements of the bodies in their order and nesting, by name (a body
// with its name too): an empty line, the ids and the targets do not count,
// nor does a section that holds nothing.
inline std::string Outline(const std::string& fb2) {
    const std::string bodies = Bodies(fb2);
    static const std::regex tag("<(/?)([a-z-]+)([^>]*?)(/?)>");
    static const std::regex name("name=\"([^\"]*)\"");
    std::string outline;
    for (auto it = std::sregex_iterator(bodies.begin(), bodies.end(), tag);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[2] == "empty-line") continue;
        std::string piece = "<" + m[1].str() + m[2].str();
        std::smatch named;
        const std::string attributes = m[3].str();
        if (m[2] == "body" && std::regex_search(attributes, named, name))
            piece += " " + named[1].str();
        outline += piece + m[4].str() + ">";
    }
    for (size_t size = 0; size != outline.size();) {
        size = outline.size();
        core::ReplaceAll(outline, "<section></section>", "");
    }
    return outline;
}

inline std::vector<std::string> BodyWords(const std::string& fb2) {
    return importers::testing::WordsOf(core::RegExpReplace(Bodies(fb2), "<[^>]*>", " ", true));
}

// The words of the description's annotation.
inline std::string AnnotationWords(const std::string& fb2) {
    const std::string text = OneLine(fb2);
    const size_t from = text.find("<annotation>");
    const size_t to = text.find("</annotation>", from);
    if (to == std::string::npos) return "";
    return Joined(importers::testing::WordsOf(
        core::RegExpReplace(text.substr(from, to - from), "<[^>]*>", " ", true)));
}

// The targets of the file's links inside it that no element carries.
inline std::vector<std::string> LinksWithoutTarget(const std::string& fb2) {
    const std::string text = OneLine(fb2);
    static const std::regex link("l:href=\"#([^\"]*)\"");
    std::vector<std::string> missing;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link);
         it != std::sregex_iterator(); ++it)
        if (text.find(" id=\"" + (*it)[1].str() + "\"") == std::string::npos)
            missing.push_back((*it)[1].str());
    return missing;
}

}  // namespace fb2test
