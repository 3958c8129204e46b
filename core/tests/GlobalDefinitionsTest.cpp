/*
 * Checks what InitGlobalDefinitions leaves behind: the folders it makes or deletes, the file
 * paths, the word tables and the screen measures. All of it lives in process-wide state behind
 * Globals(), Session() and Core(), so the fixture resets the definitions before and after a test.
 * Screen and book-size tables come in through a replaceable metrics source and a hook, which must
 * be set before the call. Several tests call it twice, because a later run must repeat its work
 * without undoing what the program has changed since.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"

using namespace core;
namespace fs = std::filesystem;

namespace {

class GlobalDefinitionsTest : public ::testing::Test {
  protected:
    TempProgramFolder dir;
    void SetUp() override { ResetGlobals(); }
    // The metrics source is a pointer to a FakeScreen on the test's own stack, and the hook is as
    // global as the rest. Both must be taken out here, or a later test would call into an object
    // that no longer exists.
    void TearDown() override {
        ResetGlobals();
        SetScreenMetricsSource(nullptr);
        DefinitionHooks() = DefinitionServices{};
    }

    // Returns folders only, as sorted paths relative to the program folder with forward slashes. A
    // nested folder adds an entry for each level, so the expected lists must name the parents too.
    std::set<std::string> Folders() const {
        std::set<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir.Fs()))
            if (e.is_directory()) out.insert(fs::relative(e.path(), dir.Fs()).generic_string());
        return out;
    }
};

// A screen of 1280 by 1024 pixels at 15 twips a pixel, which makes it 19200 twips wide. With
// readable off, the two twips calls still fill in their outputs, so only the returned false says
// that the values do not count.
class FakeScreen : public ScreenMetricsSource {
  public:
    bool readable = true;
    bool TwipsPerPixel(float& x, float& y) override {
        x = y = 15;
        return readable;
    }
    bool ScreenWidthTwips(float& w) override {
        w = 1280 * 15;
        return readable;
    }
    bool Metric(int index, int32_t& v) override {
        if (!readable) return false;
        switch (index) {
            case SmCxScreen:
                v = 1280;
                return true;
            case SmCyScreen:
                v = 1024;
                return true;
            case SmCyCaption:
                v = 18;
                return true;
            case SmCyFrame:
                v = 4;
                return true;
            case SmCxVScroll:
                v = 16;
                return true;
            case SmCyEdge:
                v = 2;
                return true;
            case SmCyBorder:
                v = 1;
                return true;
            default:
                v = 3;
                return true;
        }
    }
};

float presetWidth = 0, presetHeight = 0;
// Keeps the screen size as it stands in Globals() at the moment the hook runs. That makes the
// order inside InitGlobalDefinitions visible: called before the metrics were read, it would not
// see 1280 by 1024.
void RecordBookSizePresets() {
    presetWidth = Globals().ScreenWidthPixels;
    presetHeight = Globals().ScreenHeightPixels;
}

}  // namespace

TEST_F(GlobalDefinitionsTest, FreshProgramFolderGetsExactlyTheListedFolders) {
    InitGlobalDefinitions();
    const std::set<std::string> expected = {"Tools",
                                            "Tools/fonts",
                                            "Tools/fonts/tmp",
                                            "Tools/Reader",
                                            "Tools/Reader/Settings",
                                            "Tools/Varnel",
                                            "Tools/Varnel/LrsValidator",
                                            "Tools/Varnel/LrsValidator/Schema",
                                            "Tools/Css",
                                            "GenreFiles",
                                            "FindReplaceHistory",
                                            "help",
                                            "BookCleaner"};
    // Compares the complete set, so a folder too many fails as well as a missing one.
    EXPECT_EQ(Folders(), expected);
    // A second run finds them and makes nothing more.
    InitGlobalDefinitions();
    EXPECT_EQ(Folders(), expected);
    EXPECT_EQ(Globals().SettingsFile, dir / "Foliocrafter.ini");
    // Only the path is set here: TmpOut is not among the folders made above.
    EXPECT_EQ(Globals().DropbookExe, dir / "TmpOut\\dropbook.exe");
    EXPECT_EQ(Globals().RegExpReplaceHistoryFile,
              dir / "FindReplaceHistory\\FFC_HisReplace_Uni_RegExp.rghr");
    EXPECT_EQ(Globals().Fb2UserGenreFile, dir / "fb2UserGentre.dat");
}

// A program folder that is empty (a test or tool that set none) or not
// there makes no folder: the empty one would put the program's folders at
// the file-system root.
TEST_F(GlobalDefinitionsTest, EmptyOrUnknownProgramFolderMakesNothing) {
    const char* const names[] = {"Tools", "GenreFiles", "FindReplaceHistory", "help",
                                 "BookCleaner"};
    // Notes which of these names the machine already has at its root, so that a folder that was
    // there before, such as /Tools, is not blamed on the program.
    std::set<std::string> before;
    for (const char* n : names)
        if (fs::exists(fs::path("/") / n)) before.insert(n);
    for (const std::string& programFolder : {std::string(), dir / "missing"}) {
        SCOPED_TRACE("program folder \"" + programFolder + "\"");
        // The second round needs the reset because the first has already run
        // InitGlobalDefinitions, and a later run does not behave like a first one in everything.
        ResetGlobals();
        Core().ProgramFolder = programFolder;
        InitGlobalDefinitions();
        for (const char* n : names)
            if (!before.count(n)) {
                EXPECT_FALSE(fs::exists(fs::path("/") / n)) << n;
            }
        // The temporary folder must stay empty too, which also shows that the missing program
        // folder was not created.
        EXPECT_TRUE(Folders().empty());
    }
}

TEST_F(GlobalDefinitionsTest, OnlyNumberedFoldersTheProgramMadeAreDeleted) {
    Core().ProgramFolder = dir.Path();
    // A number gets a folder of that name, and the path is returned. Asking for 7 again below
    // gives the same path, because the program made that folder itself; a folder made by anyone
    // else gives "".
    const std::string ours = MakeNumberedFolder(7);
    ASSERT_EQ(ours, dir / "7");
    ASSERT_TRUE(WriteWholeFile(dir / "7\\page.htm", "x"));
    ASSERT_TRUE(MakeDir(dir / "7\\sub"));
    // Folders of the user's with numbered names.
    for (const char* name : {"3", "07", "21"}) {
        ASSERT_TRUE(MakeDir(dir / name));
        ASSERT_TRUE(WriteWholeFile(dir / (std::string(name) + "\\book.lrf"), "book"));
    }
    // The program does not take over a folder it did not make.
    EXPECT_EQ(MakeNumberedFolder(3), "");
    // No folder "0" exists here, so it is the number itself that is refused.
    EXPECT_EQ(MakeNumberedFolder(0), "");
    EXPECT_EQ(MakeNumberedFolder(21), "");
    EXPECT_EQ(MakeNumberedFolder(7), ours);

    // The deletion happens at start-up and takes the folder with its content, here a file and a
    // subfolder.
    InitGlobalDefinitions();
    EXPECT_FALSE(FolderExists(dir / "7"));
    for (const char* name : {"3", "07", "21"})
        EXPECT_EQ(ReadWholeFile(dir / (std::string(name) + "\\book.lrf")), "book");
}

TEST_F(GlobalDefinitionsTest, VocabularyTables) {
    InitGlobalDefinitions();
    const GlobalDefinitions& g = Globals();
    // The specific codes must win over the general ones: sf_history has a group of its own while
    // other sf codes share one, and adv_western differs from adv_animal in the same way. Case and
    // surrounding blanks are ignored, as " SF_Action " shows, and an unknown or empty code gives
    // "".
    const std::pair<const char*, const char*> genres[] = {
        {"sf_history", "alternative history"},
        {"sf_social", "vuvider"},
        {"sf", "vuvider"},
        {" SF_Action ", "vuvider"},
        {"adv_western", "western"},
        {"adv_animal", "adventure"},
        {"home_cooking", "home"},
        {"unknown", ""},
        {"", ""},
    };
    for (const auto& [genre, group] : genres) EXPECT_EQ(Fb2GenreGroup(genre), group) << genre;
    EXPECT_EQ(g.Fb2GenreCodes.size(), 32u);
    // Opening and closing tags belong together by index, so both lists need the same length and
    // order.
    ASSERT_EQ(g.InlineOpenTags.size(), 5u);
    ASSERT_EQ(g.InlineCloseTags.size(), 5u);
    EXPECT_EQ(g.InlineOpenTags[2], "<U>");
    EXPECT_EQ(g.InlineCloseTags[2], "</U>");
    // Every digit and every letter of the roman numerals up to the
    // hundreds opens a chapter's number ("9", "LI", "XC").
    for (const char c : std::string("0123456789IVXLC"))
        EXPECT_NE(g.NumberingChars.find(c), std::string::npos) << c;
    EXPECT_EQ(g.LanguageCodePages[0], "1251");
    EXPECT_EQ(g.LanguageCodes[3], "sp");
    // Russian words are byte strings in code page 1251.
    EXPECT_EQ(g.ChapterWords[0], "\xC3\xEB\xE0\xE2\xE0");
    // The same word as entry 0 with a blank between the letters; both spellings are separate
    // entries.
    EXPECT_EQ(g.ChapterWords[9], "\xC3 \xEB \xE0 \xE2 \xE0");
    EXPECT_EQ(g.AuthorLineWords[18], "(\xF1)");
    EXPECT_EQ(g.AuthorLineWords[19], "(c)");
    EXPECT_EQ(g.JunkLineWords[9], " \xD3\xC4\xCA ");
    EXPECT_EQ(g.LineStartChars, "-\x96\x97\"\x93\xAB\x85[{(");
    EXPECT_EQ(g.SectionStartMarkHead,
              "<SPAN id=FbSection style=\"FONT-WEIGHT: bold; margin-left: ");
    EXPECT_EQ(g.PngSignature, "\x89PNG");
    // One entry for each byte value, indexed by the code page 1251 byte: 0xC0 becomes two UTF-8
    // bytes, while an ASCII letter maps to itself.
    EXPECT_EQ(g.Cp1251ToUtf8Table.size(), 256u);
    EXPECT_EQ(g.Cp1251ToUtf8Table[0xC0], "\xD0\x90");  // А
    EXPECT_EQ(g.Cp1251ToUtf8Table['A'], "A");
}

TEST_F(GlobalDefinitionsTest, InputExtensions) {
    InitGlobalDefinitions();
    EXPECT_EQ(Globals().InputExtensions.size(), 17u);
    // Case does not matter, and a dot in a folder name does not count: "dir.x\a" has no extension.
    // The match is on the whole extension, so "htm5" is refused.
    const std::pair<const char*, bool> cases[] = {
        {"C:\\books\\a.HTML0", true},
        {"a.txt", true},
        {"a.cit", true},
        {"a.htm5", false},
        {"a", false},
        {"dir.x\\a", false},
        {"archive.zip", false},
        {"a.fb2", true},
    };
    for (const auto& [path, ok] : cases) EXPECT_EQ(IsInputFileExtension(path), ok) << path;
}

TEST_F(GlobalDefinitionsTest, ScreenMeasuresAndDeviceScreens) {
    FakeScreen screen;
    SetScreenMetricsSource(&screen);
    DefinitionHooks().InitBookSizeTables = RecordBookSizePresets;
    InitGlobalDefinitions();
    const GlobalDefinitions& g = Globals();
    EXPECT_EQ(g.ScreenWidthPixels, 1280);
    EXPECT_EQ(g.ScreenHeightPixels, 1024);
    EXPECT_EQ(presetWidth, 1280);  // the presets are built after the metrics
    EXPECT_EQ(presetHeight, 1024);
    // At 15 twips a pixel, 11325 by 8250 twips is a window of 755 by 550 pixels.
    EXPECT_EQ(g.DefaultWindowWidth, 11325);
    EXPECT_EQ(g.DefaultWindowHeight, 8250);
    EXPECT_EQ(g.OffscreenLeft, -2.0f * 1280 * 15 * 15);
    // The scroll bar's 16 pixels times 15 give 240 twips. The next value stays in pixels, edge 2
    // plus border 1, and the one after is two frames of 4 and a caption of 18, again in twips: 26
    // * 15 = 390.
    EXPECT_EQ(g.VScrollWidthTwips, 240);
    EXPECT_EQ(g.EdgeBorderHeight, 3);
    EXPECT_EQ(g.WindowChromeHeightTwips, (2 * 4 + 18) * 15);
    EXPECT_EQ(g.FranklinTextWidth, 197);
    EXPECT_EQ(g.FranklinTextHeight, 229);
    EXPECT_EQ(g.RocketScreenHeight, 199);

    // A screen that cannot be read leaves the measures as they were.
    screen.readable = false;
    // There is no reset in between, so the values checked are those of the first run: a failed
    // read must not overwrite them with zero.
    InitGlobalDefinitions();
    EXPECT_EQ(Globals().ScreenWidthPixels, 1280);
    EXPECT_EQ(Globals().DefaultWindowWidth, 11325);
}

TEST_F(GlobalDefinitionsTest, LaterRunsKeepTheStateSwitches) {
    InitGlobalDefinitions();
    // The reference is taken before the second run and read after it, so it relies on Globals()
    // giving the same object throughout.
    GlobalDefinitions& g = Globals();
    EXPECT_TRUE(Session().BookSaved);
    EXPECT_EQ(g.PreviewPage, 1);
    EXPECT_TRUE(g.FloatBarFollowEnabled && g.FloatBarMoveWithMain && g.FloatBarInsideScreen);
    // The values differ from those the first run set, so a second run that set the defaults again
    // would be noticed.
    Session().BookSaved = false;
    g.PreviewPage = 4;
    g.FloatBarMoveWithMain = false;
    g.BookScrollBarWidth = 17;
    InitGlobalDefinitions();
    EXPECT_FALSE(Session().BookSaved);
    EXPECT_EQ(g.PreviewPage, 4);
    EXPECT_FALSE(g.FloatBarMoveWithMain);
    EXPECT_EQ(g.BookScrollBarWidth, 17);
}
