#include <gtest/gtest.h>

#include "bookdoc/CoverThumbnail.h"

namespace {

// The panel at its first size, in twips: thumbnail 1545 x 2235 at left 90,
// "browse" at 90, "remove" 765 wide at 870 (a button row of 1545).
bookdoc::ThumbnailRecord FirstPanel() {
    bookdoc::ThumbnailRecord r;
    r.PreviewLeft = 90;
    r.PreviewWidth = 1545;
    r.PreviewHeight = 2235;
    r.BrowseLeft = 90;
    r.RemoveLeft = 870;
    r.RemoveWidth = 765;
    r.HintWidth = 1125;
    return r;
}

// Pictures at 15 twips a pixel, each on a fresh panel or after the one before.
TEST(CoverThumbnail, FollowsThePicture) {
    const bookdoc::ThumbnailRecord r = FirstPanel();
    const bookdoc::ThumbnailLayout fresh = bookdoc::EmptyThumbnailLayout(r);
    struct Case {
        const char* name;
        int width, height;  // pixels
        bool afterWide;     // after a 100 x 50 picture
        float left, thumbWidth, thumbHeight, browse, remove;
    } cases[] = {
        {"wide, cut to 1700", 100, 50, false, 90, 1700, 850, 90, 1025},
        {"narrow, raised to 300 and centred", 50, 400, false, 712.5f, 300, 2400, 90, 870},
        {"the buttons follow", 300, 400, false, 90, 1676.25f, 2235, 90, 1001.25f},
        {"from the height the last one left", 300, 400, true, 543.75f, 637.5f, 850, 90, 870},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bookdoc::ThumbnailLayout start = fresh;
        if (c.afterWide) start = bookdoc::ArrangeCoverThumbnail(r, fresh, 1500, 750);
        const bookdoc::ThumbnailLayout l =
            bookdoc::ArrangeCoverThumbnail(r, start, c.width * 15.0f, c.height * 15.0f);
        EXPECT_FLOAT_EQ(l.PreviewLeft, c.left);
        EXPECT_FLOAT_EQ(l.PreviewWidth, c.thumbWidth);
        EXPECT_FLOAT_EQ(l.PreviewHeight, c.thumbHeight);
        EXPECT_FLOAT_EQ(l.BrowseLeft, c.browse);
        EXPECT_FLOAT_EQ(l.RemoveLeft, c.remove);
        EXPECT_FLOAT_EQ(l.HintLeft, l.PreviewLeft + (l.PreviewWidth - 1125) / 2);
        EXPECT_FALSE(l.HintShown);
    }
}

// A picture far larger than 16-bit twips still keeps its proportions; one
// without a size changes nothing.
TEST(CoverThumbnail, HugeAndEmptyPictures) {
    const bookdoc::ThumbnailRecord r = FirstPanel();
    const bookdoc::ThumbnailLayout fresh = bookdoc::EmptyThumbnailLayout(r);
    const bookdoc::ThumbnailLayout huge = bookdoc::ArrangeCoverThumbnail(r, fresh, 60000, 90000);
    EXPECT_FLOAT_EQ(huge.PreviewWidth, 1490);
    EXPECT_FLOAT_EQ(huge.PreviewHeight, 2235);
    EXPECT_EQ(bookdoc::ArrangeCoverThumbnail(r, fresh, 0, 400), fresh);
    EXPECT_TRUE(fresh.HintShown);
    EXPECT_FLOAT_EQ(fresh.HintLeft, 90 + (1545 - 1125) / 2.0f);
}

}  // namespace
