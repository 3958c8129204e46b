/*
 * Checks the small text and number helpers, the paths set at start-up, and the saving and
 * restoring of the settings record. The helpers are tested by plain calls, while the settings
 * tests work on a real file in a temporary program folder. InitDefinitions has to run after that
 * folder exists, because it derives the settings path from it. A scripted message box records
 * whether a restore reported an error.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/SettingsFile.h"

using namespace leafsprout;

TEST(LeafDefinitions, IsOddNumber) {
    EXPECT_FALSE(IsOddNumber(0));
    EXPECT_TRUE(IsOddNumber(1));
    EXPECT_FALSE(IsOddNumber(2));
    // In C++, -3 % 2 is -1, so comparing the remainder with 1 would miss negative odd numbers.
    EXPECT_TRUE(IsOddNumber(-3));
}

// The name is changed in place. Quotes and commas vanish, while ! and : turn into blanks: a!b:c
// becomes a b c. Runs of blanks shrink to one and hard spaces at the ends go, but <, > and | stay.
TEST(LeafDefinitions, MakeSafeFileName) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Hello. World", "Hello World"},
        {"Why?", "Why"},
        {"\\/?~%#$&*", ""},
        {"\"A\",B", "AB"},
        {"a!b:c", "a b c"},
        {"\xA0keep <this>|\xA0", "keep <this>|"},
        {"one   two", "one two"},
    };
    for (const auto& c : cases) {
        std::string name = c.in;
        MakeSafeFileName(name);
        EXPECT_EQ(name, c.out) << c.in;
    }
}

TEST(LeafDefinitions, CharsetForEncoding) {
    EXPECT_EQ(CharsetForEncoding("windows-1251"), 204);
    EXPECT_EQ(CharsetForEncoding("windows-1250"), 238);
    EXPECT_EQ(CharsetForEncoding("windows-1252"), 0);
    // The comparison is case-sensitive: the capital W gives 0, the same result as windows-1252.
    EXPECT_EQ(CharsetForEncoding("Windows-1251"), 0);
}

TEST(LeafDefinitions, BuildOutputFileName) {
    OutputNameFields empty;
    EXPECT_EQ(BuildOutputFileName(empty, "lrf", "\\p\\BookImg", true),
              "\\p\\BookImg\\untitled.lrf");
    EXPECT_EQ(empty.Title, "untitled");
    EXPECT_EQ(empty.Author, "unknown");
    EXPECT_EQ(empty.Output, "\\p\\BookImg\\untitled.lrf");

    OutputNameFields blanks{"", "   ", "A"};
    EXPECT_EQ(BuildOutputFileName(blanks, "imp", "\\b", false), "\\b\\untitled.imp");
    EXPECT_EQ(blanks.Title, "   ");

    // Cyrillic letters (Windows-1251) become Latin ones only when asked.
    OutputNameFields cyrillic{"", "\xCC\xE8\xF0. 2", "B"};
    EXPECT_EQ(BuildOutputFileName(cyrillic, "lrf", "\\b", true), "\\b\\Mir 2.lrf");
    EXPECT_EQ(BuildOutputFileName(cyrillic, "lrf", "\\b", false), "\\b\\\xCC\xE8\xF0 2.lrf");

    // Nothing but dropped characters still names a file.
    OutputNameFields dropped{"", "???", "C"};
    EXPECT_EQ(BuildOutputFileName(dropped, "lrf", "\\b", true), "\\b\\untitled.lrf");
}

TEST(LeafDefinitions, InitDefinitionsPaths) {
    core::TempProgramFolder dir;
    ResetLeaf();
    InitDefinitions();
    const Definitions& d = Leaf().Defs;
    EXPECT_EQ(d.ProgramDriveRoot, "\\");
    EXPECT_EQ(d.SettingsFilePath, dir / "Leafsprout.ini");
    EXPECT_EQ(d.PageImageFolder, dir / "LeafsproutTmpOut");
    EXPECT_EQ(d.VarnelToolsFolder, dir / "Tools\\Varnel");
    EXPECT_EQ(d.GenreFilePath, dir / "GenreFiles\\LeafsproutGenres.gen");
    // InitDefinitions creates this folder as well as naming it.
    EXPECT_TRUE(core::FolderExists(d.GenreFolder));
    EXPECT_EQ(d.NewLine, "\r\n");
}

class LeafSettings : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;
    void SetUp() override {
        ResetLeaf();
        core::SetMsgBoxHost(&box);
        InitDefinitions();
    }
    void TearDown() override { core::SetMsgBoxHost(nullptr); }
    const std::string& Path() { return Leaf().Defs.SettingsFilePath; }
};

TEST_F(LeafSettings, DefaultsWithoutAFile) {
    RestoreSettingsRecord(0);
    const SettingsRecord& s = Leaf().Settings;
    EXPECT_EQ(s, DefaultSettingsRecord());
    EXPECT_EQ(s.LastPdfFolder, "\\");
    EXPECT_EQ(s.ReaderName, "REB1200");
    EXPECT_EQ(s.ColourMode, "16 colors");
    EXPECT_EQ(s.ShowBookPreview, 1);
    EXPECT_EQ(s.BoxOption, "reader page (fit)");
    EXPECT_EQ(s.Encoding, "windows-1251");
    SaveSettingsRecord();
    // The five texts checked above take 3 + 9 + 11 + 19 + 14 = 56 bytes, including a two-byte
    // length each. The other 10 bytes are five two-byte numbers.
    EXPECT_EQ(core::ReadWholeFile(Path()).size(), 66u);
    EXPECT_TRUE(box.Shown.empty());
}

TEST_F(LeafSettings, RoundTripKeepsEmptyTextsAndNegativeNumbers) {
    SettingsRecord& s = Leaf().Settings;
    s = DefaultSettingsRecord();
    s.LastPdfFolder = "";
    s.ReaderName = "Kavo Varnel";
    s.BoxOption = "";
    s.Brightness = -127;
    s.Contrast = -3;
    s.GrayScale = 1;
    const SettingsRecord saved = s;
    SaveSettingsRecord();
    // Wipes the live record, since s refers to the shared settings; the values compared below can
    // then come only from the file.
    s = SettingsRecord{};
    RestoreSettingsRecord(0);
    EXPECT_EQ(Leaf().Settings, saved);
    const std::string bytes = core::ReadWholeFile(Path());
    // An empty text is stored as length 0, and the next length is 11 for "Kavo Varnel". The
    // explicit size keeps the zero bytes in the string.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\0\0\x0B\0", 4));
    // Brightness and contrast close the record, low byte first: 81 FF is -127 and FD FF is -3.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x81\xFF\xFD\xFF", 4));
}

// The file ends cleanly after two texts. Fields with no bytes left become empty or 0, not their
// defaults, and this is no error.
TEST_F(LeafSettings, ShortFileGivesEmptyFieldsBeyondItsEnd) {
    ASSERT_TRUE(core::WriteWholeFile(Path(), std::string("\x01\0X\x03\0ABC", 8)));
    RestoreSettingsRecord(0);
    const SettingsRecord& s = Leaf().Settings;
    EXPECT_EQ(s.LastPdfFolder, "X");
    EXPECT_EQ(s.ReaderName, "ABC");
    EXPECT_EQ(s.ColourMode, "");
    EXPECT_EQ(s.ShowBookPreview, 0);
    EXPECT_EQ(s.Encoding, "");
    EXPECT_TRUE(box.Shown.empty());
}

TEST_F(LeafSettings, UnreadableFileIsReportedDeletedAndDefaultsStay) {
    // A text whose length runs past the end of the file.
    ASSERT_TRUE(core::WriteWholeFile(Path(), std::string("\x01\0X\x40\0AB", 7)));
    RestoreSettingsRecord(0);
    EXPECT_EQ(Leaf().Settings, DefaultSettingsRecord());
    ASSERT_EQ(box.Shown.size(), 1u);
    EXPECT_EQ(box.Messages[0], "error reading Leafsprout.ini\r\nThe default settings will be used");
    EXPECT_FALSE(core::FileExists(Path()));
}

TEST_F(LeafSettings, DefaultsOnlyIgnoresTheFile) {
    Leaf().Settings = DefaultSettingsRecord();
    Leaf().Settings.ReaderName = "SoftBook";
    SaveSettingsRecord();
    // The argument 1 takes the defaults and leaves the file alone, so the next call with 0 still
    // finds SoftBook.
    RestoreSettingsRecord(1);
    EXPECT_EQ(Leaf().Settings.ReaderName, "REB1200");
    RestoreSettingsRecord(0);
    EXPECT_EQ(Leaf().Settings.ReaderName, "SoftBook");
}
