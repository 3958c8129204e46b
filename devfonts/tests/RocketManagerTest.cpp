#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/RocketContainer.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devfonts/RocketManager.h"

namespace {

// The Rocket output window's font list: the lines it has selected.
class FakeOutput : public devfonts::RocketOutputView {
  public:
    std::vector<int> Selected;
    int Refills = 0;
    std::vector<int> SelectedFonts() override { return Selected; }
    void SelectFont(int line) override { Selected = {line}; }
    void MakeAvailableFontsList() override { ++Refills; }
    void UpdatePreview(int) override {}
};

class RocketManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        devfonts::SetRocketOutput(&output_);
    }
    void TearDown() override {
        devfonts::SetRocketOutput(nullptr);
        core::ResetGlobals();
        core::ResetSettings();
    }
    std::string Font(const std::string& name) {
        const std::string path = core::JoinPath(core::Globals().FontsFolder, name + ".rbf");
        EXPECT_TRUE(core::WriteWholeFile(path, "font " + name));
        return path;
    }
    core::TempProgramFolder folder_;
    FakeOutput output_;
};

TEST_F(RocketManagerTest, TheWidthListing) {
    std::array<uint8_t, 256> widths{};
    widths['A'] = 9;
    const std::string listing = devfonts::RocketWidthListing(widths);
    EXPECT_EQ(listing.substr(0, 12), "32          ");
    EXPECT_NE(listing.find("\r\n65     A    9\r\n"), std::string::npos);
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 223);
    EXPECT_FALSE(listing.ends_with("\r\n"));
}

TEST_F(RocketManagerTest, LongStripsScrollByAScale) {
    const devfonts::StripScroll shortStrip = devfonts::ComputeStripScroll(2000, 426, 16, 15);
    EXPECT_EQ(shortStrip.Maximum, (2000 - 426) * 15);
    EXPECT_EQ(shortStrip.Scale, 1);
    EXPECT_EQ(shortStrip.SmallChange, 16 * 15);
    EXPECT_EQ(shortStrip.LargeChange, 26 * 16 * 15);
    const devfonts::StripScroll longStrip = devfonts::ComputeStripScroll(5000, 426, 20, 15);
    EXPECT_EQ(longStrip.Maximum, 32000);
    EXPECT_GT(longStrip.Scale, 1);
    // At the maximum the strip's right end stands at the view's right edge.
    EXPECT_EQ(devfonts::StripOffset(longStrip.Maximum, 15, longStrip.Scale), 5000 - 426);
}

TEST_F(RocketManagerTest, RemovalMarksWhatTheOutputListStillMarks) {
    struct Case {
        const char* name;
        std::vector<int> pickedHere, markedThere;
        std::string removed, selectedFont;
    } cases[] = {
        {"the middle font: the mark falls on the next", {1}, {1}, "b", "c"},
        {"the last font: no mark, the choice stays", {2}, {2}, "c", "kept"},
        {"nothing picked", {}, {0}, "", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> paths = {Font("a"), Font("b"), Font("c")};
        core::Settings().RbFont = "kept";
        output_.Selected = c.markedThere;
        const std::string message = devfonts::RemoveRocketFont(paths, c.pickedHere);
        EXPECT_EQ(message, c.pickedHere.empty()
                               ? "no font removed: nothing selected in \"installed fonts\" list"
                               : "");
        if (!c.removed.empty()) {
            EXPECT_FALSE(
                core::FileExists(core::JoinPath(core::Globals().FontsFolder, c.removed + ".rbf")));
        }
        const std::string expected =
            c.selectedFont == "kept"
                ? "kept"
                : core::JoinPath(core::Globals().FontsFolder, c.selectedFont + ".rbf");
        EXPECT_EQ(core::Settings().RbFont, expected);
    }
}

TEST_F(RocketManagerTest, OnlyASysIconsFileGivesSystemFonts) {
    const std::string large = folder_ / "large.rbf", small = folder_ / "small.rbf";
    ASSERT_TRUE(core::WriteWholeFile(large, "LARGE FONT"));
    ASSERT_TRUE(core::WriteWholeFile(small, "SMALL FONT"));
    const std::string sys = folder_ / "SYSICONS.RB";
    ASSERT_TRUE(bookdoc::WriteRbFile(sys, {large, small}));
    const std::string bak = folder_ / "sysIcons.rb.bak";
    ASSERT_TRUE(core::WriteWholeFile(bak, core::ReadWholeFile(sys)));
    EXPECT_EQ(devfonts::InstallSystemFonts({bak, sys}),
              "Only the sysIcons.rb file can be processed.\r\nRead help to learn how to get this "
              "file from your eBook");
    EXPECT_EQ(devfonts::InstalledRocketFontPaths(), std::vector<std::string>{});
    core::Settings().RusHelp = true;
    EXPECT_TRUE(devfonts::InstallSystemFonts({}).starts_with("Системные"));
    core::Settings().RusHelp = false;
    EXPECT_EQ(devfonts::InstallSystemFonts({sys, bak}), "");
    EXPECT_EQ(devfonts::InstalledRocketFontNames(devfonts::InstalledRocketFontPaths()),
              (std::vector<std::string>{"large_sys", "small_sys"}));
    EXPECT_EQ(output_.Refills, 1);
}

}  // namespace
