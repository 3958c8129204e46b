/*
 * Builds file names from small descriptions and checks both the proposed name and the one shown in
 * the box. Each description is first made into page pieces, and just the title-info block goes
 * into the name request, so a change in how the page writes authors, title or series can fail
 * these tests too. The series tag is also checked directly, and the fixture registers the text
 * services before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "fb2/Fb2FileName.h"
#include "fb2/Fb2Page.h"
#include "textlib/TextLibState.h"

namespace {

struct Description {
    std::string First, Last, Title, SeriesName, SeriesNumber;
};

fb2::FileNameRequest RequestFor(const Description& d) {
    fb2::DescriptionValues values = fb2::CleanDescription();
    values.BookAuthors = {{d.First, "", d.Last}};
    values.Fields[fb2::FieldTitle] = d.Title;
    values.Fields[fb2::FieldSeriesName] = d.SeriesName;
    values.Fields[fb2::FieldSeriesNumber] = d.SeriesNumber;
    fb2::PageRequest page;
    page.Values = values;
    fb2::FileNameRequest request;
    request.TitleInfoBlock = fb2::BuildFb2PagePieces(page).TitleInfoBlock;
    // The folder and the ending are cut off when this name has to serve: an untitled book shows
    // "my book.fb2".
    request.CurrentBookFile = "C:\\Books\\work\\my book.html0";
    return request;
}

class Fb2FileName : public ::testing::Test {
  protected:
    void SetUp() override { textlib::RegisterCoreTextServices(); }
};

TEST_F(Fb2FileName, NamesFromTheDescription) {
    struct Case {
        Description D;
        bool ForLibrary;
        const char* Expected;
    };
    // The series tag needs both a name and a number, and quotes give no letter: "Saga" in quotes
    // with 10 makes (s10). With a first name but no last name, author and series tag are both left
    // out. The library form is lower case with underscores for blanks.
    const Case cases[] = {
        {{"Ivan", "Ivanov", "The Book", "", ""}, false, "Ivanov Ivan_The Book.fb2"},
        {{"Ivan", "Ivanov", "The Book", "Big Saga", "2"}, false, "Ivanov Ivan_(bs2) The Book.fb2"},
        {{"Ivan", "Ivanov", "The Book", "\"Saga\"", "10"}, false, "Ivanov Ivan_(s10) The Book.fb2"},
        {{"Ivan", "Ivanov", "The Book", "Saga", ""}, false, "Ivanov Ivan_The Book.fb2"},
        {{"", "Ivanov", "The Book", "", ""}, false, "Ivanov_The Book.fb2"},
        {{"Ivan", "", "The Book", "Saga", "1"}, false, "The Book.fb2"},
        {{"Ivan", "Ivanov", "The Book", "", ""}, true, "ivanov_ivan_the_book.fb2"},
        {{"Ivan", "Ivanov", "What? A: Book", "", ""}, false, "Ivanov Ivan_What A Book.fb2"},
    };
    for (const Case& c : cases) {
        fb2::FileNameRequest request = RequestFor(c.D);
        request.BookForLibrary = c.ForLibrary;
        const fb2::FileNameResult result = fb2::MakeFb2FileName(request);
        EXPECT_EQ(result.Proposed, c.Expected) << c.D.Title;
        EXPECT_EQ(result.Shown, c.Expected);
    }
}

TEST_F(Fb2FileName, LatinLongAndUntitled) {
    // A Cyrillic title in Latin letters.
    fb2::FileNameRequest latin = RequestFor({"", "", "\xCA\xED\xE8\xE3\xE0", "", ""});
    latin.LatinFileName = true;
    EXPECT_EQ(fb2::MakeFb2FileName(latin).Proposed, "Kniga.fb2");

    // 120 characters are cut at a word within 100.
    std::string title;
    while (title.size() < 120) title += "word" + std::to_string(title.size()) + " ";
    const std::string proposed = fb2::MakeFb2FileName(RequestFor({"", "", title, "", ""})).Proposed;
    // Guards the cut of ".fb2" below: the size is unsigned, so size() - 4 would wrap for a shorter
    // name.
    ASSERT_GT(proposed.size(), 4u);
    const std::string stem = proposed.substr(0, proposed.size() - 4);
    EXPECT_LE(stem.size(), 100u);
    // The last word of the stem is left out of the comparison; the rest must stand at the very
    // start of the title, since rfind with position 0 looks nowhere else.
    EXPECT_EQ(title.rfind(stem.substr(0, stem.find_last_of(' ')), 0), 0u) << stem;

    // Without a title the box shows the book file's name.
    const fb2::FileNameResult untitled =
        fb2::MakeFb2FileName(RequestFor({"Ivan", "Ivanov", " ", "", ""}));
    // A title of one blank counts as none, and the author alone does not make a proposal.
    EXPECT_EQ(untitled.Proposed, "");
    EXPECT_EQ(untitled.Shown, "my book.fb2");
}

TEST_F(Fb2FileName, SequenceTag) {
    EXPECT_EQ(fb2::MakeFb2SequenceTag("Big Saga", "2"), "(bs2)");
    // Blanks around both values are dropped, and the middle word "Long" gives no letter.
    EXPECT_EQ(fb2::MakeFb2SequenceTag(" The Long  Saga ", " 7 "), "(ts7)");
    EXPECT_EQ(fb2::MakeFb2SequenceTag("Saga", ""), "");
    EXPECT_EQ(fb2::MakeFb2SequenceTag("", "3"), "");
}

}  // namespace
