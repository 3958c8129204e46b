/*
 * Checks the rules for the automatic scroll's unit, speed and window place without a window or a
 * timer. Each unit has its own speed in the shared settings, so SetUp resets them and gives every
 * test the same three speeds.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/SettingsStore.h"
#include "readview/AutoScrollSettings.h"

namespace {

class AutoScrollSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::SettingsState& s = core::Settings();
        s.AutoScrollSpeedPixels = 10;
        s.AutoScrollSpeedLines = 0.3f;
        s.AutoScrollSpeedSymbols = 20;
    }
};

TEST_F(AutoScrollSettings, AnUnknownUnitIsLines) {
    EXPECT_EQ(readview::CorrectScrollUnit(""), "lines");
    // Units are compared with their case, so a capital letter makes the text unknown.
    EXPECT_EQ(readview::CorrectScrollUnit("Pixels"), "lines");
    EXPECT_EQ(readview::CorrectScrollUnit("symbols"), "symbols");
    // The addresses are compared because the speed is returned by reference: writing to it changes
    // the setting itself.
    EXPECT_EQ(&readview::SpeedOfUnit(""), &core::Settings().AutoScrollSpeedLines);
}

TEST_F(AutoScrollSettings, ArrowsStepTheSpeedAndStopAboveZero) {
    struct Case {
        const char* Unit;
        const char* Box;
        bool Up, Moves;
        const char* After;
    };
    // A step is 0.1 for lines, 5 for symbols and 0.5 for pixels. Where a step down would reach 0,
    // as from 0.1 or from 5, the call returns false and the box keeps its text.
    const Case cases[] = {
        {"lines", "0.3", true, true, "0.4"},  {"lines", "0.3", false, true, "0.2"},
        {"symbols", "20", true, true, "25"},  {"symbols", "20", false, true, "15"},
        {"pixels", "10", false, true, "9.5"}, {"lines", "0.1", false, false, "0.1"},
        {"symbols", "5", false, false, "5"},
    };
    for (const Case& c : cases) {
        std::string box = c.Box;
        EXPECT_EQ(readview::StepSpeed(box, c.Unit, c.Up), c.Moves) << c.Unit << c.Box;
        EXPECT_EQ(box, c.After) << c.Unit << c.Box;
    }
}

TEST_F(AutoScrollSettings, ATypedSpeedOfZeroOrLessIsTheDefault) {
    for (auto [typed, stored] :
         {std::pair{"0", 0.3f}, {"-3", 0.3f}, {"abc", 0.3f}, {"0.7", 0.7f}}) {
        readview::StoreSpeedOfBox("lines", typed);
        EXPECT_FLOAT_EQ(core::Settings().AutoScrollSpeedLines, stored) << typed;
    }
    // The default belongs to the unit: 10 for pixels, 0.3 for lines.
    readview::StoreSpeedOfBox("pixels", "0");
    EXPECT_FLOAT_EQ(core::Settings().AutoScrollSpeedPixels, 10);
}

TEST_F(AutoScrollSettings, TheWindowSitsInTheMainWindowsLowerLeftCorner) {
    const readview::WindowPlace plain =
        readview::AutoScrollWindowPlace(100, 50, 600, 120, false, 20);
    EXPECT_EQ(plain.Left, 105);
    // The window's lower edge stays 5 pixels above the main window's: a top of 525 here, and 507
    // with the flag set.
    EXPECT_EQ(plain.Top, 50 + 600 - 120 - 5);
    const readview::WindowPlace clock =
        readview::AutoScrollWindowPlace(100, 50, 600, 120, true, 20);
    EXPECT_EQ(clock.Top, plain.Top - 18);
}

}  // namespace
