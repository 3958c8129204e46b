#include <gtest/gtest.h>

#include <string>

#include "cleaner/forms/FindReplaceWbF.h"
#include "mainwin/MainwinMessages.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class LayingOutStart : public ProgramStart {};

// A book of many paragraphs, with no text between them.
std::string LongBook(int paragraphs) {
    std::string html = "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>";
    for (int i = 0; i < paragraphs; ++i)
        html += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Paragraph " + std::to_string(i) +
                " of the long book, a line of it and a little more.</DIV>";
    return html + "</BODY></HTML>";
}

// Keeps the page's engine busy for ms milliseconds from its next turn, as
// the layout after a jump over a book of many megabytes does.
bool KeepEngineBusy(mainwin::Form1* form, int ms) {
    return form->BookView().Script("setTimeout(function(){var t=Date.now(); while (Date.now()-t<" +
                                   std::to_string(ms) + "){}}, 0), 'ok'");
}

// Ctrl+End, with the engine still laying out the book: the window shows the
// wait pointer and says why, and what is typed meanwhile lands nowhere in the
// book, not at the caret after the jump once the engine is done, nor does a
// shortcut typed then (F2, the find window) run late. When the view
// is free again the window is as before and takes keys into the book.
TEST_F(LayingOutStart, KeysTypedWhileTheViewLaysOutAfterAJumpDoNotLandInTheBook) {
    Start({Book("long.html0", LongBook(1500))});
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    ASSERT_TRUE(Pump([&] { return !view.Partial(); }, 60000));
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    ASSERT_TRUE(ViewSettled());
    const std::string statusBefore = form->StatusPanelText("msg");

    ASSERT_TRUE(KeepEngineBusy(form, 6000));
    sim.Char(WXK_END, wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return wxIsBusy(); }, 3000)) << "no wait pointer";
    EXPECT_EQ(form->StatusPanelText("msg"), mainwin::Msg(mainwin::MsgId::LayingOutBook));
    sim.Char(WXK_F2);
    sim.Text("qzx");
    sim.Char(WXK_BACK);
    SyncWithServer();
    EXPECT_TRUE(Pump([&] { return !view.LayingOut(); }, 20000));
    ASSERT_TRUE(ViewSettled());
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(form->StatusPanelText("msg"), statusBefore);
    const std::string book = form->FileDoc()->ToUtf8(form->FileDoc()->Body()->InnerText());
    EXPECT_EQ(book.find("qz"), std::string::npos);
    EXPECT_NE(book.find("Paragraph 1499 of the long book, a line of it and a little more."),
              std::string::npos);
    EXPECT_EQ(ViewText().find("qz"), std::string::npos);
    EXPECT_EQ(cleaner::FindReplaceWbF::Instance(), nullptr) << "F2 ran late";

    // The jump was done: the caret stands at the book's end, where keys go again.
    sim.Text("Kw");
    const size_t last = webview::WebViewSurface::TopBlocks(*form->FileDoc()).size() - 1;
    EXPECT_TRUE(Pump(
        [&] {
            return ModelBlockText(form, static_cast<int>(last)).find("more.Kw") !=
                   std::string::npos;
        },
        8000))
        << ModelBlockText(form, static_cast<int>(last));

    // A jump that costs the engine nothing (the caret is at the end already)
    // leaves the window taking keys at once, and with no busy sign.
    sim.Char(WXK_END, wxMOD_CONTROL);
    SyncWithServer();
    EXPECT_TRUE(Pump([&] { return !view.LayingOut(); }, 3000));
    ASSERT_TRUE(ViewSettled());
    EXPECT_FALSE(wxIsBusy());
    sim.Text("Jv");
    EXPECT_TRUE(Pump(
        [&] {
            return ModelBlockText(form, static_cast<int>(last)).find("more.KwJv") !=
                   std::string::npos;
        },
        8000))
        << ModelBlockText(form, static_cast<int>(last));
}

}  // namespace
