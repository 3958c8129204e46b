#include "textlib/TextLibState.h"

#include "core/TextServices.h"
#include "textlib/Language.h"
#include "textlib/TextPrimitives.h"

namespace textlib {

namespace {

TextLibState DefaultState() {
    TextLibState s;
    s.BookLanguage = []() -> std::string& { return TextLib().OwnBookLanguage; };
    s.BookCharset = []() -> std::string& { return TextLib().OwnBookCharset; };
    s.DocumentCharset = [] { return TextLib().OwnDocumentCharset; };
    s.LanguageTable = {
        {"English", "английский", "1251", "204", "1049", "en"},
        {"Russian", "русский", "1251", "204", "1049", "ru"},
        {"French", "французский", "1252", "0", "1036", "fr"},
        {"Spanish", "испанский", "1252", "0", "1034", "sp"},
        {"German", "немецкий", "1252", "0", "1031", "de"},
        {"Polish", "польский", "1250", "238", "1045", "pl"},
        {"Czech", "чешский", "1250", "238", "1029", "cs"},
    };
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
    return TextLib().BookLanguage();
}
std::string& BookCharset() {
    return TextLib().BookCharset();
}

void ShowStatusBusy(const std::string& text) {
    const auto& show = TextLib().ShowStatusBusy;
    if (show) show(text);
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
}

}  // namespace textlib
