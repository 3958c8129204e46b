// Capitals, word shifts and the author-title exchange on model books.
#include "core/BookSession.h"
#include "corrector/ElementText.h"
#include "corrector/tests/TextBook.h"

namespace corrector {
namespace {

using fixtures::Par;
using ElementTextBook = fixtures::TextBook;

// Expected bodies are built by the same helpers as the loaded ones and compared as whole strings,
// so attribute order and the missing quotes here must match what Body() returns.
std::string Heading(const std::string& id, const std::string& color, const std::string& text) {
    return "<H2 id=" + id + " align=center><FONT color=" + color + "><B>" + text +
           "</B></FONT></H2>";
}
std::string BookAuthor(const std::string& text) {
    return Heading("BookAuthor", "#ff0000", text);
}
std::string BoldTitle(const std::string& text) {
    return "<SPAN id=title><DIV align=center><FONT color=#001950><B>" + text +
           "</B></FONT></DIV></SPAN>";
}
// All three spans carry the id "title", and the paragraphs between them must come through
// unchanged. The soft hyphen in the second title checks that capitals go on after a character that
// has no capital form.
const std::string ThreeTitles = BoldTitle("One") + "\r\n" + Par("text") + "\r\n" +
                                BoldTitle("Two&shy;x") + "\r\n" + Par("text") + "\r\n" +
                                BoldTitle("Three");

TEST_F(ElementTextBook, OnlyTheAuthorHeadingIsThere) {
    Load(BookAuthor("Some Author") + "\r\n" + Par("text"));
    // A count that neither command would set itself, so the check for 7 below shows that a command
    // without a target leaves the undo count alone.
    core::Session().UndoStepCount = 7;
    EXPECT_FALSE(CapitalizeElements(doc, "book title"));
    EXPECT_FALSE(ExchangeBookAuthorAndTitle(doc));
    EXPECT_EQ(Steps(), 7);
    EXPECT_TRUE(core::Session().BookSaved);
    ASSERT_TRUE(CapitalizeElements(doc, "book author"));
    // The text in capitals; the id and the colour stay as they were.
    EXPECT_EQ(Body(), BookAuthor("SOME AUTHOR") + "\r\n" + Par("text"));
    EXPECT_EQ(doc.GetElementById("BookAuthor")->InnerText(), "SOME AUTHOR");
    // The command that succeeds replaces the 7 with its own count; it does not add to it.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(core::Session().BookSaved);
}

TEST_F(ElementTextBook, TitlesInCapitalsWithProgressAndOneUndo) {
    Load(Par("typed") + "\r\n" + ThreeTitles);
    Select("typed");
    // Puts a separate change on the undo stack first. "before" is taken after it, so the single
    // undo at the end must take back the three titles and still leave "TYPED" standing.
    html::GetSelection(&doc).CreateRange().SetText("TYPED");
    const std::string before = Body();
    ASSERT_TRUE(CapitalizeElements(doc, "titles"));
    EXPECT_EQ(Body(), Par("TYPED") + "\r\n" + BoldTitle("ONE") + "\r\n" + Par("text") + "\r\n" +
                          BoldTitle("TWO\xADX") + "\r\n" + Par("text") + "\r\n" +
                          BoldTitle("THREE"));
    EXPECT_EQ(doc.GetElementsByName("title").Length(), 3);
    // The window gathers each progress text in turn. The percentage is cut, not rounded: 1 of 3
    // gives 33, 2 of 3 gives 66, 3 of 3 gives 100.
    EXPECT_EQ(window.shown,
              " ...capitalizing titles...33% ...capitalizing titles...66% ...capitalizing "
              "titles...100%");
    EXPECT_EQ(window.panels["msg"], "");
    EXPECT_TRUE(window.pointerSet);
    // One step per title, all taken back by one UndoCommand. Unlike the author heading, titles
    // cause no refresh of the maker windows.
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(refreshes, 0);
    UndoCommand();
    EXPECT_EQ(Body(), before);
}

// Each command that changes something overwrites the count, so after the loop it is the 3 of
// "titles". "subtitles" runs last, finds nothing and must not reset it.
TEST_F(ElementTextBook, CapitalizeAllCountsTheLastCommandThatChanged) {
    Load(BookAuthor("a") + "\r\n" + Heading("BookTitle", "#B90000", "b") + "\r\n" + ThreeTitles);
    core::Session().UndoStepCount = 9;
    EXPECT_FALSE(CapitalizeElements(doc, "subtitles"));
    EXPECT_EQ(window.shown, "");
    EXPECT_EQ(Steps(), 9);
    for (const char* which : {"book author", "book title", "titles", "subtitles"})
        CapitalizeElements(doc, which);
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(doc.Tags("H2").Item(0)->InnerText(), "A");
    EXPECT_EQ(doc.Tags("H2").Item(1)->InnerText(), "B");
    EXPECT_EQ(doc.Tags("H2").Item(1)->Id(), "BookTitle");
}

// An empty "expected" also means that the command must return false; "steps" is then not read.
struct ShiftCase {
    const char* name;
    std::string body;
    std::string first, last;  // the selection runs from the one to the other (or is `first`)
    std::string expected;     // the body afterwards; empty: unchanged
    int steps;
};

class ShiftTest : public fixtures::TextBook, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftTest, RotatesTheWordsInTheirPlaces) {
    const ShiftCase& c = GetParam();
    Load(c.body);
    core::Session().UndoStepCount = 9;
    if (c.last.empty())
        Select(c.first);
    else
        Select(c.first, c.last);
    const std::string selected = Selected();
    const std::string before = Body();
    // The return value says whether the text changed. The cases without a change still have
    // something selected, so no message may appear for them either.
    EXPECT_EQ(ShiftSelectedWords(doc, "left"), !c.expected.empty());
    EXPECT_TRUE(box.Messages.empty());
    if (c.expected.empty()) {
        EXPECT_EQ(Body(), before);
        EXPECT_EQ(Steps(), 9);
        EXPECT_TRUE(core::Session().BookSaved);
        return;
    }
    EXPECT_EQ(Body(), c.expected);
    EXPECT_EQ(Steps(), c.steps);
    // Rotation only moves words about, so the selection afterwards has to span as many characters
    // as before.
    EXPECT_EQ(Selected().size(), selected.size());
    EXPECT_FALSE(core::Session().BookSaved);
    UndoCommand();
    EXPECT_EQ(Body(), before);
}

// Shifting left moves the first word to the last place and each other word one place forward,
// while blanks, tags and paragraph ends stay put. With "a b" and "c d" selected, the places take
// b, c, d, a, which gives "b c" and "d a". The step count equals the number of words selected,
// here 4. A no-break space separates words like a plain one.
INSTANTIATE_TEST_SUITE_P(
    Words, ShiftTest,
    ::testing::Values(ShiftCase{"ThreeWords", Par("x one two three y"), "one", "three",
                                Par("x two three one y"), 3},
                      ShiftCase{"PunctuationStaysWithItsWord", Par("Hello, world"), "Hello",
                                "world", Par("world Hello,"), 2},
                      ShiftCase{"BlanksBetweenStay", Par("one&nbsp;&nbsp; two"), "one", "two",
                                Par("two&nbsp;&nbsp; one"), 2},
                      // Whole tokens with their case: "on" is not found inside "one".
                      ShiftCase{"WordsInsideOtherWordsStay", Par("on One one"), "on", "one",
                                Par("One one on"), 3},
                      ShiftCase{"OverTwoParagraphs", Par("a b") + "\r\n" + Par("c d"), "a", "d",
                                Par("b c") + "\r\n" + Par("d a"), 4},
                      ShiftCase{"MarkupAroundWordsStays", Par("<B>one</B> two"), "one", "two",
                                Par("<B>two</B> one"), 2},
                      ShiftCase{"OneWordChangesNothing", Par("x word y"), "word", "", "", 0},
                      ShiftCase{"BlanksOnlyChangeNothing", Par("x&nbsp; &nbsp;y"), "\xA0 \xA0", "",
                                "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElementTextBook, ShiftWithoutTextSelectedSaysSoInBothLanguages) {
    Load(Par("one two"));
    // A bare caret is what brings up the message, in contrast to a selection of blanks, which is
    // refused silently.
    Caret(5);
    EXPECT_FALSE(ShiftSelectedWords(doc, "left"));
    core::Settings().RusHelp = true;
    EXPECT_FALSE(ShiftSelectedWords(doc, "left"));
    ASSERT_EQ(box.Messages.size(), 2u);
    EXPECT_EQ(box.Messages[0], "Error. No text selected in the main Foliocrafter window");
    EXPECT_EQ(box.Messages[1], "Ошибка. Не выбран текст в главном окне Foliocrafter");
    EXPECT_EQ(Body(), Par("one two"));
}

// The texts change places but each heading keeps its own id and colour. Only plain text is carried
// over: the italic tags are dropped, and "&" and "<" are escaped again in the markup, while the
// session holds the unescaped text.
TEST_F(ElementTextBook, ExchangeWritesBothHeadingsAnewWithEscapedText) {
    Load(BookAuthor("A") + "\r\n" +
         Heading("BookTitle", "#B90000", "Tom &amp; <I>Jerry</I> 1&lt;2"));
    ASSERT_TRUE(ExchangeBookAuthorAndTitle(doc));
    EXPECT_EQ(Body(),
              BookAuthor("Tom &amp; Jerry 1&lt;2") + "\r\n" + Heading("BookTitle", "#B90000", "A"));
    EXPECT_EQ(core::Session().BookAuthor, "Tom & Jerry 1<2");
    EXPECT_EQ(core::Session().BookTitle, "A");
    // One step for each heading written.
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(core::Session().BookSaved);
    // A second exchange brings the text back to the title heading, where escaping must not have
    // piled up: it still reads "Tom & Jerry 1<2".
    ASSERT_TRUE(ExchangeBookAuthorAndTitle(doc));
    EXPECT_EQ(doc.Tags("H2").Item(1)->InnerText(), "Tom & Jerry 1<2");
}

}  // namespace
}  // namespace corrector
