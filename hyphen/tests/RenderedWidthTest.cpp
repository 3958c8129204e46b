/*
 * Checks the parts of the width measuring that need no window: turning a character code into the
 * text to draw, stepping through the codes, scanning a drawn character for its width and saving
 * the finished table. Drawing surfaces are replaced by small functions that return a colour for a
 * column and row, so each scan has a known answer. The save test writes into a temporary folder
 * and reads both files back.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "hyphen/RenderedWidth.h"

namespace hyphen {
namespace {

// Covers code points up to FFFF in one to three bytes, which is enough for the cases here. For
// example 0x0410 gives D0 90, and 0x20AC gives E2 82 AC.
std::string Utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

TEST(CodeToCharacter, CodePagesAboveAsciiAndUnicodeAbove255) {
    struct Case {
        const char* page;
        int code;
        char32_t cp;  // 0: nothing drawn
    };
    // From 256 up the code is taken as Unicode whatever the page. Slots that a page leaves
    // undefined, such as 152 in 1251, keep their own number, and an unsupported page draws ASCII
    // only.
    const Case cases[] = {
        {"1250", 127, 127},    {"1251", 127, 127},    {"1252", 127, 127},    {"1251", 128, 0x0402},
        {"1252", 128, 0x20AC}, {"1250", 128, 0x20AC}, {"1251", 152, 0x0098}, {"1252", 129, 0x0081},
        {"1250", 129, 0x0081}, {"1251", 192, 0x0410}, {"1251", 256, 0x0100}, {"866", 128, 0},
        {"866", 65, 'A'},      {"", 255, 0},          {"1252", 300, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeToCharacter(c.page, c.code), c.cp ? Utf8(c.cp) : "")
            << c.page << " " << c.code;
}

TEST(ViewerSteps, CodesDelaysAndSizes) {
    struct Step {
        int code;
        const char* direction;
        bool keep, advance;
        int next;
    };
    // The direction is compared by exact case, so "Back" steps forward. Code 0 has nothing before
    // it and stays, 255 goes on to 256, and keep with advance moves forward even when the
    // direction is back.
    for (const Step& s : {Step{0, "back", false, false, 0}, Step{5, "back", false, false, 4},
                          Step{5, "Back", false, false, 6}, Step{255, "forward", false, false, 256},
                          Step{7, "back", true, false, 7}, Step{7, "back", true, true, 8}})
        EXPECT_EQ(StepCode(s.code, s.direction, s.keep, s.advance), s.next)
            << s.code << " " << s.direction;
    struct Delay {
        const char* text;
        int ms;
    };
    // Leading blanks and trailing letters are ignored. A value that is too small, too large or not
    // a number gives 100, so 99999 is not cut to some upper limit.
    for (const Delay& d : {Delay{"50", 100}, Delay{"250", 250}, Delay{"text", 100},
                           Delay{" 300ms", 300}, Delay{"100", 100}, Delay{"99999", 100}})
        EXPECT_EQ(ScanDelayMs(d.text), d.ms) << d.text;
    // Halves go to the even neighbour: 12.5 down to 12, 13.5 up to 14.
    EXPECT_EQ(SizeBoxValue(12.5), 12);
    EXPECT_EQ(SizeBoxValue(13.5), 14);
    EXPECT_EQ(SizeBoxValue(16), 16);
}

TEST(ScanDrawnWidth, StopsAtTheBackgroundAsTheSurfaceHoldsIt) {
    // White text 9 pixels wide from x 0, the background after it.
    auto drawn = [](int x, int) { return x <= 9 ? MeasureText : MeasureBackground; };
    EXPECT_EQ(ScanDrawnWidth(drawn), 9);
    // A surface that keeps the drawn colour: the old stop colour never comes.
    EXPECT_EQ(ScanDrawnWidth(drawn, PixelColor{247, 255, 255}), 200);
    // A surface that rounds the background to its own colour.
    auto rounded = [](int x, int) { return x <= 4 ? MeasureText : PixelColor{247, 255, 255}; };
    EXPECT_EQ(ScanDrawnWidth(rounded, PixelColor{247, 255, 255}), 4);
    // No background in the first 200 columns.
    EXPECT_EQ(ScanDrawnWidth([](int, int) { return MeasureText; }), 200);
    // The scan reads its row, 2.
    int row = -1;
    // Returning the background at once ends the scan at its first pixel, so the row seen is the
    // one it starts on.
    ScanDrawnWidth([&row](int, int y) {
        row = y;
        return MeasureBackground;
    });
    EXPECT_EQ(row, 2);
}

TEST(SaveWidthTableFiles, TableAndListingInTheChosenFolder) {
    core::TempProgramFolder dir;
    RenderedWidthTable widths{};
    // The value 300 does not fit in a byte; the file keeps its low byte, 44. The codes below 32
    // get 7 here too, so the zeros found later come from the saving.
    for (int c = 0; c < WidthTableSize; ++c) widths[c] = c == 200 ? 300 : 7;
    std::string error;
    ASSERT_TRUE(SaveWidthTableFiles(dir.Path(), widths, error)) << error;
    const std::string table = core::ReadWholeFile(dir / WidthTableFileName);
    ASSERT_EQ(table.size(), 257u);
    for (int c = 0; c < 32; ++c) EXPECT_EQ(table[c], 0) << c;
    EXPECT_EQ(table[256], 0);
    EXPECT_EQ(table[65], 7);
    EXPECT_EQ(static_cast<uint8_t>(table[200]), 300 & 0xFF);
    const std::string listing = core::ReadWholeFile(dir / WidthListingFileName);
    size_t lines = 0;
    // Each search resumes after the two characters just found, so every line end counts once. The
    // listing runs from code 30 to 255, which makes 226 lines.
    for (size_t p = listing.find("\r\n"); p != std::string::npos; p = listing.find("\r\n", p + 2))
        ++lines;
    EXPECT_EQ(lines, 226u);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(listing.rfind("30  \x1E  0\r\n31  \x1F  0\r\n32     7\r\n", 0), 0u);
    EXPECT_NE(listing.find("\r\n65  A  7\r\n"), std::string::npos);

    // A folder that cannot be written: reported, nothing claimed.
    EXPECT_FALSE(SaveWidthTableFiles(dir / "missing", widths, error));
    EXPECT_NE(error.find(WidthTableFileName), std::string::npos) << error;
}

}  // namespace
}  // namespace hyphen
