/*
 * Computes where the controls of the notes and links window stand, as rectangles keyed by control
 * name. DesignLayout gives the starting table; ArrangeControls takes the last table and the size
 * change since then and returns a new one, leaving its input as it was. The steps add up, so the
 * caller feeds each result into the next call; a total change applied to an already changed table
 * would count twice.
 */
#include "notes/NotesLayout.h"

#include <algorithm>

namespace notes {

const NotesLayoutTable& DesignLayout() {
    static const NotesLayoutTable table = {
        {"FrName", {20, -90, 4520, 525}},
        {"NameL", {50, 75, 850, 285}},
        {"NameT", {510, 75, 1210, 285}},
        {"HrefL", {1720, 75, 850, 285}},
        {"HrefT", {2050, 75, 1210, 285}},
        {"TypeT", {3290, 75, 850, 285}},
        {"AnchorTypeT", {3660, 75, 810, 285}},
        {"SetNewAttributesB", {5190, 60, 375, 345}},
        {"ButFocusB", {7320, 90, 405, 315}},
        {"FrBmark", {0, 450, 2250, 3135}},
        {"BookmarksL", {70, 690, 1650, 2190}},
        {"BookmarksPageL", {1710, 690, 990, 2190}},
        {"AddBookmarkB", {70, 2910, 530, 285}},
        {"RemoveBookmarkB", {620, 2910, 680, 285}},
        {"ClearAllBookmarksB", {1320, 2910, 880, 285}},
        {"Check1", {40, 3240, 795, 285}},
        {"TotBookmarksT", {420, 3240, 550, 285}},
        {"BmkSelL", {980, 3240, 945, 285}},
        {"BmkSelT", {1650, 3240, 550, 285}},
        {"FrLink", {2280, 450, 2250, 3135}},
        {"LinksL", {2350, 690, 1650, 2190}},
        {"LinksPageL", {3980, 690, 990, 2190}},
        {"AddLinkB", {2350, 2910, 530, 285}},
        {"RemoveLinkB", {2890, 2910, 680, 285}},
        {"ClearAllLinksB", {3600, 2910, 880, 285}},
        {"Check2", {2330, 3240, 855, 285}},
        {"TotLinksT", {2700, 3240, 550, 285}},
        {"LnkSelL", {3260, 3240, 945, 285}},
        {"LnkSelT", {3930, 3240, 550, 285}},
        {"FrShowOnLoad", {0, 3510, 4530, 525}},
        {"ShowOnLoadLab", {40, 3670, 1240, 285}},
        {"ShowOnLoadL", {490, 3660, 1600, 315}},
        {"RefreshB", {2160, 3660, 650, 315}},
        {"AutoAddB", {2900, 3660, 800, 315}},
        {"Help", {3900, 3660, 570, 315}},
    };
    return table;
}

// Each side is raised on its own: 5000 x 3000 with a minimum of 4600 x 4400 gives 5000 x 4400.
TwipsSize SnapToMinimum(TwipsSize size, TwipsSize minimum) {
    return {std::max(size.Width, minimum.Width), std::max(size.Height, minimum.Height)};
}

namespace {

// These names are looked up with operator[], which adds an empty rectangle for an unknown key, so
// each must match the table's spelling exactly.
const char* const BottomRowControls[] = {"AddBookmarkB",
                                         "RemoveBookmarkB",
                                         "ClearAllBookmarksB",
                                         "AddLinkB",
                                         "RemoveLinkB",
                                         "ClearAllLinksB",
                                         "Check1",
                                         "TotBookmarksT",
                                         "BmkSelL",
                                         "BmkSelT",
                                         "Check2",
                                         "TotLinksT",
                                         "LnkSelL",
                                         "LnkSelT",
                                         "FrShowOnLoad",
                                         "ShowOnLoadLab",
                                         "ShowOnLoadL",
                                         "RefreshB",
                                         "AutoAddB",
                                         "Help"};
const char* const ListColumnControls[] = {"FrBmark", "BookmarksL", "BookmarksPageL",
                                          "FrLink",  "LinksL",     "LinksPageL"};

// Controls on one line move and widen so that their gaps hold. From the design table with dW =
// 300, NameT grows from 1210 to 1360 and ends at 1870, just where HrefL now starts; HrefT ends at
// 3560 and TypeT starts at 3590, 30 twips apart as before.
void ArrangeWidths(NotesLayoutTable& t, double dW) {
    const double half = dW / 2;
    t["SetNewAttributesB"].Left += dW;
    t["ButFocusB"].Left += dW;
    t["NameT"].Width += half;
    t["HrefL"].Left += half;
    t["HrefT"].Left += half;
    t["HrefT"].Width += half;
    t["TypeT"].Left += dW;
    t["AnchorTypeT"].Left += dW;
    t["FrName"].Width += dW;
    t["BookmarksL"].Width += half;
    t["FrBmark"].Width += half;
    // The page column keeps its width and follows the right edge of the list beside it.
    t["BookmarksPageL"].Left += half;
    for (const char* name : {"LinksL", "FrLink"}) {
        t[name].Left += half;
        t[name].Width += half;
    }
    for (const char* name :
         {"AddLinkB", "RemoveLinkB", "ClearAllLinksB", "Check2", "TotLinksT", "LnkSelL", "LnkSelT"})
        t[name].Left += half;
    t["FrShowOnLoad"].Width += dW;
    t["Help"].Left += dW;
}

}  // namespace

NotesLayoutTable ArrangeControls(const NotesLayoutTable& laidOut, double dW, double dH,
                                 double twipsPerPixelX) {
    NotesLayoutTable t = laidOut;
    ArrangeWidths(t, dW);
    // Read after ArrangeWidths, since the page column is set from the list's new edge: from the
    // design table with dW = 300 and 15 twips per pixel, the list ends at 2500 + 1800 = 4300 and
    // the column starts at 4270.
    const TwipsRect& links = t["LinksL"];
    t["LinksPageL"].Left = links.Left + links.Width - 2 * twipsPerPixelX;
    // With dH = 200 BookmarksL ends at 3080 instead of 2880 and AddBookmarkB moves from 2910 to
    // 3110, so the row stays 30 twips below the list.
    for (const char* name : BottomRowControls) t[name].Top += dH;
    for (const char* name : ListColumnControls) t[name].Height += dH;
    return t;
}

}  // namespace notes
