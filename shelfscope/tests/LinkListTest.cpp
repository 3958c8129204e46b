// The library and search-engine lists: their files, the links the browser
// may add, and the drag and rename arithmetic of their windows.
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "shelfscope/LinkList.h"

using namespace shelfscope;

namespace {

// GoogleTest builds a new fixture for each test, so no list file is left over from another one.
// program must stay declared above file, whose initializer uses it.
struct LinkLists : ::testing::Test {
    core::TempProgramFolder program;
    std::string file = program / "Libraries.dat";
};

TEST_F(LinkLists, SavedBytesAndTheTwoTrimmingRules) {
    EXPECT_EQ(LinkListText({{"A", "B"}}, LinkListKind::Libraries), "A\r\nB\r\n");
    // A lone CR ends a line too, so the pairs are the two padded lines, an empty title with the
    // lost address, x with its address, and a title with no address. Libraries keep a title's
    // blanks, trim the address, blank the address under an empty title and drop the odd line.
    ASSERT_TRUE(core::WriteWholeFile(
        file,
        "  Blanks kept  \r\n  http://a.example.org/  \r\n\r\nhttp://lost.example.org/\r"
        "x\r\nhttp://x.example.org/\r\nodd line"));
    const std::vector<LinkEntry> libraries = LoadLinkList(file, LinkListKind::Libraries);
    EXPECT_EQ(libraries, (std::vector<LinkEntry>{{"  Blanks kept  ", "http://a.example.org/"},
                                                 {"", ""},
                                                 {"x", "http://x.example.org/"}}));
    // Search engines also trim the title, and the empty pair and the pair titled x are left out.
    // The next test loads the x pair alone and loses it too, so its place after the gap is not the
    // reason.
    EXPECT_EQ(LoadLinkList(file, LinkListKind::SearchEngines),
              (std::vector<LinkEntry>{{"Blanks kept", "http://a.example.org/"}}));
    ASSERT_TRUE(SaveLinkList(file, libraries, LinkListKind::Libraries));
    EXPECT_EQ(core::ReadWholeFile(file),
              "  Blanks kept  \r\nhttp://a.example.org/\r\n\r\n\r\nx\r\nhttp://x.example.org/\r\n");
    EXPECT_EQ(LinkListText({{" Engine ", " http://e.org "}}, LinkListKind::SearchEngines),
              "Engine\r\nhttp://e.org\r\n");
}

TEST_F(LinkLists, MissingOrEmptyFilesGiveOneEmptyEntry) {
    EXPECT_EQ(LoadLinkList(file, LinkListKind::Libraries), (std::vector<LinkEntry>{{}}));
    ASSERT_TRUE(core::WriteWholeFile(file, "x\r\nhttp://x.example.org/\r\n"));
    EXPECT_EQ(LoadLinkList(file, LinkListKind::SearchEngines), (std::vector<LinkEntry>{{}}));
}

TEST(LinkListAdd, RefusedLinks) {
    struct Case {
        const char* title;
        const char* url;
        bool accepted;
    };
    // The title counts as well as the address: the error page is refused although its address is
    // plain http.
    for (const Case& c :
         {Case{"Library", "http://lib.example.org/", true},
          Case{"Secure", "https://lib.example.org/", true},
          Case{"Files", "ftp://files.example.org/", true},
          Case{"Cannot find server - error", "http://x.example.org/", false},
          Case{"Start", "file:///p/ShelfscopeBlank.htm", false}, Case{"Empty", "", false}})
        EXPECT_EQ(AcceptableLink(c.title, c.url), c.accepted) << c.title;
}

TEST(LinkListDrag, RowsFromThePointerAndTheFirstVisibleRow) {
    struct Case {
        int topIndex, count;
        std::vector<double> moves;
        std::optional<std::pair<int, int>> move;
    };
    // The target is (y - 3.7) / 15 rounded to the nearest row, plus topIndex, held within 0 and
    // count - 1. The last move before the release decides: 30 alone would give row 2, but 64
    // follows and gives 4.
    const std::vector<Case> cases = {
        {0, 5, {30, 64}, std::make_pair(1, 4)},  // 60.3 / 15 = 4.02
        {10, 30, {20}, std::make_pair(1, 11)},   // 16.3 / 15 = 1.09
        {0, 5, {11}, std::make_pair(1, 0)},      // 0.49
        {0, 5, {12}, std::nullopt},              // 0.55: row 1, where it is
        {0, 5, {}, std::nullopt},                // a click without a move
        {0, 5, {400}, std::make_pair(1, 4)},     // beyond the last row
        {0, 5, {-40}, std::make_pair(1, 0)},     // above the first
    };
    for (const Case& c : cases) {
        LinkDrag drag;
        drag.Press(1, true);
        for (double y : c.moves) drag.Move(y);
        EXPECT_EQ(drag.Release(c.topIndex, c.count), c.move);
    }
    LinkDrag unselected;
    unselected.Press(1, false);
    unselected.Move(64);
    EXPECT_EQ(unselected.Release(0, 5), std::nullopt);
}

TEST(LinkListDrag, MovesAndTheRenameBox) {
    std::vector<LinkEntry> e = {{"0", "u0"}, {"1", "u1"}, {"2", "u2"}, {"3", "u3"}, {"4", "u4"}};
    // The second index is the entry's final place: 1 to 4 gives 0, 2, 3, 4, 1, and 4 to 0 then
    // gives 1, 0, 2, 3, 4.
    MoveLinkEntry(e, 1, 4);
    EXPECT_EQ(e[4], (LinkEntry{"1", "u1"}));
    EXPECT_EQ(e[1], (LinkEntry{"2", "u2"}));
    MoveLinkEntry(e, 4, 0);
    EXPECT_EQ(e[0], (LinkEntry{"1", "u1"}));
    EXPECT_EQ(e[1], (LinkEntry{"0", "u0"}));

    BoxPlace few = RenameBoxPlace(2, 0, 5, 5, 234, 409);
    EXPECT_EQ(few.left, 7);
    EXPECT_EQ(few.top, 34);
    EXPECT_EQ(few.width, 230);
    // Row 12 under first visible row 10 lies two rows down, like row 2 above, so the top is 34
    // again; with 40 entries instead of 5 the box is 16 narrower.
    BoxPlace many = RenameBoxPlace(12, 10, 40, 5, 234, 409);
    EXPECT_EQ(many.top, 34);
    EXPECT_EQ(many.width, 214);
}

}  // namespace
