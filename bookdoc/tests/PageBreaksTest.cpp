/*
 * Checks where page breaks are put into book markup: before titles that are far enough apart,
 * before each complete title tag for a book image, and during import when the setting allows it.
 * The functions change the text in place, and the tests compare the whole string, so a lost or
 * doubled break shows up too. Title positions count from 1 and refer to the text before any break
 * is inserted.
 */
#include "bookdoc/PageBreaks.h"
#include "bookdoc/tests/Html0Fixture.h"
#include "core/StringHelpers.h"

namespace bookdoc {
namespace {

using fixture::Html0Test;
// 23 characters long, which sets the smallest distance TitlesAt can produce.
const std::string TitleSpan = "<SPAN id=title>T</SPAN>";

// A text whose titles start at the given 1-based positions.
std::string TitlesAt(std::initializer_list<size_t> positions) {
    std::string t;
    for (size_t p : positions) {
        // Positions must rise by at least the length of a title, or this unsigned difference
        // wraps. For 1000 and 3000 it adds 999 fillers, the title fills 1000 to 1022, and 1977
        // more fillers follow.
        t.append(p - 1 - t.size(), 'x');
        t += TitleSpan;
    }
    return t + "end";
}

TEST_F(Html0Test, BreaksByTitlesKeepTheirDistance) {
    struct Case {
        const char* what;
        std::string text;
        int32_t start;
        std::vector<size_t> breaksBefore;  // 1-based title positions that get a break
    };
    // A break needs more than 2000 characters since the last one. With titles at 1, 1500, 2002 and
    // 4003 the distances from the last break are 1499, 2001 and 2001, so only 1500 gets none.
    const Case cases[] = {
        {"first title at 999 is before the start", TitlesAt({999}), 1000, {}},
        {"first title at 1000", TitlesAt({1000}), 1000, {1000}},
        {"2000 after the last break: none", TitlesAt({1000, 3000}), 1000, {1000}},
        {"2001 after the last break: one", TitlesAt({1000, 3001}), 1000, {1000, 3001}},
        {"distance from the last break, not the last title",
         TitlesAt({1, 1500, 2002, 4003}),
         1,
         {1, 2002, 4003}},
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        InsertPageBreaksByTitles(t, 2000, true, false, c.start);
        std::string expected = c.text;
        // Goes from the last position to the first, so an inserted break doesn't shift the places
        // still to come.
        for (auto it = c.breaksBefore.rbegin(); it != c.breaksBefore.rend(); ++it)
            expected.insert(*it - 1, "<HR>");
        EXPECT_EQ(t, expected) << c.what;
    }
}

// With distance 0 both titles get a break, which swallows the line breaks and blanks before it. A
// text without titles comes back as it was, doubled breaks included.
TEST_F(Html0Test, BreaksByTitlesJoinNeighbouringBreaks) {
    std::string t = "  a<BR><HR>" + TitleSpan + "b<BR> " + TitleSpan + "  ";
    InsertPageBreaksByTitles(t, 0, false, true, 1);
    EXPECT_EQ(t, "a<HR>" + TitleSpan + "b<HR>" + TitleSpan);
    std::string none = "  no titles <HR><HR> ";
    InsertPageBreaksByTitles(none, 0, false, false, 1);
    EXPECT_EQ(none, "  no titles <HR><HR> ");
}

// Empty markup is filled with the default by the call and can be used again. A title tag without
// its closing bracket gets no break, while one without its end tag does.
TEST_F(Html0Test, BookImageBreaksBeforeEveryTitle) {
    std::string markup;
    std::string t = TitleSpan + TitleSpan + "<SPAN id=title";
    InsertBookImagePageBreaks(t, 0, markup);
    EXPECT_EQ(markup, "<HR>");
    EXPECT_EQ(t, "<HR>" + TitleSpan + "<HR>" + TitleSpan + "<SPAN id=title");

    markup = "<SPAN id=FcPageBreak></SPAN>";
    t = "a" + TitleSpan + "z";
    InsertBookImagePageBreaks(t, 0, markup);
    EXPECT_EQ(t, "a" + markup + TitleSpan + "z");
    t = "a<SPAN id=title>";
    InsertBookImagePageBreaks(t, 0, markup);
    EXPECT_EQ(t, "a" + markup + "<SPAN id=title>");
    t = "a<SPAN id=title>z";
    InsertBookImagePageBreaks(t, 0, markup);
    EXPECT_EQ(t, "a" + markup + "<SPAN id=title>z");
}

TEST_F(Html0Test, ImportBreaksOnlyWithTheSetting) {
    const std::string book = TitleSpan + "<BR>\r\n" + TitleSpan + "<BR><HR>x";
    std::string t = book;
    InsertImportPageBreaks(t);
    EXPECT_EQ(t, book);

    // The same text passes unchanged until this is set. Then a line break before a page break is
    // absorbed, and a run of breaks becomes one.
    core::Settings().InsertPageBreaks = 1;
    InsertImportPageBreaks(t);
    EXPECT_EQ(t, "<HR>" + TitleSpan + "<HR>" + TitleSpan + "<HR>x");
    t = "<HR>\r\n<HR>\r\n<HR>" + TitleSpan;
    InsertImportPageBreaks(t);
    EXPECT_EQ(t, "<HR>" + TitleSpan);
}

}  // namespace
}  // namespace bookdoc
