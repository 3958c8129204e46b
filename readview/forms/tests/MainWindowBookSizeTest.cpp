// A book-size preset put onto the program's main window of the real start-up.
#include <gtest/gtest.h>

#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/wintest/ReadableWindow.h"
#include "readview/BookSizes.h"
#include "readview/forms/MainWindowBookSize.h"

namespace {

using namespace programstart;

class MainWindowBookSize : public ProgramStart {};

// The toolkit keeps a window as wide as its menu bar at least: a narrower
// preset gets the height and the place, and the width the toolkit allows.
TEST_F(MainWindowBookSize, APresetSizesTheWindowAtTheTopLeft) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready() && Settle());
    form->SetSize(200, 150, 900, 700);
    ASSERT_TRUE(Drain());
    readview::ApplyBookSizeToMainWindow("pocket book");
    // The toolkit's own width for the menu bar may come a moment later.
    ASSERT_TRUE(wintest::SettleWindow(form));
    const readview::BookSizeTables& t = readview::BookSizes();
    const wxSize book = form->GetSize();
    EXPECT_EQ(book.y, static_cast<int>(t.WindowHeights[2]));
    EXPECT_GE(book.x, static_cast<int>(t.WindowWidths[2]));
    EXPECT_LT(book.x, 900);
    EXPECT_EQ(form->GetPosition(), wxPoint(0, 0));
    EXPECT_FALSE(form->IsMaximized());
    EXPECT_EQ(readview::MainWindowBookSize(), book.x == t.WindowWidths[2] ? "pocket book" : "user");

    readview::ApplyBookSizeToMainWindow("Pocket Book");
    readview::ApplyBookSizeToMainWindow("letter");
    ASSERT_TRUE(wintest::SettleWindow(form));
    EXPECT_EQ(form->GetSize(), book);
    EXPECT_EQ(form->GetPosition(), wxPoint(0, 0));
    EXPECT_TRUE(boxes.Seen.empty());
}

}  // namespace
