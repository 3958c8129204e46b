/*
 * Pins how the lit options pass through the settings and which folder the cleaning removes.
 * Options are stored as the strings typed into the boxes, and LoadLitOptions turns them into
 * values fit to show, so a load need not equal what was stored. The stored settings carry over
 * from one store to the next within a test, which makes the order of the stores matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "palmlit/LitWindow.h"
#include "palmlit/tests/LitFixture.h"

namespace {

class LitWindowTest : public littest::LitTest {};

TEST_F(LitWindowTest, OptionsComeBackAsTheyWereStored) {
    const palmlit::LitWindowOptions first = palmlit::LoadLitOptions();
    EXPECT_EQ(first.ParIndent, "2");
    EXPECT_TRUE(first.Latin && first.Hyphenate && first.PocketPc);
    EXPECT_FALSE(first.RemoveEmptyLines);
    EXPECT_EQ(first.LeftMargin + "/" + first.RightMargin + "/" + first.LineHeight, "0/0/100");

    struct Case {
        palmlit::LitWindowOptions Stored;
        palmlit::LitWindowOptions Shown;
    };
    // The rows share one settings store and must keep this order: "abc" comes back as 4 because
    // the row before it stored 4, not because 4 is a default (that is 2).
    const Case cases[] = {
        {{"4", false, false, true, false, "2.5", "3", "120"},
         {"4", false, false, true, false, "2.5", "3", "120"}},
        // A box without a number keeps the indent; margins become 0.
        {{"abc", true, true, false, true, "x", "", "90%"},
         {"4", true, true, false, true, "0", "0", "90"}},
        // Stored as typed, shown clamped.
        {{"9", true, true, false, true, "0", "0", "100"},
         {"6", true, true, false, true, "0", "0", "100"}},
    };
    for (const Case& c : cases) {
        palmlit::StoreLitOptions(c.Stored);
        const palmlit::LitWindowOptions shown = palmlit::LoadLitOptions();
        EXPECT_EQ(shown.ParIndent, c.Shown.ParIndent);
        EXPECT_EQ(shown.Latin, c.Shown.Latin);
        EXPECT_EQ(shown.Hyphenate, c.Shown.Hyphenate);
        EXPECT_EQ(shown.RemoveEmptyLines, c.Shown.RemoveEmptyLines);
        EXPECT_EQ(shown.PocketPc, c.Shown.PocketPc);
        EXPECT_EQ(shown.LeftMargin, c.Shown.LeftMargin);
        EXPECT_EQ(shown.RightMargin, c.Shown.RightMargin);
        EXPECT_EQ(shown.LineHeight, c.Shown.LineHeight);
    }
}

TEST_F(LitWindowTest, CleaningDeletesOnlyTheProgramsLitFolder) {
    const std::string own = core::JoinPath(core::Globals().OutFolderLit, "a.lit");
    const std::string other = folder_ / "books\\b.lit";
    core::MakeDirWithParents(core::Globals().OutFolderLit);
    core::MakeDirWithParents(folder_ / "books");
    core::WriteWholeFile(own, "a");
    core::WriteWholeFile(other, "b");
    // The chosen output folder now points at books, yet the cleaning must go by
    // Globals().OutFolderLit; b.lit would vanish if it followed this setting.
    core::Settings().LitOutputFolder = folder_ / "books";
    palmlit::CleanLitDir();
    EXPECT_FALSE(core::FolderExists(core::Globals().OutFolderLit));
    EXPECT_EQ(core::ReadWholeFile(other), "b");
}

}  // namespace
