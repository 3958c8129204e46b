/*
 * Checks how the font, genre and line height lists pass between list models, their text files and
 * the settings. The tests call the load, save, add and remove functions on a core::ListModel or on
 * the dialog's controls, then compare entries, box text or file bytes. Whether a file is missing,
 * empty or filled decides what a load gives, so a test prepares that state before it loads.
 */
#include "bookimage/BookImageLists.h"
#include "bookimage/tests/BookImageFixture.h"

using namespace bookimage;

namespace {

using Entries = std::vector<std::string>;

class DialogLists : public bookimagetest::BookImageTest {};

TEST_F(DialogLists, MissingFontFileGivesTheDefaults) {
    core::ListModel fonts;
    ImgLoadFontList(fonts);
    EXPECT_EQ(fonts.Entries(), DefaultFontList());
    EXPECT_EQ(fonts.ListCount(), 14);
    // Loading also writes the defaults to the missing file. The 30 characters are the first two
    // lines: 20 + 2 for the first name and its CRLF, 6 + 2 for the second.
    EXPECT_EQ(core::ReadWholeFile(FontListPath()).substr(0, 30),
              "Microsoft Sans Serif\r\nTahoma\r\n");
}

TEST_F(DialogLists, EmptiedFontListStaysEmpty) {
    core::ListModel fonts;
    ImgLoadFontList(fonts);
    fonts.Clear();
    ImgSaveFontList(fonts);
    EXPECT_TRUE(core::FileExists(FontListPath()));
    EXPECT_EQ(core::ReadWholeFile(FontListPath()), "");
    // Starts with an entry so that a count of 0 proves the load replaces what the model held. An
    // empty file is a valid empty list; only a missing one brings the defaults.
    core::ListModel reopened({"x"});
    ImgLoadFontList(reopened);
    EXPECT_EQ(reopened.ListCount(), 0);
}

TEST_F(DialogLists, FontAddAndRemove) {
    core::ListModel fonts({"Arial", "Tahoma"});
    // A name already in the list is added again, while an empty name is ignored.
    ImgAddFont(fonts, "Arial");
    ImgAddFont(fonts, "");
    EXPECT_EQ(fonts.Entries(), (Entries{"Arial", "Tahoma", "Arial"}));
    ImgRemoveFont(fonts);  // nothing selected
    EXPECT_EQ(fonts.ListCount(), 3);
    fonts.SetSelected(1, true);
    ImgRemoveFont(fonts);
    EXPECT_EQ(fonts.Entries(), (Entries{"Arial", "Arial"}));
}

TEST_F(DialogLists, FontFileSkipsBlankLines) {
    core::WriteWholeFile(FontListPath(), "Arial\r\n  \t\r\n\r\nVerdana\r\n");
    core::ListModel fonts;
    ImgLoadFontList(fonts);
    EXPECT_EQ(fonts.Entries(), (Entries{"Arial", "Verdana"}));
}

TEST_F(DialogLists, GenreFileAndEditing) {
    // A genre ends at its CR, and runs of spaces inside and around it are reduced.
    core::WriteWholeFile(core::Globals().BookImageGenresFile, "Poetry\r  Sea   tales \rLast");
    core::ListModel genres;
    ImgLoadGenreList(genres);
    EXPECT_EQ(genres.Entries(), (Entries{"Poetry", "Sea tales"}));  // "Last" had no CR
    EXPECT_EQ(genres.Text(), "Poetry");

    // The text is normalised before it is compared, so this matches the existing entry and, like
    // the blank text below, adds nothing.
    genres.SetText("  Sea tales ");
    ImgAddGenre(genres);
    genres.SetText("   ");
    ImgAddGenre(genres);
    EXPECT_EQ(genres.ListCount(), 2);
    genres.SetText(" Drama");
    ImgAddGenre(genres);
    EXPECT_EQ(genres.Entries(), (Entries{"Poetry", "Sea tales", "Drama"}));

    genres.SetText("Poetry");
    ImgRemoveGenre(genres);
    EXPECT_EQ(genres.Entries(), (Entries{"Sea tales", "Drama"}));
    EXPECT_EQ(genres.Text(), "Sea tales");

    ImgSaveGenreList(genres);
    EXPECT_EQ(core::ReadWholeFile(core::Globals().BookImageGenresFile), "Sea tales\rDrama\r");
}

TEST_F(DialogLists, MissingGenreFileGivesAnEmptyBox) {
    core::ListModel genres({"x"}, "x");
    ImgLoadGenreList(genres);
    EXPECT_EQ(genres.ListCount(), 0);
    EXPECT_EQ(genres.Text(), "");
}

TEST_F(DialogLists, AltInsertStoresTheNormalisedLineHeightOnce) {
    BookImgControls d;
    ImgFillLineHeightList(d.LineHeightC);
    // Leaves 10 entries. The first pass puts "120%" in front as the eleventh and the second finds
    // it there, so the count stays 11.
    d.LineHeightC.RemoveItem(5);  // "120%"
    for (int i = 0; i < 2; ++i) {
        d.LineHeightC.SetText("120 %");
        EXPECT_TRUE(LineHeightHotKey(d, 45, true));
    }
    EXPECT_EQ(d.LineHeightC.List(0), "120%");
    EXPECT_EQ(d.LineHeightC.ListCount(), 11);
    EXPECT_EQ(core::Settings().BookImgLineHeight, "120%");

    d.LineHeightC.SetText("120%");
    EXPECT_TRUE(LineHeightHotKey(d, 46, true));
    EXPECT_EQ(d.LineHeightC.ListCount(), 10);
    EXPECT_EQ(d.LineHeightC.Text(), "normal");
    EXPECT_FALSE(LineHeightHotKey(d, 45, false));
}

TEST_F(DialogLists, AllBlankLineHeightsSaveNormalAndOpenEmpty) {
    core::ListModel heights({" ", "  "});
    ImgSaveLineHeightList(heights);
    // With no usable entry the file gets the bare word, without a line end. Loading that gives no
    // list entries, only the box text.
    EXPECT_EQ(core::ReadWholeFile(core::Globals().BookImageLineHeightFile), "normal");
    BookImgControls d;
    ImgFillLineHeightList(d.LineHeightC);
    EXPECT_EQ(d.LineHeightC.ListCount(), 0);
    EXPECT_EQ(d.LineHeightC.Text(), "normal");
}

}  // namespace
