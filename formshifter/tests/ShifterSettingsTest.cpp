/*
 * Checks how Formshifter's settings are kept in a binary record: the defaults without a file, the
 * byte layout, the way to disk and back, and a record cut short. EncodeSettings and DecodeSettings
 * work on strings, while WriteSettingsRecord and ReadSettingsRecord move Shifter().Settings to and
 * from the file. The tests compare encoded records, so one comparison covers whatever the record
 * stores.
 */
#include "core/FileOperations.h"
#include "formshifter/ShifterSettingsFile.h"
#include "formshifter/tests/ShifterFixture.h"

using namespace shiftertest;
using formshifter::Shifter;

namespace {

class ShifterSettingsFile : public ShifterFixture {};

TEST_F(ShifterSettingsFile, DefaultsWithoutFile) {
    // A value unlike the default shows that the read sets the field even when there is no file.
    Shifter().Settings.PaneFontSize = 99;
    formshifter::ReadSettingsRecord();
    const formshifter::ShifterSettings& s = Shifter().Settings;
    EXPECT_EQ(s.WindowLeft, 10);
    EXPECT_EQ(s.WindowTop, 10);
    EXPECT_EQ(s.WindowWidth, 600 * 15);
    EXPECT_EQ(s.WindowHeight, 400 * 15);
    EXPECT_EQ(s.LastOpenFolder, "c:\\");
    EXPECT_EQ(s.ChosenFolder, "c:\\");
    EXPECT_EQ(s.HelpInRussian, 0);
    EXPECT_EQ(s.PaneFontName, "MS Sans Serif");
    EXPECT_EQ(s.PaneFontSize, 8);
    EXPECT_EQ(s.PaneFontCharset, 0);
}

TEST_F(ShifterSettingsFile, RecordLayoutByteForByte) {
    formshifter::ShifterSettings s;
    s.WindowLeft = 1.5f;
    s.LastOpenFolder = s.LastSaveFolder = s.ChosenFolder = s.PaneFontName = "";
    s.HelpInRussian = -1;
    s.PaneFontSize = 11;
    s.PaneFontCharset = 204;
    const std::string record = formshifter::EncodeSettings(s);
    // 16 bytes of window numbers, three empty strings of 2 bytes each, 2 for the help flag, then 2
    // for the empty font name, 2 for its size and 2 for its charset make 30.
    ASSERT_EQ(record.size(), 30u);
    // Lengths are given because the expected bytes include zeros, at which a plain literal would
    // end. 1.5f is 0x3FC00000, stored low byte first.
    EXPECT_EQ(record.substr(0, 4), std::string("\x00\x00\xC0\x3F", 4));
    EXPECT_EQ(record.substr(16, 6), std::string(6, '\0'));
    EXPECT_EQ(record.substr(22, 2), "\xFF\xFF");
    EXPECT_EQ(record.substr(24, 6), std::string("\x00\x00\x0B\x00\xCC\x00", 6));

    s.LastOpenFolder = "ab";
    // A string is its two-byte length and then its bytes. The literal is split so that "ab" is not
    // read as part of the hex escape.
    const std::string longer = formshifter::EncodeSettings(s);
    EXPECT_EQ(longer.substr(16, 4), std::string("\x02\x00"
                                                "ab",
                                                4));
}

TEST_F(ShifterSettingsFile, CyrillicFoldersRoundTripAndShortRecordReplacesLong) {
    formshifter::ShifterSettings& s = Shifter().Settings;
    // At 315 bytes the folder needs both bytes of its length.
    s.LastOpenFolder = Cp1251("d:\\Книги\\Новые\\") + std::string(300, 'x');
    s.LastSaveFolder = Cp1251("e:\\Сохранено\\");
    s.ChosenFolder = Cp1251("f:\\Выбор\\");
    s.HelpInRussian = -1;
    s.PaneFontName = "Arial";
    s.PaneFontSize = 11;
    s.WindowWidth = 7000;
    const formshifter::ShifterSettings written = s;
    ASSERT_TRUE(formshifter::WriteSettingsRecord());
    // Emptied so that the values compared below must come from the file.
    Shifter().Settings = {};
    formshifter::ReadSettingsRecord();
    EXPECT_EQ(formshifter::EncodeSettings(Shifter().Settings),
              formshifter::EncodeSettings(written));

    // The new record is about 300 bytes shorter, so the whole-file comparison would show any tail
    // left from the old one.
    Shifter().Settings.LastOpenFolder = "c:\\";
    ASSERT_TRUE(formshifter::WriteSettingsRecord());
    EXPECT_EQ(core::ReadWholeFile(formshifter::SettingsFilePath()),
              formshifter::EncodeSettings(Shifter().Settings));
}

// A record cut short keeps what it holds and takes the defaults for the rest.
TEST_F(ShifterSettingsFile, ShortRecordGivesDefaultsForWhatItLacks) {
    formshifter::ShifterSettings s;
    s.WindowLeft = 77;
    s.LastOpenFolder = "g:\\";
    s.LastSaveFolder = "h:\\long folder\\";
    const std::string record = formshifter::EncodeSettings(s);
    // The first folder ends at 21 and the length of the second at 23, so 25 bytes hold just two of
    // its letters. A string that is not whole gives the default, not "h:".
    const formshifter::ShifterSettings cut = formshifter::DecodeSettings(record.substr(0, 25));
    EXPECT_EQ(cut.WindowLeft, 77);
    EXPECT_EQ(cut.LastOpenFolder, "g:\\");
    EXPECT_EQ(cut.LastSaveFolder, "c:\\");
    EXPECT_EQ(cut.PaneFontName, "MS Sans Serif");
    EXPECT_EQ(formshifter::DecodeSettings("").WindowWidth, 600 * 15);
}

}  // namespace
