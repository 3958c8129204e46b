/*
 * Exercises the core helpers against a fake main window, scripted message boxes and a recorder
 * that stands in for the reading view and the corrector toolbar. The fixture resets the global
 * settings, session-wide definitions and hook tables before each test, then installs its own
 * fakes. Calls made by the helpers end up as text lines in one shared log, or as values kept in
 * the fake window, and the tests compare these with what they expect. Since the helpers work on
 * global state, a test sets the flags it depends on first, and loops clear the log or the shown
 * boxes between rows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/winapi/EventLoop.h"

using namespace core;

namespace {

// Only timer starts and the focus call reach the shared log; captions, panels and colours are kept
// as last values, so a repeated set is not visible to a test.
class FakeMain : public IMainWindow {
  public:
    // Not owned. It stays null until SetUp points it at the fixture's log, and the logging methods
    // test it for that reason.
    std::vector<std::string>* log = nullptr;
    std::map<std::string, std::string> panels;
    std::map<std::string, int32_t> back, text;
    WindowShowState state = WindowShowState::Normal;
    std::string caption;
    void SetStatusPanelText(const std::string& key, const std::string& t) override {
        panels[key] = t;
    }
    std::string StatusPanelText(const std::string& key) const override {
        // A key that was never set reads as empty, so an empty panel text does not prove that the
        // panel was written.
        auto it = panels.find(key);
        return it == panels.end() ? "" : it->second;
    }
    void SetBusyPointer(bool) override {}
    void SetPageNumBoxVisible(bool) override {}
    void SetCaption(const std::string& c) override { caption = c; }
    WindowShowState ShowState() const override { return state; }
    int32_t ClientWidthTwips() const override { return -9000; }
    void SwitchTimerOn(const std::string& t) override {
        if (log) log->push_back("timer " + t);
    }
    void SetControlBackColor(const std::string& c, int32_t v) override { back[c] = v; }
    void SetControlTextColor(const std::string& c, int32_t v) override { text[c] = v; }
    void FocusBookView() override {
        if (log) log->push_back("focus view");
    }
};

// The reading view and the corrector toolbar as the post-load handling
// reaches them: each call is written to the log.
class RecordedAfterLoad : public IReadingViewAfterLoad, public IFloatingCorrectorToolbar {
  public:
    explicit RecordedAfterLoad(std::vector<std::string>& log) : log_(log) {}
    void ResetScrollToTop(bool b) override {
        log_.push_back(std::string("ResetScrollToTop ") + (b ? "1" : "0"));
    }
    void RestoreReadingPosition() override { log_.push_back("RestoreReadingPosition"); }
    void UpdateProgressBarForPosition(double p) override {
        // The cast cuts off the fraction, so a position of 420.0 is logged as "UpdateProgressBar
        // 420".
        log_.push_back("UpdateProgressBar " + std::to_string(int(p)));
    }
    void StoreBookFontSettings() override { log_.push_back("StoreBookFontSettings"); }
    void StoreLoadedBookLook() override { log_.push_back("StoreLoadedBookLook"); }
    void RememberReadingPosition(bool, bool) override { log_.push_back("RememberReadingPosition"); }
    void SetTempBookmark(bool) override { log_.push_back("SetTempBookmark"); }
    void ArrangeBookScreen(bool, bool, bool) override { log_.push_back("ArrangeBookScreen"); }
    void ShowToolFloat(bool owned) override {
        log_.push_back(std::string("ShowToolFloat ") + (owned ? "owned" : "free"));
    }
    void UnloadToolFloat() override { log_.push_back("UnloadToolFloat"); }
    void SetToolFloatVisible(bool v) override {
        log_.push_back(std::string("ToolFloat visible ") + (v ? "1" : "0"));
    }
    void ResetCorrectorToolbar() override { log_.push_back("ResetCorrectorToolbar"); }
    // Answers without a log line, so asking the question does not disturb the expected call
    // sequences.
    bool HorizontalBarShown() override { return horizontalBar; }
    void UpdatePageCovers() override { log_.push_back("UpdatePageCovers"); }
    bool horizontalBar = false;

  private:
    std::vector<std::string>& log_;
};

// The member order matters. The recorder holds a reference to the log, and the two
// UsingImplementer members bind the recorder; destruction runs backwards, so the earlier
// implementers are put back while the recorder and its log still exist.
class Helpers : public ::testing::Test {
  protected:
    TempProgramFolder dir;
    ScriptedMsgBox boxes;
    FakeMain main;
    std::vector<std::string> log;
    RecordedAfterLoad recorded{log};
    UsingImplementer<IReadingViewAfterLoad> view{ReadingViewAfterLoad(), recorded};
    UsingImplementer<IFloatingCorrectorToolbar> toolbar{FloatingCorrectorToolbar(), recorded};
    // The resets come before the fakes are installed. Replacing the hook tables with fresh ones
    // also drops lambdas set by an earlier test, which hold references to that test's local
    // variables.
    void SetUp() override {
        ResetSettings();
        ResetGlobals();
        ResetForm1();
        PostLoad() = PostLoadServices{};
        Misc() = MiscHooks{};
        SetMsgBoxHost(&boxes);
        main.log = &log;
        SetMainWindow(&main);
        winapi::SetPollPause([] {});
        // Every reading-view and toolbar service records its call.
        PostLoad().ApplyReaderStyle = [this](bool b) {
            log.push_back(std::string("ApplyReaderStyle ") + (b ? "1" : "0"));
        };
    }
    // The boxes and the window are members of the fixture, so the global pointers to them must be
    // cleared before the fixture is destroyed.
    void TearDown() override {
        SetMsgBoxHost(nullptr);
        SetMainWindow(nullptr);
        winapi::SetPollPause(nullptr);
    }
    // Gives the log without the reading-position and timer entries, so that tests can compare the
    // order of the remaining calls exactly. The rfind with position 0 is a prefix test: "timer X"
    // gives 0 and is dropped, while "focus view" gives npos and stays.
    std::vector<std::string> Branch() {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l != "RememberReadingPosition" && l.rfind("timer", 0) != 0) out.push_back(l);
        return out;
    }
};

TEST_F(Helpers, AskToSaveKeepsTheAnswerToTheQuestion) {
    int saves = 0;
    Misc().SaveCurrentHTML = [&](const std::string&) { ++saves; };
    Session().BookSaved = true;
    AskToSaveChanges();
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(saves, 0);

    // Tick the box and answer "no": the information box's "yes" must not save.
    Session().BookSaved = false;
    Settings().NotSaved = true;
    // Each answer is the button and the state of the tick box. The first pair serves the question,
    // the second the information box that the tick brings up, which is why two boxes are counted.
    boxes.Answers = {{"no", 1}, {"yes", 0}};
    AskToSaveChanges();
    EXPECT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(Settings().NotSaved);
    EXPECT_TRUE(Session().BookSaved);

    // With the warning switched off the book is saved without a box.
    Session().BookSaved = false;
    AskToSaveChanges();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(boxes.Shown.size(), 2u);
}

// The close's question: "cancel" (or a box closed without an answer) keeps
// the book changed and unsaved; "yes" and "no" go on as the plain question.
TEST_F(Helpers, AskToSaveOrCancelKeepsTheChangedBookOnCancel) {
    int saves = 0;
    Misc().SaveCurrentHTML = [&](const std::string&) { ++saves; };
    Settings().NotSaved = true;
    struct Case {
        std::string answer;
        bool goesOn;
        int saves;
    };
    const Case cases[] = {{"cancel", false, 0}, {"", false, 0}, {"no", true, 0}, {"yes", true, 1}};
    for (const Case& c : cases) {
        saves = 0;
        // Needed in each row: the "no" row leaves BookSaved true, and without this line the "yes"
        // row would show no box at all.
        Session().BookSaved = false;
        boxes.Answers = {{c.answer, 0}};
        boxes.Shown.clear();
        EXPECT_EQ(AskToSaveChangesOrCancel(), c.goesOn) << c.answer;
        EXPECT_EQ(saves, c.saves) << c.answer;
        // The counting hook does not touch BookSaved, so the true value after "yes" is set by the
        // code under test and not by the fake save.
        EXPECT_EQ(Session().BookSaved, c.goesOn) << c.answer;
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].ThirdButton, "cancel");
    }
    // A ticked box with cancel turns nothing off.
    Session().BookSaved = false;
    boxes.Answers = {{"cancel", 1}};
    boxes.Shown.clear();
    EXPECT_FALSE(AskToSaveChangesOrCancel());
    EXPECT_TRUE(Settings().NotSaved);
    EXPECT_EQ(boxes.Shown.size(), 1u);
    // The plain question has no third button.
    boxes.Answers = {{"no", 0}};
    boxes.Shown.clear();
    AskToSaveChanges();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].ThirdButton, "");
}

// The program folder and its help folder count as the program's own, whatever the letter case,
// leading blanks or closing backslashes. Folders below help, other subfolders and an empty path do
// not.
TEST_F(Helpers, ProgramFolderTest) {
    const std::string f = Core().ProgramFolder;
    struct Case {
        std::string path;
        bool own;
    } cases[] = {
        {f, true},
        {"  " + LowerAnsi(f) + "\\\\", true},
        {f + "\\help\\", true},
        {f + "\\HELP", true},
        {f + "\\help\\x", false},
        {f + "\\TmpOut", false},
        {"\\elsewhere", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsProgramFolder(c.path), c.own) << c.path;
}

TEST_F(Helpers, FileInUseAndMissingPrograms) {
    WriteWholeFile(dir / "out.lrf", "x");
    std::string ru, en;
    EXPECT_FALSE(WarnIfFileInUse(dir / "out.lrf", true, ru, en));
    EXPECT_TRUE(boxes.Shown.empty());
    // The same file gives a warning only when the second argument is false. The wording comes back
    // through the string parameters, and this box is the first of the two counted below.
    EXPECT_TRUE(WarnIfFileInUse(dir / "out.lrf", false, ru, en));
    EXPECT_EQ(en.substr(0, 6), "File\r\n");
    ShellIfExists(dir / "Quireview.exe", 1);
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[1].Message.substr(0, 16), "cannot find file");
}

TEST_F(Helpers, DocumentReadyBranchOrder) {
    const auto startupBook = [] {
        BookOpening o{"story.html0", OpeningMode::LastBook};
        o.FirstAfterStart = true;
        return o;
    };
    // Both the first-run and the start-up flags are set here. The expected calls are those of the
    // first run, with no RestoreReadingPosition, which shows that the first run wins.
    BookOpening firstRunOverStartup = startupBook();
    firstRunOverStartup.FirstRunActions = true;
    struct Case {
        BookOpening opening;
        std::vector<std::string> expected;
    } cases[] = {
        {firstRunOverStartup, {"ApplyReaderStyle 1", "ResetScrollToTop 1", "ShowToolFloat owned"}},
        {startupBook(),
         {"ApplyReaderStyle 0", "RestoreReadingPosition", "UnloadToolFloat", "ShowToolFloat owned",
          "ResetCorrectorToolbar"}},
        {{"FoliocrafterBlank.htm", OpeningMode::BlankPage},
         {"ApplyReaderStyle 1", "ResetScrollToTop 1", "UpdateProgressBar 0"}},
        {{"NewBook.html0", OpeningMode::EmptyBook},
         {"ApplyReaderStyle 1", "ResetScrollToTop 1", "ResetCorrectorToolbar",
          "UpdateProgressBar 0"}},
        {{"a.txt", OpeningMode::NewFile},
         {"ApplyReaderStyle 0", "ResetScrollToTop 0", "ResetCorrectorToolbar",
          "UpdateProgressBar 0"}},
        // The last book after the start has had its first load: as any other.
        {{"story.html0", OpeningMode::LastBook},
         {"StoreLoadedBookLook", "ApplyReaderStyle 0", "RestoreReadingPosition",
          "UpdateProgressBar 420"}},
        {{"FirstEbookEng.html0", OpeningMode::ProgramPage},
         {"ApplyReaderStyle 0", "ResetScrollToTop 0", "ResetCorrectorToolbar",
          "UpdateProgressBar 0"}},
    };
    // The handling works on the session of the load; the program's bound
    // session is another book's.
    Session().PendingLoad = {"other.html0", OpeningMode::NewFile};
    Session().UndoStepCount = 7;
    for (auto& c : cases) {
        SCOPED_TRACE(c.opening.Path);
        // The form state and the log are renewed in each row, so that no row sees the toolbar
        // state or the calls left by the one before.
        ResetForm1();
        log.clear();
        Settings().CorrectorToolbarOpen = true;
        // A value other than zero tells the branches apart: the last book reports 420 to the
        // progress bar, while pages opened at the top report 0.
        Settings().TargetScrollTop = 420;
        BookSession loaded;
        loaded.PendingLoad = c.opening;
        // Both counters start at 3, so the sum of 0 checked below means that the handling cleared
        // them both.
        loaded.UndoStepCount = loaded.RedoStepCount = 3;
        // The empty book's caret step is started by the handling itself.
        EXPECT_FALSE(HandleDocumentReady(loaded, "Book - Foliocrafter"));
        EXPECT_EQ(Branch(), c.expected);
        EXPECT_FALSE(RestoringStartupBook());
        // The handling uses up the pending opening: whatever the mode was, it is Other afterwards.
        EXPECT_TRUE(loaded.PendingLoad.Is(OpeningMode::Other));
        EXPECT_EQ(loaded.UndoStepCount + loaded.RedoStepCount, 0);
        EXPECT_EQ(main.caption, "Book - Foliocrafter");
        EXPECT_EQ(main.StatusPanelText("SymNum"), "");
    }
    // The bound session still has its own opening and its 7 undo steps, so the rows changed only
    // the session passed in.
    EXPECT_TRUE(Session().PendingLoad.Is(OpeningMode::NewFile));
    EXPECT_EQ(Session().UndoStepCount, 7);
}

// The page covers follow a load in the reader when the view shows its
// horizontal bar.
TEST_F(Helpers, PageCoversAfterALoadFollowTheHorizontalBar) {
    struct Case {
        bool editor, bar, covers;
    } cases[] = {{false, true, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.editor << c.bar);
        log.clear();
        Settings().EditorModeFlag = c.editor;
        recorded.horizontalBar = c.bar;
        BookSession loaded;
        loaded.PendingLoad = {"a.txt", OpeningMode::NewFile};
        HandleDocumentReady(loaded, "Foliocrafter - a");
        // Only the presence of the call is asked for, because the same load writes other lines to
        // the log as well.
        const bool covered = std::find(log.begin(), log.end(), "UpdatePageCovers") != log.end();
        EXPECT_EQ(covered, c.covers);
    }
}

TEST_F(Helpers, ResizeAndColours) {
    Settings().CorrectorToolbarOpen = true;
    // A free corrector window is hidden with the minimised main window; an
    // owned one goes with its owner by itself.
    Form1().CorrectorToolbarOwned = false;
    ArrangeMainWindowOnResize();  // the first call only notes it
    EXPECT_TRUE(log.empty());
    main.state = WindowShowState::Minimized;
    ArrangeMainWindowOnResize();
    EXPECT_EQ(log, (std::vector<std::string>{"ToolFloat visible 0"}));
    main.state = WindowShowState::Normal;
    log.clear();
    // Coming back from the minimised state shows the toolbar first, then sets the bookmark,
    // arranges the screen and gives the focus to the view. The whole log is compared, so an added
    // or moved call fails here.
    ArrangeMainWindowOnResize();
    EXPECT_EQ(log, (std::vector<std::string>{"ToolFloat visible 1", "SetTempBookmark",
                                             "ArrangeBookScreen", "focus view"}));

    Settings().EditorModeFlag = false;
    SetBookBackColor("FF8000");
    // The text is red, green, blue in hexadecimal, while the number has red in the lowest byte:
    // FF8000 gives 255 + 128 * 256 + 0 = 33023.
    EXPECT_EQ(main.back["TimeL"], 33023);
    EXPECT_EQ(main.back["TopScreen"], 33023);
    EXPECT_EQ(Settings().ReadStyle.BackColor, "FF8000");
    // In reader mode the colour goes both to the reading style and to the first recent entry, so
    // the two have to stay equal.
    EXPECT_EQ(Settings().Recent[0].ReaderBackColor, "FF8000");
    SetBookTextColor("zzzzzz");
    EXPECT_EQ(main.text["ArPgNumB"], 0);  // an invalid colour is black

    Settings().BookLanguage = "auto";
    ShowInputLanguagePanel();
    EXPECT_EQ(main.StatusPanelText("Lang"), "lang: auto");
    // The comparison minds the letter case: "auto" is shown with the "lang: " prefix, "Auto" just
    // as it stands.
    Settings().BookLanguage = "Auto";
    ShowInputLanguagePanel();
    EXPECT_EQ(main.StatusPanelText("Lang"), "Auto");
}

}  // namespace
