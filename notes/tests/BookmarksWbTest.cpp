// The bookmarks window without its window: the pages byte for byte, the
// three list builds on one book, clicks mapped to rows on the headless
// layout of a list page, and the add, remove and clear commands.
#include <gtest/gtest.h>

#include "core/BookSession.h"
#include "notes/BookmarksWb.h"
#include "notes/NotesMessages.h"
#include "notes/tests/NotesBook.h"
#include "platform/winapi/Clipboard.h"
#include "textlib/TextLibState.h"

namespace {

using notes::WbPage;

// Expected right after <HTML> in each page text compared in full below. These are whole-string
// comparisons, so one changed quote or space here fails them together.
const char* const Meta =
    "<meta content=\"text/html; charset=windows-1251\" http-equiv=\"Content-Type\">";

TEST(BookmarkPages, AreWrittenAsTheListsShowThem) {
    // Rows are numbered from 0 through the DIV id, while the href stays 0 for both. The id matters
    // most: RowPoint finds a row's element by it. The row text goes in escaped, so the b tag typed
    // in a bookmark shows as letters.
    EXPECT_EQ(notes::BookmarkListPage({"one", "a <b> c"}),
              std::string("<HTML>") + Meta +
                  "<BODY LEFTMARGIN =3 RIGHTMARGIN =0 TOPMARGIN =2 BOTTOMMARGIN =2><PRE>"
                  "<STYLE> DIV { line-height:110%} </STYLE>"
                  "<A href=0><DIV id=0>one</DIV></A><A href=0><DIV id=1>a &lt;b&gt; c</DIV></A>"
                  "</PRE></BODY></HTML>");
    const std::string column = std::string("<HTML>") + Meta +
                               "<BODY LEFTMARGIN =0 RIGHTMARGIN =0 TOPMARGIN =2 BOTTOMMARGIN =2 "
                               "bgColor=#dadada><PRE><STYLE> DIV { cursor:default } </STYLE>"
                               "<STYLE> DIV { line-height:110% } </STYLE>";
    // The column has one empty DIV more than it has rows, so two numbers give three cells and an
    // empty list still gives one. Its cells carry no id, unlike the rows of the list page.
    EXPECT_EQ(notes::PageColumnPage({"1", "3"}),
              column + "<DIV>1</DIV><DIV>3</DIV><DIV></DIV></PRE></BODY></HTML>");
    EXPECT_EQ(notes::PageColumnPage({}), column + "<DIV></DIV></PRE></BODY></HTML>");
    EXPECT_EQ(notes::BookmarkListPage({}),
              std::string("<HTML>") + Meta +
                  "<BODY LEFTMARGIN =3 RIGHTMARGIN =0 TOPMARGIN =2 BOTTOMMARGIN =2><PRE>"
                  "<STYLE> DIV { line-height:110%} </STYLE></PRE></BODY></HTML>");
    const std::string entry =
        std::string("<HTML>") + Meta +
        "<BODY LEFTMARGIN =1 RIGHTMARGIN =0 TOPMARGIN =2 BOTTOMMARGIN =2 bgColor=#FFFFE0><PRE>";
    // The B element is empty but must be there: the address is typed into the first B of this
    // page, as the outer link test does through a text range.
    EXPECT_EQ(notes::UrlEntryPage(),
              entry + "<DIV><FONT color=#0000FF><B></B></FONT></DIV></PRE></BODY></HTML>");
    EXPECT_EQ(notes::NameEntryPage("x & y"),
              entry + "<DIV><FONT color=#0000FF><B>x &amp; y</B></FONT></DIV></PRE></BODY></HTML>");
}

// A row's letter that the book's page lacks stays its reference in the
// page, which shows it as the letter; a literal "&" is still escaped.
TEST(BookmarkPages, RowsShowEveryLetter) {
    const std::string page = notes::BookmarkListPage({"Ksi&#281;ga & &#261;", "&#12;"});
    EXPECT_NE(page.find("<DIV id=0>Ksi&#281;ga &amp; &#261;</DIV>"), std::string::npos) << page;
    // Number 12 is a control character and not a letter, so its reference is taken as typed text
    // and its ampersand is escaped. References 281 and 261 above are letters and pass through
    // unchanged.
    EXPECT_NE(page.find("<DIV id=1>&amp;#12;</DIV>"), std::string::npos) << page;
}

TEST(BookmarkPages, NamesCarryTheirNumbers) {
    // A number counts only behind the fcn__ prefix, so "mark|9" gives 0. With a bar the number is
    // read after it and blanks are ignored ("fcn__b| 3 " gives 3); without one it is what follows
    // the prefix. Text that is no number gives 0.
    const std::pair<const char*, int> cases[] = {
        {"fcn__a|12", 12}, {"fcn__7", 7}, {"fcn__b| 3 ", 3}, {"fcn__x", 0}, {"mark|9", 0}, {"", 0}};
    for (const auto& [name, number] : cases) EXPECT_EQ(notes::BookmarkNumber(name), number) << name;
}

// y = 20 x line; a page is 40 pixels.
const char* const MarksBody =
    "<DIV><A name=\"fcn__a|12\">first mark</A></DIV>"
    "<DIV><A name=\"fcn__b|3\">a &lt;b&gt; c</A></DIV>"
    "<DIV><A name=\"\">no name</A></DIV>"
    "<DIV><A name=chap1>Aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeeee</A></DIV>"
    "<DIV><A name=long2>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</A></DIV>"
    "<DIV><A href=\"#chap1\">to chap</A></DIV>"
    "<DIV><A href=\"book.htm#chap1\">book chap</A></DIV>"
    "<DIV><A href=\"#Chap1\">wrong case</A></DIV>"
    "<DIV><A href=\"#Vuvider_Book_Description_Name_False\">description</A></DIV>"
    "<DIV><A href=\"http://example.org/\">a web link whose text runs on past forty "
    "letters</A></DIV>";

// Gives each test a memory clipboard and helpers that act on the model through points, the way a
// mouse would. The tests build their own book and model, since the markup differs from one to the
// next.
class BookmarksWindowModel : public ::testing::Test {
  protected:
    BookmarksWindowModel() { winapi::SetClipboard(&clipboard); }
    // Runs before the clipboard member is destroyed, so the global pointer set in the constructor
    // never refers to a dead object.
    ~BookmarksWindowModel() override { winapi::SetClipboard(nullptr); }
    // The model gets two callbacks, one for the document and one for the page height of 40. The
    // first captures the book by reference, so the book must be declared before the model and
    // outlive it.
    notes::BookmarksWbModel Model(notestest::NotesBook& book) {
        return notes::BookmarksWbModel([&book] { return &book.doc; }, [] { return 40; });
    }
    // The middle of a row of a list page on the headless layout.
    static std::pair<int, int> RowPoint(notes::BookmarksWbModel& m, WbPage page, int row) {
        html::Element* e = m.Page(page).GetElementById(std::to_string(row));
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // With no such row the test is marked failed and the point falls back to the empty
        // rectangle, so nothing is dereferenced.
        EXPECT_NE(e, nullptr);
        const html::Rect r = e ? e->BoundingRect() : html::Rect{};
        // Two pixels in from the left edge and half the height down: a row at top 20 with height
        // 20 would be hit at y = 30, away from its neighbours' borders.
        return {r.Left + 2, r.Top + r.Height / 2};
    }
    void Click(notes::BookmarksWbModel& m, int row, bool ctrl = false, bool go = false) {
        // The point is worked out anew for each click, because a command may have rebuilt the list
        // since the last one.
        const auto [x, y] = RowPoint(m, WbPage::Bookmarks, row);
        m.ChooseBookmarkRow(x, y, ctrl, go);
    }
    std::vector<int> Chosen(notes::BookmarksWbModel& m) {
        std::vector<int> rows;
        // Asks the model about each listed row in turn, so the result is in rising row order
        // whatever the order of the clicks.
        for (int i = 0; i < static_cast<int>(m.BookmarkNames.size()); ++i)
            if (m.RowChosen(WbPage::Bookmarks, i)) rows.push_back(i);
        return rows;
    }
    winapi::MemoryClipboard clipboard;
};

TEST_F(BookmarksWindowModel, BuildsTheThreeLists) {
    notestest::NotesBook book(MarksBody);
    notes::BookmarksWbModel m = Model(book);
    m.BuildBookmarkList(true);
    // Rows follow the order of the document, not the numbers in the names. The anchor with the
    // empty name is left out, and so are the anchors that have only an href.
    EXPECT_EQ(m.BookmarkNames,
              (std::vector<std::string>{"fcn__a|12", "fcn__b|3", "chap1", "long2"}));
    EXPECT_EQ(m.BookmarkCount, 4);
    // The highest number among the names, here the larger of 12 and 3; chap1 and long2 count as 0.
    // New bookmarks are numbered on from it.
    EXPECT_EQ(m.AnchorCounter, 12);
    const std::string page = m.PageHtml(WbPage::Bookmarks);
    EXPECT_NE(page.find("<DIV id=1>a &lt;b&gt; c</DIV>"), std::string::npos) << page;
    // A row text is cut to forty letters. Here the fortieth is the blank after the d's, so the row
    // ends at the last whole word, 39 letters long.
    EXPECT_NE(page.find("<DIV id=2>Aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd</DIV>"),
              std::string::npos)
        << page;
    // With no blank to break at, the text is cut at exactly forty letters.
    EXPECT_NE(page.find("<DIV id=3>" + std::string(40, 'x') + "</DIV>"), std::string::npos);
    EXPECT_NE(m.PageHtml(WbPage::BookmarkColumn)
                  .find("<DIV>1</DIV><DIV>1</DIV><DIV>2</DIV><DIV>3</DIV><DIV></DIV>"),
              std::string::npos);
    // The newest bookmark is chosen once its page has loaded.
    EXPECT_EQ(Chosen(m), std::vector<int>{0});
    EXPECT_EQ(m.ChosenBookmarkRow, 0);

    // Outer links: not the description, not a bookmark's, not shortened.
    EXPECT_EQ(m.OuterLinkTexts,
              (std::vector<std::string>{"wrong case",
                                        "a web link whose text runs on past forty letters"}));
    // Places among the book's links, counted from 0, not rows of the list: "to chap" is 0, "book
    // chap" 1, "wrong case" 2, the description 3 and the web link 4. "#Chap1" counts as outer
    // because names are compared with their letter case.
    EXPECT_EQ(m.OuterLinkIndexes, (std::vector<int>{2, 4}));
    EXPECT_EQ(m.Label4, notes::OuterLinksCaption);
    EXPECT_EQ(m.HintText(), "click on bookmark name to see its links");

    // A click on chap1 lists its two links with their pages.
    Click(m, 2);
    EXPECT_EQ(m.ChosenBookmarkRow, 2);
    // A link belongs to the bookmark by the part after the #, so the href with book.htm in front
    // is listed as well as the bare one.
    EXPECT_EQ(m.BookmarkLinkTexts, (std::vector<std::string>{"to chap", "book chap"}));
    EXPECT_NE(m.PageHtml(WbPage::LinkColumn).find("<DIV>3</DIV><DIV>4</DIV><DIV></DIV>"),
              std::string::npos);
    EXPECT_EQ(m.HintText(), "click here to see outer links");
    // Drops the chosen bookmark, and with none chosen the links list holds the outer links again.
    m.HintClicked();
    EXPECT_TRUE(Chosen(m).empty());
    EXPECT_EQ(m.OuterLinkTexts.size(), 2u);
}

TEST_F(BookmarksWindowModel, ABookWithoutBookmarksShowsTheEmptyPages) {
    // The link names a bookmark x that the book does not have, so it counts as outer; the anchor's
    // name is empty, so it is no bookmark. The build is asked to choose the newest row and must
    // cope with having none.
    notestest::NotesBook book("<DIV><A href=\"#x\">x</A></DIV><DIV><A name=\"\">n</A></DIV>");
    notes::BookmarksWbModel m = Model(book);
    m.BuildBookmarkList(true);
    EXPECT_EQ(m.BookmarkCount, 0);
    EXPECT_EQ(m.PageHtml(WbPage::Bookmarks), notes::BookmarkListPage({}));
    EXPECT_EQ(m.PageHtml(WbPage::BookmarkColumn), notes::PageColumnPage({}));
    EXPECT_EQ(m.OuterLinkTexts, std::vector<std::string>{"x"});
    // No page height: the cells stay empty.
    notes::BookmarksWbModel flat([&book] { return &book.doc; }, [] { return 0; });
    flat.BuildBookmarkList(false);
    // Two empty cells: one for the single outer link, whose page cannot be worked out with a
    // height of 0, and the closing one that the column always has.
    EXPECT_NE(flat.PageHtml(WbPage::LinkColumn).find("<DIV></DIV><DIV></DIV></PRE>"),
              std::string::npos);
}

TEST_F(BookmarksWindowModel, ClicksChooseTheRowUnderThePoint) {
    notestest::NotesBook book(MarksBody);
    notes::BookmarksWbModel m = Model(book);
    m.BuildBookmarkList(false);
    Click(m, 1);
    EXPECT_EQ(Chosen(m), std::vector<int>{1});
    // With Ctrl held the row joins the choice; the plain click before it had replaced the choice.
    Click(m, 3, true);
    EXPECT_EQ(Chosen(m), (std::vector<int>{1, 3}));
    // With several rows chosen the index is that of the first, 1, although row 3 was clicked last.
    EXPECT_EQ(m.GetChosenBookmarkIndex(), 1);
    // Below the last row: nothing.
    const auto [x, y] = RowPoint(m, WbPage::Bookmarks, 3);
    // 200 pixels further down is past the last of the four rows. A plain click there hits no row,
    // which drops the whole choice and sets the row to -1.
    m.ChooseBookmarkRow(x, y + 200, false, false);
    EXPECT_EQ(m.ChosenBookmarkRow, -1);
    EXPECT_TRUE(Chosen(m).empty());
    Click(m, 0);
    // The last argument outweighs Ctrl: row 0 was chosen just before and would have stayed with
    // Ctrl alone, yet only row 2 is left.
    Click(m, 2, true, true);
    EXPECT_EQ(Chosen(m), std::vector<int>{2});
    // The links list: a click there chooses its row.
    Click(m, 2);
    // Row 1 exists only because the click on chap1 has filled the list with that bookmark's two
    // links. The point has to be taken after that click.
    const auto [lx, ly] = RowPoint(m, WbPage::Links, 1);
    m.ChooseLinkRow(lx, ly, false);
    EXPECT_EQ(m.ChosenLinkRow, 1);
    EXPECT_EQ(m.GetChosenLinkIndex(), 1);
}

TEST_F(BookmarksWindowModel, ThePageColumnsFollowTheirLists) {
    std::string body;
    // Each anchor has both a name and an href to another file, so it is listed as a bookmark and
    // as an outer link, and both lists get 60 rows.
    for (int i = 0; i < 60; ++i)
        body += "<DIV><A name=m" + std::to_string(i) + ">mark</A><A href=\"x" + std::to_string(i) +
                ".htm\">out</A></DIV>";
    notestest::NotesBook book(body);
    notes::BookmarksWbModel m = Model(book);
    m.BuildBookmarkList(false);
    // Columns shorter than their rows, so that they can scroll.
    html::HeadlessSurface marks, links;
    marks.SetClientSize(100, 200);
    links.SetClientSize(100, 200);
    m.Page(WbPage::BookmarkColumn).SetSurface(&marks);
    m.Page(WbPage::LinkColumn).SetSurface(&links);
    m.ListScrolled(WbPage::Bookmarks, 120);
    EXPECT_EQ(m.Page(WbPage::BookmarkColumn).Body()->ScrollTop(), 120);
    m.ListScrolled(WbPage::Links, 80);
    EXPECT_EQ(m.Page(WbPage::LinkColumn).Body()->ScrollTop(), 80);
    // Scrolling the links list has moved its own column only; the bookmarks' column is still where
    // the first scroll put it.
    EXPECT_EQ(m.Page(WbPage::BookmarkColumn).Body()->ScrollTop(), 120);
    // The surfaces are declared after the model and so are destroyed before it. They are taken off
    // the pages here so that the pages do not keep pointers to them.
    m.Page(WbPage::BookmarkColumn).SetSurface(nullptr);
    m.Page(WbPage::LinkColumn).SetSurface(nullptr);
}

TEST_F(BookmarksWindowModel, AddNamesNewBookmarksAndLinks) {
    notestest::NotesBook book("<DIV>alpha beta gamma</DIV><DIV><A name=fcn__2>old</A></DIV>");
    notes::BookmarksWbModel m = Model(book);
    m.BuildBookmarkList(false);
    book.SelectText("");
    m.Add();
    // The whole message list is compared, so the refused command must have shown exactly one
    // message.
    EXPECT_EQ(book.box.Messages,
              std::vector<std::string>{notes::MsgIn(notes::MsgId::BmkAddNoSelection, false)});
    book.SelectText("alpha");
    m.Add();
    book.SelectText("beta");
    m.Add();
    // The book already has fcn__2, so the next names are fcn__3 and fcn__4. The counter moves on
    // with each Add, without the test building the list again in between.
    EXPECT_NE(book.Body().find("<A name=fcn__3>alpha</A>"), std::string::npos) << book.Body();
    EXPECT_NE(book.Body().find("<A name=fcn__4>beta</A>"), std::string::npos) << book.Body();
    EXPECT_FALSE(core::Session().BookSaved);

    // A link to the chosen bookmark carries its href alone.
    Click(m, 0);
    book.SelectText("gamma");
    // With a bookmark chosen the link is made at once. Row 0 is fcn__3, the newly added one,
    // because alpha comes first in the document. No address has to be typed.
    m.AddRef();
    EXPECT_NE(book.Body().find("<A href=\"#fcn__3\">gamma</A>"), std::string::npos) << book.Body();
    EXPECT_EQ(m.BookmarkLinkTexts, std::vector<std::string>{"gamma"});
}

TEST_F(BookmarksWindowModel, TheOuterLinkEntryMakesALinkToTheTypedAddress) {
    // The book has no bookmark, so none can be chosen and AddRef takes the way through the entry
    // fields.
    notestest::NotesBook book("<DIV>see here now</DIV>");
    notes::BookmarksWbModel m = Model(book);
    m.BuildBookmarkList(false);
    book.SelectText("");
    m.AddRef();
    EXPECT_EQ(book.box.Messages.back(), notes::MsgIn(notes::MsgId::BmkOuterLinkNoText, false));
    EXPECT_FALSE(m.EntryShown);
    book.SelectText("here");
    m.AddRef();
    // ASSERT, since the steps that follow type into the entry page and finish it, which makes
    // sense only while it is shown.
    ASSERT_TRUE(m.EntryShown);
    EXPECT_EQ(m.PageHtml(WbPage::NameEntry), notes::NameEntryPage("here"));
    // The address typed into the entry field.
    html::Document& url = m.Page(WbPage::UrlEntry);
    html::TextRange at(&url, 0, 0);
    // Moves the range into the empty B element, so that SetText puts the address where DoneLink
    // reads it.
    ASSERT_TRUE(at.MoveToElementText(url.GetElementsByTagName("B").Item(0)));
    at.SetText("a.htm");
    m.DoneLink();
    EXPECT_FALSE(m.EntryShown);
    EXPECT_NE(book.Body().find("<A href=\"a.htm\">here</A>"), std::string::npos) << book.Body();
    // The finished address is also left on the clipboard. value_or turns an empty clipboard into
    // an ordinary mismatch instead of a bad access.
    EXPECT_EQ(clipboard.GetText().value_or(""), "a.htm");
    EXPECT_EQ(m.OuterLinkTexts, std::vector<std::string>{"here"});

    // An empty address: M4, the entry closes, nothing made.
    book.SelectText("now");
    m.AddRef();
    // Nothing was typed this time, and the command reports that there is no address. The a.htm of
    // the first link is therefore not left over in the entry field.
    m.DoneLink();
    EXPECT_EQ(book.box.Messages.back(), notes::MsgIn(notes::MsgId::BmkOuterLinkNoUrl, false));
    EXPECT_FALSE(m.EntryShown);
    EXPECT_EQ(book.Body().find(">now</A>"), std::string::npos);
    book.SelectText("see");
    m.AddRef();
    m.CancelLink();
    EXPECT_FALSE(m.EntryShown);
    EXPECT_EQ(book.Body().find(">see</A>"), std::string::npos);
}

TEST_F(BookmarksWindowModel, RemoveUnwrapsTheChosenBookmarksAndTheirLinksOnly) {
    // The third DIV has the id "two", the same word as the second bookmark's name. Removing that
    // bookmark must pick the anchor by its name and leave this DIV, and the link inside it, alone.
    notestest::NotesBook book(
        "<DIV><A name=one>first</A></DIV><DIV><A name=two>second</A></DIV>"
        "<DIV id=two><A href=\"#zz\">inner link</A></DIV>"
        "<DIV><A href=\"#one\">to one</A><A href=\"#two\">to two</A></DIV>");
    notes::BookmarksWbModel m = Model(book);
    m.BuildBookmarkList(false);
    // The list was built without choosing a row, so the command has nothing to remove and only
    // reports it.
    m.RemoveChosenBookmarks();
    EXPECT_EQ(book.box.Messages.back(), notes::MsgIn(notes::MsgId::BmkRemoveNoRow, false));
    Click(m, 0);
    Click(m, 1, true);
    m.RemoveChosenBookmarks();
    const std::string body = book.Body();
    EXPECT_EQ(body.find("name="), std::string::npos) << body;
    EXPECT_EQ(body.find("#one"), std::string::npos) << body;
    EXPECT_EQ(body.find("#two"), std::string::npos) << body;
    EXPECT_NE(body.find("<A href=\"#zz\">inner link</A>"), std::string::npos) << body;
    // Anchors and links are unwrapped, not deleted: the tags go and the words between them stay in
    // the book.
    for (const char* text : {"first", "second", "to one", "to two"})
        EXPECT_NE(body.find(text), std::string::npos) << text;
    EXPECT_EQ(m.BookmarkCount, 0);
}

TEST_F(BookmarksWindowModel, ClearAllKeepsTheLinks) {
    // The markup has links to b on both sides of the bookmark, and one anchor that is a bookmark
    // and a link at once. That one must lose its name and keep its href.
    notestest::NotesBook book(
        "<DIV><A href=\"#b\">before</A></DIV><DIV><A name=b>mark</A></DIV>"
        "<DIV><A name=m href=\"x.htm\">mixed</A></DIV><DIV><A href=\"#b\">after</A></DIV>");
    notes::BookmarksWbModel m = Model(book);
    m.BuildBookmarkList(false);
    m.RemoveAllBookmarks();
    EXPECT_EQ(book.doc.Anchors().Length(), 0);
    EXPECT_EQ(book.doc.Links().Length(), 3);
    EXPECT_NE(book.Body().find("<A href=\"x.htm\">mixed</A>"), std::string::npos) << book.Body();
    // With bookmark b gone, the links to it have no target in the book and move to the outer
    // links, so the list has three entries.
    EXPECT_EQ(m.OuterLinkTexts, (std::vector<std::string>{"before", "mixed", "after"}));

    // Clearing the listed outer links goes from the last to the first.
    m.RemoveAllListedLinks();
    // The order keeps the stored indexes valid: of the links 0, 1 and 2, taking out 0 first would
    // turn 1 and 2 into 0 and 1, and later removals would hit the wrong link or none.
    EXPECT_EQ(book.doc.Links().Length(), 0);
    for (const char* text : {"before", "mark", "mixed", "after"})
        EXPECT_NE(book.Body().find(text), std::string::npos) << text;
}

TEST_F(BookmarksWindowModel, RemoveALinkOfTheList) {
    notestest::NotesBook book(
        "<DIV><A name=b>mark</A></DIV><DIV><A href=\"#b\">one</A> <A href=\"#b\">two</A></DIV>");
    notes::BookmarksWbModel m = Model(book);
    m.BuildBookmarkList(false);
    Click(m, 0);
    // A bookmark is chosen but no row of its links, and the command goes by the latter: it reports
    // and leaves both links in place.
    m.RemoveChosenLink();
    EXPECT_EQ(book.box.Messages.back(), notes::MsgIn(notes::MsgId::BmkRemoveLinkNoRow, false));
    const auto [x, y] = RowPoint(m, WbPage::Links, 1);
    m.ChooseLinkRow(x, y, false);
    m.RemoveChosenLink();
    EXPECT_EQ(m.BookmarkLinkTexts, std::vector<std::string>{"one"});
    // Works on whatever the links list shows. A bookmark is chosen here, so that is its one
    // remaining link and not the outer ones.
    m.RemoveAllListedLinks();
    EXPECT_EQ(book.doc.Links().Length(), 0);
    EXPECT_NE(book.Body().find("mark"), std::string::npos);
}

TEST(BookmarkMessages, HaveBothLanguages) {
    for (notes::MsgId id : {notes::MsgId::BmkAddNoSelection, notes::MsgId::BmkOuterLinkNoText,
                            notes::MsgId::BmkLinkNoText, notes::MsgId::BmkOuterLinkNoUrl,
                            notes::MsgId::BmkRemoveNoRow, notes::MsgId::BmkRemoveLinkNoRow}) {
        // The second argument picks the language: false gives the English text and true the other
        // one.
        EXPECT_FALSE(notes::MsgIn(id, false).empty());
        EXPECT_FALSE(notes::MsgIn(id, true).empty());
    }
    EXPECT_EQ(notes::MsgIn(notes::MsgId::BmkOuterLinkNoUrl, false),
              "\"add outer link\" operation failed: URL is not inputed.");
}

}  // namespace
