// The Book Image dialog and the page preview window as a person sees them.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include "bookimage/BookImageState.h"
#include "bookimage/PageCapture.h"
#include "bookimage/PageHtml.h"
#include "bookimage/Pagination.h"
#include "bookimage/forms/BookImgF.h"
#include "bookimage/forms/BookImgPageF.h"
#include "bookimage/forms/BookImgPrevF.h"
#include "bookimage/tests/BookImageFixture.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "platform/imaging/Imaging.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

// Registered while statics are initialized, so it is in place before the first test starts;
// googletest takes ownership of the object. The other window tests of this program rely on this
// one registration.
const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

class ReadableWindows : public bookimagetest::BookImageTest {
  protected:
    void SetUp() override {
        BookImageTest::SetUp();
        bookimage::ResetCaptureSteps();
    }
    void TearDown() override {
        // The windows go first, while the state and settings they may read still stand.
        bookimage::BookImgPrevF::Unload();
        bookimage::BookImgF::Unload();
        // The condition never holds, so this pumps events up to its limit, giving the closed
        // windows' pending events a turn before the state is reset.
        webview::WebViewSurface::PumpUntil([] { return false; }, 20);
        bookimage::ResetCaptureSteps();
        BookImageTest::TearDown();
    }
};

TEST_F(ReadableWindows, BookImgF) {
    bookimage::BookImgF* w = bookimage::BookImgF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    // With the estimate shown too.
    w->ShowHideBookParams("estimated book parameters\r\n\r\npage size: 1 bytes", "show");
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    EXPECT_TRUE(bookimage::BookImage().BookImgWindowOpen);
    // A forced close cannot be vetoed. No events are pumped before the next check, so the flag
    // must fall within the close itself.
    w->Close(true);
    EXPECT_FALSE(bookimage::BookImage().BookImgWindowOpen);
}

// The pagination window as it lays a short book out for a preview.
TEST_F(ReadableWindows, BookImgPageF) {
    core::SettingsState& s = core::Settings();
    s.BookImgHideWindow = 0;
    s.BookImgPageWidth = 318;
    s.BookImgPageHeight = 448;
    s.BookImgRotateAngle = 0;
    s.BookImgPageBreaks = 0;
    s.BookImgFontName = "DejaVu Sans";
    std::string body;
    for (int p = 0; p < 20; ++p)
        body += "<DIV>Words of a paragraph that fill a line or two of the page.</DIV>\r\n";
    const std::string head = bookimage::PageHead(4 * 448);
    core::WriteWholeFile(core::Globals().BookImageIniPage,
                         head + body + bookimage::EndMark + "</BODY></HTML>");
    core::WriteWholeFile(core::Globals().BookImageIniEmptyPage, head + "</BODY></HTML>");
    // With no make running, the window lays its page out for a preview and ends at
    // ShowPreviewWindow, which the pump below waits for.
    bookimage::BookImage().BookImgMaking = false;
    bookimage::BookImage().BookFileLength = 100000;
    bookimage::BookImage().PreviewSampleLength = 4000;
    struct Preview : bookimage::IPageHandOver {
        int shown = 0;
        void ShowPreviewWindow() override { ++shown; }
    } preview;
    // Declared after preview, so it is destroyed before the object it refers to.
    core::UsingImplementer<bookimage::IPageHandOver> passedIn(bookimage::PageHandOver(), preview);
    const int& previews = preview.shown;
    bookimage::BookImgPageF* w = bookimage::BookImgPageF::Show(nullptr);
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return previews > 0; }, 60000));
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    // TearDown unloads only the other two windows, so this one is unloaded here, while the
    // counting hand-over still exists.
    bookimage::BookImgPageF::Unload();
}

TEST_F(ReadableWindows, BookImgPrevF) {
    // A plain grey picture takes the place of the page photograph, so the preview opens without a
    // pagination window.
    bookimage::CaptureSteps().TakePage = [](imaging::Picture& p) {
        return p.Create(318, 448, {120, 120, 120});
    };
    bookimage::BookImage().Pages.EstimatedPageCount = 10;
    bookimage::BookImgPrevF* w = bookimage::BookImgPrevF::Show(nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    // The picture is shown at its own width of 318, not scaled to the window.
    EXPECT_EQ(w->PrevBox->GetBitmap().GetWidth(), 318);
    EXPECT_TRUE(w->ShowPg1->IsShown());
    EXPECT_TRUE(bookimage::BookImage().BookImgPreviewShown);
    EXPECT_TRUE(w->GetTitle().EndsWith(": page preview"));
    // A first-page preview has no "show first page".
    bookimage::BookImage().BookImgPreviewTextReady = "True";
    // Shown again without an unload, to prove that the button and the title follow the state at
    // each Show. The pointer is taken anew, as the test does not assume the same window comes
    // back.
    w = bookimage::BookImgPrevF::Show(nullptr);
    EXPECT_FALSE(w->ShowPg1->IsShown());
    EXPECT_TRUE(w->GetTitle().EndsWith(": first page preview"));
    bookimage::BookImgPrevF::Unload();
    EXPECT_FALSE(bookimage::BookImage().BookImgPreviewShown);
}

}  // namespace
