/*
 * Builds small Rocket fonts in memory and takes the manager window through listing, picking,
 * installing from a container and removing. The fixture puts two fonts into a temporary fonts
 * folder before the window opens, since the list is filled on creation. The test calls the
 * window's public methods directly, then compares the list, the settings and the files on disk.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <string>

#include "bookdoc/RocketContainer.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "devfonts/RocketFonts.h"
#include "devfonts/forms/RocketManF.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

// Registered during static initialisation, so the wx environment is set up before the first test;
// gtest owns the object.
const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

// Writes the low byte first: 340, or 0x154, becomes 54 01 00 00. The string must already reach
// four bytes past the position.
void PutLe32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string RocketFont(const std::string& name) {
    std::string f(116, '\0');
    // Replaces as many bytes as the name has, so the length stays 116 and the positions written
    // below still hold.
    f.replace(8, name.size(), name);
    f[72] = 32;
    f[80] = 16;
    // The two tables follow the header directly: 224 width bytes at 116, then the pixel bytes at
    // 116 + 224 = 340. The appends below must keep this order and these sizes.
    PutLe32(f, 100, 116);
    PutLe32(f, 104, 116 + 224);
    f += std::string(224, '\x08');
    f += std::string(224 * 32, '\x55');
    return f;
}

class RocketManager : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        core::SetMsgBoxHost(&box_);
        // The file name and the name inside the font differ on purpose: the list shows "Beta", the
        // window title "Beta Font".
        for (const char* name : {"Alpha", "Beta"})
            ASSERT_TRUE(core::WriteWholeFile(
                core::JoinPath(core::Globals().FontsFolder, std::string(name) + ".rbf"),
                RocketFont(std::string(name) + " Font")));
    }
    void TearDown() override {
        if (devfonts::RocketManF* w = devfonts::RocketManF::Current()) w->Close(true);
        wxTheApp->ProcessPendingEvents();
        core::SetMsgBoxHost(nullptr);
        devfonts::ResetRocketFonts();
        core::ResetGlobals();
        core::ResetSettings();
    }
    core::TempProgramFolder folder_;
    core::ScriptedMsgBox box_;
};

TEST_F(RocketManager, ListsPicksInstallsAndRemovesFonts) {
    wintest::ToolkitWarnings warnings;
    devfonts::RocketManF* w = devfonts::RocketManF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
    ASSERT_EQ(w->InstalledFonts->GetCount(), 2u);
    EXPECT_EQ(w->InstalledFonts->GetString(1), "Beta");

    w->InstalledFonts->SetSelection(1);
    // Called directly, because selecting a line from code sends no event.
    w->PickFont();
    EXPECT_EQ(w->GetTitle(), "Rocket Font Manager: font Beta Font");
    EXPECT_EQ(core::Settings().RbFont, w->InstalledRocketFontPaths[1]);
    EXPECT_EQ(devfonts::RocketFonts().Widths['A'], 8);

    const std::string large = folder_ / "large.rbf", small = folder_ / "small.rbf";
    ASSERT_TRUE(core::WriteWholeFile(large, RocketFont("Large")));
    ASSERT_TRUE(core::WriteWholeFile(small, RocketFont("Small")));
    const std::string sys = folder_ / "sysIcons.rb";
    ASSERT_TRUE(bookdoc::WriteRbFile(sys, {large, small}));
    w->DropFiles({sys});
    // The two fonts from the container join the two already there.
    EXPECT_EQ(w->InstalledFonts->GetCount(), 4u);
    EXPECT_NE(w->InstalledFonts->FindString("large_sys"), wxNOT_FOUND);

    // Looked up by name, since the installed fonts may have moved the lines.
    w->InstalledFonts->SetSelection(w->InstalledFonts->FindString("Alpha"));
    w->RemoveFont();
    EXPECT_EQ(w->InstalledFonts->FindString("Alpha"), wxNOT_FOUND);
    EXPECT_FALSE(core::FileExists(core::JoinPath(core::Globals().FontsFolder, "Alpha.rbf")));
    EXPECT_TRUE(box_.Messages.empty());
}

}  // namespace
