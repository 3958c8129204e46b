#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsRecord.h"
#include "core/TempProgramFolder.h"
#include "tomeaudit/TomeauditState.h"

using namespace tomeaudit;

namespace {

class TomeauditSettings : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;
    void SetUp() override {
        ResetTome();
        InitGlobals();
        core::SetMsgBoxHost(&box);
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        ResetTome();
    }
    void UseFolders(const std::vector<std::pair<std::string, bool>>& folders) {
        TomeauditState& t = Tome();
        t.LibraryFolderCount = static_cast<int16_t>(folders.size());
        t.LibraryFolders.assign(1, "");
        t.LibraryFolderUsed.assign(1, false);
        for (const auto& [path, used] : folders) {
            t.LibraryFolders.push_back(path);
            t.LibraryFolderUsed.push_back(used);
        }
    }
};

TEST_F(TomeauditSettings, FirstStartHasTheDefaultsAndADefaultFileOf93Bytes) {
    LoadSettings();
    const TomeauditState& t = Tome();
    EXPECT_EQ(t.FormLeft, t.TwipsPerPixelX);
    EXPECT_EQ(t.FormTop, t.TwipsPerPixelY);
    EXPECT_EQ(t.FormWidth, 6000);
    EXPECT_EQ(t.FormHeight, 4000);
    EXPECT_EQ(t.AutoStartSearch, 1);
    // The mended default finds rtf books.
    EXPECT_EQ(t.BookExtensions, "txt;doc;rtf;html0;fb2;lit;rb;htm;html;shtml");
    EXPECT_EQ(t.SortColumnIndex, -1);

    SaveSettings({t.FormLeft, t.FormTop, t.FormWidth, t.FormHeight, false}, 0);
    const std::string bytes = core::ReadWholeFile(SettingsPath());
    ASSERT_EQ(bytes.size(), 93u);
    // The list headers: one dimension, one entry, lower bound 0.
    EXPECT_EQ(bytes.substr(26 + 43, 10),
              std::string("\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00", 10));
    EXPECT_TRUE(box.Messages.empty());
}

TEST_F(TomeauditSettings, RoundTripKeepsFoldersAndRaisesSmallFrames) {
    UseFolders({{"\\books\\a\\", true}, {"\\books\\b\\", false}, {"\\books\\c\\", true}});
    Tome().BookExtensions = "fb2;rft";  // a saved list stays as the user saved it
    Tome().SortColumnIndex = 5;
    SaveSettings({120, 240, 3000, 1000, false}, 1);
    ResetTome();
    InitGlobals();
    LoadSettings();
    const TomeauditState& t = Tome();
    EXPECT_EQ(t.FormLeft, 120);
    EXPECT_EQ(t.FormTop, 240);
    EXPECT_EQ(t.FormWidth, 6000);
    EXPECT_EQ(t.FormHeight, 4000);
    EXPECT_EQ(t.BookExtensions, "fb2;rft");
    EXPECT_EQ(t.SortColumnIndex, 5);
    EXPECT_EQ(t.SortAscending, 1);
    ASSERT_EQ(t.LibraryFolderCount, 3);
    EXPECT_EQ(t.LibraryFolders,
              (std::vector<std::string>{"", "\\books\\a\\", "\\books\\b\\", "\\books\\c\\"}));
    EXPECT_EQ(t.LibraryFolderUsed, (std::vector<bool>{false, true, false, true}));
}

TEST_F(TomeauditSettings, AMaximisedFrameIsStoredOnePixelInside) {
    const float px = Tome().TwipsPerPixelX, py = Tome().TwipsPerPixelY;
    SaveSettings({0, 0, 20000, 15000, true}, 0);
    LoadSettings();
    EXPECT_EQ(Tome().FormLeft, px);
    EXPECT_EQ(Tome().FormTop, py);
    EXPECT_EQ(Tome().FormWidth, 20000 - 2 * px);
    EXPECT_EQ(Tome().FormHeight, 15000 - 2 * py);
}

// A record whose folder count promises more entries than its lists hold.
std::string DamagedRecord(int16_t count, int32_t folderEntries) {
    core::RecordWriter w;
    for (float v : {15.f, 15.f, 6000.f, 4000.f}) w.Single(v);
    w.Int16(1);
    w.Text("fb2");
    w.Int16(count);
    w.Int16(-1);
    w.Int16(0);
    for (int list = 0; list < 2; ++list) {
        w.Int16(1);
        w.Int32(folderEntries);
        w.Int32(0);
        for (int i = 0; i < folderEntries; ++i)
            list == 0 ? w.Text(i ? "\\x\\" : "") : w.Bool(i > 0);
    }
    return w.Data();
}

TEST_F(TomeauditSettings, ADamagedFileGivesTheMessageTheDefaultsAndNoFile) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"count 3, two entries", DamagedRecord(3, 2)},
        {"negative count", DamagedRecord(-1, 1)},
        {"lists cut off", DamagedRecord(1, 2).substr(0, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.Messages.clear();
        ASSERT_TRUE(core::WriteWholeFile(SettingsPath(), c.bytes));
        LoadSettings();
        ASSERT_EQ(box.Messages.size(), 1u);
        EXPECT_EQ(box.Messages[0],
                  "error reading Tomeaudit.ini file\r\nThe default settings will be used");
        EXPECT_EQ(Tome().BookExtensions, DefaultBookExtensions);
        EXPECT_EQ(Tome().LibraryFolderCount, 0);
        EXPECT_FALSE(core::FileExists(SettingsPath()));
    }
    // A sound record of the same shape loads.
    ASSERT_TRUE(core::WriteWholeFile(SettingsPath(), DamagedRecord(1, 2)));
    box.Messages.clear();
    LoadSettings();
    EXPECT_TRUE(box.Messages.empty());
    EXPECT_EQ(Tome().LibraryFolders, (std::vector<std::string>{"", "\\x\\"}));
}

}  // namespace
