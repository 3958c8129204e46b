/*
 * Drives a real page window and checks that its text is readable and that dragging a crop line
 * resizes the current box. The fixture resets the state behind Leaf(), sizes and loads the window,
 * then gives it a blank picture and a box; the drag is judged by reading that same state back.
 * Window work finishes in the event loop, so steps wait by pumping until a condition holds.
 */
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "leafsprout/CropBoxes.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/PageDisplay.h"
#include "leafsprout/forms/PageWindowF.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

using namespace leafsprout;

namespace {

// GoogleTest takes ownership of the environment and runs it before the first test; the variable
// exists so that the call happens during static initialisation.
const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

bool PumpUntil(const std::function<bool()>& pred, int ms = 10000) {
    return webview::WebViewSurface::PumpUntil(pred, ms);
}

class PageWindow : public ::testing::Test {
  protected:
    PageWindowF* window = nullptr;
    void SetUp() override {
        ResetLeaf();
        InitViewGeometry();
        SetReaderLimits(600, 800);
        Leaf().View.LargestPageWidth = 450;
        Leaf().View.LargestPageHeight = 600;
        window = PageWindowF::Load();
        window->Move(300, 40);
        float w = 0, h = 0;
        PageWindowSizeFor(100, w, h);
        window->SetSizeTwips(w, h);
        // Three bytes for each pixel, all 255, make a white picture.
        PageImage blank{450, 600, std::vector<uint8_t>(450 * 600 * 3, 255)};
        window->ShowPicture(blank);
        // Boxes are measured at 15 units to the pixel, so the left edge at pixel 40 is stored as
        // 600 and the width of 200 pixels as 3000.
        Leaf().Boxes.CurrentBox = {40 * 15, 40 * 15, 200 * 15, 300 * 15};
        ShowBoxForPage(1, true);
        window->ShowWindow();
        ASSERT_TRUE(wintest::SettleWindow(window));
    }
    void TearDown() override {
        if (PageWindowF::Current()) PageWindowF::Current()->Close(true);
        PumpUntil([] { return PageWindowF::Current() == nullptr; });
    }
};

}  // namespace

TEST(ReadableWindows, PageWindow) {
    ResetLeaf();
    InitViewGeometry();
    Leaf().View.LargestPageWidth = 450;
    Leaf().View.LargestPageHeight = 600;
    PageWindowF* window = PageWindowF::Load();
    float w = 0, h = 0;
    PageWindowSizeFor(80, w, h);
    window->SetSizeTwips(w, h);
    window->ShowKindText(SelectionKindTexts[KindExcluded]);
    window->ShowWindow();
    ASSERT_TRUE(wintest::SettleWindow(window));
    EXPECT_TRUE(wintest::Readable(window));
    window->Close(true);
    PumpUntil([] { return PageWindowF::Current() == nullptr; });
}

TEST_F(PageWindow, DraggingTheRightLineWidensTheCurrentBox) {
    EXPECT_EQ(window->KindField()->GetLabel(), "regular selection: last used box");
    wxUIActionSimulator mouse;
    // The middle of the right line, then 60 pixels to the right.
    const wxPoint line =
        window->Canvas()->ClientToScreen(window->PixelOf((40 + 200 - 3) * 15, 150 * 15));
    mouse.MouseMove(line);
    mouse.MouseDown();
    // The moves count as a drag only once the press has been handled, which the mouse capture
    // shows.
    ASSERT_TRUE(PumpUntil([this] { return window->Canvas()->HasCapture(); }));
    // Waiting at each step shows that the lines follow during the drag: step 3 must give (200 +
    // 30) * 15 = 3450. These whole numbers are exact in a float, so == is enough.
    for (int step = 1; step <= 6; ++step) {
        mouse.MouseMove(line + wxPoint(10 * step, 0));
        const float width = (200 + 10 * step) * 15;
        ASSERT_TRUE(PumpUntil([width] { return Leaf().Boxes.Lines.Width == width; }))
            << Leaf().Boxes.Lines.Width / 15;
    }
    mouse.MouseUp();
    // The line's left edge follows the pointer.
    ASSERT_TRUE(PumpUntil([this] { return !window->Canvas()->HasCapture(); }, 5000));
    EXPECT_EQ(Leaf().Boxes.CurrentBox.Left, 40 * 15);
    EXPECT_EQ(Leaf().Boxes.CurrentBox.Width, 260 * 15);
    EXPECT_EQ(Leaf().Boxes.Lines, Leaf().Boxes.CurrentBox);
}
