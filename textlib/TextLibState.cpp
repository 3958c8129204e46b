/*
 * Holds the text library's one state record and ties the library to the core in both directions.
 * The editor's charset and the typographic references come in through holders, and the library's
 * routines go out through classes that forward to the free functions. The book language and
 * charset are references into the settings record, so writing through them changes the settings.
 */
#include "textlib/TextLibState.h"

#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/TextServices.h"
#include "textlib/BookLanguage.h"
#include "textlib/CodePageConversions.h"
#include "textlib/CoreTextLibrary.h"
#include "textlib/Language.h"
#include "textlib/LanguageDetect.h"
#include "textlib/TextPrimitives.h"

namespace textlib {
namespace {

// Serves both the first construction and the reset, so the two start from the same member
// initializers.
TextLibState DefaultState() {
    TextLibState s;
    return s;
}

}  // namespace

TextLibState& TextLib() {
    static TextLibState state = DefaultState();
    return state;
}

void ITypographicReferences::ReplaceNonStandardHtmlCodes(std::string&, bool, bool) {
    core::NotPassedIn("ITypographicReferences.ReplaceNonStandardHtmlCodes", "editops");
}

core::PassedIn<ITypographicReferences>& TypographicReferences() {
    // Built on the first call, so the start-up listing below can use it whatever the order of
    // initialization.
    static core::PassedIn<ITypographicReferences> holder{"ITypographicReferences", "editops"};
    return holder;
}

std::string IEditorCharset::DocumentCharset() {
    // An implementation that does not override this answers from the shared state, "windows-1251"
    // until that field is changed.
    return TextLib().OwnDocumentCharset;
}

core::PassedIn<IEditorCharset>& EditorCharset() {
    static core::PassedIn<IEditorCharset> holder{"IEditorCharset", "mainwin"};
    return holder;
}

namespace {
// Lists the interfaces at program start.
[[maybe_unused]] const bool ReferencesListed = core::ListSlotsAtStart(&TypographicReferences);
[[maybe_unused]] const bool CharsetListed = core::ListSlotsAtStart(&EditorCharset);
}  // namespace

void ResetTextLib() {
    // Assigns into the same object, so references taken from TextLib() earlier stay valid; the
    // book language and charset in the settings keep their values.
    TextLib() = DefaultState();
}

std::string& BookLanguage() {
    return core::Settings().BookLanguage;
}
std::string& BookCharset() {
    return core::Settings().BookCharset;
}

void ShowStatusBusy(const std::string& text) {
    core::ShowStatusBusy(text);
}

std::string CoreTextLibrary::CollapseRepeatedSymbol(std::string& text, const std::string& symbol,
                                                    const std::string& separator, bool exact) {
    // Without the qualifier the name would find this member and recurse without end. The caller's
    // text is squeezed in place and a copy of it returned.
    return textlib::CollapseRepeatedSymbol(text, symbol, separator, exact);
}

bool CoreTextLibrary::IsEmptyText(const std::string& text, bool entity, bool lineEnds) {
    return textlib::IsEmptyText(text, entity, lineEnds);
}

std::string CoreTextLibrary::ShortenTextAtWord(std::string& text, int32_t& maxLength, bool trim,
                                               bool ellipsis) {
    return textlib::ShortenTextAtWord(text, maxLength, trim, ellipsis);
}

std::string CoreTextLibrary::ToUpperCaseForLocale(const std::string& text) {
    return textlib::ToUpperCaseForLocale(text);
}

int32_t CoreTextLibrary::LanguageFontCharset() {
    return static_cast<int32_t>(GetLanguageFontCharset());
}

int32_t CoreTextLibrary::BookCodePage() {
    return GetLanguageCodePage();
}

std::string LanguageAndCharset::DetectFileCharset(const std::string& path) {
    return textlib::DetectFileCharset(path);
}

void LanguageAndCharset::SetLocaleIdForLanguage() {
    textlib::SetLocaleIdForLanguage();
}

void RegisterCoreTextServices() {
    // Static, because its address is handed over and must outlive this call; a repeated call
    // passes the same object.
    static CoreTextLibrary library;
    core::TextLibrary().Use(&library);
}

}  // namespace textlib
