/*
 * Checks the font choice for the rule table and the measuring of its row height. The font tests
 * fill the lists, apply a choice to the shared dialog state and take it over into the settings,
 * expecting true only when something changed. The row height test replaces the clock and the pause
 * between polls, so waiting for a page costs no real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaner/TableFont.h"
#include "core/SettingsStore.h"
#include "platform/winapi/EventLoop.h"

namespace cleaner {
namespace {

// The table font of a new installation.
void DefaultTableFont() {
    // Comes first, as a later reset would wipe the values set below.
    core::ResetSettings();
    core::Settings().CleanerFontName = "MS Sans Serif";
    core::Settings().CleanerFontSize = 9.0f;
    core::Settings().CleanerFontBold = true;
}

class TableFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DefaultTableFont();
        ResetFontDlg();
        // A choice needs a caller: with an empty one ApplyFontChoice returns false, as the size
        // list test shows.
        FontDlg().FontDlgCaller = BookCleanerFontCaller;
        FontDlg().FontDlgSizeList =
            std::vector<std::string>{"x-small", "small", "medium", "large", "x-large", "xx-large"};
        FontDlg().FontDlgStyleList = std::vector<std::string>{"normal", "bold"};
    }
    void TearDown() override {
        ResetFontDlg();
        core::ResetSettings();
    }
    FontLists lists = {};
    // False means either that the choice was refused, in which case the settings step is skipped,
    // or that it changed nothing. The size word goes to the dialog, while the size in points is
    // handed over separately.
    bool Apply(const std::string& name, const std::string& size, const std::string& style,
               double points) {
        lists = FillFontLists({"Arial", "MS Sans Serif", "Serif"});
        return ApplyFontChoice(lists, name, size, style) && TakeTableFontChoice(points);
    }
};

TEST_F(TableFontTest, ChoicesChangeOnlyWhatDiffers) {
    // The defaults again: nothing to rebuild.
    EXPECT_FALSE(Apply("MS Sans Serif", "small", "bold", 9));
    // A new name applies even with a size word that is not offered.
    EXPECT_TRUE(Apply("Arial", "huge", "bold", 0));
    EXPECT_EQ(core::Settings().CleanerFontName, "Arial");
    // "huge" is not in the list, so the chosen size is empty and the 0 points do not replace the
    // 9.
    EXPECT_EQ(core::Settings().CleanerFontSize, 9.0f);
    EXPECT_EQ(FontDlg().FontDlgChosenSize, "");
    // A typed name the system does not list gives an empty name; the rest applies.
    EXPECT_TRUE(Apply("Nowhere Sans", "large", "normal", 13.5));
    EXPECT_EQ(FontDlg().FontDlgChosenName, "");
    EXPECT_EQ(FontDlg().FontDlgChosenStyle, "normal");
    // Still the name from the previous call, because an empty name changes nothing.
    EXPECT_EQ(core::Settings().CleanerFontName, "Arial");
    EXPECT_EQ(core::Settings().CleanerFontSize, 13.5f);
    EXPECT_FALSE(core::Settings().CleanerFontBold);
}

TEST_F(TableFontTest, SizeListGivenAsANumberOffersTheSevenDefaultWords) {
    // With no list set, the default words are offered; they include "xx-small", which the
    // fixture's six words lack.
    FontDlg().FontDlgSizeList.reset();
    FontDlg().FontDlgShowApplyOnChange = true;
    const FontLists l = FillFontLists({});
    EXPECT_EQ(l.Sizes, (std::vector<std::string>{"xx-small", "x-small", "small", "medium", "large",
                                                 "x-large", "xx-large"}));
    EXPECT_TRUE(l.ApplyOnChangeVisible);
    FontDlg().FontDlgCaller.clear();
    EXPECT_FALSE(ApplyFontChoice(l, "Arial", "small", "bold"));
}

// Stands in for the page that is measured. Each Loaded call moves the clock on by 250, so time
// passes only through polling.
class PageProbe : public IRowHeightProbe {
  public:
    // Not owned; has to be set before Loaded is called.
    uint32_t* clock = nullptr;
    // A clock reading, not a duration.
    uint32_t loadsAfter = 0;
    int32_t height = 0;
    std::string page;
    void Load(const std::string& p) override { page = p; }
    bool Loaded() override {
        *clock += 250;
        return *clock >= loadsAfter;
    }
    int32_t InputHeight() override { return height; }
};

TEST(RowHeight, MeasuredOrSeventeen) {
    DefaultTableFont();
    uint32_t now = 1000;
    winapi::SetMillisecondClock([&now] { return now; });
    winapi::SetPollPause([] {});
    PageProbe probe;
    probe.clock = &now;
    probe.height = 21;
    // From 1000 the clock reaches 3000 at the eighth poll (8 * 250), early enough to be measured.
    probe.loadsAfter = 3000;
    EXPECT_EQ(MeasureTableRowHeight(probe), 21);
    EXPECT_NE(
        probe.page.find("<INPUT id=cHeight style=\"font: 9pt MS Sans Serif; font-weight:bold;"),
        std::string::npos);
    // This would take 240 polls; the measuring gives up earlier and returns 17.
    probe.loadsAfter = now + 60000;
    EXPECT_EQ(MeasureTableRowHeight(probe), 17);
    // The page now counts as loaded at the first poll, so the 17 comes from the height of 0.
    probe.loadsAfter = 0;
    probe.height = 0;
    EXPECT_EQ(MeasureTableRowHeight(probe), 17);
    // The clock function refers to the local variable now and must not outlive this test.
    winapi::SetMillisecondClock({});
    winapi::SetPollPause({});
    core::ResetSettings();
}

}  // namespace
}  // namespace cleaner
