/*
 * Opens the section editor over a book of four titled parts, nests two of them under the first and
 * checks the marks written into the book. The rows are selected first, then moved right, then
 * applied, because the marks follow the indents in the list. The result is read from the
 * document's HTML and reduced to a string of letters, so that the nesting can be compared at a
 * glance.
 */
#include <gtest/gtest.h>

#include "fb2/Fb2Options.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "fb2/forms/Fb2Description.h"
#include "fb2/forms/Fb2SectionEditorF.h"
#include "fb2/forms/MakeFb2F.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class SectionEditorWindow : public ProgramStart {};

TEST_F(SectionEditorWindow, OpensFromTheMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_TRUE(ChooseMenuItem("MnVuviderBookSectionEditor")); },
                   [] { return fb2::Fb2SectionEditorF::Current(); });
}

TEST_F(SectionEditorWindow, SectionEditorFromTheMainMenuWritesSectionMarks) {
    std::string body;
    for (int i = 1; i <= 4; ++i)
        body += "<SPAN id=title><DIV align=center>Part " + std::to_string(i) +
                "</DIV></SPAN><DIV align=justify>Text of part.</DIV>";
    Start({Book("parts.html0", "<HTML><BODY>" + body + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnVuviderBookSectionEditor")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    fb2::Fb2SectionEditorF* window = fb2::Fb2SectionEditorF::Current();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->TitlesL->GetCount(), 4u);
    EXPECT_EQ(window->TitlesL->GetString(1), "Part 2");
    // Both rows stay selected, so one press of RightB moves Part 2 and Part 3 together.
    window->TitlesL->SetSelection(1);
    window->TitlesL->SetSelection(2);
    for (wxButton* button : {window->RightB, window->ApplyB}) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        button->GetEventHandler()->ProcessEvent(click);
    }
    EXPECT_EQ(window->TitlesL->GetString(2), "   Part 3");
    ASSERT_TRUE(Pump([&] { return !boxes.Seen.empty(); }, 3000));
    EXPECT_EQ(boxes.Seen[0].Text, "4 sections have been inserted into the book.");
    // The book in order: S a section start, E an end, T a title.
    const std::string book = form->FileDoc()->Body()->InnerHtml();
    std::string order;
    for (size_t at = book.find("<SPAN id="); at != std::string::npos;
         at = book.find("<SPAN id=", at + 1)) {
        // The id starts 9 characters after the mark's start, the length of "<SPAN id=", and runs
        // up to the next ">". Spans with other ids add no letter.
        const std::string id = book.substr(at + 9, book.find('>', at) - at - 9);
        order += id == "FbSection" ? "S" : id == "FbSectionEnd" ? "E" : id == "title" ? "T" : "";
    }
    // Part 1 opens (ST), Part 2 opens and ends inside it (STE), Part 3 does the same (STE), then
    // Part 1 ends (E) and Part 4 opens (ST).
    EXPECT_EQ(order, "STSTESTEEST");
    // Four sections start but only three end marks stand in the book; the end of Part 4 is held
    // here as the closing tag.
    EXPECT_EQ(fb2::Fb2().SectionCloseTags, "</section>");
    window->Close(true);
    EXPECT_TRUE(Pump([] { return fb2::Fb2SectionEditorF::Current() == nullptr; }, 3000));
}

}  // namespace
