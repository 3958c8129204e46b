// Auto-scroll as a reader reaches it: the reader menu's "autoscroll" starts
// it, the book moves by itself, and Space stops it.
#include <gtest/gtest.h>

#include <string>

#include "mainwin/ContextMenus.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "readview/AutoScrollFunctions.h"
#include "readview/ReadingViewState.h"
#include "readview/forms/AutoScrollF.h"
#include "readview/forms/AutoScrollTimer.h"

namespace {

using namespace programstart;

std::string LongBook() {
    std::string html = "<HTML><BODY style=\"MARGIN:0px; LINE-HEIGHT:25px\">";
    for (int i = 0; i < 120; ++i)
        html += "<DIV>Line " + std::to_string(i) + " of the book that scrolls by itself.</DIV>";
    return html + "</BODY></HTML>";
}

class AutoScrollReading : public ProgramStart {};

TEST_F(AutoScrollReading, ReaderMenuStartsItTheBookMovesAndSpaceStopsIt) {
    ASSERT_TRUE(MenuChooser::Works());
    Start({Book("long.html0", LongBook())});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ChooseMenuItem("MnMode"));
    ASSERT_TRUE(Drain());
    ASSERT_FALSE(core::Settings().EditorModeFlag);
    ASSERT_TRUE(ViewSettled());
    // Five lines a second.
    core::Settings().AutoScrollType = "lines";
    core::Settings().AutoScrollSpeedLines = 5;
    html::Element* body = form->FileDoc()->Body();
    const int before = body->ScrollTop();
    const std::string text = body->InnerText();

    using mainwin::ContextMenu;
    mainwin::ContextMenuWindow& menus = form->ContextMenus();
    {
        MenuChooser chooser(menus.Menu(ContextMenu::Reader),
                            menus.Item(ContextMenu::Reader, "MnShowAutoscroll"));
        mainwin::ShowReaderContextMenu();
        ASSERT_TRUE(Pump([&] { return !chooser.Shown.empty(); }));
    }
    ASSERT_TRUE(Pump([] { return readview::ReadingView().AutoScrollRunning; }));
    readview::AutoScrollF* w = readview::AutoScrollF::Current();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsShown());
    EXPECT_EQ(w->StartStopB->GetLabel(), "stop");
    EXPECT_EQ(readview::AutoScrollTimer().Interval, 200);
    // (The engine's own figure: a look at the view would wait on it.)
    ASSERT_TRUE(Pump([&] { return readview::ReadingView().ScrollPosition >= before + 2 * 25; }));

    // Closing the window does not stop it: the next tick reads a window made
    // anew, hidden, with the speed the closed one kept.
    ASSERT_TRUE(CloseAndWait(w));
    const double closedAt = readview::ReadingView().ScrollPosition;
    ASSERT_TRUE(Pump([&] {
        return readview::AutoScrollF::Current() &&
               readview::ReadingView().ScrollPosition >= closedAt + 2 * 25;
    }));
    w = readview::AutoScrollF::Current();
    EXPECT_FALSE(w->IsShown());
    EXPECT_EQ(w->AutoScrollSpeedT->GetValue(), "5");
    // Space on the page. Without a window manager no window gets the
    // keyboard back after a pop-up menu: the key comes as the page's own
    // key-down event.
    ASSERT_TRUE(form->BookView().Script(
        "document.dispatchEvent(new KeyboardEvent('keydown', {key:' ', keyCode:32, "
        "bubbles:true, cancelable:true})); 'ok'"));
    ASSERT_TRUE(Pump([] { return !readview::ReadingView().AutoScrollRunning; }));
    EXPECT_FALSE(readview::AutoScrollTimerRunning());
    EXPECT_EQ(w->StartStopB->GetLabel(), "start");
    ASSERT_TRUE(ViewSettled());
    EXPECT_GE(body->ScrollTop(), before + 25);
    // The space was not typed into the book.
    EXPECT_EQ(body->InnerText(), text);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
}

}  // namespace
