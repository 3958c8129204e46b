#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cleaner/FindReplace.h"
#include "core/FileOperations.h"
#include "kyr/EditorKeys.h"
#include "kyr/MainCommands.h"
#include "kyr/MainWindowLogic.h"
#include "kyr/ReadingPositions.h"
#include "kyr/tests/EditorViewFixture.h"

namespace {

using kyr::KyrTimer;

// The window's clock and view, recorded.
struct RecordedSide : kyr::KyrWindowSide {
    std::vector<KyrTimer> Started, Stopped;
    int Shown = 0;
    // Set by a test to play a mouse button that is still held down, as while the scroll bar is
    // dragged.
    bool Held = false;
    void StartTimer(KyrTimer t) override { Started.push_back(t); }
    void StopTimer(KyrTimer t) override { Stopped.push_back(t); }
    void ShowDocument(html::Document&) override { ++Shown; }
    bool LeftButtonHeld() override { return Held; }
};

class MainWindowLogic : public kyrtest::EditorView {
  protected:
    void SetUp() override {
        EditorView::SetUp();
        // The messages of the program go to the window registered here, so the tests can read them
        // from window.Message.
        kyr::Kyr().Editor.Window = &window;
    }
    void TearDown() override {
        kyr::EditorCommands().clear();
        EditorView::TearDown();
    }
    // A recording stand-in for every command the table names: these tests
    // check what each entry and key runs, with its argument. That every
    // command is really registered is checked through the program's real
    // start-up (KyrMainWindow.EveryCommandIsThere).
    void CountAll() {
        std::set<std::string> names;
        for (const kyr::KyrMenu& m : kyr::KyrMenus())
            for (const kyr::KyrMenuItem& i : m.Items)
                if (!i.Command.empty()) names.insert(i.Command);
        for (const kyr::KyrToolbarEntry& e : kyr::DefaultKyrToolbar())
            if (!e.Command.empty()) names.insert(e.Command);
        // These are added by name because the key tests expect them, whether or not a menu or the
        // toolbar offers them.
        for (const char* n : {"MoveCaretByCharacter", "MoveCaretByWord", "InsertSpaceAtCaret"})
            names.insert(n);
        // The name is captured by value, since the loop variable is gone by the time the command
        // runs. A run is noted as "name:argument", or as the bare name when there is no argument.
        for (const std::string& n : names)
            kyr::EditorCommands()[n] = [this, n](html::Document&, const std::string& a) {
                runs.push_back(n + (a.empty() ? "" : ":" + a));
            };
    }
    kyrtest::RecordedWindow window;
    RecordedSide side;
    std::vector<std::string> runs;
};

TEST_F(MainWindowLogic, ResizeKeepsTheLeastSizeAndPlacesBarsAndView) {
    const kyr::KyrState& k = kyr::Kyr();
    const float px = k.TwipsPerPixelX, py = k.TwipsPerPixelY;
    // Sizes are in twips, so pixels are multiplied by the twips per pixel. A window of 100 by 100
    // pixels is below the least size and is laid out as 620 by 300.
    const kyr::MainLayout small = kyr::ComputeMainLayout(100 * px, 100 * py);
    EXPECT_FLOAT_EQ(small.Width, 620 * px);
    EXPECT_FLOAT_EQ(small.Height, 300 * py);
    const float w = 900 * px, h = 700 * py;
    const kyr::MainLayout l = kyr::ComputeMainLayout(w, h);
    EXPECT_FLOAT_EQ(l.Width, w);
    // The first status panel takes what the fixed widths leave, so it grows and shrinks with the
    // window.
    EXPECT_FLOAT_EQ(l.StatusPanels[0], w - 7300);
    EXPECT_FLOAT_EQ(l.StatusPanels[1], 4000);
    EXPECT_FLOAT_EQ(l.MessagePanel, w - 130);
    const float caption = k.CaptionHeight * py;
    EXPECT_EQ(l.Status, (kyr::TwipRect{0, h - caption - 720, w + 200, 300}));
    EXPECT_FLOAT_EQ(l.StatusMsg.Top, l.Status.Top - 300);
    // The view starts 27 pixels down, under the bars. Its height gives those 27 pixels back, so
    // its lower edge stays 1000 twips above the height less the caption.
    EXPECT_EQ(l.View, (kyr::TwipRect{0, 27 * py, w - 10 * px, h - caption - 1000 - 27 * py}));
}

TEST_F(MainWindowLogic, SchemaControlsFollowTheLastButton) {
    const float px = kyr::Kyr().TwipsPerPixelX;
    // The last button may be a separator: its own width counts.
    const kyr::TwipRect separator{300 * px, 2 * px, 8 * px, 22 * px};
    const kyr::TwipRect combo{0, 0, 90 * px, 21 * px};
    const kyr::SchemaControlsPlace p = kyr::PlaceSchemaControls(separator, combo, 700 * px);
    // The separator ends at 300 + 8 = 308 pixels, and a gap of 2 puts the combo at 310. The combo
    // ends at 400, so the box starts at 402 and gets 700 - 400 - 12 = 288 pixels. The box takes
    // its height from the combo, 21, not from the separator.
    EXPECT_EQ(p.Combo, (kyr::TwipRect{310 * px, 2 * px, 90 * px, 21 * px}));
    ASSERT_TRUE(p.Box.has_value());
    EXPECT_EQ(*p.Box, (kyr::TwipRect{402 * px, 2 * px, 700 * px - 400 * px - 12 * px, 21 * px}));
    // No room: the box keeps its place.
    EXPECT_FALSE(kyr::PlaceSchemaControls(separator, combo, 405 * px).Box.has_value());
}

TEST_F(MainWindowLogic, SchemaBoxLooks) {
    const std::string schema = folder.Path() + "\\VuviderBook.xsd";
    // In namespace mode the schema file does not matter: it is missing here, yet the box has its
    // default look. The same missing file gives the warning in schema mode, until the file is
    // written below.
    EXPECT_EQ(kyr::SchemaBoxOf("namespace", schema), kyr::SchemaBoxLook{});
    EXPECT_EQ(kyr::SchemaBoxOf("schema", schema),
              (kyr::SchemaBoxLook{kyr::SchemaMissingWarning, true, true, true}));
    core::WriteWholeFile(schema, "<xs:schema/>");
    EXPECT_EQ(kyr::SchemaBoxOf("schema", schema),
              (kyr::SchemaBoxLook{"VuviderBook.xsd", false, false, true}));
    kyr::Kyr().Settings.ValidationMode = "namespace";
    // A refused file must leave the validation mode as it was. An accepted one switches the mode
    // to "schema" and stores the path. The extension is compared without regard to case, and the
    // test never creates My.XSD, so the name alone decides.
    EXPECT_FALSE(kyr::SetSchemaFile(folder.Path() + "\\readme.txt"));
    EXPECT_EQ(kyr::Kyr().Settings.ValidationMode, "namespace");
    EXPECT_TRUE(kyr::SetSchemaFile(folder.Path() + "\\My.XSD"));
    EXPECT_EQ(kyr::Kyr().Settings.ValidationMode, "schema");
    EXPECT_EQ(kyr::Kyr().Settings.SchemaPath, folder.Path() + "\\My.XSD");
}

// Every menu, pop-up and toolbar entry runs its command once, with its argument.
TEST_F(MainWindowLogic, EveryEntryRunsItsCommandOnce) {
    CountAll();
    for (const kyr::KyrMenu& m : kyr::KyrMenus())
        for (const kyr::KyrMenuItem& i : m.Items) {
            // Entries without a command have nothing to run and are passed over.
            if (i.Command.empty()) continue;
            runs.clear();
            EXPECT_TRUE(kyr::RunKyrCommand(i.Command, i.Argument)) << i.Name;
            // Exactly one run is required before runs[0] is read; none would make that access
            // invalid, and two would mean that the command ran twice.
            ASSERT_EQ(runs.size(), 1u) << i.Name;
            EXPECT_EQ(runs[0], i.Command + (i.Argument.empty() ? "" : ":" + i.Argument));
        }
    int buttons = 0;
    for (const kyr::KyrToolbarEntry& e : kyr::DefaultKyrToolbar()) {
        if (e.Key.empty()) continue;
        ++buttons;
        runs.clear();
        EXPECT_TRUE(kyr::RunKyrToolbarKey(e.Key)) << e.Key;
        EXPECT_EQ(runs.size(), 1u) << e.Key;
    }
    // The toolbar has 25 entries, of which 19 have a key; the 6 without one are skipped above.
    // Adding or removing a button means changing both numbers.
    EXPECT_EQ(buttons, 19);
    EXPECT_EQ(kyr::DefaultKyrToolbar().size(), 25u);
    runs.clear();
    EXPECT_FALSE(kyr::RunKyrToolbarKey("Validate"));  // keys compare exactly
    EXPECT_TRUE(runs.empty());
}

TEST_F(MainWindowLogic, MenusAndTooltipsAsTheUserSeesThem) {
    std::map<std::string, const kyr::KyrMenuItem*> items;
    // Items are found by name, so the names looked up below must exist: an unknown one would give
    // a null pointer. Were a name used twice, the later item would be the one checked.
    for (const kyr::KyrMenu& m : kyr::KyrMenus())
        for (const kyr::KyrMenuItem& i : m.Items) items[i.Name] = &i;
    EXPECT_EQ(kyr::KyrMenus().size(), 8u);
    EXPECT_EQ(items["uValidate"]->Accelerator, "F8");
    // The Edit menu's "delete" shows its key as the other items show theirs.
    EXPECT_EQ(items["uDelete"]->Caption + "\t" + items["uDelete"]->Accelerator, "delete\tDel");
    EXPECT_EQ(items["Ed1_Delete"]->Caption, "delete (Del)");
    EXPECT_EQ(items["uLoadNewSchema"]->Caption, "load new shema");
    // Captions are compared to the character: the menu item has two spaces before "(Tab)", the
    // pop-up item has one.
    EXPECT_EQ(items["uRightShift"]->Caption, "right shift  (Tab)");
    EXPECT_EQ(items["Ed_RightShift"]->Caption, "right shift (Tab)");
    EXPECT_TRUE(items["uPasteFromClipboard"]->Hidden);
    EXPECT_TRUE(items["Ed_GoToLink"]->Off);
    EXPECT_TRUE(items["uShowBinaryList"]->Off);
    EXPECT_EQ(kyr::FindKyrToolbarEntry("save as")->Tooltip, "save as  (F5)");
    EXPECT_EQ(kyr::FindKyrToolbarEntry("read in hr")->Tooltip, "read in Haali reader (F11)");
}

TEST_F(MainWindowLogic, UnregisteredCommandSaysSo) {
    // CountAll is not called here, so the command has no entry in the table. The call must return
    // false and tell the user, not fail silently.
    EXPECT_FALSE(kyr::RunKyrCommand("ShowBookCleaner", ""));
    EXPECT_EQ(window.Message, kyr::NotAvailableYet);
}

// The keys the editor's keydown takes: each runs its command once; a key
// without a landed command is the engine's.
TEST_F(MainWindowLogic, KeyCodesRunTheirCommandOnce) {
    struct Case {
        int Code;
        bool Ctrl, Shift;
        std::string Run;
    };
    // The modifiers choose the command as well as the argument: code 39 moves by a character to
    // the right, and with Ctrl by a word. Shift with 37 runs the same command as the plain key
    // would, and 123 ignores both modifiers.
    const Case cases[] = {{123, false, false, "LoadNewFbSchema_Dialog"},
                          {123, true, true, "LoadNewFbSchema_Dialog"},
                          {37, false, true, "MoveCaretByCharacter:left"},
                          {39, false, false, "MoveCaretByCharacter:right"},
                          {39, true, false, "MoveCaretByWord:right"},
                          {37, true, false, "MoveCaretByWord:left"},
                          {32, false, false, "InsertSpaceAtCaret"},
                          {32, true, false, "InsertSpaceAtCaret:ctrl"},
                          {115, false, false, "SaveFb2File"},
                          {114, false, false, "LoadNewFbFile_Dialog"},
                          {9, false, false, "ShiftNodesRight"},
                          {'Z', true, false, "UndoEdits"},
                          {'H', true, false, "PasteClipboardHtml"}};
    CountAll();
    for (const Case& c : cases) {
        runs.clear();
        // The flag between Ctrl and Shift has no field in the table and stays false in these
        // cases.
        kyr::FileDocKeyDown(doc, c.Code, c.Ctrl, false, c.Shift);
        ASSERT_EQ(runs.size(), 1u) << c.Code;
        EXPECT_EQ(runs[0], c.Run) << c.Code;
    }
    // With the table emptied, the handler returns false, which is how it leaves a key to the
    // engine.
    kyr::EditorCommands().clear();
    EXPECT_FALSE(kyr::FileDocKeyDown(doc, 37, false, false, false));
    EXPECT_FALSE(kyr::FileDocKeyDown(doc, 32, false, false, false));
}

// F3 and F4 are the find window's while it is open, else open and save.
TEST_F(MainWindowLogic, FindKeysOnlyWhileTheFindWindowIsOpen) {
    struct Case {
        bool Open;
        int Code;
        bool Ctrl;
        std::string Run;
    };
    // The last row shows that an open find window takes the two find keys but lets 123 through to
    // its usual command.
    const Case cases[] = {{false, 114, false, "LoadNewFbFile_Dialog"},
                          {false, 115, false, "SaveFb2File"},
                          {true, 114, false, "HandleFindReplaceKeys:114"},
                          {true, 115, false, "HandleFindReplaceKeys:115"},
                          {true, 123, false, "LoadNewFbSchema_Dialog"}};
    CountAll();
    kyr::EditorCommands()["HandleFindReplaceKeys"] = [this](html::Document&, const std::string& a) {
        runs.push_back("HandleFindReplaceKeys:" + a);
    };
    for (const Case& c : cases) {
        cleaner::FindState().FindWindowOpen = c.Open;
        runs.clear();
        kyr::FileDocKeyDown(doc, c.Code, c.Ctrl, false, false);
        ASSERT_EQ(runs.size(), 1u) << c.Code;
        EXPECT_EQ(runs[0], c.Run) << c.Open << " " << c.Code;
    }
    // The find state is shared and outlives the fixture, so an open flag left behind would
    // redirect F3 and F4 in later tests.
    cleaner::FindState().FindWindowOpen = false;
}

TEST_F(MainWindowLogic, FileAndToolsMenuEnabling) {
    kyr::KyrState& k = kyr::Kyr();
    k.Settings.LastFile = "";
    EXPECT_FALSE(kyr::OpenLastFileEnabled());
    // A remembered name is not enough: the menu item stays off until the file exists on disk.
    k.Settings.LastFile = folder.Path() + "\\gone.fb2";
    EXPECT_FALSE(kyr::OpenLastFileEnabled());
    core::WriteWholeFile(k.Settings.LastFile, "x");
    EXPECT_TRUE(kyr::OpenLastFileEnabled());
    k.BinaryPart = "";
    // With no binary part and no folder of extracted images the three items are off; once both are
    // there, they are on.
    core::FileOperation(core::FaDeleteFolderTree, k.ExtractedImagesFolder);
    EXPECT_EQ(kyr::ToolsMenuState(), kyr::ToolsMenuEnabling{});
    k.BinaryPart = "<binary id=\"a\">AAAA</binary>";
    core::MakeDir(k.ExtractedImagesFolder);
    EXPECT_EQ(kyr::ToolsMenuState(), (kyr::ToolsMenuEnabling{true, true, true}));
}

TEST_F(MainWindowLogic, SaveAsAddsTheExtensionToABareName) {
    EXPECT_EQ(kyr::SaveAsTarget("C:\\x\\book"), "C:\\x\\book.fb2");
    // The dot in the folder name "x.y" must not pass for an extension, so only the part after the
    // last backslash counts. An empty name stays empty and does not become ".fb2".
    EXPECT_EQ(kyr::SaveAsTarget("C:\\x.y\\book"), "C:\\x.y\\book.fb2");
    EXPECT_EQ(kyr::SaveAsTarget("C:\\x\\book.fb2"), "C:\\x\\book.fb2");
    EXPECT_EQ(kyr::SaveAsTarget(""), "");
}

// Navigation: the blank and welcome pages pass; a dropped book loads 200 ms
// later; a text file is rejected and reported.
TEST_F(MainWindowLogic, NavigationHandlers) {
    kyr::KyrState& k = kyr::Kyr();
    kyr::KyrMainEvents events(side);
    // Starts as true so that the handler has to set it to false for its own pages; an untouched
    // flag would fail the check.
    bool cancel = true;
    core::WriteWholeFile(k.EmptyPageFile, "<HTML></HTML>");
    events.BeforeNavigate(k.EmptyPageFile, cancel);
    EXPECT_FALSE(cancel);
    events.BeforeNavigate(k.WelcomeFile, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(side.Started.empty());

    const std::string book = Fixture("linked.fb2");
    k.LoadPending = false;
    // The browser's own navigation is cancelled and a timer started in its place. Nothing is
    // loaded until that timer fires, which the Tick below stands for.
    events.BeforeNavigate(book, cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(side.Started, std::vector<KyrTimer>{KyrTimer::WBDrop});
    EXPECT_EQ(kyr::KyrTimerInterval(KyrTimer::WBDrop), 200);
    EXPECT_TRUE(loaded.empty());
    events.Tick(KyrTimer::WBDrop, doc);
    EXPECT_EQ(loaded, std::vector<std::string>{book});

    const std::string text = folder.Path() + "\\notes.txt";
    core::WriteWholeFile(text, "x");
    events.BeforeNavigate(text, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(window.Message, "file loading error: not allowed file extension");
    // A rejected file must not stay marked as pending, or a later tick could try to load it.
    EXPECT_FALSE(k.LoadPending);
}

// After a failed " -V" the book is validated once more, without the
// "document complete" sound.
TEST_F(MainWindowLogic, FailedCommandLineValidationValidatesAgain) {
    CountAll();
    kyr::KyrState& k = kyr::Kyr();
    kyr::KyrMainEvents events(side);
    k.CommandLineValidation = true;
    // Sounds are on, so the silence checked below comes from the pending validation and not from
    // the setting.
    k.Settings.Sounds = 1;
    // The document must show the current view file and be in design mode to count as a book that
    // is ready; the assignment inside the call gives both sides the same path.
    doc.SetUrl(k.CurrentViewFile = folder.Path() + "\\Kyr Dozevi\\Temp\\view1.htm");
    doc.SetDesignMode("On");
    events.ReadyStateChange(doc);
    EXPECT_EQ(side.Started, std::vector<KyrTimer>{KyrTimer::Validate});
    EXPECT_TRUE(sounds.empty());
    EXPECT_NE(window.Message, "document complete");
    // The flag is used up at the first ready state. That is why the second call further down is
    // treated as an ordinary load, with its message and sound.
    EXPECT_FALSE(k.CommandLineValidation);
    events.Tick(KyrTimer::Validate, doc);
    EXPECT_EQ(runs, std::vector<std::string>{"ValidateFb2Document"});

    // An ordinary load says so and plays its sound.
    events.ReadyStateChange(doc);
    EXPECT_EQ(window.Message, "document complete");
    EXPECT_EQ(sounds, std::vector<std::string>{"DocComplete.wav"});
}

// A triple click selects the double-clicked word without its blanks.
TEST_F(MainWindowLogic, TripleClickTrimsTheWord) {
    // The range is changed in place: a blank goes from the end here and from the start below, and
    // a word without blanks keeps its bounds.
    html::TextRange r = Found("first ");
    kyr::TrimRangeBlanks(r);
    EXPECT_EQ(r.Text(), "first");
    html::TextRange lead = Found(" here");
    kyr::TrimRangeBlanks(lead);
    EXPECT_EQ(lead.Text(), "here");
    html::TextRange inner = Found("abc");
    kyr::TrimRangeBlanks(inner);
    EXPECT_EQ(inner.Text(), "abc");
}

}  // namespace

namespace {

// The places where reading came to rest: a ready book view starts the
// history, a scroll that ends records its place, "previous position" and
// "next position" go back and forth (the scroll they make records nothing),
// beeping at either end; a new place drops the ones ahead, as a browser's
// history does. The table registers the commands of both.
TEST_F(MainWindowLogic, ReadingPlacesAreRememberedAndGoneThrough) {
    std::string book = kyrtest::SmallBook;
    std::string lines;
    // The 400 added paragraphs make the page tall enough to scroll to 3000; on a short page the
    // position would be cut to the page's end.
    for (int i = 0; i < 400; ++i) lines += "<p>line " + std::to_string(i) + "</p>";
    book.insert(book.find("<p>abc</p>"), lines);
    LoadBook(book);
    kyr::RegisterMainCommands();
    kyr::KyrMainEvents events(side);
    // Needed before the ready state is reported, as in the validation test above; this is what
    // records the first place, 0.
    doc.SetDesignMode("On");
    events.ReadyStateChange(doc);
    html::Window& view = doc.GetWindow();
    // A place is recorded when the scroll timer fires, not at the scroll event, so the helper does
    // both to play a scroll that came to rest.
    auto scrollTo = [&](int y) {
        view.ScrollTo(0, y);
        events.Scroll();
        events.Tick(KyrTimer::Scroll, doc);
    };
    // The jump is followed by the same event and tick a real scroll would cause. Were they
    // recorded, the steps back and forth below would not find the places they expect.
    auto go = [&](const char* direction) {
        kyr::GoToPositionInHistory(doc, direction);
        events.Scroll();
        events.Tick(KyrTimer::Scroll, doc);
        return doc.Body()->ScrollTop();
    };
    scrollTo(1000);
    scrollTo(1000);  // no move: nothing new
    scrollTo(2000);
    // The history is now 0, 1000, 2000, with 2000 current. Two steps up reach 0; a third stays
    // there and beeps. The way down ends at 2000 in the same manner.
    EXPECT_EQ(go("up"), 1000);
    EXPECT_EQ(go("up"), 0);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(go("up"), 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(go("down"), 1000);
    EXPECT_EQ(go("down"), 2000);
    EXPECT_EQ(go("down"), 2000);
    EXPECT_EQ(beeps, 2);
    // Back one place, then a new one: the place ahead goes.
    EXPECT_EQ(go("up"), 1000);
    // From 1000 the new place replaces 2000 ahead, so the history is 0, 1000, 3000. "down"
    // therefore stays at 3000 and gives the third beep.
    scrollTo(3000);
    EXPECT_EQ(go("down"), 3000);
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(go("up"), 1000);
    EXPECT_EQ(go("up"), 0);
    // A scroll while the scroll bar is still held is taken once it is let go.
    side.Held = true;
    view.ScrollTo(0, 500);
    events.Scroll();
    events.Tick(KyrTimer::Scroll, doc);
    side.Held = false;
    events.Tick(KyrTimer::Scroll, doc);
    EXPECT_EQ(go("up"), 0);
    EXPECT_EQ(go("down"), 500);
    // The steps above call the function directly; this checks that the names are in the command
    // table as well, put there by RegisterMainCommands.
    for (const char* command : {"GoToPositionInHistory", "RepaintSelectedNodes"})
        EXPECT_TRUE(kyr::KyrCommandAvailable(command)) << command;
}

}  // namespace
