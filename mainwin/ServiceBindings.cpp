#include "mainwin/ServiceBindings.h"

#include "bookdoc/Html0Dialect.h"
#include "bookdoc/OwnBookFile.h"
#include "core/MiscFunctions.h"
#include "core/SettingsDialog.h"
#include "textlib/BookLanguage.h"
#include "textlib/LanguageDetect.h"
#include "textlib/TextLibState.h"

namespace mainwin {

void BindSuiteServices() {
    textlib::RegisterCoreTextServices();
    bookdoc::RegisterHtml0BookHooks();

    core::Misc().DetectFileCharset = [](const std::string& path) {
        return textlib::DetectFileCharset(path);
    };
    core::SettingsDialogHooks().SetLocaleIdForLanguage = [] { textlib::SetLocaleIdForLanguage(); };

    // The own book file's header tells its language.
    textlib::LanguageDetectGlobals().OwnBookFileLanguage = [](const std::string& text) {
        bookdoc::FcHeaderFields fields;
        std::string copy = text;
        bookdoc::ReadFcFileHeader("", true, copy, fields);
        return fields.Language;
    };
}

}  // namespace mainwin
