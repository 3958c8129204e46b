#pragma once
// The vocabulary that ties the book's code page to its other names: HTML
// charset names ("windows-1251"), short names ("Win1251"), font charsets (204,
// 238, 0), locale ids and the book language, with the charset meta tag and
// letter case under the book's locale. Letter case works on the code page's
// own bytes (the platform's tables), never on the machine's locales.
//
// The getters of the book language compare exactly, so "auto" and a name in
// other letter case match no row of the language table.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace textlib {

// A control whose font the export and maker windows set.
class FontControl {
  public:
    virtual ~FontControl() = default;
    virtual void SetFontName(const std::string& name) = 0;
    virtual void SetFontCharset(int16_t charset) = 0;
};

struct BookLanguageState {
    // The system's default locale id, set by SetLocaleIdForLanguage.
    int32_t SystemLocaleId = 1049;
};
BookLanguageState& BookLanguageGlobals();
void ResetBookLanguageGlobals();

// Fixed name conversions (exact comparison).
std::string CharsetNameToWinName(const std::string& charsetName);
int32_t HtmlCharsetToCodePage(const std::string& charsetName);
int16_t CodePageTextToFontCharset(const std::string& codePage);

// From a document's charset, exact: 1251, 1252, 1250; 1251 for anything else.
int32_t GetDocumentCodePage(const std::string& documentCharset);
// From the editor document's charset, any case: 204, 238, 0.
int16_t GetDocumentFontCharset();
// DetectedCharset from the editor document's charset (exact).
void SetCharsetFromDocument();
// The meta tag of the editor document's charset ("windows-1251" when empty).
// The book's charset itself is kept once, as BookCharset().
std::string MakeDocumentCharsetMetaTag();

// From the book language (exact lookup).
std::string GetLanguageCharsetName();
int16_t GetLanguageFontCharset();

// Lookups of a language name (exact, but GetCodePageForLanguageName ignores
// letter case and detects the language from `text` when the name is empty).
std::string GetLanguageRussianName(const std::string& language);
std::string GetLanguageCode(const std::string& language);
std::string NormalizeLanguageName(const std::string& language);
int32_t GetCodePageForLanguageName(const std::string& language, const std::string& text);

// BookLocaleId from the book language (1049 when no row matches); also sets
// SystemLocaleId. Returns BookLocaleId.
int32_t SetLocaleIdForLanguage();
// The code page whose letters the book's locale uses.
int32_t LocaleCodePage();
std::string ToLowerCaseForLocale(const std::string& text);
// Every word's first letter in capitals, every other letter in lower case;
// words are separated by blank, tab, LF, VT, FF, CR or NUL.
std::string ToProperCaseForLocale(const std::string& text);

// Book language := the settings dialog's language, then
// SetLocaleIdForLanguage. "auto" stays: the book language is the settings'
// own field, and "auto" reads as Russian in every table while the detection
// finds each book's language from its text.
void ApplyLanguageSetting();
// Stores a language chosen by name (any case, "Russian" stored as "auto") or,
// for an empty name, detected from the text; refreshes the dialog and the
// language panel unless `keepDialog`.
void SetBookLanguage(const std::string& language, const std::string& text, bool keepDialog);
// A heading that a command puts into the open book, in the book's language
// (the chosen one, or with "auto" the one its loaded file's text shows, as
// the book information finds it): the Russian one for a Russian book, the
// English one for any other.
const std::string& HeadingInBookLanguage(const std::string& english, const std::string& russian);

// <meta content="text/html; charset=NAME" http-equiv="Content-Type"> with
// windows-1251 when forced, else the book language's charset name.
std::string MakeCharsetMetaTag(bool force1251);
// "Win1251", "Win1252" or "Win1250" from the first "<meta content=" element.
std::string GetMetaCharsetWinName(const std::string& html);
// Takes the declared charset over: the three windows pages set
// DetectedCharset, UTF-8 and UTF-16 text is converted to the book language's
// code page with its charset name rewritten. True when one of the five
// charsets was declared.
bool ApplyMetaCharset(std::string& html);

// Gives every control the font name (an empty name becomes "Times New Roman",
// in the caller's variable too) and the editor document's font charset, or 0
// when the font lacks it.
void SetControlsFont(const std::vector<FontControl*>& controls, std::string& fontName);

}  // namespace textlib
