// The book contents window from the reading view's menu "book content".
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <string>

#include "mainwin/ContextMenus.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "navhelp/forms/BookContentsF.h"

namespace {

using navhelp::BookContentsF;
using programstart::Pump;

class BookContentsWindow : public programstart::ProgramStart {};

TEST_F(BookContentsWindow, ListsTheTitlesAndAChosenOneGoesToTheTop) {
    ASSERT_TRUE(programstart::MenuChooser::Works());
    std::string body = "<HTML><BODY>";
    for (int i = 0; i < 120; ++i) {
        if (i % 40 == 10)
            body +=
                "<SPAN id=title><DIV align=center>Chapter " + std::to_string(i) + "</DIV></SPAN>";
        body += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Line " + std::to_string(i) + ".</DIV>";
    }
    Start({Book("chapters.html0", body + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    Settle();
    mainwin::ContextMenuWindow& menus = form->ContextMenus();
    programstart::MenuChooser chooser(menus.Menu(mainwin::ContextMenu::Reader),
                                      menus.Item(mainwin::ContextMenu::Reader, "MnBookContent"));
    mainwin::ShowReaderContextMenu();
    ASSERT_TRUE(Pump([] { return BookContentsF::Current() != nullptr; }));
    BookContentsF* w = BookContentsF::Current();
    ASSERT_EQ(w->ElementsL->GetCount(), 3u);
    EXPECT_EQ(w->ElementsL->GetString(1), "Chapter 50");

    w->ElementsL->SetSelection(1);
    wxCommandEvent choose(wxEVT_LISTBOX, w->ElementsL->GetId());
    choose.SetEventObject(w->ElementsL);
    choose.SetInt(1);
    w->ElementsL->GetEventHandler()->ProcessEvent(choose);
    html::Element* title = form->FileDoc()->GetElementsByName("title").Item(1);
    // The view's own layout: the title's line within the first line of the
    // view (the headless layout's exact placement is the logic's test).
    const int below = title->OffsetTop() - form->FileDoc()->Body()->ScrollTop();
    EXPECT_GE(below, 0);
    EXPECT_LE(below, 24);

    // Never smaller than 2000 x 3000 twips.
    w->SetSize(wxSize(40, 40));
    programstart::Drain();
    EXPECT_GE(w->GetSize().x, 133);
    EXPECT_GE(w->GetSize().y, 200);
}

}  // namespace
