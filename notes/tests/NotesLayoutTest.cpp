/*
 * Checks how the notes window's controls are placed when the window grows, and how a size that is
 * too small is raised. Rectangles are in twips, and the arranged table is compared by control name
 * with the design table it was made from.
 */
#include <gtest/gtest.h>

#include "notes/NotesLayout.h"

namespace {

using notes::TwipsRect;

TwipsRect Moved(TwipsRect r, double dLeft, double dTop, double dWidth, double dHeight) {
    return {r.Left + dLeft, r.Top + dTop, r.Width + dWidth, r.Height + dHeight};
}

TEST(NotesWindowLayout, WiderAndHigherSharesTheGainBetweenTheGroups) {
    const notes::NotesLayoutTable& d = notes::DesignLayout();
    // The window gains 600 in width and 1000 in height, at 15 twips a pixel. The width is halved:
    // the left list widens by 300, the right list moves by 300 and widens by 300, so its right
    // edge moves the full 600.
    const notes::NotesLayoutTable t = notes::ArrangeControls(d, 600, 1000, 15);
    struct Change {
        const char* Name;
        double Left, Top, Width, Height;
    };
    const Change changes[] = {
        {"BookmarksL", 0, 0, 300, 1000},
        {"FrBmark", 0, 0, 300, 1000},
        {"BookmarksPageL", 300, 0, 0, 1000},
        {"LinksL", 300, 0, 300, 1000},
        {"FrLink", 300, 0, 300, 1000},
        {"AddLinkB", 300, 1000, 0, 0},
        {"LnkSelT", 300, 1000, 0, 0},
        {"AddBookmarkB", 0, 1000, 0, 0},
        {"ShowOnLoadL", 0, 1000, 0, 0},
        {"FrShowOnLoad", 0, 1000, 600, 0},
        {"Help", 600, 1000, 0, 0},
        {"NameT", 0, 0, 300, 0},
        {"HrefT", 300, 0, 300, 0},
        {"AnchorTypeT", 600, 0, 0, 0},
        {"FrName", 0, 0, 600, 0},
        {"SetNewAttributesB", 600, 0, 0, 0},
    };
    for (const Change& c : changes)
        EXPECT_EQ(t.at(c.Name), Moved(d.at(c.Name), c.Left, c.Top, c.Width, c.Height)) << c.Name;
    // The links' page column stands 2 pixels inside its list's right edge.
    const TwipsRect& links = t.at("LinksL");
    // The 30 is 2 pixels x 15 twips.
    EXPECT_EQ(t.at("LinksPageL").Left, links.Left + links.Width - 30);
}

TEST(NotesWindowLayout, NoChangeKeepsTheDesignAndSmallerSnapsBack) {
    const notes::NotesLayoutTable& d = notes::DesignLayout();
    const notes::NotesLayoutTable t = notes::ArrangeControls(d, 0, 0, 15);
    EXPECT_EQ(t.at("BookmarksL"), d.at("BookmarksL"));
    EXPECT_EQ(t.at("Help"), d.at("Help"));
    // Width and height are judged apart: 4000 is under 4700 and is raised, 5000 is over 4500 and
    // stays.
    const notes::TwipsSize s = notes::SnapToMinimum({4000, 5000}, {4700, 4500});
    EXPECT_EQ(s.Width, 4700);
    EXPECT_EQ(s.Height, 5000);
}

}  // namespace
