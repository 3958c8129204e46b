/*
 * Checks the browser zoom code and the title keyword loading against a fake surface and a
 * temporary program folder. The zoom tests set the level the fake engine reports, call the
 * program, and compare the recorded SetZoom calls in order, because the sequence matters as well
 * as the final level. The keyword tests write small files and check both the list and its loaded
 * flag. The fixture resets the program-wide state around each test, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SpecialWords.h"
#include "core/TempProgramFolder.h"
#include "core/ZoomTest.h"

using namespace core;

namespace {

// Records every zoom the program sets; answers queries with `engine`.
class RecordingSurface : public ZoomSurface {
  public:
    int32_t engine = 0;
    bool queryWorks = true;
    int queries = 0;
    float left = 0;
    std::string navigated;
    // Read during Navigate, because the start-up test expects the file to be gone once the page
    // has loaded.
    std::string pageAtNavigation;
    std::vector<int32_t> set;

    void SetLeft(float twips) override { left = twips; }
    void Navigate(const std::string& path) override {
        navigated = path;
        pageAtNavigation = ReadWholeFile(path);
    }
    bool QueryZoom(int32_t& level) override {
        ++queries;
        if (!queryWorks) return false;
        level = engine;
        return true;
    }
    bool SetZoom(int32_t level) override {
        set.push_back(level);
        // Later queries see the level just set, as they would with a live engine.
        engine = level;
        return true;
    }
};

class ZoomTestF : public ::testing::Test {
  protected:
    TempProgramFolder dir;
    RecordingSurface surface;
    void SetUp() override {
        ResetGlobals();
        ResetZoom();
        InitGlobalDefinitions();
        SetZoomSurface(&surface);
    }
    void TearDown() override {
        // The surface is a member of the fixture, so its pointer must be withdrawn before the
        // fixture is destroyed.
        SetZoomSurface(nullptr);
        ResetZoom();
        ResetGlobals();
        ResetKeyWords();
    }
};

}  // namespace

TEST_F(ZoomTestF, StartUpTestFindsTheEngineZoom) {
    surface.engine = 3;
    StartBrowserZoomTest();
    // Until the page has loaded, the saved level is the default 1; the engine's 3 is picked up
    // only by HandleZoomTestLoaded.
    EXPECT_EQ(Zoom().SavedTextZoom, 1);
    EXPECT_EQ(surface.left, Globals().OffscreenLeft);
    EXPECT_EQ(surface.navigated, Globals().ZoomTestFile);
    EXPECT_EQ(surface.pageAtNavigation, "<HTML><BODY>Zoom Test</BODY></HTML>");
    HandleZoomTestLoaded();
    EXPECT_EQ(Zoom().SavedTextZoom, 3);
    EXPECT_EQ(surface.set, std::vector<int32_t>{0});
    EXPECT_FALSE(FileExists(Globals().ZoomTestFile));
}

TEST_F(ZoomTestF, ApplyAndRestoreSetTheLevelsInOrder) {
    struct ApplyCase {
        int32_t book, engine;
        std::vector<int32_t> expected;
    } applies[] = {
        {2, 2, {0, 2}},  // same level: moved away first
        {0, 0, {1, 0}},
        {2, 3, {2}},
    };
    for (const auto& c : applies) {
        surface.set.clear();
        // Assigned directly, not through SetZoom, so the starting level does not appear in the
        // recorded calls.
        surface.engine = c.engine;
        Zoom().BookTextZoom = c.book;
        ApplyBrowserZoom(false);
        EXPECT_EQ(surface.set, c.expected) << c.book << " " << c.engine;
    }
    surface.set.clear();
    // With no answer from the engine, nothing may be set.
    surface.queryWorks = false;
    ApplyBrowserZoom(true);
    EXPECT_TRUE(surface.set.empty());
    surface.queryWorks = true;

    struct RestoreCase {
        int32_t saved;
        std::vector<int32_t> expected;
    } restores[] = {{0, {1, 0, 0}}, {3, {0, 3}}};
    // The engine level carries over between cases: the first starts at 2, left by the last apply
    // case, and the second at 0. Each restore may query the engine once only.
    for (const auto& c : restores) {
        surface.set.clear();
        Zoom().SavedTextZoom = c.saved;
        const int before = surface.queries;
        RestoreBrowserZoom(true);
        EXPECT_EQ(surface.set, c.expected) << c.saved;
        EXPECT_EQ(surface.queries, before + 1);
    }
}

TEST_F(ZoomTestF, KeyWordFiles) {
    const std::string file = dir / "SpecialWords.dat";
    ASSERT_TRUE(WriteWholeFile(file, AnsiText("Глава\r\n Part \r\na\r\n\r\n")));
    LoadSpecialWords(file);
    EXPECT_TRUE(KeyWords().SpecialWordsLoaded);
    // Entry 0 stays empty and the words start at 1. " Part " loses its blanks, while the
    // one-character "a" and the empty line are dropped.
    EXPECT_EQ(KeyWords().SpecialWords, (std::vector<std::string>{"", AnsiText("Глава"), "Part"}));

    // Too short, missing, or nothing of two characters: an empty list.
    const std::pair<const char*, const char*> empties[] = {{"abcd", "4 bytes"},
                                                           {"a\r\nb\r\n c \r\n", "short lines"}};
    for (const auto& [text, what] : empties) {
        ASSERT_TRUE(WriteWholeFile(file, text));
        LoadSpecialWords(file);
        EXPECT_FALSE(KeyWords().SpecialWordsLoaded) << what;
        // An empty list still has two blank entries, so the flag, not the size, tells whether
        // words were loaded.
        EXPECT_EQ(KeyWords().SpecialWords, (std::vector<std::string>{"", ""})) << what;
    }
    LoadSpecialWords(dir / "missing.dat");
    EXPECT_FALSE(KeyWords().SpecialWordsLoaded);
}

// A fresh program detects titles by the shipped default keywords; once the
// person keeps a list of their own, that list holds, also an emptied one.
TEST_F(ZoomTestF, AFreshProgramHasTheDefaultKeyWords) {
    const std::string shipped =
        ReadWholeFile(FromFsPath(std::string(FC_RESOURCES_DIR) + "/SpecialWordsDefault.dat"));
    ASSERT_TRUE(WriteWholeFile(Globals().SpecialWordsDefaultFile, shipped));
    // The defaults apply only while the person has no list, so this must hold before the first
    // load.
    ASSERT_FALSE(FileExists(Globals().SpecialWordsFile));
    LoadUsersSpecialWords();
    EXPECT_TRUE(KeyWords().SpecialWordsLoaded);
    const std::vector<std::string>& words = KeyWords().SpecialWords;
    for (const char* word : {"Глава", "ГЛАВА", "Часть", "Chapter", "CHAPTER"})
        EXPECT_NE(std::find(words.begin(), words.end(), AnsiText(word)), words.end()) << word;
    // A file holding just a line break counts as the person's own list, so the defaults, still on
    // disk, must not come back.
    ASSERT_TRUE(WriteWholeFile(Globals().SpecialWordsFile, "\r\n"));
    LoadUsersSpecialWords();
    EXPECT_FALSE(KeyWords().SpecialWordsLoaded);
}
