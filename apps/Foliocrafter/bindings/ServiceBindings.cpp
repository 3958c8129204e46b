#include "apps/Foliocrafter/bindings/ServiceBindings.h"

#include "apps/Foliocrafter/bindings/BindingGroups.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/OwnBookFile.h"
#include "bookimage/BookImageBindings.h"
#include "core/MiscFunctions.h"
#include "core/SettingsDialog.h"
#include "corrector/ElementMarkup.h"
#include "corrector/FormatSelection.h"
#include "editops/EditopsHooks.h"
#include "fb2/Fb2Services.h"
#include "importers/Fb2Body.h"
#include "mainwin/ArchiveInput.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/RecentList.h"
#include "palmlit/LitServices.h"
#include "reader2/ReaderServices.h"
#include "readview/LinkFunctions.h"
#include "readview/ReadingServices.h"
#include "rocket/RocketServices.h"
#include "textlib/BookLanguage.h"
#include "textlib/CoreTextLibrary.h"
#include "textlib/LanguageDetect.h"
#include "textlib/TextLibState.h"

namespace mainwin {

void BindSuiteServices() {
    textlib::RegisterCoreTextServices();
    bookdoc::RegisterHtml0BookHooks();
    editops::RegisterEditopsServices();
    corrector::RegisterMarkupBuilders();
    corrector::RegisterUndoCounting();
    fb2::RegisterFb2Services();
    editops::Hooks().ConvertFb2BodyToHtml0 = [](std::string& fb2, bool fragment, bool plainTitles) {
        return importers::ConvertFb2BodyToHtml0(fb2, fragment, plainTitles);
    };
    BindOpenSteps();
    BindCleaner();
    BindMenuStates();
    BindCorrector();
    BindConvert();
    BindHyphenation();
    BindPictures();
    BindImporters();
    BindRecentListServices();
    BindArchiveServices();
    BindElementStructure();
    BindCorrectorKeys();
    BindBookViewServices();
    reader2::BindReaderServices();
    readview::BindReadingViewServices();
    readview::BindLinkServices();
    rocket::BindRocketServices();
    palmlit::BindLitServices();
    bookimage::BindBookImageServices();
    BindBatchEntries();
    BindMobiPublisher();
    ContextMenuHooks().CheckForFb2Description = [] { return fb2::CheckForFb2Description(); };

    static textlib::LanguageAndCharset languageAndCharset;
    core::LanguageAndCharset().Use(&languageAndCharset);

    // The own book file's header tells its language.
    textlib::LanguageDetectGlobals().OwnBookFileLanguage = [](const std::string& text) {
        bookdoc::FcHeaderFields fields;
        std::string copy = text;
        bookdoc::ReadFcFileHeader("", true, copy, fields);
        return fields.Language;
    };
    BindLrfExport();
    BindToolFloat();
    BindLrsBookWriters();
}

}  // namespace mainwin
