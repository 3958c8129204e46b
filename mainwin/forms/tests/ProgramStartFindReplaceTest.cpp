#include <gtest/gtest.h>

#include "cleaner/RuleTable.h"
#include "cleaner/forms/CleanUpF.h"
#include "cleaner/forms/DhtmlEditorF.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "cleaner/forms/FontDlgF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "notes/forms/BookMarksF.h"
#include "platform/wintest/ReadableWindow.h"
#include "platform/wintest/WindowManager.h"
#include "readview/forms/BookScreenControls.h"

namespace {

using namespace programstart;

class FindReplaceWindow : public ProgramStart {};

TEST_F(FindReplaceWindow, OpensByItsKeyAndCloses) {
    OpensAndCloses(
        [&] {
            wxUIActionSimulator keys;
            PointAtView(form, keys);
            keys.Char(WXK_F2);
        },
        [] { return cleaner::FindReplaceWbF::Instance(); });
}

// The find/replace window opens with F2 on a book with text (the toolbar's
// button on an empty book only says there is no text), finds and replaces;
// while it is open a click in the book starts the next search there and F3
// pressed in the book finds. Closing it writes the history.
TEST_F(FindReplaceWindow, FindReplaceWindowFindsAndReplacesInTheBook) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator keys;
    PointAtView(form, keys);
    keys.Char(WXK_F2);
    ASSERT_TRUE(Pump([] { return cleaner::FindReplaceWbF::Instance() != nullptr; }, 5000));
    cleaner::FindReplaceWbF* window = cleaner::FindReplaceWbF::Instance();
    EXPECT_EQ(window->GetParent(), form);
    html::GetSelection(form->FileDoc()).SelectRange(0, 0);
    window->ClickNewSearch();

    window->FindCB->SetFocus();
    window->FindCB->Clear();
    keys.Text("Second");
    ASSERT_TRUE(Pump([&] { return window->FindCB->GetValue() == "Second"; }, 5000))
        << window->FindCB->GetValue();
    auto click = [](wxButton* b) {
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    };
    click(window->FindB);
    EXPECT_EQ(form->FileDoc()->ToUtf8(html::GetSelection(form->FileDoc()).CreateRange().Text()),
              "Second");
    window->ReplaceCB->ChangeValue("Other");
    click(window->ReplaceAllB);
    EXPECT_EQ(std::string(window->ReportL->GetValue().utf8_str()), "Found: 1 Replaced: 1");
    EXPECT_TRUE(Pump([&] { return ViewText().find("Other paragraph.") != std::string::npos; }))
        << ViewText();

    // The search would go on after "Other"; a click on the title moves it there.
    window->FindCB->ChangeValue("paragraph");
    webview::WebViewSurface& view = form->BookView();
    keys.MouseMove(BlockPoint(form, 0));
    keys.MouseClick();
    view.View()->SetFocus();
    ASSERT_TRUE(Pump([&] { return view.Selection().FocusBlock == 0; }, 5000));
    keys.Char(WXK_F3);
    auto selectedIn = [&] {
        const html::TextRange sel = html::GetSelection(form->FileDoc()).CreateRange();
        const html::Element* block = sel.ParentElement();
        return form->FileDoc()->ToUtf8(sel.Text()) + " in " +
               (block ? form->FileDoc()->ToUtf8(block->InnerText()) : "");
    };
    EXPECT_TRUE(Pump([&] { return selectedIn().find("paragraph in ") == 0; }, 5000))
        << selectedIn();
    EXPECT_NE(selectedIn().find("First paragraph."), std::string::npos) << selectedIn();

    window->Close();
    EXPECT_TRUE(Pump([] { return cleaner::FindReplaceWbF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(core::FileExists(core::Globals().FindHistoryFile));
    EXPECT_TRUE(boxes.Seen.empty());

    // On a book without text the toolbar's button and F2 only say so.
    std::string empty = core::FromFsPath(Book("empty.html0", "<HTML><BODY></BODY></HTML>"));
    form->Show_book(empty);
    ASSERT_TRUE(Ready(2));
    wxCommandEvent find(wxEVT_TOOL, form->MainToolbarControl().ToolId("Find"));
    form->GetEventHandler()->ProcessEvent(find);
    EXPECT_TRUE(Pump([&] { return !boxes.Seen.empty(); }, 3000));
    PointAtView(form, keys);
    keys.Char(WXK_F2);
    EXPECT_TRUE(Pump([&] { return boxes.Seen.size() == 2; }, 3000));
    EXPECT_EQ(cleaner::FindReplaceWbF::Instance(), nullptr);
    for (const SeenBox& box : boxes.Seen)
        EXPECT_EQ(box.Text, "this option is not avalible: no text in the main window");
}

// The points of the screen's `area` dark enough to be written words.
int DarkPoints(const wxRect& area) {
    const wxImage picture = wintest::ScreenArea(area);
    int dark = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 3 * 96)
                ++dark;
    return dark;
}

// The program on a desktop whose window manager frames its windows, as a
// person's does.
class FindReplaceWindowFramed : public FindReplaceWindow {
  protected:
    wintest::WindowManager desktop;
};

// The window comes up drawn, and the count of a replace all stands on its
// report line for a person to read.
TEST_F(FindReplaceWindowFramed, OpensDrawnAndItsReportLineShowsTheCount) {
    ASSERT_EQ(desktop.Problem(), "");
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(ChooseMenuItem("MnFindReplace"));
    cleaner::FindReplaceWbF* window = cleaner::FindReplaceWbF::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Pump([&] { return DarkPoints(window->FindB->GetScreenRect()) > 0; }))
        << "the window's buttons are not drawn";
    html::GetSelection(form->FileDoc()).SelectRange(0, 0);
    window->ClickNewSearch();
    window->FindCB->ChangeValue("paragraph");
    window->ReplaceCB->ChangeValue("line");
    Click(window->ReplaceAllB);
    ASSERT_EQ(std::string(window->ReportL->GetValue().utf8_str()), "Found: 2 Replaced: 2");
    const wxRect report = window->ReportL->GetScreenRect();
    EXPECT_GE(report.height, window->ReportL->GetCharHeight());
    // Its words make far more dark points than a line of a frame.
    EXPECT_TRUE(Pump([&] { return DarkPoints(window->ReportL->GetScreenRect()) > 60; }))
        << "the report line shows " << DarkPoints(report) << " dark points at " << report.x << ','
        << report.y << ' ' << report.width << 'x' << report.height;
    window->Close();
}

// Replace all runs from the caret to the end: a click in the book before a
// run starts it there, and the count it reports is of that stretch. Pressed
// with the mouse, it leaves the keys to the book: Ctrl+Z at once takes the
// whole run back. In Russian its report is Russian.
TEST_F(FindReplaceWindowFramed, ReplaceAllFromTheClickAndCtrlZTakesItBack) {
    ASSERT_EQ(desktop.Problem(), "");
    std::string html = "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>";
    for (int i = 1; i <= 6; ++i)
        html += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Word number " + std::to_string(i) +
                ".</DIV>";
    Start({Book("words.html0", html + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    const std::string before = doc->Body()->InnerHtml();
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.Char(WXK_F2);
    ASSERT_TRUE(Pump([] { return cleaner::FindReplaceWbF::Instance() != nullptr; }, 5000));
    cleaner::FindReplaceWbF* window = cleaner::FindReplaceWbF::Instance();
    window->FindCB->ChangeValue("Word");
    window->ReplaceCB->ChangeValue("Line");
    auto clickInBook = [&](int block) {
        sim.MouseMove(BlockPoint(form, block));
        sim.MouseClick();
        return ReleasedAt(form, block);
    };
    auto replaceAll = [&] {
        ASSERT_TRUE(wintest::SettleWindow(window));
        window->ReportL->ChangeValue("");
        sim.MouseMove(window->ReplaceAllB->GetScreenRect().GetPosition() + wxPoint(8, 8));
        sim.MouseClick();
        ASSERT_TRUE(Pump(
            [&] {
                const wxString report = window->ReportL->GetValue();
                return window->ReplaceAllB->GetLabel() == "replace all" && !report.empty() &&
                       !report.StartsWith("...");
            },
            8000));
    };
    auto lines = [&] { return core::CountSubstring(doc->Body()->InnerHtml(), "Line", true); };
    // A click lands after the words of a paragraph's one line: from the third
    // one on, three are replaced and the three above kept.
    ASSERT_TRUE(clickInBook(3));
    replaceAll();
    EXPECT_EQ(std::string(window->ReportL->GetValue().utf8_str()), "Found: 3 Replaced: 3");
    EXPECT_EQ(lines(), 3);
    ASSERT_TRUE(ViewSettled());
    // The last text replaced stands selected in the view.
    std::string selected;
    ASSERT_TRUE(form->BookView().Script("String(getSelection())", &selected));
    EXPECT_EQ(selected, "Line");
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return doc->Body()->InnerHtml() == before; }, 8000))
        << doc->Body()->InnerHtml();
    // A click on the title: the next run starts there.
    ASSERT_TRUE(clickInBook(0));
    replaceAll();
    EXPECT_EQ(std::string(window->ReportL->GetValue().utf8_str()), "Found: 6 Replaced: 6");
    EXPECT_EQ(lines(), 6);
    // A run that finds nothing says so in the interface language.
    core::Settings().RusHelp = true;
    ASSERT_TRUE(clickInBook(0));
    replaceAll();
    EXPECT_EQ(window->ReportL->GetValue().utf8_string(), "Найдено: 0 Заменено: 0");
    core::Settings().RusHelp = false;
    window->Close();
    EXPECT_TRUE(boxes.Seen.empty());
}

// A match found far down the book is scrolled into the view and shown
// selected there; it stays selected when the window closes.
TEST_F(FindReplaceWindow, FoundMatchIsScrolledIntoViewAndShownSelected) {
    std::string html = "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>";
    for (int i = 0; i < 300; ++i) html += "<DIV align=justify>Line " + std::to_string(i) + "</DIV>";
    html += "<DIV align=justify>Needle here.</DIV></BODY></HTML>";
    Start({Book("long.html0", html)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(mainwin::RunCommand({"FindReplaceWbF", {}}));
    cleaner::FindReplaceWbF* window = cleaner::FindReplaceWbF::Instance();
    ASSERT_NE(window, nullptr);
    html::GetSelection(form->FileDoc()).SelectRange(0, 0);
    window->ClickNewSearch();
    window->FindCB->ChangeValue("Needle");
    wxCommandEvent e(wxEVT_BUTTON, window->FindB->GetId());
    e.SetEventObject(window->FindB);
    window->FindB->GetEventHandler()->ProcessEvent(e);
    ASSERT_EQ(std::string(window->ReportL->GetValue().utf8_str()), "Found: 1 Replaced: 0");
    std::string shown;
    const auto selectedInView = [&](const char* text) {
        return Pump(
            [&] {
                return form->BookView().Script("String(window.getSelection())", &shown) &&
                       shown == text;
            },
            5000);
    };
    EXPECT_TRUE(selectedInView("Needle")) << shown;
    EXPECT_TRUE(Pump(
        [&] {
            return form->BookView().Script(
                       "(function(){var r=fc.known[fc.known.length-1].getBoundingClientRect(); "
                       "return String(r.top>=0 && r.bottom<=window.innerHeight);})()",
                       &shown) &&
                   shown == "true";
        },
        5000));
    // A new search from the book's start: its match now stands above the view.
    html::GetSelection(form->FileDoc()).SelectRange(0, 0);
    window->ClickNewSearch();
    window->FindCB->ChangeValue("Title");
    window->FindB->GetEventHandler()->ProcessEvent(e);
    ASSERT_EQ(std::string(window->ReportL->GetValue().utf8_str()), "Found: 1 Replaced: 0");
    EXPECT_TRUE(Pump(
        [&] {
            return form->BookView().Script(
                       "(function(){var r=fc.known[0].getBoundingClientRect(); "
                       "return String(r.top>=0 && r.bottom<=window.innerHeight);})()",
                       &shown) &&
                   shown == "true";
        },
        5000));
    window->Close();
    ASSERT_TRUE(Pump([] { return cleaner::FindReplaceWbF::Instance() == nullptr; }, 5000));
    EXPECT_TRUE(selectedInView("Title")) << shown;
}

// Replace all is one undo step, and a second replace all in the same window
// finds its word again, before the last replacement too.
TEST_F(FindReplaceWindow, ReplaceAllIsOneUndoAndASecondReplaceAllFindsItsWord) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    const std::string before = doc->Body()->InnerHtml();
    ASSERT_TRUE(mainwin::RunCommand({"FindReplaceWbF", {}}));
    cleaner::FindReplaceWbF* window = cleaner::FindReplaceWbF::Instance();
    ASSERT_NE(window, nullptr);
    html::GetSelection(doc).SelectRange(0, 0);
    window->ClickNewSearch();
    auto replaceAll = [&](const char* find, const char* by) {
        window->FindCB->ChangeValue(find);
        window->ReplaceCB->ChangeValue(by);
        wxCommandEvent e(wxEVT_BUTTON, window->ReplaceAllB->GetId());
        e.SetEventObject(window->ReplaceAllB);
        window->ReplaceAllB->GetEventHandler()->ProcessEvent(e);
        return std::string(window->ReportL->GetValue().utf8_str());
    };
    EXPECT_EQ(replaceAll("paragraph", "line"), "Found: 2 Replaced: 2");
    EXPECT_EQ(replaceAll("First", "One"), "Found: 1 Replaced: 1");
    auto undo = [&] {
        wxCommandEvent click(wxEVT_MENU, form->Menus().Item("MnUndo")->GetId());
        form->GetEventHandler()->ProcessEvent(click);
    };
    undo();
    EXPECT_NE(doc->Body()->InnerHtml().find("First line."), std::string::npos)
        << doc->Body()->InnerHtml();
    undo();
    EXPECT_EQ(doc->Body()->InnerHtml(), before);
    EXPECT_TRUE(Pump([&] { return ViewText().find("line") == std::string::npos; }, 5000))
        << ViewText();
    window->Close();
    EXPECT_TRUE(boxes.Seen.empty());
}

// F2 and F4 open their windows wherever the last click in the main window
// went (a link of the book's contents, the page box of the status line) and
// after each window was opened and closed before.
TEST_F(FindReplaceWindow, F2AndF4OpenTheirWindowsAfterAnyClickInTheMainWindow) {
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2><SPAN id=BCONTENTS>"
                "<DIV align=justify><A href=\"#FcToc_1\">One</A></DIV></SPAN>"
                "<SPAN id=title><DIV align=center><A name=FcToc_1>One</A></DIV></SPAN>"
                "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;The first chapter.</DIV>"
                "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    readview::BookScreenControls* screen = readview::CurrentBookScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->PageNumB->IsShown());
    const std::function<wxPoint()> clicks[] = {
        [&] {
            return ScriptPointOnScreen(
                form,
                "(function(){var b=document.querySelector('a[href]').getBoundingClientRect();"
                " return Math.round(b.left+4)+','+Math.round(b.top+6);})()");
        },
        [&] { return screen->PageNumB->GetScreenRect().GetPosition() + wxPoint(4, 4); }};
    struct Key {
        int code;
        std::function<wxWindow*()> window;
    } keys[] = {{WXK_F2, [] { return cleaner::FindReplaceWbF::Instance(); }},
                {WXK_F4, [] { return notes::BookMarksF::Current(); }}};
    for (size_t c = 0; c < std::size(clicks); ++c) {
        SCOPED_TRACE(c == 0 ? "after a click on a contents link" : "after a click on the page box");
        sim.MouseMove(clicks[c]());
        sim.MouseClick();
        ASSERT_TRUE(Drain());
        for (const Key& k : keys) {
            SCOPED_TRACE(k.code == WXK_F2 ? "F2" : "F4");
            sim.Char(k.code);
            ASSERT_TRUE(Pump([&] { return k.window() != nullptr; }, 5000));
            ASSERT_TRUE(CloseAndWait(k.window()));
        }
    }
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
