/*
 * Checks how MobiType font databases are recognised, split into a work file per font, read for
 * glyph widths and installed into the fonts folder. A test builds the bytes in memory, writes them
 * to a temporary program folder and hands the path to the font routines. Results come back through
 * the shared device font state, the work folder and a fake view that feeds scripted names to the
 * prompt. The selected font travels through the global settings, so the fixture resets settings,
 * globals and font state around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devfonts/DeviceFontState.h"
#include "devfonts/MobiTypeFonts.h"
#include "devfonts/PalmFonts.h"
#include "devfonts/tests/FontFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace devfontstest;

// The font manager window as the MobiType routines see it.
class FakeView : public devfonts::FontManagerView {
  public:
    std::vector<std::string> Answers;  // names the user enters, in turn; none: cancel
    std::vector<std::string> Proposals, Messages, Installed, Selected;
    bool Notice = false;
    int Listed = 0;
    void MakeExtractedFontsList() override { ++Listed; }
    void SetNewFontsCaption(const std::string&) override {}
    void SetFontFileBox(const std::string&) override {}
    void FontLoadedForViewing() override {}
    // Records the proposal before looking for an answer, so a cancelled prompt is counted too. On
    // cancel `name` stays as proposed.
    bool PromptFontName(std::string& name) override {
        Proposals.push_back(name);
        if (Answers.empty()) return false;
        name = Answers.front();
        Answers.erase(Answers.begin());
        return true;
    }
    std::vector<std::string> InstalledFonts() override { return Installed; }
    int SelectedExtractedFont() override { return 0; }
    void FontInstalled(const std::string& name) override { Selected.push_back(name); }
    void ShowMessage(const std::string& m) override { Messages.push_back(m); }
    void ShowMobiTypeNotice(bool show) override { Notice = show; }
};

class MobiTypeFontsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        devfonts::ResetDeviceFonts();
        devfonts::SetFontView(&view_);
        // The directory_iterator in Split throws on a missing folder, so the folder is made here
        // even for tests that extract nothing.
        fs::create_directories(core::ToFsPath(devfonts::FontWorkFolder()));
    }
    void TearDown() override {
        // The font module holds a plain pointer to view_, which dies with the fixture, so it is
        // cleared first.
        devfonts::SetFontView(nullptr);
        devfonts::ResetDeviceFonts();
        core::ResetGlobals();
        core::ResetSettings();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ / name;
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
    // Splits the database (as a dropped .pdb is) and names the work files.
    std::vector<std::string> Split(const std::string& bytes) {
        devfonts::ExtractFontsFromPdb(Write("m.pdb", bytes));
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(core::ToFsPath(devfonts::FontWorkFolder())))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified. Sorting by bytes puts "12pt Alpha (2).mtf" before "12pt
        // Alpha.mtf", as a space is lower than a dot.
        std::sort(names.begin(), names.end());
        return names;
    }
    core::TempProgramFolder folder_;
    FakeView view_;
};

// Codes 65 to 67. A width is A + B + C with A and C as signed bytes: 1+5+1 = 7, then -1+8-1 = 6,
// then 0.
const std::string Glyphs = MobiRecord(65, {{1, 5, 1}, {255, 8, 255}, {0, 0, 0}});

TEST_F(MobiTypeFontsTest, TheTests) {
    EXPECT_EQ(devfonts::CheckMobiTypeFont(Write("a.mtf", "GLYTx")), "Mobi");
    EXPECT_EQ(devfonts::DeviceFonts().CurrentFontKind, "Mobi");
    // The signature is compared with its case, and a failed check also clears the kind that the
    // check before it had set.
    EXPECT_EQ(devfonts::CheckMobiTypeFont(Write("b.mtf", "glyt ")), "");
    EXPECT_EQ(devfonts::DeviceFonts().CurrentFontKind, "");
    EXPECT_EQ(devfonts::CheckMobiTypeFontDatabase(Write(
                  "c.pdb",
                  MobiDatabase({{12, false, false, "Alpha", Glyphs}}, -1, "Blue Highway fonts"))),
              "");
}

TEST_F(MobiTypeFontsTest, DatabasesAreSplitIntoPlainAndBoldFonts) {
    // The count includes the directory record, so a count of 1 means no fonts, although a font
    // record follows. The notice is shown even so.
    EXPECT_EQ(Split(MobiDatabase({{12, false, false, "Alpha", Glyphs}}, 1)),
              std::vector<std::string>{});
    EXPECT_TRUE(view_.Notice);
    // A count of 3 covers the directory and the first two fonts. Both are named "12pt Alpha", so
    // the second file gets " (2)"; the entries beyond the count are left out.
    EXPECT_EQ(Split(MobiDatabase({{12, false, false, "Alpha", Glyphs},
                                  {12, false, true, "Alpha", Glyphs},
                                  {14, true, false, "Alpha", Glyphs},
                                  {10, true, true, "Beta", Glyphs}},
                                 3)),
              (std::vector<std::string>{"12pt Alpha (2).mtf", "12pt Alpha.mtf"}));
    // The font that is italic but not bold is skipped, while Beta with both flags is kept. The
    // slash in "../x" becomes a space, which keeps the file inside the work folder.
    EXPECT_EQ(Split(MobiDatabase({{14, true, false, "Alpha", Glyphs},
                                  {10, true, true, "Beta", Glyphs},
                                  {9, false, false, "../x", Glyphs}})),
              (std::vector<std::string>{"10pt Beta.mtf", "9pt .. x.mtf"}));
    // Both flags count as plain: bold 0.
    const std::string beta = core::ReadWholeFile(devfonts::DeviceFonts().ExtractedFonts[0]);
    // Bytes 65 to 68 hold the point size and the bold flag, low byte first. The explicit length 4
    // is needed because a zero byte would end the literal.
    EXPECT_EQ(beta.substr(65, 4), std::string("\x0A\x00\x00\x00", 4));
}

TEST_F(MobiTypeFontsTest, TheFileLayoutAndItsWidths) {
    Split(MobiDatabase({{12, false, true, "Alpha", Glyphs}}));
    ASSERT_EQ(devfonts::DeviceFonts().ExtractedFonts.size(), 1u);
    const std::string file = devfonts::DeviceFonts().ExtractedFonts[0];
    const std::string bytes = core::ReadWholeFile(file);
    EXPECT_EQ(bytes.substr(0, 10), "GLYT Alpha");
    EXPECT_EQ(bytes.substr(65, 4), std::string("\x0C\x00\x01\x00", 4));
    // The 5 bytes of "GLYT " and the 60 of the name end at 65, and 4 more bring the font record to
    // 69. Its glyph records start 12 bytes in, at 81, with the metrics at 4 to 6 of each.
    EXPECT_EQ(bytes.substr(81 + 4, 3), std::string("\x01\x05\x01", 3));  // the first glyph
    core::Settings().PalmFont = file;
    devfonts::LoadSelectedMobiFontWidths();
    // A reference to the shared table, so the checks after the second load see the new widths.
    const auto& w = devfonts::DeviceFonts().GlyphWidthTable;
    EXPECT_EQ(w[65], 7);
    EXPECT_EQ(w[66], 6);  // 255 counts -1
    EXPECT_EQ(w[67], 0);
    EXPECT_EQ(w[64], 0);
    // Codes above 255 are left out.
    core::Settings().PalmFont = Write(
        "high.mtf", std::string(69, 'x') + MobiRecord(254, {{0, 3, 0}, {0, 4, 0}, {0, 5, 0}}));
    devfonts::LoadSelectedMobiFontWidths();
    EXPECT_EQ(w[254], 3);
    EXPECT_EQ(w[255], 4);
}

TEST_F(MobiTypeFontsTest, InstallingAsksForAFreeName) {
    Split(MobiDatabase({{12, false, false, "Alpha", Glyphs}}));
    view_.Installed = {"Taken"};
    view_.Answers = {"Taken", "Mobi_Alpha_12pt "};
    devfonts::AddMobiTypeFont(devfonts::DeviceFonts().ExtractedFonts[0]);
    // The directory pads the name to 60 characters, 5 letters and 55 spaces, and the proposal
    // keeps that padding. After the refused name the same proposal is offered again.
    const std::string proposal = "Mobi_Alpha" + std::string(55, ' ') + "_12pt ";
    EXPECT_EQ(view_.Proposals, (std::vector<std::string>{proposal, proposal}));
    EXPECT_EQ(view_.Messages, std::vector<std::string>{"Font already exists. Choose another name"});
    EXPECT_EQ(view_.Selected, std::vector<std::string>{"Mobi_Alpha_12pt "});
    EXPECT_TRUE(
        core::FileExists(core::JoinPath(core::Globals().FontsFolder, "Mobi_Alpha_12pt .mtf")));
    // The font is moved, not copied: its path is still in the list but the work file is gone.
    EXPECT_FALSE(core::FileExists(devfonts::DeviceFonts().ExtractedFonts[0]));
}

}  // namespace
