#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devfonts/RocketFonts.h"

namespace {

void PutLe32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A Rocket font: the header, the width table at P (widths 1, 2, 3 ...) and
// the bitmaps at Q, all clear but the bits the test sets.
std::string RocketFont(int b, int h, const std::string& name = "Test Font") {
    std::string f(116, '\0');
    f.replace(8, name.size(), name);
    f[72] = static_cast<char>(b);
    f[80] = static_cast<char>(h);
    PutLe32(f, 100, 116);
    PutLe32(f, 104, 116 + 224);
    for (int c = 0; c < 224; ++c) f += static_cast<char>(c % 20 + 1);
    f += std::string(static_cast<size_t>(224 * b), '\0');
    return f;
}

class RocketFontsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        devfonts::ResetRocketFonts();
    }
    void TearDown() override {
        devfonts::ResetRocketFonts();
        core::ResetSettings();
    }
    std::string Write(const std::string& bytes) {
        const std::string path = folder_ / ("f" + std::to_string(++files_) + ".rbf");
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
    core::TempProgramFolder folder_;
    int files_ = 0;
};

TEST_F(RocketFontsTest, HeaderWidthsAndStrip) {
    std::string font = RocketFont(32, 16);
    const size_t q = 116 + 224;
    font[q] = 1;                                       // the first pixel of the first glyph
    font[q + 1] = static_cast<char>(0x80);             // its row 0, column 15: full width
    font[q + 224 * 32 - 1] = static_cast<char>(0x80);  // the area's very last bit
    ASSERT_TRUE(devfonts::LoadRocketFont(Write(font)));
    const devfonts::RocketFontState& s = devfonts::RocketFonts();
    EXPECT_EQ(s.Header.Name(), "Test Font");
    EXPECT_EQ(s.Header.CellWidth(), 16);
    EXPECT_EQ(s.Pixels.Columns - 1, 3584);
    EXPECT_EQ(s.Widths[31], 0);
    EXPECT_EQ(s.Widths[32], 1);
    EXPECT_EQ(s.Widths[255], 223 % 20 + 1);
    EXPECT_FALSE(s.Pixels.At(0, 0));
    EXPECT_TRUE(s.Pixels.At(1, 0));
    EXPECT_TRUE(s.Pixels.At(16, 0));  // the glyph's own last column
    EXPECT_FALSE(s.Pixels.At(2, 0));
    EXPECT_TRUE(s.Pixels.At(3584, 15));  // the last glyph's last pixel shows
}

TEST_F(RocketFontsTest, BrokenFontsLoadNothing) {
    ASSERT_TRUE(devfonts::LoadRocketFont(Write(RocketFont(32, 16, "Kept"))));
    std::string pPast = RocketFont(32, 16), qPast = RocketFont(32, 16);
    PutLe32(pPast, 100, 1u << 30);
    PutLe32(qPast, 104, 0xFFFFFFF0u);
    const std::pair<const char*, std::string> cases[] = {
        {"no height", RocketFont(32, 0)},
        {"P past the end", pPast},
        {"Q past the end", qPast},
        {"a short bitmap area", RocketFont(32, 16).substr(0, 116 + 224 + 224 * 32 - 1)},
        {"a part of a cell", RocketFont(3, 16)},
        {"ten bytes", "0123456789"},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(devfonts::LoadRocketFont(Write(bytes))) << name;
        core::Settings().RbFont = Write(bytes);
        devfonts::LoadSelectedRocketFontWidths();
    }
    EXPECT_EQ(devfonts::RocketFonts().Header.Name(), "Kept");
    EXPECT_EQ(devfonts::RocketFonts().Widths[32], 1);
    core::Settings().RbFont = folder_ / "missing.rbf";
    devfonts::LoadSelectedRocketFontWidths();
    EXPECT_EQ(devfonts::RocketFonts().Widths[33], 2);
}

}  // namespace
