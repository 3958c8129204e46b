#include <gtest/gtest.h>

#include <filesystem>

#include "convert/forms/SpellCheckF.h"
#include "convert/forms/SpellInfoF.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/wintest/ReadableWindow.h"

namespace {

using namespace programstart;

class SpellCheckWindow : public ProgramStart {};

// A paragraph of a corpus novel (its hard-wrapped lines joined), with three
// of its words misspelt.
std::string CorpusParagraphWithThreeUnknownWords() {
    const std::string path = std::string(FC_CORPUS_DIR) + "/katrine.txt";
    if (!std::filesystem::exists(path)) return "";
    std::string text = core::ReadWholeFile(core::FromFsPath(path));
    core::ReplaceAll(text, "\r\n", "\n");
    const size_t from = text.find("And with the song still in the air");
    const size_t to = text.find("\n\n", from);
    if (from == std::string::npos || to == std::string::npos) return "";
    std::string paragraph = text.substr(from, to - from);
    core::ReplaceAll(paragraph, "\n", " ");
    core::ReplaceAll(paragraph, "shadow", "shaddow");
    core::ReplaceAll(paragraph, "saluted", "salutted");
    core::ReplaceAll(paragraph, "jewel", "jewwel");
    return paragraph;
}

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

// A Polish book that came in with the book language "auto" (its letters the
// page lacks kept as references) is checked with the Polish dictionary: the
// window shows a misspelt word whole, with its letters, and what replaces it.
TEST_F(SpellCheckWindow, APolishBookIsCheckedWithThePolishDictionary) {
    Start({Book("poem.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Pan Tadeusz</H2>"
                "<DIV align=justify>Litwo! Ojczyzno moja! ty jeste&#347; jak zdrowie; ile "
                "ci&#281; trzeba ceni&#263;, ten tylko si&#281; dowie, kto ci&#281; "
                "straci&#322;. Zielon&#261; &#322;&#261;kka.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnSpellCheck")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    convert::SpellCheckF* window = convert::SpellCheckF::Instance();
    ASSERT_NE(window, nullptr);
    window->Raise();
    Pump([&] { return window->IsActive(); }, 3000);
    EXPECT_TRUE(Settle());
    html::GetSelection(form->FileDoc()).SelectRange(0, 0);

    Click(window->StartB);
    ASSERT_EQ(window->txtWord->GetValue(), wxString::FromUTF8("\u0142\u0105kka"))
        << window->ReportL->GetLabel();
    wxArrayString suggestions = window->lstWords->GetStrings();
    EXPECT_NE(suggestions.Index(wxString::FromUTF8("\u0142\u0105ka")), wxNOT_FOUND)
        << wxJoin(suggestions, '|');
    window->Close();
    EXPECT_TRUE(Pump([] { return convert::SpellCheckF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(boxes.Seen.empty());
}

// Started with the caret inside a word (put there in the view), the check
// starts at the word's start: the whole word is the one found, not its tail.
TEST_F(SpellCheckWindow, StartedInsideAWordTheCheckTakesTheWholeWord) {
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
                "<DIV align=justify>A mispeled word and anothr one.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ViewCaughtUp());
    // "A mis|peled": the caret after the third letter of the word.
    ASSERT_TRUE(CaretInView(form, 1, "", 5));
    ASSERT_TRUE(ChooseMenuItem("MnSpellCheck"));
    convert::SpellCheckF* window = convert::SpellCheckF::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Settle());
    html::TextRange before = html::GetSelection(form->FileDoc()).CreateRange();
    ASSERT_TRUE(before.IsCollapsed());
    before.MoveStart("character", -3);
    ASSERT_EQ(before.Text(), "mis") << "the caret is not in the word";
    Click(window->StartB);
    EXPECT_EQ(window->txtWord->GetValue(), "mispeled") << window->ReportL->GetLabel();
    EXPECT_EQ(html::GetSelection(form->FileDoc()).CreateRange().Text(), "mispeled");
    window->Close();
    EXPECT_TRUE(Pump([] { return convert::SpellCheckF::Instance() == nullptr; }, 2000));
}

// "ignore" goes on to the next word, to the end of the book. A person clicks
// it in the spell-check window after the word was selected in the book, so
// the window is activated again before each click.
TEST_F(SpellCheckWindow, IgnoreGoesOnToTheEndOfACorpusParagraph) {
    const std::string paragraph = CorpusParagraphWithThreeUnknownWords();
    if (paragraph.empty()) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    Start({Book("katrine.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Katrine</H2>"
                "<DIV align=justify>" +
                    paragraph + "</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(ChooseMenuItem("MnSpellCheck"));
    convert::SpellCheckF* window = convert::SpellCheckF::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Settle());
    html::GetSelection(form->FileDoc()).SelectRange(0, 0);
    const auto comeBack = [&] {
        wxActivateEvent back(wxEVT_ACTIVATE, true, window->GetId());
        back.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(back);
    };
    comeBack();
    Click(window->StartB);
    const wxPoint ignoreAt = window->Ignore->GetPosition();
    std::vector<std::string> shown;
    for (int n = 0; n < 5 && !window->txtWord->GetValue().empty(); ++n) {
        shown.push_back(window->txtWord->GetValue().utf8_string());
        EXPECT_EQ(html::GetSelection(form->FileDoc()).CreateRange().Text(), shown.back());
        comeBack();
        Click(window->Ignore);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"shaddow", "salutted", "jewwel"}));
    const std::string report = window->ReportL->GetLabel().utf8_string();
    EXPECT_EQ(report.rfind("Spell Check has been finished", 0), 0u) << report;
    EXPECT_NE(report.find("words found: 3"), std::string::npos) << report;
    // The whole report shows, and "start", back, moved no button: the next
    // click on "ignore" still hits "ignore".
    EXPECT_TRUE(window->StartB->IsShown());
    EXPECT_EQ(window->Ignore->GetPosition(), ignoreAt);
    EXPECT_TRUE(wintest::Readable(window));
    window->Close();
    EXPECT_TRUE(Pump([] { return convert::SpellCheckF::Instance() == nullptr; }, 2000));
}

}  // namespace
