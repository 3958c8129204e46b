// The HTML fragment editor as a person reaches it: its menu item on a book
// with a paragraph selected, the code edited and applied, and Undo.
#include <gtest/gtest.h>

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
    Click(e->ApplyB);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_EQ(ModelBlockText(form, 2), "\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0" "Edited paragraph.");
    EXPECT_FALSE(core::Globals().BookSaved);
    ASSERT_TRUE(ViewCaughtUp());
    EXPECT_NE(ViewText().find("Edited paragraph."), std::string::npos);

    // One Undo brings the paragraph back.
    ASSERT_TRUE(ChooseMenuItem("MnUndo"));
    EXPECT_EQ(form->FileDoc()->Body()->InnerHtml(), before);
}

}  // namespace
