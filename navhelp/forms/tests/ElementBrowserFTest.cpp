// The element browser and the paragraph-end editor, opened through the
// program's real start-up and menus.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/SettingsStore.h"
#include "corrector/ElementBrowserRefresh.h"
#include "editops/SelectionModel.h"
#include "mainwin/MainState.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "navhelp/NavhelpState.h"
#include "navhelp/forms/ElementBrowserF.h"
#include "navhelp/forms/ValidParEndsF.h"
#include "platform/html/TextRange.h"
#include "platform/imaging/Imaging.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

using navhelp::ElementBrowserF;
using programstart::Drain;
using programstart::Pump;

const char* const BrowserBook =
    "<HTML><BODY>"
    "<SPAN id=title><DIV align=center>Chapter One</DIV></SPAN>"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;First paragraph.</DIV>"
    "<DIV align=justify></DIV>"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Second with a "
    "<FONT style=\"BACKGROUND-COLOR: #ffb848\">mark</FONT>.</DIV>"
    "<DIV align=justify></DIV>"
    "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Third paragraph.</DIV>"
    "</BODY></HTML>";

// Runs a modal window's check from inside its own loop, then closes it.
class ModalLooker : public wxTimer {
  public:
    explicit ModalLooker(std::function<void(wxDialog*)> look) : look_(std::move(look)) {
        Start(20);
    }
    bool Looked = false;
    void Notify() override {
        wxDialog* d = navhelp::ValidParEndsF::Current();
        if (Looked || !d || !d->IsShown() || !d->IsModal()) return;
        Stop();
        Looked = true;
        wintest::SettleWindow(d);
        look_(d);
        if (d->IsModal()) d->EndModal(wxID_CANCEL);
    }

  private:
    std::function<void(wxDialog*)> look_;
};

class ElementBrowserWindow : public programstart::ProgramStart {
  protected:
    ElementBrowserF* OpenOn(const char* html) {
        Start({Book("story.html0", html)});
        if (!Ready()) return nullptr;
        Settle();
        if (!ChooseMenuItem("MnElementBrowser")) return nullptr;
        Pump([] { return ElementBrowserF::Current() && ElementBrowserF::Current()->IsShown(); });
        return ElementBrowserF::Current();
    }
    static std::string Value(wxTextCtrl* box) { return std::string(box->GetValue().utf8_str()); }
};

TEST_F(ElementBrowserWindow, OpensEmptySearchesOnChangeOrFindAndForgetsOnClose) {
    ElementBrowserF* w = OpenOn(BrowserBook);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(navhelp::Browser().ElementBrowserOpen);
    EXPECT_EQ(w->ElementsL->GetCount(), 0u);
    EXPECT_EQ(Value(w->TotalT), "0");
    // Beside the main window (on the screen with its frame), never smaller
    // than at opening or 3000 twips.
    const int screenRight = wxGetDisplaySize().x - wintest::FrameExtraWidth;
    EXPECT_GE(w->GetPosition().x,
              std::min(form->GetRect().GetRight() - 1, screenRight - w->GetSize().x));
    const wxSize opened = w->GetSize();
    w->SetSize(wxSize(opened.x - 60, 50));
    Drain();
    EXPECT_GE(w->GetSize().x, opened.x);
    EXPECT_GE(w->GetSize().y, 200);

    w->ChooseKind("titles");
    EXPECT_EQ(w->ElementsL->GetCount(), 0u) << "the kind chosen already does not search";
    w->ClickFind();
    ASSERT_EQ(w->ElementsL->GetCount(), 1u);
    EXPECT_EQ(w->ElementsL->GetString(0), "Chapter One");
    EXPECT_EQ(Value(w->TotalT), "1");

    w->ChooseKind("empty paragraphs");
    EXPECT_EQ(Value(w->TotalT), "2");
    // The corrector's refresh after an edit lists the book again.
    form->FileDoc()->GetElementsByTagName("DIV").Item(2)->SetOuterHtml("");
    corrector::RefreshElementBrowser();
    EXPECT_EQ(Value(w->TotalT), "1");
    w->ChooseAction("user text/tag");
    EXPECT_TRUE(w->UserTextTagT->IsShown());
    w->ChooseAction("delete");
    EXPECT_FALSE(w->UserTextTagT->IsShown());
    w->ShortLenT->ChangeValue("12");
    w->AutoRefreshB->SetValue(false);

    ASSERT_TRUE(programstart::CloseAndWait(w));
    EXPECT_FALSE(navhelp::Browser().ElementBrowserOpen);
    ASSERT_TRUE(ChooseMenuItem("MnElementBrowser"));
    ASSERT_TRUE(Pump([] { return ElementBrowserF::Current() != nullptr; }));
    w = ElementBrowserF::Current();
    EXPECT_EQ(w->Kind(), "titles");
    EXPECT_EQ(w->DoAsL->GetValue(), "title");
    EXPECT_EQ(Value(w->ShortLenT), "50");
    EXPECT_TRUE(w->AutoRefreshB->GetValue());
    EXPECT_EQ(w->Logic().ShortLength(), 50);
}

// "auto refresh", ticked at opening, keeps the list up to date after the
// corrector's own edits: an Enter typed in the book that splits a paragraph
// lists the book anew. With the box cleared the list stays as it was.
TEST_F(ElementBrowserWindow, AutoRefreshFollowsAnEnterInTheBook) {
    ElementBrowserF* w = OpenOn(BrowserBook);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->AutoRefreshB->GetValue());
    w->ChooseKind("short paragraphs");
    const unsigned before = w->ElementsL->GetCount();
    ASSERT_GE(before, 3u);
    html::Document* doc = form->FileDoc();
    wxUIActionSimulator sim;
    // Enter at a character of top block `block`, as the keyboard types it.
    auto split = [&](int block, int offset) {
        const int blocks = doc->Body()->Children().Length();
        // The click that gives the view the keys may land after the caret
        // was put: then it is put again.
        bool placed = false;
        for (int attempt = 0; attempt < 3 && !placed; ++attempt) {
            programstart::PointAtView(form, sim);
            Drain();
            placed = programstart::CaretInView(form, block, "", offset);
        }
        ASSERT_TRUE(placed);
        ASSERT_TRUE(Pump([&] { return html::GetSelection(doc).CreateRange().Start() > 0; }, 5000));
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(Pump([&] { return doc->Body()->Children().Length() == blocks + 1; }, 8000))
            << doc->Body()->InnerHtml();
        Drain();
    };
    split(1, 10);
    EXPECT_EQ(w->ElementsL->GetCount(), before + 1);
    EXPECT_EQ(Value(w->TotalT), std::to_string(before + 1));
    w->AutoRefreshB->SetValue(false);
    split(2, 8);
    EXPECT_EQ(w->ElementsL->GetCount(), before + 1);
}

TEST_F(ElementBrowserWindow, FindMarksOpensTheWindowAndLists) {
    Start({Book("story.html0", BrowserBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(ChooseMenuItem("MnFindMarks"));
    ASSERT_TRUE(Pump([] { return ElementBrowserF::Current() != nullptr; }));
    ElementBrowserF* w = ElementBrowserF::Current();
    EXPECT_EQ(w->Kind(), "marks");
    ASSERT_EQ(w->ElementsL->GetCount(), 1u);
    EXPECT_EQ(w->ElementsL->GetString(0), "Mark 1 mark");
}

// As a person does it: the menu item, the kind list, a click on a row.
TEST_F(ElementBrowserWindow, PressingARowSelectsThatParagraphInTheView) {
    ElementBrowserF* w = OpenOn(BrowserBook);
    ASSERT_NE(w, nullptr);
    const int kind = w->ElementTypeL->FindString("empty paragraphs");
    w->ElementTypeL->SetSelection(kind);
    wxCommandEvent choose(wxEVT_COMBOBOX, w->ElementTypeL->GetId());
    choose.SetEventObject(w->ElementTypeL);
    w->ElementTypeL->GetEventHandler()->ProcessEvent(choose);
    ASSERT_EQ(std::string(w->TotalT->GetValue().utf8_str()), "2");

    // A point inside the second row.
    Drain();
    int y = 0;
    while (y < w->ElementsL->GetClientSize().y && w->ElementsL->HitTest(wxPoint(10, y)) != 1) ++y;
    ASSERT_EQ(w->ElementsL->HitTest(wxPoint(10, y + 4)), 1);
    wxUIActionSimulator sim;
    sim.MouseMove(w->ElementsL->ClientToScreen(wxPoint(10, y + 4)));
    sim.MouseClick();
    ASSERT_TRUE(Pump([&] { return std::string(w->SelectedT->GetValue().utf8_str()) == "1"; }));
    EXPECT_EQ(w->SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(navhelp::Browser().ElementBrowserSavedRow, 1);

    // The second empty paragraph was selected in the book, one character
    // long, and is the remembered selection the editor's clicks go on from.
    // (The view cannot show a selection that is only a block's end: it
    // answers with its caret there, which the model then takes.)
    html::Document* doc = form->FileDoc();
    html::Element* second = doc->GetElementsByTagName("DIV").Item(4);
    const editops::ClickSelectionState& remembered = editops::ClickSelection();
    ASSERT_TRUE(remembered.ClickSelectionValid);
    html::TextRange on = remembered.ClickSelectionRange.Duplicate();
    on.MoveToElementText(second);
    EXPECT_EQ(remembered.ClickSelectionRange.Start(), on.Start());
    EXPECT_EQ(remembered.ClickSelectionRange.End() - remembered.ClickSelectionRange.Start(), 1);
    EXPECT_TRUE(ViewCaughtUp());
    EXPECT_TRUE(Pump([&] { return form->BookView().Selection().AnchorBlock >= 4; }));
    EXPECT_LE(form->BookView().Selection().AnchorBlock, 5);
}

TEST_F(ElementBrowserWindow, AlignCenterOnATitleRowAndOneUndo) {
    const char* book =
        "<HTML><BODY>"
        "<SPAN id=title><DIV align=center><B>Chapter One</B></DIV></SPAN>"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Text.</DIV>"
        "<SPAN id=title><DIV align=center><B>Chapter Two</B></DIV></SPAN>"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;More.</DIV></BODY></HTML>";
    ElementBrowserF* w = OpenOn(book);
    ASSERT_NE(w, nullptr);
    const std::string before = form->FileDoc()->Body()->InnerHtml();
    w->ClickFind();
    ASSERT_EQ(w->ElementsL->GetCount(), 2u);
    w->ElementsL->SetSelection(1);
    w->ChooseAction("align: center");
    programstart::Click(w->DoB);
    html::Document* doc = form->FileDoc();
    ASSERT_EQ(doc->GetElementsByName("title").Length(), 1);
    EXPECT_EQ(doc->Body()->Children().Item(2)->OuterHtml(), "<DIV align=center>Chapter Two</DIV>");
    // Auto refresh listed the titles again.
    EXPECT_EQ(w->ElementsL->GetCount(), 1u);
    EXPECT_TRUE(ViewCaughtUp());
    EXPECT_NE(ViewText().find("Chapter Two"), std::string::npos);

    ASSERT_TRUE(ChooseMenuItem("MnUndo"));
    EXPECT_EQ(doc->Body()->InnerHtml(), before);
}

// A real book whose pictures have gone from its folder since it came in:
// every picture is listed as not found, and every kind lists without a
// fault. (An import leaves out the pictures it does not find.)
TEST_F(ElementBrowserWindow, ARealBooksMissingPicturesAreListed) {
    const std::filesystem::path novel = std::filesystem::path(FC_CORPUS_DIR) / "colonel.htm";
    std::error_code error;
    if (!std::filesystem::is_regular_file(novel, error))
        GTEST_SKIP() << "no corpus folder beside the repository";
    std::ifstream in(novel, std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::create_directories(std::filesystem::path(core::ToFsPath(folder / "images")));
    for (size_t at = page.find("./images/"); at != std::string::npos;
         at = page.find("./images/", at + 1)) {
        imaging::Picture picture;
        ASSERT_TRUE(picture.Create(8, 8, {90, 90, 90}));
        const std::string name = page.substr(at + 9, page.find('"', at) - at - 9);
        ASSERT_TRUE(picture.Save(core::ToFsPath(folder / ("images\\" + name)), "JPEG"));
    }
    Start({Book("colonel.htm", page)});
    ASSERT_TRUE(Pump([&] { return form->ReadyCount() >= 1; }, 60000));
    Settle();
    // The book's copies of its pictures go.
    for (const auto& entry :
         std::filesystem::directory_iterator(core::ToFsPath(mainwin::MainWin().Book.BookFolder)))
        if (entry.path().extension() == ".jpg") std::filesystem::remove(entry.path());
    ASSERT_TRUE(ChooseMenuItem("MnElementBrowser"));
    ASSERT_TRUE(Pump([] { return ElementBrowserF::Current() != nullptr; }));
    ElementBrowserF* w = ElementBrowserF::Current();
    const int pictures = form->FileDoc()->GetElementsByTagName("IMG").Length();
    ASSERT_GT(pictures, 0);
    w->ChooseKind("pictures: not found");
    EXPECT_EQ(static_cast<int>(w->ElementsL->GetCount()), pictures);
    for (const std::string& kind : navhelp::ElementKinds()) {
        w->ChooseKind(kind);
        EXPECT_EQ(Value(w->TotalT), std::to_string(w->ElementsL->GetCount())) << kind;
    }
    w->ChooseKind("short paragraphs");
    EXPECT_GT(w->ElementsL->GetCount(), 0u);
}

// The rows of "broken sentences" are paragraphs with their words: the book's
// empty (indented) paragraphs hold no sentence and are not listed, also the
// one that ends the book.
TEST_F(ElementBrowserWindow, BrokenSentencesListParagraphsWithTheirWords) {
    const std::string indent = "&nbsp;&nbsp;&nbsp;&nbsp;";
    const std::string empty = "<DIV align=justify>" + indent + "</DIV>";
    const std::string html = "<HTML><BODY>" + empty + "<DIV align=justify>" + indent +
                             "The road ran on and on into the</DIV>" + "<DIV align=justify>" +
                             indent + "hills, where it ended.</DIV>" + empty + empty +
                             "</BODY></HTML>";
    ElementBrowserF* w = OpenOn(html.c_str());
    ASSERT_NE(w, nullptr);
    w->ChooseKind("broken sentences");
    std::vector<std::string> rows;
    for (unsigned i = 0; i < w->ElementsL->GetCount(); ++i)
        rows.push_back(std::string(w->ElementsL->GetString(i).utf8_str()));
    ASSERT_EQ(rows.size(), 1u) << ::testing::PrintToString(rows);
    EXPECT_NE(rows[0].find("The road"), std::string::npos) << rows[0];
}

TEST_F(ElementBrowserWindow, DefaultThenCancelKeepsTheSetting) {
    ElementBrowserF* w = OpenOn(BrowserBook);
    ASSERT_NE(w, nullptr);
    core::Settings().GoodParEnds = ".!";
    std::string preview;
    ModalLooker looker([&](wxDialog* d) {
        auto* editor = static_cast<navhelp::ValidParEndsF*>(d);
        EXPECT_EQ(std::string(editor->GoodParEndsT->GetValue().utf8_str()), ".!");
        programstart::Click(editor->DefaultB);
        preview = std::string(editor->GoodParEndsViewT->GetValue().utf8_str());
        programstart::Click(editor->CancelB);
    });
    w->ShowParagraphEndsEditor();
    EXPECT_TRUE(looker.Looked);
    EXPECT_EQ(preview, ". ? ! ; : \xE2\x80\xA6");
    EXPECT_EQ(core::Settings().GoodParEnds, ".!");

    ModalLooker typed([&](wxDialog* d) {
        auto* editor = static_cast<navhelp::ValidParEndsF*>(d);
        editor->GoodParEndsT->ChangeValue("");
        programstart::Click(editor->DoneB);
    });
    w->ShowParagraphEndsEditor();
    EXPECT_EQ(core::Settings().GoodParEnds, "");
    w->ChooseKind("bad ends (user)");
    EXPECT_EQ(std::string(w->TotalT->GetValue().utf8_str()), "3");
}

}  // namespace
