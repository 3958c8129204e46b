/*
 * Drives the colour picker inside a started program, from the F7 key to the markup it leaves in
 * the book. One test checks that the window comes and goes; the other follows a selected word
 * through a click on a palette cell. That path depends on its order: the book is loaded, the word
 * selected and shown in the view, and the picker open before the click is sent.
 */
#include <gtest/gtest.h>

#include "core/BookSession.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "pictures/ColorTable.h"
#include "pictures/ElementColors.h"
#include "pictures/PicturesState.h"
#include "pictures/forms/ColorElementsF.h"
#include "pictures/forms/ColorsF1.h"
#include "pictures/forms/InsertHTMLPicture.h"
#include "pictures/forms/RocketPicPreviewF.h"

namespace {

using namespace programstart;

class ColourGridWindow : public ProgramStart {};

TEST_F(ColourGridWindow, OpensByItsKeyAndCloses) {
    OpensAndCloses(
        [&] {
            wxUIActionSimulator keys;
            PointAtView(form, keys);
            keys.Char(WXK_F7);
        },
        [] { return pictures::ColorsF1::Instance(); });
}

// F7 in the book view opens " Set Colors"; a click on its second cell (red
// in the default table) colours the selected word only.
TEST_F(ColourGridWindow, F7ColoursTheSelectedWordFromTheColourGrid) {
    Start({Book("story.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>"
                "<DIV align=justify>The quick brown fox.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    html::Document* doc = form->FileDoc();
    // Children count from 0: the H2 is item 0, so item 1 is the DIV.
    html::Element* paragraph = doc->Body()->Children().Item(1);
    html::TextRange word(doc, 0, 0);
    word.MoveToElementText(paragraph);
    ASSERT_TRUE(word.FindText("brown"));
    word.Select();
    ASSERT_TRUE(form->BookView().ShowModelSelection());
    sim.Char(WXK_F7);
    // The key is handled in the event loop, hence the wait; stopping here on failure keeps the
    // null instance from being used below.
    ASSERT_TRUE(Pump([] { return pictures::ColorsF1::Instance() != nullptr; }, 8000));
    pictures::ColorsF1* picker = pictures::ColorsF1::Instance();
    EXPECT_EQ(picker->GetTitle(), " Set Colors");
    EXPECT_EQ(picker->TargetText(), "foreground");
    EXPECT_TRUE(core::FileExists(pictures::ColorTablePath()));
    // The selection is still the word when the click comes.
    word.Select();
    // Kept to show that colouring a word as "foreground" leaves the document's own text colour
    // alone.
    const std::string fgColor = doc->FgColor();
    const pictures::CellRect cell = pictures::PaletteCellRect(2, picker->Origin());
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    click.SetEventObject(picker->Surface());
    // ProcessEvent runs the handlers before it returns, so the results are checked without
    // pumping.
    picker->Surface()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(picker->SelectedCell(), 2);
    EXPECT_EQ(paragraph->InnerHtml(), "The quick <FONT color=#ff0000>brown</FONT> fox.");
    EXPECT_EQ(doc->FgColor(), fgColor);
    EXPECT_FALSE(core::Session().BookSaved);
    // A right click changes nothing more.
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.SetPosition(wxPoint(cell.Left + 20, cell.Top + 5));
    picker->Surface()->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(picker->SelectedCell(), 2);
    // wxWidgets deletes a closed top-level window later, from the event loop, so `picker` must not
    // be used after this.
    picker->Close(true);
    EXPECT_TRUE(Pump([] { return pictures::ColorsF1::Instance() == nullptr; }, 3000));
    EXPECT_TRUE(boxes.Seen.empty());
}

}  // namespace
