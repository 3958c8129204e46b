// The section navigator opened from the main menu's "fb-section tree".
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <string>

#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "navhelp/forms/SectionNavigatorF.h"

namespace {

using navhelp::SectionNavigatorF;
using programstart::Pump;

// The marks as the section editor writes them into the book (a file's empty
// marks do not survive its loading).
const char* const MarkedBody =
    "<SPAN id=FbSection></SPAN><SPAN id=title><DIV align=center>One</DIV></SPAN>"
    "<SPAN id=FbSection></SPAN><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Inner.</DIV>"
    "<SPAN id=FbSectionEnd></SPAN><SPAN id=FbSectionEnd></SPAN>";

// Adds nothing to the start-up fixture; it only gives these tests a suite name of their own.
class SectionNavigatorWindow : public programstart::ProgramStart {};

TEST_F(SectionNavigatorWindow, FbSectionTreeListsTheMarksAndRemoveDeletesThem) {
    Start({Book("sections.html0", programstart::SmallBook)});
    ASSERT_TRUE(Ready());
    Settle();
    // The new body holds two nested sections: the outer opens before the title, the inner before
    // the paragraph, and both close at the end. That makes four marks, hence four rows.
    form->FileDoc()->Body()->SetInnerHtml(MarkedBody);
    ASSERT_TRUE(ChooseMenuItem("MnShowSections"));
    ASSERT_TRUE(ChooseMenuItem("MnShowSectionTree"));
    ASSERT_TRUE(Pump([] { return SectionNavigatorF::Current() != nullptr; }));
    SectionNavigatorF* w = SectionNavigatorF::Current();
    ASSERT_EQ(w->SectionsL->GetItemCount(), 4);
    // Rows are indented by two spaces for each level of nesting, so the inner start at row 1 is
    // shifted while the outer start and end are not. The second column numbers the inner section
    // 1.
    EXPECT_EQ(w->SectionsL->GetItemText(0), "<section>");
    EXPECT_EQ(w->SectionsL->GetItemText(1), "  <section>");
    EXPECT_EQ(w->SectionsL->GetItemText(1, 1), "1");
    EXPECT_EQ(w->SectionsL->GetItemText(3), "</section>");
    EXPECT_EQ(w->StSecT->GetValue(), "2");
    EXPECT_EQ(w->EndSecT->GetValue(), "2");

    // Hiding the labels from the main menu rebuilds the list.
    ASSERT_TRUE(ChooseMenuItem("MnHideSections"));
    // With the labels hidden, the same row loses both its indent and its number, in the window
    // that is already open.
    EXPECT_EQ(w->SectionsL->GetItemText(1), "<section>");
    EXPECT_EQ(w->SectionsL->GetItemText(1, 1), "");

    // Rows 1 and 2 are the inner start and the inner end. Removing them leaves the outer pair: two
    // rows, with one mark of each name in the book.
    w->SectionsL->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    w->SectionsL->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    programstart::Click(w->RemoveB);
    EXPECT_EQ(w->SectionsL->GetItemCount(), 2);
    EXPECT_EQ(form->FileDoc()->GetElementsByName("FbSection").Length(), 1);
    EXPECT_EQ(form->FileDoc()->GetElementsByName("FbSectionEnd").Length(), 1);
    // Only the marks may go; the text they enclosed has to stay.
    EXPECT_NE(form->FileDoc()->Body()->InnerText().find("Inner."), std::string::npos);
}

}  // namespace
