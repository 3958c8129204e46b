/*
 * Checks how the zoom box's text is stepped, applied and reset, where each call rewrites the
 * string it is given. Stepping is tested on the string alone; applying and resetting run on a
 * loaded book, where settings and window must show the level in the box.
 */
#include <gtest/gtest.h>

#include <string>

#include "readview/ZoomDialog.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using namespace readviewtest;

TEST(ZoomDialog, ArrowsStepWithinOneToFour) {
    struct Case {
        const char* Box;
        bool Up, Moves;
        const char* After;
    };
    // A step moves by one even from outside the range: 9 goes down to 8, not to 4. At 4 and 1 an
    // outward step is refused.
    const Case cases[] = {
        {"4", true, false, "4"}, {"4", false, true, "3"}, {"1", false, false, "1"},
        {"0", true, true, "1"},  {"9", false, true, "8"}, {"abc", true, true, "1"},
    };
    for (const Case& c : cases) {
        std::string box = c.Box;
        EXPECT_EQ(readview::StepZoom(box, c.Up), c.Moves) << c.Box;
        EXPECT_EQ(box, c.After) << c.Box;
    }
}

class ZoomApply : public ReadingTest {
  protected:
    void SetUp() override {
        ReadingTest::SetUp();
        Load(LinesBook(10));
    }
};

TEST_F(ZoomApply, ApplyClampsAndSetsOnlyTheCurrentModesLevel) {
    struct Case {
        const char* Box;
        int Level;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The last case leaves the
    // editor at 4, which the final check relies on.
    for (const Case& c : {Case{"7", 4}, Case{"0", 1}, Case{"abc", 1}, Case{"", 1}, Case{"2.5", 2},
                          Case{"3.5", 4}}) {
        std::string box = c.Box;
        readview::ApplyZoom(box);
        EXPECT_EQ(box, std::to_string(c.Level)) << c.Box;
        EXPECT_EQ(core::Settings().EditStyle.Zoom, c.Level) << c.Box;
        EXPECT_EQ(window.Zoom, c.Level) << c.Box;
    }
    core::Settings().EditorModeFlag = false;
    std::string box = "3";
    readview::ApplyZoom(box);
    EXPECT_EQ(core::Settings().ReadStyle.Zoom, 3);
    EXPECT_EQ(core::Settings().EditStyle.Zoom, 4);  // the editor's stays
}

TEST_F(ZoomApply, DefaultRestoresTheModesLookAtOnce) {
    core::SettingsState& s = core::Settings();
    s.EditStyle = {4, "112233", "445566", "Arial", "large", "bold"};
    std::string box = "4";
    readview::DefaultZoom(box);
    EXPECT_EQ(s.EditStyle, s.EditStyleDefault);
    EXPECT_EQ(box, "1");
    EXPECT_EQ(window.Zoom, 1);
    EXPECT_EQ(doc.Body()->GetStyle().Get("fontWeight"), "normal");
    // In the reader the box shows the reader's own level, the one applied.
    s.EditorModeFlag = false;
    // Level 4 differs from the reader's default 2, so the reset has something to change.
    s.ReadStyle.Zoom = 4;
    readview::DefaultZoom(box);
    EXPECT_EQ(box, "2");
    EXPECT_EQ(window.Zoom, 2);
}

}  // namespace
