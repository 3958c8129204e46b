// The reading view's windows as a person first sees them, opened through the
// program's real start-up and menus: nothing cut, overlapping, off-screen or
// too small to read.
#include <gtest/gtest.h>

#include <functional>

#include "mainwin/Commands.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/wintest/ReadableWindow.h"
#include "readview/forms/AutoScrollF.h"
#include "readview/forms/ReaderPreferencesF.h"
#include "readview/forms/UserSizeF.h"
#include "readview/forms/ZoomF.h"

namespace {

using namespace programstart;

class ReadableWindows : public ProgramStart {
  protected:
    void ExpectReadable(const char* menuItem, const char* command,
                        const std::function<wxTopLevelWindow*()>& current) {
        Start({Book("story.html0", SmallBook)});
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(menuItem ? ChooseMenuItem(menuItem) : mainwin::RunCommand({command}));
        ASSERT_TRUE(Pump([&] { return current() && current()->IsShown(); }));
        wintest::ToolkitWarnings warnings;
        wintest::SettleWindow(current());
        EXPECT_TRUE(wintest::Readable(current()));
        EXPECT_TRUE(warnings.Seen().empty());
    }
};

TEST_F(ReadableWindows, ZoomF) {
    ExpectReadable("MnSetZoom", nullptr, [] { return readview::ZoomF::Current(); });
}

// Opened by the reader menu's "autoscroll".
TEST_F(ReadableWindows, AutoScrollF) {
    ExpectReadable(nullptr, "ShowAutoScrollWindow",
                   [] { return readview::AutoScrollF::Current(); });
}

// Opened by the reader menu's "reader preferences".
TEST_F(ReadableWindows, ReaderPreferencesF) {
    ExpectReadable(nullptr, "ReaderPreferencesF",
                   [] { return readview::ReaderPreferencesF::Current(); });
}

// Modal over the reader preferences; shown here without its loop.
TEST_F(ReadableWindows, UserSizeF) {
    Start({Book("story.html0", SmallBook)});
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(mainwin::RunCommand({"ReaderPreferencesF"}));
    readview::ReaderPreferencesF* preferences = readview::ReaderPreferencesF::Current();
    ASSERT_NE(preferences, nullptr);
    auto* size = new readview::UserSizeF(preferences, preferences->MainFrame());
    size->Show();
    wintest::ToolkitWarnings warnings;
    wintest::SettleWindow(size);
    EXPECT_TRUE(wintest::Readable(size));
    EXPECT_TRUE(warnings.Seen().empty());
    size->Destroy();
}

}  // namespace
