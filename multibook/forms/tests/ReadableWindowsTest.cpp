// The join and page-image windows as a person first sees them.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <string>
#include <vector>

#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "multibook/forms/JoinFilesF.h"
#include "multibook/forms/MultiBookF.h"
#include "multibook/forms/MultiBookImageF.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

// Keeps the window a test opened in shown_, so that TearDown can close it whether or not the
// checks passed.
class ReadableWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
    }
    void TearDown() override {
        // The forced close cannot be vetoed by the window; shown_ is still null if a test ended
        // before opening one.
        if (wxTopLevelWindow* w = shown_) w->Close(true);
        for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
        core::ResetGlobals();
    }
    void ExpectReadable(wxTopLevelWindow* w) {
        // Stored before the first assertion: a failed ASSERT leaves this helper at once, and the
        // window must still be closed. It leaves only the helper, so the caller's check of the
        // warnings still runs.
        shown_ = w;
        ASSERT_TRUE(wintest::SettleWindow(w));
        EXPECT_TRUE(wintest::Readable(w));
    }
    core::TempProgramFolder folder_;
    wxTopLevelWindow* shown_ = nullptr;
};

TEST_F(ReadableWindows, JoinFilesF) {
    // Made before Show, so that it is already in place while the window is being built and laid
    // out.
    wintest::ToolkitWarnings warnings;
    ExpectReadable(multibook::JoinFilesF::Show(nullptr));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
}

TEST_F(ReadableWindows, MultiBookImageF) {
    wintest::ToolkitWarnings warnings;
    ExpectReadable(multibook::MultiBookImageF::Show(nullptr));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
}

TEST_F(ReadableWindows, MultiBookF) {
    wintest::ToolkitWarnings warnings;
    ExpectReadable(multibook::MultiBookF::Show(nullptr));
    EXPECT_EQ(warnings.Seen(), std::vector<std::string>{});
}

}  // namespace
