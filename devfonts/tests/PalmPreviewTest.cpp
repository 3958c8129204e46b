#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devfonts/DeviceFontState.h"
#include "devfonts/PalmFonts.h"
#include "devfonts/PalmPreview.h"
#include "devfonts/tests/FontFixtures.h"
#include "hyphen/LetterClasses.h"
#include "platform/imaging/Imaging.h"

namespace {

using namespace devfontstest;

class PalmPreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::Settings().ParIndent = 0;
        devfonts::ResetDeviceFonts();
        devfonts::ResetPalmPreview();
        hyphen::SetHyphenationAlphabetFor("English");
    }
    void TearDown() override {
        hyphen::ResetAlphabet();
        devfonts::ResetPalmPreview();
        devfonts::ResetDeviceFonts();
        core::ResetGlobals();
        core::ResetSettings();
    }
    // Loads a font from code 32 to `last`, glyphs 5 wide and every pixel ink,
    // its missing symbol `missing` wide.
    void LoadFont(int last, int missing, int height = 10) {
        std::vector<uint32_t> l = EvenLocations(last - 32 + 1, 5);
        l.push_back(l.back() + static_cast<uint32_t>(missing));
        const int rowWords = static_cast<int>((l.back() + 15) / 16);
        const std::string path = folder_ / "f.pft";
        ASSERT_TRUE(core::WriteWholeFile(path, PalmFont(32, last, height, rowWords, l, 0xFF)));
        int w = 0, h = 0, b = 0;
        ASSERT_TRUE(devfonts::LoadPalmFontBitmap(path, w, h, b));
    }
    core::TempProgramFolder folder_;
};

TEST_F(PalmPreviewTest, ParagraphsAreFoundSkippedAndFlagged) {
    LoadFont(200, 7);
    devfonts::SetPreviewSource(
        "<DIV align=justify>one</DIV><DIV align=justify> </DIV><DIV align=justify></DIV>"
        "<DIV align=justify>four</DIV>");
    int32_t n = 1;
    devfonts::PreviewParagraph p = devfonts::GetPreviewParagraph(n);
    EXPECT_TRUE(p.HasCurrent && p.HasNext && !p.HasPrevious);
    n = 2;
    p = devfonts::GetPreviewParagraph(n);
    EXPECT_EQ(n, 4);  // the empty ones are passed over
    EXPECT_EQ(p.LaidOut, "four ");
    EXPECT_TRUE(p.HasPrevious && !p.HasNext);
    n = 9;
    EXPECT_FALSE(devfonts::GetPreviewParagraph(n).HasCurrent);  // beyond the last: nothing
}

TEST_F(PalmPreviewTest, MissingCodesAreDrawnInDarkRed) {
    struct Case {
        int missing;
        bool symbol;
    } cases[] = {{7, true}, {25, false}, {4, false}};
    for (const Case& c : cases) {
        LoadFont(200, c.missing);
        EXPECT_EQ(devfonts::CheckDefaultSymbol(), c.symbol) << c.missing;
        imaging::Picture picture;
        ASSERT_TRUE(devfonts::RenderPreview("A\xE9", picture));
        EXPECT_EQ(picture.PictureWidth(), 160);
        EXPECT_EQ(picture.PictureHeight(), 20);                        // H × (lines + 1)
        EXPECT_EQ(picture.PixelColor(2, 0), (imaging::Rgb{0, 0, 0}));  // "A" in black
        // The missing code at x 7: the dark red symbol, or a box from y 2.
        const imaging::Rgb red{128, 0, 0};
        if (c.symbol)
            EXPECT_EQ(picture.PixelColor(7, 0), red);
        else
            EXPECT_EQ(picture.PixelColor(8, 2), red) << c.missing;
    }
}

TEST_F(PalmPreviewTest, TheScreenPictureAndItsScrollRange) {
    LoadFont(200, 7, 20);  // 200 lines (the cap) of 20 rows pass 32000 twips
    std::string words;
    for (int i = 0; i < 2000; ++i) words += "word ";
    devfonts::SetPreviewSource("<DIV align=justify>" + words + "</DIV>");
    devfonts::PreviewParagraph shown;
    ASSERT_TRUE(devfonts::DrawPalmPreview(1, shown));
    imaging::Picture saved;
    ASSERT_TRUE(saved.LoadBitmap(core::ToFsPath(core::Globals().PalmScreenBitmap)));
    EXPECT_EQ(saved.PictureHeight(), devfonts::PalmPreview().RenderedHeight);
    const devfonts::PreviewScroll big = devfonts::PreviewScrollRange(15);
    EXPECT_TRUE(big.Shown);
    EXPECT_EQ(big.Maximum, 32000);
    EXPECT_GT(big.Factor, 1);
    devfonts::SetPreviewSource("<DIV align=justify>word word word word word word word word</DIV>");
    ASSERT_TRUE(devfonts::DrawPalmPreview(1, shown));
    EXPECT_FALSE(devfonts::PreviewScrollRange(15).Shown);
}

}  // namespace
