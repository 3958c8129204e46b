/*
 * Checks how rule files are bound to the clean-up stages, how they are listed, and what a file
 * dropped on the table page does. Each test gets a folder with two .bcf files and one .txt file,
 * and the global cleaner folder points there. Results are read from return values and from the
 * shared settings, which are reset afterwards together with the globals.
 */
#include <gtest/gtest.h>

#include <string>

#include "cleaner/StageLists.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"

namespace cleaner {
namespace {

class StageListsTest : public ::testing::Test {
  protected:
    core::TempProgramFolder prog;
    std::string folder;
    void SetUp() override {
        core::ResetSettings();
        folder = prog / "BookCleaner";
        core::MakeDir(folder);
        core::Globals().CleanerFolder = folder;
        core::Globals().CleanerTmpPage = core::JoinPath(folder, "$$$TmpCleanUp.htm");
        for (const char* name : {"a.bcf", "b.bcf", "notes.txt"})
            core::WriteWholeFile(core::JoinPath(folder, name), "x");
    }
    void TearDown() override {
        core::ResetGlobals();
        core::ResetSettings();
    }
    std::string Path(const char* name) const { return core::JoinPath(folder, name); }
};

TEST_F(StageListsTest, ChoicesBindAndShow) {
    // The open rule file decides the ShowCurrentFile results below.
    core::Settings().CleanerRuleFile = Path("a.bcf");
    StageChoice none = ChooseStageFile(CleanUpStage::Before, "none", false);
    EXPECT_TRUE(none.Bound);
    EXPECT_FALSE(none.ShowCurrentFile);
    EXPECT_EQ(core::Settings().CleanerInBeforeFile, "none");

    // a.bcf is already open, so it is bound without a request to show it.
    StageChoice shown = ChooseStageFile(CleanUpStage::After, "a.bcf", false);
    EXPECT_TRUE(shown.Bound);
    EXPECT_FALSE(shown.ShowCurrentFile);
    EXPECT_EQ(core::Settings().CleanerInAfterFile, "a.bcf");

    // b.bcf is not the open file: besides being bound it becomes the current rule file and has to
    // be shown.
    StageChoice other = ChooseStageFile(CleanUpStage::Output, "b.bcf", false);
    EXPECT_TRUE(other.ShowCurrentFile);
    EXPECT_EQ(core::Settings().CleanerRuleFile, Path("b.bcf"));
    EXPECT_EQ(core::Settings().CleanerOutputFile, "b.bcf");

    // A failed choice must leave the earlier binding of this stage, a.bcf, in place.
    StageChoice gone = ChooseStageFile(CleanUpStage::After, "gone.bcf", false);
    EXPECT_FALSE(gone.Bound);
    EXPECT_EQ(gone.Message, "file not found\r\n" + core::ToFsPath(Path("gone.bcf")));
    EXPECT_EQ(core::Settings().CleanerInAfterFile, "a.bcf");
}

TEST_F(StageListsTest, ListsShowExistingBindingsOnly) {
    core::Settings().CleanerInBeforeFile = "b.bcf";
    core::Settings().CleanerInAfterFile = "gone.bcf";
    EXPECT_EQ(StageItemAtLoad(CleanUpStage::Before), "b.bcf");
    // The setting names a file that is not in the folder, so the list falls back to "none".
    EXPECT_EQ(StageItemAtLoad(CleanUpStage::After), "none");
    StageListItems list = FillStageList(CleanUpStage::Before);
    // "none" and the two .bcf files make three; a fourth item would mean that notes.txt got in.
    ASSERT_EQ(list.Items.size(), 3u);
    EXPECT_EQ(list.Items[0], "none");
    EXPECT_EQ(list.Shown, "b.bcf");
}

TEST_F(StageListsTest, DroppedRuleFileOpensOthersDoNothing) {
    core::Settings().CleanerRuleFile = Path("a.bcf");
    // Starts as true so that the first call has to clear it.
    bool load = true;
    EXPECT_TRUE(TableNavigationAllowed("file://" + core::Globals().CleanerTmpPage, load));
    EXPECT_FALSE(load);
    EXPECT_FALSE(TableNavigationAllowed(Path("notes.txt"), load));
    EXPECT_FALSE(load);
    EXPECT_EQ(core::Settings().CleanerRuleFile, Path("a.bcf"));
    // Navigation is refused although the file is accepted: the page itself stays, and load tells
    // the caller to load the new rules.
    EXPECT_FALSE(TableNavigationAllowed(Path("b.bcf"), load));
    EXPECT_TRUE(load);
    EXPECT_EQ(core::Settings().CleanerRuleFile, Path("b.bcf"));
}

}  // namespace
}  // namespace cleaner
