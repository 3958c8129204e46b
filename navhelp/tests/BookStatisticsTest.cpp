// The symbol and book statistics of the book information window: counts on
// model texts and books, and both pages byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "core/Paths.h"
#include "navhelp/BookStatistics.h"
#include "navhelp/tests/InfoPageFrame.h"
#include "platform/html/Dom.h"

namespace {

using navhelp::CountSymbols;

// Serves as the index into the array CountSymbols returns, so the order is part of the contract:
// plain signs take 0 to 8, brackets take 9 (Round1) to 18 (Angle2). The page tests below use these
// same numbers as literals, so a value inserted here shifts them all.
enum Row {
    Points,
    Comas,
    Colons,
    Semicolons,
    Dots,
    Dashes,
    Quotes,
    Exclaims,
    Questions,
    Round1,
    Round2,
    Square1,
    Square2,
    Curly1,
    Curly2,
    Guill1,
    Guill2,
    Angle1,
    Angle2
};

// Pins which row a character goes to. Three ASCII points count as three Points and no Dots, while
// the single windows-1251 ellipsis byte \x85 counts as one of Dots and no Points.
TEST(BookStatistics, SymbolCounts) {
    struct Case {
        const char* text;
        Row row;
        int32_t count;
    };
    // Typographic bytes stay out of the ASCII rows: the long dashes \x96 and \x97 give no Dashes,
    // and the curly quotes and guillemets give no Quotes. Only the hyphen and the straight double
    // quote are counted there.
    const Case cases[] = {
        {"word... word?!", Points, 3},
        {"word... word?!", Dots, 0},
        {"word... word?!", Exclaims, 1},
        {"word... word?!", Questions, 1},
        {"word\x85 word?!", Dots, 1},
        {"word\x85 word?!", Points, 0},
        {"a \x96 b \x97 c", Dashes, 0},
        {"well-known", Dashes, 1},
        {"\xABword\xBB", Guill1, 1},
        {"\xABword\xBB", Guill2, 1},
        {"\xABword\xBB", Quotes, 0},
        {"\"word\"", Quotes, 2},
        {"\x93word\x94 it\x92s", Quotes, 0},
        {"(a) [b] {c} \x8B"
         "d\x9B",
         Angle2, 1},
        {"a, b: c; d", Semicolons, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountSymbols(c.text)[c.row], c.count) << c.text << " row " << c.row + 1;
    // The literal is split because a hex escape takes every hex digit that follows: \x8B directly
    // before the d would be read as one longer escape.
    const navhelp::SymbolCounts brackets = CountSymbols(
        "(a) [b] {c} \x8B"
        "d\x9B");
    // Covers indexes 9 to 18. The text holds one of each bracket except the guillemets, so those
    // two rows must stay at 0.
    for (int r = Round1; r <= Angle2; ++r)
        EXPECT_EQ(brackets[static_cast<size_t>(r)], r == Guill1 || r == Guill2 ? 0 : 1) << r;
    // Every character counted alone: nothing counts twice.
    const std::string all = ".,:;\x85-\"!?()[]{}\xAB\xBB\x8B\x9B";
    // The string has 19 characters for 19 rows. A character counted in two rows would show as a 2,
    // and one that no row takes would leave a 0.
    for (int32_t n : CountSymbols(all)) EXPECT_EQ(n, 1);
}

// One expected row with a red number. The label brings its own colon, if it has one, and its own
// &nbsp;, since these differ from row to row.
std::string Plain(const std::string& label, int n) {
    return "<DIV>" + label + "<FONT color=#FF0000>" + std::to_string(n) + "</FONT></DIV>";
}
// A bracket row also shows the character itself, in black, before the red number. The character
// goes in as a raw windows-1251 byte, not as an entity.
std::string Bracket(const std::string& label, char c, int n) {
    return "<DIV>" + label + "<FONT color=#000000>" + std::string(1, c) +
           "</FONT>&nbsp;<FONT color=#FF0000>" + std::to_string(n) + "</FONT></DIV>";
}

TEST(BookStatistics, SymbolPagesByteForByte) {
    navhelp::SymbolCounts counts{};
    // Each count equals its own row index, so two rows swapped on the page would show wrong
    // numbers even where their labels are alike, as with the brackets.
    for (int r = 0; r < navhelp::SymbolRowCount; ++r) counts[static_cast<size_t>(r)] = r;
    std::string english = Frame1;
    // Label spelling is compared byte for byte with the page, so a change to either side has to be
    // made in both.
    const char* plain[] = {"points", "comas",      "colons",       "semicolons", "dots",
                           "dashes", "quotations", "exclamations", "questions"};
    for (int r = 0; r < 9; ++r) english += Plain(std::string(plain[r]) + "&nbsp;", r);
    const std::string brackets = "()[]{}\xAB\xBB\x8B\x9B";
    // Rows 15 and 16 are the guillemets and have a label of their own in English. The character
    // comes from r - 9: row 15 takes brackets[6], which is \xAB.
    for (int r = 9; r < 19; ++r)
        english += Bracket(r == 15 || r == 16 ? "french brackets&nbsp;" : "brackets&nbsp;",
                           brackets[static_cast<size_t>(r - 9)], r);
    EXPECT_EQ(navhelp::SymbolStatisticsPage(counts, false), english + Frame2);

    std::string russian = Frame1;
    // Some of these labels end in a colon before the &nbsp; and others do not; the page has to
    // match each one as it stands.
    const char* ru[] = {"точки:&nbsp;",          "запятые:&nbsp;",    "двоеточия&nbsp;",
                        "точки с запятой&nbsp;", "многоточия:&nbsp;", "тире:&nbsp;",
                        "кавычки:&nbsp;",        "восклицания&nbsp;", "вопросы&nbsp;"};
    for (int r = 0; r < 9; ++r) russian += Plain(core::AnsiText(ru[r]), r);
    // In Russian the guillemets share the label of the other brackets. Only the label goes through
    // AnsiText, as the bracket characters are already single bytes.
    for (int r = 9; r < 19; ++r)
        russian += Bracket(core::AnsiText("скобки&nbsp;"), brackets[static_cast<size_t>(r - 9)], r);
    EXPECT_EQ(navhelp::SymbolStatisticsPage(counts, true), russian + Frame2);
}

// Parses the body in a fresh document, so no counts carry over between calls. The result is
// returned by value and outlives the document.
navhelp::BookCounts CountsOf(const std::string& body) {
    html::Document doc(1251);
    doc.Load("<HTML><BODY>" + body + "</BODY></HTML>", 1251);
    return navhelp::CountBookElements(doc);
}

TEST(BookStatistics, ElementCounts) {
    // One DIV inside one title leaves no ordinary paragraph: 1 - 1 = 0.
    const navhelp::BookCounts one = CountsOf("<DIV><SPAN id=title>T</SPAN></DIV>");
    EXPECT_EQ(one.Paragraphs(), 0);
    EXPECT_EQ(one.Title, 1);
    EXPECT_EQ(CountsOf("<DIV name=verse>v</DIV>").Verse, 1);
    const navhelp::BookCounts many = CountsOf(
        "<H2>h</H2><H2>h</H2><SPAN id=epigraph>e</SPAN><IMG><DIV>p</DIV><I>i</I><EM>e</EM>"
        "<B>b</B><STRONG>s</STRONG><STRONG>s</STRONG>");
    // One DIV less two H2, one epigraph and one picture gives 1 - 2 - 1 - 1 = -3. The figure is
    // not held at zero, so callers have to expect negative values.
    EXPECT_EQ(many.Paragraphs(), -3);
    EXPECT_EQ(many.I + many.Em, 2);
    EXPECT_EQ(many.B + many.Strong, 3);
    const navhelp::BookCounts empty = CountsOf("");
    EXPECT_EQ(empty.Paragraphs(), 0);
    // Runs the path from a document through BookBodyText to CountSymbols on an empty body: markup
    // must not leak into the text and be counted.
    html::Document doc(1251);
    doc.Load("<HTML><BODY></BODY></HTML>", 1251);
    for (int32_t n : CountSymbols(navhelp::BookBodyText(doc))) EXPECT_EQ(n, 0);
}

TEST(BookStatistics, BookPagesByteForByte) {
    navhelp::BookCounts c;
    c.Div = 20, c.H2 = 1, c.Title = 2, c.Subtitle = 3, c.Epigraph = 4, c.Verse = 5;
    c.TextAuthor = 6, c.I = 3, c.Em = 4, c.B = 4, c.Strong = 4, c.Img = 2;
    const char* en[] = {"paragraphs", "headers",     "titles",     "subtitles", "epigraphs",
                        "verses",     "text author", "emphasizes", "bold",      "pictures"};
    const char* ru[] = {"параграфы", "большие заголовки", "заголовки", "подзаголовки", "эпиграфы",
                        "стихи",     "автор текста",      "наклонные", "жирные",       "картинки"};
    const int figures[] = {6, 1, 2, 3, 4, 5, 6, 7, 8, 2};
    std::string english = Frame1, russian = Frame1;
    for (int r = 0; r < 10; ++r) {
        english += Plain(std::string(en[r]) + "&nbsp;", figures[r]);
        russian += Plain(core::AnsiText(std::string(ru[r]) + "&nbsp;"), figures[r]);
    }
    EXPECT_EQ(navhelp::BookStatisticsPage(c, false), english + Frame2);
    EXPECT_EQ(navhelp::BookStatisticsPage(c, true), russian + Frame2);
}

}  // namespace
