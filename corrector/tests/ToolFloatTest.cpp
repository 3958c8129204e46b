/*
 * Drives the corrector's floating toolbar without a real window. A fake window records what it is
 * told to show, a maker hands out such windows, and recorders stand in for the commands behind the
 * buttons. A click thus goes from the button's key through the button table to a recorder, or
 * straight to the window's own handling for the selection mode. Settings, globals and registered
 * commands are shared state, so the fixture fills them before each test and removes the window,
 * the maker and the commands afterwards, in that order.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/CoreState.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "corrector/CorrectorState.h"
#include "corrector/FloatButtons.h"
#include "corrector/TableOfContents.h"
#include "corrector/ToolFloat.h"
#include "corrector/tests/CorrectorBook.h"
#include "mainwin/Commands.h"

namespace corrector {
namespace {

using Call = std::vector<std::string>;

// The window as the corrector drives it: what its buttons and box show.
class FakeToolFloat : public ToolFloatWindow {
  public:
    void SetElementName(const std::string& text) override { name = text; }
    std::string ElementName() const override { return name; }
    void SetSelectionModeButton(bool pressed, const std::string& tooltip) override {
        selectPressed = pressed;
        selectTooltip = tooltip;
    }
    void SetScrollButton(int picture, bool pressed) override {
        scrollPicture = picture;
        scrollPressed = pressed;
    }
    void SetContentsButton(int image, const std::string& tooltip) override {
        tocImage = image;
        tocTooltip = tooltip;
    }
    void Arrange() override { ++arranged; }
    core::PixelRect Rect() const override { return rect; }
    void MoveTo(const core::PixelRect& place) override { rect = place; }
    void SetVisible(bool v) override { visible = v; }
    void TakeFocus() override { ++focused; }
    // Only marks the window. The object lives on in the maker's list, so a test can still look at
    // a window the toolbar has let go of.
    void Release() override { released = true; }

    std::string name = "old", selectTooltip, tocTooltip;
    bool selectPressed = false, scrollPressed = false, visible = true, released = false;
    int scrollPicture = 0, tocImage = 0, arranged = 0, focused = 0;
    // Placed to overhang on purpose: left 950 plus width 91 is 1041, past the screen width of 1000
    // that SetUp gives.
    core::PixelRect rect{950, 40, 91, 500};
};

// Owns each window it makes for as long as the fixture lives and gives out plain pointers. The
// pointers stay valid when the list grows, because the list holds unique_ptrs and not the windows
// themselves.
class Maker : public ToolFloatMaker {
  public:
    ToolFloatWindow* Make(bool owned) override {
        // Keeps the order of the calls, so a test can see how often a window was made and whether
        // each was owned.
        ownedAtMake.push_back(owned);
        windows.push_back(std::make_unique<FakeToolFloat>());
        return windows.back().get();
    }
    // Valid only after at least one Make; on an empty list back() is undefined.
    FakeToolFloat* Last() { return windows.back().get(); }
    std::vector<std::unique_ptr<FakeToolFloat>> windows;
    std::vector<bool> ownedAtMake;
};

class ToolFloatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Settings keep the toolbar's place in twips while the window works in pixels, so with 15
        // a left of 950 pixels is stored as 14250.
        core::Globals().TwipsPerPixelX = core::Globals().TwipsPerPixelY = 15;
        core::Globals().ScreenWidthPixels = 1000;
        SetToolFloatMaker(&maker);
        // Every button's command, recorded with its arguments.
        for (FloatToolbar bar : {FloatToolbar::Correct, FloatToolbar::Format, FloatToolbar::UpDown,
                                 FloatToolbar::Ebooks})
            for (const FloatButton& b : FloatButtons(bar))
                if (!b.Command.empty()) Record(b.Command);
    }
    void Record(const std::string& name) {
        mainwin::RegisterCommand(name, [this, name](const mainwin::CommandArgs& args) {
            Call c{name};
            c.insert(c.end(), args.begin(), args.end());
            calls.push_back(c);
            if (name == "ToggleScrollType")
                core::Settings().ScrollType = core::Settings().ScrollType == "BR" ? "MS" : "BR";
        });
    }
    void TearDown() override {
        // Comes first, while the maker and its windows still exist, since unloading reads the
        // window's place and releases it.
        UnloadToolFloat();
        SetToolFloatMaker(nullptr);
        mainwin::ClearCommands();
    }
    // Showing always loads a new window, so the last one made is the one now open; a pointer from
    // an earlier call refers to a released window.
    FakeToolFloat* Open() {
        ShowCorrectorToolbar();
        return maker.Last();
    }

    testing::CorrectorBook book{
        "<SPAN id=title><DIV align=center><FONT color=#001950>One</FONT></DIV></SPAN>" +
        testing::Para("one")};
    Maker maker;
    std::vector<Call> calls;
};

// A button, given by toolbar and key, and the full command call that one click on it must produce.
struct Press {
    FloatToolbar Bar;
    const char* Key;
    Call Recorded;
};

TEST_F(ToolFloatTest, EveryButtonRunsItsCommandWithTheMenusArguments) {
    // A fixed folder, so that the two help paths in the table can be written out in full.
    core::Core().ProgramFolder = "/fc";
    // Covers 53 of the 54 buttons. The one left out is "click select", which runs no command and
    // has its own test.
    const Press presses[] = {
        {FloatToolbar::Correct, "delete", {"DeleteSelectedContent", "True", "False"}},
        {FloatToolbar::Correct, "copy as text", {"CopySelectionAsText"}},
        {FloatToolbar::Correct, "left words shift", {"ShiftSelectedWords", "left"}},
        {FloatToolbar::Correct, "author title", {"ExchangeBookAuthorAndTitle"}},
        {FloatToolbar::Correct, "capital author", {"CapitalizeElements", "book author"}},
        {FloatToolbar::Correct, "capital book title", {"CapitalizeElements", "book title"}},
        {FloatToolbar::Correct, "capital titles", {"CapitalizeElements", "titles"}},
        {FloatToolbar::Correct, "capital subtitles", {"CapitalizeElements", "subtitles"}},
        {FloatToolbar::Correct, "sub to titles", {"ConvertSubtitlesToTitles"}},
        {FloatToolbar::Correct, "titles to sub", {"ConvertTitlesToSubtitles"}},
        {FloatToolbar::Correct, "insert contents", {"ToggleTableOfContents", "-1"}},
        {FloatToolbar::Correct, "move element down", {"MoveElementDown"}},
        {FloatToolbar::Correct, "move element up", {"MoveElementUp"}},
        {FloatToolbar::Correct, "break before", {"BreakElement", "before", "False"}},
        {FloatToolbar::Correct, "break after", {"BreakElement", "after", "False"}},
        {FloatToolbar::Correct, "break before and after", {"BreakElementBeforeAndAfter"}},
        {FloatToolbar::Correct, "insert page break", {"InsertPageBreak"}},
        {FloatToolbar::Correct, "insert all page breaks", {"InsertAllPageBreaks"}},
        {FloatToolbar::Correct, "remove all page breaks", {"RemoveAllPageBreaks"}},
        {FloatToolbar::Correct, "Fb2 section editor", {"Fb2SectionEditorF"}},
        {FloatToolbar::Format,
         "book author",
         {"FormatSelectionAs", "book author", "False", "False", "False", "False"}},
        {FloatToolbar::Format,
         "book title",
         {"FormatSelectionAs", "book title", "False", "False", "False", "False"}},
        {FloatToolbar::Format,
         "title",
         {"FormatSelectionAs", "title", "False", "False", "False", "False"}},
        {FloatToolbar::Format,
         "subtitle",
         {"FormatSelectionAs", "subtitle", "False", "False", "False", "False"}},
        {FloatToolbar::Format,
         "paragraph",
         {"FormatSelectionAs", "paragraph", "False", "False", "False", "False"}},
        {FloatToolbar::Format,
         "epigraph",
         {"FormatSelectionAs", "epigraph", "False", "False", "False", "False"}},
        {FloatToolbar::Format,
         "verse",
         {"FormatSelectionAs", "verse", "False", "False", "False", "False"}},
        {FloatToolbar::Format,
         "txtaut",
         {"FormatSelectionAs", "txtaut", "False", "False", "False", "False"}},
        {FloatToolbar::Format, "bold", {"FormatSelectedText", "bold"}},
        {FloatToolbar::Format, "italic", {"FormatSelectedText", "italic"}},
        {FloatToolbar::Format, "upper case", {"FormatSelectedText", "upper case"}},
        {FloatToolbar::Format, "lower case", {"FormatSelectedText", "lower case"}},
        {FloatToolbar::Format, "superscript", {"FormatSelectedText", "superscript"}},
        {FloatToolbar::Format, "subscript", {"FormatSelectedText", "subscript"}},
        {FloatToolbar::UpDown, "Scroll", {"ToggleScrollType"}},
        {FloatToolbar::UpDown, "go up", {"GoToPositionInHistory", "up"}},
        {FloatToolbar::UpDown, "go down", {"GoToPositionInHistory", "down"}},
        {FloatToolbar::UpDown, "undo", {"UndoRedo", "undo"}},
        {FloatToolbar::UpDown, "redo", {"UndoRedo", "redo"}},
        {FloatToolbar::UpDown, "Settings", {"InputSettingsF"}},
        {FloatToolbar::UpDown, "book info", {"BookInfo"}},
        {FloatToolbar::UpDown,
         "help",
         {"Show_CurrentHelp", "/fc\\help\\BookCorrectorHelpRus.htm",
          "/fc\\help\\BookCorrectorHelpEng.htm", "Book Corrector Help", "0", "0", "0", "0", "",
          "False"}},
        {FloatToolbar::Ebooks, "Make Kavo Varnel file", {"ShowMakeLrfForm"}},
        {FloatToolbar::Ebooks, "Send to Rocket", {"ShowMakeRocketForm"}},
        {FloatToolbar::Ebooks, "make lit", {"ShowMakeLitForm"}},
        {FloatToolbar::Ebooks, "make palm book", {"ShowMakePalmForm"}},
        {FloatToolbar::Ebooks, "make kml", {"ShowMakeHiebookForm"}},
        {FloatToolbar::Ebooks, "make fb2", {"ShowMakeFb2Form"}},
        {FloatToolbar::Ebooks, "make imp-file", {"ShowMakeImpForm"}},
        {FloatToolbar::Ebooks, "make BookImage", {"ShowMakeBookImageForm"}},
        {FloatToolbar::Ebooks, "make EBM file", {"ShowMakeFranklinForm"}},
        {FloatToolbar::Ebooks, "make psion file", {"ShowMakePsionForm"}},
        {FloatToolbar::Ebooks, "make fc file", {"ShowMakeFcFileForm"}},
    };
    Open();
    for (const Press& p : presses) {
        calls.clear();
        ClickFloatButton(p.Bar, p.Key, false);
        // The whole list is compared, so a click that ran its command twice, or ran another one as
        // well, fails too.
        EXPECT_EQ(calls, std::vector<Call>{p.Recorded}) << p.Key;
    }
    calls.clear();
    // Keys compare exactly; a key of another toolbar is no button here.
    for (const char* key : {"Title", "title ", "", "click  select"})
        ClickFloatButton(FloatToolbar::Format, key, true);
    // "title" is a real key, but on the Format toolbar; the lookup must stay within the toolbar
    // that was clicked.
    ClickFloatButton(FloatToolbar::Correct, "title", true);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ToolFloatTest, TablesHoldTheDesignButtonsAndGreyWhatIsNotRegistered) {
    EXPECT_EQ(FloatButtons(FloatToolbar::Correct).size(), 21u);
    EXPECT_EQ(FloatButtons(FloatToolbar::Format).size(), 14u);
    EXPECT_EQ(FloatButtons(FloatToolbar::UpDown).size(), 8u);
    EXPECT_EQ(FloatButtons(FloatToolbar::Ebooks).size(), 11u);
    // TocButtonIndex counts from 1 and the table from 0, hence the subtraction.
    const FloatButton& toc = FloatButtons(FloatToolbar::Correct)[TocButtonIndex - 1];
    EXPECT_EQ(toc.Key, "insert contents");
    EXPECT_EQ(toc.Picture, TocInsertImage);
    EXPECT_EQ(FloatButtons(FloatToolbar::Correct)[16].Tooltip,
              "nsert line breaks before and after selection");
    // SetUp registered a command for every button that names one, so after this removal "book
    // info" has to be the only grey button on its toolbar.
    mainwin::UnregisterCommand("BookInfo");
    for (const FloatButton& b : FloatButtons(FloatToolbar::UpDown))
        EXPECT_EQ(FloatButtonEnabled(b), b.Key != "book info") << b.Key;
    // "click select" is the window's own.
    EXPECT_TRUE(FloatButtonEnabled(FloatButtons(FloatToolbar::Correct)[0]));
}

TEST_F(ToolFloatTest, ClickSelectTwiceRestoresTheModeAndTheTooltip) {
    FakeToolFloat* w = Open();
    EXPECT_EQ(w->selectTooltip, "simple mouse selection");
    // The last argument is the button's new pressed state, and the mode follows it: true turns the
    // advanced selection on and false turns it off.
    ClickFloatButton(FloatToolbar::Correct, "click select", true);
    EXPECT_TRUE(core::Settings().MouseSelectionMode);
    EXPECT_TRUE(w->selectPressed);
    EXPECT_EQ(w->selectTooltip, "advanced mouse selection");
    ClickFloatButton(FloatToolbar::Correct, "click select", false);
    EXPECT_FALSE(core::Settings().MouseSelectionMode);
    EXPECT_FALSE(w->selectPressed);
    EXPECT_EQ(w->selectTooltip, "simple mouse selection");
    // The recorders saw nothing, so the mode was switched by the toolbar itself and not through a
    // registered command.
    EXPECT_TRUE(calls.empty());
}

TEST_F(ToolFloatTest, TheScrollButtonFollowsTheScrollType) {
    // Set before opening, because the window takes its first picture from it: "BR" gives picture 1
    // not pressed, "MS" picture 2 pressed.
    core::Settings().ScrollType = "BR";
    FakeToolFloat* w = Open();
    EXPECT_EQ(w->scrollPicture, 1);
    EXPECT_FALSE(w->scrollPressed);
    // The click passes false and the button still ends up pressed. Its look comes from the scroll
    // type after the command has run, not from the state handed in.
    ClickFloatButton(FloatToolbar::UpDown, "Scroll", false);
    EXPECT_EQ(w->scrollPicture, 2);
    EXPECT_TRUE(w->scrollPressed);
    EXPECT_EQ(w->focused, 1);
    // Changed from the main window in between: the next refresh shows it.
    core::Settings().ScrollType = "BR";
    // Despite its name this also redraws the scroll button, which the next check depends on.
    RefreshSelectionModeButtons();
    EXPECT_EQ(w->scrollPicture, 1);
    ClickFloatButton(FloatToolbar::UpDown, "Scroll", true);
    EXPECT_EQ(w->scrollPicture, 2);
}

TEST_F(ToolFloatTest, ResetAfterALoadOnlyWhileTheWindowIsOpen) {
    // With a table of contents in the book, the contents button has to offer deleting it after the
    // reset.
    BuildTableOfContents(book.doc, 0);
    ASSERT_TRUE(TocExists(book.doc));
    core::Settings().ScrollType = "BR";
    book.window.panels["SymNum"] = "12";
    Corrector().SelectedElementIndex = 7;
    // This flag decides whether the reset does anything. The panel text and the element index set
    // above must both survive the call.
    core::Settings().CorrectorToolbarOpen = false;
    ResetCorrectorToolbar();
    EXPECT_EQ(book.window.panels["SymNum"], "12");
    EXPECT_EQ(Corrector().SelectedElementIndex, 7);

    FakeToolFloat* w = Open();
    w->name = "title";
    // Changed after opening, when the window already shows picture 1 for "BR", so picture 2 below
    // can only come from the reset.
    core::Settings().ScrollType = "MS";
    ResetCorrectorToolbar();
    EXPECT_EQ(book.window.panels["SymNum"], "");
    EXPECT_EQ(w->name, "");
    EXPECT_EQ(Corrector().SelectedElementIndex, 0);
    EXPECT_EQ(w->scrollPicture, 2);
    EXPECT_EQ(w->tocImage, TocDeleteImage);
    EXPECT_EQ(w->tocTooltip, "delete TOC");
}

TEST_F(ToolFloatTest, ShowingLoadsAnewAndUnloadingKeepsThePlaceInsideTheScreen) {
    // Opening must clear this: the toolbar always comes up expanded, whatever was stored.
    core::Settings().CorrectorToolbarShrunk = true;
    FakeToolFloat* first = Open();
    EXPECT_FALSE(core::Settings().CorrectorToolbarShrunk);
    EXPECT_TRUE(core::Settings().CorrectorToolbarOpen);
    EXPECT_EQ(first->arranged, 1);
    EXPECT_EQ(LoadedToolFloat(), first);
    // Opening again while a window is loaded releases the old window and loads another; it does
    // not reuse the first.
    FakeToolFloat* second = Open();
    EXPECT_TRUE(first->released);
    EXPECT_EQ(LoadedToolFloat(), second);

    // Beyond the screen's right edge: the stored left is pulled back.
    UnloadToolFloat();
    EXPECT_TRUE(second->released);
    EXPECT_EQ(LoadedToolFloat(), nullptr);
    EXPECT_FALSE(core::Settings().CorrectorToolbarOpen);
    // The left is limited to screen width less window width, 1000 - 91 = 909 pixels or 13635
    // twips, where the window's real left would give 14250. The top, 40 pixels, is stored
    // unchanged as 600.
    EXPECT_FLOAT_EQ(core::Settings().CorrectorToolbarLeft, (1000 - 91) * 15);
    EXPECT_FLOAT_EQ(core::Settings().CorrectorToolbarTop, 40 * 15);
    // Without a window nothing is stored again.
    core::Settings().CorrectorToolbarLeft = 1;
    // The 1 is a marker: a second unload that stored the place again would overwrite it.
    UnloadToolFloat();
    EXPECT_FLOAT_EQ(core::Settings().CorrectorToolbarLeft, 1);
}

// Shrinking stores the true left of 950 pixels, 14250 twips, where unloading would pull it back to
// 909. The same window stays in use: its arrange count reaches 3, once for opening and once for
// each of the two switches.
TEST_F(ToolFloatTest, ShrinkExpandKeepsThePositionWithoutTheScreenLimit) {
    FakeToolFloat* w = Open();
    ShrinkExpand();
    EXPECT_TRUE(core::Settings().CorrectorToolbarShrunk);
    EXPECT_FLOAT_EQ(core::Settings().CorrectorToolbarLeft, 950 * 15);
    ShrinkExpand();
    EXPECT_FALSE(core::Settings().CorrectorToolbarShrunk);
    EXPECT_EQ(w->arranged, 3);
}

// The window opens owned by the main window; "put on top" frees it and owns it again.
TEST_F(ToolFloatTest, PutOnTopShowsTheWindowAgainOwnedOrFree) {
    Open();
    ToggleOnTop();
    ToggleOnTop();
    // Three windows for three calls: changing the owner makes a new window each time and does not
    // alter the open one. The second switch ends where the toolbar began, owned.
    EXPECT_EQ(maker.ownedAtMake, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(core::Form1().CorrectorToolbarOwned);
}

TEST_F(ToolFloatTest, OnlyTheStoredFiveSurviveASaveAndRestore) {
    // A reference to the shared settings, not a copy. The checks after the restore read the
    // decoded values through it.
    core::SettingsState& s = core::Settings();
    s.CorrectorToolbarOpen = false;
    s.CorrectorToolbarShrunk = true;
    s.CorrectorToolbarLeft = 1234;
    s.CorrectorToolbarTop = 567;
    s.MouseSelectionMode = true;
    // This and the two corrector flags below are not part of the stored record. They are set to
    // the opposite of their start values, so finding them true at the end shows that the resets
    // restored them.
    core::Form1().CorrectorToolbarOwned = false;
    Corrector().CorrectorToolbarFollowsMain = false;
    Corrector().CorrectorToolbarInsideScreen = false;
    s.Recent.resize(1);
    const std::string stored = core::EncodeSettingsRecord(s);

    // The next program start.
    core::ResetSettings();
    core::ResetForm1();
    ResetCorrector();
    // Decoding fills the settings that were just reset, so the toolbar values checked below come
    // from the record and not from the earlier assignments.
    ASSERT_TRUE(core::DecodeSettingsRecord(stored, core::Settings()));
    EXPECT_FALSE(s.CorrectorToolbarOpen);
    EXPECT_TRUE(s.CorrectorToolbarShrunk);
    EXPECT_FLOAT_EQ(s.CorrectorToolbarLeft, 1234);
    EXPECT_FLOAT_EQ(s.CorrectorToolbarTop, 567);
    EXPECT_TRUE(s.MouseSelectionMode);
    EXPECT_TRUE(core::Form1().CorrectorToolbarOwned);
    EXPECT_TRUE(Corrector().CorrectorToolbarFollowsMain);
    EXPECT_TRUE(Corrector().CorrectorToolbarInsideScreen);
}

}  // namespace
}  // namespace corrector
