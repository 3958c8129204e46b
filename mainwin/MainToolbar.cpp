/*
 * Keeps the fixed table of toolbar buttons and drives the live toolbar from it. DesignMainToolbar
 * turns the table into controls, while a click or an availability test looks the key up in the
 * same table and goes through the guarded-command functions. The toolbar object and the place of
 * the "Scroll" button live in one shared state. SetUpMainToolbar has to run before
 * SaveMainToolbarLayout has anything to store, and both finish by looking up the "Scroll" button
 * again, since a changed layout can move it.
 */
#include "mainwin/MainToolbar.h"

#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "mainwin/MainState.h"
#include "mainwin/MenuFunctions.h"
#include "mainwin/MenuTableItems.h"

namespace mainwin {
namespace {

using menuitems::C;

// Leaves NeedsText false for each row; the one button that needs the test gets it set after the
// list is built.
MainToolbarButtonDef B(const char* key, const char* tooltip, int32_t picture, Command run,
                       bool separatorAfter = false) {
    return {key, tooltip, picture, std::move(run), false, separatorAfter};
}

}  // namespace

const std::vector<MainToolbarButtonDef>& MainToolbarButtons() {
    // Built once, on the first call. The lambda gives a spot where the list is still writable, so
    // a flag can be set before the table becomes const.
    static const std::vector<MainToolbarButtonDef> buttons = [] {
        std::vector<MainToolbarButtonDef> b = {
            B("reader mode", "switch to reader mode", 1, C("SwitchReaderMode", {"FcReader"}), true),
            B("Open", "open new book", 34, C("Open_file")),
            B("new file", "open empty file", 3, C("NewEmptyBook")),
            B("save current", "save current file", 35, C("SaveCurrentHTML")),
            B("save", "save file as", 39, C("SaveBookAsDialog"), true),
            B("undo", "undo (Ctrl + Z)", 37, C("UndoRedo", {"undo"})),
            B("redo", "redo (Ctrl + Y)", 38, C("UndoRedo", {"redo"})),
            B("go up", "previous position", 9, C("GoToPositionInHistory", {"up"})),
            B("go down", "next position", 10, C("GoToPositionInHistory", {"down"}), true),
            B("Find", "find/replace (F2)", 11, C("FindReplaceWbF")),
            B("bookmarks", "notes and links (F4)", 12, C("BookMarksF")),
            B("insert picture", "insert picture (F5)", 13, C("ShowInsertPicture"), true),
            B("book cleaner", "book cleaner", 32, C("CleanUpF")),
            B("element browser", "element browser", 31, C("ElementBrowserF")),
            B("edit html", "html fragment editor", 16, C("ShowHtmlCodeViewer", {"False"}), true),
            B("Settings", "settings (F9)", 19, C("InputSettingsF")),
            B("Help", "show help (F1)", 20, C("MainHelp"), true),
            B("Make Kavo Reader file", "Make Kavo Reader file", 50, C("ShowMakeReaderForm")),
            B("Make iLiad file", "Make iLiad file", 47, C("ShowMakeILiadForm")),
            B("Make Kavo Varnel file", "Make Kavo Varnel file (Ctrl+F12)", 33,
              C("ShowMakeLrfForm")),
            B("Send to Rocket", "make Rocket/REB1100 file (Ctrl+F1)", 21, C("ShowMakeRocketForm")),
            B("make lit", "make MS Reader file (Ctrl+F2)", 22, C("ShowMakeLitForm")),
            B("make palm book", "make Palm or Pocket PC file (Ctrl+F3)", 23, C("ShowMakePalmForm")),
            B("make kml", "make hiebook file (Ctrl+F4)", 24, C("ShowMakeHiebookForm")),
            B("make fb2", "make VuviderBook2 file (Ctrl+F5)", 25, C("ShowMakeFb2Form")),
            B("make imp-file", "make imp-file (GEB, REB) (Ctrl+F7)", 26, C("ShowMakeImpForm")),
            B("make BookImage", "make book image (Ctrl+F8)", 27, C("ShowMakeBookImageForm")),
            B("make EBM file", "make EBM file  (Ctrl+F9)", 28, C("ShowMakeFranklinForm")),
            B("make psion file", "make psion file  (Ctrl+F10)", 29, C("ShowMakePsionForm")),
            B("make fc file", "make Foliocrafter file  (Ctrl+F11)", 30, C("ShowMakeFcFileForm")),
        };
        // The index counts from 0 in the list above: "reader mode" is 0, "go down" is 8, "Find" is
        // 9. A row added or removed before "Find" shifts it, and this number has to follow.
        b[9].NeedsText = true;  // "Find"
        return b;
    }();
    return buttons;
}

std::vector<ToolbarButton> DesignMainToolbar() {
    // The separators take places of their own, so a place here is not a table index: "reader mode"
    // comes first, its separator second, and "Open", index 1 in the table, third. Thirty buttons
    // and six separators give 36 entries.
    std::vector<ToolbarButton> out;
    for (const MainToolbarButtonDef& d : MainToolbarButtons()) {
        ToolbarButton b;
        b.Key = d.Key;
        b.Tooltip = d.Tooltip;
        b.Image = d.Picture;
        out.push_back(b);
        if (d.SeparatorAfter) {
            ToolbarButton sep;
            sep.Style = ButtonStyleSeparator;
            out.push_back(sep);
        }
    }
    return out;
}

MainToolbarState& MainToolbar() {
    static MainToolbarState s;
    return s;
}

// Assigning a fresh state destroys the toolbar object, so a ClTB pointer taken earlier is dead
// afterwards, and the "Scroll" place goes back to 0.
void ResetMainToolbar() {
    MainToolbar() = MainToolbarState{};
}

ToolbarServices& ToolbarHooks() {
    static ToolbarServices s;
    return s;
}
namespace {
// Nothing reads this constant. Its initialiser is what matters: it hands the slot accessor to
// ListSlotsAtStart during static initialisation.
[[maybe_unused]] const bool ToolbarHooksSlotsListed = core::ListSlotsAtStart(&ToolbarHooks);
}  // namespace

// IToolbar counts its buttons from 1, which leaves 0 free to mean "not found". On the unchanged
// design layout "Open" gives 3, because the separator after "reader mode" takes place 2.
int16_t ButtonIndexByKey(const std::string& key, const IToolbar& toolbar) {
    const int count = toolbar.Count();
    for (int i = 1; i <= count; ++i)
        if (toolbar.Button(i).Key == key) return static_cast<int16_t>(i);
    return 0;
}

// The stored place is a position, not a key, so it goes stale whenever buttons move; call this
// after each layout change. Without a toolbar object or an attached toolbar the place becomes 0,
// and the refresh hook is still called.
void LocateScrollButton() {
    MainToolbarState& s = MainToolbar();
    const IToolbar* toolbar = s.Object ? s.Object->Tbar() : nullptr;
    s.ScrollButtonIndex = toolbar ? ButtonIndexByKey("Scroll", *toolbar) : 0;
    ToolbarHooks().RefreshScrollTypeButton(false);
}

// A second call replaces the earlier object. The toolbar is passed on by address and reached again
// through Tbar(), so it has to outlive the object.
void SetUpMainToolbar(IToolbar& toolbar, ImageListId images) {
    MainToolbarState& s = MainToolbar();
    s.Object = std::make_unique<ClTB>();
    ClTB& tb = *s.Object;
    tb.RegAppName = core::ProgramTitle;
    tb.RegSection = "Settings";
    tb.SetTbar(&toolbar);
    tb.TBImages = tb.TBHotImages = tb.TBImagesL = tb.TBHotImagesL = tb.LVImages = images;
    // Comes after the program title, section, toolbar and pictures are set, and before the
    // "Scroll" lookup, which must see the restored layout rather than the design one.
    tb.LoadTBFromReg();
    LocateScrollButton();
}

void SaveMainToolbarLayout() {
    // Before the set-up there is no object and nothing is stored, yet the lookup below still runs
    // and sets the place to 0.
    if (ClTB* tb = MainToolbar().Object.get()) tb->SaveToReg();
    LocateScrollButton();
}

namespace {

// Searches the design table, not the live toolbar, so the answer does not depend on the user's
// layout. The match is exact, upper and lower case included, and the pointer stays valid because
// the table is static.
const MainToolbarButtonDef* FindButton(const std::string& key) {
    for (const MainToolbarButtonDef& d : MainToolbarButtons())
        if (key == d.Key) return &d;
    return nullptr;
}

}  // namespace

bool ToolbarKeyAvailable(const std::string& key) {
    const MainToolbarButtonDef* d = FindButton(key);
    // Passes the same command and text flag as RunToolbarKey does, so the test for greying a
    // button and the click itself rest on the same conditions.
    return d && GuardedCommandsAvailable({d->Run}, d->NeedsText);
}

bool RunToolbarKey(const std::string& key) {
    const MainToolbarButtonDef* d = FindButton(key);
    // A key that is not in the table, such as "Scroll", stops at the null test and gives false
    // without running anything.
    return d && RunGuardedCommands({d->Run}, d->NeedsText);
}

void StatusPanelClick(const std::string& key) {
    // Outside editor mode a click on "SymNum" matches neither branch and does nothing, as with an
    // unknown panel key.
    if (key == "Lang")
        RunCommand({"InputSettingsF", {"BookLanguageL"}});
    else if (key == "SymNum" && core::Settings().EditorModeFlag)
        RunCommand({"ShowSymbolCodeMenu"});
}

}  // namespace mainwin
