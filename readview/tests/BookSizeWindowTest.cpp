/*
 * Drives ApplyBookSize and BookSizeShown against a recording window, so no real one is opened. The
 * fixture writes fixed screen measures into the shared globals before each test and resets them
 * afterwards. The tests then compare the calls made, the size left behind and the name read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalDefinitions.h"
#include "readview/BookSizeWindow.h"

namespace {

class RecordedWindow : public readview::SizedWindow {
  public:
    bool Maximised = false;
    int Left = 50, Top = 60, Width = 700, Height = 500;
    std::vector<std::string> Calls;

    bool IsMaximised() override { return Maximised; }
    void Maximise() override {
        Calls.push_back("maximise");
        Maximised = true;
    }
    void Restore() override {
        Calls.push_back("restore");
        Maximised = false;
    }
    void Place(int left, int top, int width, int height) override {
        Calls.push_back("place");
        Left = left, Top = top, Width = width, Height = height;
    }
    int OuterWidth() override { return Width; }
    int OuterHeight() override { return Height; }
};

class BookSizeWindow : public ::testing::Test {
  protected:
    // Edges of 2, frames of 4, a caption of 18 pixels.
    void SetUp() override {
        core::GlobalDefinitions& g = core::Globals();
        g.ScreenWidthPixels = 1024, g.ScreenHeightPixels = 768;
        g.EdgeWidth = g.EdgeHeight = 2;
        g.FrameWidth = g.FrameHeight = 4;
        g.CaptionHeight = 18;
    }
    void TearDown() override { core::ResetGlobals(); }
    RecordedWindow window;
};

// Edges and frames add 2 * (2 + 4) = 12 pixels each way and the caption 18 more in height, so a
// page of 320 by 500 needs a window of 332 by 530.
TEST_F(BookSizeWindow, APresetTurnsAMaximisedWindowIntoABookAtTheTopLeft) {
    window.Maximised = true;
    readview::ApplyBookSize(window, "pocket book");
    // The order counts: the window must leave the maximised state before it is placed.
    EXPECT_EQ(window.Calls, (std::vector<std::string>{"restore", "place"}));
    EXPECT_FALSE(window.Maximised);
    EXPECT_EQ(window.Left, 0);
    EXPECT_EQ(window.Top, 0);
    EXPECT_EQ(window.Width, 332);
    EXPECT_EQ(window.Height, 530);
    EXPECT_EQ(readview::BookSizeShown(window), "pocket book");
}

TEST_F(BookSizeWindow, FullScreenMaximises) {
    readview::ApplyBookSize(window, "full screen");
    EXPECT_EQ(window.Calls, std::vector<std::string>{"maximise"});
    EXPECT_EQ(readview::BookSizeShown(window), "full screen");
}

TEST_F(BookSizeWindow, AnUnknownOrOtherwiseCapitalisedNameChangesNothing) {
    for (const bool maximised : {false, true}) {
        for (const char* name : {"Pocket Book", "letter", ""}) {
            window.Maximised = maximised;
            readview::ApplyBookSize(window, name);
            // Calls is not cleared between rounds, so it must stay empty through all six.
            EXPECT_TRUE(window.Calls.empty()) << name;
            EXPECT_EQ(window.Maximised, maximised);
        }
    }
    EXPECT_EQ(window.Width, 700);
    // The last round left the window maximised, which would be shown as "full screen"; 700 by 500
    // matches no preset.
    window.Maximised = false;
    EXPECT_EQ(readview::BookSizeShown(window), "user");
}

TEST_F(BookSizeWindow, TheScreenMeasuresOfNowCount) {
    readview::ApplyBookSize(window, "standard book");
    EXPECT_EQ(window.Width, 442);
    // Twelve pixels more caption give a height of 692 instead of 680, so the measures must be read
    // at each call.
    core::Globals().CaptionHeight = 30;
    readview::ApplyBookSize(window, "standard book");
    EXPECT_EQ(window.Height, 692);
}

}  // namespace
