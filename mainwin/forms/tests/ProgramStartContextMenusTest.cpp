#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/BookSession.h"
#include "mainwin/Commands.h"
#include "mainwin/ContextMenus.h"
#include "mainwin/MainMenu.h"
#include "mainwin/MainState.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

// The page's point "x,y" at the middle of the table's second cell.
const char* const SecondCellCentre =
    "(function(){var b=document.querySelectorAll('td')[1].getBoundingClientRect(); "
    "return Math.round(b.left+b.width/2)+','+Math.round(b.top+b.height/2);})()";

class ContextMenusStart : public ProgramStart {};

// A right click on a cell of the view's table pops up the table menu; its
// "add row after selection" puts an empty row after the clicked cell's row.
TEST_F(ContextMenusStart, TableMenuAddsARowAfterTheClickedCell) {
    ASSERT_TRUE(MenuChooser::Works());
    Start({Book("story.html0",
                "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Before.</DIV>"
                "<TABLE border=1><TBODY><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR>"
                "</TBODY></TABLE></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    wxUIActionSimulator sim;
    // The cell is measured once the steps after the load have run and the
    // view has the focus: they may still move the page.
    PointAtView(form, sim);
    webview::WebViewSurface& view = form->BookView();
    std::string r;
    ASSERT_TRUE(view.Script(SecondCellCentre, &r));
    const double z = view.View()->GetZoomFactor();
    const wxPoint cell = view.View()->ClientToScreen(
        wxPoint(static_cast<int>(std::atoi(r.c_str()) * z),
                static_cast<int>(std::atoi(r.substr(r.find(',') + 1).c_str()) * z)));
    using mainwin::ContextMenu;
    mainwin::ContextMenuWindow& popUps = form->ContextMenus();
    MenuChooser chooser(popUps.Menu(ContextMenu::Table),
                        popUps.Item(ContextMenu::Table, "MnAddRow"));
    sim.MouseMove(cell);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    html::Document* doc = form->FileDoc();
    // The command writes the table anew: each look takes the table of the moment.
    auto table = [&] { return doc->GetElementsByTagName("TABLE").Item(0); };
    ASSERT_TRUE(Pump([&] { return table() && table()->Rows().Length() == 3; }, 8000))
        << (table() ? table()->OuterHtml() : doc->Body()->InnerHtml());
    EXPECT_FALSE(chooser.Shown.empty());
    EXPECT_EQ(table()->Rows().Item(1)->Cells().Length(), 2);
    EXPECT_EQ(table()->Rows().Item(1)->InnerText(), "");
    EXPECT_EQ(table()->Rows().Item(2)->Cells().Item(0)->InnerText(), "c");
    EXPECT_FALSE(core::Session().BookSaved);
    // The view shows the new row too.
    EXPECT_TRUE(Pump(
        [&] {
            std::string rows;
            return view.Script("String(document.querySelectorAll('tr').length)", &rows) &&
                   rows == "3";
        },
        5000));

    // The edit menu's table items are there to be used.
    mainwin::MainMenuBar& menus = form->Menus();
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menus.TopMenu(1));
    form->GetEventHandler()->ProcessEvent(open);
    for (const char* item :
         {"MnPasteTable", "MnRemoveAllTables", "MnTablesToText", "MnElementsToTable"})
        EXPECT_TRUE(menus.Item(item)->IsEnabled()) << item;
}

// Every item of the main menu and of the pop-up menus runs a command that
// the start-up has registered: an item whose command name has no routine is
// greyed for good, with nothing to say why.
TEST_F(ContextMenusStart, EveryMenuItemRunsARegisteredCommand) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    std::vector<std::pair<std::string, const mainwin::MenuItemDef*>> items;
    for (const mainwin::TopMenuDef& top : mainwin::MainMenuTable())
        for (const mainwin::MenuItemDef& d : top.Items) items.emplace_back(top.Name, &d);
    using mainwin::ContextMenu;
    for (ContextMenu menu :
         {ContextMenu::Editor, ContextMenu::Table, ContextMenu::Reader, ContextMenu::SymbolCode})
        for (const mainwin::MenuItemDef& d : mainwin::ContextMenuItems(menu))
            items.emplace_back("pop-up", &d);
    for (const auto& [menu, item] : items)
        for (const mainwin::Command& c : item->Commands)
            EXPECT_TRUE(mainwin::CommandRegistered(c.Name))
                << menu << " > " << item->Name << " (\"" << item->Caption << "\"): " << c.Name;
}

// An item chosen while the program waits on the book view's answer (the wait
// pumps the events, so a click on a menu may land inside it) runs once the
// wait is over, instead of finding every call into the view refused.
TEST_F(ContextMenusStart, AnItemChosenDuringAWaitOnTheViewRunsAfterIt) {
    Start({Book("story.html0",
                "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Before.</DIV>"
                "<TABLE border=1><TBODY><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR>"
                "</TBODY></TABLE></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    Pump([&] { return !form->LoadStepsPending(); });
    webview::WebViewSurface& view = form->BookView();
    std::string r;
    ASSERT_TRUE(view.Script(SecondCellCentre, &r));
    mainwin::MainWin().MenuPointX = std::atoi(r.c_str());
    mainwin::MainWin().MenuPointY = std::atoi(r.substr(r.find(',') + 1).c_str());
    using mainwin::ContextMenu;
    wxCommandEvent choice(wxEVT_MENU,
                          form->ContextMenus().Item(ContextMenu::Table, "MnAddRow")->GetId());
    form->GetEventHandler()->AddPendingEvent(choice);
    // A script that keeps the view busy for a moment: the pending choice is
    // handled inside the wait for its answer.
    ASSERT_TRUE(
        view.Script("(function(){var t=Date.now(); while(Date.now()-t<300){} "
                    "return 'done';})()",
                    &r));
    html::Document* doc = form->FileDoc();
    auto table = [&] { return doc->GetElementsByTagName("TABLE").Item(0); };
    ASSERT_TRUE(Pump([&] { return table() && table()->Rows().Length() == 3; }, 8000))
        << (table() ? table()->OuterHtml() : doc->Body()->InnerHtml());
    EXPECT_EQ(table()->Rows().Item(2)->Cells().Item(0)->InnerText(), "c");
}

TEST_F(ContextMenusStart, ContextMenusPopUpAtTheBookAndRunTheirItems) {
    ASSERT_TRUE(MenuChooser::Works());
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    using mainwin::ContextMenu;
    mainwin::ContextMenuWindow& menus = form->ContextMenus();
    wxMenu* editor = menus.Menu(ContextMenu::Editor);

    // With the upper menu hidden the editor menu ends with "show upper menu",
    // which brings the bar back.
    ASSERT_TRUE(mainwin::RunMenuItem("MnHideMenu"));
    ASSERT_FALSE(form->GetMenuBar()->IsShown());
    {
        MenuChooser chooser(editor, menus.Item(ContextMenu::Editor, "MnShowUpperMenu"));
        mainwin::ShowEditorContextMenu();
        ASSERT_FALSE(chooser.Shown.empty());
        EXPECT_EQ(chooser.Shown.back(), "show upper menu");
    }
    // The item runs as soon as the view is free (a step after the load may
    // still be waiting on it).
    EXPECT_TRUE(Pump([&] { return form->GetMenuBar()->IsShown(); }, 5000));
    wxMenu* makeEbooks = menus.Item(ContextMenu::Editor, "MnueBooks")->GetSubMenu();
    EXPECT_EQ(makeEbooks->GetMenuItemCount(), 17u);  // the list, a line, the batch submenu
    // The menu that went down has handled its last events before the next pops up.
    Drain();
    {
        MenuChooser chooser(editor, nullptr);
        mainwin::ShowEditorContextMenu();
        ASSERT_FALSE(chooser.Shown.empty());
        EXPECT_EQ(chooser.Shown.back(), "make eBook");
    }
    EXPECT_EQ(makeEbooks->GetMenuItemCount(), 17u);

    // The reader menu's "editor menu" opens the editor menu a moment later.
    MenuChooser reader(menus.Menu(ContextMenu::Reader),
                       menus.Item(ContextMenu::Reader, "MnShowEditorMenu"));
    MenuChooser later(editor, nullptr);
    mainwin::ShowReaderContextMenu();
    EXPECT_TRUE(Pump([&] { return !later.Shown.empty(); }, 3000));
    EXPECT_FALSE(reader.Shown.empty());
    EXPECT_TRUE(boxes.Seen.empty());
}

// The toolkit's own loop for a pop-up menu, as it runs it while the menu is
// taken for shown: one blocking round of events after another. A timer of
// the loop's own gives it a bound.
bool PopupLoopEnded(wxMenu& menu, int boundMs) {
    using IterationFn = int (*)();
    auto iteration = reinterpret_cast<IterationFn>(dlsym(RTLD_DEFAULT, "gtk_main_iteration"));
    wxTimer ticks;
    ticks.Start(100);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (menu.m_popupShown && iteration && std::chrono::steady_clock::now() < end) iteration();
    return !menu.m_popupShown;
}

// A menu whose loop runs while the menu is not up (it never came up, or
// went before it was mapped) would hold the test in that loop for good: the
// chooser ends the loop and fails with what went wrong.
TEST(MenuChooserLoop, EndsTheLoopOfAMenuThatIsNotUpAndFails) {
    ASSERT_TRUE(MenuChooser::Works());
    wxMenu menu;
    menu.Append(wxID_ANY, "item");
    menu.m_popupShown = true;
    bool ended = false;
    {
        MenuChooser chooser(&menu, nullptr, 1000);
        EXPECT_NONFATAL_FAILURE(ended = PopupLoopEnded(menu, 20000),
                                "the pop-up menu did not come up");
        EXPECT_TRUE(chooser.Shown.empty());
    }
    EXPECT_TRUE(ended);
}

}  // namespace
