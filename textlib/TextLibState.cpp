#include "textlib/TextLibState.h"

#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/TextServices.h"
#include "textlib/BookLanguage.h"
#include "textlib/CodePageConversions.h"
#include "textlib/Language.h"
#include "textlib/TextPrimitives.h"

namespace textlib {
namespace {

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
    static core::PassedIn<ITypographicReferences> holder{"ITypographicReferences", "editops"};
    return holder;
}

std::string IEditorCharset::DocumentCharset() {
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

void RegisterCoreTextServices() {
    core::TextServices& services = core::CoreTextServices();
    services.CollapseRepeatedSymbol = [](std::string& text, const std::string& symbol,
                                         const std::string& separator, bool exact) {
        return CollapseRepeatedSymbol(text, symbol, separator, exact);
    };
    services.IsEmptyText = [](const std::string& text, bool entity, bool lineEnds) {
        return IsEmptyText(text, entity, lineEnds);
    };
    services.ShortenTextAtWord = [](std::string& text, int32_t& maxLength, bool trim,
                                    bool ellipsis) {
        return ShortenTextAtWord(text, maxLength, trim, ellipsis);
    };
    services.ToUpperCaseForLocale = [](const std::string& text) {
        return ToUpperCaseForLocale(text);
    };
    services.BookCodePage = [] { return GetLanguageCodePage(); };
    services.LanguageFontCharset = [] { return static_cast<int32_t>(GetLanguageFontCharset()); };
}

}  // namespace textlib
