// Pagestrewer as a person uses it: a Rocket book opened, its components
// listed and shown in their viewers, a font with its width table.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "bookdoc/RocketContainer.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/TempProgramFolder.h"
#include "pagestrewer/RbComponents.h"
#include "pagestrewer/forms/PagestrewerForms.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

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
            wxString text;
            if (!viewer->HTMLread->RunScript("document.body.innerText", &text)) return false;
            shown = text.utf8_string();
            return shown.find("first page") != std::string::npos;
        },
        20000));
    EXPECT_NE(shown.find("first page Антон Чехов"), std::string::npos) << shown;
    // The book's page is shown, its scripts not run.
    wxString ran;
    EXPECT_TRUE(viewer->HTMLread->RunScript(
        "String(document.documentElement.getAttribute('data-ran'))", &ran));
    EXPECT_EQ(ran, "null");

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
