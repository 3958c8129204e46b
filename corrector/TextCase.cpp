// The text of book markup changed piece by piece: a scan that copies tags and
// entities and hands each run of text to the change.
#include "corrector/TextCase.h"

#include <cctype>

#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/KeptReferences.h"

namespace corrector {
namespace {

// Length of the entity at `pos` ("&name;" or "&#123;"), 0 when there is none.
size_t EntityLength(std::string_view html, size_t pos) {
    size_t i = pos + 1;
    while (i < html.size() && i - pos <= 10 &&
           (std::isalnum(static_cast<unsigned char>(html[i])) || html[i] == '#'))
        ++i;
    return i > pos + 1 && i < html.size() && html[i] == ';' ? i + 1 - pos : 0;
}

// The tag name of "<DIV ...>" or "</DIV>" in upper case.
std::string TagName(std::string_view tag) {
    size_t i = 1;
    if (i < tag.size() && tag[i] == '/') ++i;
    size_t end = i;
    while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end]))) ++end;
    return core::UpperAscii(std::string(tag.substr(i, end - i)));
}

bool TagPartsWords(std::string_view tag) {
    const std::string name = TagName(tag);
    return name == "BR" || html::IsBlockTag(name);
}

// Walks the markup: tags and entities are copied (and may part words), text
// characters go through `change` with whether a word starts at them, and a
// letter kept as its numeric reference (one the code page lacks) through
// `changeLetter` with its code point.
template <class Change, class ChangeLetter>
std::string MapText(std::string_view html, Change change, ChangeLetter changeLetter) {
    std::string out;
    out.reserve(html.size());
    bool wordStart = true;
    size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            size_t end = html.find('>', i);
            end = end == std::string_view::npos ? html.size() : end + 1;
            const std::string_view tag = html.substr(i, end - i);
            out += tag;
            if (TagPartsWords(tag)) wordStart = true;
            i = end;
            continue;
        }
        if (c == '&') {
            if (const size_t kept = winapi::KeptReferenceLength(html, i)) {
                uint32_t number = 0;
                size_t length = 0;
                winapi::ReadReference(html, i, number, length);
                const char32_t cp = winapi::ReferencedCodePoint(number);
                changeLetter(out, html.substr(i, kept), cp, wordStart);
                wordStart = cp == 0xA0;
                i += kept;
                continue;
            }
            if (const size_t n = EntityLength(html, i)) {
                const std::string_view entity = html.substr(i, n);
                out += entity;
                wordStart = entity == "&nbsp;";
                i += n;
                continue;
            }
        }
        change(out, c, wordStart);
        wordStart = PartsWords(c);
        ++i;
    }
    return out;
}

}  // namespace

bool PartsWords(char c) {
    constexpr char NbspByte = '\xA0', NbspMarkerByte = '\x7F';
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\0' ||
           c == NbspByte || c == NbspMarkerByte;
}

std::string ChangeCaseOfText(std::string_view html, TextCase mode, int codePage) {
    const unsigned char* upperTable = winapi::UpperCaseTable(codePage);
    const unsigned char* lowerTable = winapi::LowerCaseTable(codePage);
    const auto upperAt = [mode](bool wordStart) {
        return mode == TextCase::Upper || (mode == TextCase::Proper && wordStart);
    };
    return MapText(
        html,
        [&](std::string& out, char c, bool wordStart) {
            const unsigned char* table = upperAt(wordStart) ? upperTable : lowerTable;
            out += static_cast<char>(table[static_cast<unsigned char>(c)]);
        },
        [&](std::string& out, std::string_view, char32_t cp, bool wordStart) {
            const char32_t changed =
                upperAt(wordStart) ? winapi::ToUpperCodePoint(cp) : winapi::ToLowerCodePoint(cp);
            // The other case may be a letter of the page itself.
            const int b = winapi::CodePointToByte(codePage, changed);
            if (b >= 0)
                out += static_cast<char>(b);
            else
                out += "&#" + std::to_string(static_cast<uint32_t>(changed)) + ";";
        });
}

std::string RemoveBlanksFromText(std::string_view html) {
    return MapText(
        html,
        [](std::string& out, char c, bool) {
            if (c != ' ') out += c;
        },
        [](std::string& out, std::string_view reference, char32_t, bool) { out += reference; });
}

}  // namespace corrector
