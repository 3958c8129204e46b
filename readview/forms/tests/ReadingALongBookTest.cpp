// Reading a book in reader mode as a person reads it: every page shows and
// turns, whatever its pictures.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Base64.h"
#include "core/ZoomTest.h"
#include "corrector/forms/FontsReaderF.h"
#include "corrector/forms/ToolFloatF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "mainwin/tests/CorpusNovel.h"
#include "navhelp/forms/BookContentsF.h"
#include "notes/forms/BookMarksF.h"
#include "notes/forms/BookMarksWbF.h"
#include "platform/html/TextRange.h"
#include "readview/LinePaging.h"
#include "readview/PageScroll.h"
#include "readview/ProgressFunctions.h"
#include "readview/ReaderControls.h"
#include "readview/ReadingViewState.h"
#include "readview/forms/BookScreenControls.h"
#include "readview/forms/ReadingBarControls.h"

namespace {

using namespace programstart;

// A PNG picture of the given size.
std::string PictureBytes(int width, int height) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxImage picture(width, height);
    picture.SetRGB(wxRect(0, 0, width, height), 90, 120, 200);
    wxMemoryOutputStream out;
    picture.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Presses the first button ("yes") of the first box that comes up.
class YesToTheBox : public wxTimer {
  public:
    YesToTheBox() { Start(20); }
    std::string Seen;
    void Notify() override {
        core::MsgForm* box = core::MsgForm::Current();
        if (!box || !box->IsShown() || !box->IsModal() || !Seen.empty()) return;
        Seen = std::string(box->text1->GetLabel().utf8_str());
        Click(box->BoxBut);
    }
};

class ReadingALongBook : public ProgramStart {
  protected:
    // The reader's page between its covers, in the view's pixels.
    struct Shown {
        int Top = 0, Bottom = 0;
    };
    Shown PageShown() {
        readview::BookScreenControls* c = readview::CurrentBookScreen();
        const double zoom = form->BookView().View()->GetZoomFactor();
        const int viewTop = form->BookView().View()->GetPosition().y;
        Shown s;
        if (c->TopScreen->IsShown())
            s.Top = static_cast<int>((c->TopScreen->GetRect().GetBottom() + 1 - viewTop) / zoom);
        s.Bottom = c->BottomScreen->IsShown()
                       ? static_cast<int>((c->BottomScreen->GetPosition().y - viewTop) / zoom)
                       : static_cast<int>(readview::ReadingView().PageHeight);
        return s;
    }
    // Whether the box that the script gives as "top,bottom" stands whole on
    // the page shown, between the covers.
    bool OnThePage(const std::string& script) {
        std::string box;
        if (!form->BookView().Script(script, &box) || box.empty()) return false;
        const int top = std::atoi(box.c_str());
        const int bottom = std::atoi(box.substr(box.find(',') + 1).c_str());
        const Shown page = PageShown();
        return top >= page.Top - 1 && bottom <= page.Bottom + 1;
    }
    // The first line of the words.
    bool WordsShown(const std::string& words) {
        return OnThePage(
            "(function(){var w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT),t;"
            " while((t=w.nextNode())){var i=t.data.indexOf('" +
            words +
            "'); if(i<0) continue; var g=document.createRange(); g.setStart(t,i);"
            " g.setEnd(t,i+1); var b=g.getClientRects()[0];"
            " return Math.round(b.top)+','+Math.round(b.bottom);} return '';})()");
    }
    bool PictureShown() {
        return OnThePage(
            "(function(){var b=document.images[0].getBoundingClientRect();"
            " return Math.round(b.top)+','+Math.round(b.bottom);})()");
    }
    int ScrollTop() { return form->FileDoc()->Body()->ScrollTop(); }
    // The first line whose top lies at or below y (view pixels), as its
    // paragraph's number and the offset of its first character there.
    std::string LineFrom(int y) {
        std::string r;
        form->BookView().Script(
            "(function(){var d=document.querySelectorAll('div');"
            " for(var i=0;i<d.length;i++){var b=d[i].getBoundingClientRect();"
            " if(b.bottom<" +
                std::to_string(y) +
                ") continue; var g=document.createRange(); g.selectNodeContents(d[i]);"
                " var q=g.getClientRects(); for(var k=0;k<q.length;k++){ if(q[k].top<" +
                std::to_string(y) +
                "-1 || q[k].width<=0) continue;"
                " var c=document.caretRangeFromPoint(q[k].left+1,q[k].top+q[k].height/2);"
                " return i+':'+c.startOffset;}} return '';})()",
            &r);
        return r;
    }
    // The book has come into the view whole, and the steps after its load
    // are done.
    bool WholeBookShown() {
        return Ready() && Pump([&] { return !form->BookView().Partial(); }, 60000) && Settle();
    }
    // Reader mode, then `turns` pages turned by Page Down.
    bool ReaderAfterTurns(wxUIActionSimulator& sim, int turns) {
        if (!ChooseMenuItem("MnMode") || !Returned()) return false;
        PointAtView(form, sim);
        for (int turn = 0; turn < turns; ++turn) {
            const int before = ScrollTop();
            sim.Char(WXK_PAGEDOWN);
            if (!Pump([&] { return ScrollTop() > before; })) return false;
        }
        return ViewSettled();
    }
    // The view has come back to the place of its relayout, and what
    // followed is done.
    bool Returned() {
        return Pump([] { return !readview::ReaderControls().TempBookmarkSet; }) && Settle();
    }
    // The character at "paragraph:offset" lies on the page's first line.
    bool OnFirstLine(const std::string& place) {
        const std::string at = place.substr(0, place.find(':'));
        const std::string offset = place.substr(place.find(':') + 1);
        std::string box;
        form->BookView().Script(
            "(function(){var d=document.querySelectorAll('div')[" + at +
                "]; var w=document.createTreeWalker(d,NodeFilter.SHOW_TEXT),t,o=" + offset +
                "; while((t=w.nextNode())&&o>=t.data.length) o-=t.data.length; if(!t) return '';"
                " var g=document.createRange(); g.setStart(t,o); g.setEnd(t,o+1);"
                " var b=g.getClientRects()[0]; return "
                "Math.round(b.top)+','+Math.round(b.bottom);})()",
            &box);
        if (box.empty()) return false;
        const int top = std::atoi(box.c_str());
        const int bottom = std::atoi(box.substr(box.find(',') + 1).c_str());
        const Shown page = PageShown();
        return top >= page.Top - 1 && top < page.Top + (bottom - top);
    }
    // The first whole line of the reader's page.
    std::string FirstLineShown() { return LineFrom(PageShown().Top); }
    static std::string PageBox() {
        return readview::CurrentBookScreen()->ArPgNumB->GetValue().ToStdString();
    }
    // A page's text typed into the page box, and Enter.
    bool TypePage(const std::string& page) {
        readview::BookScreenControls* screen = readview::CurrentBookScreen();
        screen->ArPgNumB->ChangeValue(page);
        wxKeyEvent enter(wxEVT_KEY_DOWN);
        enter.m_keyCode = WXK_RETURN;
        screen->ArPgNumB->GetEventHandler()->ProcessEvent(enter);
        return ViewSettled();
    }
    // "exit" and a new start on the last book: the reader comes back on the
    // page with its number and its first line, the book with its count.
    void RestartOnThePlace(const std::string& page, int count, const std::string& line) {
        Close();
        Start({});
        ASSERT_TRUE(WholeBookShown());
        ASSERT_FALSE(core::Settings().EditorModeFlag);
        EXPECT_TRUE(Pump([&] { return PageBox() == page; })) << PageBox() << " for " << page;
        EXPECT_EQ(readview::ReadingView().PageCount, count);
        EXPECT_TRUE(Pump([&] { return FirstLineShown() == line; }))
            << FirstLineShown() << " for " << line;
    }
    // Turns the pages by Page Down from the first until the words show:
    // every turn moves on, the picture shows whole on a page of its own, and
    // the page that ends the book is the last of the count.
    void ReadOnTo(const std::string& words) {
        wxUIActionSimulator sim;
        PointAtView(form, sim);
        bool reached = false, pictureShown = PictureShown();
        for (int turn = 0; turn < 8 && !reached; ++turn) {
            const int before = ScrollTop();
            sim.Char(WXK_PAGEDOWN);
            ASSERT_TRUE(Pump([&] { return ScrollTop() > before; })) << "turn " << turn;
            ASSERT_TRUE(ViewSettled());
            reached = WordsShown(words);
            pictureShown = pictureShown || PictureShown();
        }
        EXPECT_TRUE(reached);
        EXPECT_TRUE(pictureShown);
        const readview::ReadingViewState& v = readview::ReadingView();
        EXPECT_EQ(readview::CurrentBookScreen()->ArPgNumB->GetValue(),
                  readview::ReaderPageText(v.PageCount));
    }
};

// A picture taller than the page between two paragraphs, in a page of 500
// pixels.
TEST_F(ReadingALongBook, APictureTallerThanThePageStillLetsEveryPageShowAndTurn) {
    core::WriteWholeFile(folder / "tall.png", PictureBytes(400, 900));
    Start({Book("tall.html0",
                "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Before the picture "
                "comes this first paragraph.</DIV><DIV align=center><IMG src=\"tall.png\"></DIV>"
                "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;After the picture the second "
                "paragraph ends the book.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Settle());
    form->SetClientSize(700, 500 + form->GetStatusBar()->GetSize().y);
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(core::Settings().EditorModeFlag);
    const readview::ReadingViewState& v = readview::ReadingView();
    ASSERT_TRUE(Pump([&] { return v.PageHeight > 400 && v.PageHeight <= 500; })) << v.PageHeight;
    EXPECT_EQ(readview::CurrentBookScreen()->ArPgNumB->GetValue(), "- 1 -");
    EXPECT_TRUE(WordsShown("Before the picture"));
    ReadOnTo("After the picture");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;

    // The reader's clock goes on while one reads.
    readview::ProgressHookTable().SystemTime = [] { return std::string("10:41:07"); };
    EXPECT_TRUE(Pump([] { return readview::CurrentReadingBar()->TimeL->GetValue() == "10:41"; }));
    readview::ProgressHookTable().SystemTime = nullptr;
}

// Four hundred paragraphs of two lines or more, in chapters of fifty.
std::string LongBook() {
    std::string html = "<HTML><BODY>";
    for (int i = 0; i < 400; ++i) {
        if (i % 50 == 0)
            html += "<DIV align=center><SPAN id=title><B>Chapter " + std::to_string(i / 50 + 1) +
                    "</B></SPAN></DIV>";
        html += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Paragraph " + std::to_string(i) +
                " of the long book goes on for two lines or more at every width of the window "
                "that a reader gives it.</DIV>";
    }
    return html + "</BODY></HTML>";
}

// The reader goes to the editor and back three times from a page in the
// middle of a long book: the editor shows the reader's place at its top, and
// the reader comes back to the line it showed.
TEST_F(ReadingALongBook, ThreeTripsToTheEditorFromAPageInTheMiddleComeBackToIt) {
    Start({Book("long.html0", LongBook())});
    ASSERT_TRUE(WholeBookShown());
    wxUIActionSimulator sim;
    ASSERT_TRUE(ReaderAfterTurns(sim, 6));
    const std::string shown = FirstLineShown();
    ASSERT_FALSE(shown.empty());
    const std::string page = readview::CurrentBookScreen()->ArPgNumB->GetValue().ToStdString();
    ASSERT_TRUE(MenuChooser::Works());
    mainwin::ContextMenuWindow& menus = form->ContextMenus();
    for (int trip = 1; trip <= 3; ++trip) {
        SCOPED_TRACE("trip " + std::to_string(trip));
        MenuChooser chooser(menus.Menu(mainwin::ContextMenu::Reader),
                            menus.Item(mainwin::ContextMenu::Reader, "MnGoToEditorMode"));
        mainwin::ShowReaderContextMenu();
        ASSERT_TRUE(Pump([] { return core::Settings().EditorModeFlag; }));
        ASSERT_TRUE(Returned());
        // The editor's first whole line is the reader's, or a line before it
        // (its lines are longer).
        const std::string editorTop = LineFrom(0);
        EXPECT_EQ(editorTop.substr(0, editorTop.find(':')), shown.substr(0, shown.find(':')))
            << editorTop << " for " << shown;
        ASSERT_TRUE(ChooseMenuItem("MnMode"));
        ASSERT_TRUE(Returned());
        ASSERT_FALSE(core::Settings().EditorModeFlag);
        EXPECT_TRUE(Pump([&] { return FirstLineShown() == shown; }))
            << FirstLineShown() << " for " << shown;
        EXPECT_EQ(readview::CurrentBookScreen()->ArPgNumB->GetValue(), page);
    }
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// A VuviderBook of one chapter of `paragraphs` paragraphs and a cover
// picture of width x height, with `annotation` in its description.
std::string RoadBook(const std::string& annotation, int paragraphs, int width, int height) {
    std::string fb2 =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><VuviderBook><description><title-info>"
        "<author><first-name>Ann</first-name><last-name>Lee</last-name></author>"
        "<book-title>The Long Road</book-title>" +
        annotation +
        "<coverpage><image l:href=\"#cover.png\"/></coverpage></title-info></description>"
        "<body><section><title><p>Chapter One</p></title>";
    for (int i = 0; i < paragraphs; ++i)
        fb2 += "<p>Paragraph " + std::to_string(i) + " of the first chapter of the road.</p>";
    return fb2 +
           "<p>The last words of the road.</p></section></body><binary id=\"cover.png\" "
           "content-type=\"image/png\">" +
           core::Base64Encode(PictureBytes(width, height)) + "</binary></VuviderBook>";
}

// A VuviderBook whose cover is higher than the reader's page at the
// window's first size, opened and read at once.
TEST_F(ReadingALongBook, AVuviderBookWithItsCoverOpensAndTurnsInReaderMode) {
    Start({Book("road.fb2", RoadBook("", 12, 570, 812))});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    ASSERT_LT(form->BookView().View()->GetSize().y, 812);
    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(core::Settings().EditorModeFlag);
    EXPECT_EQ(readview::CurrentBookScreen()->ArPgNumB->GetValue(), "- 1 -");
    ReadOnTo("The last words");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// A VuviderBook whose cover, as high as most of a page, comes after the
// lines the import puts above it: the cover stands whole on one page, never
// cut by the bottom cover of the page before.
TEST_F(ReadingALongBook, AVuviderBooksCoverStandsOnOnePage) {
    Start(
        {Book("road.fb2", RoadBook("<annotation><p>A road that goes on and on, told by the one who "
                                   "walked it.</p></annotation>",
                                   30, 300, 490))});
    ASSERT_TRUE(WholeBookShown());
    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Returned());
    // The keys to the page by a click on its first line, above the cover.
    wxUIActionSimulator sim;
    wxWindow* view = form->BookView().View();
    sim.MouseMove(view->ClientToScreen(wxPoint(view->GetSize().x / 2, 25)));
    sim.MouseClick();
    view->SetFocus();
    ASSERT_TRUE(Pump([&] {
        std::string f;
        return form->BookView().Script("String(document.hasFocus())", &f) && f == "true";
    }));
    const readview::ReadingViewState& v = readview::ReadingView();
    std::string box;
    auto picture = [&] {
        form->BookView().Script(
            "(function(){var b=document.images[0].getBoundingClientRect();"
            " return Math.round(b.top)+','+Math.round(b.bottom);})()",
            &box);
        return std::pair{std::atoi(box.c_str()), std::atoi(box.substr(box.find(',') + 1).c_str())};
    };
    ASSERT_LT(picture().second - picture().first, v.PageHeight - 2 * v.PageMargin);
    bool wholeOnAPage = false;
    for (int turn = 0; turn < 4 && !wholeOnAPage; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const auto [top, bottom] = picture();
        const Shown page = PageShown();
        const bool whole = top >= page.Top - 1 && bottom <= page.Bottom + 1;
        const bool cut = top < page.Bottom - 1 && bottom > page.Bottom + 1;
        EXPECT_FALSE(cut) << top << ".." << bottom << " on " << page.Top << ".." << page.Bottom;
        wholeOnAPage = whole;
        const int before = ScrollTop();
        sim.Char(WXK_PAGEDOWN);
        ASSERT_TRUE(Pump([&] { return ScrollTop() > before; }));
        ASSERT_TRUE(ViewSettled());
    }
    EXPECT_TRUE(wholeOnAPage);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The reader's pages: one count for the book's layout wherever the reader
// stands, and every turn the next number, after a jump by the reading bar
// too, up to the last page, which is the count.
TEST_F(ReadingALongBook, PagesRunOneByOneToTheirCountWhateverTheMoves) {
    Start({Book("long.html0", LongBook())});
    ASSERT_TRUE(WholeBookShown());
    wxUIActionSimulator sim;
    ASSERT_TRUE(ReaderAfterTurns(sim, 0));
    const readview::ReadingViewState& v = readview::ReadingView();
    wxTextCtrl* box = readview::CurrentBookScreen()->ArPgNumB;
    const int count = v.PageCount;
    ASSERT_GT(count, 6);
    EXPECT_EQ(box->GetValue(), "- 1 -");
    auto press = [&](int key, int page) {
        const int before = ScrollTop();
        sim.Char(key);
        EXPECT_TRUE(Pump([&] { return ScrollTop() != before; })) << key;
        ASSERT_TRUE(ViewSettled());
        EXPECT_EQ(box->GetValue(), readview::ReaderPageText(page)) << key;
        EXPECT_EQ(v.PageCount, count) << key;
    };
    for (int page = 2; page <= 4; ++page) press(WXK_PAGEDOWN, page);

    // A click on the bar at three quarters, then the next page.
    readview::ReadingBarControls* bar = readview::CurrentReadingBar();
    const wxRect white = bar->ProgressWhite->GetRect();
    const wxPoint at =
        bar->ProgressWhite->ClientToScreen(wxPoint(white.width * 3 / 4, white.height / 2));
    const int before = ScrollTop();
    sim.MouseMove(at);
    ASSERT_TRUE(Pump([&] { return wxGetMousePosition() == at; }));
    sim.MouseClick();
    ASSERT_TRUE(Pump([&] { return ScrollTop() > before; }));
    ASSERT_TRUE(Pump([&] { return !bar->TimerProgScroll.IsRunning(); }));
    ASSERT_TRUE(ViewSettled());
    EXPECT_EQ(v.PageCount, count);
    const int jumped = v.CurrentPage;
    EXPECT_EQ(box->GetValue(), readview::ReaderPageText(jumped));
    PointAtView(form, sim);
    press(WXK_PAGEDOWN, jumped + 1);
    press(WXK_END, count);
    press(WXK_PAGEUP, count - 1);
    press(WXK_HOME, 1);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The reader's place stays through what lays the page out anew or looks
// elsewhere: the contents window, a zoom by Ctrl+=, a new font size and a
// restart of the program.
TEST_F(ReadingALongBook, ThePlaceStaysThroughTheContentsAZoomAFontChangeAndARestart) {
    Start({Book("long.html0", LongBook())});
    ASSERT_TRUE(WholeBookShown());
    wxUIActionSimulator sim;
    ASSERT_TRUE(ReaderAfterTurns(sim, 6));
    std::string place = FirstLineShown();
    ASSERT_FALSE(place.empty());
    const std::string page = readview::CurrentBookScreen()->ArPgNumB->GetValue().ToStdString();
    const int count = readview::ReadingView().PageCount;

    // The contents window.
    ASSERT_TRUE(MenuChooser::Works());
    mainwin::ContextMenuWindow& menus = form->ContextMenus();
    {
        MenuChooser chooser(menus.Menu(mainwin::ContextMenu::Reader),
                            menus.Item(mainwin::ContextMenu::Reader, "MnBookContent"));
        mainwin::ShowReaderContextMenu();
        ASSERT_TRUE(Pump([] { return navhelp::BookContentsF::Current() != nullptr; }));
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FirstLineShown(), place);
    // Its line for the chapter shown stands chosen; one chosen in it opens
    // the page with its title whole at the top (the third is the book's
    // 103rd block), and the reader goes back to the place by the page box.
    navhelp::BookContentsF* contents = navhelp::BookContentsF::Current();
    EXPECT_EQ(contents->ElementsL->GetSelection(), 3);
    contents->ElementsL->SetSelection(2);
    contents->GoToChosenTitle();
    ASSERT_TRUE(ViewSettled());
    EXPECT_EQ(FirstLineShown(), "102:0");
    ASSERT_TRUE(CloseAndWait(contents));
    ASSERT_TRUE(Returned());
    EXPECT_EQ(FirstLineShown(), "102:0");
    EXPECT_EQ(readview::ReadingView().PageCount, count);
    readview::BookScreenControls* screen = readview::CurrentBookScreen();
    screen->ArPgNumB->ChangeValue(page);
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    screen->ArPgNumB->GetEventHandler()->ProcessEvent(enter);
    ASSERT_TRUE(ViewSettled());
    EXPECT_EQ(screen->ArPgNumB->GetValue(), page);
    place = FirstLineShown();

    // Ctrl+= as the page gets it: the word that stood first stays on the
    // first line.
    const int zoom = core::Zoom().BookTextZoom;
    ASSERT_LT(zoom, 4);
    ASSERT_TRUE(form->BookView().Script(
        "document.dispatchEvent(new KeyboardEvent('keydown', {key: '=', ctrlKey: true, "
        "bubbles: true})); 'ok'"));
    ASSERT_TRUE(Pump([&] { return core::Zoom().BookTextZoom == zoom + 1; }));
    ASSERT_TRUE(Returned());
    EXPECT_TRUE(OnFirstLine(place)) << FirstLineShown() << " for " << place;

    // A new font size from the reader's font window.
    ASSERT_TRUE(mainwin::RunCommand({"FontsReaderF"}));
    corrector::FontsReaderF* fonts = corrector::FontsReaderF::Instance();
    ASSERT_NE(fonts, nullptr);
    const int size = fonts->List2->GetSelection();
    fonts->List2->SetSelection(size > 0 ? size - 1 : size + 1);
    wxCommandEvent pick(wxEVT_LISTBOX, fonts->List2->GetId());
    pick.SetInt(fonts->List2->GetSelection());
    pick.SetEventObject(fonts->List2);
    fonts->List2->GetEventHandler()->ProcessEvent(pick);
    ASSERT_TRUE(Returned());
    EXPECT_TRUE(OnFirstLine(place)) << FirstLineShown() << " for " << place;
    ASSERT_TRUE(CloseAndWait(fonts));
    const std::string shown = FirstLineShown();

    // "exit" and a new start on the last book.
    Close();
    Start({});
    ASSERT_TRUE(WholeBookShown());
    ASSERT_FALSE(core::Settings().EditorModeFlag);
    EXPECT_TRUE(Pump([&] { return FirstLineShown() == shown; }))
        << FirstLineShown() << " for " << shown;
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// "set bookmark" on a page where nothing is selected marks the page's first
// word; after a trip to the editor and back, the close box asks about the
// changed book, keeps the bookmark and ends the program with every window.
TEST_F(ReadingALongBook, ABookmarkOfThePageShownIsAskedForAtTheCloseThatEndsEveryWindow) {
    Start({Book("long.html0", LongBook())});
    ASSERT_TRUE(WholeBookShown());
    if (!corrector::ToolFloatF::Instance()) mainwin::RunCommand({"ShowCorrectorToolbar"});
    ASSERT_TRUE(Pump([] { return corrector::ToolFloatF::Instance() != nullptr; }));
    wxUIActionSimulator sim;
    ASSERT_TRUE(ReaderAfterTurns(sim, 3));
    // The corrector waits for the editor: nothing covers the page.
    const wxRect page = form->BookView().View()->GetScreenRect();
    for (wxWindow* w : wxTopLevelWindows) {
        if (w != form && w->IsShown()) {
            EXPECT_FALSE(w->GetScreenRect().Intersects(page)) << w->GetLabel();
        }
    }

    html::Document* doc = form->FileDoc();
    html::GetSelection(doc).Empty();
    ASSERT_TRUE(MenuChooser::Works());
    mainwin::ContextMenuWindow& menus = form->ContextMenus();
    {
        MenuChooser chooser(menus.Menu(mainwin::ContextMenu::Reader),
                            menus.Item(mainwin::ContextMenu::Reader, "MnSetBookmark"));
        mainwin::ShowReaderContextMenu();
        ASSERT_TRUE(Pump([&] { return doc->GetElementsByTagName("A").Length() == 1; }))
            << (boxes.Seen.empty() ? "" : boxes.Seen[0].Text);
    }
    html::Element* mark = doc->GetElementsByTagName("A").Item(0);
    EXPECT_EQ(mark->Name().rfind("rBmk_", 0), 0u) << mark->Name();
    EXPECT_EQ(doc->ToUtf8(mark->InnerText()), "Paragraph");
    ASSERT_TRUE(ViewCaughtUp());
    EXPECT_TRUE(OnThePage("(function(){var b=document.getElementsByName('" + mark->Name() +
                          "')[0].getBoundingClientRect(); return Math.round(b.top)+','+"
                          "Math.round(b.bottom);})()"));
    EXPECT_EQ(FirstLineShown().substr(FirstLineShown().find(':')), ":0");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;

    // The bookmarks list names it by its word and the page shown.
    const std::string shown = readview::CurrentBookScreen()->ArPgNumB->GetValue().ToStdString();
    {
        MenuChooser chooser(menus.Menu(mainwin::ContextMenu::Reader),
                            menus.Item(mainwin::ContextMenu::Reader, "MnShowBookmarks"));
        mainwin::ShowReaderContextMenu();
        ASSERT_TRUE(Pump(
            [] { return notes::BookMarksF::Current() && notes::BookMarksF::Current()->Opened(); }));
    }
    const notes::ListRows& rows = notes::BookMarksF::Current()->Model().Notes.Rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Text, "Paragraph");
    EXPECT_EQ(readview::ReaderPageText(std::atoi(rows[0].Page.c_str())), shown) << rows[0].Page;
    ASSERT_TRUE(CloseAndWait(notes::BookMarksF::Current()));

    {
        MenuChooser chooser(menus.Menu(mainwin::ContextMenu::Reader),
                            menus.Item(mainwin::ContextMenu::Reader, "MnGoToEditorMode"));
        mainwin::ShowReaderContextMenu();
        ASSERT_TRUE(Pump([] { return core::Settings().EditorModeFlag; }));
        ASSERT_TRUE(Returned());
    }
    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Returned());

    // The close box, and "yes" to the question it brings.
    const std::string name = mark->Name();
    boxes.Stop();
    YesToTheBox yes;
    form->Close(false);
    form = nullptr;
    EXPECT_TRUE(Pump([] { return wxTopLevelWindows.empty(); }));
    EXPECT_EQ(yes.Seen.rfind("Current file has been changed", 0), 0u) << yes.Seen;
    // The book saved is the one the next start opens.
    EXPECT_NE(core::ReadWholeFile(core::JoinPath(folder / "LastFile", "long.html0")).find(name),
              std::string::npos);
}

// A bookmark set on a page (its first word), chosen later in the bookmarks
// list from the first page: the reader shows the page it was set on, its
// first word on the page's first line, with the number the list gives.
TEST_F(ReadingALongBook, ABookmarkChosenInItsListOpensThePageItWasSetOn) {
    Start({Book("long.html0", LongBook())});
    ASSERT_TRUE(WholeBookShown());
    wxUIActionSimulator sim;
    ASSERT_TRUE(ReaderAfterTurns(sim, 5));
    const std::string place = FirstLineShown();
    const std::string shown = readview::CurrentBookScreen()->ArPgNumB->GetValue().ToStdString();
    html::Document* doc = form->FileDoc();
    html::GetSelection(doc).Empty();
    ASSERT_TRUE(MenuChooser::Works());
    mainwin::ContextMenuWindow& menus = form->ContextMenus();
    {
        MenuChooser chooser(menus.Menu(mainwin::ContextMenu::Reader),
                            menus.Item(mainwin::ContextMenu::Reader, "MnSetBookmark"));
        mainwin::ShowReaderContextMenu();
        ASSERT_TRUE(Pump([&] { return doc->GetElementsByTagName("A").Length() == 1; }));
    }
    ASSERT_TRUE(ViewCaughtUp());
    PointAtView(form, sim);
    sim.Char(WXK_HOME);
    ASSERT_TRUE(Pump([&] { return ScrollTop() == 0; }));
    ASSERT_TRUE(ViewSettled());
    {
        MenuChooser chooser(menus.Menu(mainwin::ContextMenu::Reader),
                            menus.Item(mainwin::ContextMenu::Reader, "MnShowBookmarks"));
        mainwin::ShowReaderContextMenu();
        ASSERT_TRUE(Pump(
            [] { return notes::BookMarksF::Current() && notes::BookMarksF::Current()->Opened(); }));
    }
    notes::BookMarksF* marks = notes::BookMarksF::Current();
    ASSERT_EQ(marks->Model().Notes.Rows.size(), 1u);
    EXPECT_EQ(readview::ReaderPageText(std::atoi(marks->Model().Notes.Rows[0].Page.c_str())),
              shown);
    marks->BookmarksL->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                    wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    marks->NotesListActivated();
    ASSERT_TRUE(Pump([&] { return ScrollTop() > 0; }));
    ASSERT_TRUE(ViewSettled());
    EXPECT_TRUE(OnFirstLine(place)) << FirstLineShown() << " for " << place;
    // The page box follows the scroll's handling.
    EXPECT_TRUE(Pump([&] { return readview::CurrentBookScreen()->ArPgNumB->GetValue() == shown; }))
        << readview::CurrentBookScreen()->ArPgNumB->GetValue() << " for " << shown;
    ASSERT_TRUE(CloseAndWait(marks));

    // The same from the "Bookmarks" window.
    sim.Char(WXK_HOME);
    ASSERT_TRUE(Pump([&] { return ScrollTop() == 0; }));
    ASSERT_TRUE(mainwin::RunCommand({"BookMarksWbF"}));
    notes::BookMarksWbF* bookmarks = notes::BookMarksWbF::Current();
    ASSERT_NE(bookmarks, nullptr);
    ASSERT_TRUE(Pump([&] { return bookmarks->Model().BookmarkNames.size() == 1; }));
    ASSERT_TRUE(bookmarks->Model().GoToBookmarkRow(0));
    ASSERT_TRUE(Pump([&] { return ScrollTop() > 0; }));
    ASSERT_TRUE(ViewSettled());
    EXPECT_TRUE(OnFirstLine(place)) << FirstLineShown() << " for " << place;
    // The page box follows the scroll's handling.
    EXPECT_TRUE(Pump([&] { return readview::CurrentBookScreen()->ArPgNumB->GetValue() == shown; }))
        << readview::CurrentBookScreen()->ArPgNumB->GetValue() << " for " << shown;
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    ASSERT_TRUE(CloseAndWait(bookmarks));
}

// The reading bar held after a drag to the left: at every tick of its
// timer the filled part stays under the pointer, and the book goes to the
// place the pointer shows (the view, moved and aligned to a line, must not
// draw the bar back to where it stands).
TEST_F(ReadingALongBook, TheReadingBarHeldAfterADragStaysUnderThePointer) {
    ASSERT_TRUE(StartOnCopyOf(std::filesystem::path(FC_CORPUS_DIR) / "katrine.txt"));
    ASSERT_TRUE(WholeBookShown());
    wxUIActionSimulator sim;
    ASSERT_TRUE(ReaderAfterTurns(sim, 0));
    readview::ReadingBarControls* bar = readview::CurrentReadingBar();
    const wxRect white = bar->ProgressWhite->GetScreenRect();
    for (const double share : {0.3, 0.6}) {
        SCOPED_TRACE(share);
        const int y = white.y + white.height / 2;
        const wxPoint from(white.x + white.width * 9 / 10, y);
        const int to = white.x + static_cast<int>(white.width * share);
        sim.MouseMove(from);
        ASSERT_TRUE(Pump([&] { return wxGetMousePosition() == from; }));
        sim.MouseDown();
        for (int x = from.x; x >= to; x -= 20) {
            sim.MouseMove(wxPoint(x, y));
            ASSERT_TRUE(Pump([&] { return wxGetMousePosition().x == x; }));
        }
        sim.MouseMove(wxPoint(to, y));
        ASSERT_TRUE(Pump([&] { return wxGetMousePosition().x == to; }));
        ASSERT_TRUE(Drain());
        // The timer's ticks while the button is held.
        for (int tick = 0; tick < 8; ++tick) {
            bar->TimerProgScroll.Notify();
            ASSERT_TRUE(ViewSettled());
        }
        EXPECT_NEAR(bar->ProgressBlue->GetScreenRect().GetRight(), to, 2);
        sim.MouseUp();
        ASSERT_TRUE(Pump([&] { return !bar->TimerProgScroll.IsRunning(); }));
        ASSERT_TRUE(ViewSettled());
        EXPECT_NEAR(static_cast<double>(ScrollTop()) / form->FileDoc()->Body()->ScrollHeight(),
                    share, 0.005);
    }
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// A real novel as a VuviderBook (its sections' titles and its notes make
// the pages' turns unlike one another) read forty pages on: the page keeps
// its number, and the book its count, over a restart and a trip to the
// editor and back, and the page box takes the reader back to a page by the
// number it showed.
TEST_F(ReadingALongBook, APageOfARealNovelKeepsItsNumberOverARestartAndATrip) {
    const std::filesystem::path corpus(FC_CORPUS_DIR);
    if (!std::filesystem::exists(corpus / "katrine.txt")) GTEST_SKIP() << "no corpus";
    const std::string fb2 = folder / "Katrine.fb2";
    mainwin::testing::MakeCorpusNovel(core::FromFsPath((corpus / "katrine.txt").string()), fb2);
    Start({core::ToFsPath(fb2)});
    ASSERT_TRUE(WholeBookShown());
    wxUIActionSimulator sim;
    ASSERT_TRUE(ReaderAfterTurns(sim, 40));
    const readview::ReadingViewState& v = readview::ReadingView();
    const std::string page = PageBox(), line = FirstLineShown();
    const int count = v.PageCount;
    EXPECT_EQ(page, readview::ReaderPageText(41));

    RestartOnThePlace(page, count, line);
    if (HasFatalFailure()) return;
    const std::string restarted = FirstLineShown();

    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Returned());
    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Returned());
    ASSERT_TRUE(Pump([&] { return FirstLineShown() == restarted; }))
        << FirstLineShown() << " for " << restarted;
    EXPECT_TRUE(Pump([&] { return PageBox() == page; })) << PageBox() << " for " << page;
    EXPECT_EQ(v.PageCount, count);

    PointAtView(form, sim);
    sim.Char(WXK_HOME);
    ASSERT_TRUE(Pump([&] { return ScrollTop() == 0; }));
    ASSERT_TRUE(TypePage(page));
    EXPECT_EQ(FirstLineShown(), line);
    EXPECT_TRUE(Pump([&] { return PageBox() == page; })) << PageBox() << " for " << page;
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// A page deep in a novel of two megabytes, reached by its number in the page
// box and a turn on: over a restart it keeps its number and its first line.
TEST_F(ReadingALongBook, APageDeepInALongNovelKeepsItsNumberAndLineOverARestart) {
    const std::string novel =
        mainwin::testing::RepeatedBook(std::string(FC_CORPUS_DIR) + "/marianela.txt", 2u << 20);
    if (novel.empty()) GTEST_SKIP() << "no corpus";
    Start({Book("marianela.txt", novel)});
    ASSERT_TRUE(WholeBookShown());
    wxUIActionSimulator sim;
    ASSERT_TRUE(ReaderAfterTurns(sim, 1));
    ASSERT_TRUE(TypePage(readview::ReaderPageText(readview::ReadingView().PageCount * 2 / 3)));
    PointAtView(form, sim);
    const int before = ScrollTop();
    sim.Char(WXK_PAGEDOWN);
    ASSERT_TRUE(Pump([&] { return ScrollTop() > before; }));
    ASSERT_TRUE(ViewSettled());
    const std::string line = FirstLineShown();
    ASSERT_FALSE(line.empty());
    RestartOnThePlace(PageBox(), readview::ReadingView().PageCount, line);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// The arrows on a book of verse: Down brings the next line on, Up the one
// before, one line each (for a point at the page's top edge the view may
// give the line above it).
TEST_F(ReadingALongBook, DownMovesForwardAndUpBackInAVerseNovel) {
    if (!StartOnCopyOf(std::filesystem::path(FC_CORPUS_DIR) / "ruslan.txt"))
        GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    ASSERT_TRUE(WholeBookShown());
    wxUIActionSimulator sim;
    ASSERT_TRUE(ReaderAfterTurns(sim, 5));
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int before = ScrollTop();
        const std::string first = FirstLineShown();
        sim.Char(WXK_DOWN);
        ASSERT_TRUE(Pump([&] { return ScrollTop() > before; }))
            << ScrollTop() << " from " << before;
        ASSERT_TRUE(ViewSettled());
        const int down = ScrollTop();
        EXPECT_LT(down - before, 80);
        sim.Char(WXK_UP);
        ASSERT_TRUE(Pump([&] { return ScrollTop() < down; })) << ScrollTop() << " from " << down;
        ASSERT_TRUE(ViewSettled());
        EXPECT_EQ(FirstLineShown(), first);
        sim.Char(WXK_DOWN);
        ASSERT_TRUE(Pump([&] { return ScrollTop() > before; }));
        ASSERT_TRUE(ViewSettled());
    }
}

}  // namespace
