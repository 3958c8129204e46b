#include <gtest/gtest.h>

#include <vector>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ReaderRecords.h"
#include "core/SettingsStore.h"
#include "core/SpecialWords.h"
#include "core/TempProgramFolder.h"
#include "core/ZoomTest.h"

using namespace core;

namespace {

// The main window as a recording fake.
class FakeWindow : public SettingsHost {
  public:
    bool hasWindow = true;
    float left = 100, top = 200, width = 9000, height = 6000;
    int16_t state = 0;
    int moves = 0, menus = 0;
    std::vector<std::string> messages;

    bool GetWindowBounds(float& l, float& t, float& w, float& h) override {
        l = left, t = top, w = width, h = height;
        return hasWindow;
    }
    void MoveWindow(float l, float t, float w, float h) override {
        ++moves;
        left = l, top = t, width = w, height = h;
    }
    int16_t MainWindowState() override { return state; }
    void MakeRecentFilesMenu() override { ++menus; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

class SettingsStoreTest : public ::testing::Test {
  protected:
    TempProgramFolder dir;
    FakeWindow window;

    void SetUp() override { Fresh(); }
    void TearDown() override {
        ResetSettings();
        ResetReaderRecords();
        ResetGlobals();
        ResetKeyWords();
        ResetZoom();
    }
    // A program start as far as the settings are concerned.
    void Fresh() {
        ResetSettings();
        ResetReaderRecords();
        ResetGlobals();
        InitGlobalDefinitions();
    }
    std::string SettingsFile() const { return Globals().SettingsFile; }
    std::string DeviceFile() const { return Globals().ReaderSettingsFile; }

    // The defaults as a started program holds them, in stored form: the
    // language "auto" is applied as "Russian".
    std::string DefaultBytes() {
        SettingsRecord r;
        SetRecordDefaults(r, Globals());
        return EncodeSettingsRecord(r);
    }
    std::string Stored(const SettingsState& s) {
        return EncodeSettingsRecord(static_cast<const SettingsRecord&>(s));
    }

    void ChangeSomeSettings() {
        SettingsState& s = Settings();
        s.KeepBookFormat = false;
        s.MaxVerseLen = 77;
        s.BookLanguage = "German";
        s.FcFileParIndent = 6;
        s.LrfTextSize = 12.5f;
        s.BookImgRotateAngle = 270.0;
        s.SpareInt2 = -5;
        s.SpareLongB = 123456;
        s.RusHelp = true;
        s.IliadPgHeight = 160;
        s.EditorMode = false;
        s.RocketLibrarianPath = "D:\\Rocket\\Librarian.exe";
        s.RecentCount = 3;
        s.Recent.resize(3);
        for (int i = 0; i < 3; ++i) {
            RecentBook& b = s.Recent[i];
            b.BookName = AnsiText("Книга ") + std::to_string(i + 1);
            b.Title = "Title " + std::to_string(i + 1);
            b.PositionShare = 0.25 * i;
            b.EditorZoom = 3;
            b.ReaderLineHeight = static_cast<int16_t>(100 + i);
        }
    }
};

}  // namespace

TEST_F(SettingsStoreTest, FirstStartRunsOnDefaultsAndWritesAtShutdown) {
    RestoreSettings(window, false, false);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_FALSE(FileExists(SettingsFile()));
    // The device file is written at once with the default records.
    EXPECT_TRUE(FileExists(DeviceFile()));
    EXPECT_TRUE(Stored(Settings()) == DefaultBytes());
    EXPECT_EQ(window.moves, 1);
    EXPECT_EQ(window.left, 10.0f);
    EXPECT_EQ(window.width, Globals().DefaultWindowWidth);
    EXPECT_EQ(window.menus, 1);
    EXPECT_EQ(Settings().RecentMenuCount, 1);
    // The chosen "auto" stays: each book's language is found from its text.
    EXPECT_EQ(Settings().BookLanguage, "auto");
    EXPECT_EQ(Settings().AnnotationColor, "#808000");
    EXPECT_EQ(Settings().RocketLibrarianFolder, "C:\\Program Files\\NuvoMedia\\RocketLibrarian\\");
    EXPECT_EQ(Settings().ReadStyle.BackColor, "#F0F8FF");
    EXPECT_EQ(Settings().ReaderLineHeight, 120);
    EXPECT_TRUE(Settings().EditorModeFlag);
    EXPECT_EQ(Zoom().BookTextZoom, 1);

    SaveSettings(window);
    ASSERT_TRUE(FileExists(SettingsFile()));
    SettingsRecord back;
    ASSERT_TRUE(DecodeSettingsRecord(ReadWholeFile(SettingsFile()), back));
    EXPECT_EQ(back.BookLanguage, "auto");
    EXPECT_EQ(back.MainLeft, 10.0f);  // the window's own bounds
}

TEST_F(SettingsStoreTest, EverySettingSurvivesARestart) {
    RestoreSettings(window, false, false);
    ChangeSomeSettings();
    window.left = 300;
    window.height = 7000;
    SaveSettings(window);
    SettingsState before = Settings();
    before.MainLeft = 300;
    before.MainTop = window.top;
    before.MainWidth = window.width;
    before.MainHeight = 7000;

    Fresh();
    FakeWindow next;
    RestoreSettings(next, false, false);
    EXPECT_TRUE(next.messages.empty());
    EXPECT_TRUE(Stored(Settings()) == Stored(before));
    EXPECT_EQ(Settings().FcFileParIndent, 6);
    EXPECT_EQ(Settings().SpareInt2, -5);
    EXPECT_EQ(Settings().RecentCount, 3);
    EXPECT_EQ(Settings().RecentMenuCount, 3);
    EXPECT_EQ(next.menus, 1);
    EXPECT_EQ(next.left, 300);
    EXPECT_EQ(next.height, 7000);
    EXPECT_FALSE(Settings().EditorModeFlag);
    // Row 1 of the recent list becomes the current book's view.
    EXPECT_EQ(Session().BookTitle, "Title 1");
    EXPECT_EQ(Settings().EditStyle.Zoom, 3);
    EXPECT_EQ(Zoom().BookTextZoom, 3);
    EXPECT_EQ(Settings().ReaderLineHeight, 100);
    EXPECT_EQ(Settings().RocketLibrarianFolder, "D:\\Rocket\\");

    // keepPosition: the window stays and the menu is not rebuilt.
    Fresh();
    FakeWindow kept;
    RestoreSettings(kept, false, true);
    EXPECT_EQ(kept.moves, 0);
    EXPECT_EQ(kept.menus, 0);
}

TEST_F(SettingsStoreTest, AMaximisedWindowIsStoredOnePixelIn) {
    RestoreSettings(window, false, false);
    window.state = 2;
    window.left = -60;
    window.top = -60;
    window.width = 19320;
    window.height = 14520;
    SaveSettings(window);
    SettingsRecord back;
    ASSERT_TRUE(DecodeSettingsRecord(ReadWholeFile(SettingsFile()), back));
    const float px = Globals().TwipsPerPixelX, py = Globals().TwipsPerPixelY;
    EXPECT_EQ(back.MainLeft, -60 + px);
    EXPECT_EQ(back.MainTop, -60 + py);
    EXPECT_EQ(back.MainWidth, 19320 - 2 * px);
    EXPECT_EQ(back.MainHeight, 14520 - 2 * py);
}

// A file that cannot be read whole keeps every setting that can be read, is
// kept beside the settings file before anything replaces it, and the message
// says what happened.
TEST_F(SettingsStoreTest, DamagedFilesKeepWhatCanBeReadAndAreKeptAside) {
    // A valid file with every value changed, to cut and damage.
    RestoreSettings(window, false, false);
    ChangeSomeSettings();
    Settings().SpareInt1 = 0;
    SaveSettings(window);
    const std::string good = ReadWholeFile(SettingsFile());
    const std::string defaults = DefaultBytes();
    // The stored language (field 26) with its length, and the same length
    // made too long for the file or too short for the text.
    const size_t language = good.find(std::string("\x06\x00German", 8));
    ASSERT_NE(language, std::string::npos);
    auto withLength = [&](size_t at, const std::string& length) {
        std::string bytes = good;
        bytes.replace(at, 2, length);
        return bytes;
    };
    const std::string rocket = "D:\\Rocket\\Librarian.exe";
    const size_t afterRocket = good.find(rocket) + rocket.size() + 3;
    const std::string copy = SettingsFile() + ".damaged";
    // The file was written in the Russian interface: a file damaged after its
    // language field is told in Russian, one damaged before it in both.
    const auto told = [&](SettingsFileLanguage language, const SettingsReadResult* read) {
        return InSettingsFileLanguage(language, [&](bool russian) {
            return (read ? SettingsDamagedMessage(*read, russian)
                         : SettingsUpdateMessage(russian)) +
                   SettingsKeptAsideLine(copy, russian);
        });
    };
    const SettingsReadResult list{SettingsFieldCount, false}, before{25, false};
    EXPECT_EQ(SettingsKeptAsideLine(copy, false),
              "\r\nThe file as it was is kept as " + Utf8Text(ShownPath(copy)));
    SettingsRecord byDefault;
    SetRecordDefaults(byDefault, Globals());

    struct Case {
        const char* what;
        std::string bytes;
        std::string message;  // "" when only its gist is known
        bool keptAside;
        // What the restore took of the file: a field before the damage
        // (12), the text at it (26), one after it (103) and one near the
        // end (279).
        bool verse, language, rocketPath, iliad;
    } cases[] = {
        {"empty: a write that never ended", "", InSettingsFileLanguage({}, SettingsEmptyMessage),
         false, false, false, false, false},
        {"100 bytes: an old version", good.substr(0, 100), told(true, nullptr), true, false, false,
         false, false},
        {"cut after a text", good.substr(0, afterRocket), "", true, true, true, true, false},
        {"cut inside the list", good.substr(0, good.size() - 3), told(true, &list), true, true,
         true, true, true},
        {"a text's length past the end", withLength(language, "\xFF\x7F"),
         told(std::nullopt, &before), true, true, false, false, false},
        {"a text's length too short", withLength(language, std::string("\x04\x00", 2)),
         told(std::nullopt, &before), true, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        FileOperation(FaDeleteFiles, copy);
        ASSERT_TRUE(WriteWholeFile(SettingsFile(), c.bytes));
        FakeWindow w;
        RestoreSettings(w, false, false);
        ASSERT_EQ(w.messages.size(), 1u);
        if (!c.message.empty()) {
            EXPECT_EQ(w.messages[0], c.message);
        }
        EXPECT_NE(w.messages[0].find("умолчанию"), std::string::npos);
        const SettingsState& s = Settings();
        EXPECT_EQ(s.MaxVerseLen, c.verse ? 77 : 35);
        EXPECT_EQ(s.BookLanguage, c.language ? "German" : "auto");
        EXPECT_EQ(s.RocketLibrarianPath, c.rocketPath ? rocket : byDefault.RocketLibrarianPath);
        EXPECT_EQ(s.IliadPgHeight, c.iliad ? 160.0f : byDefault.IliadPgHeight);
        // A damaged list of recent books starts empty.
        EXPECT_EQ(s.RecentCount, 1);
        EXPECT_EQ(FileExists(copy), c.keptAside);
        // The next shutdown writes the file anew; the copy keeps what was there.
        SaveSettings(w);
        EXPECT_TRUE(FileExists(SettingsFile()));
        if (c.keptAside) {
            EXPECT_TRUE(ReadWholeFile(copy) == c.bytes);
        }
    }
    EXPECT_EQ(SettingsUpdateMessage(false),
              "   Foliocrafter update found\r\nThe default settings will be used");
}

// A file written in the Russian interface and damaged after its language
// field (100 bytes of garbage at byte 300, as a failing disk leaves it) is
// told in Russian alone, and the program goes on in Russian.
TEST_F(SettingsStoreTest, ADamagedFileIsToldInTheLanguageItWasWrittenIn) {
    RestoreSettings(window, false, false);
    Settings().RusHelp = true;
    SaveSettings(window);
    std::string damaged = ReadWholeFile(SettingsFile());
    ASSERT_GT(damaged.size(), 400u);
    damaged.replace(300, 100, std::string(100, '\x7F'));
    Fresh();
    ASSERT_TRUE(WriteWholeFile(SettingsFile(), damaged));
    FakeWindow w;
    RestoreSettings(w, false, false);
    ASSERT_EQ(w.messages.size(), 1u);
    const std::string& told = w.messages[0];
    EXPECT_EQ(told.rfind("Файл Foliocrafter.ini повреждён: прочитаны первые ", 0), 0u) << told;
    EXPECT_NE(told.find("\r\nФайл в прежнем виде сохранён как "), std::string::npos) << told;
    EXPECT_EQ(told.find("settings"), std::string::npos) << told;
    EXPECT_TRUE(Settings().RusHelp);
}

// Every start that finds the file damaged keeps its own copy.
TEST_F(SettingsStoreTest, ACopyOfAnEarlierDamagedFileIsNotReplaced) {
    RestoreSettings(window, false, false);
    SaveSettings(window);
    const std::string good = ReadWholeFile(SettingsFile());
    const std::string first = good.substr(0, good.size() / 2), second = good.substr(0, 200);
    for (const std::string& bytes : {first, second}) {
        Fresh();
        ASSERT_TRUE(WriteWholeFile(SettingsFile(), bytes));
        FakeWindow w;
        RestoreSettings(w, false, false);
    }
    EXPECT_TRUE(ReadWholeFile(SettingsFile() + ".damaged") == first);
    EXPECT_TRUE(ReadWholeFile(SettingsFile() + ".damaged2") == second);
}

TEST_F(SettingsStoreTest, AFurtherInstanceStartsOnTheDefaultsAndClosingLastKeepsTheUsersSettings) {
    RestoreSettings(window, false, false);
    ChangeSomeSettings();
    RecentBook usersBook = DefaultRecentBook();
    usersBook.InputPath = usersBook.LoadedPath = "\\books\\a.htm";
    usersBook.BookName = "a";
    Settings().Recent = {usersBook};
    SaveSettings(window);
    const std::string users = ReadWholeFile(SettingsFile());
    EXPECT_FALSE(TakeBackStoredSettings(window)) << "this run read the file";

    // Another instance was running: it starts on the defaults ...
    Fresh();
    FakeWindow second;
    RestoreSettings(second, true, false);
    EXPECT_EQ(Settings().MaxVerseLen, 35);
    EXPECT_EQ(second.left, 10.0f);
    EXPECT_EQ(second.width, Globals().DefaultWindowWidth);
    // ... and leaves the file as it was.
    EXPECT_TRUE(ReadWholeFile(SettingsFile()) == users);

    // Closing last, it takes the stored settings back before writing, its
    // own book in front of the user's.
    RecentBook ownBook = usersBook;
    ownBook.InputPath = ownBook.LoadedPath = "\\books\\b.htm";
    ownBook.BookName = "b";
    Settings().Recent = {ownBook, usersBook};
    ASSERT_TRUE(TakeBackStoredSettings(second));
    SaveSettings(second);
    Fresh();
    RestoreSettings(window, false, false);
    EXPECT_EQ(Settings().MaxVerseLen, 77);
    ASSERT_EQ(Settings().Recent.size(), 2u);
    EXPECT_EQ(Settings().Recent[0].BookName, "b");
    EXPECT_EQ(Settings().Recent[1].BookName, "a");
}

TEST_F(SettingsStoreTest, DeviceRecordsBesideTheSettings) {
    RestoreSettings(window, false, false);
    const std::string stored = ReadWholeFile(DeviceFile());
    // The default option record, then the style record.
    const std::string start = std::string("\x0B\x00", 2) + "full screen" +
                              std::string("\x08\x00", 2) + "advanced" + std::string("\x08\x00", 2) +
                              "portrait" + std::string("\x01\x00", 2) + "1" +
                              std::string("\x01\x00", 2) + std::string("\x02\x00", 2) + "10";
    EXPECT_EQ(stored.substr(0, start.size()), start);
    const ReaderRecordState& r = ReaderRecords();
    EXPECT_EQ(r.ReaderOptions.OutputPath, dir / "Kavo Reader");
    EXPECT_EQ(r.ReaderStyles.At(RePar, RaStyle), "bold");
    EXPECT_EQ(r.ReaderStyles.Slots[70], "Dutch801 Rm BT Roman");
    EXPECT_EQ(r.ReaderStyles.Slots[10 * RaSize + ReTxtAut], "90");
    // 23 texts, 16 numbers and 6 reserved bytes; 90 texts.
    RecordWriter w;
    WriteReaderOptions(w, ReaderOptionRecord{});
    EXPECT_EQ(w.Data().size(), 84u);

    // Changed records are written at shutdown and read at the next start.
    ReaderRecords().ReaderOptions.MarLeft = "25";
    ReaderRecords().ReaderOptions.OptReservedBytes = {1, 2, 3, 4, 5, 6};
    ReaderRecords().ReaderStyles.At(ReCite, RaFont) = AnsiText("Шрифт");
    ReaderRecords().ReaderStyles.Slots[89] = "reserved";
    SaveSettings(window);
    const ReaderRecordState saved = ReaderRecords();
    Fresh();
    LoadDeviceSettings(false);
    EXPECT_EQ(ReaderRecords().ReaderOptions, saved.ReaderOptions);
    EXPECT_EQ(ReaderRecords().ReaderStyles, saved.ReaderStyles);

    // Too short or cut: the defaults, written back, what was there kept beside.
    const std::string changed = ReadWholeFile(DeviceFile());
    for (const std::string& bad : {changed.substr(0, 100), changed.substr(0, changed.size() - 1)}) {
        ASSERT_TRUE(WriteWholeFile(DeviceFile(), bad));
        FileOperation(FaDeleteFiles, DeviceFile() + ".damaged");
        Fresh();
        LoadDeviceSettings(false);
        EXPECT_EQ(ReaderRecords().ReaderOptions.MarLeft, "10");
        EXPECT_TRUE(ReadWholeFile(DeviceFile()) == stored);
        EXPECT_TRUE(ReadWholeFile(DeviceFile() + ".damaged") == bad);
    }
}
