/*
 * Fills the hook slots through which the saving, opening and settings code calls the text library
 * and the book pages, so that the callers reach them only through a slot. BindSuiteServices is the
 * entry point and has to run before a step that uses one of these slots.
 */
#include "mainwin/ServiceBindings.h"

#include "bookdoc/BookPages.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/OwnBookFile.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/SettingsDialog.h"
#include "mainwin/OpenBook.h"
#include "mainwin/RecentList.h"
#include "mainwin/SaveBook.h"
#include "mainwin/WindowEvents.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlLinks.h"
#include "textlib/LanguageDetect.h"
#include "textlib/TextLibState.h"

namespace mainwin {
namespace {

// The save's steps: the text library's picture paths and links, the book
// pages' source lines, signature block and line ends.
void BindSaveSteps() {
    // The lambdas pass the caller's string on by reference, so each step rewrites the text in
    // place and its result is the input of the step called next.
    SaveHooks& h = SaveHook();
    h.ShortenPicturePaths = [](std::string& html) { textlib::ShortenPicturePaths(html); };
    h.MakeFileLinksLocal = [](std::string& html) { textlib::MakeFileLinksLocal(html); };
    h.FormatSavedHtmlLines = [](std::string& html) { bookdoc::FormatSavedHtmlLines(html); };
    h.RemoveSignatureBlock = [](std::string& html) { bookdoc::RemoveSignatureBlock(html); };
    h.AppendSignatureBlock = [](std::string& html, bool lineEnds) {
        bookdoc::AppendSignatureBlock(html, lineEnds);
    };
    h.AddLineEndsAtElements = [](std::string& html, bool keepEntities) {
        bookdoc::AddLineEndsAtElements(html, keepEntities);
    };
}

// The slots filled here belong to four owners: the opening, the post-load work, the window events
// and the live document.
void BindOpenSteps() {
    OpenBookHooks& h = OpenHooks();
    h.NormalizeHtml0File = [](const std::string& path) { bookdoc::NormalizeHtml0File(path); };
    // Both flags are fixed at false, so a caller of the slot chooses the action alone.
    h.ShowHideNbsp = [](const std::string& action) { bookdoc::ShowHideNbsp(action, false, false); };
    core::PostLoad().ShowHideSections = [](const std::string& action) {
        bookdoc::ShowHideSections(action);
    };
    WindowHooks().SetCharsetFromDocument = [] { textlib::SetCharsetFromDocument(); };
    bookdoc::LiveDocHooks().SetBookSavedFlag = [](bool saved) {
        core::Globals().BookSaved = saved;
    };
}

}  // namespace

void BindSuiteServices() {
    textlib::RegisterCoreTextServices();
    bookdoc::RegisterHtml0BookHooks();
    BindSaveSteps();
    BindOpenSteps();
    BindRecentListServices();

    core::Misc().DetectFileCharset = [](const std::string& path) {
        return textlib::DetectFileCharset(path);
    };
    core::SettingsDialogHooks().SetLocaleIdForLanguage = [] { textlib::SetLocaleIdForLanguage(); };

    // The own book file's header tells its language.
    textlib::LanguageDetectGlobals().OwnBookFileLanguage = [](const std::string& text) {
        // The header is read from the text handed in, with an empty path in place of a file. The
        // reader gets a copy, which keeps the caller's text unchanged whatever is done to it.
        bookdoc::FcHeaderFields fields;
        std::string copy = text;
        bookdoc::ReadFcFileHeader("", true, copy, fields);
        return fields.Language;
    };
}

}  // namespace mainwin
