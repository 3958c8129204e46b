// The element properties viewer: an Alt+click on a paragraph of the book.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <string>

#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "navhelp/forms/ElementPropertiesF.h"

namespace {

using navhelp::ElementPropertiesF;
using programstart::Pump;

class ElementPropertiesWindow : public programstart::ProgramStart {
  protected:
    static std::string Value(wxTextCtrl* box) { return std::string(box->GetValue().utf8_str()); }
};

TEST_F(ElementPropertiesWindow, AltClickOnAParagraphFillsTheViewer) {
    Start({Book("story.html0", programstart::SmallBook)});
    ASSERT_TRUE(Ready());
    Settle();
    wxUIActionSimulator sim;
    programstart::PointAtView(form, sim);
    // The pointer has to be over the paragraph before Alt goes down, and Alt has to be held across
    // the whole click. It is released afterwards because a simulated key stays down for later
    // input.
    sim.MouseMove(programstart::BlockPoint(form, 1));
    sim.KeyDown(WXK_ALT);
    sim.MouseClick();
    sim.KeyUp(WXK_ALT);
    // Waits for the tag box to be filled and not just for the window, which can exist before its
    // boxes have values.
    ASSERT_TRUE(Pump([] {
        return ElementPropertiesF::Current() && !ElementPropertiesF::Current()->TagT->IsEmpty();
    }));
    ElementPropertiesF* w = ElementPropertiesF::Current();
    // The view's block 1 is the document's DIV number 0: the two counts differ.
    html::Element* first = form->FileDoc()->GetElementsByTagName("DIV").Item(0);
    EXPECT_EQ(Value(w->TagT), "DIV");
    EXPECT_EQ(Value(w->NumT), std::to_string(first->SourceIndex()));
    EXPECT_NE(Value(w->OuterHtmlT).find("First paragraph."), std::string::npos);

    // The menu item does nothing while the viewer is open.
    ASSERT_TRUE(ChooseMenuItem("MnElementPropertiesViewer"));
    EXPECT_EQ(ElementPropertiesF::Current(), w);
    // Enter with 0 puts the current index back; an arrow steps on.
    w->NumT->ChangeValue("0");
    w->EnterInIndex();
    EXPECT_EQ(Value(w->NumT), std::to_string(first->SourceIndex()));
    w->Arrow(true);
    EXPECT_EQ(Value(w->NumT), std::to_string(first->SourceIndex() + 1));
}

TEST_F(ElementPropertiesWindow, ATypedIndexFillsWithoutScrollingAndGoScrolls) {
    std::string body = "<HTML><BODY>";
    // 120 paragraphs make the book taller than the view, so going to the last one, item 119, has
    // to scroll.
    for (int i = 0; i < 120; ++i)
        body += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Line " + std::to_string(i) + ".</DIV>";
    Start({Book("long.html0", body + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    Settle();
    ASSERT_TRUE(ChooseMenuItem("MnElementPropertiesViewer"));
    ASSERT_TRUE(Pump([] { return ElementPropertiesF::Current() != nullptr; }));
    ElementPropertiesF* w = ElementPropertiesF::Current();
    html::Document* doc = form->FileDoc();
    html::Element* last = doc->GetElementsByTagName("DIV").Item(119);
    const std::string index = std::to_string(last->SourceIndex());
    // ChangeValue sends no event, so the text alone changes nothing until EnterInIndex acts on it.
    w->NumT->ChangeValue(index);
    w->EnterInIndex();
    EXPECT_EQ(Value(w->TagT), "DIV");
    EXPECT_EQ(doc->Body()->ScrollTop(), 0);
    programstart::Click(w->GoToElementB);
    EXPECT_GT(doc->Body()->ScrollTop(), 0);
    EXPECT_EQ(Value(w->NumT), index);
    // "go" beyond the last element does nothing.
    w->NumT->ChangeValue(std::to_string(doc->AllLength()));
    programstart::Click(w->GoToElementB);
    EXPECT_EQ(Value(w->TagT), "DIV");
}

}  // namespace
