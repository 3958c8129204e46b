// The cover preview at its size, from its own display copy.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "multibook/forms/MultiBookCoverF.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

// Gives a test fresh settings, a fixed twip scale and a temporary folder for its pictures, and
// takes the preview window down again before the globals it may use are reset.
class CoverPreview : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::InitGlobalDefinitions();
        // Fixes the scale whatever the display: at 15 twips a pixel, 1000 twips is 66.7 and 1333
        // twips is 88.9, which round to the 67 by 89 pixels checked below.
        core::Globals().TwipsPerPixelX = core::Globals().TwipsPerPixelY = 15;
    }
    void TearDown() override {
        multibook::MultiBookCoverF::ClosePreview();
        // wxWidgets destroys a closed top-level window from later event handling, so the loop is
        // turned a few times before the globals go.
        for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
        core::ResetGlobals();
    }
    std::string Picture(const std::string& name, int w, int h, const wxColour& colour) {
        wxImage image(w, h);
        image.SetRGB(wxRect(0, 0, w, h), colour.Red(), colour.Green(), colour.Blue());
        const std::string path = folder / name;
        image.SaveFile(wxString::FromUTF8(core::ToFsPath(path)), wxBITMAP_TYPE_PNG);
        return path;
    }
    core::TempProgramFolder folder;
};

TEST_F(CoverPreview, ShowsItsOwnPictureAtItsSizeAndLeavesNoCopy) {
    // Picture saves as PNG, which wxImage can do only once the handler is registered.
    wxInitAllImageHandlers();
    const std::string red = Picture("red.png", 60, 80, *wxRED);
    // The picture checks' shared copy names another picture: the preview does not read it.
    const std::string blue = Picture("blue.png", 60, 80, *wxBLUE);
    core::Globals().PreviewBitmapFile = blue;
    multibook::MultiBookCoverF* w =
        multibook::MultiBookCoverF::MultiShowCoverPreview(nullptr, red, {100, 100});
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    const wxBitmap shown = w->PicPrew->GetBitmap();
    EXPECT_EQ(shown.GetWidth(), 67);   // 1000 twips
    EXPECT_EQ(shown.GetHeight(), 89);  // 1333 twips
    const wxImage image = shown.ConvertToImage();
    // The point lies well inside the 67 by 89 picture; blue.png would give 0 and 255 here.
    EXPECT_EQ(image.GetRed(30, 40), 255);
    EXPECT_EQ(image.GetBlue(30, 40), 0);
    // The window is still open at this point, so the display copy must be gone as soon as the
    // picture is shown, not only after closing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Fs()))
        EXPECT_EQ(entry.path().filename().string().find("MultiBookCoverPreview"),
                  std::string::npos);

    multibook::MultiBookCoverF::ClosePreview();
    // A picture that cannot be read gives no window, and Current() must not point to a half-made
    // one.
    EXPECT_EQ(
        multibook::MultiBookCoverF::MultiShowCoverPreview(nullptr, folder / "missing.png", {0, 0}),
        nullptr);
    EXPECT_EQ(multibook::MultiBookCoverF::Current(), nullptr);
}

}  // namespace
