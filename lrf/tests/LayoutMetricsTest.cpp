/*
 * Checks how PrepareLrsLayout turns the export settings into font size, line height, lines per
 * page and text width, and which width table it picks. Settings go in through core::Settings(),
 * the results come out in lrf::Lrf(), and a changed setting counts only after the layout is
 * prepared again. Smaller tests cover the font size table and the colour count, and the last one
 * replaces the made-up tables with those of the program folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lrf/LayoutMetrics.h"
#include "lrf/WidthTables.h"
#include "lrf/tests/LrfFixture.h"

namespace {

using lrftest::LrfTest;

class LayoutMetrics : public LrfTest {};

TEST_F(LayoutMetrics, FiguresFromTheSettings) {
    struct Case {
        const char* device;
        float textSize;
        int16_t spacing, marginLR, marginTB;
        int16_t headers, footers;
        // Free text from the settings: "auto" or something that may begin with a number.
        const char* linesPerPage;
        int32_t fontSize, baselineSkip;
        float lineHeight;
        int32_t lines, textWidth;
    };
    // The baseline skip is the font size times the spacing, rounded: 105 * 150 / 100 = 157.5 gives
    // 158, while the line height stays 23. The text width is the page less both side margins, 560
    // - 2 * 20 = 520. For lines per page, 535.5 / 23 is cut to 23; "3" and "x" are raised to the
    // least count of 5, "31.6 lines" is read as 31.6 and rounded to 32, and "99999" falls back to
    // the automatic 23.
    const Case cases[] = {
        // The worked example: 614 - 37 - 41.5 = 535.5 px, 23 lines.
        {"Kavo Reader", 17, 100, 20, 0, 1, 1, "auto", 105, 105, 23.0f, 23, 520},
        {"Kavo Reader", 17, 150, 20, 0, 1, 1, "auto", 105, 158, 23.0f, 23, 520},
        {"Kavo Reader", 17, 100, 20, 0, 1, 1, "3", 105, 105, 23.0f, 5, 520},
        {"Kavo Reader", 17, 100, 20, 0, 1, 1, "x", 105, 105, 23.0f, 5, 520},
        {"Kavo Reader", 17, 100, 20, 0, 1, 1, "31.6 lines", 105, 105, 23.0f, 32, 520},
        {"Kavo Reader", 17, 100, 20, 0, 1, 1, "99999", 105, 105, 23.0f, 23, 520},
        {"Kavo Varnel", 14, 100, 30, 30, 0, 0, "auto", 85, 85, 18.5f, 41, 500},
        {"Kavo Varnel", 32, 100, 0, 0, 1, 0, "auto", 193, 193, 45.41f, 16, 560},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.linesPerPage + " " +
                     std::to_string(c.spacing));
        auto& s = core::Settings();
        s.LrfDevice = c.device;
        s.LrfTextSize = c.textSize;
        s.LrfLineSkip = c.spacing;
        s.LrfMarginLR = c.marginLR;
        s.LrfMarginTB = c.marginTB;
        s.LrfPageNumbers = c.headers;
        s.LrfPageFooters = c.footers;
        s.LrfLinesPerPage = c.linesPerPage;
        s.LrfPageWidth = 560;
        // Must follow the assignments above, because the figures are worked out here and not when
        // they are read.
        lrf::PrepareLrsLayout();
        const lrf::LrfState& st = lrf::Lrf();
        EXPECT_EQ(st.LrfTextFontSize, c.fontSize);
        EXPECT_EQ(st.LrfBaselineSkip, c.baselineSkip);
        EXPECT_FLOAT_EQ(st.LrsLineHeight, c.lineHeight);
        EXPECT_EQ(st.LrfLinesPerPageCount, c.lines);
        EXPECT_EQ(st.LrfTextWidth, c.textWidth);
        EXPECT_FLOAT_EQ(st.NormalWidthFactor, 0.99f);
        EXPECT_FLOAT_EQ(st.BoldWidthFactor, 0.95f);
    }
}

// The Reader's table is named after the book font with _8_36, the other one is fixed and written
// _8-36. A device name that is not known takes the fixed table as well.
TEST_F(LayoutMetrics, ReaderMeasuresWithTheBookFontsTable) {
    core::Settings().LrfDevice = "Kavo Reader";
    lrf::PrepareLrsLayout();
    EXPECT_NE(lrf::Lrf().LrsActiveWidthTable.find("Fixture Serif_8_36.swt"), std::string::npos);
    core::Settings().LrfDevice = "anything";
    lrf::PrepareLrsLayout();
    EXPECT_NE(lrf::Lrf().LrsActiveWidthTable.find("Vellumin-Th_8-36.swt"), std::string::npos);
}

TEST_F(LayoutMetrics, VerySimpleUsesTheWholePageWidthInUse) {
    auto& s = core::Settings();
    s.LrfBookStyle = "very simple";
    s.LrfVerySimplePageWidth = 530;
    lrf::PrepareLrsLayout();
    // The 530 pixels are used without taking off the margins, and the width factor is 0 in this
    // style.
    EXPECT_EQ(lrf::Lrf().LrfTextWidth, 530);
    EXPECT_FLOAT_EQ(lrf::Lrf().NormalWidthFactor, 0.0f);
    // The width the export window chose for this book wins over the kept one.
    s.LrfBookStyle = "advanced";
    // A chosen width has the margins taken off like the kept one, and the kept setting must still
    // be 560 afterwards.
    lrf::Lrf().LrfActivePageWidth = 600;
    lrf::PrepareLrsLayout();
    EXPECT_EQ(lrf::Lrf().LrfTextWidth, 600 - 2 * s.LrfMarginLR);
    EXPECT_EQ(s.LrfPageWidth, 560);
}

TEST_F(LayoutMetrics, FontSizeTableAndRounding) {
    // Sizes below the table take its first value, 50, and 40 lies beyond it and gives 0. Halves go
    // to the even size: 17 gives 105 in the layout cases above, yet 16.5 gives 94 as size 16 and
    // 17.5 gives 107 as size 18.
    const std::pair<float, int32_t> cases[] = {{1, 50},      {9, 50},   {10, 60},  {16.5f, 94},
                                               {17.5f, 107}, {24, 140}, {36, 215}, {40, 0}};
    for (const auto& [size, lrs] : cases) EXPECT_EQ(lrf::MapToLrsFontSize(size), lrs) << size;
}

TEST_F(LayoutMetrics, PictureColourCount) {
    // The call also writes the setting back. Words are compared with their case, so "Grey", "gray"
    // and the unlisted "12" all end as "grey" with 64.
    const std::tuple<const char*, int32_t, const char*> cases[] = {
        {"b&w", 1, "b&w"},   {"grey", 64, "grey"}, {"16", 16, "16"},     {"256", 256, "256"},
        {"true", 0, "true"}, {"gray", 64, "grey"}, {"Grey", 64, "grey"}, {"12", 64, "grey"},
    };
    for (const auto& [text, count, stored] : cases) {
        core::Settings().LrfImageColor = text;
        lrf::SetPictureColourCount();
        EXPECT_EQ(lrf::Lrf().LrfPictureColourCount, count) << text;
        EXPECT_EQ(core::Settings().LrfImageColor, stored) << text;
    }
}

}  // namespace

namespace {

// The tables and the thumbnail of the program folder lie where the layout
// and the book head look for them, for every reader font and both models.
TEST_F(LayoutMetrics, ProgramFolderTablesServeEveryFontAndModel) {
    namespace fs = std::filesystem;
    const fs::path tools = core::ToFsPath(core::Globals().VarnelToolsFolder);
    // The set-up has already written a table named Vellumin-Th_8-36.swt into this folder. Without
    // overwrite_existing the copy would throw on it.
    fs::copy(FC_VARNEL_TOOLS, tools,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream thumb(tools / "VarnelImgTumb.gif", std::ios::binary);
    // Zeroed so that a file that cannot be opened fails the signature check below instead of
    // comparing stray memory.
    char gif[10] = {};
    thumb.read(gif, sizeof gif);
    EXPECT_EQ(std::string(gif, 6), "GIF89a");
    // GIF stores width and height as two bytes, low byte first. The casts keep a byte above 127
    // from turning negative before the shift.
    EXPECT_EQ(static_cast<unsigned char>(gif[6]) | static_cast<unsigned char>(gif[7]) << 8, 60);
    EXPECT_EQ(static_cast<unsigned char>(gif[8]) | static_cast<unsigned char>(gif[9]) << 8, 80);
    struct Case {
        const char* device;
        const char* font;
        bool monospaced;
    };
    // The same Courier font is expected to be proportional on the Varnel, which measures with its
    // fixed table whatever the book font is.
    const Case cases[] = {
        {"Kavo Varnel", "Courier 10 Pitch Win95BT", false},
        {"Kavo Reader", "Courier 10 Pitch Win95BT", true},
        {"Kavo Reader", "Dutch801 Rm BT Roman", false},
        {"Kavo Reader", "Swis721 BT Roman", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.font);
        core::Settings().LrfDevice = c.device;
        core::Settings().LrfFontName = c.font;
        lrf::ResetLrf();
        lrf::PrepareLrsLayout();
        lrf::LoadWidthTableForStyle("paragraph");
        const auto& w = hyphen::TtfCharWidths();
        // This comes before the comparison for a reason: in a table that was not loaded both
        // widths would be 0 and would pass as monospaced.
        EXPECT_GT(w['m'], 0);
        EXPECT_EQ(w['i'] == w['m'], c.monospaced);
    }
}

}  // namespace
