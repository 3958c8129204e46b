/*
 * Runs the program's close, CleanUpOnExit, and checks which steps ran, in which order, and what is
 * left on disk. The number of instances still running decides the path: above zero, the closing
 * one offers to save and removes its own work area; at zero, it also keeps a copy of the last
 * book, deletes the shared temp folder and writes the settings. Fakes for the instance count,
 * toolbar and word processor are plugged into global hooks. The fixture empties these hooks before
 * and after each test, since they outlive it.
 */
#include <functional>
#include <stdexcept>

#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/Form1Functions.h"
#include "core/MiscFunctions.h"
#include "core/SettingsRecord.h"
#include "mainwin/CorrectorFollow.h"
#include "mainwin/LastBook.h"
#include "mainwin/RecentList.h"
#include "mainwin/ShutDown.h"
#include "mainwin/tests/Fixture.h"

using namespace mainwin;
using mainwin::testing::MainwinTest;

namespace {

// Stands for the other instances: how many still run once this one is out.
class FakeInstances : public InstanceCount {
  public:
    explicit FakeInstances(int othersRunning) : others_(othersRunning) {}
    // Gives the same figure on each call and counts nothing down; 0 makes the closing instance the
    // last one.
    int Decrease() override { return others_; }

  private:
    int others_;
};

class ToolbarStub : public CorrectorToolbarWindow {
  public:
    bool FollowsMainWindow() const override { return true; }
    bool KeepsInsideScreen() const override { return inside; }
    core::PixelRect Rect() const override { return rect; }
    // Takes over the new place, so a later Rect() answers with it as a real window would.
    void MoveTo(const core::PixelRect& place) override {
        rect = place;
        ++moves;
    }
    bool inside = false;
    core::PixelRect rect{5, 7, 120, 300};
    int moves = 0;
};

// The close's work of the upper folders, as a test sets it: a citation
// file, a word processor that is gone.
class FakeCloseWork : public ICloseWork {
  public:
    void CloseWordApplication() override {
        // The exception stands for a step that fails; the close has to catch it, log it and go on.
        if (wordProcessorGone) throw std::runtime_error("word processor gone");
    }
    std::string CitationFilePath() override { return citations; }
    std::string citations;
    bool wordProcessorGone = false;
};

// Counts the unloads of the floating corrector toolbar.
class UnloadCounter : public core::IFloatingCorrectorToolbar {
  public:
    void UnloadToolFloat() override { ++unloads; }
    int unloads = 0;
};

// The post-load work the suite's services pass in, taken out again.
void TakeOutPostLoadWork() {
    // These hooks are shared by the whole process, so an implementer left in would be called by
    // the next test, after its object is gone.
    core::PostLoad() = {};
    core::ReadingViewAfterLoad().Use(nullptr);
    core::FloatingCorrectorToolbar().Use(nullptr);
    core::SectionsAndMenusAfterLoad().Use(nullptr);
}

// One test also calls SetUp and TearDown by hand in a loop, so both must bear being run several
// times on the same object.
class ShutDown : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        core::InitGlobalDefinitions();
        core::Settings().NotSaved = true;
        // Saves are only recorded, not made. The function captures this fixture, so TearDown must
        // clear it while the fixture still lives.
        core::Misc().SaveCurrentHTML = [this](const std::string& path) { saved.push_back(path); };
        CloseWork().Use(nullptr);
        CorrectorToolbarHooks() = {};
        TakeOutPostLoadWork();
    }
    void TearDown() override {
        CloseWork().Use(nullptr);
        CorrectorToolbarHooks() = {};
        TakeOutPostLoadWork();
        core::Misc() = {};
        MainwinTest::TearDown();
    }
    // A converted book in its book folder below this instance's work area,
    // with `pictures` pictures, opened from outside and changed since.
    void OpenConvertedBook(int pictures = 2) {
        MainWin().InstanceTempFolder = core::InstanceWorkFolder();
        const std::string bookFolder = core::JoinPath(MainWin().InstanceTempFolder, "1");
        core::MakeDir(MainWin().InstanceTempFolder);
        core::MakeDir(bookFolder);
        core::WriteWholeFile(core::JoinPath(bookFolder, "story.html0"),
                             "<HTML><BODY>story</BODY></HTML>");
        for (int i = 0; i < pictures; ++i)
            core::WriteWholeFile(core::JoinPath(bookFolder, "pic" + std::to_string(i) + ".png"),
                                 "picture");
        // A work page beside the book that the kept copy must leave out.
        core::WriteWholeFile(core::JoinPath(bookFolder, "RocketSend.htm"), "work page");
        // The input file lies outside the work area, so it survives the removal of the temp
        // folder.
        Write("story.txt", "story");
        MainWin().Book.InputPath = folder / "story.txt";
        MainWin().Book.BookName = "story";
        MainWin().Book.LoadedExtension = "html0";
        // A height above zero makes the scroll share written to the row a number.
        MainWin().BodyScrollHeight = 100;
        core::CurrentBookFile() = core::JoinPath(bookFolder, "story.html0");
        // Comes after the paths and the name are set, because the row is filled from them.
        AddNewRecentEntry(MainWin().Book);
        core::Session().BookSaved = false;
    }
    // Refers into the list itself, so ask again after anything that adds, removes or resizes rows;
    // a kept reference may dangle.
    core::RecentBook& First() { return core::Settings().Recent[0]; }
    bool SettingsWritten() const { return core::FileExists(core::Globals().SettingsFile); }
    std::string Last(const std::string& name) const {
        return core::JoinPath(LastFileFolder(), name);
    }

    core::SettingsHost window;
    FakeCloseWork closeWork;
    std::vector<std::string> saved;
};

// Compares the whole sequence, so a step that is added, dropped or moved fails here. Two and one
// instances still running give the same steps: only zero makes a difference.
TEST_F(ShutDown, StepChoiceByTheInstancesStillRunning) {
    using S = ExitStep;
    struct Case {
        int othersRunning;
        std::vector<S> after;
    };
    const Case cases[] = {
        {2,
         {S::AskToSaveChanges, S::DeleteInstanceWorkArea, S::DeleteZoomTestPage,
          S::UnloadCorrectorToolbar}},
        {1,
         {S::AskToSaveChanges, S::DeleteInstanceWorkArea, S::DeleteZoomTestPage,
          S::UnloadCorrectorToolbar}},
        {0,
         {S::AskToSaveChanges, S::RecentListEntry, S::StoredSettings, S::CorrectorToolbarPosition,
          S::KeepLastBook, S::DeleteTempFolder, S::DeleteWorkFiles, S::StoreEditorMode,
          S::SaveSettings, S::RestoreBrowserZoom, S::DeleteZoomTestPage,
          S::UnloadCorrectorToolbar}},
    };
    for (const Case& c : cases) {
        FakeInstances instances(c.othersRunning);
        const ExitReport report = CleanUpOnExit(window, instances);
        // The steps that run whatever the count come first; the row of the table holds just those
        // that follow them.
        std::vector<S> expected = StepsOfEveryInstance();
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(report.Ran, expected) << c.othersRunning;
        EXPECT_EQ(report.LastInstance, c.othersRunning == 0);
        // The text after << is evaluated only when the check fails, so Failed[0] is not read from
        // an empty list.
        EXPECT_TRUE(report.Failed.empty()) << ExitStepName(report.Failed[0]);
    }
}

TEST_F(ShutDown, AFurtherInstanceOffersTheBookAndRemovesOnlyItsWorkArea) {
    OpenConvertedBook();
    const std::string workArea = MainWin().InstanceTempFolder;
    // Stands for the work area of the instance still running, which must be there after this one
    // has closed.
    core::MakeDir(folder / "Temp\\tmp2");
    box.Answers = {{"yes", 0}};
    FakeInstances instances(1);
    const ExitReport report = CleanUpOnExit(window, instances);

    EXPECT_FALSE(report.LastInstance);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Current file has been changed"), std::string::npos);
    // After "yes" there is exactly one save, and it goes to the current book file.
    EXPECT_EQ(saved, std::vector<std::string>{core::CurrentBookFile()});
    EXPECT_FALSE(core::FolderExists(workArea));
    EXPECT_TRUE(core::FolderExists(folder / "Temp\\tmp2"));
    // The kept copy and the settings are left to the last instance.
    EXPECT_FALSE(core::FolderExists(LastFileFolder()));
    EXPECT_FALSE(SettingsWritten());
}

TEST_F(ShutDown, TheLastInstanceKeepsTheBookAndWritesTheSettings) {
    OpenConvertedBook();
    // The question is still asked once, but nothing is saved; the close goes on and keeps the book
    // as it lies on disk.
    box.Answers = {{"no", 0}};
    FakeInstances instances(0);
    CleanUpOnExit(window, instances);

    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(saved.empty());
    // Row one now names the copy. Its former path was below the temp folder, which is gone by the
    // end, so the copy has to be made before that folder is deleted.
    EXPECT_EQ(Last("story.html0"), First().LoadedPath);
    EXPECT_TRUE(core::FileExists(Last("story.html0")));
    EXPECT_TRUE(core::FileExists(Last("pic0.png")));
    EXPECT_TRUE(core::FileExists(Last("pic1.png")));
    EXPECT_FALSE(core::FileExists(Last("RocketSend.htm")));
    EXPECT_FALSE(core::FolderExists(folder / "Temp"));
    ASSERT_TRUE(SettingsWritten());
    core::SettingsRecord stored;
    ASSERT_TRUE(
        core::DecodeSettingsRecord(core::ReadWholeFile(core::Globals().SettingsFile), stored));
    EXPECT_EQ(stored.Recent[0].BookName, "story");
    // The settings are written after the copy, so the stored row has the new path too, while its
    // input path still names the user's own file.
    EXPECT_EQ(Last("story.html0"), stored.Recent[0].LoadedPath);
    EXPECT_EQ(stored.Recent[0].InputPath, folder / "story.txt");
}

TEST_F(ShutDown, TheLastFileFolderByWhatRowOneNames) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool lastFileAfter;  // the old "\LastFile" copy still there
        bool keptCopyAfter;  // a new copy of the open book there
    };
    // Puts a file from an earlier close into the folder, to show whether this close clears it out.
    const auto oldCopy = [this] {
        core::MakeDir(LastFileFolder());
        core::WriteWholeFile(Last("old.html0"), "old");
    };
    const Case cases[] = {
        {"loaded from its input file",
         [&] {
             oldCopy();
             OpenConvertedBook();
             // Overrides the html0 path set just before: the row was added for the converted file,
             // but the open file is now the text itself.
             core::CurrentBookFile() = MainWin().Book.InputPath;
         },
         false, false},
        {"the help book",
         [&] {
             oldCopy();
             OpenConvertedBook();
             core::CurrentBookFile() = folder / "help\\PagewalkerHelp.htm";
         },
         false, false},
        {"an empty list", oldCopy, true, false},
        {"row one is the kept copy of an unopened book",
         [&] {
             oldCopy();
             // Resized before First() is used below, since resizing may move the rows in memory.
             core::Settings().Recent.resize(2);
             core::Settings().Recent[1].BookName = "older";
             First().BookName = "old";
             First().InputPath = folder / "old.txt";
             // The row already points into the folder, so clearing it would lose the very file
             // that the list names.
             First().LoadedPath = Last("old.html0");
         },
         true, false},
        {"a book file in the program folder",
         [&] {
             OpenConvertedBook();
             core::WriteWholeFile(folder / "story.html0", "<HTML><BODY>s</BODY></HTML>");
             // The open book is now outside the work area; its copy and its citation file are
             // still expected in the folder.
             core::CurrentBookFile() = folder / "story.html0";
             core::WriteWholeFile(folder / "story.cit", "citations");
             closeWork.citations = folder / "story.cit";
             CloseWork().Use(&closeWork);
         },
         false, true},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once for this test; running it again gives each case
        // unbound hooks and a fresh state.
        SetUp();
        c.prepare();
        FakeInstances instances(0);
        CleanUpOnExit(window, instances);
        EXPECT_EQ(core::FileExists(Last("old.html0")), c.lastFileAfter) << c.name;
        EXPECT_EQ(core::FileExists(Last("story.html0")), c.keptCopyAfter) << c.name;
        TearDown();
    }
    // Read after the loop, so it speaks for the last case in the table, the one that supplies
    // citations; a case added behind it could change the result.
    EXPECT_TRUE(core::FileExists(Last("story.cit")));
}

TEST_F(ShutDown, AFailingStepDoesNotStopTheNext) {
    OpenConvertedBook();
    // Counts as saved, so the close has no change to ask about.
    core::Session().BookSaved = true;
    closeWork.wordProcessorGone = true;
    CloseWork().Use(&closeWork);
    FakeInstances instances(0);
    const ExitReport report = CleanUpOnExit(window, instances);

    // The failed step is one that every instance runs, ahead of the copy and the settings, so the
    // files found below prove that the later steps still ran.
    EXPECT_EQ(report.Failed, std::vector<ExitStep>{ExitStep::CloseWordProcessor});
    EXPECT_TRUE(report.LastInstance);
    EXPECT_TRUE(core::FileExists(Last("story.html0")));
    EXPECT_TRUE(SettingsWritten());
    EXPECT_NE(core::ReadWholeFile(core::Core().ErrorLogFile).find("word processor gone"),
              std::string::npos);
}

TEST_F(ShutDown, TheCorrectorToolbarIsStoredInsideTheScreenAndUnloaded) {
    // Bound first, so that the counter put in below replaces the program's own toolbar implementer
    // and not the other way round.
    BindSuiteServices();
    ToolbarStub toolbar;
    // Left, top, width, height in pixels. The right edge is 1200 + 120 = 1320, which is 40 past
    // the screen width of 1280 set below.
    toolbar.rect = {1200, 30, 120, 300};
    UnloadCounter counter;
    core::UsingImplementer<core::IFloatingCorrectorToolbar> using_(core::FloatingCorrectorToolbar(),
                                                                   counter);
    CorrectorToolbarHooks().Loaded = [&] { return &toolbar; };
    core::Globals().ScreenWidthPixels = 1280;
    core::Globals().TwipsPerPixelX = core::Globals().TwipsPerPixelY = 15;
    FakeInstances instances(0);
    CleanUpOnExit(window, instances);
    // The left edge is pulled back to 1280 - 120 = 1160 pixels and stored in twips: 1160 * 15 =
    // 17400. The top fits already and is only converted, 30 * 15 = 450.
    EXPECT_EQ(core::Settings().CorrectorToolbarLeft, (1280 - 120) * 15.0f);
    EXPECT_EQ(core::Settings().CorrectorToolbarTop, 30 * 15.0f);
    EXPECT_EQ(counter.unloads, 1);
}

}  // namespace
