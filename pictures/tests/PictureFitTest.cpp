/*
 * Tables of worked values for the size, rounding and colour rules that the picture makers build
 * on. The functions are called directly, with no files or fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "pictures/PictureFit.h"

namespace pictures {
namespace {

TEST(PictureFitTest, FitRulesCapWithThePicturesOwnRatio) {
    const PictureSize box{300, 300};
    struct Case {
        const char* Name;
        // Ratios are width by height. {900, 600} at 1.5 is cut to height 300, which gives width
        // 450, then to width 300 and height 200. {10, 40} at 0.25 grows to 32 x 128 and is cut to
        // 25 x 100: the box wins over the minimum of 32.
        PictureSize Got, Expected;
    } cases[] = {
        // A caller's 400 x 100 for a square picture: the caps keep the square.
        {"caller's size, own ratio", FitWidthFirst({400, 100}, 1.0f, box), {300, 300}},
        {"width equal to its bound", FitWidthFirst({300, 150}, 2.0f, box), {300, 150}},
        {"height equal to its bound", FitHeightFirst({150, 300}, 0.5f, box), {150, 300}},
        {"height first, then width", FitHeightFirst({900, 600}, 1.5f, box), {300, 200}},
        {"width first, then height", FitWidthFirst({600, 1200}, 0.5f, box), {150, 300}},
        {"fill width enlarges", FillWidth(2.0f, box), {300, 150}},
        {"fill width capped by the height", FillWidth(0.5f, box), {150, 300}},
        {"grow to the minimum", GrowThenFit({8, 8}, 1.0f, {16, 16}, box), {16, 16}},
        {"grow the height too", GrowThenFit({20, 5}, 4.0f, {16, 16}, box), {64, 16}},
        {"grow 32 then fit", GrowThenFit({10, 40}, 0.25f, {32, 32}, {314, 100}), {25, 100}},
        {"large pictures only fit", GrowThenFit({600, 300}, 2.0f, {16, 16}, box), {300, 150}},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.Got.Width, c.Expected.Width) << c.Name;
        EXPECT_FLOAT_EQ(c.Got.Height, c.Expected.Height) << c.Name;
    }
}

TEST(PictureFitTest, HalvesRoundToEven) {
    // Halves are exact in a float, so 50.5 and 51.5 really test the tie: both go to the even
    // neighbour, 50 and 52.
    for (const auto& [value, rounded] :
         {std::pair{50.5f, 50}, std::pair{51.5f, 52}, std::pair{50.49f, 50}, std::pair{0.5f, 0},
          std::pair{598.0f, 598}})
        EXPECT_EQ(RoundPixels(value), rounded) << value;
}

TEST(PictureFitTest, PictureColourSettingGivesItsReduction) {
    struct Case {
        const char* Setting;
        ColourReduction Reduction;
    } cases[] = {
        {"b&w", {1, 5, 1}},   {"grey", {64, 0, 1}}, {"gray", {64, 0, 1}},
        {"Grey", {64, 0, 1}}, {"true", {0, 0, 0}},  {"4", {4, 0, 0}},
        {"256", {256, 0, 0}}, {"512", {64, 0, 1}},  {"", {64, 0, 1}},
    };
    // Case is ignored, and an unlisted number such as 512 or an empty setting falls back to the
    // grey reduction.
    for (const Case& c : cases)
        EXPECT_EQ(PictureColourReduction(c.Setting), c.Reduction) << c.Setting;
}

}  // namespace
}  // namespace pictures
