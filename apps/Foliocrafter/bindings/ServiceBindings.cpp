#include "apps/Foliocrafter/bindings/ServiceBindings.h"

#include <utility>

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookHost.h"
#include "bookimage/BookImageBatchEntry.h"
#include "bookimage/BookImageBindings.h"
#include "cleaner/CleanerRun.h"
#include "cleaner/CleanerWindow.h"
#include "cleaner/FindReplace.h"
#include "cleaner/RuleApplication.h"
#include "cleaner/RuleFile.h"
#include "convert/ConvertServices.h"
#include "convert/HtmlTextExtraction.h"
#include "convert/LitPages.h"
#include "convert/SpellCheck.h"
#include "convert/TextExport.h"
#include "convert/WordCheck.h"
#include "convert/WordExport.h"
#include "convert/WordPipeline.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsDialog.h"
#include "core/SettingsStore.h"
#include "core/TextServices.h"
#include "corrector/EditorKeys.h"
#include "corrector/ElementBrowserRefresh.h"
#include "corrector/ElementGeometry.h"
#include "corrector/ElementMarkup.h"
#include "corrector/FloatingLayout.h"
#include "corrector/FormatSelection.h"
#include "corrector/NoteBlocks.h"
#include "corrector/TableOfContents.h"
#include "corrector/TitleConversions.h"
#include "corrector/ToolFloat.h"
#include "devwriters/DeviceBatch.h"
#include "editops/ColumnResize.h"
#include "editops/DragDrop.h"
#include "editops/EditopsHooks.h"
#include "editops/Paste.h"
#include "editops/SelectionHtml.h"
#include "editops/SelectionModel.h"
#include "editops/StyleSheetCheck.h"
#include "editops/Symbols.h"
#include "editops/TocBlock.h"
#include "editops/Transforms.h"
#include "fb2/Fb2Batch.h"
#include "fb2/Fb2Kyr.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "hyphen/SoftHyphenPass.h"
#include "iliad/IliadWord.h"
#include "importers/BookImports.h"
#include "importers/Fb2Body.h"
#include "importers/Fb2Kept.h"
#include "importers/ImportersHooks.h"
#include "importers/MarkedTxtImport.h"
#include "importers/TxtConversion.h"
#include "importers/TxtImport.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfState.h"
#include "lrf/LrfVerySimple.h"
#include "lrf/LrsAdvancedWriter.h"
#include "lrf/LrsBodyHooks.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/LrsSimpleWriter.h"
#include "mainwin/ArchiveInput.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/EbookMakers.h"
#include "mainwin/FileDialogs.h"
#include "mainwin/MainState.h"
#include "mainwin/MakerWindows.h"
#include "mainwin/MenuCommands.h"
#include "mainwin/MenuFunctions.h"
#include "mainwin/OpenBook.h"
#include "mainwin/RecentList.h"
#include "mainwin/SaveBook.h"
#include "mainwin/ShutDown.h"
#include "mainwin/WindowEvents.h"
#include "notes/Citations.h"
#include "palmlit/LitServices.h"
#include "palmlit/PalmLitBatch.h"
#include "pictures/DevicePictures.h"
#include "pictures/PictureDialog.h"
#include "pictures/PictureMarkup.h"
#include "pictures/PictureUtilities.h"
#include "pictures/PicturesState.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"
#include "reader2/ReaderServices.h"
#include "readview/LinkFunctions.h"
#include "readview/ReadingServices.h"
#include "rocket/RocketBatch.h"
#include "rocket/RocketServices.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlLinks.h"
#include "textlib/Language.h"
#include "textlib/LanguageDetect.h"
#include "textlib/TextLibState.h"

namespace mainwin {
namespace {

// The save's steps: the text library's picture paths and links, the book
// pages' source lines, signature block and line ends.
void BindSaveSteps() {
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

void BindOpenSteps() {
    OpenBookHooks& h = OpenHooks();
    h.NormalizeHtml0File = [](const std::string& path) { bookdoc::NormalizeHtml0File(path); };
    h.ShowHideNbsp = [](const std::string& action) { bookdoc::ShowHideNbsp(action, false, false); };
    core::PostLoad().ShowHideSections = [](const std::string& action) {
        bookdoc::ShowHideSections(action);
    };
    WindowHooks().SetCharsetFromDocument = [] { textlib::SetCharsetFromDocument(); };
    WindowHooks().ReselectWithoutScrolling = [](bool) {
        if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc())
            editops::ReselectWithoutScrolling(*doc);
    };
    bookdoc::LiveDocHooks().SetBookSavedFlag = [](bool saved) {
        core::Session().BookSaved = saved;
    };
}

// The menu commands whose routines live in the folders above the main window.
void RegisterUpperFolderCommands() {
    // Simple and advanced mouse selection, in turn; the corrector window's
    // button shows it.
    RegisterCommand("ToggleMouseSelection", [](const CommandArgs&) {
        core::Settings().MouseSelectionMode = !core::Settings().MouseSelectionMode;
        corrector::RefreshSelectionModeButtons();
    });
    RegisterCommand(
        "StartKyrProgram", [](const CommandArgs&) { fb2::StartKyrProgram(); },
        [](const CommandArgs&) { return !fb2::KyrProgramPath().empty(); });
}

// The menu states that the loading and the section commands refresh, and
// the menu bar's captions and visibility of the start-up.
void BindMenuStates() {
    core::PostLoad().RefreshViewMenu = [] { RefreshViewMenu(); };
    bookdoc::LiveDocHooks().EnableSectionMenus = [] { EnableSectionMenus(); };
    WindowServices& w = WindowHooks();
    w.SetTopMenuCaptions = [] { SetTopMenuCaptions(); };
    w.HideShowUpperMenu = [](const std::string& mode) { HideShowUpperMenu(mode); };
    RegisterSuiteCommands();
    RegisterTableCommands();
    RegisterCorrectorStructureCommands();
    RegisterUpperFolderCommands();
    MenuHooks().NoTextInMainWindow = [](bool quiet) {
        return NoTextInMainWindow(bookdoc::LiveDocHooks().FileDoc(), quiet);
    };
    w.RefreshBookMakerWindows = [](bool keepFocus) { RefreshBookMakerWindows(keepFocus); };
    // The book view's right button opens the context menus.
    BookEventServices& events = BookEventHooks();
    events.ShowEditorContextMenu = [] { ShowEditorContextMenu(); };
    events.ShowTableContextMenu = [] { ShowTableContextMenu(); };
    events.ShowReaderContextMenu = [] { ShowReaderContextMenu(); };
    bookdoc::MakerHooks().RefreshBookMakerWindows = [](bool keepFocus) {
        RefreshBookMakerWindows(keepFocus);
    };
}

// The mouse edits of the book view that end in the editing operations.
void BindBookMouseEdits() {
    BookEventServices& events = BookEventHooks();
    events.MoveDraggedElements = [](html::Document& doc, int32_t x, int32_t y) {
        editops::MoveDraggedElements(doc, x, y);
    };
    events.EditInlinePictureOnDblClick = [](html::Document& doc, const std::string& nodeName,
                                            html::Element* element) {
        return editops::EditInlinePictureOnDblClick(doc, nodeName, element);
    };
    events.TrackTableUnderMouse = [](html::Document& doc, const std::string& nodeName, int32_t x,
                                     int32_t y) {
        return editops::TrackTableUnderMouse(doc, nodeName, x, y);
    };
    events.SelectTableElementOnDblClick = [](html::Document& doc, const std::string& nodeName,
                                             const std::string& selectionType) {
        return editops::SelectTableElementOnDblClick(doc, nodeName, selectionType);
    };
}

// The Book Cleaner's stage rules and its rule set at a book load.
void BindCleaner() {
    bookdoc::BookHooks().ApplyCleanUpFile = [](const std::string& ruleFile, std::string& text,
                                               int codePage, bool testInstalled,
                                               const std::string&) {
        int32_t page = codePage;
        cleaner::ApplyCleanUpFile(ruleFile, text, page, testInstalled);
    };
    OpenHooks().ReadCleanUpFileType = [] { cleaner::ReadCleanUpFileType(); };
    // The run on the selection reads whole elements through the selection model.
    cleaner::RunHooks().GetSelectionAsElementsHtml = [](html::Document& doc, int32_t& first,
                                                        int32_t& last, int16_t& kind) {
        const editops::ElementsHtml got =
            editops::GetSelectionAsElementsHtml(doc, {true, true, true});
        first = got.First;
        last = got.Last;
        kind = static_cast<int16_t>(got.Kind);
        return got.Html;
    };
    cleaner::RunHooks().GetNextBookElement = [](html::Document& doc, int32_t index,
                                                bool paragraphLevel) {
        return editops::GetNextBookElement(doc, index, paragraphLevel);
    };
    bookdoc::LiveDocHooks().FindWindowOpen = [] { return cleaner::FindState().FindWindowOpen; };
    cleaner::FindHooksSlots().ScrollFoundRangeIntoView = [](const html::TextRange* range,
                                                            html::Document* doc) {
        editops::ScrollFoundRangeIntoView(range, doc);
    };
    convert::SpellCheckHooks().ScrollWordIntoView = [](const html::TextRange* range,
                                                       html::Document* doc) {
        editops::ScrollFoundRangeIntoView(range, doc);
    };
    // The Book Cleaner window's font sizes come from the editor's tables.
    cleaner::CleanerWindowServices& window = cleaner::WindowHooks();
    window.PointsToCssFontSize = [](double points) { return editops::PointsToCssFontSize(points); };
    window.CssFontSizeToPoints = [](const std::string& w) {
        return editops::CssFontSizeToPoints(w);
    };
    window.CssFontSizeToHtmlSize = [](const std::string& w) {
        return editops::CssFontSizeToHtmlSize(w);
    };
}

// The text extraction of the conversion pipeline, for the markup protection
// of imported texts.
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
    core::SettingsDialogHooks().CheckWordVersion = [] { convert::CheckWordVersion(); };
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
    core::CoreTextServices().StripTagsAndWordMarks = [](std::string& text, bool keepCode25) {
        convert::StripTagsAndWordMarks(text, keepCode25);
    };
    SaveAsHooks().ExportBookWithWord = &convert::ExportBookWithWord;
    SaveAsHooks().ExportHtml0ToText = [](const std::string& output, bool useGivenText,
                                         const std::string& text) {
        convert::ExportHtml0ToText({output, useGivenText, text});
    };
}

// The editing operations that the importers call.
// The picture services: the sized PNG copies of the office export, the
// preview check of the cover frames and its bitmap copy.
void BindPictures() {
    convert::Hooks().ConvertPictureToSizedPng = &pictures::ConvertPictureToSizedPng;
    bookdoc::MakerHooks().CheckPictureForPreview = [](const std::string& path, float left,
                                                      float top) {
        return pictures::CheckPictureForPreview(path, left, top);
    };
    ShutdownHooks().PreviewPictureBmpPath = [] { return pictures::Pictures().PreviewCopyPath; };
    ShutdownHooks().CitationFilePath = &notes::BookCitationPath;
    corrector::EditorKeysHooks().KeepPictureSelection = [](std::optional<html::TextRange> range) {
        pictures::Pictures().SavedSelectionRange = std::move(range);
    };
    // New picture files get a name that is free in the book's work folder,
    // even while they wait in the staging folder.
    editops::Hooks().PreparePictureForInsert = [](std::string& path, bool toBook) {
        return pictures::PreparePictureForInsert(path, toBook, [](const std::string& extension) {
            return editops::MakeRandomFileName(extension, true, "");
        });
    };
    pictures::PictureDialogServices& dialog = pictures::DialogServices();
    dialog.SelectionEdgeElementIndex = &corrector::SelectionEdgeElement;
    dialog.UndoLastChange = [](html::Document& doc) { return corrector::UndoRedo(doc, "undo"); };
    dialog.ReleaseDoubleClickRange = [] { BookEvents().DoubleClickRange.reset(); };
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

// The corrector's element structure routines that lower folders wait for.
void BindElementStructure() {
    BookEventHooks().BreakElementBeforeAndAfter = [] {
        RunCommand({"BreakElementBeforeAndAfter"});
    };
    bookdoc::LiveDocHooks().RemoveAllPageBreaks = [] { RunCommand({"RemoveAllPageBreaks"}); };
    editops::Hooks().FindBlockIndexAtPoint = [](html::Document& doc, int32_t x, int32_t y,
                                                std::string& direction) {
        return corrector::FindBlockIndexAtPoint(doc, x, y, direction);
    };
}

// The corrector's whole-book structure commands; the contents items take
// their caption from the book after every toggle.
void BindCorrector() {
    MenuHooks().TocExists = [] {
        const html::Document* doc = bookdoc::LiveDocHooks().FileDoc();
        return doc && corrector::TocExists(*doc);
    };
    auto onBook = [](auto run) {
        return [run](const CommandArgs& a) {
            if (html::Document* doc = bookdoc::LiveDocHooks().FileDoc()) run(*doc, a);
        };
    };
    RegisterCommand("ToggleTableOfContents", onBook([](html::Document& d, const CommandArgs& a) {
                        corrector::ToggleTableOfContents(d, ArgNumber(a, 0));
                        RefreshTocMenu();
                    }));
    using BookCommand = void (*)(html::Document&);
    const std::pair<const char*, BookCommand> onWholeBook[] = {
        {"ConvertSubtitlesToTitles", corrector::ConvertSubtitlesToTitles},
        {"ConvertTitlesToSubtitles", corrector::ConvertTitlesToSubtitles},
        {"ConvertTitlesAndSubtitlesToParagraphs", corrector::ConvertTitlesAndSubtitlesToParagraphs},
        {"MarkNoteBlock", corrector::MarkNoteBlock},
        {"UnmarkNoteBlock", corrector::UnmarkNoteBlock},
        {"UnmarkAllNoteBlocks", corrector::UnmarkAllNoteBlocks}};
    // A named copy: clang captures no structured binding.
    for (const auto& entry : onWholeBook) {
        const BookCommand run = entry.second;
        RegisterCommand(entry.first,
                        onBook([run](html::Document& d, const CommandArgs&) { run(d); }));
    }
    editops::Hooks().RefreshElementBrowser = corrector::RefreshElementBrowser;
    cleaner::RunHooks().RefreshElementBrowser = corrector::RefreshElementBrowser;
    WindowHooks().RefreshElementBrowser = corrector::RefreshElementBrowser;
}

// A text of a lower folder seen as an export window's box.
class StringBox : public ITextBox {
  public:
    explicit StringBox(std::string& text) : text_(text) {}
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

  private:
    std::string& text_;
};

void BindLrfBookServices();

// The LRF export window's output name and book boxes.
void BindLrfExport() {
    lrf::ExportHooks& h = lrf::ExportHook();
    h.MakeOutputFileName = [](std::string& title, std::string& author, const std::string& folder,
                              bool dropGuillemets) {
        StringBox titleBox(title), authorBox(author);
        return MakeEbookFileName({.Title = titleBox,
                                  .Author = authorBox,
                                  .Extension = "lrf",
                                  .Folder = folder,
                                  .DropGuillemets = dropGuillemets});
    };
    h.FillBookAuthorTitle = [](std::string& title, std::string& author) {
        StringBox titleBox(title), authorBox(author);
        FillBookAuthorTitleBoxes({.Title = titleBox, .Author = &authorBox});
    };
    lrf::LrsBodyHooks& body = lrf::BodyHooks();
    body.AddedSeriesTag = [] { return EbookMakers().AddedSeriesTag; };
    body.AddFb2DescriptionPage = [](std::string& html) {
        fb2::CheckForFb2Description();
        AddFb2DescriptionPage(html, fb2::Fb2().DescriptionHtmlPath);
    };
    body.MakeLrfPicture = [](const std::string& source, float& width, float& height,
                             const std::string& output, float minimum) {
        pictures::PagePictureRequest request{source, output, width, height, minimum};
        const bool made =
            pictures::MakeLrfPicture(request, static_cast<float>(core::Settings().LrfMarginTB));
        width = request.Width;
        height = request.Height;
        return made;
    };
    body.GetPictureSize = &pictures::GetPictureSize;
    h.MakeVerySimpleLrf = [](lrf::LrfExportRequest& r) { lrf::MakeVerySimpleLrf(r); };
    BindLrfBookServices();
}

// What the LRF books read of the book and hand to the desktop.
void BindLrfBookServices() {
    lrf::LrfHooks& l = lrf::Hooks();
    l.CurrentCodePage = [] { return textlib::GetCurrentCodePage(true); };
    l.AnnotationText = [] { return bookdoc::GetAnnotationText(); };
    // The language of the book's own text, in the editor's code page,
    // whatever the book-language setting says.
    l.BookLanguageCode = [] { return textlib::DetectBookLanguageCode(core::CurrentBookFile()); };
    l.OpenMadeBook = [](const std::string& book) { return lrf::DefaultOpenMadeBook(book); };
    l.MakeLrfThumbnail = [](const std::string& cover) { return pictures::MakeLrfThumbnail(cover); };
    l.MakeLrfCoverImage = [](const std::string& cover, int32_t& width, int32_t& height) {
        return pictures::MakeLrfCoverImage(cover, width, height);
    };
}

// The LRS book writers and what their build asks of the desktop.
void BindLrsBookWriters() {
    lrf::ExportHook().MakeSimpleLrf = [](lrf::LrfExportRequest& r) { lrf::MakeSimpleLrfBook(r); };
    lrf::ExportHook().MakeAdvancedLrf = [](lrf::LrfExportRequest& r) {
        lrf::MakeAdvancedLrfBook(r);
    };
    lrf::LrsBuildHooks& b = lrf::BuildHooks();
    b.ShowMessage = [](const std::string& message) { core::MsgInfo(message); };
    b.PlaySound = [](const std::string& wav) { core::PlaySoundFile(wav, false); };
    // The LRS editor window registers the command when the main window starts.
    b.OpenLrsInValidator = [] {
        if (!RunCommand({"OpenLrsInValidator"}))
            core::WriteErrorLog("no LRS editor to open the failed tmp.lrs in");
    };
}

// The unattended makers of the MultiBook job run, one per output type; the
// own book file's is the main window's.
// The MobiPocket books of the Palm and eBookMan windows are compiled by the
// suite's own publisher, unless another component is in place already.
void BindMobiPublisher() {
    if (mobipub::MobiPublisherRegistered()) return;
    mobipub::RegisterMobiPublisher([] {
        return mobipub::MakeSuiteMobiPublisher(
            [](const std::string& p) { return core::ToFsPath(p); });
    });
}

void BindBatchEntries() {
    rocket::RegisterRocketBatchEntry();
    palmlit::RegisterPalmLitBatchEntries();
    devwriters::RegisterDeviceBatchEntries();
    fb2::RegisterFb2BatchEntry();
    bookimage::RegisterBookImageBatchEntry();
}

}  // namespace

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
    BindSaveSteps();
    BindOpenSteps();
    BindCleaner();
    BindMenuStates();
    BindCorrector();
    BindBookMouseEdits();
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
    BindLrfExport();
    BindToolFloat();
    BindLrsBookWriters();
}

}  // namespace mainwin
