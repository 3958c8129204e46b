#pragma once
// Services of higher folders that the core string helpers call: the text
// library's primitives, the conversion pipeline's tag stripping, the export
// windows' dash options and the browser's version text. Each
// folder fills its own entries at start-up (the text library through
// textlib::RegisterCoreTextServices); an empty slot without stand-in logs a
// line and fails the step that needs it.
#include <functional>
#include <string>

#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "platform/winapi/CodePages.h"

namespace core {

struct TextServices {
    // Text library primitives.
    core::ServiceSlot<std::string(std::string& text, const std::string& symbol,
                                  const std::string& separator, bool exact)>
        CollapseRepeatedSymbol{"TextServices.CollapseRepeatedSymbol", "textlib"};
    core::ServiceSlot<bool(const std::string& text, bool removeNbspEntity, bool removeLineEnds)>
        IsEmptyText{"TextServices.IsEmptyText", "textlib"};
    core::ServiceSlot<std::string(std::string& text, int32_t& maxLength, bool trim, bool ellipsis)>
        ShortenTextAtWord{"TextServices.ShortenTextAtWord", "textlib"};
    core::ServiceSlot<std::string(const std::string& text)> ToUpperCaseForLocale{
        "TextServices.ToUpperCaseForLocale", "textlib"};
    // The code page of the book text (the book language's), for letter case
    // in regular expressions; the ANSI code page when empty.
    // The font character set of the book language (0: Western).
    core::ServiceSlot<int32_t()> LanguageFontCharset{"TextServices.LanguageFontCharset", "textlib"};
    core::ServiceSlot<int32_t()> BookCodePage{"TextServices.BookCodePage", "textlib",
                                              [] { return winapi::AnsiCodePage; }};

    // Conversion pipeline: tags and word-processor marks out of a text.
    core::ServiceSlot<void(std::string& text, bool keepCode25)> StripTagsAndWordMarks{
        "TextServices.StripTagsAndWordMarks", "convert"};
    // The "use long dashes" boxes of the Palm and Franklin export windows
    // (1 when ticked); unset, the settings the boxes show are read.
    // Bound while the window is open.
    core::ServiceSlot<int32_t()> PalmUseLongDashes{
        "TextServices.PalmUseLongDashes", "palmlit",
        [] { return static_cast<int32_t>(Settings().PalmUseLongDashes); }};
    core::ServiceSlot<int32_t()> FranklinUseLongDashes{
        "TextServices.FranklinUseLongDashes", "devwriters",
        [] { return static_cast<int32_t>(Settings().FranklinUseLongDashes); }};
    // The version text of the editing surface's browser (navigator.appVersion).
    core::ServiceSlot<std::string()> BrowserAppVersion{"TextServices.BrowserAppVersion", "mainwin"};
};

TextServices& CoreTextServices();
void ResetCoreTextServices();

}  // namespace core
