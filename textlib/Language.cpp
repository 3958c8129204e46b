/*
 * Finds code pages from two sources: the language table, searched by language name or locale id,
 * and the charset the editor document reports. Both table searches pass a callback that stores the
 * page and stops the walk at its first match; without a match, winapi::AnsiCodePage stands.
 */
#include "textlib/Language.h"

#include <algorithm>

#include "core/GlobalDefinitions.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "textlib/SharedHelpers.h"
#include "textlib/TextLibState.h"

namespace textlib {
namespace {

// The language table of the global definitions: English name, code page and
// locale id of each language. Before the start-up has filled it (and in
// tests) the same seven rows are taken from here.
struct BuiltInLanguageRow {
    const char* name;
    const char* codePage;
    const char* localeId;
};
constexpr BuiltInLanguageRow BuiltInLanguages[] = {
    {"English", "1251", "1049"}, {"Russian", "1251", "1049"}, {"French", "1252", "1036"},
    {"Spanish", "1252", "1034"}, {"German", "1252", "1031"},  {"Polish", "1250", "1045"},
    {"Czech", "1250", "1029"},
};

// Calls f(name, codePage, localeId) for each row in order until it answers
// true.
template <class F>
void ForEachLanguage(F&& f) {
    const auto& g = core::Globals();
    // The name list sets the row count, so the other two lists must be at least as long for the
    // indexing below; otherwise the built-in rows serve.
    if (!g.LanguageNames.empty() && g.LanguageCodePages.size() >= g.LanguageNames.size() &&
        g.LanguageLocaleIds.size() >= g.LanguageNames.size()) {
        for (size_t i = 0; i < g.LanguageNames.size(); ++i)
            if (f(g.LanguageNames[i], g.LanguageCodePages[i], g.LanguageLocaleIds[i])) return;
        // A filled table without a match ends here, so built-in rows never mix with it.
        return;
    }
    for (const auto& row : BuiltInLanguages)
        if (f(std::string(row.name), std::string(row.codePage), std::string(row.localeId))) return;
}

}  // namespace

int32_t GetLanguageCodePage() {
    return LanguageCodePage(BookLanguage());
}

int32_t LanguageCodePage(const std::string& language) {
    int32_t codePage = winapi::AnsiCodePage;
    ForEachLanguage([&](const std::string& name, const std::string& page, const std::string&) {
        if (name != language) return false;
        codePage = shared::LeadingDigits(page);
        return true;
    });
    return codePage;
}

std::string SetDetectedCharsetFromCodePage(int32_t& codePage) {
    // The caller's variable is changed too: -1 comes back as the page of the book's language.
    if (codePage == -1) codePage = GetLanguageCodePage();
    const std::string name =
        codePage == 1252 ? "Win1252" : (codePage == 1250 ? "Win1250" : "Win1251");
    BookCharset() = name;
    return name;
}

int32_t GetCurrentCodePage(bool defaultTo1251) {
    const std::string charset = core::LowerAscii(EditorCharset()->DocumentCharset());
    if (charset == "windows-1251") return 1251;
    if (charset == "windows-1252") return 1252;
    if (charset == "windows-1250") return 1250;
    if (charset == "utf-8") return 65001;
    // With false, an unknown charset gives 0, so DocumentUsesSystemCodePage answers false instead
    // of matching by default.
    return defaultTo1251 ? winapi::AnsiCodePage : 0;
}

bool DocumentUsesSystemCodePage() {
    return GetCurrentCodePage(false) == winapi::AnsiCodePage;
}

std::string ToUpperCaseForLocale(const std::string& text) {
    int32_t codePage = winapi::AnsiCodePage;
    const int32_t localeId = TextLib().BookLocaleId;
    // Rows may share a locale id and the first one decides: in the built-in table 1049 stops at
    // English, whose page 1251 is also Russian's.
    ForEachLanguage([&](const std::string&, const std::string& page, const std::string& locale) {
        if (shared::LeadingDigits(locale) != localeId) return false;
        codePage = shared::LeadingDigits(page);
        return true;
    });
    return core::UpperInCodePage(text, codePage);
}

}  // namespace textlib
