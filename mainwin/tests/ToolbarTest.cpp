// The toolbar object, the main toolbar's commands and the customise
// dialog's logic on a toolbar kept in memory.
#include <stdexcept>

#include "Fixture.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "mainwin/Commands.h"
#include "mainwin/MainToolbar.h"
#include "mainwin/MenuFunctions.h"
#include "mainwin/ToolbarCustomise.h"
#include "mainwin/ToolbarObject.h"

namespace {

using namespace mainwin;

// A toolbar held in a vector. Places in the interface count from 1 and the vector from 0, so each
// method that takes a place subtracts one. Tests read the public fields to see what the toolbar
// object did.
class FakeToolbar : public IToolbar {
  public:
    std::vector<ToolbarButton> Buttons;
    int32_t StyleValue = 0;
    // No test passes -1 as a list, so a 7 or 8 found here proves that SetImageLists was called.
    ImageListId Normal = -1, Hot = -1;
    // Goes up with each lock and down with each unlock; 0 after an operation means that the calls
    // were balanced.
    int LockDepth = 0, Redraws = 0;
    // A key the toolkit refuses, as it refuses a repeated one.
    std::string RefusedKey = "\x01";

    // Button 3, for example, gets "key3", "button 3", "tip 3" and image 103. A count of 0 gives an
    // empty toolbar.
    explicit FakeToolbar(int count = 30) {
        for (int i = 1; i <= count; ++i) {
            ToolbarButton b;
            b.Key = "key" + std::to_string(i);
            b.Caption = "button " + std::to_string(i);
            b.Tooltip = "tip " + std::to_string(i);
            b.Image = 100 + i;
            Buttons.push_back(b);
        }
    }
    int Count() const override { return static_cast<int>(Buttons.size()); }
    // at() throws std::out_of_range for a place outside 1 to Count(); place 0 turns into a huge
    // index and throws too.
    ToolbarButton Button(int place) const override { return Buttons.at(place - 1); }
    void Insert(int place, const ToolbarButton& b) override {
        // Checked before the vector changes, so a refused button leaves the toolbar as it was.
        // Buttons without a key, such as separators, always pass.
        if (!b.Key.empty() && b.Key == RefusedKey) throw std::runtime_error("key refused");
        // Place Count() + 1 appends, since the iterator is then end(). A place outside 1 to
        // Count() + 1 must not be passed.
        Buttons.insert(Buttons.begin() + (place - 1), b);
    }
    void Remove(int place) override { Buttons.erase(Buttons.begin() + (place - 1)); }
    int32_t Style() const override { return StyleValue; }
    void SetStyle(int32_t s) override { StyleValue = s; }
    void SetImageLists(ImageListId n, ImageListId h) override {
        Normal = n;
        Hot = h;
    }
    void LockParentRedraw(bool lock) override { LockDepth += lock ? 1 : -1; }
    void Redraw() override { ++Redraws; }

    // A separator has an empty key and shows as nothing between the commas: button 1, separator,
    // button 2, separator reads "key1,,key2,".
    std::string Keys() const {
        std::string s;
        for (const ToolbarButton& b : Buttons) s += (s.empty() ? "" : ",") + b.Key;
        return s;
    }
};

const char* const App = "Foliocrafter";

// The main toolbar, the commands and the menu hooks are global, so they are cleared before and
// after each test.
class Toolbars : public mainwin::testing::MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        ResetMainToolbar();
        ClearCommands();
    }
    void TearDown() override {
        ResetMainToolbar();
        ClearCommands();
        // A test's hooks and commands capture its local variables by reference; left in place,
        // they would refer to variables that no longer exist.
        MenuHooks() = MenuServices{};
        MainwinTest::TearDown();
    }
    static std::string Stored(const std::string& key) {
        return GetUserSetting(App, "Settings", key);
    }
    static void Store(const std::string& key, const std::string& value) {
        SaveUserSetting(App, "Settings", key, value);
    }
    // A toolbar object on the toolbar, as the main window sets it up.
    void SetUp(ClTB& tb, FakeToolbar& bar) {
        // The names say where the layout and options are stored, so they must be set before
        // LoadTBFromReg reads them.
        tb.RegAppName = App;
        tb.RegSection = "Settings";
        // A failed ASSERT here leaves only this helper: the failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(tb.SetTbar(&bar));
        // Small icons are list 7 and large ones list 8, so a test can tell from bar.Normal which
        // size was chosen. They are set before the load, which hands them to the toolbar.
        tb.TBImages = tb.TBHotImages = 7;
        tb.TBImagesL = tb.TBHotImagesL = 8;
        ASSERT_TRUE(tb.LoadTBFromReg());
    }
};

// Sequence(1, 4) gives "1,2,3,4", the form in which layouts are stored; a `to` below `from` gives
// an empty text.
std::string Sequence(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += (i > from ? "," : "") + std::to_string(i);
    return s;
}

// With nothing stored, loading itself writes the design layout and the default options. The custom
// layout stays empty until something saves it.
TEST_F(Toolbars, FirstRunStoresTheDesignLayoutAndOptions) {
    FakeToolbar bar;
    ClTB tb;
    SetUp(tb, bar);
    EXPECT_EQ(Stored("Default Toolbar"), Sequence(1, 30));
    EXPECT_EQ(Stored("No text labels"), "0");
    EXPECT_EQ(Stored("Large Icons"), "0");
    EXPECT_EQ(Stored("Style"), "0");
    EXPECT_EQ(Stored("Custom Toolbar"), "");
    EXPECT_EQ(bar.Keys(), FakeToolbar().Keys());
    EXPECT_EQ(bar.Buttons[0].Caption, "button 1");
    EXPECT_EQ(bar.Normal, 7);
    // Positions run from 1 to 30 here; 0 is the answer for a position that holds no record.
    EXPECT_EQ(tb.IndexFromPosition(31), 0);
    EXPECT_EQ(tb.IndexFromPosition(0), 0);
    EXPECT_EQ(bar.LockDepth, 0);
}

// A layout lists record numbers in the order shown. Numbers 1 to 30 are the design buttons and
// higher ones are separators, numbered anew from 31 by place: "1,35,2,40" becomes "1,31,2,32". A
// lone "5" or an empty text falls back on the design order.
TEST_F(Toolbars, StoredLayoutsComeBackAndSaveAsTheyStand) {
    struct Case {
        const char* Stored;
        const char* Keys;   // the toolbar shown; "design" for the design order
        const char* Saved;  // the layout a save writes
        // Counts records, not buttons shown: "3,1,2" shows three buttons but still has 30 records,
        // and each separator adds one.
        int32_t Records;
    };
    const std::string design = FakeToolbar().Keys();
    const Case cases[] = {
        {"3,1,2", "key3,key1,key2", "3,1,2", 30},
        {"1,35,2,40", "key1,,key2,", "1,31,2,32", 32},
        {"1,32,2,31", "key1,,key2,", "1,31,2,32", 32},
        {"5", "design", nullptr, 30},
        {"", "design", nullptr, 30},
        // A repeated button keeps its first place; entries that name no
        // record are left out.
        {"1,1,2", "key1,key2", "1,2", 30},
        {"2,x,0,-4,3", "key2,key3", "2,3", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        // Stored before SetUp, because the load inside it reads the layout.
        Store("Custom Toolbar", c.Stored);
        FakeToolbar bar;
        ClTB tb;
        SetUp(tb, bar);
        EXPECT_EQ(bar.Keys(), std::string(c.Keys) == "design" ? design : c.Keys);
        EXPECT_EQ(tb.ButtCount(), c.Records);
        EXPECT_EQ(bar.LockDepth, 0);
        ASSERT_TRUE(tb.SaveToReg());
        // A null Saved stands for the whole design sequence, which the fallback rows write back.
        EXPECT_EQ(Stored("Custom Toolbar"), c.Saved ? c.Saved : Sequence(1, 30));
        for (int32_t r = 31; r <= tb.ButtCount(); ++r)
            EXPECT_EQ(tb.Record(r).BStyle, ButtonStyleSeparator);
    }
}

// Only the value "1" switches an option on: "2" for large icons leaves the small list 7, and "3"
// for the style leaves the toolbar not flat.
TEST_F(Toolbars, StoredOptionsAtStart) {
    struct Case {
        const char *NoText, *Large, *Style;
        bool Captions;
        ImageListId Images;
        int32_t Flat;
    };
    const Case cases[] = {
        {"1", "0", "0", false, 7, 0},
        {"0", "2", "0", true, 7, 0},
        {"0", "1", "1", true, 8, 1},
        {"0", "0", "3", true, 7, 0},
    };
    for (const Case& c : cases) {
        // Stored values last from row to row, so each row writes all three options.
        Store("No text labels", c.NoText);
        Store("Large Icons", c.Large);
        Store("Style", c.Style);
        FakeToolbar bar;
        ClTB tb;
        SetUp(tb, bar);
        EXPECT_EQ(!bar.Buttons[0].Caption.empty(), c.Captions);
        EXPECT_EQ(bar.Normal, c.Images);
        EXPECT_EQ(bar.StyleValue, c.Flat);
    }
}

TEST_F(Toolbars, LoadDefsKeepsAddedSeparatorRecords) {
    Store("Custom Toolbar", "2,40,3");
    Store("Style", "1");
    FakeToolbar bar;
    ClTB tb;
    SetUp(tb, bar);
    // The stored 40 has become separator record 31; this adds record 32.
    tb.AddSeparator();
    tb.NoText = 1;
    ASSERT_EQ(tb.ButtCount(), 32);
    ASSERT_TRUE(tb.LoadDefs());
    EXPECT_EQ(bar.Keys(), FakeToolbar().Keys());
    EXPECT_EQ(bar.Buttons[0].Caption, "button 1");
    EXPECT_EQ(tb.ButtCount(), 32);
    // Position 0 means that the record exists but is not on the toolbar. LoadDefs takes separators
    // off without deleting their records, and keeps the flat style while it brings the captions
    // back.
    EXPECT_EQ(tb.Record(31).BPosition, 0);
    EXPECT_EQ(bar.StyleValue, 1);
}

// Buttons go in by layout order: key1 is inserted, key4 throws, and key2 is never reached. The
// load must catch the exception, report false and still undo its redraw lock.
TEST_F(Toolbars, AFailedRebuildLetsTheWindowRedraw) {
    Store("Custom Toolbar", "1,4,2");
    FakeToolbar bar;
    bar.RefusedKey = "key4";
    ClTB tb;
    // Set up by hand, since the fixture's helper asserts that the load succeeds.
    tb.RegAppName = App;
    ASSERT_TRUE(tb.SetTbar(&bar));
    EXPECT_FALSE(tb.LoadTBFromReg());
    EXPECT_EQ(bar.LockDepth, 0);
    EXPECT_EQ(bar.Keys(), "key1");
}

TEST_F(Toolbars, MainToolbarDesignAndLookup) {
    const std::vector<ToolbarButton> design = DesignMainToolbar();
    // 30 buttons with commands and 6 separators.
    ASSERT_EQ(design.size(), 36u);
    // Indexes from 0, unlike the places that ButtonIndexByKey returns: "Open" stands at index 2
    // and is found at place 3.
    std::vector<int> separators;
    for (size_t i = 0; i < design.size(); ++i)
        if (design[i].Style == ButtonStyleSeparator) separators.push_back(static_cast<int>(i));
    // After "reader mode", "save", "go down", "insert picture", "edit html" and "Help".
    EXPECT_EQ(separators, (std::vector<int>{1, 6, 11, 15, 19, 22}));
    EXPECT_EQ(design[0].Key, "reader mode");
    EXPECT_EQ(design[35].Tooltip, "make Foliocrafter file  (Ctrl+F11)");

    FakeToolbar bar(0);
    bar.Buttons = design;
    SetUpMainToolbar(bar, 5);
    EXPECT_EQ(MainToolbar().Object->DefButtCount(), 36);
    EXPECT_EQ(MainToolbar().ScrollButtonIndex, 0);
    EXPECT_EQ(ButtonIndexByKey("Open", bar), 3);
    // Keys are compared with case, and 0 means not found.
    EXPECT_EQ(ButtonIndexByKey("open", bar), 0);
    // Index 4 is place 5. The stored scroll index follows the new key once LocateScrollButton has
    // run.
    bar.Buttons[4].Key = "Scroll";
    LocateScrollButton();
    EXPECT_EQ(MainToolbar().ScrollButtonIndex, 5);
    EXPECT_EQ(ButtonIndexByKey("scroll", bar), 0);
    EXPECT_EQ(ButtonIndexByKey("Scroll", FakeToolbar(0)), 0);
}

TEST_F(Toolbars, EachKeyRunsItsCommand) {
    std::vector<std::string> calls;
    for (const MainToolbarButtonDef& d : MainToolbarButtons()) {
        const std::string name = d.Run.Name;
        // The name is captured by value because it lives for one turn of the loop, while `calls`
        // is shared by reference.
        RegisterCommand(name, [&calls, name](const CommandArgs& a) {
            std::string c = name + "(";
            for (size_t i = 0; i < a.size(); ++i) c += (i ? "," : "") + a[i];
            calls.push_back(c + ")");
        });
    }
    bool empty = false;
    // Returns the variable's present value, so setting `empty` later changes the answer without a
    // new hook.
    MenuHooks().NoTextInMainWindow = [&](bool) { return empty; };
    const std::vector<std::pair<const char*, const char*>> table = {
        {"reader mode", "SwitchReaderMode(FcReader)"},
        {"Open", "Open_file()"},
        {"new file", "NewEmptyBook()"},
        {"save current", "SaveCurrentHTML()"},
        {"save", "SaveBookAsDialog()"},
        {"undo", "UndoRedo(undo)"},
        {"redo", "UndoRedo(redo)"},
        {"go up", "GoToPositionInHistory(up)"},
        {"go down", "GoToPositionInHistory(down)"},
        {"Find", "FindReplaceWbF()"},
        {"bookmarks", "BookMarksF()"},
        {"insert picture", "ShowInsertPicture()"},
        {"book cleaner", "CleanUpF()"},
        {"element browser", "ElementBrowserF()"},
        {"edit html", "ShowHtmlCodeViewer(False)"},
        {"Settings", "InputSettingsF()"},
        {"Help", "MainHelp()"},
        {"Make Kavo Reader file", "ShowMakeReaderForm()"},
        {"Make iLiad file", "ShowMakeILiadForm()"},
        {"Make Kavo Varnel file", "ShowMakeLrfForm()"},
        {"Send to Rocket", "ShowMakeRocketForm()"},
        {"make lit", "ShowMakeLitForm()"},
        {"make palm book", "ShowMakePalmForm()"},
        {"make kml", "ShowMakeHiebookForm()"},
        {"make fb2", "ShowMakeFb2Form()"},
        {"make imp-file", "ShowMakeImpForm()"},
        {"make BookImage", "ShowMakeBookImageForm()"},
        {"make EBM file", "ShowMakeFranklinForm()"},
        {"make psion file", "ShowMakePsionForm()"},
        {"make fc file", "ShowMakeFcFileForm()"},
    };
    // A button added to the toolbar without a row in the table fails here.
    ASSERT_EQ(table.size(), MainToolbarButtons().size());
    for (const auto& [key, call] : table) {
        calls.clear();
        EXPECT_TRUE(RunToolbarKey(key)) << key;
        EXPECT_EQ(calls, std::vector<std::string>{call}) << key;
    }
    calls.clear();
    // False means that no button has this key; "find" differs from "Find" by case.
    EXPECT_FALSE(RunToolbarKey("find"));
    EXPECT_FALSE(RunToolbarKey("Scroll"));
    // "Find" in an empty book: the test's message only.
    empty = true;
    // True says the key was recognised, not that its command ran: the empty book stops "Find"
    // before FindReplaceWbF, so only the bookmarks call is recorded below.
    EXPECT_TRUE(RunToolbarKey("Find"));
    EXPECT_TRUE(RunToolbarKey("bookmarks"));
    EXPECT_EQ(calls, std::vector<std::string>{"BookMarksF()"});
}

TEST_F(Toolbars, StatusPanelClicks) {
    std::vector<std::string> calls;
    for (const char* name : {"InputSettingsF", "ShowSymbolCodeMenu"})
        RegisterCommand(name, [&calls, name](const CommandArgs& a) {
            calls.push_back(std::string(name) + (a.empty() ? "" : " " + a[0]));
        });
    // With editor mode off, clicks run neither command, not even for "SymNum", which opens a menu
    // once the mode is on.
    core::Settings().EditorModeFlag = false;
    for (const char* key : {"SymNum", "TotPg", "msg", ""}) StatusPanelClick(key);
    EXPECT_TRUE(calls.empty());
    core::Settings().EditorModeFlag = true;
    StatusPanelClick("SymNum");
    StatusPanelClick("Lang");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"ShowSymbolCodeMenu", "InputSettingsF BookLanguageL"}));
}

// Opens the customise dialog on a loaded toolbar. Changes made in the dialog reach `tb` and `bar`
// at once, so tests can check all three after each step.
class Customise : public Toolbars {
  protected:
    void SetUp() override {
        Toolbars::SetUp();
        // The name SetUp declared here hides both versions in Toolbars, so each call names the
        // class.
        Toolbars::SetUp(tb, bar);
        dialog.Open();
    }
    std::vector<int32_t> Tags() const {
        std::vector<int32_t> tags;
        for (const TBListItem& i : dialog.Right) tags.push_back(i.Tag);
        return tags;
    }
    // Members are built in this order and destroyed in reverse: the dialog is made from `tb`,
    // which works on `bar`.
    FakeToolbar bar;
    ClTB tb;
    TBCustomiseLogic dialog{tb};
};

TEST_F(Customise, OpeningChangesNothing) {
    EXPECT_EQ(bar.Keys(), FakeToolbar().Keys());
    EXPECT_EQ(bar.Buttons[0].Caption, "button 1");
    // All 30 buttons are on the toolbar, so the left list offers only the separator source.
    ASSERT_EQ(dialog.Left.size(), 1u);
    EXPECT_EQ(dialog.Left[0].Text, "   Separator");
    EXPECT_EQ(dialog.Right.size(), 30u);
    EXPECT_EQ(dialog.Right[2], (TBListItem{"button 3", "key3", 103, 3}));
    EXPECT_EQ(bar.LockDepth, 0);
}

TEST_F(Customise, SeparatorSourceAddedTwiceAtTheSelectedPlace) {
    // List selections count from 0, so 2 is button 3. New items go in before it: the first
    // separator takes index 2, the second index 3, and button 3 ends at index 4.
    dialog.RightSelected = 2;
    dialog.LeftSelected = 0;
    dialog.Add();
    dialog.Add();
    EXPECT_EQ(tb.ButtCount(), 32);
    // The separator source stays in the left list after use and can be added any number of times.
    EXPECT_EQ(dialog.Left.size(), 1u);
    EXPECT_EQ(dialog.Right[2].Tag, 31);
    EXPECT_EQ(dialog.Right[3].Tag, 32);
    EXPECT_EQ(dialog.Right[4].Tag, 3);
    EXPECT_EQ(bar.Buttons[2].Style, ButtonStyleSeparator);
    EXPECT_EQ(bar.Buttons[4].Key, "key3");
    EXPECT_EQ(tb.IndexFromPosition(3), 31);
    EXPECT_EQ(tb.IndexFromPosition(4), 32);
}

TEST_F(Customise, RemoveThenResetAndDefault) {
    // Index 4 is record 5. Removing it moves it to the end of the left list and sets its position
    // to 0, so the save leaves 5 out.
    dialog.RightSelected = 4;
    dialog.Remove();
    EXPECT_EQ(dialog.Left.back().Tag, 5);
    EXPECT_EQ(bar.Count(), 29);
    EXPECT_EQ(tb.Record(5).BPosition, 0);
    ASSERT_TRUE(tb.SaveToReg());
    EXPECT_EQ(Stored("Custom Toolbar"), Sequence(1, 4) + "," + Sequence(6, 30));
    // A separator added and a button moved: Reset brings back the opening.
    dialog.LeftSelected = 0;
    dialog.RightSelected = 0;
    dialog.Add();
    // Goes back to the layout at the opening of the dialog, not to the last save: button 5 returns
    // although the save above left it out. Separator record 31 stays, but off the toolbar.
    dialog.Reset();
    EXPECT_EQ(bar.Keys(), FakeToolbar().Keys());
    EXPECT_EQ(tb.Record(31).BPosition, 0);
    ASSERT_TRUE(tb.SaveToReg());
    EXPECT_EQ(Stored("Custom Toolbar"), Sequence(1, 30));

    // Default after the flat box and the text option: design order,
    // captions, and still flat.
    dialog.SetFlat(true);
    dialog.RightSelected = 0;
    dialog.Remove();
    dialog.SetTextOption(1);
    EXPECT_TRUE(bar.Buttons[0].Caption.empty());
    dialog.Default();
    EXPECT_EQ(bar.Keys(), FakeToolbar().Keys());
    EXPECT_EQ(bar.Buttons[0].Caption, "button 1");
    EXPECT_EQ(bar.StyleValue, 1);
    EXPECT_EQ(dialog.Right.size(), 30u);
    EXPECT_EQ(bar.LockDepth, 0);
}

TEST_F(Customise, MovesKeepTheSelection) {
    // Index 3 is button 4. One step up puts it at index 2 and two steps down at index 4, with the
    // selection following it, so the order starts 1, 2, 3, 5, 4.
    dialog.RightSelected = 3;
    dialog.MoveUp();
    EXPECT_EQ(dialog.RightSelected, 2);
    EXPECT_EQ(dialog.Right[2].Tag, 4);
    EXPECT_EQ(bar.Buttons[2].Key, "key4");
    dialog.MoveDown();
    dialog.MoveDown();
    EXPECT_EQ(dialog.RightSelected, 4);
    EXPECT_EQ(Tags()[4], 4);
    // Five keys of four characters and four commas make the 24 characters compared.
    EXPECT_EQ(bar.Keys().substr(0, 24), "key1,key2,key3,key5,key4");
    // At the ends nothing moves.
    dialog.RightSelected = 0;
    dialog.MoveUp();
    dialog.RightSelected = 29;
    dialog.MoveDown();
    EXPECT_EQ(dialog.RightSelected, 29);
    EXPECT_EQ(Tags()[0], 1);
    EXPECT_EQ(Tags()[29], 30);
}

}  // namespace
