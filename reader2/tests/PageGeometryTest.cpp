/*
 * Checks how margins, header and footer divide the page, and how the header's text is put
 * together. SetUpReaderPageGeometry reads the reader options, the book and the box texts, stores
 * sizes and header texts in the writer state, and also switches header or footer off in the
 * options when the book has nothing for them. That write-back means options must be restored
 * between calls. The picture colour list and the number helpers are tested at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/SettingsStore.h"
#include "reader2/PageGeometry.h"
#include "reader2/ReaderNumbers.h"
#include "reader2/tests/ReaderFixture.h"

namespace {

using reader2::ReaderBookBoxes;

// Author and title differ only in the line under them, dashed here and solid below. The markup
// appears when the header shows both; a header with one text is plain.
constexpr const char* AuthorOpen =
    "<Span textlinewidth=\"5\"><EmpLine emplineposition=\"after\" emplinetype=\"dashed\">";
constexpr const char* TitleOpen =
    "<Span textlinewidth=\"5\"><EmpLine emplineposition=\"after\" emplinetype=\"solid\">";
constexpr const char* Close = "</EmpLine></Span>";

class PageGeometryTest : public reader2test::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        UseDefaultRecords();
    }
};

// The defaults describe the outcome of the built-in records, so a row names only what differs, in
// input or in result.
struct GeometryCase {
    const char* name;
    std::string orientation = "portrait";
    std::string book = "<SPAN id=title><DIV>One</DIV></SPAN>";
    ReaderBookBoxes boxes = {.BookAuthorB = "Jane Doe", .BookTitleB = "The Book"};
    std::string headerTxt = "title+author";
    // The plain height of 744 less 30 for the header and 25 for the footer. With the header alone
    // it is 714, with the footer alone 719.
    int16_t textHeight = 689;
    std::array<int16_t, 4> space = {30, 0, 25, 0};
    int headers = 1, footers = 1;
    std::string header =
        std::string(AuthorOpen) + "Jane Doe" + Close + "  " + TitleOpen + "The Book" + Close;
};

TEST_F(PageGeometryTest, HeaderAndFooterTakeRoomWhenTheBookHasSomethingToShow) {
    // Landscape takes no room for either, yet leaves both options on, whereas a missing title span
    // or missing box texts turn the option itself off. When the author is asked for and there is
    // none, the title steps in.
    const GeometryCase cases[] = {
        {"the defaults"},
        {.name = "landscape",
         .orientation = "landscape",
         .textHeight = 744,
         .space = {0, 0, 0, 0},
         .header = ""},
        {.name = "no title span: no footer",
         .book = "<DIV>x</DIV>",
         .textHeight = 714,
         .space = {30, 0, 0, 0},
         .footers = 0},
        {.name = "neither author nor title",
         .boxes = {},
         .textHeight = 719,
         .space = {0, 0, 25, 0},
         .headers = 0,
         .header = ""},
        {.name = "author asked, none given",
         .boxes = {.BookTitleB = "The Book"},
         .headerTxt = "author",
         .header = "The Book"},
        {.name = "title escaped once",
         .boxes = {.BookTitleB = "Tom & \"Jerry\""},
         .headerTxt = "title",
         .header = "Tom &amp; &quot;Jerry&quot;"},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The call under test may set PageHeaders and PageFooters to 0. Without fresh records a
        // case would inherit that from the one before.
        UseDefaultRecords();
        reader2::ResetReaderWriter();
        Options().PageOrientation = c.orientation;
        Options().HeaderTxt = c.headerTxt;
        ReaderBookBoxes boxes = c.boxes;
        reader2::SetUpReaderPageGeometry(c.book, boxes);
        const reader2::ReaderPageGeometry& g = State().Geometry;
        EXPECT_EQ(g.TextWidth, 564);
        EXPECT_EQ(g.TextHeightPlain, 744);
        EXPECT_EQ(g.TextHeight, c.textHeight);
        EXPECT_EQ(State().HeaderFooterSpace, c.space);
        EXPECT_EQ(State().ReaderTextWidth, 564);
        EXPECT_EQ(Options().PageHeaders, c.headers);
        EXPECT_EQ(Options().PageFooters, c.footers);
        EXPECT_EQ(State().HeaderText, c.header);
    }
}

TEST_F(PageGeometryTest, LongTitlesGiveWayToTheAuthorAndLeadWithTheirSeries) {
    // Author and title share sixty characters. An author of 20 leaves 40: the title is cut after
    // \"eight\", at 39, since \" nine\" would make 44. The dots are not counted. A title that must
    // be cut first gets its series in front, so that the cut does not remove it: \"[Saga 3] The
    // long title of a book in a\" is 38 long.
    struct Case {
        const char* name;
        std::string author, title, series, headerTitle;
    } cases[] = {
        {"exactly sixty: kept", std::string(20, 'a'), std::string(40, 'b'), "",
         std::string(40, 'b')},
        {"cut within forty at a word", std::string(20, 'a'),
         "one two three four five six seven eight nine ten eleven", "",
         "one two three four five six seven eight..."},
        {"the series moves in front", std::string(20, 'a'),
         "The long title of a book in a series [Saga 3]", " [Saga 3]",
         "[Saga 3] The long title of a book in a..."},
        {"an author of sixty leaves only the dots", std::string(60, 'a'), "Title", "", "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reader2::ResetReaderWriter();
        ReaderBookBoxes boxes{
            .BookAuthorB = c.author, .BookTitleB = c.title, .TitleSeriesTag = c.series};
        reader2::SetUpReaderPageGeometry("<SPAN id=title>", boxes);
        EXPECT_EQ(State().HeaderTitleText, TitleOpen + c.headerTitle + Close);
        EXPECT_EQ(State().HeaderText,
                  AuthorOpen + c.author + Close + "  " + TitleOpen + c.headerTitle + Close);
    }
}

TEST_F(PageGeometryTest, MarginsReadTheirLeadingNumber) {
    // Text after the number is ignored, a comma serves as decimal point and no number means 0.
    // Halves go to the even number, so 2.5 becomes 2 and 3.5 becomes 4. The text width follows as
    // 584 - 12 - 2 = 570.
    Options().MarLeft = "12px";
    Options().MarRight = "2.5";
    Options().MarTop = "none";
    Options().MarBot = "3,5";
    ReaderBookBoxes boxes;
    reader2::SetUpReaderPageGeometry("", boxes);
    const reader2::ReaderPageGeometry& g = State().Geometry;
    EXPECT_EQ(g.MarginLeft, 12);
    EXPECT_EQ(g.MarginRight, 2);
    EXPECT_EQ(g.MarginTop, 0);
    EXPECT_EQ(g.MarginBottom, 4);
    EXPECT_EQ(g.TextWidth, 570);
}

TEST_F(PageGeometryTest, PictureColoursGoToTheSettings) {
    for (const auto& [text, shown, count] :
         std::initializer_list<std::tuple<std::string, std::string, int>>{{"b&w", "b&w", 1},
                                                                          {"grey", "grey", 64},
                                                                          {"16", "16", 16},
                                                                          {"true", "true", 0},
                                                                          {"Grey", "grey", 64},
                                                                          {"", "grey", 64}}) {
        // The argument is rewritten to the form that is also stored in the settings: lower case,
        // with grey for an empty text. Hence the copy of the table's text.
        std::string list = text;
        EXPECT_EQ(reader2::SetReaderPictureColours(list), count) << text;
        EXPECT_EQ(list, shown);
        EXPECT_EQ(core::Settings().LrfImageColor, shown);
    }
}

// No fixture is needed, as these calls are tested on their arguments alone. Nearest sends halves
// to the even number and stops at 32767, the largest 16-bit signed value, instead of overflowing.
TEST(ReaderNumbers, PointsAndRounding) {
    EXPECT_EQ(reader2::PointsToPixels(10), 24);
    EXPECT_EQ(reader2::PointsToPixels(9), 21);
    EXPECT_EQ(reader2::Nearest(2.5), 2);
    EXPECT_EQ(reader2::Nearest(3.5), 4);
    EXPECT_EQ(reader2::Nearest(1e9), 32767);
    EXPECT_EQ(reader2::ReaderNumber("10,25pt"), 10.25);
}

}  // namespace
