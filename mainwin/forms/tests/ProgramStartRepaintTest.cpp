// The book view as the screen shows it where a window that covered it has
// gone: the Book Cleaner closed, the close prompt answered "cancel". What
// the screen holds is read from the X server.
#include <gtest/gtest.h>

#include <string>

#include "cleaner/forms/CleanUpF.h"
#include "core/BookSession.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/html/TextRange.h"

// After every wx header: the X headers' macros would clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace programstart;

// The points of a screen rectangle whose colour is not `colour` (0xRRGGBB),
// as the X server holds the screen now; -1 when it cannot be read.
int PointsNotOfColour(const wxRect& r, unsigned long colour) {
    SyncWithServer();
    Display* d = XOpenDisplay(nullptr);
    if (!d) return -1;
    XImage* image =
        XGetImage(d, DefaultRootWindow(d), r.x, r.y, r.width, r.height, AllPlanes, ZPixmap);
    int off = -1;
    if (image) {
        off = 0;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                if ((XGetPixel(image, x, y) & 0xFFFFFF) != colour) ++off;
        XDestroyImage(image);
    }
    XCloseDisplay(d);
    return off;
}

// A book of two lines on a white page.
const char* const WhiteBook =
    "<HTML><BODY bgColor=#ffffff><DIV align=justify>A short story.</DIV>"
    "<DIV align=justify>It ends here.</DIV></BODY></HTML>";
constexpr unsigned long White = 0xFFFFFF;

class BookViewOnScreen : public ProgramStart {
  protected:
    // The part of the view below the book's text, on the screen.
    wxRect EmptyPage() {
        wxWindow* view = form->BookView().View();
        const wxRect r = view->GetScreenRect();
        return {r.x + 10, r.y + 120, r.width - 30, r.height - 130};
    }
    // The empty page shows only the page's colour.
    bool PageShown(int ms = 8000) {
        int off = -1;
        const bool shown =
            Pump([&] { return (off = PointsNotOfColour(EmptyPage(), White)) == 0; }, ms);
        EXPECT_TRUE(shown) << off << " points of the page are not white";
        return shown;
    }
    // Waits until a window stands drawn on the screen over the empty page.
    bool CoversThePage(wxWindow* w) {
        return Pump([&] {
            if (!w->IsShownOnScreen() || !w->GetScreenRect().Intersects(EmptyPage())) return false;
            return PointsNotOfColour(EmptyPage(), White) > 0;
        });
    }
};

// The Book Cleaner, opened over the book and closed.
TEST_F(BookViewOnScreen, IsPaintedAgainWhereTheBookCleanerStood) {
    Start({Book("story.html0", WhiteBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(PageShown()) << "the book shown at the start";
    ASSERT_TRUE(ChooseMenuItem("MnBookCleaner"));
    cleaner::CleanUpF* cleaner = cleaner::CleanUpF::Instance();
    ASSERT_NE(cleaner, nullptr);
    ASSERT_TRUE(CoversThePage(cleaner));
    ASSERT_TRUE(CloseAndWait(cleaner));
    EXPECT_TRUE(PageShown());
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The close prompt over a changed book, answered "cancel" once it stands
// drawn over the page.
TEST_F(BookViewOnScreen, IsPaintedAgainWhereTheClosePromptStood) {
    Start({Book("story.html0", WhiteBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(PageShown()) << "the book shown at the start";
    html::Element* last = form->FileDoc()->Body()->Children().Item(1);
    html::TextRange end = html::CreateTextRange(form->FileDoc());
    ASSERT_TRUE(end.MoveToElementText(last));
    end.Collapse(false);
    end.SetText(" The end.");
    core::Session().BookSaved = false;
    ASSERT_TRUE(ViewCaughtUp());
    boxes.Stop();
    bool asked = false;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        core::MsgForm* box = core::MsgForm::Current();
        if (!box || !box->IsModal() || !box->GetScreenRect().Intersects(EmptyPage()) ||
            PointsNotOfColour(EmptyPage(), White) <= 0)
            return;
        answer.Stop();
        asked = true;
        Click(box->But3);
    });
    answer.Start(50);
    form->Close();
    ASSERT_TRUE(Pump([&] { return asked && !core::MsgForm::Current(); }));
    answer.Stop();
    boxes.Start(50);
    ASSERT_TRUE(form->IsShown());
    EXPECT_TRUE(PageShown());
    core::Session().BookSaved = true;
}

}  // namespace
