/*
 * Runs the whole start-up wiring in one call. Part of it is done by the register and bind routines
 * of the other folders, the rest by binding function statics here, whose addresses stay valid
 * until the program ends. No window is needed: what depends on an open window is bound separately
 * by BindWindowServices.
 */
#include "apps/Foliocrafter/bindings/ServiceBindings.h"

#include "apps/Foliocrafter/bindings/BindingGroups.h"
#include "apps/Foliocrafter/bindings/BookdocServices.h"
#include "apps/Foliocrafter/bindings/LanguageClues.h"
#include "bookdoc/Html0Dialect.h"
#include "core/MiscFunctions.h"
#include "core/SettingsDialog.h"
#include "corrector/CorrectorWork.h"
#include "corrector/FormatSelection.h"
#include "editops/EditopsHooks.h"
#include "fb2/Fb2Services.h"
#include "mainwin/ArchiveInput.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/RecentList.h"
#include "reader2/ReaderServices.h"
#include "readview/LinkFunctions.h"
#include "readview/ReadingServices.h"
#include "textlib/BookLanguage.h"
#include "textlib/CoreTextLibrary.h"
#include "textlib/LanguageDetect.h"
#include "textlib/TextLibState.h"

namespace mainwin {

void BindSuiteServices() {
    textlib::RegisterCoreTextServices();
    editops::RegisterEditopsServices();
    // The editing operations own the slot and the corrector fills it, so editops can call
    // corrector work without depending on that folder.
    static corrector::CorrectorWork correctorWork;
    editops::CorrectorWork().Use(&correctorWork);
    static BookMakerServices makerServices;
    bookdoc::MakerServices().Use(&makerServices);
    corrector::RegisterUndoCounting();
    fb2::RegisterFb2Services();
    BindOpenSteps();
    BindCleaner();
    BindMenuStates();
    BindCorrector();
    BindConvert();
    BindHyphenation();
    BindPictures();
    BindImporters();
    BindCorrectorKeys();
    BindBookViewServices();
    reader2::BindReaderServices();
    readview::BindReadingViewServices();
    readview::BindLinkServices();
    BindBatchEntries();
    BindMobiPublisher();
    // This hook takes a plain callable instead of an object; the lambda captures nothing, so it
    // has no lifetime to watch.
    ContextMenuHooks().CheckForFb2Description = [] { return fb2::CheckForFb2Description(); };

    static textlib::LanguageAndCharset languageAndCharset;
    core::LanguageAndCharset().Use(&languageAndCharset);

    static LanguageClues clues;
    textlib::LanguageClues().Use(&clues);
    BindLrfExport();
    BindToolFloat();
    BindLrsBookWriters();
}

}  // namespace mainwin
