/*
 * Checks the main window's wait window from its appearance to its removal. Each test starts the
 * program with one small book, waits until it is ready and has the form put the window up. Both
 * reach it through SpellInfoF::Instance(), which must be null right after the second
 * ShowWaitWindow call, before more events run.
 */
#include <gtest/gtest.h>

#include "convert/forms/SpellCheckF.h"
#include "convert/forms/SpellInfoF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class WaitWindow : public ProgramStart {};

TEST_F(WaitWindow, ShowsItsTextAndGoes) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    form->ShowWaitWindow("Saving", "...saving file and settings...");
    convert::SpellInfoF* info = convert::SpellInfoF::Instance();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsShown());
    form->ShowWaitWindow("", "");
    EXPECT_EQ(convert::SpellInfoF::Instance(), nullptr);
    Drain();
    EXPECT_TRUE(form->IsShown());
    EXPECT_TRUE(boxes.Seen.empty());
}

TEST_F(WaitWindow, WaitWindowStandsCentredOverTheMainWindow) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    form->Move(40, 30);
    // The window stands where the server put it.
    Drain();
    form->ShowWaitWindow("Saving", "...saving file and settings...");
    convert::SpellInfoF* info = convert::SpellInfoF::Instance();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::string(info->SpellReport->GetLabel().utf8_str()),
              "...saving file and settings...");
    const wxRect main = form->GetRect(), own = info->GetRect();
    // Halving whole pixels drops fractions, hence the slack of 2: a main window at x 40, 801 wide,
    // has its centre at 440, so 438 to 442 pass.
    EXPECT_NEAR(own.x + own.width / 2, main.x + main.width / 2, 2);
    EXPECT_NEAR(own.y + own.height / 2, main.y + main.height / 2, 2);
    form->ShowWaitWindow("", "");
    EXPECT_EQ(convert::SpellInfoF::Instance(), nullptr);
}

}  // namespace
