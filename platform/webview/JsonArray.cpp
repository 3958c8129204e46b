#include "platform/webview/JsonArray.h"

#include <cstdint>

namespace webview {
namespace {

void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool Hex4(std::string_view s, size_t i, uint32_t& v) {
    if (i + 4 > s.size()) return false;
    v = 0;
    for (size_t k = i; k < i + 4; ++k) {
        char c = s[k];
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= c - '0';
        else if (c >= 'a' && c <= 'f')
            v |= c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v |= c - 'A' + 10;
        else
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> ParseJsonArray(std::string_view s) {
    std::vector<std::string> items;
    size_t i = 0;
    auto ws = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
    };
    ws();
    if (i >= s.size() || s[i] != '[') return std::nullopt;
    ++i;
    ws();
    if (i < s.size() && s[i] == ']') return items;
    while (i < s.size()) {
        ws();
        std::string item;
        if (i < s.size() && s[i] == '"') {
            ++i;
            bool closed = false;
            while (i < s.size()) {
                char c = s[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    item += c;
                    continue;
                }
                if (i >= s.size()) return std::nullopt;
                char e = s[i++];
                switch (e) {
                    case 'n':
                        item += '\n';
                        break;
                    case 'r':
                        item += '\r';
                        break;
                    case 't':
                        item += '\t';
                        break;
                    case 'b':
                        item += '\b';
                        break;
                    case 'f':
                        item += '\f';
                        break;
                    case 'u': {
                        uint32_t v = 0;
                        if (!Hex4(s, i, v)) return std::nullopt;
                        i += 4;
                        if (v >= 0xD800 && v < 0xDC00 && i + 6 <= s.size() && s[i] == '\\' &&
                            s[i + 1] == 'u') {
                            uint32_t lo = 0;
                            if (Hex4(s, i + 2, lo) && lo >= 0xDC00 && lo < 0xE000) {
                                v = 0x10000 + ((v - 0xD800) << 10) + (lo - 0xDC00);
                                i += 6;
                            }
                        }
                        AppendUtf8(item, v);
                        break;
                    }
                    default:
                        item += e;
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < s.size() && s[i] != ',' && s[i] != ']' && s[i] != ' ') item += s[i++];
            if (item.empty()) return std::nullopt;
        }
        items.push_back(std::move(item));
        ws();
        if (i < s.size() && s[i] == ',') {
            ++i;
            continue;
        }
        if (i < s.size() && s[i] == ']') return items;
        return std::nullopt;
    }
    return std::nullopt;
}

void AppendJsonString(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else if (c == '<') {
                    out += "\\u003c";  // keeps "</script>" out of inline scripts
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

}  // namespace webview
