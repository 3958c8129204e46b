// The pagination window on the real view: a book laid out at the device's
// page size and stepped page by page.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bookimage/BookImageState.h"
#include "bookimage/PageHtml.h"
#include "bookimage/Pagination.h"
#include "bookimage/forms/BookImgPageF.h"
#include "bookimage/tests/BookImageFixture.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

// The test program's one toolkit environment is set up in BookImgFTest.cpp.

using bookimage::BookImage;

std::vector<std::string> WordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class PaginationWindow : public bookimagetest::BookImageTest {
  protected:
    void SetUp() override {
        BookImageTest::SetUp();
        auto& s = core::Settings();
        s.BookImgHideWindow = 0;
        s.BookImgPageWidth = 318;
        s.BookImgPageHeight = 448;
        s.BookImgRotateAngle = 0;
        s.BookImgPageBreaks = 0;
        s.BookImgFontName = "DejaVu Sans";
        bookimage::PageHandOver().Use(&handOver);
    }
    void TearDown() override {
        bookimage::BookImgPageF::Unload();
        webview::WebViewSurface::PumpUntil([] { return false; }, 20);
        bookimage::PageHandOver().Use(nullptr);
        BookImageTest::TearDown();
    }
    // A page file of about `pages` pages of numbered words, as the page
    // preparation writes it; the words in order.
    std::vector<std::string> WritePage(int paragraphs, const std::string& more = "") {
        std::string body = more;
        std::vector<std::string> words;
        for (int p = 0; p < paragraphs; ++p) {
            body += "<DIV>";
            for (int w = 0; w < 14; ++w) {
                words.push_back(std::to_string(10000 + p * 14 + w));
                body += words.back() + " ";
            }
            body += "</DIV>\r\n";
        }
        core::WriteWholeFile(
            core::Globals().BookImageIniPage,
            bookimage::PageHead(4 * 448) + body + bookimage::EndMark + "</BODY></HTML>");
        core::WriteWholeFile(core::Globals().BookImageIniEmptyPage,
                             bookimage::PageHead(4 * 448) + "</BODY></HTML>");
        return words;
    }
    // The window's hand-over as each test wants it; unset, it finds nothing.
    struct HandOver : bookimage::IPageHandOver {
        std::function<void(bool)> Capture;
        std::function<void()> Preview;
        void CaptureBookImagePages(bool batch) override {
            if (Capture) return Capture(batch);
            IPageHandOver::CaptureBookImagePages(batch);
        }
        void ShowPreviewWindow() override {
            if (Preview) return Preview();
            IPageHandOver::ShowPreviewWindow();
        }
    } handOver;
};

// The page at the top of the view, cut at its measured end (or the end mark).
std::string PageText(html::Document& doc) {
    const bookimage::PaginationState& p = BookImage().Pages;
    html::TextRange r = html::GetSelection(&doc).CreateRange();
    html::TextRange end = r.Duplicate();
    r.MoveToPoint(0, 0);
    html::Element* mark = doc.GetElementById("fileend");
    if (mark->OffsetTop() <= p.PageBottom)
        end.MoveToElementText(mark);
    else
        end.MoveToPoint(0, p.PageTextHeight);
    r.SetEndPoint("EndToEnd", end);
    return r.Text();
}

TEST_F(PaginationWindow, ABookPaginatedInTheViewLosesAndDoublesNoLine) {
    const std::vector<std::string> words = WritePage(200);
    BookImage().BookImgMaking = true;
    std::vector<std::string> read;
    int pages = 0;
    bool ran = false;
    handOver.Capture = [&](bool batch) {
        EXPECT_FALSE(batch);
        auto* w = bookimage::BookImgPageF::Current();
        html::Document& doc = *w->BookImgFileDoc();
        const auto& p = BookImage().Pages;
        EXPECT_EQ(p.PageViewHeight, 448);
        const int u = bookimage::UsableHeight();
        // No pointer reaches the page while a book is made.
        EXPECT_FALSE(w->PageWB->View()->IsEnabled());
        while (pages < 200 && p.PageScrollTop < doc.GetElementById("fileend")->OffsetTop()) {
            ++pages;
            EXPECT_GT(p.PageTextHeight, 0);
            EXPECT_LE(p.PageTextHeight, u);
            for (auto& word : WordsOf(PageText(doc))) read.push_back(word);
            if (bookimage::PageDown()) break;
        }
        ran = true;
    };
    auto* w = bookimage::BookImgPageF::Show(nullptr);
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return ran; }, 60000));
    EXPECT_TRUE(w->PageLaidOut());
    EXPECT_GE(pages, 20);
    EXPECT_EQ(read, words);
}

// The window at its first size, its page laid out: the cover lies over the
// page's cut lines by design, but never over the page-number label below.
TEST_F(PaginationWindow, CoverStaysOnThePage) {
    WritePage(5);
    BookImage().BookImgMaking = true;
    bool ran = false;
    handOver.Capture = [&](bool) { ran = true; };
    auto* w = bookimage::BookImgPageF::Show(nullptr);
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return ran; }, 60000));
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_LE(w->BotScr->GetRect().GetBottom(), w->PageWB->View()->GetRect().GetBottom());
    EXPECT_LT(w->BotScr->GetRect().GetBottom(), w->PgNumL->GetRect().GetTop());
}

// The pages of a book are captured, its scripts not run.
TEST_F(PaginationWindow, TheCaptureRunsNoScriptOfTheBook) {
    const std::string mark = "document.documentElement.setAttribute('data-ran','1')";
    WritePage(5, "<SCRIPT>" + mark + "</SCRIPT><DIV><IMG src=\"none.png\" onerror=\"" + mark +
                     "\"><svg onload=\"" + mark + "\"></svg></DIV>");
    BookImage().BookImgMaking = true;
    bool ran = false;
    handOver.Capture = [&](bool) { ran = true; };
    auto* w = bookimage::BookImgPageF::Show(nullptr);
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return ran; }, 60000));
    webview::WebViewSurface::PumpUntil([] { return false; }, 300);
    std::string marked;
    ASSERT_TRUE(
        w->PageWB->Script("String(document.documentElement.getAttribute('data-ran'))", &marked));
    EXPECT_EQ(marked, "null");
}

TEST_F(PaginationWindow, FastBackgroundCaptureDoublesTheViewAndCopiesThePageRange) {
    const std::vector<std::string> words = WritePage(60);
    core::Settings().BookImgHideWindow = 1;
    core::Settings().BookImgBackgroundOpt = "fast";
    BookImage().BookImgMaking = true;
    bool ran = false;
    handOver.Capture = [&](bool) {
        auto* w = bookimage::BookImgPageF::Current();
        const auto& p = BookImage().Pages;
        EXPECT_TRUE(p.PageViewDoubled);
        EXPECT_EQ(p.PageViewHeight, 448);
        EXPECT_EQ(w->PageWB->View()->GetSize().GetHeight(), 2 * 448);
        EXPECT_LE(p.PageTextHeight, bookimage::UsableHeight());
        ASSERT_NE(w->PgCopyDoc(), nullptr);
        bookimage::CopyPageRangeToCaptureBrowser(*w->PgCopyDoc());
        EXPECT_EQ(p.PageViewDocument, w->PgCopyDoc());
        const std::vector<std::string> copied = WordsOf(w->PgCopyDoc()->Body()->InnerText());
        ASSERT_FALSE(copied.empty());
        EXPECT_EQ(copied.front(), words.front());
        ran = true;
    };
    bookimage::BookImgPageF::Show(nullptr);
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return ran; }, 60000));
}

TEST_F(PaginationWindow, APreviewEstimatesThePagesAndOpensThePreview) {
    WritePage(20);
    BookImage().BookImgMaking = false;
    BookImage().BookFileLength = 100000;
    BookImage().PreviewSampleLength = 4000;
    int shown = 0;
    handOver.Preview = [&] { ++shown; };
    // A preview asked again at once: only the second window lays its page out,
    // and the first one's end leaves the second its page state.
    bookimage::BookImgPageF::Show(nullptr);
    auto* w = bookimage::BookImgPageF::Show(nullptr);
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return shown > 0; }, 60000));
    // The first window is gone.
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil([] { return wxTopLevelWindows.GetCount() == 1; },
                                                   10000));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(bookimage::BookImgPageF::Current(), w);
    EXPECT_EQ(BookImage().Pages.BookImgFileDoc, w->BookImgFileDoc());
    EXPECT_TRUE(static_cast<bool>(BookImage().Pages.CoverChanged));
    EXPECT_FALSE(w->PgNumL->IsShown());
    EXPECT_TRUE(w->PageWB->View()->IsEnabled());
    EXPECT_FALSE(BookImage().Pages.UsePageBreaks);
    EXPECT_GT(BookImage().Pages.EstimatedPageCount, 0);
}

}  // namespace
