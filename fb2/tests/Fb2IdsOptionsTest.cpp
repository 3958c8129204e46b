/*
 * Checks the forms of document ids and the rules behind the export options. The tick functions
 * change an OptionBoxes in place and switch off whatever the new tick rules out; StoreOptions and
 * OptionsFromSettings carry the boxes out and back. Most of them live in the settings, but
 * ImportId belongs to the fb2 state of the run. These tests have no fixture, so the one that
 * stores options has to clean up after itself. Kept ids, dropped files and window placement are
 * checked through functions that just return a result.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/SettingsStore.h"
#include "fb2/Fb2Ids.h"
#include "fb2/Fb2Options.h"
#include "fb2/Fb2State.h"

namespace {

TEST(Fb2Ids, GuidFallbackAndPrefix) {
    // The empty first argument makes the function build an id of its own from the given groups.
    const std::string fallback = fb2::MakeFb2DocumentIdFrom("", "FC-", fb2::DocumentIdGroups);
    ASSERT_EQ(fallback.rfind("FC-", 0), 0u);
    // 3 for the prefix, then 5 + 14 × 5 + 8 = 83: a group of five, fourteen groups of four with
    // their dashes, and a dash with seven.
    EXPECT_EQ(fallback.size(), 3u + 83u);
    EXPECT_TRUE(std::regex_match(fallback.substr(3),
                                 std::regex("^[0-9A-Z]{5}(-[0-9A-Z]{4}){14}-[0-9A-Z]{7}$")))
        << fallback;

    const std::string bare = fb2::MakeFb2DocumentId("");
    // Hexadecimal digits only, unlike the fallback, which uses letters up to Z.
    EXPECT_TRUE(std::regex_match(bare, std::regex("^[0-9A-F]{6}(-[0-9A-F]{4}){5}-[0-9A-F]{6}$")))
        << bare;
    const std::string first = fb2::MakeFb2DocumentId("Lib-");
    const std::string second = fb2::MakeFb2DocumentId("Lib-");
    EXPECT_EQ(first.rfind("Lib-", 0), 0u);
    // 4 for the prefix, then 6 + 5 × 5 + 7 = 38 for the groups with their dashes.
    EXPECT_EQ(first.size(), 4u + 38u);
    EXPECT_NE(first, second);
}

TEST(Fb2Options, FirstStartDefaults) {
    const fb2::OptionBoxes boxes;
    EXPECT_EQ(boxes.ImportDescription, 1);
    for (int state : {boxes.BookForLibrary, boxes.ImportId, boxes.LatinFileName,
                      boxes.KeepPictureSizes, boxes.MultiEmptyLines, boxes.RemoveEmptyLines,
                      boxes.RemoveLineEnds, boxes.ZipFile, boxes.Utf8Output})
        EXPECT_EQ(state, 0);
    EXPECT_EQ(boxes.DashesLength, "short");
    EXPECT_EQ(boxes.IdStart, "FC-");
}

// "import id" is kept for the program run, not in the settings: a new run
// starts without it.
TEST(Fb2Options, ImportIdLivesForTheRunOnly) {
    fb2::OptionBoxes boxes;
    boxes.ImportId = 1;
    fb2::StoreOptions(boxes);
    EXPECT_EQ(fb2::OptionsFromSettings().ImportId, 1);
    // The settings are put back after the reset, so the 0 read at the end shows that ImportId was
    // not among them.
    const core::SettingsState stored = core::Settings();
    fb2::ResetFb2State();  // what a new program run starts with
    core::Settings() = stored;
    EXPECT_EQ(fb2::OptionsFromSettings().ImportId, 0);
    core::ResetSettings();
}

TEST(Fb2Options, EmptyLineOptionsExcludeEachOther) {
    fb2::OptionBoxes boxes;
    fb2::TickRemoveEmptyLines(boxes, 1);
    fb2::TickMultiEmptyLines(boxes, 1);
    EXPECT_EQ(boxes.MultiEmptyLines, 1);
    EXPECT_EQ(boxes.RemoveEmptyLines, 0);
    fb2::TickRemoveEmptyLines(boxes, 1);
    EXPECT_EQ(boxes.RemoveEmptyLines, 1);
    EXPECT_EQ(boxes.MultiEmptyLines, 0);
    // Clearing one option does not tick the other; both may be off.
    fb2::TickRemoveEmptyLines(boxes, 0);
    EXPECT_EQ(boxes.MultiEmptyLines, 0);
}

TEST(Fb2Options, ImportIdFollowsImportDescription) {
    struct Case {
        int ImportDescription;
        int Tick;
        int ImportIdAfter;
        fb2::IdAction Action;
    };
    // The id can be imported only along with the description: without that, the tick is refused
    // and no id changes. Otherwise ticking asks for the kept id and unticking for a new one.
    const Case cases[] = {
        {0, 1, 0, fb2::IdAction::None},
        {1, 1, 1, fb2::IdAction::KeptId},
        {1, 0, 0, fb2::IdAction::NewId},
    };
    for (const Case& c : cases) {
        fb2::OptionBoxes boxes;
        boxes.ImportDescription = c.ImportDescription;
        EXPECT_EQ(fb2::TickImportId(boxes, c.Tick), c.Action);
        EXPECT_EQ(boxes.ImportId, c.ImportIdAfter);
    }
    fb2::OptionBoxes boxes;
    fb2::TickImportId(boxes, 1);
    // Giving up the description takes the id tick with it.
    fb2::TickImportDescription(boxes, 0);
    EXPECT_EQ(boxes.ImportId, 0);
}

TEST(Fb2Options, KeptDescriptionId) {
    const std::string kept =
        "<description><document-info><id> ABC-123 </id></document-info></description>";
    // Three outcomes: the description's own id, trimmed; the new id when its id is blank; and no
    // value when there is no description.
    EXPECT_EQ(fb2::KeptDescriptionId(kept, "NEW"), std::optional<std::string>("ABC-123"));
    EXPECT_EQ(fb2::KeptDescriptionId("<description><id>  </id></description>", "NEW"),
              std::optional<std::string>("NEW"));
    EXPECT_EQ(fb2::KeptDescriptionId("", "NEW"), std::nullopt);
    // Only the last ending is cut, so the dot inside "My.Book" survives.
    EXPECT_EQ(fb2::KeptDescriptionPath("C:\\tmp\\book", "C:\\home\\u\\My.Book.fb2"),
              "C:\\tmp\\book\\My.BookDescription.fb2");
}

TEST(Fb2Options, OnlyFb2FilesAreDroppedAsDescriptions) {
    for (const char* path : {"/b/X.FB2", "/b/x.fb2", "/b/x.Fb2"})
        EXPECT_TRUE(fb2::IsDroppableDescription(path));
    // The ending must be the last one and have its dot; letter case does not matter.
    for (const char* path : {"/b/x.xml", "/b/x.fb2.zip", "/b/fb2"})
        EXPECT_FALSE(fb2::IsDroppableDescription(path));
}

TEST(Fb2Options, PlacementBesideOrOnTheMainWindow) {
    const fb2::WindowRect window{0, 0, 6000, 5000};
    const fb2::WindowRect narrowMain{0, 300, 8000, 9000};
    // The main window ends at 0 + 8000, and 8000 + 6000 = 14000 fits within 19200, so the window
    // goes beside it at the same top.
    const fb2::WindowRect placed = fb2::PlaceBesideMainWindow(narrowMain, window, 19200);
    EXPECT_EQ(placed.Left, 8000);
    EXPECT_EQ(placed.Top, 300);
    const fb2::WindowRect wideMain{400, 200, 15000, 9000};
    // Here 400 + 15000 + 6000 = 21400 exceeds 19200, so the window is laid on the main window's
    // corner and keeps its own width.
    const fb2::WindowRect corner = fb2::PlaceBesideMainWindow(wideMain, window, 19200);
    EXPECT_EQ(corner.Left, 400);
    EXPECT_EQ(corner.Top, 200);
    EXPECT_EQ(corner.Width, 6000);
}

}  // namespace
