// The page count of the status line as a person reads it: a novel opened
// from the command line, then the window made a bare top row and given its
// room again, and other sizes: the count follows the view's real height, and
// a page typed into the page box is the page the view goes to.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "readview/ReadingViewState.h"
#include "readview/forms/BookScreenControls.h"

namespace {

using namespace programstart;
namespace fs = std::filesystem;

class PageCount : public ProgramStart {
  protected:
    // The page's own height and the book's, as the page has them now.
    int PageFigure(const char* figure) {
        std::string got;
        if (!form->BookView().Script(std::string("String(document.body.") + figure + ")", &got))
            return -1;
        return std::atoi(got.c_str());
    }
    // The view's pages: whole view heights in the book.
    int PagesShown() {
        const int page = PageFigure("clientHeight");
        return page > 0 ? PageFigure("scrollHeight") / page : -1;
    }
    // The page has taken the view's present height.
    bool PageHasTheViewsHeight() {
        std::string inner;
        webview::WebViewSurface& view = form->BookView();
        if (!view.Script("String(window.innerHeight)", &inner)) return false;
        const double z = view.View()->GetZoomFactor();
        return std::abs(std::atoi(inner.c_str()) * z - view.View()->GetSize().y) <= 2;
    }
    std::string Status() { return form->StatusPanelText("TotPg"); }
    // The status line shows the view's pages.
    bool ShowsThePages() {
        const int pages = PagesShown();
        return pages > 1 && Status() == std::to_string(pages) + " pages";
    }
};

TEST_F(PageCount, FollowsTheLaidOutBookAndEveryNewSizeOfTheWindow) {
    if (!StartOnCopyOf(fs::path(FC_CORPUS_DIR) / "colonel.txt"))
        GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Pump([&] { return !form->BookView().Partial(); }, 60000));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Pump([&] { return ShowsThePages(); })) << Status() << " of " << PagesShown();

    // A window that was a bare top row and got its room back, then other
    // sizes.
    const int wide = form->GetSize().x;
    for (const wxSize size :
         {wxSize(wide, 92), wxSize(wide, 550), wxSize(1000, 760), wxSize(900, 430)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        form->SetSize(size);
        ASSERT_TRUE(Pump([&] { return PageHasTheViewsHeight(); }));
        ASSERT_TRUE(Settle());
        if (size.y < 200) continue;
        EXPECT_TRUE(Pump([&] { return ShowsThePages(); })) << Status() << " of " << PagesShown();
    }

    // The typed page is the view's page of that number.
    readview::BookScreenControls* c = readview::CurrentBookScreen();
    ASSERT_NE(c, nullptr);
    const int page = PagesShown() / 2;
    ASSERT_GT(page, 2);
    c->PageNumB->SetFocus();
    c->PageNumB->ChangeValue(std::to_string(page));
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    c->PageNumB->GetEventHandler()->ProcessEvent(enter);
    const int pageHeight = PageFigure("clientHeight");
    EXPECT_TRUE(Pump([&] {
        return std::abs(form->FileDoc()->Body()->ScrollTop() - (page - 1) * pageHeight) <= 2;
    })) << form->FileDoc()->Body()->ScrollTop()
        << " for " << (page - 1) * pageHeight;
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
