// The book view's context menus on a recording window and a fake clock:
// what each pop-up shows, which items it greys or hides, when the timed
// menus open, and the commands the items run.
#include <map>
#include <set>

#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/LiveDocument.h"
#include "core/SettingsStore.h"
#include "mainwin/Commands.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/MenuCommands.h"
#include "mainwin/MenuFunctions.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"

namespace {

using namespace mainwin;

// Drives the context menu functions against WindowDouble, which serves as both the menu window and
// the clock and keeps what it is told in plain containers. No timer fires by itself: Arm only
// notes the delay, and a test calls OnContextMenuTimer when the time is to be up. Item states are
// read back after a menu has been opened, so a test that changes a condition opens the menu again
// before it looks. Commands are observed through Record, which writes each call as text into
// calls.
const char* MenuName(ContextMenu m) {
    // Indexed by the value of the enum, so the names must stand in the order of ContextMenu.
    static const char* const names[] = {"editor", "table", "reader", "symbol code"};
    return names[static_cast<int>(m)];
}

// A list that begins with one blank item, so filling it to 15 takes 14 calls of Append. Places
// count from 0, and SetItem writes to captions without a range check: the item must have been
// appended before it is set.
class ListDouble : public IMenuList {
  public:
    int Count() const override { return static_cast<int>(captions.size()); }
    void Append() override { captions.emplace_back(); }
    void SetItem(int place, const std::string& caption, bool, bool enabled) override {
        captions[place] = caption;
        this->enabled[place] = enabled;
    }
    std::vector<std::string> captions = {""};
    std::map<int, bool> enabled;
};

// The window: pop-ups in order, item states per menu, armed timers.
class WindowDouble : public IContextMenuSurface, public IContextMenuClock {
  public:
    void PopUp(ContextMenu menu) override { popups.push_back(MenuName(menu)); }
    void SetItemVisible(ContextMenu menu, const std::string& name, bool visible) override {
        // The sets hold the exceptions, hence the negation: hidden names here, greyed names below.
        // An item that was never mentioned therefore reads as visible and enabled.
        Mark(hidden[menu], name, !visible);
    }
    void SetItemEnabled(ContextMenu menu, const std::string& name, bool enabled) override {
        Mark(greyed[menu], name, !enabled);
    }
    IMenuList* List(ContextMenu menu, const std::string& name) override {
        // Only this one item of the editor menu has a list; any other request gets null.
        return menu == ContextMenu::Editor && name == "MnMakeLrfFile" ? &makeEbooks : nullptr;
    }
    // Arming a timer again replaces its delay, so a timer has at most one entry.
    void Arm(ContextMenuTimer timer, int ms) override { armed[timer] = ms; }
    void Disarm(ContextMenuTimer timer) override { armed.erase(timer); }

    static void Mark(std::set<std::string>& names, const std::string& name, bool in) {
        if (in)
            names.insert(name);
        else
            names.erase(name);
    }
    bool Visible(ContextMenu m, const std::string& name) { return !hidden[m].count(name); }
    bool Enabled(ContextMenu m, const std::string& name) { return !greyed[m].count(name); }

    std::vector<std::string> popups;
    std::map<ContextMenu, std::set<std::string>> hidden, greyed;
    std::map<ContextMenuTimer, int> armed;
    ListDouble makeEbooks;
};

class ContextMenusTest : public mainwin::testing::MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        // The command table is shared between tests, so it is emptied before the suite's commands
        // go in. A test that calls Record or RegisterCommand does so after this, and counts on its
        // own command being the one that runs.
        ClearCommands();
        RegisterSuiteCommands();
        BindBookViewServices();
        // The same object is passed twice, once as the surface and once as the clock.
        SetContextMenuWindow(&window, &window);
    }
    void TearDown() override {
        // The window is a member of the fixture, so the pointers to it must be dropped before the
        // fixture is destroyed.
        SetContextMenuWindow(nullptr, nullptr);
        // Hooks and commands may hold references to locals of a test body, such as the running
        // flag of the auto-scroll test, which are gone by now. Both are cleared so that nothing
        // can call them later.
        ContextMenuHooks() = {};
        ClearCommands();
        MainwinTest::TearDown();
    }
    // Commands that only record their call.
    void Record(std::initializer_list<const char*> names) {
        // The recorder keeps the pointer, not a copy of the text, so the names must outlive the
        // test's calls; string literals do.
        for (const char* name : names)
            RegisterCommand(name, [this, name](const CommandArgs& a) {
                std::string call = std::string(name) + "(";
                // The comma goes before each argument but the first: "before" and "False" give
                // BreakElement(before,False), and no arguments give Paste().
                for (size_t i = 0; i < a.size(); ++i) call += (i ? "," : "") + a[i];
                calls.push_back(call + ")");
            });
    }
    // The reader menu opens from its timer, after the mouse event.
    void PopReaderMenu() {
        ShowReaderContextMenu();
        // Indexing the map adds a 0 for a timer that was not armed, so a missing Arm fails here as
        // a wrong delay. The ASSERT leaves only this helper, not the calling test.
        ASSERT_EQ(window.armed[ContextMenuTimer::ShowReaderMenu], ShowReaderMenuMs);
        OnContextMenuTimer(ContextMenuTimer::ShowReaderMenu);
    }
    WindowDouble window;
    std::vector<std::string> calls;
};

TEST_F(ContextMenusTest, EditorMenuFillsItsFifteenMakeEbookItemsOnce) {
    Record({"ShowMakeFcFileForm"});
    ShowEditorContextMenu();
    ShowEditorContextMenu();
    EXPECT_EQ(window.popups, (std::vector<std::string>{"editor", "editor"}));
    // Still 15 after two openings: the second one fills the same items again and appends none.
    ASSERT_EQ(window.makeEbooks.Count(), 15);
    // Places in the list count from 0 but RunContextMenuItem counts from 1, so captions[12] is the
    // item run below as 13.
    EXPECT_EQ(window.makeEbooks.captions[12], "Foliocrafter (html0) (Ctrl+F11)");
    // Only the windows that exist can be launched.
    EXPECT_TRUE(window.makeEbooks.enabled[12]);
    EXPECT_FALSE(window.makeEbooks.enabled[0]);
    // Item 13 of the list runs its launcher through the index.
    EXPECT_TRUE(RunContextMenuItem(ContextMenu::Editor, "MnMakeLrfFile", 13));
    EXPECT_EQ(calls, std::vector<std::string>{"ShowMakeFcFileForm()"});
}

TEST_F(ContextMenusTest, ShowUpperMenuOnlyWhileTheBarIsHiddenAndItBringsItBack) {
    for (ContextMenu menu : {ContextMenu::Editor, ContextMenu::Reader}) {
        const auto pop = [&] {
            if (menu == ContextMenu::Editor)
                ShowEditorContextMenu();
            else
                PopReaderMenu();
        };
        // Puts the bar back to a known state at the start of each pass, whatever the pass before
        // left.
        HideShowUpperMenu("show");
        pop();
        EXPECT_FALSE(window.Visible(menu, "MnShowUpperMenu")) << MenuName(menu);
        EXPECT_FALSE(window.Visible(menu, "wUpMenu")) << MenuName(menu);
        RunMenuItem("MnHideMenu");
        // The menu is opened again because the item's visibility is settled when it pops up.
        pop();
        EXPECT_TRUE(window.Visible(menu, "MnShowUpperMenu")) << MenuName(menu);
        EXPECT_TRUE(window.Visible(menu, "wUpMenu")) << MenuName(menu);
        EXPECT_TRUE(RunContextMenuItem(menu, "MnShowUpperMenu"));
        EXPECT_TRUE(core::Settings().ShowUpperMenu) << MenuName(menu);
    }
}

TEST_F(ContextMenusTest, StopItemIsGreyedUntilAutoScrollRuns) {
    // The hook reads this flag and the command flips it. It goes from false to true through
    // MnShowAutoscroll and back to false through MnStopAutoscroll, with the menu reopened after
    // each step.
    bool running = false;
    ContextMenuHooks().AutoScrollRunning = [&running] { return running; };
    RegisterCommand("ShowAutoScrollWindow", [](const CommandArgs&) {});
    RegisterCommand("StartStopAutoScroll", [&running](const CommandArgs&) { running = !running; });
    PopReaderMenu();
    EXPECT_FALSE(window.Enabled(ContextMenu::Reader, "MnStopAutoscroll"));
    EXPECT_TRUE(window.Enabled(ContextMenu::Reader, "MnShowAutoscroll"));
    EXPECT_TRUE(RunContextMenuItem(ContextMenu::Reader, "MnShowAutoscroll"));
    PopReaderMenu();
    EXPECT_TRUE(window.Enabled(ContextMenu::Reader, "MnStopAutoscroll"));
    EXPECT_TRUE(RunContextMenuItem(ContextMenu::Reader, "MnStopAutoscroll"));
    PopReaderMenu();
    EXPECT_FALSE(window.Enabled(ContextMenu::Reader, "MnStopAutoscroll"));
}

TEST_F(ContextMenusTest, TimedMenusOpenWhenTheirTimerFires) {
    // The reader menu: after the mouse event, 10 ms later.
    ShowReaderContextMenu();
    EXPECT_TRUE(window.popups.empty());
    OnContextMenuTimer(ContextMenuTimer::ShowReaderMenu);
    EXPECT_EQ(window.popups, std::vector<std::string>{"reader"});
    EXPECT_TRUE(window.armed.empty());  // a one-shot

    // "editor menu": the editor menu 100 ms later, with its list filled.
    EXPECT_TRUE(RunContextMenuItem(ContextMenu::Reader, "MnShowEditorMenu"));
    // Comparing the whole map also proves that no other timer is armed.
    EXPECT_EQ(
        window.armed,
        (std::map<ContextMenuTimer, int>{{ContextMenuTimer::ShowEditorMenu, ShowEditorMenuMs}}));
    // Still one pop-up: the editor menu must wait for its timer.
    EXPECT_EQ(window.popups.size(), 1u);
    OnContextMenuTimer(ContextMenuTimer::ShowEditorMenu);
    EXPECT_EQ(window.popups, (std::vector<std::string>{"reader", "editor"}));
    EXPECT_EQ(window.makeEbooks.Count(), 15);
    EXPECT_TRUE(window.armed.empty());

    // "show bookmarks": the window, then the focus 100 ms later.
    Record({"BookMarksF", "FocusBookMarksF"});
    EXPECT_TRUE(RunContextMenuItem(ContextMenu::Reader, "MnShowBookmarks"));
    // Only the window command has run so far; the focus command must not come before its timer
    // fires.
    EXPECT_EQ(calls, std::vector<std::string>{"BookMarksF()"});
    EXPECT_EQ(window.armed[ContextMenuTimer::BookmarkFocus], BookmarkFocusMs);
    OnContextMenuTimer(ContextMenuTimer::BookmarkFocus);
    EXPECT_EQ(calls, (std::vector<std::string>{"BookMarksF()", "FocusBookMarksF()"}));
}

TEST_F(ContextMenusTest, DescriptionItemFollowsTheKeptDescription) {
    PopReaderMenu();  // the stand-in: no description kept
    EXPECT_FALSE(window.Visible(ContextMenu::Reader, "MnVuviderBookDescription"));
    // Set after the first opening, so the second shows that the hook is asked anew each time the
    // menu opens.
    ContextMenuHooks().CheckForFb2Description = [] { return true; };
    PopReaderMenu();
    EXPECT_TRUE(window.Visible(ContextMenu::Reader, "MnVuviderBookDescription"));
}

TEST_F(ContextMenusTest, ItemsRunTheirCommandsWithTheirArguments) {
    // The expected call is written in the form Record produces, with the arguments as the command
    // receives them: booleans arrive as the words True and False.
    struct Case {
        ContextMenu menu;
        const char* item;
        const char* call;
    } const cases[] = {
        {ContextMenu::Editor, "MnPaste0", "Paste()"},
        {ContextMenu::Editor, "MnBrTitle", "FormatSelectionAs(title,True,False,False,False)"},
        {ContextMenu::Editor, "MnBrSubtitleBr",
         "FormatSelectionAs(subtitle,False,False,True,False)"},
        {ContextMenu::Editor, "MnCiteKeepStyles", "FormatSelectionAs(cite,False,False,False,True)"},
        {ContextMenu::Editor, "MnParagraphKeepStyles",
         "FormatSelectionAs(paragraphKeepStyles,False,False,False,False)"},
        {ContextMenu::Editor, "MnBreakBefore", "BreakElement(before,False)"},
        {ContextMenu::Editor, "MnMakeMultiBookImage", "ShowMultiBookImageForm()"},
        {ContextMenu::Table, "MnCutTable", "DeleteTable(True)"},
        {ContextMenu::Table, "MnAddFirstColumn", "AddTableColumn(0)"},
        {ContextMenu::Table, "MnAlignTableLeft", "AlignTable()"},
        {ContextMenu::Table, "MnTabBorder5", "SetTableBorder(5)"},
        {ContextMenu::Reader, "MnGoToEditorMode", "SwitchReaderMode(FcEditor)"},
        {ContextMenu::Reader, "MnPreviousPosition", "GoToPositionInHistory(up)"},
        {ContextMenu::Reader, "MnExit", "Exit()"},
    };
    // Each command named in the table must be listed here; one left out would not be recorded, and
    // its case would fail on empty calls.
    Record({"Paste", "FormatSelectionAs", "BreakElement", "ShowMultiBookImageForm", "DeleteTable",
            "AddTableColumn", "AlignTable", "SetTableBorder", "SwitchReaderMode",
            "GoToPositionInHistory", "Exit"});
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison also fails when an item runs a second recorded
        // command.
        calls.clear();
        EXPECT_TRUE(RunContextMenuItem(c.menu, c.item)) << c.item;
        EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.item;
    }
    // An item whose work is not there yet runs nothing and is greyed.
    EXPECT_FALSE(RunContextMenuItem(ContextMenu::Reader, "MnPreferences"));
    PopReaderMenu();
    EXPECT_FALSE(window.Enabled(ContextMenu::Reader, "MnPreferences"));
    EXPECT_TRUE(window.Enabled(ContextMenu::Reader, "MnExit"));
}

TEST_F(ContextMenusTest, ItemsOfTheMainMenuRunTheSameCommandsThere) {
    // The symbol code menu is not walked. Items that the main menu lacks, and those that are not
    // plain commands, are passed over.
    for (ContextMenu menu : {ContextMenu::Editor, ContextMenu::Table, ContextMenu::Reader})
        for (const MenuItemDef& d : ContextMenuItems(menu))
            if (const MenuItemDef* main = FindMenuItem(d.Name);
                main && d.Kind == MenuItemKind::Command) {
                EXPECT_EQ(d.Commands, main->Commands) << d.Name;
            }
}

TEST_F(ContextMenusTest, SymbolCodeItemCopiesTheCodeAtTheCaret) {
    html::Document doc(1251);
    doc.Load("<HTML><BODY><DIV align=justify>&nbsp;a</DIV></BODY></HTML>", 1251);
    html::TextRange r(&doc, 0, 0);
    r.MoveToElementText(doc.Body()->Children().Item(0));
    // A range with equal ends is a caret. It stands before the no-break space, character 160,
    // which is why uni(160) is expected; one place further on is the letter a, character 97.
    html::TextRange(&doc, r.Start(), r.Start()).Select();
    // The hook refers to the local doc, so it is reset at the end of the test, before doc goes out
    // of scope.
    bookdoc::LiveDocHooks().FileDoc = [&doc] { return &doc; };
    core::Settings().EditorModeFlag = true;
    core::Settings().EditorModeFlag = true;
    ShowSymbolCodeMenu();
    EXPECT_EQ(window.popups, std::vector<std::string>{"symbol code"});
    EXPECT_TRUE(RunContextMenuItem(ContextMenu::SymbolCode, "xCopyUniFunction"));
    winapi::IClipboard& clip = winapi::Clipboard();
    clip.Open();
    // A clipboard without text gives an empty string here, so the check fails with a readable
    // message.
    EXPECT_EQ(clip.GetText().value_or(""), "uni(160)");
    clip.Close();
    bookdoc::ResetLiveDocHooks();
}

}  // namespace
