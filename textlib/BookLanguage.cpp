/*
 * Answers questions about the book's language by finding a row in one small table and reading the
 * code page, locale id or short code from it, with Russian and 1251 as the usual fallback. The
 * book language and its charset are shared state kept elsewhere, and BookLocaleId is derived from
 * the language. The case functions go by that locale id, not by the language, so
 * SetLocaleIdForLanguage has to run after each language change; ApplyLanguageSetting and
 * SetBookLanguage both end with it. Meta tags are built from these names and read back into them.
 */
#include "textlib/BookLanguage.h"

#include <optional>

#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/StringHelpers.h"
#include "core/SystemInfo.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlTags.h"
#include "textlib/Language.h"
#include "textlib/LanguageDetect.h"
#include "textlib/SharedHelpers.h"
#include "textlib/TextLibState.h"

namespace textlib {
namespace {

std::string DocumentCharset() {
    return EditorCharset()->DocumentCharset();
}

// Code page and locale id are kept as text: the page is pasted into charset names such as
// "windows-1250", and callers that need a number go through LeadingDigits.
struct LanguageRow {
    std::string EnglishName, RussianName, CodePage, LocaleId, Code;
};

// The language table of the global definitions; before the start-up has
// filled it (and in tests) the same seven rows from here.
std::vector<LanguageRow> LanguageRows() {
    const auto& g = core::Globals();
    std::vector<LanguageRow> rows;
    const size_t n = g.LanguageNames.size();
    // The five lists are read in parallel by index, so a list shorter than LanguageNames makes the
    // whole table fall back to the built-in rows instead of being read past its end.
    if (n > 0 && g.LanguageNamesRussian.size() >= n && g.LanguageCodePages.size() >= n &&
        g.LanguageLocaleIds.size() >= n && g.LanguageCodes.size() >= n) {
        for (size_t i = 0; i < n; ++i)
            rows.push_back({g.LanguageNames[i], g.LanguageNamesRussian[i], g.LanguageCodePages[i],
                            g.LanguageLocaleIds[i], g.LanguageCodes[i]});
        return rows;
    }
    const char* builtIn[][5] = {
        {"English", "английский", "1251", "1049", "en"},
        {"Russian", "русский", "1251", "1049", "ru"},
        {"French", "французский", "1252", "1036", "fr"},
        {"Spanish", "испанский", "1252", "1034", "sp"},
        {"German", "немецкий", "1252", "1031", "de"},
        {"Polish", "польский", "1250", "1045", "pl"},
        {"Czech", "чешский", "1250", "1029", "cs"},
    };
    for (const auto& r : builtIn) rows.push_back({r[0], core::AnsiText(r[1]), r[2], r[3], r[4]});
    return rows;
}

// Returns a copy of the first matching row, because the table is rebuilt for every call and a
// reference into it would dangle. "auto" is in none of the built-in rows, so with them it gives
// nullopt and each caller applies its own default.
std::optional<LanguageRow> FindLanguageRow(const std::string& language, bool anyCase) {
    for (auto& row : LanguageRows()) {
        if (anyCase ? core::EqualsNoCase(row.EnglishName, language) : row.EnglishName == language)
            return row;
    }
    return std::nullopt;
}

// The charset value of the first "<meta content=" element, lower-cased; ""
// when there is none.
std::string MetaCharsetValue(const std::string& html) {
    int32_t startPos = 1, endPos = 0;
    std::string element, elementText;
    GetHtmlElement(html, "<meta content=", ">", startPos, endPos, element, elementText, false,
                   false, false, false);
    if (startPos < 1 || element.empty()) return {};
    return core::LowerAnsi(GetAttributeValue(element, "charset", false));
}

}  // namespace

BookLanguageState& BookLanguageGlobals() {
    static BookLanguageState state;
    return state;
}

// Assigns over the one static object, so references obtained earlier from BookLanguageGlobals stay
// valid and see the defaults.
void ResetBookLanguageGlobals() {
    BookLanguageGlobals() = BookLanguageState{};
}

// Everything but the two listed names gives "Win1251", including an empty name, "utf-8" and
// "Windows-1252" with a capital letter.
std::string CharsetNameToWinName(const std::string& charsetName) {
    if (charsetName == "windows-1252") return "Win1252";
    if (charsetName == "windows-1250") return "Win1250";
    return "Win1251";
}

// Unlike the neighbouring conversions this one reports an unknown name, as -1, so callers must
// check before using the result as a code page.
int32_t HtmlCharsetToCodePage(const std::string& charsetName) {
    if (charsetName == "windows-1251") return 1251;
    if (charsetName == "windows-1252") return 1252;
    if (charsetName == "windows-1250") return 1250;
    if (charsetName == "utf-8") return 65001;
    return -1;
}

int16_t CodePageTextToFontCharset(const std::string& codePage) {
    if (codePage == "1251") return 204;
    if (codePage == "1250") return 238;
    return 0;
}

int32_t GetDocumentCodePage(const std::string& documentCharset) {
    if (documentCharset == "windows-1252") return 1252;
    if (documentCharset == "windows-1250") return 1250;
    return winapi::AnsiCodePage;
}

// The charset is lower-cased first, so "Windows-1250" gives 238 here although the exact comparison
// in GetDocumentCodePage would not recognise it.
int16_t GetDocumentFontCharset() {
    const std::string charset = core::LowerAscii(DocumentCharset());
    if (charset == "windows-1251") return 204;
    if (charset == "windows-1250") return 238;
    return 0;
}

void SetCharsetFromDocument() {
    BookCharset() = CharsetNameToWinName(DocumentCharset());
}

std::string MakeDocumentCharsetMetaTag() {
    std::string charset = DocumentCharset();
    if (charset.empty()) charset = "windows-1251";
    return "<meta content=\"text/html; charset=" + charset + "\" http-equiv=\"Content-Type\">";
}

std::string GetLanguageCharsetName() {
    const auto row = FindLanguageRow(BookLanguage(), false);
    return row ? "windows-" + row->CodePage : "windows-1251";
}

int16_t GetLanguageFontCharset() {
    const std::string& language = BookLanguage();
    return (language == "Russian" || language == "auto" || language == "English") ? 204 : 0;
}

std::string GetLanguageRussianName(const std::string& language) {
    const auto row = FindLanguageRow(language, false);
    return row ? row->RussianName : std::string();
}

// A name without a row is decided by the book's charset: "auto" gives "en" while BookCharset() is
// "Win1252" and "ru" otherwise.
std::string GetLanguageCode(const std::string& language) {
    if (const auto row = FindLanguageRow(language, false)) return row->Code;
    return BookCharset() == "Win1252" ? "en" : "ru";
}

std::string NormalizeLanguageName(const std::string& language) {
    if (FindLanguageRow(language, false)) return language;
    return BookCharset() == "Win1252" ? "English" : "Russian";
}

int32_t GetCodePageForLanguageName(const std::string& language, const std::string& text) {
    std::string name = language;
    if (name.empty()) {
        // Detection gets its own copy, so the caller's text cannot be altered by it.
        std::string copy = text;
        name = DetectBookLanguage(copy, false, false, true, false);
    }
    const auto row = FindLanguageRow(name, true);
    return row ? shared::LeadingDigits(row->CodePage) : winapi::AnsiCodePage;
}

int32_t SetLocaleIdForLanguage() {
    int32_t& locale = TextLib().BookLocaleId;
    // The default is stored first, so a language without a row, such as "auto", ends with 1049 and
    // not with the previous book's locale. With the built-in rows "Polish" gives 1045.
    locale = 1049;
    if (const auto row = FindLanguageRow(BookLanguage(), false))
        locale = shared::LeadingDigits(row->LocaleId);
    // The port's default locale goes with its ANSI code page.
    BookLanguageGlobals().SystemLocaleId = 1049;
    return locale;
}

// Goes back from locale id to code page, and the first row with the id wins. English and Russian
// share 1049 in the built-in rows, which does no harm because both have page 1251; rows sharing an
// id need the same page.
int32_t LocaleCodePage() {
    for (const auto& row : LanguageRows())
        if (shared::LeadingDigits(row.LocaleId) == TextLib().BookLocaleId)
            return shared::LeadingDigits(row.CodePage);
    return winapi::AnsiCodePage;
}

std::string ToLowerCaseForLocale(const std::string& text) {
    return core::LowerInCodePage(text, LocaleCodePage());
}

std::string ToProperCaseForLocale(const std::string& text) {
    const int32_t codePage = LocaleCodePage();
    const unsigned char* upper = winapi::UpperCaseTable(codePage);
    const unsigned char* lower = winapi::LowerCaseTable(codePage);
    std::string out(text);
    bool wordStart = true;
    for (char& c : out) {
        // The byte must be unsigned before it indexes the case tables: letters above 127 would be
        // negative where char is signed.
        const unsigned char b = static_cast<unsigned char>(c);
        if (b == ' ' || b == '\t' || b == '\n' || b == '\v' || b == '\f' || b == '\r' || b == 0) {
            wordStart = true;
            continue;
        }
        c = static_cast<char>(wordStart ? upper[b] : lower[b]);
        // Any byte that is not a separator uses up the word start, even a bracket or hyphen:
        // "jean-PAUL (ABC)" becomes "Jean-paul (abc)".
        wordStart = false;
    }
    return out;
}

void ApplyLanguageSetting() {
    std::string& language = BookLanguage();
    language = core::SettingsDialogLanguageText();
    SetLocaleIdForLanguage();
}

// A non-empty name is matched against the fixed list to get its standard spelling, so "german" is
// stored as "German", which the exact lookups need. An unknown name becomes "auto".
void SetBookLanguage(const std::string& language, const std::string& text, bool keepDialog) {
    std::string candidate = "auto";
    if (!language.empty()) {
        for (const auto& choice :
             {"auto", "English", "Russian", "French", "Spanish", "German", "Polish", "Czech"}) {
            if (core::EqualsNoCase(choice, language)) {
                candidate = choice;
                break;
            }
        }
    } else {
        std::string copy = text;
        candidate = DetectBookLanguage(copy, false, false, true, false);
    }
    // Done after both branches, so a detected Russian is stored as "auto" just like a chosen one.
    if (core::EqualsNoCase(candidate, "russian")) candidate = "auto";
    std::string& current = BookLanguage();
    if (!core::EqualsNoCase(candidate, current)) {
        current = candidate;
        if (!keepDialog) {
            core::SetSettingsDialogLanguageText(current);
            core::ShowInputLanguagePanel();
        }
    }
    // Runs even when the language did not change, so the locale id always agrees with the stored
    // language on return.
    SetLocaleIdForLanguage();
}

// Returns a reference to one of the two arguments, not a copy: a caller passing temporaries must
// use or copy the result within the same expression.
const std::string& HeadingInBookLanguage(const std::string& english, const std::string& russian) {
    std::string path = core::CurrentBookFile();
    const std::string language = DetectBookLanguage(path, true, false, false, false);
    return core::EqualsNoCase(language, "auto") || core::EqualsNoCase(language, "russian")
               ? russian
               : english;
}

std::string MakeCharsetMetaTag(bool force1251) {
    const std::string name = force1251 ? std::string("windows-1251") : GetLanguageCharsetName();
    return "<meta content=\"text/html; charset=" + name + "\" http-equiv=\"Content-Type\">";
}

std::string GetMetaCharsetWinName(const std::string& html) {
    const std::string value = MetaCharsetValue(html);
    if (value == "windows-1252") return "Win1252";
    if (value == "windows-1250") return "Win1250";
    return "Win1251";
}

// The charset is reset to "Win1251" before anything is read, so a false return also leaves that
// value behind. The html itself is touched only for the three Unicode names; "utf-16" and
// "unicode" take the same conversion.
bool ApplyMetaCharset(std::string& html) {
    BookCharset() = "Win1251";
    const std::string value = MetaCharsetValue(html);
    if (value == "windows-1251") return true;
    if (value == "windows-1252") {
        BookCharset() = "Win1252";
        return true;
    }
    if (value == "windows-1250") {
        BookCharset() = "Win1250";
        return true;
    }
    if (value == "utf-8" || value == "utf-16" || value == "unicode") {
        const int32_t codePage = GetLanguageCodePage();
        if (value == "utf-8")
            Utf8ToCodePage(html, codePage);
        else
            Utf16ToCodePage(html, codePage);
        html = core::ReplaceText(html, value, GetLanguageCharsetName());
        BookCharset() = "Win1251";
        return true;
    }
    return false;
}

void SetControlsFont(const std::vector<FontControl*>& controls, std::string& fontName) {
    int16_t charset = GetDocumentFontCharset();
    if (fontName.empty()) fontName = "Times New Roman";
    // Checked after the empty name has been replaced, so the test is made on the font that the
    // controls really get. Null entries in the list are skipped.
    if (!core::IsCharsetValid(fontName, charset)) charset = 0;
    for (FontControl* control : controls) {
        if (!control) continue;
        control->SetFontName(fontName);
        control->SetFontCharset(charset);
    }
}

}  // namespace textlib
