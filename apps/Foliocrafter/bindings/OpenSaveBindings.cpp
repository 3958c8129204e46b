// The roads of a book into and out of the program: the opening's steps, the
// import service, the conversion pipeline and the soft-hyphen pass.
#include "apps/Foliocrafter/bindings/BindingGroups.h"
#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/LiveDocument.h"
#include "cleaner/CleanerWindow.h"
#include "cleaner/RuleFile.h"
#include "convert/ConvertServices.h"
#include "convert/HtmlTextExtraction.h"
#include "convert/LitPages.h"
#include "convert/SpellCheck.h"
#include "convert/TextExport.h"
#include "convert/WordCheck.h"
#include "convert/WordExport.h"
#include "convert/WordPipeline.h"
#include "convert/WordProcessorWork.h"
#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/Instances.h"
#include "core/MsgBox.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/TextServices.h"
#include "corrector/FloatingLayout.h"
#include "editops/SelectionHtml.h"
#include "editops/StyleSheetCheck.h"
#include "editops/TocBlock.h"
#include "editops/Transforms.h"
#include "hyphen/SoftHyphenPass.h"
#include "iliad/IliadWord.h"
#include "importers/BookImports.h"
#include "importers/Fb2Kept.h"
#include "importers/ImportersHooks.h"
#include "importers/MarkedTxtImport.h"
#include "importers/TxtConversion.h"
#include "importers/TxtImport.h"
#include "mainwin/FileDialogs.h"
#include "mainwin/MainState.h"
#include "mainwin/OpenBook.h"
#include "mainwin/SaveBook.h"
#include "mainwin/ShutDown.h"
#include "mainwin/WindowEvents.h"

namespace mainwin {

void BindOpenSteps() {
    OpenBookHooks& h = OpenHooks();
    h.NormalizeHtml0File = [](const std::string& path) { bookdoc::NormalizeHtml0File(path); };
    WindowHooks().ReselectWithoutScrolling = [](bool) {
        if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc())
            editops::ReselectWithoutScrolling(*doc);
    };
    bookdoc::LiveDocHooks().SetBookSavedFlag = [](bool saved) {
        core::Session().BookSaved = saved;
    };
}

// The soft-hyphen pass for the own book file, save-as and the reader mode.
void BindHyphenation() {
    bookdoc::MakerHooks().InsertSoftHyphens = [](std::string& html) {
        hyphen::InsertSoftHyphens(html, false, false, false);
    };
    SaveAsHooks().InsertSoftHyphens = [](std::string& html, bool quiet, bool plain, bool mainBook) {
        hyphen::InsertSoftHyphens(html, quiet, plain, mainBook);
    };
    OpenHooks().HyphenateBookOnLoad = [](const std::string& path) {
        hyphen::BookOnLoadRequest r;
        r.Path = path;
        r.WorkFolder = core::InstanceWorkFolder();
        r.EditorMode = core::Settings().EditorModeFlag;
        r.HyphenateOnLoad = core::Settings().HyphenateOnLoad != 0;
        r.StartingUp = core::Form1().FirstLoadAfterStart;
        r.ReopeningLastBook = core::Form1().RestoringLastBook;
        hyphen::HyphenateBookOnLoad(r);
    };
}

void BindConvert() {
    bookdoc::Html0Services().ExtractTextFromHtml = [](std::string& text, bool removeAllTags,
                                                      bool convertOnly, bool skipConversion) {
        convert::ExtractTextFromHtml(text, {removeAllTags, convertOnly, skipConversion},
                                     MainWin().Book.InputExtension);
    };
    convert::Hooks().ConvertTxtToHtml0 = [](const convert::TxtEngineRequest& engine) {
        importers::TxtImportRequest request;
        request.SourcePath = engine.SourcePath;
        request.ExplicitOutput = engine.ExplicitOutput;
        request.OutputPath = engine.OutputPath;
        request.PassOption = engine.PassOption;
        request.LitSource = engine.LitSource;
        request.InputExtension = MainWin().Book.InputExtension;
        return importers::ConvertTxtToHtml0(request);
    };
    convert::Hooks().InsertFb2Description = [](std::string& html, bool markCentred) {
        importers::InsertFb2Description(html, markCentred);
    };
    convert::Hooks().CheckCssFilesOfHtml = &editops::CheckCssFilesOfHtml;
    static convert::WordProcessorWork wordProcessor;
    core::WordProcessorWork().Use(&wordProcessor);
    // The suite's word processor runs once per conversion; what the close
    // releases is the spell check's speller, and the iLiad roads' instance.
    ShutdownHooks().CloseWordApplication = [] {
        convert::EndWordSpellSession(true);
        iliad::CloseWordApplication();
    };
    ShutdownHooks().DeleteCleanerTempFiles = &cleaner::DeleteCleanerTempFiles;
    ShutdownHooks().StoreCorrectorToolbarPosition = [](const core::PixelRect& window) {
        corrector::StoreToolbarPosition(window, true);
    };
    SaveAsHooks().ExportBookWithWord = &convert::ExportBookWithWord;
    SaveAsHooks().ExportHtml0ToText = [](const std::string& output, bool useGivenText,
                                         const std::string& text) {
        convert::ExportHtml0ToText({output, useGivenText, text});
    };
}

void BindImporterHooks() {
    importers::ImportersHooks& h = importers::Hooks();
    h.ReplaceFarHtmlCodesByAscii = &editops::ReplaceFarHtmlCodesByAscii;
    h.ReplaceFarUtf8Codes = &editops::ReplaceFarUtf8Codes;
    h.InsertTocIntoHtml = &editops::InsertTocIntoHtml;
    h.ExtractFb2NotesBlock = &editops::ExtractFb2NotesBlock;
    h.Fb2GenreToGenreName = &editops::Fb2GenreToGenreName;
    h.ConvertLinkedIdsToAnchors = &editops::ConvertLinkedIdsToAnchors;
    // A lit book's joined pages go through the word-processor pipeline as lit.
    h.ConvertWithWordToHtml0 = [](const std::string& input, std::string& output) {
        return convert::ConvertWithWordToHtml0(input, output, true);
    };
    h.JoinLitHtmlFiles = &convert::JoinLitHtmlFiles;
    h.FormatLitHtmlAsHtml0 = [](std::string& html) {
        return convert::FormatLitHtmlAsHtml0(html, MainWin().Book.BookName);
    };
    h.RebuildLitTitles = &convert::RebuildLitTitles;
    // The own book file carries the kept description of an imported book.
    bookdoc::MakerHooks().AppendFb2DescriptionSpan = &importers::AppendFb2DescriptionSpan;
}

// The import service of the book opening, and the markup-keeping engine of
// its plain-text import.
void BindImporters() {
    BindImporterHooks();
    importers::TxtImportHook().ConvertMarkedTxtToHtml0 = &importers::ConvertMarkedTxtToHtml0;
    static importers::BookImports imports;
    UseImportService(&imports);
}

}  // namespace mainwin
