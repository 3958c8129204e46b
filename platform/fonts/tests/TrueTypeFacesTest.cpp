/*
 * Runs the face functions against a real font, so DejaVu Sans must be installed on the machine.
 * The cases cover name lookup and file bytes, the family lists, the measured widths and the
 * counting of registrations. They compare widths with each other instead of fixing pixel values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/fonts/TrueTypeFaces.h"

namespace {

constexpr char Family[] = "DejaVu Sans";

// Empty when the font is missing, so the tests that use the path assert on it first.
std::string DejaVuFile() {
    return fonts::FaceFileFor(Family, false, false);
}

TEST(TrueTypeFaces, FamilyNamesAndData) {
    const std::string file = DejaVuFile();
    ASSERT_FALSE(file.empty()) << "the tests need DejaVu Sans installed";
    EXPECT_EQ(fonts::FontFileFamilyName(file), Family);
    EXPECT_EQ(fonts::FontFileFamilyName("/nonexistent/font.ttf"), "");
    // Blank names are refused before fontconfig is asked; the wrong case and the unknown name are
    // refused because the family it offers differs.
    for (const char* name : {"", "   ", "dejavu sans", "No Such Family 1234"})
        EXPECT_FALSE(fonts::IsInstalledFamily(name)) << '"' << name << '"';
    EXPECT_TRUE(fonts::IsInstalledFamily(Family));

    std::string data;
    ASSERT_TRUE(fonts::ReadFontData(Family, data));
    std::ifstream in(file, std::ios::binary);
    // The file is read a second way here, so a shortened or altered result would show.
    EXPECT_EQ(data, std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_FALSE(fonts::ReadFontData("dejavu sans", data));

    for (const std::string& name : fonts::HorizontalFontFamilies())
        EXPECT_EQ(name.find('@'), std::string::npos) << name;
}

TEST(TrueTypeFaces, EmbeddableFamiliesHaveTheirData) {
    const std::vector<std::string> embeddable = fonts::EmbeddableFontFamilies();
    EXPECT_NE(std::find(embeddable.begin(), embeddable.end(), Family), embeddable.end());
    const std::vector<std::string> horizontal = fonts::HorizontalFontFamilies();
    for (const std::string& name : embeddable) {
        EXPECT_EQ(name.find('@'), std::string::npos) << name;
        EXPECT_FALSE(fonts::FaceFileFor(name, false, false).empty()) << name;
        // Embeddable families are filtered from the horizontal list and must stay a subset of it.
        EXPECT_NE(std::find(horizontal.begin(), horizontal.end(), name), horizontal.end()) << name;
    }
}

TEST(TrueTypeFaces, CodePageWidths) {
    fonts::CodePageWidths regular, bold, cyrillic;
    ASSERT_TRUE(fonts::MeasureCodePage({Family, 1252, 16, false, false}, regular));
    ASSERT_TRUE(fonts::MeasureCodePage({Family, 1252, 16, true, false}, bold));
    ASSERT_TRUE(fonts::MeasureCodePage({Family, 1251, 16, false, false}, cyrillic));
    EXPECT_GT(regular.Chars['W'].Advance, regular.Chars['i'].Advance);
    EXPECT_GT(regular.Chars[' '].Advance, 0);
    // Holds whether the bold face is a real one or synthesised, as emboldening widens the advance
    // too.
    EXPECT_GT(bold.Chars['W'].Advance, regular.Chars['W'].Advance);
    EXPECT_GT(regular.Height, 16);  // 16 points are 21 pixels at 96 dpi
    // 0xC6 is a Cyrillic letter in 1251 and the AE ligature in 1252.
    EXPECT_NE(cyrillic.Chars[0xC6].Advance, regular.Chars[0xC6].Advance);
    const fonts::CharWidths& w = regular.Chars['W'];
    // Exact despite rounding, because C is computed as what A and B leave of the advance.
    EXPECT_EQ(w.A + w.B + w.C, w.Advance);
    fonts::CodePageWidths none;
    EXPECT_FALSE(fonts::MeasureCodePage({"dejavu sans", 1252, 16, false, false}, none));
    // 437 is refused for the code page alone, before the family is looked up.
    EXPECT_FALSE(fonts::MeasureCodePage({Family, 437, 16, false, false}, none));
}

// The registrations outlive a test, so the count must be back at zero at the end; otherwise later
// lookups of the family would find the registered file first.
TEST(TrueTypeFaces, RegistrationsAreCounted) {
    const std::string file = DejaVuFile();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(fonts::RegisterFontFile(file), Family);
    EXPECT_EQ(fonts::RegisterFontFile(file), Family);
    EXPECT_EQ(fonts::FontFileRegistrations(file), 2);
    fonts::UnregisterFontFile(file);
    EXPECT_EQ(fonts::FontFileRegistrations(file), 1);
    fonts::UnregisterFontFile(file);
    EXPECT_EQ(fonts::FontFileRegistrations(file), 0);
    EXPECT_EQ(fonts::RegisterFontFile("/nonexistent/font.ttf"), "");
    // A failed registration must leave no entry behind.
    EXPECT_EQ(fonts::FontFileRegistrations("/nonexistent/font.ttf"), 0);
}

}  // namespace
