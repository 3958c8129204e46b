#include "lrf/LrsBodyText.h"

#include <array>
#include <charconv>

#include "lrf/LrsText.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/MarkupEscape.h"
#include "textlib/HtmlEntities.h"

namespace lrf {
namespace {

constexpr std::string_view StyleTags[] = {"<B>",    "</B>",  "<I>",    "</I>", "<SUB>",
                                          "</SUB>", "<SUP>", "</SUP>", "<U>",  "</U>"};

// The code point of a reference ("&#233;", "&#xE9;", "&eacute;"); 0 when
// it stands for nothing known.
char32_t ReferenceCodePoint(std::string_view reference) {
    const std::string_view body = reference.substr(1, reference.size() - 2);
    if (body.empty() || body[0] != '#') return textlib::NamedEntityCodePoint(body);
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hex ? 2 : 1);
    uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (error != std::errc() || end != digits.data() + digits.size() || value > 0x10FFFF) return 0;
    return static_cast<char32_t>(value);
}

void AppendCharacter(std::string& out, char32_t codePoint, int32_t codePage) {
    if (codePoint == '&' || codePoint == '<' || codePoint == '>') {
        const char c = static_cast<char>(codePoint);
        winapi::AppendEscapedMarkup(out, std::string_view(&c, 1));
        return;
    }
    if (codePoint < 32) return;
    if (codePoint < 128) {
        out += static_cast<char>(codePoint);
        return;
    }
    const int byte = winapi::CodePointToByte(codePage, codePoint);
    if (byte >= 0)
        out += static_cast<char>(byte);
    else
        out += "&#" + std::to_string(static_cast<uint32_t>(codePoint)) + ";";
}

// One reference, or a bare "&"; returns its length.
size_t DecodeAmpersand(std::string_view text, size_t pos, int32_t codePage, std::string& out) {
    const size_t length = LrsReferenceLength(text, pos);
    const std::string_view reference = text.substr(pos, length);
    if (reference == "&amp;" || reference == "&lt;" || reference == "&gt;") {
        out += reference;
        return length;
    }
    const char32_t codePoint = length == 0 ? 0 : ReferenceCodePoint(reference);
    if (codePoint == 0xAD) return length;
    if (codePoint == 0) {
        out += "&amp;";
        return 1;
    }
    AppendCharacter(out, codePoint, codePage);
    return length;
}

constexpr bool IsControl(unsigned char c) {
    return c < 32 && c != '\t' && c != '\n';
}

// The bytes the decoding looks at; the runs between them go over whole.
constexpr std::array<bool, 256> MarkTable = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = IsControl(static_cast<unsigned char>(b));
    t['<'] = t['&'] = t['>'] = true;
    return t;
}();

inline bool Marks(unsigned char c) {
    return MarkTable[c];
}

}  // namespace

bool IsLrsStyleTag(std::string_view tag) {
    for (std::string_view style : StyleTags)
        if (tag == style) return true;
    return false;
}

bool IsHtmlLinkTag(std::string_view tag) {
    return tag.starts_with("<A") || tag == "</A>";
}

void DecodeLrsBookText(std::string& text, int32_t codePage) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (!Marks(static_cast<unsigned char>(c))) {
            size_t end = pos + 1;
            while (end < text.size() && !Marks(static_cast<unsigned char>(text[end]))) ++end;
            out.append(text, pos, end - pos);
            pos = end;
        } else if (c == '<') {
            const size_t gt = text.find('>', pos);
            const size_t end = gt == std::string::npos ? text.size() : gt + 1;
            if (gt == std::string::npos)
                out += "&lt;";
            else
                out.append(text, pos, end - pos);
            pos = gt == std::string::npos ? pos + 1 : end;
        } else if (c == '&') {
            pos += DecodeAmpersand(text, pos, codePage, out);
        } else {
            if (c == '>') {
                out += "&gt;";
            } else if (!IsControl(static_cast<unsigned char>(c))) {
                out += c;
            }
            ++pos;
        }
    }
    text = std::move(out);
}

}  // namespace lrf
