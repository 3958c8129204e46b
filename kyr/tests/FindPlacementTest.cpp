#include <gtest/gtest.h>

#include "kyr/FindPlacement.h"

namespace {

struct PlacementCase {
    const char* Name;
    kyr::PixelRect Window, Found;
    std::optional<int> Top;
};

kyr::FindPlacementRequest On(const PlacementCase& c) {
    kyr::FindPlacementRequest r;
    r.FindWindow = c.Window;
    r.Found = c.Found;
    r.VisibleBottom = 900;
    r.VisibleRight = 1000;
    r.ScreenHeight = 1024;
    r.CaptionAllowance = 25;
    return r;
}

TEST(FindPlacement, Table) {
    const PlacementCase cases[] = {
        // A window 100 high over text at 300..320: above is 190, below 330.
        {"nearer below", {100, 280, 300, 100}, {120, 300, 80, 20}, 330},
        {"nearer above", {100, 215, 300, 100}, {120, 300, 80, 20}, 190},
        {"tie goes below", {100, 260, 300, 100}, {120, 300, 80, 20}, 330},
        {"exact tie", {100, 260, 300, 100}, {120, 310, 80, 0}, 320},
        {"clear of the text", {100, 500, 300, 100}, {120, 300, 80, 20}, std::nullopt},
        // Within the margins it still counts as covering.
        {"10 px above", {100, 190, 300, 100}, {120, 300, 80, 20}, 190},
        {"11 px above", {100, 189, 300, 100}, {120, 300, 80, 20}, std::nullopt},
        {"5 px beside", {395, 260, 300, 100}, {120, 300, 280, 20}, 330},
        {"6 px beside", {396, 260, 300, 100}, {120, 300, 280, 20}, std::nullopt},
        // Text below the visible area counts to its bottom (900): below is
        // 910, not beyond the screen.
        {"below the view", {100, 900, 300, 50}, {120, 880, 80, 200}, 910},
    };
    for (const PlacementCase& c : cases)
        EXPECT_EQ(kyr::PlaceFindWindowAwayFromRange(On(c)), c.Top) << c.Name;
}

TEST(FindPlacement, ScreenEdges) {
    PlacementCase tall{"tall", {100, 100, 300, 900}, {120, 150, 80, 20}, std::nullopt};
    // Below at 180 would run off the screen: the window ends at its bottom.
    EXPECT_EQ(kyr::PlaceFindWindowAwayFromRange(On(tall)), 1024 - 900);
    // Past the screen height less twice the caption allowance (974), below is
    // impossible and the window goes above.
    PlacementCase low{"low", {100, 940, 300, 60}, {120, 950, 80, 20}, std::nullopt};
    kyr::FindPlacementRequest r = On(low);
    r.VisibleBottom = 1000;
    EXPECT_EQ(kyr::PlaceFindWindowAwayFromRange(r), 880);
    r.FindWindow = {100, 100, 300, 100};
    r.Found = {120, 20, 80, 960};
    EXPECT_EQ(kyr::PlaceFindWindowAwayFromRange(r), std::nullopt);
    EXPECT_EQ(kyr::FoundRangeScreenTop(100, 25, 40, 300, 2), 100 + 25 + 40 + 300 + 25 + 2);
}

}  // namespace
