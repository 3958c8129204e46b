/*
 * Checks how the preview screen turns pages by click and by key. The first two tests call the
 * zone, pointer and placement functions with plain numbers. The fixture then builds a small font
 * and lays out a real text, so that a zone name goes from ScreenClickZone into TurnPageByClick and
 * the result shows in the shared preview state.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devwriters/EbmFonts.h"
#include "devwriters/EbmPreview.h"
#include "devwriters/EbmScreenPaging.h"
#include "devwriters/tests/EbmFontFixtures.h"

namespace {

using namespace ebmtest;
using devwriters::EbmPointer;

// With one page the zone is empty. The first page answers "down" and the last "up" wherever the
// click lands; a page between them splits at 120, so 119 is "up" and 120 "down".
TEST(EbmScreenPaging, ClickZoneAndPointer) {
    const struct {
        int pages, current, y;
        const char* zone;
        EbmPointer pointer;
    } cases[] = {
        {1, 1, 10, "", EbmPointer::Empty},         {1, 1, 200, "", EbmPointer::Empty},
        {3, 1, 0, "down", EbmPointer::FingerDown}, {3, 1, 239, "down", EbmPointer::FingerDown},
        {3, 3, 0, "up", EbmPointer::FingerUp},     {3, 3, 239, "up", EbmPointer::FingerUp},
        {3, 2, 119, "up", EbmPointer::FingerUp},   {3, 2, 120, "down", EbmPointer::FingerDown}};
    for (const auto& c : cases) {
        const std::string zone = devwriters::ScreenClickZone(c.pages, c.current, c.y);
        EXPECT_EQ(zone, c.zone) << c.pages << " " << c.current << " " << c.y;
        EXPECT_EQ(devwriters::PointerForZone(zone), c.pointer);
    }
    EXPECT_EQ(devwriters::PointerFile(EbmPointer::Empty), "icons\\empty_cur.cur");
}

TEST(EbmScreenPaging, PageNumberPlacement) {
    // "- 12 -" is wider than "- 1 -" and stays centred on the device picture.
    EXPECT_EQ(devwriters::PageNumberLeft(100, 250, 30), 210);
    // 100 + (250 - 40) / 2 = 205: ten more units of text move the left edge by five.
    EXPECT_EQ(devwriters::PageNumberLeft(100, 250, 40), 205);
    EXPECT_EQ(devwriters::PageCountLeft(100, 250, 40), 284);
}

class EbmPagingTest : public ::testing::Test {
  protected:
    // The font file must exist before its directory is read, and the directory before the glyphs.
    // A failed ASSERT here skips the test body, so no test lays out text without a font.
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        devwriters::ResetEbmFonts();
        devwriters::ResetEbmPreview();
        devwriters::EbmFonts().ChosenFontFile = folder_ / "f.fnt";
        ASSERT_TRUE(
            core::WriteWholeFile(devwriters::EbmFonts().ChosenFontFile, MakeFnt({{EvenFont(16)}})));
        ASSERT_TRUE(devwriters::ReadFranklinFontDirectory(1));
        ASSERT_TRUE(devwriters::LoadFranklinFontGlyphs(1));
    }
    void TearDown() override {
        devwriters::ResetEbmPreview();
        devwriters::ResetEbmFonts();
        core::ResetGlobals();
        core::ResetSettings();
    }
    // A laid-out text of n lines.
    static void Draw(int lines) {
        std::string text = "a";
        for (int i = 1; i < lines; ++i) text += "\ra";
        devwriters::DrawPreviewPages(text);
    }
    core::TempProgramFolder folder_;
};

TEST_F(EbmPagingTest, KeysAndClicksTurnWithinThePages) {
    // A reference to the live state, not a copy, so the later checks see each turn.
    const devwriters::EbmPreviewState& s = devwriters::EbmPreview();
    Draw(1);
    EXPECT_FALSE(devwriters::TurnPageByKey(devwriters::PageDownKey));
    EXPECT_FALSE(devwriters::TurnPageByClick(devwriters::ScreenClickZone(s.PageCount, 1, 200)));
    EXPECT_EQ(s.PageNumberText, "- 1 -");

    // 40 lines fill 14 + 14 + 12.
    Draw(40);  // 14 lines a page: three pages
    ASSERT_EQ(s.PageCount, 3);
    EXPECT_FALSE(devwriters::TurnPageByKey(devwriters::PageUpKey));
    EXPECT_FALSE(devwriters::TurnPageByKey(65));
    // A click at 10 still goes forward, because page 1 has no page before it.
    EXPECT_TRUE(devwriters::TurnPageByClick(devwriters::ScreenClickZone(3, s.CurrentPage, 10)));
    EXPECT_EQ(s.PageNumberText, "- 2 -");
    EXPECT_TRUE(devwriters::TurnPageByClick(devwriters::ScreenClickZone(3, s.CurrentPage, 120)));
    EXPECT_EQ(s.CurrentPage, 3);
    EXPECT_FALSE(devwriters::TurnPageByKey(devwriters::PageDownKey));
    EXPECT_TRUE(devwriters::TurnPageByClick(devwriters::ScreenClickZone(3, s.CurrentPage, 230)));
    EXPECT_EQ(s.CurrentPage, 2);
    EXPECT_TRUE(devwriters::TurnPageByClick(devwriters::ScreenClickZone(3, s.CurrentPage, 119)));
    EXPECT_EQ(s.CurrentPage, 1);
}

}  // namespace
