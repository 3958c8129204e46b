#pragma once
// The status texts of the text and HTML routines, in the interface language.
#include <string>

namespace textlib {

// "%1" stands for the value a text names.
enum class TextStatus {
    DetectingCharset,
    ClipboardBadTags,
    ClipboardEntities,
    ClipboardStyles,
    ClipboardElements,
    EntitiesOftenUsed,
    EntitiesUnicodes,
    EntitiesLanguage,
    AsciiTable,
    AsciiPercent,
    ToUnicodeWait,
    ToHtmlUnicodeWait,
    ToHtmlUnicodePercent,
    FromHtmlUnicodeTable,
    FromHtmlUnicodeWait,
    FromUnicode,
    UnicodeToWin1251,
    ReplacingNonStandard,
};

std::string StatusText(TextStatus id, const std::string& first = "",
                       const std::string& second = "");

}  // namespace textlib
