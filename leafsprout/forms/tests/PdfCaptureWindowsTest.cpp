/*
 * Opens generated PDFs through the real page and title windows while a fake tools window records
 * the control texts. SetUp registers the fake, the page window maker and the message host as
 * globals before the PDF layer is installed, and the test then calls the program's functions
 * directly. TearDown closes the windows and pumps until they are gone before it clears those
 * globals.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "core/forms/WxText.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/PageDisplay.h"
#include "leafsprout/PdfOpen.h"
#include "leafsprout/forms/PageWindowF.h"
#include "leafsprout/forms/TitleF.h"
#include "leafsprout/tests/FakeWindows.h"
#include "platform/pdf/tests/PdfFixture.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/wintest/ReadableWindow.h"

using namespace leafsprout;

namespace {

bool PumpFor(const std::function<bool()>& pred, int ms = 10000) {
    return webview::WebViewSurface::PumpUntil(pred, ms);
}

// Matches the maker that SetPageWindowMaker expects, so the page window comes into being when a
// PDF is opened and not in SetUp.
IPageWindow* MakePageWindow() {
    return PageWindowF::Load();
}

// The tools window's place is held by a recording host until it lands.
class PdfCaptureWindows : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;
    FakeToolsWindow tools;
    void SetUp() override {
        ResetLeaf();
        core::SetMsgBoxHost(&box);
        InitDefinitions();
        InitViewGeometry();
        SetReaderLimits(600, 800);
        Leaf().Settings.Encoding = "windows-1251";
        tools.Texts["rWidthT"] = "600";
        tools.Texts["rHeightT"] = "800";
        tools.Texts["ReaderListL"] = "Kavo Varnel";
        SetToolsWindow(&tools);
        SetPageWindowMaker(MakePageWindow);
        InstallPdfLayer();
    }
    // The hosts are members of the fixture and die with it, so the global pointers to them must be
    // cleared here. That comes after the pumping, because a closing window may still use them.
    void TearDown() override {
        for (wxTopLevelWindow* w : {static_cast<wxTopLevelWindow*>(TitleF::Current()),
                                    static_cast<wxTopLevelWindow*>(PageWindowF::Current())})
            if (w) w->Close(true);
        PumpFor([] { return !TitleF::Current() && !PageWindowF::Current(); });
        SetToolsWindow(nullptr);
        SetPageWindowMaker(nullptr);
        SetCurrentDocument(nullptr);
        core::SetMsgBoxHost(nullptr);
    }
};

}  // namespace

TEST_F(PdfCaptureWindows, OpensAPdfStepsAndZoomsThenTakesItsTitle) {
    const std::string path = dir / "book.pdf";
    ASSERT_TRUE(pdf::fixture::WritePdf(core::ToFsPath(path),
                                       {{300, 400, {}}, {300, 400, {{50, 50, 100, 100, 0, 0, 1}}}},
                                       "\xD0\x92\xD0\xBE\xD0\xB9\xD0\xBD\xD0\xB0", "Tolstoy"));
    OpenPdf(path);
    ASSERT_TRUE(box.Messages.empty());
    PageWindowF* page = PageWindowF::Current();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(page));
    EXPECT_TRUE(page->IsShown());
    // This is 80 percent of the 300 by 400 page, 240 by 320, plus 4 pixels each way. At zoom 150
    // below, the same sum gives 450 + 4 by 600 + 4.
    EXPECT_EQ(page->GetClientSize(), wxSize(244, 324));

    // The scroll position counts from 0 and the page field from 1, so position 1 must show as page
    // 2.
    tools.Texts["PdfScroll"] = "1";
    Leaf().View.PageScrollGuard = false;
    GoToScrolledPage();
    EXPECT_EQ(tools.Texts["CurPdfPgNumB"], "2");
    ViewState& v = Leaf().View;
    v.CurrentZoom = 150;
    ShowPageFlags zoom;
    zoom.KeepZoom = true;
    // ShowPage takes a page number counted from 1, hence the + 1 on the index.
    ShowPage(v.CurrentPageIndex + 1, v.CurrentZoom, v.CurrentVerticalOffset, zoom);
    ASSERT_TRUE(PumpFor([page] { return page->GetClientSize() == wxSize(454, 604); }));
    EXPECT_EQ(tools.Texts["ZoomT"], "150");

    TitleF* title = TitleF::Load();
    ASSERT_TRUE(wintest::SettleWindow(title));
    EXPECT_EQ(title->GetTitle(), " Insert Book Data");
    EXPECT_EQ(title->TitleField()->GetValue(), "Voyna");
    EXPECT_EQ(title->AuthorField()->GetValue(), "Tolstoy");
    EXPECT_EQ(title->OutputField()->GetValue().utf8_string(),
              core::ToFsPath(dir / "BookImg\\Voyna.lrf"));
    EXPECT_FALSE(title->GoToButton()->IsEnabled());
    // Typing a title builds the output path again.
    title->TitleField()->SetValue("War: Peace");
    // SetValue sends a text event as typing does, which is what rebuilds the path. The colon is
    // dropped, as Windows does not allow it in a file name.
    EXPECT_EQ(title->OutputField()->GetValue().utf8_string(),
              core::ToFsPath(dir / "BookImg\\War Peace.lrf"));
}

TEST(ReadableWindows, TitleWindow) {
    core::TempProgramFolder dir;
    ResetLeaf();
    InitDefinitions();
    TitleF* title = TitleF::Load();
    ASSERT_TRUE(wintest::SettleWindow(title));
    EXPECT_TRUE(wintest::Readable(title));
    title->Close(true);
    PumpFor([] { return !TitleF::Current(); });
}
