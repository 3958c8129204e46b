#pragma once
// Services of higher folders that the core string helpers call: the text
// library's primitives, the conversion pipeline's tag stripping, the export
// windows' dash options and the browser's version text. Each
// folder fills its own entries at start-up (the text library through
// textlib::RegisterCoreTextServices); an entry left empty makes the step that
// needs it be skipped, as a failing step is.
#include <functional>
#include <string>

namespace core {

struct TextServices {
    // Text library primitives.
    std::function<std::string(std::string& text, const std::string& symbol,
                              const std::string& separator, bool exact)>
        CollapseRepeatedSymbol;
    std::function<bool(const std::string& text, bool removeNbspEntity, bool removeLineEnds)>
        IsEmptyText;
    std::function<std::string(std::string& text, int32_t& maxLength, bool trim, bool ellipsis)>
        ShortenTextAtWord;
    std::function<std::string(const std::string& text)> ToUpperCaseForLocale;
    // The code page of the book text (the book language's), for letter case
    // in regular expressions; the ANSI code page when empty.
    std::function<int32_t()> BookCodePage;

    // Conversion pipeline: tags and word-processor marks out of a text.
    std::function<void(std::string& text, bool keepCode25)> StripTagsAndWordMarks;
    // The "use long dashes" boxes of the Palm and Franklin export windows
    // (1 when ticked); unset, the settings the boxes show are read.
    std::function<int32_t()> PalmUseLongDashes;
    std::function<int32_t()> FranklinUseLongDashes;
    // The version text of the editing surface's browser (navigator.appVersion).
    std::function<std::string()> BrowserAppVersion;
};

TextServices& CoreTextServices();
void ResetCoreTextServices();

}  // namespace core
