/*
 * Drives the font list that belongs to hard hyphenation: which .rbf files in the fonts folder are
 * listed, which one is selected, and how that choice is kept in core::Settings().RbFont. The click
 * handlers fill the same RocketFontList that MakeRocketAvaliableFontsList fills directly, and the
 * setting carries the choice from one call to the next. The fixture turns the two audible and
 * visible effects, beeps and help windows, into a counter and a list of strings the tests can
 * compare. The last test adds fonts by unpacking them from a container.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/RocketContainer.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "rocket/RocketFontList.h"
#include "rocket/tests/RocketFixture.h"

namespace {

using rockettest::EvenRocketFont;
using rockettest::RocketTest;

class RocketFontListTest : public RocketTest {
  protected:
    void SetUp() override {
        RocketTest::SetUp();
        core::MakeDirWithParents(Fonts());
        // The hook gets the Russian page first, but the record puts the English one first:
        // "eng|rus|caption|height". The cast to int makes a height of 8000 read "8000" and not
        // "8000.000000".
        rocket::RocketHooks().ShowCurrentHelp = [this](const std::string& rus,
                                                       const std::string& eng,
                                                       const std::string& caption, float height) {
            help_.push_back(core::FileOperation(core::FaFileName, eng) + "|" +
                            core::FileOperation(core::FaFileName, rus) + "|" + caption + "|" +
                            std::to_string(static_cast<int>(height)));
        };
    }
    void TearDown() override {
        // The hook holds this fixture's address, so it must be reset before the fixture is
        // destroyed.
        rocket::ResetRocketHooks();
        RocketTest::TearDown();
    }
    static std::string Fonts() { return core::Globals().FontsFolder; }
    static void AddFont(const std::string& name) {
        ASSERT_TRUE(core::WriteWholeFile(core::JoinPath(Fonts(), name), EvenRocketFont(6)));
    }

    int beeps_ = 0;
    // Holds a reference to beeps_, so it must stay declared after it: members are destroyed in
    // reverse order, and the counter then outlives its user.
    core::CountedBeeps countedBeeps{beeps_};
    std::vector<std::string> help_;
};

TEST_F(RocketFontListTest, TheTwoHyphenationBoxesExcludeEachOther) {
    AddFont("serif.rbf");
    rocket::RocketControls c;
    rocket::RocketFontList list;
    c.HypSoft.On = true;
    // Both boxes are on here, the state just after a click on the second one; the handler named
    // after the clicked box decides which stays on.
    c.HypHard.On = true;
    rocket::HypHardClicked(c, list);
    EXPECT_FALSE(c.HypSoft.On);
    EXPECT_TRUE(rocket::RocketFontControlsEnabled(c));
    EXPECT_EQ(list.Names, std::vector<std::string>{"serif"});
    c.HypSoft.On = true;
    rocket::HypSoftClicked(c, list);
    EXPECT_FALSE(c.HypHard.On);
    EXPECT_FALSE(rocket::RocketFontControlsEnabled(c));
    EXPECT_EQ(beeps_, 0);
    EXPECT_TRUE(help_.empty());
}

TEST_F(RocketFontListTest, NoFontsBeepShowTheHyphenationHelpAndDropTheStoredFont) {
    // A file that is not .rbf leaves the folder without fonts as far as the list is concerned.
    AddFont("notes.txt");
    core::Settings().RbFont = core::JoinPath(Fonts(), "gone.rbf");
    rocket::RocketControls c;
    c.HypHard.On = true;
    rocket::RocketFontList list;
    rocket::HypHardClicked(c, list);
    EXPECT_TRUE(list.Names.empty());
    EXPECT_EQ(list.Selected, -1);
    EXPECT_EQ(core::Settings().RbFont, "");
    EXPECT_EQ(beeps_, 2);
    // The text ends in a bar and the first expected entry adds "|0", so that help call has an
    // empty caption and height 0.
    const std::string pages = "CrafterRbHyphenationsHelpEng.htm|CrafterRbHyphenationsHelpRus.htm|";
    EXPECT_EQ(help_,
              (std::vector<std::string>{pages + "|0", pages + "VO Vizudod \"Quick Help\"|8000"}));
    // Quiet: nothing is said and the stored font stays.
    core::Settings().RbFont = "kept";
    help_.clear();
    rocket::MakeRocketAvaliableFontsList(list, true);
    EXPECT_EQ(core::Settings().RbFont, "kept");
    EXPECT_TRUE(help_.empty());
}

TEST_F(RocketFontListTest, TheStoredFontIsSelectedOrReplacedByTheFirst) {
    for (const char* name : {"b.rbf", "a.rbf", "c.rbf"}) AddFont(name);
    rocket::RocketFontList list;
    core::Settings().RbFont = core::JoinPath(Fonts(), "c.rbf");
    rocket::MakeRocketAvaliableFontsList(list, false);
    EXPECT_EQ(list.Names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.Selected, 2);
    // The stored file is not in the folder, so selection falls back to index 0 and the setting is
    // rewritten to match it, a.rbf.
    core::Settings().RbFont = core::JoinPath(Fonts(), "removed.rbf");
    rocket::MakeRocketAvaliableFontsList(list, false);
    EXPECT_EQ(list.Selected, 0);
    EXPECT_EQ(core::Settings().RbFont, core::JoinPath(Fonts(), "a.rbf"));
    rocket::AvaliableFontsPicked(list, 1);
    EXPECT_EQ(core::Settings().RbFont, core::JoinPath(Fonts(), "b.rbf"));
    // Only indexes 0 to 2 exist; a pick outside them leaves the setting at b.rbf.
    rocket::AvaliableFontsPicked(list, 7);
    EXPECT_EQ(core::Settings().RbFont, core::JoinPath(Fonts(), "b.rbf"));
}

TEST_F(RocketFontListTest, OnlyAFileNamedExactlySysIconsInstallsTheSystemFonts) {
    const std::string work = folder_ / "work";
    core::MakeDir(work);
    std::vector<std::string> entries;
    for (const char* name : {"large.rbf", "small.rbf"}) {
        entries.push_back(core::JoinPath(work, name));
        ASSERT_TRUE(core::WriteWholeFile(entries.back(), EvenRocketFont(7)));
    }
    const std::string good = core::JoinPath(folder_ / "device", "sysIcons.rb");
    // The two names differ only in case, so they get separate folders: a file system that ignores
    // case would take them for one file.
    const std::string wrongCase = core::JoinPath(folder_ / "other", "SysIcons.rb");
    core::MakeDir(folder_ / "device");
    core::MakeDir(folder_ / "other");
    ASSERT_TRUE(bookdoc::WriteRbFile(good, entries));
    // A byte copy of the good container, so a refusal can only come from its name.
    ASSERT_TRUE(core::CopyFileReported(good, wrongCase));

    const std::string refused = rocket::InstallRocketSystemFonts({wrongCase});
    EXPECT_EQ(refused,
              "Only the sysIcons.rb file can be processed.\r\nRead help to learn how to get this "
              "file from your eBook");
    rocket::RocketFontList list;
    rocket::MakeRocketAvaliableFontsList(list, true);
    EXPECT_TRUE(list.Names.empty());

    // One rightly named file is enough, even beside a refused one: both its fonts arrive, marked
    // with "_sys".
    EXPECT_EQ(rocket::InstallRocketSystemFonts({good, wrongCase}), "");
    rocket::MakeRocketAvaliableFontsList(list, true);
    EXPECT_EQ(list.Names, (std::vector<std::string>{"large_sys", "small_sys"}));
    EXPECT_EQ(core::ReadWholeFile(list.RocketFontFiles[0]), EvenRocketFont(7));
}

}  // namespace
