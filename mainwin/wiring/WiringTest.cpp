/*
 * Checks that the program's start-up fills the service slots with their routines. The test makes
 * the same two binding calls as a start, first the suite's services and then the window's, with a
 * window object that does nothing. It then walks the slots that core::ServiceSlots() lists and
 * holds each against the waiting list: a bound slot must not be listed, and an empty one must be
 * listed under its own folder. A listed slot whose folder exists in the source tree also needs a
 * written reason, so the list has to shrink as folders are built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/ServiceSlot.h"
#include "core/TempProgramFolder.h"
#include "mainwin/ServiceBindings.h"
#include "mainwin/WindowBindings.h"

namespace {

// The slots that wait for their folder. A folder that exists already may keep
// a slot waiting only with the reason (its routine is not written yet). Each
// change that builds a folder binds its slots and shortens this list.
struct Waiting {
    // Must be the same text as the slot's own Folder(). The test compares the two, so an entry
    // filed under the wrong folder fails even while its slot is rightly empty.
    const char* Folder;
    const char* Why;  // only for a folder that exists
};
// The keys are the slots' full names, compared letter for letter. An empty slot whose key is
// spelled differently counts as unlisted and fails the test.
const std::map<std::string, Waiting>& WaitingSlots() {
    // Built on the first call and kept, so the iterators the test takes from find() and end() in
    // separate calls belong to one map. A key written twice gives no error: std::map keeps one
    // entry for it.
    static const std::map<std::string, Waiting> list = {
        {"LanguageDetectState.MultiBookImageRun", {"bookimage", nullptr}},
        {"ConvertServices.CheckCssFilesOfHtml",
         {"editops", "the style-sheet check of HTML pages is not written yet"}},
        {"ColorPickerServices.ProgressBarShown", {"readview", nullptr}},
        {"RichTextFindHooks.SetFindScrollPending", {"readview", nullptr}},
        {"ColorPickerServices.ShowProgressBar", {"readview", nullptr}},
        {"ColorPickerServices.SetProgressColor", {"readview", nullptr}},
        {"MiscHooks.Beep",
         {"core",
          "bound by the window toolkit services of the program start, which need the toolkit"}},
        {"MiscHooks.PlaySound",
         {"core",
          "bound by the window toolkit services of the program start, which need the toolkit"}},
        {"BookEventServices.SendSelectionToFragmentEditor",
         {"editops", "the fragment editor's feed is not written yet"}},
        {"BookEventServices.ElementPropertiesShown", {"navhelp", nullptr}},
        {"BookEventServices.GetElementProperties", {"navhelp", nullptr}},
        {"BookEventServices.ShowPointInElementProperties", {"navhelp", nullptr}},
        {"BookEventServices.ChangeScrollHeight", {"readview", nullptr}},
        {"BookEventServices.CloseNotePopup", {"readview", nullptr}},
        {"BookEventServices.FollowClickedLink", {"readview", nullptr}},
        {"BookEventServices.ScrollPageKey", {"readview", nullptr}},
        {"BookEventServices.ShowNotePopupOnHover", {"readview", nullptr}},
        {"BookEventServices.StartStopAutoScroll", {"readview", nullptr}},
        {"CleanerWindowServices.ShowFileInViewer", {"navhelp", nullptr}},
        {"CleanerWindowServices.ShowQuickHelp", {"navhelp", nullptr}},
        {"TextServices.FranklinUseLongDashes", {"devwriters", nullptr}},
        {"ShellWaitState.MakeLrfTimer",
         {"lrf", "bound by the LRF export window's registration, which needs the window toolkit"}},
        {"LrsAdvancedParts.ShowFileOpenInReaderMessage", {"reader2", nullptr}},
        {"ShellWaitState.ValidatorTimer",
         {"lrf",
          "bound by the LRS validator window's registration, which needs the window toolkit"}},
        {"LiveDocumentHooks.ReadDropPointMetrics",
         {"mainwin", "picture drops go through the view, not through these figures, so far"}},
        {"TextServices.BrowserAppVersion", {"mainwin", "the web view gives no version text yet"}},
        {"LiveDocumentHooks.MakeSectionsTree", {"navhelp", nullptr}},
        {"ElementBrowserServices.OpenElementBrowser", {"navhelp", nullptr}},
        {"LiveDocumentHooks.SectionNavigatorOpen", {"navhelp", nullptr}},
        {"MenuServices.ShowFileInWb0", {"navhelp", nullptr}},
        {"SettingsDialogServices.CloseHelpWindow", {"navhelp", nullptr}},
        {"SettingsDialogServices.ShowCurrentHelp", {"navhelp", nullptr}},
        {"SpellCheckServices.ShowCurrentHelp", {"navhelp", nullptr}},
        {"SpellCheckServices.CloseHelpWindow", {"navhelp", nullptr}},
        {"SpellCheckServices.ApplyScrollType", {"readview", nullptr}},
        {"FontWindowServices.ShowCurrentHelp", {"navhelp", nullptr}},
        {"FontWindowServices.CloseHelpWindow", {"navhelp", nullptr}},
        {"FontWindowServices.SetBaseFontFace", {"readview", nullptr}},
        {"FontWindowServices.SetBaseFontSize", {"readview", nullptr}},
        {"FontWindowServices.SetTempBookmark", {"readview", nullptr}},
        {"FontWindowServices.StartTempBookmarkTimer", {"readview", nullptr}},
        {"FontWindowServices.FormatReaderPageNumber", {"readview", nullptr}},
        {"FontWindowServices.MeasureBookViewHeight", {"readview", nullptr}},
        {"FontWindowServices.UpdatePageNumbers", {"readview", nullptr}},
        {"FontWindowServices.SetScrollBarRange", {"readview", nullptr}},
        {"SourceViewState.ReportProgress", {"notes", nullptr}},
        {"SourceViewState.ShowHtmlCodeInEditorWb", {"notes", nullptr}},
        {"SourceViewState.WriteEmptyFragmentFile", {"notes", nullptr}},
        {"ShutdownServices.CitationFilePath",
         {"notes", "the citations editor keeps the open book's citation file"}},
        {"TextServices.PalmUseLongDashes", {"palmlit", nullptr}},
        {"ShutdownServices.LitWordWorkPageName",
         {"palmlit", "the LIT export's work page through the word processor"}},
        {"EditopsHooks.PictureEditDblClick",
         {"pictures", "bound by the main window, which needs the window toolkit"}},
        {"SettingsDialogServices.ShowColorElements",
         {"pictures", "bound by the main window, which needs the window toolkit"}},
        {"BookMakerHooks.ShowHideReaderOverlays", {"readview", nullptr}},
        {"ContextMenuServices.AutoScrollRunning", {"readview", nullptr}},
        {"DefinitionServices.InitBookSizeTables", {"readview", nullptr}},
        {"LiveDocumentHooks.SetTempBookmark", {"readview", nullptr}},
        {"LiveDocumentHooks.StartTempBookmarkTimer", {"readview", nullptr}},
        {"OpenBookHooks.ShowHideReaderOverlays", {"readview", nullptr}},
        {"PostLoadServices.ApplyReaderStyle", {"readview", nullptr}},
        {"PostLoadServices.ArrangeBookScreen", {"readview", nullptr}},
        {"PostLoadServices.RememberReadingPosition", {"readview", nullptr}},
        {"PostLoadServices.ResetScrollToTop", {"readview", nullptr}},
        {"PostLoadServices.RestoreReadingPosition", {"readview", nullptr}},
        {"PostLoadServices.SetTempBookmark", {"readview", nullptr}},
        {"PostLoadServices.StoreBookFontSettings", {"readview", nullptr}},
        {"PostLoadServices.UpdatePageCovers", {"readview", nullptr}},
        {"PostLoadServices.UpdateProgressBarForPosition", {"readview", nullptr}},
        {"ToolbarServices.RefreshScrollTypeButton", {"readview", nullptr}},
        {"WindowServices.NudgeScroll", {"readview", nullptr}},
        {"WindowServices.RefreshScrollBarAndPages", {"readview", nullptr}},
        {"WindowServices.StartTempBookmarkTimer", {"readview", nullptr}},
        {"WindowServices.TimerBookScreen", {"readview", nullptr}},
        {"ShutdownServices.RocketWorkFile", {"rocket", "the Rocket export's work file"}},
        {"EditopsHooks.HasNoVisibleText", {"reader2", nullptr}},
    };
    return list;
}

// The window's side of the binding, without a window.
class HeadlessWindow : public mainwin::BookWindowServices {
  public:
    // This and the methods below only make the class complete enough to be bound. The test looks
    // at whether a slot is filled and does not call what fills it, so empty bodies and a null
    // document are enough.
    html::Document* BookDocument() override { return nullptr; }
    void SaveBookTo(const std::string&) override {}
    void OpenBook(std::string&) override {}
    void ShowWaitWindow(const std::string&, const std::string&) override {}
    bool CopySelection() override { return false; }
};

// Looks in the source tree under FC_SOURCE_ROOT, not in the working folder. A plain file of that
// name, or nothing at all, answers false.
bool FolderExists(const std::string& folder) {
    return std::filesystem::is_directory(std::filesystem::path(FC_SOURCE_ROOT) / folder);
}

TEST(Wiring, StartUpBindsEverySlotOfTheBuiltFolders) {
    // Declared first and so destroyed last: the temporary program folder is there for the whole of
    // the binding and the unbinding.
    core::TempProgramFolder dir;
    mainwin::BindSuiteServices();
    // The window is bound by reference, so it has to live until UnbindWindowServices at the end of
    // the test.
    HeadlessWindow window;
    mainwin::BindWindowServices(window);
    // Without slots the loop below would check nothing and the test would pass, so an empty list
    // ends it here.
    ASSERT_FALSE(core::ServiceSlots().empty());
    for (const core::ServiceSlotBase* slot : core::ServiceSlots()) {
        const auto it = WaitingSlots().find(slot->Name());
        if (slot->IsBound()) {
            // Catches the entry left behind after its slot was bound. The waiting list then has to
            // lose that line in the same change.
            EXPECT_EQ(it, WaitingSlots().end())
                << slot->Name() << " is bound now: take it off the waiting list";
            continue;
        }
        if (it == WaitingSlots().end()) {
            // ADD_FAILURE does not end the test, so one run names every slot that was forgotten.
            // The continue after it is needed, because the lines below read the entry that was not
            // found.
            ADD_FAILURE() << slot->Name() << " (filled by " << slot->Folder()
                          << ") is empty after the start-up binding";
            continue;
        }
        // The std::string makes this a comparison of the characters; two char pointers would be
        // compared by address.
        EXPECT_EQ(it->second.Folder, std::string(slot->Folder())) << slot->Name();
        // For example, an entry {"readview", nullptr} passes while there is no readview folder and
        // fails from the day the folder appears. One such as {"editops", "... not written yet"}
        // passes in both cases.
        if (FolderExists(slot->Folder())) {
            EXPECT_NE(it->second.Why, nullptr)
                << slot->Name() << ": its folder " << slot->Folder() << " exists; bind it";
        }
    }
    // The slots outlive this test while the window does not, so they are released before it goes
    // out of scope. The checks in the loop do not leave the test, so a failed one still gets here.
    mainwin::UnbindWindowServices();
}

}  // namespace
