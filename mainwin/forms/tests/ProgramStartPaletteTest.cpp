/*
 * Drives two editing tools over an open book: the special characters palette, opened from the
 * menu, and the font window, opened by its key. The long test uses one document throughout: the
 * palette first changes the text around a selected word, then the selection is emptied and the
 * font window changes the face of the whole view. Results are read from the document model as well
 * as from the windows' own controls. Instance() returns null once a window is gone, and the tests
 * poll for that after closing it.
 */
#include <gtest/gtest.h>

#include "core/BookSession.h"
#include "corrector/CorrectorState.h"
#include "corrector/forms/FontsReaderF.h"
#include "corrector/forms/SpecialCharactersF.h"
#include "corrector/forms/ToolFloatF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class PaletteWindow : public ProgramStart {};

TEST_F(PaletteWindow, OpensFromTheMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_TRUE(ChooseMenuItem("MnSpecialCharacters")); },
                   [] { return corrector::SpecialCharactersF::Instance(); });
}

TEST_F(PaletteWindow, FontWindowOpensByItsKeyAndCloses) {
    OpensAndCloses(
        [&] {
            // The selection is emptied first, since the key is meant here for the whole view and
            // not for a piece of text.
            html::GetSelection(form->FileDoc()).SelectRange(0, 0);
            mainwin::DispatchShortcutKey(*form->FileDoc(), 117, false, false);
        },
        [] { return corrector::FontsReaderF::Instance(); });
}

TEST_F(PaletteWindow, PaletteWrapsTheSelectionAndTheFontWindowSetsTheBaseFace) {
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
                "<DIV align=justify>A word here, and a name to type.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    // The range starts as the whole document; FindText narrows it to the found word, and Select
    // makes that the selection the palette works on.
    html::TextRange word = html::CreateTextRange(doc);
    ASSERT_TRUE(word.FindText("word"));
    word.Select();

    wxCommandEvent palette(wxEVT_MENU, form->Menus().Item("MnSpecialCharacters")->GetId());
    form->GetEventHandler()->ProcessEvent(palette);
    corrector::SpecialCharactersF* symbols = corrector::SpecialCharactersF::Instance();
    ASSERT_NE(symbols, nullptr);
    wxButton* brackets = symbols->Button("FrenchBrackets");
    ASSERT_NE(brackets, nullptr);
    Click(brackets);
    // Block 0 is the title heading, so block 1 is the paragraph.
    EXPECT_EQ(ModelBlockText(form, 1), "A «word» here, and a name to type.");
    EXPECT_FALSE(core::Session().BookSaved);
    // A code of the English book's own page: "é", which its Windows-1251
    // markup keeps as its reference.
    symbols->AsciiCodeT->ChangeValue("233");
    Click(symbols->InsertAsciiB);
    const html::Element* block = webview::WebViewSurface::TopBlocks(*doc)[1]->AsElement();
    // The markup holds single bytes, \xAB and \xBB for the brackets. Byte 233 would be a Cyrillic
    // letter in Windows-1251, hence the reference. It lands right after the closing bracket, so
    // the word is not replaced.
    EXPECT_EQ(block->InnerHtml(), "A \xABword\xBB&#233; here, and a name to type.");
    symbols->Close();
    EXPECT_TRUE(Pump([] { return corrector::SpecialCharactersF::Instance() == nullptr; }, 2000));

    // F6 with nothing selected: the font window sets the view's base face.
    html::GetSelection(doc).SelectRange(0, 0);
    mainwin::DispatchShortcutKey(*doc, 117, false, false);
    corrector::FontsReaderF* fonts = corrector::FontsReaderF::Instance();
    ASSERT_NE(fonts, nullptr);
    const int verdana = fonts->List1->FindString("Verdana");
    ASSERT_NE(verdana, wxNOT_FOUND);
    fonts->List1->SetSelection(verdana);
    // SetSelection sends no event in wxWidgets, so the list's event is built by hand, with the
    // chosen index in its integer.
    wxCommandEvent press(wxEVT_LISTBOX, fonts->List1->GetId());
    press.SetEventObject(fonts->List1);
    press.SetInt(verdana);
    fonts->List1->GetEventHandler()->ProcessEvent(press);
    // The loaded book has no BASEFONT: the body's style holds the base face.
    ASSERT_EQ(doc->GetElementsByTagName("BASEFONT").Item(0), nullptr);
    EXPECT_EQ(doc->Body()->GetStyle().Get("font-family"), "Verdana");
    EXPECT_EQ(fonts->Text1->GetValue(), "Verdana");
    fonts->Close();
    EXPECT_TRUE(Pump([] { return corrector::FontsReaderF::Instance() == nullptr; }, 2000));
    EXPECT_TRUE(core::FileExists(folder / "Fonts.dat"));
    EXPECT_TRUE(boxes.Seen.empty());
}

}  // namespace
