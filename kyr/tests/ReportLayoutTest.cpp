#include <gtest/gtest.h>

#include "kyr/KyrState.h"
#include "kyr/ReportLayout.h"

namespace {

class ReportLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        kyr::ResetKyr();
        kyr::KyrState& k = kyr::Kyr();
        k.TwipsPerPixelX = 15;
        k.TwipsPerPixelY = 12;
        k.EdgeWidth = 2;
        k.EdgeHeight = 3;
        k.CaptionHeight = 20;
    }
    void TearDown() override { kyr::ResetKyr(); }
};

TEST_F(ReportLayout, ShortTextGetsTheLeastSizeWithTheLabelCentred) {
    const kyr::ReportLayout layout = kyr::LayoutActionReport(300, 180);
    EXPECT_EQ(layout.Width, 3500);
    EXPECT_EQ(layout.Height, 1300);
    EXPECT_EQ(layout.LabelLeft, (3500 - 300) / 2.0f);
    // The caption and edges are not client area.
    EXPECT_EQ(layout.LabelTop, (1300 - (2 * 3 + 20) * 12 - 180) / 2.0f);
}

TEST_F(ReportLayout, LongTextGetsMarginsEdgesAndCaption) {
    const kyr::ReportLayout layout = kyr::LayoutActionReport(6000, 2400);
    // 8 px of margin a side, counted in horizontal twips both ways.
    EXPECT_EQ(layout.Width, 6000 + 2 * 8 * 15 + 2 * 2 * 15);
    EXPECT_EQ(layout.Height, 2400 + 2 * 8 * 15 + (2 * 3 + 20) * 12);
    EXPECT_EQ(layout.LabelLeft, (layout.Width - 6000) / 2);
}

// A report line wider than the window may be is broken at its blanks, a
// word wider than that (a long path) where it reaches the width; lines that
// fit and the line ends of the text stay.
TEST(ReportWrap, LongLinesBreakAtBlanksOrWithinALongWord) {
    // Every character is 10 pixels wide.
    const auto width = [](std::string_view line) { return static_cast<int>(line.size()) * 10; };
    const struct {
        const char* Text;
        const char* Wrapped;
    } cases[] = {
        {"short line\r\nnext", "short line\r\nnext"},
        {"one two three four five six", "one two\r\nthree four\r\nfive six"},
        {"aaaaaaaaaaaaaaaaaaaaaa b", "aaaaaaaaaa\r\naaaaaaaaaa\r\naa b"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kyr::WrapReportText(c.Text, 100, width), c.Wrapped) << c.Text;
}

}  // namespace
