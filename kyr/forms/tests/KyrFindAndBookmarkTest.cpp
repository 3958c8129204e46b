#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cleaner/FindReplace.h"
#include "cleaner/forms/FindReplaceWbF.h"
#include "core/FileOperations.h"
#include "kyr/KyrState.h"
#include "kyr/MainCommands.h"
#include "kyr/TempBookmarks.h"
#include "kyr/forms/Form1.h"
#include "kyr/forms/KyrFindView.h"
#include "kyr/forms/tests/KyrFormsFixture.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/winapi/CodePages.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

bool WaitFor(const std::function<bool()>& done) {
    return webview::WebViewSurface::PumpUntil(done, 20000);
}

class KyrFindAndBookmark : public kyrformstest::KyrStarted {
  protected:
    void TearDown() override {
        if (cleaner::FindReplaceWbF* w = cleaner::FindReplaceWbF::Instance()) w->Close();
        WaitFor([] { return cleaner::FindReplaceWbF::Instance() == nullptr; });
        KyrStarted::TearDown();
    }
    static std::string Text(html::Document& doc, const html::TextRange& r) {
        return doc.ToUtf8(r.Text());
    }
};

// The find window, opened from the menu, finds a word, moves off it (never
// sideways) and replaces it in the view as one undo step of Kyr's.
TEST_F(KyrFindAndBookmark, FindWindowFindsAWordAndMovesOffIt) {
    kyr::Form1& form = StartWithBook();
    html::Document& doc = *form.HTMLread().GetDocument();
    html::GetSelection(&doc).SelectRange(0, 0);
    ASSERT_TRUE(ChooseMenu(form, "find/replace"));
    cleaner::FindReplaceWbF* find = cleaner::FindReplaceWbF::Instance();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->GetParent(), nullptr);  // the menu's window has no owner
    ASSERT_TRUE(wintest::SettleWindow(find));

    find->FindCB->ChangeValue("paragraph");
    find->ClickFind();
    EXPECT_EQ(Text(doc, form.FindView().FoundRange()), "paragraph");
    EXPECT_EQ(Text(doc, html::GetSelection(&doc).CreateRange()), "paragraph");

    // The window put over the word; the same find again from the start.
    const html::Rect box = form.FindView().FoundRange().GetBoundingClientRect();
    const wxPoint viewAt = form.View().View()->GetScreenPosition();
    const int top = viewAt.y + box.Top, bottom = top + box.Height, left = viewAt.x + box.Left;
    find->Move(left, top);
    ASSERT_TRUE(WaitFor([&] { return find->GetScreenPosition() == wxPoint(left, top); }));
    html::GetSelection(&doc).SelectRange(0, 0);
    find->ClickNewSearch();
    find->ClickFind();
    EXPECT_EQ(form.FindView().FoundRange().GetBoundingClientRect().Top, box.Top);
    ASSERT_TRUE(WaitFor([&] { return find->GetScreenPosition().y != top; }));
    const wxRect moved = find->GetScreenRect();
    EXPECT_EQ(moved.x, left);
    EXPECT_GE(moved.y, bottom + 10) << top << " " << bottom;

    kyr::Kyr().BookUnchanged = true;
    find->ReplaceCB->ChangeValue("chapter");
    find->ClickReplace();
    EXPECT_NE(Text(doc, html::CreateTextRange(&doc)).find("First chapter of"), std::string::npos);
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 1);
    EXPECT_FALSE(kyr::Kyr().BookUnchanged);
    std::string shown;
    ASSERT_TRUE(
        form.View().Script("String(document.body.textContent.indexOf('First chapter'))", &shown));
    EXPECT_NE(shown, "-1");
    // F3 in the view finds the next match while the window is open.
    find->FindCB->ChangeValue("note");
    EXPECT_TRUE(kyr::FileDocKeyDown(doc, 114, false, false, false));
    EXPECT_EQ(Text(doc, form.FindView().FoundRange()), "note");
    // The toolbar's button raises the same window.
    EXPECT_TRUE(kyr::RunKyrToolbarKey("find/replace"));
    EXPECT_EQ(cleaner::FindReplaceWbF::Instance(), find);
    // Closed, it keeps its texts in Kyr's own history files.
    find->Close();
    ASSERT_TRUE(WaitFor([] { return cleaner::FindReplaceWbF::Instance() == nullptr; }));
    auto history = [](const std::string& file) {
        return winapi::Utf16LeToUtf8(core::ReadWholeFile(file));
    };
    EXPECT_EQ(history(kyr::Kyr().FindHistoryFile), "note\rparagraph\r");
    EXPECT_EQ(history(kyr::Kyr().ReplaceHistoryFile), "chapter\r");
    // The toolbar's window is owned by the main window.
    EXPECT_TRUE(kyr::RunKyrToolbarKey("find/replace"));
    ASSERT_NE(cleaner::FindReplaceWbF::Instance(), nullptr);
    EXPECT_EQ(cleaner::FindReplaceWbF::Instance()->GetParent(), &form);
}

// A resize of the main window while its view is scrolled brings the same
// text back to the top; the anchor that did it is gone afterwards, from the
// book and from the view.
TEST_F(KyrFindAndBookmark, ResizeKeepsTheTextAtTheTop) {
    std::string body;
    for (int i = 0; i < 300; ++i)
        body += "<p>Line" + std::to_string(i) +
                " holds enough words to wrap once the window gets narrower than it is "
                "now, and a few more words after that</p>";
    std::ofstream(book, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VuviderBook "
           "xmlns=\"http://www.vuviderbook.org/xml/2.0\">\n<body><section>"
        << body << "</section></body>\n</VuviderBook>\n";
    kyr::Form1& form = StartWithBook();
    form.SetSize(wxSize(1200, 700));
    html::Document& doc = *form.HTMLread().GetDocument();
    // The line number at the top of the view.
    auto topLine = [&] {
        html::TextRange r = html::CreateTextRange(&doc);
        if (!r.MoveToPoint(2, 1)) return std::string("none");
        r.Expand("sentence");
        const std::string text = Text(doc, r);
        const size_t at = text.find("Line");
        return at == std::string::npos ? text : text.substr(at, text.find(' ', at) - at);
    };
    auto anchors = [&] { return doc.GetElementsByName(kyr::TempBookmarkId).Length(); };
    ASSERT_TRUE(WaitFor([&] { return form.View().View()->GetSize().x > 1100; }));
    doc.GetWindow().ScrollTo(0, 2000);
    ASSERT_TRUE(WaitFor([&] { return doc.Body()->ScrollTop() >= 2000; }))
        << doc.Body()->ScrollTop() << " " << doc.Body()->ScrollHeight() << " "
        << doc.Body()->ClientHeight();
    const std::string before = topLine();
    const int scrolled = doc.Body()->ScrollTop();
    ASSERT_EQ(before.rfind("Line", 0), 0u) << before;
    const size_t undoDepth = doc.UndoDepth();

    form.SetSize(wxSize(700, 700));
    // The anchor is placed, then taken away once the view has been laid out.
    ASSERT_TRUE(WaitFor([&] { return form.View().View()->GetSize().x < 800; }));
    ASSERT_TRUE(WaitFor([&] { return anchors() == 0 && doc.Body()->ScrollTop() != scrolled; }))
        << anchors() << " " << doc.Body()->ScrollTop();
    EXPECT_EQ(topLine(), before);
    EXPECT_EQ(doc.UndoDepth(), undoDepth);  // nothing for the user's undo to spend
    std::string inView;
    ASSERT_TRUE(form.View().Script(
        "String(document.getElementsByName('" + std::string(kyr::TempBookmarkId) + "').length)",
        &inView));
    EXPECT_EQ(inView, "0");

    // At the top nothing is placed.
    doc.GetWindow().ScrollTo(0, 0);
    const uint64_t version = doc.Version();
    form.SetSize(wxSize(1000, 700));
    ASSERT_TRUE(WaitFor([&] { return form.View().View()->GetSize().x > 900; }));
    EXPECT_EQ(doc.Version(), version);
    EXPECT_EQ(doc.Body()->ScrollTop(), 0);
}

}  // namespace
