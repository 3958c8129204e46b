#include "textlib/TextLibState.h"

#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/SettingsStore.h"
#include "core/TextServices.h"
#include "textlib/CodePageConversions.h"
#include "textlib/Language.h"
#include "textlib/TextPrimitives.h"

namespace textlib {
namespace {

TextLibState DefaultState() {
    TextLibState s;
    s.DocumentCharset = [] { return TextLib().OwnDocumentCharset; };
    return s;
}

}  // namespace

TextLibState& TextLib() {
    static TextLibState state = DefaultState();
    return state;
}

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
    core::DefinitionHooks().BuildCp1251ToUtf8Table = &BuildCp1251ToUtf8Table;
}

}  // namespace textlib
