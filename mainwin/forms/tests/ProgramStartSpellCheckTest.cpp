#include <gtest/gtest.h>

#include "convert/forms/SpellCheckF.h"
#include "convert/forms/SpellInfoF.h"
#include "core/BookSession.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class SpellCheckWindow : public ProgramStart {};

TEST_F(SpellCheckWindow, OpensFromTheMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_TRUE(ChooseMenuItem("MnSpellCheck")); },
                   [] { return convert::SpellCheckF::Instance(); });
}

TEST_F(SpellCheckWindow, SpellCheckFromTheMenuReplacesAMisspeltWord) {
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
                "<DIV align=justify>A mispeled word.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(core::Session().BookSaved);
    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnSpellCheck")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    convert::SpellCheckF* window = convert::SpellCheckF::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), form);
    // The window's activation settles before the check starts; the caret at
    // the book's start checks the whole book.
    window->Raise();
    Pump([&] { return window->IsActive(); }, 3000);
    EXPECT_TRUE(Settle());
    html::GetSelection(form->FileDoc()).SelectRange(0, 0);

    Click(window->StartB);
    ASSERT_EQ(window->txtWord->GetValue(), "mispeled") << window->ReportL->GetLabel();
    ASSERT_GT(window->lstWords->GetCount(), 0u);
    const wxString first = window->lstWords->GetString(0);
    EXPECT_EQ(window->txtReplaceWith->GetValue(), first);
    EXPECT_EQ(html::GetSelection(form->FileDoc()).CreateRange().Text(), "mispeled");

    Click(window->ReplaceB);
    EXPECT_EQ(ModelBlockText(form, 1), "A " + std::string(first.utf8_str()) + " word.");
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_NE(std::string(window->ReportL->GetLabel().utf8_str()).find("words replaced: 1"),
              std::string::npos);

    window->Close();
    EXPECT_TRUE(Pump([] { return convert::SpellCheckF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(boxes.Seen.empty());
}

}  // namespace
