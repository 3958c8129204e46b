// The bookmarks window as a person reaches it: the Edit menu's "bookmarks
// window" on a small book lists its bookmarks; a click on one lists its
// links, a double click brings it into view and "add" wraps the selected word.
#include <gtest/gtest.h>

#include "convert/forms/SpellInfoF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "notes/forms/BookMarksWbF.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"

namespace {

using namespace programstart;
using notes::WbPage;

std::string MarkedBook() {
    std::string body =
        "<HTML><BODY><DIV><A name=top>Top mark</A> and a word</DIV>"
        "<DIV><A href=\"#far\">to far</A></DIV>";
    for (int i = 0; i < 120; ++i) body += "<DIV>Filler paragraph " + std::to_string(i) + ".</DIV>";
    return body + "<DIV><A name=far>Far mark</A></DIV></BODY></HTML>";
}

class BookmarksWindow : public ProgramStart {
  protected:
    void TearDown() override {
        if (notes::BookMarksWbF* w = notes::BookMarksWbF::Current()) CloseAndWait(w);
        ProgramStart::TearDown();
    }
    notes::BookMarksWbF* Open() {
        if (!ChooseMenuItem("MnBookmarksWindow")) return nullptr;
        Pump([] {
            notes::BookMarksWbF* w = notes::BookMarksWbF::Current();
            return w && w->IsShown() && w->PagesShown() >= 4;
        });
        return notes::BookMarksWbF::Current();
    }
    std::string Shown(notes::BookMarksWbF* w, WbPage page) {
        std::string text;
        EXPECT_TRUE(w->View(page).Script("document.body.innerText", &text));
        return text;
    }
    // A pointer event at the middle of a row, as the list's view sends it.
    void PointAtRow(notes::BookMarksWbF* w, const std::string& type, int row) {
        html::Document& page = w->Model().Page(WbPage::Bookmarks);
        html::Element* e = page.GetElementById(std::to_string(row));
        ASSERT_NE(e, nullptr);
        const html::Rect r = e->BoundingRect();
        page.FirePointerEvent(type, r.Left + 2, r.Top + r.Height / 2);
    }
    int BookScrollTop() { return form->BookView().LastScrollTop(); }
};

TEST_F(BookmarksWindow, ListsChoosesJumpsAndAdds) {
    Start({Book("marks.html0", MarkedBook())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    notes::BookMarksWbF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Model().BookmarkNames, (std::vector<std::string>{"top", "far"}));
    EXPECT_NE(Shown(w, WbPage::Bookmarks).find("Far mark"), std::string::npos);

    const int shown = w->PagesShown();
    PointAtRow(w, "mousedown", 1);
    ASSERT_TRUE(Pump([&] { return w->PagesShown() >= shown + 2; }));
    EXPECT_EQ(w->Model().BookmarkLinkTexts, std::vector<std::string>{"to far"});
    EXPECT_NE(Shown(w, WbPage::Links).find("to far"), std::string::npos);
    EXPECT_EQ(w->Label4->GetLabel(), "bookmark link name");

    ASSERT_EQ(BookScrollTop(), 0);
    PointAtRow(w, "dblclick", 1);
    ASSERT_TRUE(Pump([&] { return BookScrollTop() > 0; }));

    html::TextRange word = html::CreateTextRange(form->FileDoc());
    ASSERT_TRUE(word.FindText("word"));
    word.Select();
    Click(w->Add);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_NE(form->FileDoc()->Body()->InnerHtml().find("<A name=fcn__1>word</A>"),
              std::string::npos);
    EXPECT_EQ(w->Model().BookmarkCount, 3);
    EXPECT_NE(Shown(w, WbPage::Bookmarks).find("word"), std::string::npos);

    // "remove" on the first row unwraps it; its text stays in the book.
    const int before = w->PagesShown();
    PointAtRow(w, "mousedown", 0);
    ASSERT_TRUE(
        Pump([&] { return w->PagesShown() > before && w->Model().ChosenBookmarkRow == 0; }));
    Click(w->Remove);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_EQ(w->Model().BookmarkNames, (std::vector<std::string>{"fcn__1", "far"}));
    EXPECT_NE(form->FileDoc()->Body()->InnerHtml().find("Top mark"), std::string::npos);
}

// While the window gets a book's bookmarks it shows the wait box; a book
// without any gets none. The box is gone once the lists stand.
TEST_F(BookmarksWindow, GettingBookmarksShowsTheWaitBox) {
    const std::string getting = "Foliocrafter|\r\n...getting bookmarks...\r\nwait please";
    const struct {
        const char* Book;
        std::vector<std::string> Boxes;
    } cases[] = {{"marked", {getting}}, {"plain", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Book);
        const std::string html = std::string(c.Book) == "marked"
                                     ? MarkedBook()
                                     : "<HTML><BODY><DIV>No marks here.</DIV></BODY></HTML>";
        Start({Book(std::string(c.Book) + ".html0", html)});
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(Settle());
        WaitBoxesSeen boxesShown;
        notes::BookMarksWbF* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(boxesShown.Seen, c.Boxes);
        EXPECT_EQ(convert::SpellInfoF::Instance(), nullptr);
        EXPECT_TRUE(CloseAndWait(w));
        Close();
    }
}

}  // namespace
