/*
 * Checks that a form is centred over the main window, moved, maximised or partly off the screen,
 * and keeps its own size.
 */
#include <gtest/gtest.h>

#include "convert/SpellInfo.h"

namespace convert {
namespace {

TEST(SpellInfo, CentredOverTheMainWindowWhereverItIs) {
    struct Case {
        const char* name;
        core::FormRect main;
        float left, top;
    } cases[] = {
        {"moved", {6000, 3000, 9000, 6000}, 9000, 4500},
        {"maximised", {0, 0, 19200, 14400}, 8100, 5700},
        {"partly off the screen", {-3000, -1500, 9000, 6000}, 0, 0},
    };
    // The form's old position of 100, 100 plays no part: over the moved window its left edge is
    // 6000 + (9000 - 3000) / 2 = 9000.
    const core::FormRect own{100, 100, 3000, 3000};
    for (const Case& c : cases) {
        const core::FormRect placed = CentredOverMainWindow(c.main, own);
        EXPECT_EQ(placed.Left, c.left) << c.name;
        EXPECT_EQ(placed.Top, c.top) << c.name;
        EXPECT_EQ(placed.Width, own.Width) << c.name;
        EXPECT_EQ(placed.Height, own.Height) << c.name;
    }
}

}  // namespace
}  // namespace convert
