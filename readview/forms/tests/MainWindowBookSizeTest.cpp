// A book-size preset put onto the program's main window of the real start-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "readview/BookSizes.h"
#include "readview/forms/MainWindowBookSize.h"

namespace {

using namespace programstart;

class MainWindowBookSize : public ProgramStart {
  protected:
    // The toolkit keeps a window as wide as its menu bar at least.
    int NarrowestWidth(int height) {
        if (form->GetSize().y == height) ++height;
        form->SetSize(300, 200, 1, height);
        Pump([&] { return form->GetSize().y == height; });
        return form->GetSize().x;
    }
};

TEST_F(MainWindowBookSize, APresetSizesTheWindowAtTheTopLeft) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready() && Settle());
    readview::InitBookSizeTables();
    const readview::BookSizeTables& t = readview::BookSizes();
    const int height = static_cast<int>(t.WindowHeights[2]);
    const wxSize book(std::max(static_cast<int>(t.WindowWidths[2]), NarrowestWidth(height + 40)),
                      height);
    readview::ApplyBookSizeToMainWindow("pocket book");
    ASSERT_TRUE(Pump([&] { return form->GetSize() == book && form->GetPosition() == wxPoint(); }))
        << form->GetSize().x << "x" << form->GetSize().y << " at " << form->GetPosition().x;
    EXPECT_FALSE(form->IsMaximized());
    if (book.x == t.WindowWidths[2]) EXPECT_EQ(readview::MainWindowBookSize(), "pocket book");

    readview::ApplyBookSizeToMainWindow("Pocket Book");
    readview::ApplyBookSizeToMainWindow("letter");
    ASSERT_TRUE(Drain());
    EXPECT_EQ(form->GetSize(), book);
    EXPECT_EQ(form->GetPosition(), wxPoint());
    EXPECT_TRUE(boxes.Seen.empty());
}

}  // namespace
