// Pagestrewer as a person uses it: a Rocket book opened, its components
// listed and shown in their viewers, a font with its width table.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include "bookdoc/RocketContainer.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "pagestrewer/RbComponents.h"
#include "pagestrewer/forms/PagestrewerForms.h"
#include "platform/webview/PageScripts.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"
#include "shelfscope/tests/LoopbackServer.h"

namespace {

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

using pagestrewer::Form1;
using pagestrewer::HtmlReaderF;
using pagestrewer::RbFontViewF;

void PutLe32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A whole Rocket font of 16 rows, cells 16 pixels wide.
std::string RocketFont() {
    std::string f(116, '\0');
    f.replace(8, 9, "Test Font");
    f[72] = 32;
    f[80] = 16;
    PutLe32(f, 100, 116);
    PutLe32(f, 104, 116 + 224);
    for (int c = 0; c < 224; ++c) f += static_cast<char>(c % 20 + 1);
    f += std::string(224 * 32, '\x55');
    return f;
}

// What a script of the program's own, which no page's rule binds, reads in
// the shown page.
std::string InPage(wxWebView* view, const std::string& js) {
    std::string answer;
    webview::RunViewScript(view, js, &answer, 5000, nullptr, webview::BridgeWorld);
    return answer;
}

class PagestrewerWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<std::string> files;
        for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
                 // A Russian book's page, in the system code page without a charset,
                 // with scripts that would mark the page if they ran.
                 {"page1.HTM",
                  "<html><head><script>document.documentElement.setAttribute('data-ran','head')"
                  "</script></head><body><p>first page \xC0\xED\xF2\xEE\xED "
                  "\xD7\xE5\xF5\xEE\xE2</p><img src=\"none.png\" onerror=\""
                  "document.documentElement.setAttribute('data-ran','img')\"></body></html>"},
                 {"info", "TITLE=Test\r\nBODY=page1.HTM\r\n"},
                 {"large.rbf", RocketFont()}}) {
            files.push_back(folder / name);
            core::WriteWholeFile(files.back(), bytes);
        }
        ASSERT_TRUE(bookdoc::WriteRbFile(folder / "book.rb", files));
        for (const std::string& f : files) core::FileOperation(core::FaDeleteFiles, f);
        form = new Form1(folder.Path());
        form->Show();
    }
    void TearDown() override {
        form->Close(true);
        wxTheApp->ProcessIdle();
    }
    void Pick(const std::string& name) {
        const int at = form->RbComponents->FindString(name);
        ASSERT_NE(at, wxNOT_FOUND) << name;
        form->RbComponents->SetSelection(at);
        form->ReadChosenFile();
    }
    core::TempProgramFolder folder;
    Form1* form = nullptr;
};

TEST_F(PagestrewerWindow, OpensABookAndShowsItsComponents) {
    form->LoadFile(folder / "book.rb");
    EXPECT_EQ(form->GetTitle(), " book.rb");
    EXPECT_EQ(form->RbComponents->GetCount(), 3u);
    EXPECT_TRUE(form->Label2->IsShown());
    EXPECT_TRUE(form->GoToDir->IsEnabled());
    EXPECT_FALSE(form->GoToFileB->IsEnabled());

    Pick("page1.HTM");
    HtmlReaderF* viewer = HtmlReaderF::Instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetTitle(), " page1.HTM");
    EXPECT_TRUE(form->GoToFileB->IsEnabled());
    ASSERT_TRUE(
        webview::WebViewSurface::PumpUntil([&] { return viewer->PagesDone() >= 1; }, 20000));
    EXPECT_TRUE(viewer->HTMLread->IsShown());
    // The view shows the page's Russian words (it starts on a blank page).
    std::string shown;
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] {
            shown = InPage(viewer->HTMLread, "document.body?document.body.innerText:''");
            return shown.find("first page") != std::string::npos;
        },
        20000));
    EXPECT_NE(shown.find("first page Антон Чехов"), std::string::npos) << shown;
    // The book's page is shown, its scripts not run.
    EXPECT_EQ(InPage(viewer->HTMLread, "String(document.documentElement.getAttribute('data-ran'))"),
              "null");

    // A component deleted by the user is written again on the next click.
    core::FileOperation(core::FaDeleteFiles,
                        core::JoinPath(pagestrewer::Pagestrewer().ComponentsFolder, "info"));
    Pick("info");
    EXPECT_TRUE(viewer->TextRead->IsShown());
    EXPECT_NE(viewer->TextRead->GetValue().Find("BODY=page1.HTM"), wxNOT_FOUND);

    Pick("large.rbf");
    RbFontViewF* fonts = RbFontViewF::Instance();
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->GetTitle(), " RB font viewer Test Font");
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil([&] { return fonts->PagesDone() >= 1; }, 20000));
    EXPECT_TRUE(core::FileExists(form->WidthTablePagePath()));

    for (wxTopLevelWindow* w :
         {static_cast<wxTopLevelWindow*>(form), static_cast<wxTopLevelWindow*>(viewer),
          static_cast<wxTopLevelWindow*>(fonts)}) {
        ASSERT_TRUE(wintest::SettleWindow(w));
        EXPECT_TRUE(wintest::Readable(w)) << w->GetTitle();
    }

    form->ClearComponentsDir();
    EXPECT_EQ(form->RbComponents->GetCount(), 0u);
    EXPECT_FALSE(form->Label2->IsShown());
    EXPECT_EQ(HtmlReaderF::Instance(), nullptr);
    EXPECT_EQ(pagestrewer::Pagestrewer().CurrentBookPath, "");
}

TEST_F(PagestrewerWindow, ClickWithoutSelectionAndRefusedDrop) {
    form->ReadChosenFile();
    EXPECT_EQ(HtmlReaderF::Instance(), nullptr);
    form->LoadFile(folder / "book.rb");
    form->LoadFile(folder / "notes.txt");
    EXPECT_EQ(form->RbComponents->GetCount(), 3u);
    EXPECT_EQ(pagestrewer::Pagestrewer().CurrentBookPath, "");
}

// A book named on the command line opens at the start; one cut short says
// that it is damaged instead of listing parts without a word.
TEST_F(PagestrewerWindow, TheCommandLinesBookOpensAndACutBookIsCalledDamaged) {
    const std::string whole = core::ReadWholeFile(folder / "book.rb");
    ASSERT_GT(whole.size(), 200u);
    ASSERT_TRUE(core::WriteWholeFile(folder / "cut.rb", whole.substr(0, whole.size() - 100)));
    core::ScriptedMsgBox box;
    core::SetMsgBoxHost(&box);
    Form1* started = pagestrewer::StartPagestrewerWindow({core::ToFsPath(folder / "cut.rb")});
    core::SetMsgBoxHost(nullptr);
    EXPECT_EQ(started->GetTitle(), " cut.rb");
    EXPECT_EQ(started->RbComponents->GetCount(), 3u);
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0], "The book is damaged: 1 of its 3 parts cannot be read.");
    started->Close(true);
}

// A hostile page of a book: everything in it that would load from another
// place, a refresh to a page of that place and a link to it; and a link to
// another page of the book.
std::string HostilePage(const std::string& o) {
    return "<html><head><base href=\"" + o + "/base/\"><link rel=stylesheet href=\"" + o +
           "/sheet.css\"><style>@import url(" + o + "/import.css); body{background:url(" + o +
           "/bg.png)} p{background-image:-webkit-image-set(url(" + o +
           "/set.png) 1x)}</style><meta http-equiv=refresh content=\"1;url=" + o +
           "/remote.html\"></head><body><p>component words</p><iframe src=\"" + o +
           "/frame.html\"></iframe><object data=\"" + o + "/object.swf\"></object><embed src=\"" +
           o + "/embed.swf\"><img src=\"pic1.png\"><img srcset=\"" + o +
           "/srcset.png 2x\"><video poster=\"" + o + "/poster.png\" src=\"" + o +
           "/media.mp4\"></video><audio src=\"" + o + "/audio.mp3\"></audio><span style=\"" +
           "background:url(" + o + "/inline.png)\">x</span><svg><image href=\"" + o +
           "/svg.png\"/></svg><p><a id=next href=\"next.htm\" style=\"font-size:40px\">next "
           "page</a></p></body></html>";
}

std::string ShownText(wxWebView* view) {
    return InPage(view, "document.body?document.body.innerText:''");
}

void ClickElement(wxWebView* view, const std::string& id) {
    const wxString at = wxString::FromUTF8(
        InPage(view, "(function(){var r=document.getElementById('" + id +
                         "').getBoundingClientRect();return Math.round(r.left+r.width/2)+' '+"
                         "Math.round(r.top+r.height/2);})()"));
    long x = 0, y = 0;
    ASSERT_TRUE(at.BeforeFirst(' ').ToLong(&x) && at.AfterFirst(' ').ToLong(&y)) << at;
    wxUIActionSimulator person;
    person.MouseMove(view->ClientToScreen(wxPoint(int(x), int(y))));
    person.MouseClick();
}

// A page of a book is shown as the book view shows a book: nothing loads
// from another place, the page goes nowhere by itself, and a link a person
// clicks shows the page of the book it names.
TEST_F(PagestrewerWindow, APageOfTheBookLoadsNothingFromElsewhereAndGoesOnlyWhereAPersonClicks) {
    shelftest::LoopbackServer* self = nullptr;
    shelftest::LoopbackServer server([&](shelftest::Peer& peer) {
        const std::string request = peer.ReadRequest();
        self->Record(request.substr(0, request.find('\r')));
        const std::string page = "<html><body>REMOTE PAGE</body></html>";
        peer.Send(
            "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
            "Content-Length: " +
            std::to_string(page.size()) + "\r\n\r\n" + page);
    });
    self = &server;
    std::vector<std::string> files;
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"hostile.htm", HostilePage(server.Origin())},
             {"next.htm", "<html><body><p>the next page</p></body></html>"}}) {
        files.push_back(folder / name);
        core::WriteWholeFile(files.back(), bytes);
    }
    ASSERT_TRUE(bookdoc::WriteRbFile(folder / "hostile.rb", files));
    form->LoadFile(folder / "hostile.rb");
    Pick("hostile.htm");
    HtmlReaderF* viewer = HtmlReaderF::Instance();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(wintest::SettleWindow(viewer));
    ASSERT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return ShownText(viewer->HTMLread).find("component words") != std::string::npos; },
        20000));
    // The page's refresh comes, and goes nowhere.
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] {
            return viewer->RefusedNavigations() > 0 ||
                   ShownText(viewer->HTMLread).find("REMOTE") != std::string::npos;
        },
        20000));
    EXPECT_NE(ShownText(viewer->HTMLread).find("component words"), std::string::npos);
    EXPECT_EQ(server.Records(), std::vector<std::string>{});

    ClickElement(viewer->HTMLread, "next");
    EXPECT_TRUE(webview::WebViewSurface::PumpUntil(
        [&] { return ShownText(viewer->HTMLread).find("the next page") != std::string::npos; },
        20000));
    EXPECT_EQ(viewer->GetTitle(), " next.htm");
    EXPECT_EQ(form->RbComponents->GetStringSelection(), "next.htm");
    EXPECT_EQ(server.Records(), std::vector<std::string>{});
}

TEST(ReadableWindows, PagestrewerForm1) {
    core::TempProgramFolder folder;
    auto* form = new Form1(folder.Path());
    form->Show();
    ASSERT_TRUE(wintest::SettleWindow(form));
    EXPECT_TRUE(wintest::Readable(form));
    form->Close(true);
    wxTheApp->ProcessIdle();
}

}  // namespace
