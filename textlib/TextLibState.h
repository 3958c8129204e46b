#pragma once
// Program-wide state of the text library and its ties to the rest of the
// program. The book language and the detected charset are fields of the
// settings record; the program binds them (and the status bar, the editor
// document's charset and the editing operations' typographic references) at
// start-up. Until then, and in tests, they work on the values held here.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace textlib {

// One row of the language table: English name, Russian name (UTF-8), code
// page, font charset, locale id and two-letter code, as texts.
struct LanguageRow {
    std::string EnglishName, RussianName, CodePage, FontCharset, LocaleId, Code;
};

struct TextLibState {
    // The settings fields BookLanguage and BookCharset (the charset name that
    // the detection sets, "DetectedCharset" to the language routines).
    std::function<std::string&()> BookLanguage;
    std::function<std::string&()> BookCharset;
    // The charset property of the editor document ("windows-1251" ...).
    std::function<std::string()> DocumentCharset;
    // The status panel "msg" of the main window.
    std::function<void(const std::string& text)> ShowStatusBusy;
    // The editing operations' replacement of the numeric references of
    // typographic characters; skipped while unbound.
    std::function<void(std::string& text, bool quiet, bool dashes)> ReplaceNonStandardHtmlCodes;

    // The seven languages of the book, in the order of the global definitions.
    std::vector<LanguageRow> LanguageTable;
    // The locale id of the book language (1049 until set).
    int32_t BookLocaleId = 1049;
    // Entry b: the UTF-8 bytes of the Windows-1251 character of byte b; filled
    // on first use (see Cp1251ToUtf8Table()).
    std::vector<std::string> Cp1251ToUtf8Table;

    // The values the bindings above use until the program rebinds them.
    std::string OwnBookLanguage = "auto";
    std::string OwnBookCharset = "Win1251";
    std::string OwnDocumentCharset = "windows-1251";
};

TextLibState& TextLib();
// Back to the defaults, with every binding on the values held in the state.
void ResetTextLib();

// Shorthands for the bound values.
std::string& BookLanguage();
std::string& BookCharset();
void ShowStatusBusy(const std::string& text);

// Fills the core string helpers' entries for the text library's primitives
// (squeezing, empty-text test, shortening, upper case by locale, the book's
// code page). The program calls it once at start-up; tests call it too.
void RegisterCoreTextServices();

}  // namespace textlib
