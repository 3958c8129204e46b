#include "mainwin/ServiceBindings.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/OwnBookFile.h"
#include "core/MiscFunctions.h"
#include "core/SettingsDialog.h"
#include "textlib/AuthorNames.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlLinks.h"
#include "textlib/LanguageDetect.h"
#include "textlib/TextLibState.h"
#include "textlib/Transliteration.h"

namespace mainwin {

void BindSuiteServices() {
    textlib::RegisterCoreTextServices();
    bookdoc::RegisterHtml0BookHooks();

    core::Misc().DetectFileCharset = [](const std::string& path) { return textlib::DetectFileCharset(path); };
    core::SettingsDialogHooks().SetLocaleIdForLanguage = [] { textlib::SetLocaleIdForLanguage(); };

    // The own book file's header tells its language.
    textlib::LanguageDetectGlobals().OwnBookFileLanguage = [](const std::string& text) {
        bookdoc::FcHeaderFields fields;
        std::string copy = text;
        bookdoc::ReadFcFileHeader("", true, copy, fields);
        return fields.Language;
    };

    bookdoc::BookMakerHooks& maker = bookdoc::MakerHooks();
    maker.SplitAuthorNames = [](const std::string& authors) {
        int16_t count = 0;
        std::vector<bookdoc::AuthorName> out;
        auto rows = textlib::SplitAuthorNames(authors, count);
        for (int16_t i = 1; i <= count && i < static_cast<int16_t>(rows.size()); ++i)
            out.push_back({rows[i].First, rows[i].Middle, rows[i].Last});
        return out;
    };
    maker.TransliterateCyrillic = [](const std::string& text) { return textlib::TransliterateCyrillic(text); };
    maker.HtmlToPlainText = [](const std::string& html, bool joinLines) {
        return textlib::HtmlToPlainText(html, joinLines);
    };
    maker.DetectBookLanguageName = [](const std::string& bookPath) {
        std::string path = bookPath;
        return textlib::DetectBookLanguage(path, true, false, true, false);
    };
}

}  // namespace mainwin
