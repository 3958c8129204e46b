// The editing side: the menus' states and upper-folder commands, the Book
// Cleaner, the pictures and the corrector's structure commands.
#include <utility>

#include "apps/Foliocrafter/bindings/BindingGroups.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/OwnBookHost.h"
#include "cleaner/CleanUpRules.h"
#include "cleaner/CleanerRun.h"
#include "cleaner/CleanerWindow.h"
#include "cleaner/FindReplace.h"
#include "cleaner/RuleApplication.h"
#include "cleaner/RuleFile.h"
#include "core/Form1Functions.h"
#include "core/SettingsStore.h"
#include "corrector/EditorKeys.h"
#include "corrector/ElementBrowserRefresh.h"
#include "corrector/ElementGeometry.h"
#include "corrector/FormatSelection.h"
#include "corrector/NoteBlocks.h"
#include "corrector/TableOfContents.h"
#include "corrector/TitleConversions.h"
#include "corrector/ToolFloat.h"
#include "editops/EditopsHooks.h"
#include "editops/Paste.h"
#include "editops/SelectionHtml.h"
#include "editops/SelectionModel.h"
#include "editops/Symbols.h"
#include "editops/Transforms.h"
#include "fb2/Fb2Kyr.h"
#include "fb2/Fb2SectionEditor.h"
#include "mainwin/BookEvents.h"
#include "mainwin/Commands.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/EbookMakers.h"
#include "mainwin/MainState.h"
#include "mainwin/MakerWindows.h"
#include "mainwin/MenuCommands.h"
#include "mainwin/MenuFunctions.h"
#include "mainwin/OpenBook.h"
#include "mainwin/WindowEvents.h"
#include "pictures/PictureDialog.h"
#include "pictures/PictureMarkup.h"
#include "pictures/PictureUtilities.h"
#include "pictures/PicturesState.h"

namespace mainwin {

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

namespace {

// What shows the newly loaded book besides the view: the section editor's
// titles, the section marks and the view menu.
class SectionsAndMenusAfterLoad final : public core::ISectionsAndMenusAfterLoad {
  public:
    // The book loaded into the editor is the one the section editor lists.
    void Fb2SectionEditor_RefreshTitles() override {
        fb2::Fb2SectionEditor().RefreshTitles(bookdoc::LiveDocHooks().FileDoc());
    }
    void ShowHideSections(const std::string& action) override { bookdoc::ShowHideSections(action); }
    void RefreshViewMenu() override { mainwin::RefreshViewMenu(); }
};

}  // namespace

// The menu states that the loading and the section commands refresh, and the
// suite's commands.
void BindMenuStates() {
    static SectionsAndMenusAfterLoad afterLoad;
    core::SectionsAndMenusAfterLoad().Use(&afterLoad);
    RegisterSuiteCommands();
    RegisterTableCommands();
    RegisterCorrectorStructureCommands();
    RegisterUpperFolderCommands();
    MenuHooks().NoTextInMainWindow = [](bool quiet) {
        return NoTextInMainWindow(bookdoc::LiveDocHooks().FileDoc(), quiet);
    };
}

namespace {

// The run on the selection reads whole elements through the selection model;
// the element browser follows what it changed.
class CleanerElements final : public cleaner::ICleanerBookElements {
  public:
    std::string GetSelectionAsElementsHtml(html::Document& doc, int32_t& first, int32_t& last,
                                           int16_t& kind) override {
        const editops::ElementsHtml got =
            editops::GetSelectionAsElementsHtml(doc, {true, true, true});
        first = got.First;
        last = got.Last;
        kind = static_cast<int16_t>(got.Kind);
        return got.Html;
    }
    int32_t GetNextBookElement(html::Document& doc, int32_t index, bool paragraphLevel) override {
        return editops::GetNextBookElement(doc, index, paragraphLevel);
    }
    void RefreshElementBrowser() override { corrector::RefreshElementBrowser(); }
};

}  // namespace

// The Book Cleaner's stage rules and its rule set at a book load.
void BindCleaner() {
    static cleaner::CleanUpRules cleanUpRules;
    bookdoc::CleanUpRules().Use(&cleanUpRules);
    static CleanerElements elements;
    cleaner::CleanerBookElements().Use(&elements);
    cleaner::FindHooksSlots().ScrollFoundRangeIntoView = [](const html::TextRange* range,
                                                            html::Document* doc) {
        editops::ScrollFoundRangeIntoView(range, doc);
    };
}

// The picture services: the preview check of the cover frames and its
// bitmap copy.
void BindPictures() {
    corrector::EditorKeysHooks().KeepPictureSelection = [](std::optional<html::TextRange> range) {
        pictures::Pictures().SavedSelectionRange = std::move(range);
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
}

}  // namespace mainwin
