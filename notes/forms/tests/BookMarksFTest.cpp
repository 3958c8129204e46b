// The notes and links window as a person reaches it: F4 in the main window on
// a book with notes, its lists, "add", a double click and "auto add".
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <algorithm>

#include "core/BookSession.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "notes/forms/AutoAddBmkF.h"
#include "notes/forms/BookMarksF.h"
#include "notes/forms/BookMarksWbF.h"
#include "notes/forms/CitesF.h"
#include "notes/forms/EditHtmlWbF.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/winapi/CodePages.h"
#include "platform/wintest/PageColumns.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

using namespace programstart;

std::string NotesBookHtml() {
    std::string html =
        "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
        "<DIV align=justify><A name=first>First note</A> and some words here.</DIV>"
        "<DIV align=justify>A paragraph with <A href=\"#first\">a link</A>.</DIV>";
    // Enough text that the last note stands far below the first screen.
    for (int i = 0; i < 120; ++i)
        html += "<DIV align=justify>Filler paragraph " + std::to_string(i) + ".</DIV>";
    return html + "<DIV align=justify><A name=far>Far note</A> at the end.</DIV></BODY></HTML>";
}

// A book whose bookmarks stand on several pages, one with a long name.
std::string BookmarksBookHtml() {
    std::string html = "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>";
    const char* const names[] = {"first", "second", "a bookmark with a long name of many words",
                                 "fourth", "fifth"};
    for (int i = 0; i < 5; ++i) {
        html += "<DIV align=justify><A name=n" + std::to_string(i) + ">" + names[i] +
                "</A> and some words here.</DIV>";
        for (int j = 0; j < 30; ++j) html += "<DIV align=justify>Filler paragraph.</DIV>";
    }
    return html + "</BODY></HTML>";
}

std::string ItemText(wxListCtrl* list, int row, int column = 0) {
    return list->GetItemText(row, column).utf8_string();
}

class NotesWindow : public ProgramStart {
  protected:
    void StartOnNotesBook() {
        Start({Book("notes.html0", NotesBookHtml())});
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(Settle());
    }
    notes::BookMarksF* PressF4() {
        wxUIActionSimulator sim;
        PointAtView(form, sim);
        sim.Char(WXK_F4);
        Pump([] {
            notes::BookMarksF* w = notes::BookMarksF::Current();
            return w && w->IsShown() && w->Opened();
        });
        return notes::BookMarksF::Current();
    }
    void TearDown() override {
        if (notes::AutoAddBmkF* a = notes::AutoAddBmkF::Current()) CloseAndWait(a);
        if (notes::EditHtmlWbF* e = notes::EditHtmlWbF::Current()) CloseAndWait(e);
        ProgramStart::TearDown();
    }
};

TEST_F(NotesWindow, F4ListsTheNotesBesideTheMainWindowAndEditsThem) {
    StartOnNotesBook();
    notes::BookMarksF* w = PressF4();
    ASSERT_NE(w, nullptr);
    // Beside the main window, inside the screen with its frame.
    const wxRect main = form->GetRect(), own = w->GetRect();
    const int screenWidth = wxGetDisplaySize().x - wintest::FrameExtraWidth;
    EXPECT_EQ(own.x, std::min(main.x + main.width, screenWidth - own.width));
    EXPECT_EQ(own.y, main.y);
    EXPECT_EQ(w->GetTitle(), " Notes and Links");
    ASSERT_EQ(w->BookmarksL->GetItemCount(), 2);
    EXPECT_EQ(ItemText(w->BookmarksL, 0), "First note");
    EXPECT_EQ(ItemText(w->BookmarksL, 0, 1), "1");
    EXPECT_EQ(ItemText(w->BookmarksL, 1), "Far note");
    // The far note's page: its top over the view's height, on the book's last
    // page at most (the reading view counts the whole page heights).
    html::Element* far = form->FileDoc()->GetElementsByName("far").Item(0);
    const int height = form->FileDoc()->Body()->ClientHeight();
    const int page =
        std::min(far->OffsetTop() / height + 1, form->FileDoc()->Body()->ScrollHeight() / height);
    EXPECT_GT(page, 1);
    EXPECT_EQ(ItemText(w->BookmarksL, 1, 1), std::to_string(page));
    // The first note is selected and its link listed.
    ASSERT_EQ(w->LinksL->GetItemCount(), 1);
    EXPECT_EQ(ItemText(w->LinksL, 0), "a link");
    EXPECT_EQ(w->NameT->GetValue(), "first");
    EXPECT_EQ(w->TotBookmarksT->GetValue(), "2");

    // "add" with a selected word: a new note, selected in the list.
    html::Document* doc = form->FileDoc();
    html::TextRange r = html::CreateTextRange(doc);
    ASSERT_TRUE(r.FindText("words"));
    r.Select();
    Click(w->AddBookmarkB);
    ASSERT_EQ(w->BookmarksL->GetItemCount(), 3);
    EXPECT_EQ(ItemText(w->BookmarksL, 1), "words");
    EXPECT_TRUE(w->BookmarksL->GetItemState(1, wxLIST_STATE_SELECTED));
    EXPECT_EQ(w->NameT->GetValue().substr(0, 5), "uBmk_");
    // The total follows the added note.
    EXPECT_EQ(w->TotBookmarksT->GetValue(), "3");
    EXPECT_FALSE(core::Session().BookSaved);
    ASSERT_TRUE(ViewCaughtUp());
    std::string shown;
    ASSERT_TRUE(
        form->BookView().Script("(function(){var a=document.querySelector('a[name^=uBmk_]');"
                                "return a?a.textContent:'none';})()",
                                &shown));
    EXPECT_EQ(shown, "words");

    // A double click on the far note brings it into view, selected.
    w->BookmarksL->SetItemState(2, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, w->BookmarksL->GetId());
    activate.SetEventObject(w->BookmarksL);
    activate.m_itemIndex = 2;
    w->BookmarksL->GetEventHandler()->ProcessEvent(activate);
    EXPECT_EQ(html::GetSelection(doc).CreateRange().Text(), "Far note");
    const char* const farNoteOnScreen =
        "(function(){var b=document.querySelector('a[name=far]').getBoundingClientRect();"
        "return String(b.top>=0&&b.bottom<=window.innerHeight);})()";
    EXPECT_TRUE(Pump([&] {
        std::string onScreen;
        return form->BookView().Script(farNoteOnScreen, &onScreen) && onScreen == "true";
    }));
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;

    // F4 again brings the open window forward with its lists as they were.
    EXPECT_EQ(PressF4(), w);
    EXPECT_EQ(w->BookmarksL->GetItemCount(), 3);
    EXPECT_TRUE(w->BookmarksL->GetItemState(2, wxLIST_STATE_SELECTED));

    // Delete in the notes list removes the selected note and keeps its text.
    w->BookmarksL->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    w->BookmarksL->SetItemState(2, 0, wxLIST_STATE_SELECTED);
    wxListEvent del(wxEVT_LIST_KEY_DOWN, w->BookmarksL->GetId());
    del.SetEventObject(w->BookmarksL);
    del.m_code = WXK_DELETE;
    w->BookmarksL->GetEventHandler()->ProcessEvent(del);
    ASSERT_EQ(w->BookmarksL->GetItemCount(), 2);
    EXPECT_EQ(ItemText(w->BookmarksL, 1), "Far note");
    const std::string body = form->FileDoc()->Body()->InnerHtml();
    EXPECT_EQ(body.find("uBmk_"), std::string::npos);
    EXPECT_NE(body.find("some words here"), std::string::npos);

    // The kind chosen is kept for the next opening.
    w->ShowOnLoadL->SetValue("bad notes");
    wxCommandEvent choose(wxEVT_COMBOBOX, w->ShowOnLoadL->GetId());
    w->ShowOnLoadL->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(w->BookmarksL->GetItemCount(), 0);
    CloseAndWait(w);
    EXPECT_EQ(core::Settings().BookmarksShowOnLoad, "bad notes");
}

// A person's note at the end of a Russian book: a word selected in the view,
// "add" clicked in the window. Its row shows the word and
// the page it stands on, no page past the book's last (the reading view counts
// the whole page heights); a link added to it from the next word is listed
// and counted.
TEST_F(NotesWindow, ANoteAndALinkAddedFromTheViewShowTheirTextPageAndTotals) {
    std::string html = NotesBookHtml();
    html.insert(html.rfind("</BODY>"),
                winapi::Utf8ToAnsi("<DIV align=justify>Слово стоит в конце книги.</DIV>"));
    Start({Book("notes.html0", html)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    notes::BookMarksF* w = PressF4();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(w));
    webview::WebViewSurface& view = form->BookView();
    html::Document* doc = form->FileDoc();
    const int block = static_cast<int>(webview::WebViewSurface::TopBlocks(*doc).size()) - 1;
    ASSERT_TRUE(view.Script("fc.known[" + std::to_string(block) + "].scrollIntoView(); 'ok'"));
    wxUIActionSimulator sim;
    // Selected in the view, as a person selects it there; the book follows.
    auto pickWord = [&](int offset, int length, const std::string& word) {
        ASSERT_TRUE(ViewCaughtUp());
        const std::string select =
            "(function(){var a=fc.point(" + std::to_string(block) + "," + std::to_string(offset) +
            "),b=fc.point(" + std::to_string(block) + "," + std::to_string(offset + length) +
            ");var r=document.createRange();r.setStart(a[0],a[1]);r.setEnd(b[0],b[1]);"
            "var s=getSelection();s.removeAllRanges();s.addRange(r);return 'ok';})()";
        ASSERT_TRUE(view.Script(select));
        ASSERT_TRUE(Pump([&] {
            return doc->ToUtf8(html::GetSelection(doc).CreateRange().Text()) == word;
        })) << doc->ToUtf8(html::GetSelection(doc).CreateRange().Text());
    };
    auto press = [&](wxButton* b) {
        ASSERT_TRUE(wintest::SettleWindow(w));
        sim.MouseMove(b->GetScreenRect().GetPosition() + wxPoint(6, 6));
        sim.MouseClick();
    };
    pickWord(0, 5, "Слово");
    press(w->AddBookmarkB);
    ASSERT_TRUE(Pump([&] { return w->BookmarksL->GetItemCount() == 3; }))
        << w->BookmarksL->GetItemCount();
    const long row = w->BookmarksL->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    ASSERT_GE(row, 0);
    EXPECT_EQ(ItemText(w->BookmarksL, row), "Слово");
    EXPECT_EQ(w->TotBookmarksT->GetValue(), "3");
    // The page the note stands on once the view shows it, within the book's pages.
    ASSERT_TRUE(ViewCaughtUp());
    html::Element* note = nullptr;
    for (html::Element* a : doc->Anchors())
        if (a->GetAttribute("name").rfind("uBmk_", 0) == 0) note = a;
    ASSERT_NE(note, nullptr);
    html::Element* body = doc->Body();
    const int pageHeight = body->ClientHeight();
    ASSERT_GT(pageHeight, 0);
    const int pages = body->ScrollHeight() / pageHeight;
    const int page = std::min(note->OffsetTop() / pageHeight + 1, pages);
    EXPECT_GT(page, 1);
    EXPECT_EQ(ItemText(w->BookmarksL, row, 1), std::to_string(page));

    // A link to the new note from the word after it.
    pickWord(6, 5, "стоит");
    press(w->AddLinkB);
    ASSERT_TRUE(Pump([&] { return w->LinksL->GetItemCount() == 1; })) << w->LinksL->GetItemCount();
    EXPECT_EQ(ItemText(w->LinksL, 0), "стоит");
    EXPECT_EQ(w->TotLinksT->GetValue(), "1");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

TEST_F(NotesWindow, AutoAddOpensThePatternWindow) {
    StartOnNotesBook();
    notes::BookMarksF* w = PressF4();
    ASSERT_NE(w, nullptr);
    Click(w->AutoAddB);
    ASSERT_TRUE(Pump(
        [] { return notes::AutoAddBmkF::Current() && notes::AutoAddBmkF::Current()->IsShown(); }));
    notes::AutoAddBmkF* a = notes::AutoAddBmkF::Current();
    EXPECT_EQ(a->BmkStL->GetValue(), "[");
    EXPECT_EQ(a->BmkEndL->GetValue(), "]");
    EXPECT_EQ(a->BmkRegExpL->GetValue(), "\\[[^\\]]*\\]");
    EXPECT_FALSE(a->BmkRegExpL->IsEnabled());
    EXPECT_TRUE(a->BmkStL->IsEnabled());
    // Ticked with the mouse, the expression list takes over.
    ASSERT_TRUE(wintest::SettleWindow(a));
    wxUIActionSimulator sim;
    sim.MouseMove(a->RegExpFindB->GetScreenRect().GetLeftTop() +
                  wxPoint(6, a->RegExpFindB->GetSize().y / 2));
    sim.MouseClick();
    EXPECT_TRUE(Pump([&] { return a->BmkRegExpL->IsEnabled(); }));
    EXPECT_TRUE(a->RegExpFindB->GetValue());
    EXPECT_FALSE(a->BmkStL->IsEnabled());
    Click(a->AddBmkB);
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }));
    EXPECT_EQ(boxes.Seen[0].Text, "under development");
}

using ReadableWindows = NotesWindow;

// The names list shows its names and their pages whole, a long one too.
TEST_F(ReadableWindows, BookMarksF) {
    Start({Book("bookmarks.html0", BookmarksBookHtml())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    wintest::ToolkitWarnings warnings;
    notes::BookMarksF* w = PressF4();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->BookmarksL->GetItemCount(), 5);
    ASSERT_TRUE(wintest::SettleWindow(w));
    EXPECT_TRUE(wintest::Readable(w));
    EXPECT_TRUE(warnings.Seen().empty());
}

TEST_F(ReadableWindows, AutoAddBmkF) {
    StartOnNotesBook();
    wintest::ToolkitWarnings warnings;
    notes::AutoAddBmkF* a = notes::AutoAddBmkF::Show();
    ASSERT_TRUE(wintest::SettleWindow(a));
    EXPECT_TRUE(wintest::Readable(a));
    EXPECT_TRUE(warnings.Seen().empty());
}

TEST_F(ReadableWindows, EditHtmlWbF) {
    StartOnNotesBook();
    html::Document* doc = form->FileDoc();
    html::TextRange r(doc, 0, 0);
    ASSERT_TRUE(r.MoveToElementText(doc->Body()->Children().Item(1)));
    r.Select();
    wintest::ToolkitWarnings warnings;
    ASSERT_TRUE(ChooseMenuItem("MnHtmlCodeViewer"));
    ASSERT_TRUE(Pump([] {
        notes::EditHtmlWbF* e = notes::EditHtmlWbF::Current();
        return e && e->IsShown() && e->Loads() >= 2;
    }));
    notes::EditHtmlWbF* e = notes::EditHtmlWbF::Current();
    ASSERT_TRUE(wintest::SettleWindow(e));
    EXPECT_TRUE(wintest::Readable(e));
    EXPECT_TRUE(warnings.Seen().empty());
}

TEST_F(ReadableWindows, CitesF) {
    StartOnNotesBook();
    wintest::ToolkitWarnings warnings;
    ASSERT_TRUE(ChooseMenuItem("MnCitations"));
    ASSERT_TRUE(Pump([] {
        notes::CitesF* c = notes::CitesF::Current();
        return c && c->IsShown() && c->Loads() >= 1;
    }));
    notes::CitesF* c = notes::CitesF::Current();
    ASSERT_TRUE(wintest::SettleWindow(c));
    EXPECT_TRUE(wintest::Readable(c));
    EXPECT_TRUE(warnings.Seen().empty());
    CloseAndWait(c);
}

// The page column stands beside the names row by row, and the names show whole.
TEST_F(ReadableWindows, BookMarksWbF) {
    Start({Book("bookmarks.html0", BookmarksBookHtml())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    wintest::ToolkitWarnings warnings;
    ASSERT_TRUE(ChooseMenuItem("MnBookmarksWindow"));
    ASSERT_TRUE(Pump([] {
        notes::BookMarksWbF* w = notes::BookMarksWbF::Current();
        return w && w->IsShown() && w->PagesShown() >= 4;
    }));
    notes::BookMarksWbF* w = notes::BookMarksWbF::Current();
    ASSERT_TRUE(wintest::SettleWindow(w));
    ASSERT_EQ(w->Model().BookmarkNames.size(), 5u);
    const std::vector<wintest::ListColumn> columns = {
        wintest::PageColumn(w->View(notes::WbPage::Bookmarks), "div", "the bookmark names"),
        wintest::PageColumn(w->View(notes::WbPage::BookmarkColumn), "div", "their pages")};
    EXPECT_EQ(columns[0].Rows.size(), 5u);
    EXPECT_TRUE(wintest::Readable(w, columns));
    EXPECT_TRUE(warnings.Seen().empty());
    CloseAndWait(w);
}

}  // namespace
