#include <gtest/gtest.h>

#include "core/BookSession.h"
#include "editops/EditopsHooks.h"
#include "editops/forms/InsertTableF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class InsertTableWindow : public ProgramStart {};

TEST_F(InsertTableWindow, OpensFromTheMenuAndCloses) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    html::GetSelection(form->FileDoc()).SelectRange(0, 0);
    ASSERT_TRUE(ChooseMenuItem("MnInsertTable"));
    editops::InsertTableF* window = editops::InsertTableF::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    window->CloseInsertTableDialog();
    EXPECT_EQ(editops::InsertTableF::Instance(), nullptr);
    Drain();
    EXPECT_EQ(form->FileDoc()->GetElementsByTagName("TABLE").Length(), 0);
    EXPECT_TRUE(boxes.Seen.empty());
}

// The Insert menu's "table" opens the insert-table window; the pointer over
// the grid's cell of 4 columns and 2 rows and a click put that table after
// the selected paragraph.
TEST_F(InsertTableWindow, InsertTableWindowPutsTheClickedSizeIntoTheBook) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    html::Document* doc = form->FileDoc();
    html::TextRange r(doc, 0, 0);
    r.MoveToElementText(doc->Body()->Children().Item(1));
    r.Select();
    mainwin::MainMenuBar& menus = form->Menus();
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus.TopMenu(3));
    form->GetEventHandler()->ProcessEvent(open);
    ASSERT_TRUE(menus.Item("MnInsertTable")->IsEnabled());
    wxCommandEvent click(wxEVT_MENU, menus.Item("MnInsertTable")->GetId());
    form->GetEventHandler()->ProcessEvent(click);
    editops::InsertTableF* window = editops::InsertTableF::Instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Pump([&] { return window->IsShownOnScreen(); }, 5000));
    EXPECT_EQ(window->GetTitle(), " insert table");
    EXPECT_EQ(window->Grid().ColumnsText(), "3");
    EXPECT_EQ(window->Grid().BlueCount(), 0);

    // The grid's own pointer events: over the first cell, over the cell of
    // 4 columns and 2 rows, and the release there.
    wxWindow* grid = window->GridPanel();
    auto pointer = [&](wxEventType type, int cell) {
        wxMouseEvent e(type);
        e.SetPosition(window->CellPoint(cell));
        e.SetEventObject(grid);
        grid->GetEventHandler()->ProcessEvent(e);
    };
    pointer(wxEVT_MOTION, 0);
    EXPECT_EQ(window->Grid().BlueCount(), 1);
    pointer(wxEVT_MOTION, 8);
    EXPECT_EQ(window->Grid().BlueCount(), 8);
    EXPECT_EQ(window->Grid().ColumnsText(), "4");
    EXPECT_EQ(window->Grid().RowsText(), "2");
    pointer(wxEVT_LEFT_UP, 8);
    ASSERT_TRUE(Pump([&] { return doc->GetElementsByTagName("TABLE").Length() == 1; }, 5000));
    html::Element* table = doc->GetElementsByTagName("TABLE").Item(0);
    EXPECT_EQ(doc->Body()->Children().Item(2), table);
    ASSERT_EQ(table->Rows().Length(), 2);
    EXPECT_EQ(table->Rows().Item(0)->Cells().Length(), 4);
    EXPECT_FALSE(core::Session().BookSaved);
    // The window stays for the next table; the view shows this one after
    // the window's next sync.
    EXPECT_EQ(editops::InsertTableF::Instance(), window);
    EXPECT_TRUE(ViewCaughtUp());
    std::string cells;
    EXPECT_TRUE(form->BookView().Script("String(document.querySelectorAll('td').length)", &cells));
    EXPECT_EQ(cells, "8");
    window->CloseInsertTableDialog();
    EXPECT_EQ(editops::InsertTableF::Instance(), nullptr);
    EXPECT_TRUE(boxes.Seen.empty());
}

}  // namespace
