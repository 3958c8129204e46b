/*
 * Checks that the Palm line fitting measures text with the widths read from a font file. The same
 * paragraph is fitted with a narrow and a broad font, and the words on the first line are counted.
 * Each fitting goes from a font file through the settings and the loaded width table to the
 * fitting options.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devfonts/DeviceFontState.h"
#include "devfonts/PalmFonts.h"
#include "devfonts/tests/FontFixtures.h"
#include "hyphen/DeviceFitting.h"

namespace {

// The Palm Reader fitting of one paragraph with the selected font's widths.
std::string FitWithFont(const std::string& font, const std::string& paragraph) {
    core::TempProgramFolder folder;
    core::InitGlobalDefinitions();
    // The loader finds the font through this setting, so it is set and the file written before the
    // widths are loaded.
    core::Settings().PalmFont = folder / "f.pft";
    EXPECT_TRUE(core::WriteWholeFile(core::Settings().PalmFont, font));
    devfonts::LoadSelectedPalmFontWidths();
    hyphen::WidthTable widths{};
    std::copy_n(devfonts::DeviceFonts().GlyphWidthTable.begin(), 256, widths.begin());
    hyphen::DeviceFitOptions options;
    // The options keep only a pointer, so the table must live until the paragraph has been fitted.
    options.Widths = &widths;
    options.ScreenWidth = 160;
    const hyphen::DeviceFitting fitting =
        hyphen::StartDeviceFitting(hyphen::DeviceMember::PalmReader, options);
    EXPECT_EQ(hyphen::LineWidths().SpaceWidth, widths[' ']);
    return hyphen::FitDeviceParagraph(fitting, paragraph);
}

TEST(DeviceFontFitting, ThePalmFittingMeasuresWithTheLoadedWidths) {
    core::ResetSettings();
    std::string words;
    for (int i = 0; i < 30; ++i) words += "word ";
    const std::string paragraph = "<DIV>" + words + "</DIV>";
    // The words on the first fitted line.
    const auto firstLine = [](const std::string& fitted) {
        // Without a line break, find gives npos and the whole text counts as the first line.
        const std::string line = fitted.substr(0, fitted.find('\n'));
        int words = 0;
        for (size_t at = line.find("word"); at != std::string::npos; at = line.find("word", at + 1))
            ++words;
        return words;
    };
    // "word " takes five glyphs. At 5 pixels that is 25, so six words need 150 of the 160 and a
    // seventh does not fit; at 9 pixels it is 45, so three need 135 and a fourth does not fit.
    const std::string narrow = FitWithFont(devfontstest::TextFont(), paragraph);
    std::vector<uint32_t> wide = devfontstest::EvenLocations(255 - 32 + 1, 9);
    wide.push_back(wide.back() + 7);
    const std::string broad = FitWithFont(
        devfontstest::PalmFont(32, 255, 10, static_cast<int>((wide.back() + 15) / 16), wide),
        paragraph);
    // Glyphs 5 wide put six words on the 160 pixels, 9 wide three.
    EXPECT_EQ(firstLine(narrow), 6) << narrow;
    EXPECT_EQ(firstLine(broad), 3) << broad;
    // There is no fixture here, so the test clears the shared font state and globals itself.
    devfonts::ResetDeviceFonts();
    core::ResetGlobals();
    core::ResetSettings();
}

}  // namespace
