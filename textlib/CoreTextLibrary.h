#pragma once
#include <cstdint>
#include <string>

#include "core/TextServices.h"

namespace textlib {

// The text library as the core string helpers reach it.
class CoreTextLibrary final : public core::ITextLibrary {
  public:
    std::string CollapseRepeatedSymbol(std::string& text, const std::string& symbol,
                                       const std::string& separator, bool exact) override;
    bool IsEmptyText(const std::string& text, bool removeNbspEntity, bool removeLineEnds) override;
    std::string ShortenTextAtWord(std::string& text, int32_t& maxLength, bool trim,
                                  bool ellipsis) override;
    std::string ToUpperCaseForLocale(const std::string& text) override;
    int32_t LanguageFontCharset() override;
    int32_t BookCodePage() override;
};

// A file's charset and the book language's locale, as the main window's
// check and the settings dialog ask for them.
class LanguageAndCharset final : public core::ILanguageAndCharset {
  public:
    std::string DetectFileCharset(const std::string& path) override;
    void SetLocaleIdForLanguage() override;
};

}  // namespace textlib
