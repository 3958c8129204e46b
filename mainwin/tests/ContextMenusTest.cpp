#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/SettingsStore.h"
// The book view's context menus on a recording window and a fake clock:
#include "core/SettingsStore.h"
// what each pop-up shows, which items it greys or hides, when the timed
#include "core/SettingsStore.h"
// menus open, and the commands the items run.
#include <map>
#include <set>

#include "Fixture.h"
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
#include "core/SettingsStore.h"
using namespace mainwin;
#include "core/SettingsStore.h"
const char* MenuName(ContextMenu m) {
#include "core/SettingsStore.h"
    static const char* const names[] = {"editor", "table", "reader", "symbol code"};
#include "core/SettingsStore.h"
    return names[static_cast<int>(m)];
#include "core/SettingsStore.h"
}
#include "core/SettingsStore.h"
class ListDouble : public IMenuList {
#include "core/SettingsStore.h"
  public:
#include "core/SettingsStore.h"
    int Count() const override {
        return static_cast<int>(captions.size());
    }
#include "core/SettingsStore.h"
    void Append() override {
        captions.emplace_back();
    }
#include "core/SettingsStore.h"
    void SetItem(int place, const std::string& caption, bool, bool enabled) override {
#include "core/SettingsStore.h"
        captions[place] = caption;
#include "core/SettingsStore.h"
        this->enabled[place] = enabled;
#include "core/SettingsStore.h"
    }
#include "core/SettingsStore.h"
    std::vector<std::string> captions = {""};
#include "core/SettingsStore.h"
    std::map<int, bool> enabled;
#include "core/SettingsStore.h"
};
#include "core/SettingsStore.h"
// The window: pop-ups in order, item states per menu, armed timers.
#include "core/SettingsStore.h"
class WindowDouble : public IContextMenuSurface, public IContextMenuClock {
#include "core/SettingsStore.h"
  public:
#include "core/SettingsStore.h"
    void PopUp(ContextMenu menu) override {
        popups.push_back(MenuName(menu));
    }
#include "core/SettingsStore.h"
    void SetItemVisible(ContextMenu menu, const std::string& name, bool visible) override {
#include "core/SettingsStore.h"
        Mark(hidden[menu], name, !visible);
#include "core/SettingsStore.h"
    }
#include "core/SettingsStore.h"
    void SetItemEnabled(ContextMenu menu, const std::string& name, bool enabled) override {
#include "core/SettingsStore.h"
        Mark(greyed[menu], name, !enabled);
#include "core/SettingsStore.h"
    }
#include "core/SettingsStore.h"
    IMenuList* List(ContextMenu menu, const std::string& name) override {
#include "core/SettingsStore.h"
        return menu == ContextMenu::Editor && name == "MnMakeLrfFile" ? &makeEbooks : nullptr;
#include "core/SettingsStore.h"
    }
#include "core/SettingsStore.h"
    void Arm(ContextMenuTimer timer, int ms) override {
        armed[timer] = ms;
    }
#include "core/SettingsStore.h"
    void Disarm(ContextMenuTimer timer) override {
        armed.erase(timer);
    }
#include "core/SettingsStore.h"
    static void Mark(std::set<std::string>& names, const std::string& name, bool in) {
#include "core/SettingsStore.h"
        if (in)
#include "core/SettingsStore.h"
            names.insert(name);
#include "core/SettingsStore.h"
        else
#include "core/SettingsStore.h"
            names.erase(name);
#include "core/SettingsStore.h"
    }
#include "core/SettingsStore.h"
    bool Visible(ContextMenu m, const std::string& name) {
        return !hidden[m].count(name);
    }
#include "core/SettingsStore.h"
    bool Enabled(ContextMenu m, const std::string& name) {
        return !greyed[m].count(name);
    }
#include "core/SettingsStore.h"
    std::vector<std::string> popups;
#include "core/SettingsStore.h"
    std::map<ContextMenu, std::set<std::string>> hidden, greyed;
#include "core/SettingsStore.h"
    std::map<ContextMenuTimer, int> armed;
#include "core/SettingsStore.h"
    ListDouble makeEbooks;
#include "core/SettingsStore.h"
};
#include "core/SettingsStore.h"
class ContextMenusTest : public mainwin::testing::MainwinTest {
#include "core/SettingsStore.h"
  protected:
#include "core/SettingsStore.h"
    void SetUp() override {
#include "core/SettingsStore.h"
        MainwinTest::SetUp();
#include "core/SettingsStore.h"
        ClearCommands();
#include "core/SettingsStore.h"
        RegisterSuiteCommands();
        BindBookViewServices();
        SetContextMenuWindow(&window, &window);
#include "core/SettingsStore.h"
    }
#include "core/SettingsStore.h"
    void TearDown() override {
#include "core/SettingsStore.h"
        SetContextMenuWindow(nullptr, nullptr);
#include "core/SettingsStore.h"
        ContextMenuHooks() = {};
#include "core/SettingsStore.h"
        ClearCommands();
#include "core/SettingsStore.h"
        MainwinTest::TearDown();
#include "core/SettingsStore.h"
    }
#include "core/SettingsStore.h"
    // Commands that only record their call.
#include "core/SettingsStore.h"
    void Record(std::initializer_list<const char*> names) {
#include "core/SettingsStore.h"
        for (const char* name : names)
#include "core/SettingsStore.h"
            RegisterCommand(name, [this, name](const CommandArgs& a) {
#include "core/SettingsStore.h"
                std::string call = std::string(name) + "(";
#include "core/SettingsStore.h"
                for (size_t i = 0; i < a.size(); ++i) call += (i ? "," : "") + a[i];
#include "core/SettingsStore.h"
                calls.push_back(call + ")");
#include "core/SettingsStore.h"
            });
#include "core/SettingsStore.h"
    }
#include "core/SettingsStore.h"
    // The reader menu opens from its timer, after the mouse event.
#include "core/SettingsStore.h"
    void PopReaderMenu() {
#include "core/SettingsStore.h"
        ShowReaderContextMenu();
#include "core/SettingsStore.h"
        ASSERT_EQ(window.armed[ContextMenuTimer::ShowReaderMenu], ShowReaderMenuMs);
#include "core/SettingsStore.h"
        OnContextMenuTimer(ContextMenuTimer::ShowReaderMenu);
#include "core/SettingsStore.h"
    }
#include "core/SettingsStore.h"
    WindowDouble window;
#include "core/SettingsStore.h"
    std::vector<std::string> calls;
#include "core/SettingsStore.h"
};
#include "core/SettingsStore.h"
TEST_F(ContextMenusTest, EditorMenuFillsItsFifteenMakeEbookItemsOnce) {
#include "core/SettingsStore.h"
    Record({"ShowMakeFcFileForm"});
#include "core/SettingsStore.h"
    ShowEditorContextMenu();
#include "core/SettingsStore.h"
    ShowEditorContextMenu();
#include "core/SettingsStore.h"
    EXPECT_EQ(window.popups, (std::vector<std::string>{"editor", "editor"}));
#include "core/SettingsStore.h"
    ASSERT_EQ(window.makeEbooks.Count(), 15);
#include "core/SettingsStore.h"
    EXPECT_EQ(window.makeEbooks.captions[12], "Foliocrafter (html0) (Ctrl+F11)");
#include "core/SettingsStore.h"
    // Only the windows that exist can be launched.
#include "core/SettingsStore.h"
    EXPECT_TRUE(window.makeEbooks.enabled[12]);
#include "core/SettingsStore.h"
    EXPECT_FALSE(window.makeEbooks.enabled[0]);
#include "core/SettingsStore.h"
    // Item 13 of the list runs its launcher through the index.
#include "core/SettingsStore.h"
    EXPECT_TRUE(RunContextMenuItem(ContextMenu::Editor, "MnMakeLrfFile", 13));
#include "core/SettingsStore.h"
    EXPECT_EQ(calls, std::vector<std::string>{"ShowMakeFcFileForm()"});
#include "core/SettingsStore.h"
}
#include "core/SettingsStore.h"
TEST_F(ContextMenusTest, ShowUpperMenuOnlyWhileTheBarIsHiddenAndItBringsItBack) {
#include "core/SettingsStore.h"
    for (ContextMenu menu : {ContextMenu::Editor, ContextMenu::Reader}) {
#include "core/SettingsStore.h"
        const auto pop = [&] {
#include "core/SettingsStore.h"
            if (menu == ContextMenu::Editor)
#include "core/SettingsStore.h"
                ShowEditorContextMenu();
#include "core/SettingsStore.h"
            else
#include "core/SettingsStore.h"
                PopReaderMenu();
#include "core/SettingsStore.h"
        };
#include "core/SettingsStore.h"
        HideShowUpperMenu("show");
#include "core/SettingsStore.h"
        pop();
#include "core/SettingsStore.h"
        EXPECT_FALSE(window.Visible(menu, "MnShowUpperMenu")) << MenuName(menu);
#include "core/SettingsStore.h"
        EXPECT_FALSE(window.Visible(menu, "wUpMenu")) << MenuName(menu);
#include "core/SettingsStore.h"
        RunMenuItem("MnHideMenu");
#include "core/SettingsStore.h"
        pop();
#include "core/SettingsStore.h"
        EXPECT_TRUE(window.Visible(menu, "MnShowUpperMenu")) << MenuName(menu);
#include "core/SettingsStore.h"
        EXPECT_TRUE(window.Visible(menu, "wUpMenu")) << MenuName(menu);
#include "core/SettingsStore.h"
        EXPECT_TRUE(RunContextMenuItem(menu, "MnShowUpperMenu"));
#include "core/SettingsStore.h"
        EXPECT_TRUE(core::Settings().ShowUpperMenu) << MenuName(menu);
#include "core/SettingsStore.h"
    }
#include "core/SettingsStore.h"
}
#include "core/SettingsStore.h"
TEST_F(ContextMenusTest, StopItemIsGreyedUntilAutoScrollRuns) {
#include "core/SettingsStore.h"
    bool running = false;
#include "core/SettingsStore.h"
    ContextMenuHooks().AutoScrollRunning = [&running] { return running; };
#include "core/SettingsStore.h"
    RegisterCommand("ShowAutoScrollWindow", [](const CommandArgs&) {});
#include "core/SettingsStore.h"
    RegisterCommand("StartStopAutoScroll", [&running](const CommandArgs&) { running = !running; });
#include "core/SettingsStore.h"
    PopReaderMenu();
#include "core/SettingsStore.h"
    EXPECT_FALSE(window.Enabled(ContextMenu::Reader, "MnStopAutoscroll"));
#include "core/SettingsStore.h"
    EXPECT_TRUE(window.Enabled(ContextMenu::Reader, "MnShowAutoscroll"));
#include "core/SettingsStore.h"
    EXPECT_TRUE(RunContextMenuItem(ContextMenu::Reader, "MnShowAutoscroll"));
#include "core/SettingsStore.h"
    PopReaderMenu();
#include "core/SettingsStore.h"
    EXPECT_TRUE(window.Enabled(ContextMenu::Reader, "MnStopAutoscroll"));
#include "core/SettingsStore.h"
    EXPECT_TRUE(RunContextMenuItem(ContextMenu::Reader, "MnStopAutoscroll"));
#include "core/SettingsStore.h"
    PopReaderMenu();
#include "core/SettingsStore.h"
    EXPECT_FALSE(window.Enabled(ContextMenu::Reader, "MnStopAutoscroll"));
#include "core/SettingsStore.h"
}
#include "core/SettingsStore.h"
TEST_F(ContextMenusTest, TimedMenusOpenWhenTheirTimerFires) {
#include "core/SettingsStore.h"
    // The reader menu: after the mouse event, 10 ms later.
#include "core/SettingsStore.h"
    ShowReaderContextMenu();
#include "core/SettingsStore.h"
    EXPECT_TRUE(window.popups.empty());
#include "core/SettingsStore.h"
    OnContextMenuTimer(ContextMenuTimer::ShowReaderMenu);
#include "core/SettingsStore.h"
    EXPECT_EQ(window.popups, std::vector<std::string>{"reader"});
#include "core/SettingsStore.h"
    EXPECT_TRUE(window.armed.empty());  // a one-shot
#include "core/SettingsStore.h"
    // "editor menu": the editor menu 100 ms later, with its list filled.
#include "core/SettingsStore.h"
    EXPECT_TRUE(RunContextMenuItem(ContextMenu::Reader, "MnShowEditorMenu"));
#include "core/SettingsStore.h"
    EXPECT_EQ(
#include "core/SettingsStore.h"
        window.armed,
#include "core/SettingsStore.h"
        (std::map<ContextMenuTimer, int>{{ContextMenuTimer::ShowEditorMenu, ShowEditorMenuMs}}));
#include "core/SettingsStore.h"
    EXPECT_EQ(window.popups.size(), 1u);
#include "core/SettingsStore.h"
    OnContextMenuTimer(ContextMenuTimer::ShowEditorMenu);
#include "core/SettingsStore.h"
    EXPECT_EQ(window.popups, (std::vector<std::string>{"reader", "editor"}));
#include "core/SettingsStore.h"
    EXPECT_EQ(window.makeEbooks.Count(), 15);
#include "core/SettingsStore.h"
    EXPECT_TRUE(window.armed.empty());
#include "core/SettingsStore.h"
    // "show bookmarks": the window, then the focus 100 ms later.
#include "core/SettingsStore.h"
    Record({"BookMarksF", "FocusBookMarksF"});
#include "core/SettingsStore.h"
    EXPECT_TRUE(RunContextMenuItem(ContextMenu::Reader, "MnShowBookmarks"));
#include "core/SettingsStore.h"
    EXPECT_EQ(calls, std::vector<std::string>{"BookMarksF()"});
#include "core/SettingsStore.h"
    EXPECT_EQ(window.armed[ContextMenuTimer::BookmarkFocus], BookmarkFocusMs);
#include "core/SettingsStore.h"
    OnContextMenuTimer(ContextMenuTimer::BookmarkFocus);
#include "core/SettingsStore.h"
    EXPECT_EQ(calls, (std::vector<std::string>{"BookMarksF()", "FocusBookMarksF()"}));
#include "core/SettingsStore.h"
}
#include "core/SettingsStore.h"
TEST_F(ContextMenusTest, DescriptionItemFollowsTheKeptDescription) {
#include "core/SettingsStore.h"
    PopReaderMenu();  // the stand-in: no description kept
#include "core/SettingsStore.h"
    EXPECT_FALSE(window.Visible(ContextMenu::Reader, "MnVuviderBookDescription"));
#include "core/SettingsStore.h"
    ContextMenuHooks().CheckForFb2Description = [] { return true; };
#include "core/SettingsStore.h"
    PopReaderMenu();
#include "core/SettingsStore.h"
    EXPECT_TRUE(window.Visible(ContextMenu::Reader, "MnVuviderBookDescription"));
#include "core/SettingsStore.h"
}
#include "core/SettingsStore.h"
TEST_F(ContextMenusTest, ItemsRunTheirCommandsWithTheirArguments) {
#include "core/SettingsStore.h"
    struct Case {
#include "core/SettingsStore.h"
        ContextMenu menu;
#include "core/SettingsStore.h"
        const char* item;
#include "core/SettingsStore.h"
        const char* call;
#include "core/SettingsStore.h"
    } const cases[] = {
#include "core/SettingsStore.h"
        {ContextMenu::Editor, "MnPaste0", "Paste()"},
#include "core/SettingsStore.h"
        {ContextMenu::Editor, "MnBrTitle", "FormatSelectionAs(title,True,False,False,False)"},
#include "core/SettingsStore.h"
        {ContextMenu::Editor, "MnBrSubtitleBr",
#include "core/SettingsStore.h"
         "FormatSelectionAs(subtitle,False,False,True,False)"},
#include "core/SettingsStore.h"
        {ContextMenu::Editor, "MnCiteKeepStyles", "FormatSelectionAs(cite,False,False,False,True)"},
#include "core/SettingsStore.h"
        {ContextMenu::Editor, "MnParagraphKeepStyles",
#include "core/SettingsStore.h"
         "FormatSelectionAs(paragraphKeepStyles,False,False,False,False)"},
#include "core/SettingsStore.h"
        {ContextMenu::Editor, "MnBreakBefore", "BreakElement(before,False)"},
#include "core/SettingsStore.h"
        {ContextMenu::Editor, "MnMakeMultiBookImage", "ShowMultiBookImageForm()"},
#include "core/SettingsStore.h"
        {ContextMenu::Table, "MnCutTable", "DeleteTable(True)"},
#include "core/SettingsStore.h"
        {ContextMenu::Table, "MnAddFirstColumn", "AddTableColumn(0)"},
#include "core/SettingsStore.h"
        {ContextMenu::Table, "MnAlignTableLeft", "AlignTable()"},
#include "core/SettingsStore.h"
        {ContextMenu::Table, "MnTabBorder5", "SetTableBorder(5)"},
#include "core/SettingsStore.h"
        {ContextMenu::Reader, "MnGoToEditorMode", "SwitchReaderMode(FcEditor)"},
#include "core/SettingsStore.h"
        {ContextMenu::Reader, "MnPreviousPosition", "GoToPositionInHistory(up)"},
#include "core/SettingsStore.h"
        {ContextMenu::Reader, "MnExit", "Exit()"},
#include "core/SettingsStore.h"
    };
#include "core/SettingsStore.h"
    Record({"Paste", "FormatSelectionAs", "BreakElement", "ShowMultiBookImageForm", "DeleteTable",
#include "core/SettingsStore.h"
            "AddTableColumn", "AlignTable", "SetTableBorder", "SwitchReaderMode",
#include "core/SettingsStore.h"
            "GoToPositionInHistory", "Exit"});
#include "core/SettingsStore.h"
    for (const Case& c : cases) {
#include "core/SettingsStore.h"
        calls.clear();
#include "core/SettingsStore.h"
        EXPECT_TRUE(RunContextMenuItem(c.menu, c.item)) << c.item;
#include "core/SettingsStore.h"
        EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.item;
#include "core/SettingsStore.h"
    }
#include "core/SettingsStore.h"
    // An item whose work is not there yet runs nothing and is greyed.
#include "core/SettingsStore.h"
    EXPECT_FALSE(RunContextMenuItem(ContextMenu::Reader, "MnPreferences"));
#include "core/SettingsStore.h"
    PopReaderMenu();
#include "core/SettingsStore.h"
    EXPECT_FALSE(window.Enabled(ContextMenu::Reader, "MnPreferences"));
#include "core/SettingsStore.h"
    EXPECT_TRUE(window.Enabled(ContextMenu::Reader, "MnExit"));
#include "core/SettingsStore.h"
}
#include "core/SettingsStore.h"
TEST_F(ContextMenusTest, ItemsOfTheMainMenuRunTheSameCommandsThere) {
#include "core/SettingsStore.h"
    for (ContextMenu menu : {ContextMenu::Editor, ContextMenu::Table, ContextMenu::Reader})
#include "core/SettingsStore.h"
        for (const MenuItemDef& d : ContextMenuItems(menu))
#include "core/SettingsStore.h"
            if (const MenuItemDef* main = FindMenuItem(d.Name);
#include "core/SettingsStore.h"
                main && d.Kind == MenuItemKind::Command) {
#include "core/SettingsStore.h"
                EXPECT_EQ(d.Commands, main->Commands) << d.Name;
#include "core/SettingsStore.h"
            }
#include "core/SettingsStore.h"
}
#include "core/SettingsStore.h"
TEST_F(ContextMenusTest, SymbolCodeItemCopiesTheCodeAtTheCaret) {
#include "core/SettingsStore.h"
    html::Document doc(1251);
#include "core/SettingsStore.h"
    doc.Load("<HTML><BODY><DIV align=justify>&nbsp;a</DIV></BODY></HTML>", 1251);
#include "core/SettingsStore.h"
    html::TextRange r(&doc, 0, 0);
#include "core/SettingsStore.h"
    r.MoveToElementText(doc.Body()->Children().Item(0));
#include "core/SettingsStore.h"
    html::TextRange(&doc, r.Start(), r.Start()).Select();
#include "core/SettingsStore.h"
    bookdoc::LiveDocHooks().FileDoc = [&doc] { return &doc; };
#include "core/SettingsStore.h"
    core::Settings().EditorModeFlag = true;
#include "core/SettingsStore.h"
    core::Settings().EditorModeFlag = true;
#include "core/SettingsStore.h"
    ShowSymbolCodeMenu();
#include "core/SettingsStore.h"
    EXPECT_EQ(window.popups, std::vector<std::string>{"symbol code"});
#include "core/SettingsStore.h"
    EXPECT_TRUE(RunContextMenuItem(ContextMenu::SymbolCode, "xCopyUniFunction"));
#include "core/SettingsStore.h"
    winapi::IClipboard& clip = winapi::Clipboard();
#include "core/SettingsStore.h"
    clip.Open();
#include "core/SettingsStore.h"
    EXPECT_EQ(clip.GetText().value_or(""), "uni(160)");
#include "core/SettingsStore.h"
    clip.Close();
#include "core/SettingsStore.h"
    bookdoc::ResetLiveDocHooks();
#include "core/SettingsStore.h"
}
#include "core/SettingsStore.h"
}  // namespace
