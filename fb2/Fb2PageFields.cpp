#include "fb2/Fb2PageFields.h"

#include <cctype>
#include <map>

#include "core/StringHelpers.h"
#include "platform/winapi/MarkupEscape.h"

namespace fb2 {

namespace {

struct Tag {
    std::string Name = {};
    std::map<std::string, std::string> Attributes = {};
    size_t End = 0;  // just behind the ">"
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

size_t SkipBlanks(const std::string& text, size_t pos) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    return pos;
}

// A word of a tag: a name or an unquoted value, up to a blank, "=" or ">".
size_t WordEnd(const std::string& text, size_t pos, bool stopAtEquals) {
    while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '>' &&
           !(stopAtEquals && text[pos] == '='))
        ++pos;
    return pos;
}

// The attribute value at `pos` (just behind "="); `pos` ends behind it.
std::string ReadValue(const std::string& text, size_t& pos) {
    pos = SkipBlanks(text, pos);
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        const size_t close = text.find(text[pos], pos + 1);
        const size_t end = close == std::string::npos ? text.size() : close;
        std::string value = text.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        return value;
    }
    const size_t end = WordEnd(text, pos, false);
    std::string value = text.substr(pos, end - pos);
    pos = end;
    return value;
}

// The start tag at `start` ("<" and a letter), quotes respected.
Tag ReadTag(const std::string& text, size_t start) {
    Tag tag;
    size_t pos = WordEnd(text, start + 1, false);
    tag.Name = core::UpperAscii(text.substr(start + 1, pos - start - 1));
    while (true) {
        pos = SkipBlanks(text, pos);
        if (pos >= text.size() || text[pos] == '>') break;
        const size_t nameEnd = WordEnd(text, pos, true);
        std::string name = core::LowerAscii(text.substr(pos, nameEnd - pos));
        pos = SkipBlanks(text, nameEnd);
        std::string value;
        if (pos < text.size() && text[pos] == '=') value = ReadValue(text, ++pos);
        if (!name.empty()) tag.Attributes.emplace(std::move(name), std::move(value));
    }
    tag.End = std::min(pos + 1, text.size());
    return tag;
}

bool StartsWithFolded(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           core::EqualsNoCaseAscii(text.substr(0, prefix.size()), prefix);
}

std::string TextAreaContent(const std::string& markup, size_t from) {
    const size_t close = core::FindNoCaseAscii(markup, "</TEXTAREA", from);
    return markup.substr(from, (close == std::string::npos ? markup.size() : close) - from);
}

bool IsNumericReference(const std::string& text, size_t amp) {
    if (amp + 2 >= text.size() || text[amp + 1] != '#') return false;
    size_t pos = amp + 2;
    const bool hex = text[pos] == 'x' || text[pos] == 'X';
    if (hex) ++pos;
    const size_t digits = pos;
    while (pos < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[pos]))
                                     : std::isdigit(static_cast<unsigned char>(text[pos]))))
        ++pos;
    return pos > digits && pos < text.size() && text[pos] == ';';
}

void AppendEscaped(std::string& out, const std::string& text, size_t at, bool attribute) {
    // A numeric reference stays one.
    if (text[at] == '&' && IsNumericReference(text, at)) {
        out += '&';
        return;
    }
    winapi::AppendEscapedMarkup(
        out, std::string_view(text).substr(at, 1),
        attribute ? winapi::MarkupQuotes::Double : winapi::MarkupQuotes::None);
}

// The length of an inline tag starting at `at`, or 0.
size_t InlineTagLength(const std::string& text, size_t at) {
    static const char* const Names[] = {"p",   "emphasis",      "strong", "sub",
                                        "sup", "strikethrough", "a",      "empty-line"};
    size_t pos = at + 1;
    if (pos < text.size() && text[pos] == '/') ++pos;
    const size_t nameEnd = text.find_first_of(" \t\r\n/>", pos);
    if (nameEnd == std::string::npos) return 0;
    const std::string name = text.substr(pos, nameEnd - pos);
    bool known = false;
    for (const char* n : Names) known = known || name == n;
    const size_t close = text.find('>', nameEnd);
    if (!known || close == std::string::npos || text.find('<', nameEnd) < close) return 0;
    return close + 1 - at;
}

}  // namespace

std::vector<std::string> ReadPageFields(const std::string& markup, const std::string& id) {
    std::vector<std::string> found;
    size_t pos = 0;
    while ((pos = markup.find('<', pos)) != std::string::npos) {
        if (pos + 1 >= markup.size() ||
            !std::isalpha(static_cast<unsigned char>(markup[pos + 1]))) {
            ++pos;
            continue;
        }
        const Tag tag = ReadTag(markup, pos);
        pos = std::max(tag.End, pos + 1);
        const auto tagId = tag.Attributes.find("id");
        if (tagId == tag.Attributes.end() || !StartsWithFolded(tagId->second, id)) continue;
        if (tag.Name == "TEXTAREA") {
            found.push_back(TextAreaContent(markup, tag.End));
        } else if (tag.Name == "INPUT") {
            const auto value = tag.Attributes.find("value");
            found.push_back(value == tag.Attributes.end() ? std::string() : value->second);
        }
    }
    return found;
}

std::string ReadPageField(const std::string& markup, const std::string& id) {
    std::vector<std::string> fields = ReadPageFields(markup, id);
    return fields.empty() ? std::string() : fields.front();
}

std::string TagAttribute(const std::string& markup, const std::string& name) {
    const size_t start = markup.find('<');
    if (start == std::string::npos) return "";
    const std::string wanted = core::LowerAscii(name);
    for (const auto& [attribute, value] : ReadTag(markup, start).Attributes) {
        const size_t colon = attribute.rfind(':');
        if (attribute == wanted ||
            (colon != std::string::npos && attribute.substr(colon + 1) == wanted))
            return value;
    }
    return "";
}

std::string DecodePageValue(const std::string& value) {
    static const std::pair<const char*, const char*> Escapes[] = {
        {"&amp;", "&"}, {"&lt;", "<"},   {"&gt;", ">"},   {"&quot;", "\""},
        {"&#39;", "'"}, {"&#34;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\xA0"}};
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size();) {
        bool replaced = false;
        if (value[i] == '&') {
            for (const auto& [escape, character] : Escapes) {
                if (value.compare(i, std::char_traits<char>::length(escape), escape) != 0) continue;
                out += character;
                i += std::char_traits<char>::length(escape);
                replaced = true;
                break;
            }
        }
        if (!replaced) out += value[i++];
    }
    // A typed "&nbsp;" reaches the file as the no-break space too.
    core::ReplaceAll(out, "&nbsp;", "\xA0");
    return out;
}

std::string EscapeXmlValue(const std::string& value, bool attribute) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) AppendEscaped(out, value, i, attribute);
    return out;
}

std::string EscapeXmlKeepingInlineTags(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size();) {
        const size_t tagLength = value[i] == '<' ? InlineTagLength(value, i) : 0;
        if (tagLength > 0) {
            out.append(value, i, tagLength);
            i += tagLength;
        } else {
            AppendEscaped(out, value, i++, false);
        }
    }
    return out;
}

}  // namespace fb2
