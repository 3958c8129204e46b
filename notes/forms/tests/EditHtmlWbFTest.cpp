// The HTML fragment editor as a person reaches it: its menu item on a book
// with a paragraph selected, the code edited and applied, and Undo.
#include <gtest/gtest.h>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "notes/forms/EditHtmlWbF.h"
#include "platform/html/TextRange.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using namespace programstart;

class FragmentEditorWindow : public ProgramStart {
  protected:
    void TearDown() override {
        if (notes::EditHtmlWbF* e = notes::EditHtmlWbF::Current()) CloseAndWait(e);
        ProgramStart::TearDown();
    }
    // The model's paragraph i (a child of the body) selected whole.
    void SelectParagraph(int i) {
        html::Document* doc = form->FileDoc();
        html::TextRange r(doc, 0, 0);
        ASSERT_TRUE(r.MoveToElementText(doc->Body()->Children().Item(i)));
        r.Select();
    }
    notes::EditHtmlWbF* OpenEditor() {
        if (!ChooseMenuItem("MnHtmlCodeViewer")) return nullptr;
        Pump([] {
            notes::EditHtmlWbF* e = notes::EditHtmlWbF::Current();
            return e && e->IsShown() && e->Loads() >= 2 && e->ViewLoaded();
        });
        return notes::EditHtmlWbF::Current();
    }
};

TEST_F(FragmentEditorWindow, ShowsTheSelectedParagraphAndAppliesTheEditedCode) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    SelectParagraph(2);
    const std::string before = form->FileDoc()->Body()->InnerHtml();
    notes::EditHtmlWbF* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ReportL->GetValue(), "complete fragment");
    EXPECT_NE(e->GetCodeFromEditor().find("Second paragraph."), std::string::npos)
        << e->GetCodeFromEditor();
    // The view shows the code as text.
    std::string shown;
    ASSERT_TRUE(e->View().Script("document.body.innerText", &shown));
    EXPECT_NE(shown.find("Second paragraph."), std::string::npos) << shown;

    // The text edited in the view's document, then "apply".
    html::TextRange word = html::CreateTextRange(&e->EditorDocument());
    ASSERT_TRUE(word.FindText("Second"));
    word.SetText("Edited");
    const int loads = e->Loads();
    Click(e->ApplyB);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_EQ(ModelBlockText(form, 2),
              "\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0"
              "Edited paragraph.");
    EXPECT_FALSE(core::Session().BookSaved);
    ASSERT_TRUE(ViewCaughtUp());
    EXPECT_NE(ViewText().find("Edited paragraph."), std::string::npos);
    // A moment later the new paragraph is selected and, with "auto refresh",
    // shown again.
    ASSERT_TRUE(Pump([&] { return e->Loads() > loads; }));
    EXPECT_NE(html::GetSelection(form->FileDoc()).CreateRange().Text().find("Edited paragraph."),
              std::string::npos);
    EXPECT_NE(e->GetCodeFromEditor().find("Edited paragraph."), std::string::npos);
    EXPECT_EQ(e->ReportL->GetValue(), "complete fragment");

    // One Undo brings the paragraph back.
    ASSERT_TRUE(ChooseMenuItem("MnUndo"));
    EXPECT_EQ(form->FileDoc()->Body()->InnerHtml(), before);
}

// With "auto refresh" the editor follows the book: a paragraph selected with
// the mouse elsewhere shows its own code, and "apply" writes into it.
// Nothing of it goes to the error log.
TEST_F(FragmentEditorWindow, FollowsASelectionMadeWithTheMouseAndAppliesThere) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    SelectParagraph(1);
    notes::EditHtmlWbF* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->RefreshAfterApplyB->GetValue());
    ASSERT_NE(e->GetCodeFromEditor().find("First paragraph."), std::string::npos);
    wxUIActionSimulator sim;
    const int loads = e->Loads();
    // A double click on the second paragraph selects it.
    sim.MouseMove(BlockPoint(form, 2));
    sim.MouseDblClick();
    ASSERT_TRUE(Pump([&] { return form->StatusPanelText("SymNum") == "paragraph"; }));
    ASSERT_TRUE(ReleasedAt(form, 2));
    EXPECT_TRUE(Pump([&] {
        return e->Loads() > loads && e->ViewLoaded() &&
               e->GetCodeFromEditor().find("Second paragraph.") != std::string::npos;
    })) << e->GetCodeFromEditor();
    EXPECT_EQ(e->GetCodeFromEditor().find("First paragraph."), std::string::npos);
    EXPECT_EQ(e->ReportL->GetValue(), "complete fragment");

    html::TextRange word = html::CreateTextRange(&e->EditorDocument());
    ASSERT_TRUE(word.FindText("Second"));
    word.SetText("Edited");
    Click(e->ApplyB);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_EQ(ModelBlockText(form, 2),
              "\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0"
              "Edited paragraph.");
    EXPECT_EQ(ModelBlockText(form, 1),
              "\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0"
              "First paragraph.");
    ASSERT_TRUE(ViewSettled());
    EXPECT_EQ(core::ReadWholeFile(core::Core().ErrorLogFile), "");
}

TEST_F(FragmentEditorWindow, AFragmentOfMoreThanAMillionCharactersIsRefused) {
    // One paragraph of 1,000,001 characters, in words.
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "word ";
    text += "x";
    Start({Book("long.html0", "<HTML><BODY><DIV>" + text + "</DIV><DIV>end</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    html::Document* doc = form->FileDoc();
    html::TextRange r(doc, 0, 0);
    ASSERT_TRUE(r.MoveToElementText(doc->Body()->Children().Item(0)));
    ASSERT_EQ(r.End() - r.Start(), 1000001);
    r.Select();
    ASSERT_TRUE(ChooseMenuItem("MnHtmlCodeViewer"));
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }, 20000));
    EXPECT_EQ(boxes.Seen[0].Text, "cannot show the chosen fragment: it is too big");
    notes::EditHtmlWbF* e = notes::EditHtmlWbF::Current();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ReportL->GetValue(), "cannot show the chosen fragment: it is too big");
    EXPECT_EQ(e->ReportL->GetForegroundColour(), *wxRED);
    EXPECT_EQ(e->GetCodeFromEditor(), "");
}

void Tick(wxCheckBox* box, bool value) {
    box->SetValue(value);
    wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
    e.SetEventObject(box);
    e.SetInt(value);
    box->GetEventHandler()->ProcessEvent(e);
}

// A key pressed in the code view, as the view hands it to its document.
bool PressInView(html::Document& doc, int keyCode, bool ctrl, bool shift) {
    html::Event e;
    e.Type = "keydown";
    e.KeyCode = keyCode;
    e.CtrlKey = ctrl;
    e.ShiftKey = shift;
    return doc.FireEvent(e);
}

TEST_F(FragmentEditorWindow, ShowsReportsChecksAndRefusesAStaleSelection) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    html::Document* book = form->FileDoc();
    // A caret only: nothing to show.
    html::GetSelection(book).SelectRange(3, 3);
    ASSERT_TRUE(ChooseMenuItem("MnHtmlCodeViewer"));
    ASSERT_TRUE(Pump([] {
        notes::EditHtmlWbF* e = notes::EditHtmlWbF::Current();
        return e && e->IsShown() && e->ReportL->GetValue() == "nothing selected: empty fragment";
    }));
    notes::EditHtmlWbF* e = notes::EditHtmlWbF::Current();
    Click(e->RefreshB);
    EXPECT_EQ(e->ReportL->GetValue(), "empty fragment");

    // A paragraph: the complete and the user fragment.
    SelectParagraph(1);
    Click(e->RefreshB);
    EXPECT_EQ(e->ReportL->GetValue(), "complete fragment");
    Tick(e->CompleteFragmentB, false);
    EXPECT_EQ(e->ReportL->GetValue(), "user fragment");
    EXPECT_EQ(e->ReportL->GetForegroundColour(), *wxBLUE);

    // Space in the code view: a marked blank, a plain one, Ctrl gives the
    // text "&nbsp;", Shift is left to the view.
    html::Document& code = e->EditorDocument();
    struct SpaceCase {
        bool Mark, Ctrl, Shift;
        const char* Typed;  // the text that came in, "" for none
    };
    const SpaceCase spaces[] = {
        {true, false, false, "\xC2\xA0"},
        {false, false, false, "\xC2\xA0"},
        {true, true, false, "&nbsp;"},
        {true, false, true, ""},
    };
    for (const SpaceCase& c : spaces) {
        e->MarkSpacesB->SetValue(c.Mark);
        html::TextRange start = html::CreateTextRange(&code);
        start.Collapse(true);
        start.Select();
        const std::string before = code.GetElementById("BodyTag")->InnerText();
        const bool viewGoesOn = PressInView(code, 32, c.Ctrl, c.Shift);
        EXPECT_EQ(viewGoesOn, c.Shift) << c.Typed;
        const std::string after = code.GetElementById("BodyTag")->InnerText();
        EXPECT_EQ(after, c.Typed + before) << c.Typed;
    }

    // A tag typed apart: "check" ticks "show tree", reports in red and
    // offers the bad tags.
    Tick(e->ShowTreeB, false);
    html::TextRange end = html::CreateTextRange(&code);
    end.Collapse(false);
    end.SetText("<B>");
    Click(e->CheckTreeB);
    EXPECT_TRUE(e->ShowTreeB->GetValue());
    EXPECT_EQ(e->ReportL->GetForegroundColour(), *wxRED);
    EXPECT_TRUE(e->ShowBadTagsB->IsEnabled());

    // A click elsewhere in the book after the show: apply says so and
    // changes nothing.
    const std::string kept = book->Body()->InnerHtml();
    SelectParagraph(2);
    Click(e->ApplyB);
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }));
    EXPECT_EQ(boxes.Seen[0].Text, "the selection in the book has changed: press refresh");
    EXPECT_EQ(book->Body()->InnerHtml(), kept);
}

}  // namespace
