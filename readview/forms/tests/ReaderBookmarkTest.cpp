// "set bookmark" of the reader's context menu.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace {

using namespace programstart;

// Adds nothing to the fixture; the name only groups the two bookmark tests.
class ReaderBookmark : public ProgramStart {};

TEST_F(ReaderBookmark, TheMenuWrapsTheSelectedWordsInAReaderAnchor) {
    // Checked before the program starts: where the chooser can't work, the test fails here rather
    // than in the wait for the anchor.
    ASSERT_TRUE(MenuChooser::Works());
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    Settle();
    html::Document* doc = form->FileDoc();
    html::TextRange words = html::CreateTextRange(doc);
    ASSERT_TRUE(words.FindText("Second paragraph"));
    words.Select();
    // The range is selected in the document model first; this step then has to show that selection
    // in the view.
    ASSERT_TRUE(form->BookView().ShowModelSelection());
    mainwin::ContextMenuWindow& menus = form->ContextMenus();
    // The chooser gets the menu and its item before the menu comes up, since nothing after the
    // opening call picks the item.
    MenuChooser chooser(menus.Menu(mainwin::ContextMenu::Reader),
                        menus.Item(mainwin::ContextMenu::Reader, "MnSetBookmark"));
    mainwin::ShowReaderContextMenu();
    ASSERT_TRUE(Pump([&] { return doc->GetElementsByTagName("A").Length() == 1; }));
    html::Element* mark = doc->GetElementsByTagName("A").Item(0);
    // The whole name must match: rBmk_ and exactly six digits, so rBmk_012345 passes and
    // rBmk_12345 does not.
    EXPECT_TRUE(std::regex_match(mark->Name(), std::regex("rBmk_[0-9]{6}"))) << mark->Name();
    EXPECT_EQ(mark->InnerText(), "Second paragraph");
    // Wrapping the words counts as a single undo step and leaves the book unsaved.
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

// In reader mode a double click selects the word under the pointer, and the
// reader menu's "set bookmark" (reached by a right click) puts the bookmark
// on it.
TEST_F(ReaderBookmark, ADoubleClickedWordInTheReaderTakesTheBookmark) {
    ASSERT_TRUE(MenuChooser::Works());
    std::string html = "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>";
    // Every paragraph opens with the same word, so the expected text is "Paragraph" whichever of
    // the forty lines the pointer hits.
    for (int i = 0; i < 40; ++i)
        html += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Paragraph " + std::to_string(i) +
                " of the story.</DIV>";
    Start({Book("story.html0", html + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(mainwin::RunCommand({"SwitchReaderMode", {"FcReader"}}));
    ASSERT_TRUE(Settle());
    html::Document* doc = form->FileDoc();
    wxUIActionSimulator sim;
    sim.MouseMove(CharacterPoint(form, 6, 6));
    sim.MouseDblClick();
    // The double click is real input, so the model's selection is polled until it holds the word.
    ASSERT_TRUE(Pump([&] { return html::GetSelection(doc).CreateRange().Text() == "Paragraph"; }))
        << html::GetSelection(doc).CreateRange().Text();
    std::string shown;
    // The page's own selection is asked separately, as it must agree with the model's.
    ASSERT_TRUE(form->BookView().Script("getSelection().toString()", &shown));
    EXPECT_EQ(shown, "Paragraph");
    mainwin::ContextMenuWindow& menus = form->ContextMenus();
    MenuChooser chooser(menus.Menu(mainwin::ContextMenu::Reader),
                        menus.Item(mainwin::ContextMenu::Reader, "MnSetBookmark"));
    // The pointer has not moved since the double click, so the right click lands on the selected
    // word.
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    // The book is built without anchors, so a count of one means the bookmark was added, and
    // Item(0) is that bookmark.
    ASSERT_TRUE(Pump([&] { return doc->GetElementsByTagName("A").Length() == 1; }))
        << (boxes.Seen.empty() ? "" : boxes.Seen[0].Text);
    html::Element* mark = doc->GetElementsByTagName("A").Item(0);
    EXPECT_TRUE(std::regex_match(mark->Name(), std::regex("rBmk_[0-9]{6}"))) << mark->Name();
    EXPECT_EQ(mark->InnerText(), "Paragraph");
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
