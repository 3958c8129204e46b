#include "textlib/Language.h"

#include <algorithm>

#include "core/Paths.h"
#include "platform/winapi/CodePages.h"
#include "textlib/TextLibState.h"

namespace textlib {
namespace {

int32_t ToNumber(const std::string& text) {
    int32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

int32_t GetLanguageCodePage() {
    const std::string& language = BookLanguage();
    for (const auto& row : TextLib().LanguageTable)
        if (row.EnglishName == language) return ToNumber(row.CodePage);
    return 1251;
}

std::string SetDetectedCharsetFromCodePage(int32_t& codePage) {
    if (codePage == -1) codePage = GetLanguageCodePage();
    const std::string name =
        codePage == 1252 ? "Win1252" : (codePage == 1250 ? "Win1250" : "Win1251");
    BookCharset() = name;
    return name;
}

int32_t GetCurrentCodePage(bool defaultTo1251) {
    const auto& charsetOf = TextLib().DocumentCharset;
    std::string charset = charsetOf ? charsetOf() : std::string();
    std::transform(charset.begin(), charset.end(), charset.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    if (charset == "windows-1251") return 1251;
    if (charset == "windows-1252") return 1252;
    if (charset == "windows-1250") return 1250;
    if (charset == "utf-8") return 65001;
    return defaultTo1251 ? 1251 : 0;
}

bool DocumentUsesSystemCodePage() {
    return GetCurrentCodePage(false) == winapi::AnsiCodePage;
}

std::string ToUpperCaseForLocale(const std::string& text) {
    int32_t codePage = 1251;
    for (const auto& row : TextLib().LanguageTable) {
        if (ToNumber(row.LocaleId) == TextLib().BookLocaleId) {
            codePage = ToNumber(row.CodePage);
            break;
        }
    }
    const unsigned char* upper = winapi::UpperCaseTable(codePage);
    std::string out(text);
    for (char& c : out) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
    return out;
}

}  // namespace textlib
