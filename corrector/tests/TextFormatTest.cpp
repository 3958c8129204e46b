// Selected-text formatting on model books: the toggles, the case changes that
// keep the markup, the blanks, and the undo of a command in one step.
#include "core/BookSession.h"
#include "corrector/TextFormat.h"
#include "corrector/tests/TextBook.h"

namespace corrector {
namespace {

using fixtures::Ind;
using fixtures::Nbsp4;
using fixtures::Par;

using TextFormatBook = fixtures::TextBook;

struct FormatCase {
    const char* name;
    std::string body;
    std::string selected;  // the text selected before the command
    const char* command;
    std::string expected;  // the body afterwards
    int steps;
    std::string last = "";  // set: the selection runs from `selected` to it
};

class TextFormatTest : public fixtures::TextBook,
                       public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TextFormatTest, RewritesTheSelectionAndUndoesInOneStep) {
    const FormatCase& c = GetParam();
    Load(Par("typed") + "\r\n" + c.body);
    // An edit before the command, which the command's undo must leave.
    Select("typed");
    html::GetSelection(&doc).CreateRange().SetText("TYPED");
    const std::string before = Body();
    if (c.last.empty())
        Select(c.selected);
    else
        Select(c.selected, c.last);
    const TextFormatResult result = FormatSelectedText(doc, c.command);
    EXPECT_TRUE(result.Ran);
    EXPECT_EQ(Body(), Par("TYPED") + "\r\n" + c.expected);
    EXPECT_EQ(Steps(), c.steps);
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_EQ(refreshes, 1);
    // The formatted text is selected, and kept for the reselect.
    ASSERT_TRUE(result.FormattedRange.has_value());
    EXPECT_EQ(result.FormattedRange->Text(), Selected());
    UndoCommand();
    EXPECT_EQ(Body(), before);
}

// One paragraph with a note link and a picture whose target and source carry
// letters of both cases.
const std::string LinkAndPicture = "<A href=\"#FcToc_1\">Link</A> <IMG src=Pic.JPG> End";

INSTANTIATE_TEST_SUITE_P(
    Commands, TextFormatTest,
    ::testing::Values(
        FormatCase{"BoldOverPlainWords", Par("one two three"), "two three", "bold",
                   Par("one <B>two three</B>"), 1},
        FormatCase{"BoldOverPartlyBoldMakesItAllBold", Par("a <B>b</B> c <STRONG>d</STRONG> e"),
                   "b c d", "bold", Par("a <B>b c d</B> e"), 1},
        FormatCase{"BoldOverAllBoldRemovesIt", Par("a <B>b</B><STRONG> c d</STRONG> e"), "b c d",
                   "bold", Par("a b c d e"), 1},
        FormatCase{"SuperscriptOverSubscript", Par("x<SUB>2</SUB>y z"), "x2y", "superscript",
                   Par("<SUP>x2y</SUP> z"), 1},
        FormatCase{"SuperscriptAgainRemovesIt", Par("<SUP>x2y</SUP> z"), "x2y", "superscript",
                   Par("x2y z"), 1},
        FormatCase{"BoldOverABoldWordRemovesIt", Par("x <B>word</B> y"), "word", "bold",
                   Par("x word y"), 1},
        FormatCase{"ItalicKeepsTheIndentOutside", Par("one two"), Nbsp4 + "one two", "italic",
                   Par("<I>one two</I>"), 1},
        FormatCase{"BoldOverTwoIndentedParagraphs", Par("one") + "\r\n" + Par("two"),
                   Nbsp4 + "one\r\n" + Nbsp4 + "two", "bold",
                   Par("<B>one</B>") + "\r\n" + Par("<B>two</B>"), 1},
        FormatCase{"BoldOverIndentedAndCentredBlocks",
                   Par("one") + "\r\n<DIV align=center>two</DIV>", Nbsp4 + "one\r\ntwo", "bold",
                   Par("<B>one</B>") + "\r\n<DIV align=center><B>two</B></DIV>", 1},
        FormatCase{"BoldOverPartlyBoldBlocksKeepsTheBoldTitle",
                   Par("one") + "\r\n<DIV align=center><B>Two</B></DIV>", Nbsp4 + "one\r\nTwo",
                   "bold", Par("<B>one</B>") + "\r\n<DIV align=center><B>Two</B></DIV>", 1},
        FormatCase{"BoldOverAllBoldBlocksTakesItAway",
                   Par("<B>one</B>") + "\r\n<DIV align=center><B>Two</B></DIV>",
                   Nbsp4 + "one\r\nTwo", "bold", Par("one") + "\r\n<DIV align=center>Two</DIV>", 1},
        FormatCase{"UpperCaseKeepsEntitiesLinksAndPictures",
                   Par("see&nbsp;no&shy;te " + LinkAndPicture), "see", "upper case",
                   Par("SEE&nbsp;NO\xADTE <A href=\"#FcToc_1\">LINK</A> <IMG src=Pic.JPG> END"), 1,
                   "End"},
        FormatCase{"LowerCaseKeepsLinkTargetsAndSources", Par("One " + LinkAndPicture), "One",
                   "lower case", Par("one <A href=\"#FcToc_1\">link</A> <IMG src=Pic.JPG> end"), 1,
                   "End"},
        FormatCase{"ProperCaseOfABoldRun", Par("x <B>hELLO wORLD</B> y"), "hELLO wORLD",
                   "proper case", Par("x <B>Hello World</B> y"), 1},
        FormatCase{"ProperCaseAcrossInlineTags", Par("wo<I>RD</I> ano<B>THER</B>"), "woRD anoTHER",
                   "proper case", Par("Wo<I>rd</I> Ano<B>ther</B>"), 1},
        FormatCase{"RemoveSpacesKeepsBold", Par("s p <B>a</B> c e!"), "s p a c e", "remove spaces",
                   Par("sp<B>a</B>ce!"), 1},
        FormatCase{"MultiSpacesToItalicKeepsBold", Par("s p <B>a</B> c e!"), "s p a c e",
                   "multi spaces -> italic", Par("<I>sp<B>a</B>ce</I>!"), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFormatBook, ControlSelectionCaretAndUnknownKeyChangeNothing) {
    Load(Par("one <IMG id=pic src=a.jpg> two"));
    const std::string before = Body();
    html::GetSelection(&doc).SelectControl(doc.GetElementById("pic"));
    EXPECT_FALSE(FormatSelectedText(doc, "bold").Ran);
    Caret(5);
    EXPECT_FALSE(FormatSelectedText(doc, "italic").Ran);
    Select("one");
    EXPECT_FALSE(FormatSelectedText(doc, "Bold").Ran);
    EXPECT_EQ(Body(), before);
    EXPECT_TRUE(core::Session().BookSaved);
    EXPECT_EQ(refreshes, 0);
}

// Where pasting left a no-break space beside the formatted text in place of
// a blank, the blank comes back, one more undo step each.
TEST_F(TextFormatBook, BlanksTurnedIntoNoBreakSpacesComeBack) {
    Load(Par("a two b"));
    Select("two");
    html::TextRange formatted = html::GetSelection(&doc).CreateRange();
    const BlankFlags flags = BlanksAround(formatted);
    EXPECT_TRUE(flags.Before && flags.After);
    // What the engine may leave: the blank before as a no-break space.
    Load(Par("a&nbsp;two b"));
    Select("two");
    formatted = html::GetSelection(&doc).CreateRange();
    int steps = 1;
    RestoreBlanksAround(formatted, flags, steps);
    EXPECT_EQ(Body(), Par("a two b"));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Selected(), "two");
}

}  // namespace
}  // namespace corrector
