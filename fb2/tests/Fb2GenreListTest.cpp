/*
 * Plays the genre window without a window: a list page is built from the schema and the stored
 * user genres, loaded into an HTML document and pressed on, and the result is read from the
 * b_genre box of a loaded description page. User genres are bold entries in front of the plain
 * schema ones. Their count travels beside the list document, because choosing, reading and saving
 * all take it. The last test carries the list through the user genre file and builds the page from
 * it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "fb2/Fb2GenreList.h"
#include "fb2/Fb2Page.h"
#include "platform/html/Dom.h"

namespace {

// The values are not in alphabetical order, so the page test also shows that the schema's order is
// kept.
const std::string Schema =
    "<xs:schema><xs:enumeration value=\"sf\"/><xs:enumeration value=\"poetry\"/>"
    "<xs:enumeration value=\"humor\"/></xs:schema>";

// The list page and the description page as the window holds them.
struct Lists {
    html::Document List{1251};
    html::Document Description{1251};
    // The number of bold entries. ChooseGenre is handed this member and updates it, so it must
    // stay paired with List from one press to the next.
    int UserCount = 0;

    // Without user genres the page has no default genre, and b_genre starts empty.
    explicit Lists(std::optional<std::string> userGenres) {
        fb2::GenreListRequest request;
        request.Schema = Schema;
        request.UserGenres = std::move(userGenres);
        const fb2::GenreListPage page = fb2::BuildGenreListPage(request);
        List.Load(page.Page, 1251);
        UserCount = page.UserGenreCount;
        fb2::PageRequest description;
        description.Values = fb2::CleanDescription();
        description.Values.Fields[fb2::FieldGenre] = page.DefaultGenre;
        fb2::PagePieces pieces = fb2::BuildFb2PagePieces(description);
        Description.Load(fb2::AssembleFb2Page(pieces, description), 1251);
    }
    // A press on the first plain entry of that genre.
    bool Choose(const std::string& genre) {
        const html::ElementCollection divs = List.GetElementsByTagName("DIV");
        for (int i = 0; i < divs.Length(); ++i) {
            html::Element* d = divs.Item(i);
            // A user genre also stands in the plain part, and its bold entry comes first in the
            // document. Testing for a B parent passes over it, so the press lands on the plain
            // one.
            if (d->InnerText() == genre && !d->Parent()->Is("B"))
                return fb2::ChooseGenre(List, UserCount, d, Description);
        }
        // A genre not in the schema: as if it were listed.
        List.Body()->InsertAdjacentHtml("beforeEnd", "<DIV align=left>" + genre + "</DIV>");
        // The entry just added is a plain DIV, so this second search finds it and the recursion
        // goes one level deep.
        return Choose(genre);
    }
    std::string Genre() { return Description.GetElementById("b_genre")->GetAttribute("value"); }
};

TEST(Fb2GenreList, PageFromTheSchemaAndTheUserFile) {
    fb2::GenreListRequest request;
    request.Schema = Schema;
    // The blanks are trimmed, and the empty piece after the last semicolon is not counted: two
    // genres remain, the first of which becomes the default.
    request.UserGenres = "poetry; sf_history ;";
    request.CharsetMeta = "<META charset>";
    const fb2::GenreListPage page = fb2::BuildGenreListPage(request);
    EXPECT_EQ(page.Page,
              "<HTML><META charset><BODY LEFTMARGIN =2 RIGHTMARGIN =0 TOPMARGIN =2 BOTTOMMARGIN =2 "
              "bgColor=#FAF0E6><STYLE> BODY { cursor: hand } </STYLE><BASEFONT size=\"3\" "
              "face=\"Times New Roman\"><SPAN id=FirstEl></SPAN><B><DIV align=left>poetry</DIV></B>"
              "<B><DIV align=left>sf_history</DIV></B><DIV align=left>sf</DIV><DIV align=left>"
              "poetry</DIV><DIV align=left>humor</DIV></BASEFONT></BODY></HTML>");
    EXPECT_EQ(page.UserGenreCount, 2);
    EXPECT_EQ(page.DefaultGenre, "poetry");
    // Without a schema there is no page at all.
    EXPECT_TRUE(fb2::BuildGenreListPage({}).Page.empty());
}

TEST(Fb2GenreList, ChoicesGoInFrontAndTheNewestSixAreKept) {
    Lists lists(std::nullopt);
    EXPECT_EQ(lists.Genre(), "");
    ASSERT_TRUE(lists.Choose("sf"));
    EXPECT_EQ(lists.Genre(), "sf");
    ASSERT_TRUE(lists.Choose("poetry"));
    EXPECT_EQ(lists.Genre(), "poetry, sf");
    EXPECT_EQ(fb2::UserGenresText(lists.List, lists.UserCount), "poetry; sf");

    // A bold genre chosen again moves to the top.
    ASSERT_TRUE(lists.Choose("sf"));
    EXPECT_EQ(fb2::UserGenresText(lists.List, lists.UserCount), "sf; poetry");
    // The box gets the new genre put in front and keeps what it had, so "sf" stands there twice,
    // while the user list holds it once.
    EXPECT_EQ(lists.Genre(), "sf, poetry, sf");

    // Two genres are in the list already. Five more would make seven, so the one at the end,
    // "poetry", falls out and six remain.
    for (const char* g : {"g3", "g4", "g5", "g6", "g7"}) ASSERT_TRUE(lists.Choose(g));
    EXPECT_EQ(lists.UserCount, 6);
    EXPECT_EQ(fb2::UserGenresText(lists.List, lists.UserCount), "g7; g6; g5; g4; g3; sf");

    // A press beside the entries changes nothing.
    const std::string before = lists.List.Body()->OuterHtml();
    // The body is passed as the pressed element, so no entry is meant: the call returns false.
    EXPECT_FALSE(
        fb2::ChooseGenre(lists.List, lists.UserCount, lists.List.Body(), lists.Description));
    EXPECT_EQ(lists.List.Body()->OuterHtml(), before);
}

TEST(Fb2GenreList, UserGenresAreStoredAndReadAgain) {
    core::TempProgramFolder dir;
    // The folder has no schema file yet.
    EXPECT_TRUE(fb2::MakeFb2GenreListPage(dir.Path(), "").Page.empty());
    core::WriteWholeFile(dir / fb2::GenreSchemaFile, Schema);
    fb2::GenreListPage page = fb2::MakeFb2GenreListPage(dir.Path(), "");
    EXPECT_EQ(page.DefaultGenre, "");
    html::Document list{1251};
    list.Load(page.Page, 1251);
    // With a count of 0 nothing is saved, and no empty file is left behind either.
    fb2::SaveFb2UserGenres(list, 0, dir.Path());
    EXPECT_FALSE(core::FileExists(dir / fb2::UserGenreFile));

    Lists lists(std::nullopt);
    for (const char* g : {"g1", "g2", "g3", "g4", "g5", "g6", "g7"}) ASSERT_TRUE(lists.Choose(g));
    fb2::SaveFb2UserGenres(lists.List, lists.UserCount, dir.Path());
    // The file holds the newest genre first; g1, the oldest of seven, is gone. Read again, the
    // first entry becomes the default genre.
    EXPECT_EQ(core::ReadWholeFile(dir / fb2::UserGenreFile), "g7; g6; g5; g4; g3; g2");
    page = fb2::MakeFb2GenreListPage(dir.Path(), "");
    EXPECT_EQ(page.UserGenreCount, 6);
    EXPECT_EQ(page.DefaultGenre, "g7");
}

}  // namespace
