/*
 * Converts between JSON and plain texts: one function flattens an array into strings, the other
 * writes a text as a literal. Parsing is all or nothing, so a single item that is neither string
 * nor number, such as null or a nested array, rejects the whole array.
 */
#include "platform/webview/JsonArray.h"

#include <nlohmann/json.hpp>

namespace webview {

std::optional<std::vector<std::string>> ParseJsonArray(std::string_view json) {
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next line tests.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    std::vector<std::string> items;
    items.reserve(parsed.size());
    for (const nlohmann::json& item : parsed) {
        if (item.is_string())
            items.push_back(item.get_ref<const std::string&>());
        else if (item.is_number_integer())
            items.push_back(std::to_string(item.get<int64_t>()));
        else if (item.is_number())
            items.push_back(item.dump());
        else
            return std::nullopt;
    }
    return items;
}

void AppendJsonString(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    // Unsigned, so the bytes of multi-byte UTF-8 characters count as 0x80 and up, miss the control
    // test and are copied unchanged.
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
