/*
 * Drives the real window through ShowRocketPicturePreview, first with a picture that is too wide
 * and then with one that fits, and reads back controls, layout and returned sizes. Both calls
 * stand in one case because the second must reuse the first one's window and clear its warning.
 */
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "pictures/forms/RocketPicPreviewF.h"
#include "pictures/tests/PictureFixture.h"
#include "platform/webview/tests/WxTestEnvironment.h"

namespace {

// Registered during static initialisation, so the environment is set up before the first test;
// googletest owns the object.
const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

// Runs several rounds, since handling one event can queue further ones.
void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

// Pictures in a temporary program folder; the window goes after each case.
class RocketPicPreviewWindow : public pictures::testing::PictureFixture {
  protected:
    void TearDown() override {
        pictures::RocketPicPreviewF::CloseIfOpen();
        // Destroy merely schedules the deletion, so events are run here to let the window go
        // before the next case.
        Pump();
    }
};

TEST_F(RocketPicPreviewWindow, WidePictureShowsTheWidthWarningAndAFittingOneClearsIt) {
    // Zero for both sizes gives the picture's own size, 400 x 100.
    float width = 0, height = 0;
    pictures::ShowRocketPicturePreview(nullptr, MakePicture("wide.png", 400, 100), width, height,
                                       "middle", 0, 0, 0);
    Pump();
    pictures::RocketPicPreviewF* w = pictures::RocketPicPreviewF::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsShown());
    EXPECT_EQ(w->GetSize().x, 348);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 100);
    EXPECT_TRUE(w->Text1->IsShown());
    EXPECT_EQ(w->Text1->GetValue(), "picture width exceeds eBook width=315");
    EXPECT_FALSE(w->Text2->IsShown());
    EXPECT_EQ(w->GetStatusBar()->GetStatusText(), "size=400x100 border=0 hspace=0 vspace=0");
    EXPECT_EQ(w->Picture.GetWidth(), 400);
    EXPECT_EQ(w->Shown.Pic.Left, 10);
    EXPECT_EQ(w->Shown.Pic.Top, 10);
    EXPECT_FALSE(
        core::FileExists(core::JoinPath(core::Globals().TmpOutFolder, "00_PngPrevTmp.bmp")));

    // The same window, laid out afresh for a picture that fits.
    width = 20;
    // Both sizes are set again because the first call wrote 400 and 100 into them.
    height = 100;
    pictures::ShowRocketPicturePreview(nullptr, MakePicture("small.png", 50, 50), width, height,
                                       "Right", 0, 20, 0);
    Pump();
    EXPECT_EQ(pictures::RocketPicPreviewF::Instance(), w);
    // The requested width of 20 comes back as 32, while the height of 100 is kept.
    EXPECT_EQ(width, 32);
    EXPECT_FALSE(w->Text1->IsShown());
    EXPECT_EQ(w->Shown.Pic.Width, 32);
    EXPECT_EQ(w->Shown.Pic.Height, 100);
    EXPECT_EQ(pictures::RocketPreviewWidth - (w->Shown.Frame.Left + w->Shown.Frame.Width), 15);
}

}  // namespace
