#include <gtest/gtest.h>
#include <wx/wx.h>

#include <memory>
#include <string>

#include "cleaner/FindReplace.h"
#include "cleaner/forms/FindReplaceFragmentF.h"
#include "cleaner/forms/tests/WindowTestSupport.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"

namespace {

using cleaner::testing::Pump;

// The fragment editor: a document at the screen's top-left corner.
struct FakeEditor : cleaner::IFragmentEditor {
    html::Document* Doc = nullptr;
    html::Document* Document() override { return Doc; }
    double WindowTop() override { return 0; }
    double WindowLeft() override { return 0; }
    double ViewTop() override { return 0; }
    double ViewLeft() override { return 0; }
};

class FragmentWindow : public ::testing::Test {
  protected:
    std::unique_ptr<html::HeadlessSurface> surface;
    html::Document doc;
    FakeEditor editor;
    cleaner::FindReplaceFragmentF* window = nullptr;
    winapi::MemoryClipboard clipboard;

    void SetUp() override {
        core::ResetGlobals();
        core::Globals().TwipsPerPixelX = core::Globals().TwipsPerPixelY = 15;
        core::Session().BookSaved = true;  // edits of the fragment leave the book's mark
        winapi::SetClipboard(&clipboard);
    }
    void TearDown() override {
        if (cleaner::FindReplaceFragmentF::Instance()) CloseWindow();
        winapi::SetClipboard(nullptr);
        core::ResetGlobals();
    }
    // Opens the window over a fragment with characters `charWidth` pixels wide
    // and the editor's selection [start, end).
    void Open(const std::string& body, int start, int end, int charWidth = 8) {
        html::HeadlessMetrics m;
        m.CharWidth = charWidth;
        surface = std::make_unique<html::HeadlessSurface>(m);
        doc.SetSurface(surface.get());
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
        editor.Doc = &doc;
        html::GetSelection(&doc).SelectRange(start, end);
        window = cleaner::FindReplaceFragmentF::Show(nullptr, editor);
        Pump();
    }
    void CloseWindow() {
        window->Close(true);
        Pump();
        window = nullptr;
    }
    std::string Report() { return std::string(window->ReportL->GetValue().utf8_str()); }
    std::string Text() { return html::CreateTextRange(&doc).Text(); }
};

// A short selection is the find text; a long or wide one becomes the scope
// and leaves the box empty.
TEST_F(FragmentWindow, OpensWithTheEditorsSelectionAsTextOrScope) {
    const std::string line51(51, 'w'), line45(45, 'w');
    struct Case {
        const char* Name;
        std::string Body;
        int Start, End, CharWidth;
        const char* Box;
        bool Scope;
    } cases[] = {
        {"a word", "<P>one word here</P>", 4, 8, 8, "word", false},
        {"51 characters", "<P>" + line51 + "</P>", 0, 51, 8, "", true},
        {"wider than 500 px", "<P>" + line45 + "</P>", 0, 45, 12, "", true},
        {"a caret", "<P>one word here</P>", 4, 4, 8, "", false},
    };
    for (const Case& c : cases) {
        Open(c.Body, c.Start, c.End, c.CharWidth);
        EXPECT_EQ(window->FindCB->GetValue(), c.Box) << c.Name;
        EXPECT_EQ(window->SelectionB->GetValue(), c.Scope) << c.Name;
        if (c.Scope) {
            EXPECT_EQ(window->Search().State().SearchRange.End(), c.End) << c.Name;
        }
        CloseWindow();
    }
}

// Find, replace and replace all edit the fragment, never the book's search;
// the window steps one pixel off the found text: below it at the top of the
// screen, above it lower down.
TEST_F(FragmentWindow, FindsAndReplacesAndStepsOffTheFoundText) {
    std::string body = "<P>cat at the top</P>";
    for (int i = 0; i < 19; ++i) body += "<P>filler</P>";
    body += "<P>a cat below</P>";
    Open(body, 0, 0);
    window->FindCB->ChangeValue("cat");
    window->Move(0, 0);
    window->ClickFind();
    EXPECT_EQ(html::GetSelection(&doc).CreateRange().Text(), "cat");
    EXPECT_EQ(window->GetPosition().y, 21);  // the text's bottom (20 px) and one pixel
    EXPECT_EQ(Report(), "Found: 1 Replaced: 0");
    window->Move(0, 380);  // over the twentieth line, at 400 px
    window->ClickFind();
    EXPECT_EQ(window->GetPosition().y, 400 - window->GetSize().GetHeight() - 1);
    EXPECT_EQ(Report(), "Found: 2 Replaced: 0");

    window->ClickNewSearch();
    html::GetSelection(&doc).SelectRange(0, 0);
    window->ClickNewSearch();
    window->ReplaceCB->ChangeValue("dog");
    window->ClickReplaceAll();
    EXPECT_EQ(Report(), "Found: 2 Replaced: 2");
    EXPECT_NE(Text().find("a dog below"), std::string::npos);
    EXPECT_EQ(Text().find("cat"), std::string::npos);
    EXPECT_EQ(window->ReplaceAllB->GetLabel(), "replace all");
    EXPECT_EQ(cleaner::FindState().FoundCount, 0);
    EXPECT_TRUE(core::Session().BookSaved);
}

TEST_F(FragmentWindow, PastesLongTextWholeAsOneLine) {
    Open("<P>text</P>", 0, 0);
    clipboard.SetText(std::string(100, 'a') + "\r\n" + std::string(100, 'b'));
    window->FindCB->SetFocus();
    window->PasteIntoBox(window->FindCB);
    EXPECT_EQ(window->FindCB->GetValue(), std::string(100, 'a') + std::string(100, 'b'));
}

}  // namespace
