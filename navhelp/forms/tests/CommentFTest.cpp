// The note pop-up over a note link of the book, through the program's start.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <string>

#include "core/FileOperations.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "navhelp/NotePopup.h"
#include "navhelp/forms/CommentF.h"
#include "platform/html/Dom.h"
#include "platform/webview/PageScripts.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/wintest/ReadableWindow.h"
#include "readview/LinkFunctions.h"

namespace {

using navhelp::CommentF;
using programstart::Pump;

class NotePopupWindow : public programstart::ProgramStart {
  protected:
    // The screen point a little inside the element's start, on its first line.
    wxPoint OnElement(const std::string& id) {
        html::Document* doc = form->FileDoc();
        html::Element* e = doc->GetElementById(id);
        EXPECT_NE(e, nullptr) << id;
        if (!e) return {};
        const int scroll = doc->Body()->ScrollTop();
        wxWebView* view = form->BookView().View();
        const double zoom = view->GetZoomFactor();
        return view->ClientToScreen(
            wxPoint(static_cast<int>((e->OffsetLeft() + 12) * zoom),
                    static_cast<int>((e->OffsetTop() - scroll + 6) * zoom)));
    }
};

TEST_F(NotePopupWindow, ThePointerOnANoteLinkOpensTheNoteBesideIt) {
    const std::string book =
        "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
        "<DIV align=justify id=words>Words before <A id=nl href=\"#n1\">[the first note link]</A>"
        " and after.</DIV><DIV align=justify>A plain paragraph.</DIV>"
        "<DIV><A name=n1></A>The note <B>itself</B> <SCRIPT>document.title='ran'</SCRIPT>"
        "here.</DIV></BODY></HTML>";
    Start({Book("notes.html0", book)});
    ASSERT_TRUE(Ready());
    Settle();
    wxUIActionSimulator sim;
    sim.MouseMove(OnElement("words"));
    const wxPoint link = OnElement("nl");
    sim.MouseMove(link);
    ASSERT_TRUE(Pump([] { return CommentF::Current() && CommentF::Current()->PageLoaded; }));
    CommentF* note = CommentF::Current();
    EXPECT_EQ(readview::Notes().LastNoteHref, "#n1");

    // 4 px right of and below the link as the view shows it (at its zoom),
    // wholly on the screen.
    const wxRect at = note->GetScreenRect();
    html::Element* a = form->FileDoc()->GetElementById("nl");
    wxWebView* view = form->BookView().View();
    const double zoom = view->GetZoomFactor();
    const wxPoint origin = view->GetScreenPosition();
    const int scroll = form->FileDoc()->Body()->ScrollTop();
    EXPECT_NEAR(at.x, origin.x + (a->OffsetLeft() + a->OffsetWidth()) * zoom + 4, 2);
    EXPECT_NEAR(at.y, origin.y + (a->OffsetTop() - scroll + a->OffsetHeight()) * zoom + 4, 2);
    EXPECT_TRUE(wxGetClientDisplayRect().Contains(at)) << at.x << "," << at.y;
    EXPECT_TRUE(wintest::Readable(note));
    // (Read by a script of the program's own, which the page's rule does not bind.)
    std::string text, title;
    ASSERT_TRUE(webview::RunViewScript(note->DhCom, "document.body.innerText", &text, 5000, nullptr,
                                       webview::BridgeWorld));
    EXPECT_NE(text.find("The note itself"), std::string::npos) << text;
    ASSERT_TRUE(webview::RunViewScript(note->DhCom, "document.title", &title, 5000, nullptr,
                                       webview::BridgeWorld));
    EXPECT_NE(title, "ran");
    // The page file lived only while the view read it.
    EXPECT_FALSE(core::FileExists(navhelp::NotePagePath()));

    // The pointer on the note keeps it through the wait; a double click there closes it.
    const wxPoint inside = at.GetPosition() + wxPoint(40, 30);
    // The pointer wanders over the note as a hand's does, until the note has seen it.
    int step = 0;
    ASSERT_TRUE(Pump([&] {
        sim.MouseMove(inside + wxPoint(step++ % 40, 0));
        return readview::Notes().PointerOverNote;
    }));
    sim.MouseDblClick();
    EXPECT_TRUE(Pump([] { return CommentF::Current() == nullptr; }));
    EXPECT_FALSE(readview::Notes().NoteWindowShown);

    // Shown again, a press in the book closes it.
    sim.MouseMove(OnElement("words"));
    sim.MouseMove(link);
    ASSERT_TRUE(Pump([] { return CommentF::Current() && CommentF::Current()->PageLoaded; }));
    sim.MouseMove(OnElement("words"));
    sim.MouseClick();
    EXPECT_TRUE(Pump([] { return CommentF::Current() == nullptr; }));
    EXPECT_FALSE(readview::Notes().NoteWindowShown);
}

// In reader mode a note pops up over its link also when a paragraph
// selected in the editor before stays selected: the reader is not selecting.
TEST_F(NotePopupWindow, InReaderModeANoteShowsOverASelectionMadeBefore) {
    const std::string book =
        "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
        "<DIV align=justify id=words>Words before <A id=nl href=\"#n1\">[the first note link]</A>"
        " and after.</DIV><DIV align=justify id=plain>A plain paragraph of some length here.</DIV>"
        "<DIV><A name=n1></A>The note <B>itself</B> here.</DIV></BODY></HTML>";
    Start({Book("notes.html0", book)});
    ASSERT_TRUE(Ready());
    Settle();
    wxUIActionSimulator sim;
    sim.MouseMove(OnElement("plain"));
    sim.MouseDblClick();
    ASSERT_TRUE(Pump([&] { return form->StatusPanelText("SymNum") == "paragraph"; }, 5000));
    ASSERT_TRUE(mainwin::RunCommand({"SwitchReaderMode", {"FcReader"}}));
    Settle();
    ASSERT_GT(html::GetSelection(form->FileDoc()).CreateRange().BoundingWidth(), 30);
    sim.MouseMove(OnElement("words"));
    programstart::Drain();
    sim.MouseMove(OnElement("nl"));
    EXPECT_TRUE(Pump([] { return CommentF::Current() && CommentF::Current()->PageLoaded; }));
    EXPECT_EQ(readview::Notes().LastNoteHref, "#n1");
}

}  // namespace
