// Selected-text formatting on model books: the toggles, the case changes that
// keep the markup, the blanks, and the undo of a command in one step.
#include "core/BookSession.h"
#include "corrector/TextCase.h"
#include "corrector/TextFormat.h"
#include "corrector/tests/TextBook.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/KeptReferences.h"

namespace corrector {
namespace {

using fixtures::Ind;
using fixtures::Nbsp4;
using fixtures::Par;

using TextFormatBook = fixtures::TextBook;

// One row of the table below. `name` becomes the suffix of the generated test's name, so it has to
// be unique among the rows and made of letters and digits only, as googletest demands.
struct FormatCase {
    const char* name;
    std::string body;
    std::string selected;  // the text selected before the command
    // Passed on as it stands; keys are matched by exact case, so "bold" runs while "Bold" is
    // refused, as a later test checks.
    const char* command;
    std::string expected;  // the body afterwards
    int steps;
    // Needed where the stretch holds a picture or a soft hyphen that a search for one plain string
    // would have to match. Two rows set it to "End"; the others leave it empty and `selected` is
    // the whole selection.
    std::string last = "";  // set: the selection runs from `selected` to it
};

class TextFormatTest : public fixtures::TextBook,
                       public ::testing::WithParamInterface<FormatCase> {};

// Runs one row from loading to undo. The model book starts with an extra paragraph of its own, so
// both the text the command must rewrite and the text it must leave alone are compared in a single
// body string.
TEST_P(TextFormatTest, RewritesTheSelectionAndUndoesInOneStep) {
    const FormatCase& c = GetParam();
    Load(Par("typed") + "\r\n" + c.body);
    // An edit before the command, which the command's undo must leave.
    Select("typed");
    // Replaces the selected word directly through the range, not through a corrector command, so
    // the edit lies in the document's undo history just ahead of the formatting.
    html::GetSelection(&doc).CreateRange().SetText("TYPED");
    // Taken after the edit and before the command. An undo that went one step too far would bring
    // "typed" back and fail the last check.
    const std::string before = Body();
    if (c.last.empty())
        Select(c.selected);
    else
        Select(c.selected, c.last);
    const TextFormatResult result = FormatSelectedText(doc, c.command);
    EXPECT_TRUE(result.Ran);
    EXPECT_EQ(Body(), Par("TYPED") + "\r\n" + c.expected);
    EXPECT_EQ(Steps(), c.steps);
    // Load sets this flag to true, so it has to have been cleared since then.
    EXPECT_FALSE(core::Session().BookSaved);
    // The counter starts at 0 with the fixture and Load does not reset it, so 1 means a single
    // refresh over the load, the edit and the command together.
    EXPECT_EQ(refreshes, 1);
    // The formatted text is selected, and kept for the reselect.
    ASSERT_TRUE(result.FormattedRange.has_value());
    // Compares the range handed back in the result with the live selection. The two are read
    // separately, so a command that rewrote the text but left the selection elsewhere fails here.
    EXPECT_EQ(result.FormattedRange->Text(), Selected());
    UndoCommand();
    EXPECT_EQ(Body(), before);
}

// One paragraph with a note link and a picture whose target and source carry
// letters of both cases.
const std::string LinkAndPicture = "<A href=\"#FcToc_1\">Link</A> <IMG src=Pic.JPG> End";

// Rows to read closely: B and STRONG both count as bold, so "b c d" with a plain "c" becomes one B
// run, while the same words all bold lose both tags. Proper case does not start a new word at a
// tag: wo<I>RD</I> gives Wo<I>rd</I>. The four blanks of an indent stay outside the new tag even
// when they were selected. In the upper-case row the soft hyphen comes back as the single
// character \xAD, while the no-break space stays an entity.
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

// Three requests that must be refused, each for a different reason. Body, saved flag and refresh
// count are checked once at the end, so a change made by any of the calls shows up there.
TEST_F(TextFormatBook, ControlSelectionCaretAndUnknownKeyChangeNothing) {
    Load(Par("one <IMG id=pic src=a.jpg> two"));
    const std::string before = Body();
    html::GetSelection(&doc).SelectControl(doc.GetElementById("pic"));
    EXPECT_FALSE(FormatSelectedText(doc, "bold").Ran);
    // Start and end are the same position, so there is a selection but no text in it.
    Caret(5);
    EXPECT_FALSE(FormatSelectedText(doc, "italic").Ran);
    // Real text is selected this time, which leaves the capital letter in the key as the only
    // ground for refusing.
    Select("one");
    EXPECT_FALSE(FormatSelectedText(doc, "Bold").Ran);
    EXPECT_EQ(Body(), before);
    EXPECT_TRUE(core::Session().BookSaved);
    EXPECT_EQ(refreshes, 0);
}

// Where pasting left a no-break space beside the formatted text in place of
// a blank, the blank comes back, one more undo step each.
TEST_F(TextFormatBook, BlanksTurnedIntoNoBreakSpacesComeBack) {
    // The first load supplies the flags from a paragraph with plain blanks on both sides. The
    // second load stands for the same place after formatting.
    Load(Par("a two b"));
    Select("two");
    html::TextRange formatted = html::GetSelection(&doc).CreateRange();
    const BlankFlags flags = BlanksAround(formatted);
    EXPECT_TRUE(flags.Before && flags.After);
    // What the engine may leave: the blank before as a no-break space.
    Load(Par("a&nbsp;two b"));
    // The document has been loaded anew, so the range must be made again; the earlier one was set
    // on the previous content.
    Select("two");
    formatted = html::GetSelection(&doc).CreateRange();
    // Stands for the step of the formatting command itself, to which the repair adds its own.
    int steps = 1;
    RestoreBlanksAround(formatted, flags, steps);
    EXPECT_EQ(Body(), Par("a two b"));
    // Both flags are set, but only the blank before had turned into a no-break space. That is one
    // replacement, so the count goes from 1 to 2 and not to 3.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Selected(), "two");
}

}  // namespace
}  // namespace corrector

namespace corrector {
namespace {

// Words of the languages the program writes books in, each through the
// three case changes, in the working page (where the Latin letters it lacks
// are kept as references) and in the language's own page: every letter
// changes its case.
TEST(CaseChanges, EveryLetterOfTheBookAlphabetChangesItsCase) {
    const struct {
        const char* language;
        int ownPage;
        const char *text, *upper, *lower, *proper;
    } words[] = {
        {"Spanish", 1252, "\u00D1and\u00FA se\u00D1or", "\u00D1AND\u00DA SE\u00D1OR",
         "\u00F1and\u00FA se\u00F1or", "\u00D1and\u00FA Se\u00F1or"},
        {"German", 1252, "\u00D6l \u00FCBER Gr\u00FC\u00DFe", "\u00D6L \u00DCBER GR\u00DC\u00DFE",
         "\u00F6l \u00FCber gr\u00FC\u00DFe", "\u00D6l \u00DCber Gr\u00FC\u00DFe"},
        {"French", 1252, "\u00C9cole \u00E9L\u00C8VE No\u00EBl",
         "\u00C9COLE \u00C9L\u00C8VE NO\u00CBL", "\u00E9cole \u00E9l\u00E8ve no\u00EBl",
         "\u00C9cole \u00C9l\u00E8ve No\u00EBl"},
        {"Polish", 1250, "\u0141\u00F3d\u017A \u017Ad\u017Ab\u0142o \u015Bl\u0104sk",
         "\u0141\u00D3D\u0179 \u0179D\u0179B\u0141O \u015AL\u0104SK",
         "\u0142\u00F3d\u017A \u017Ad\u017Ab\u0142o \u015Bl\u0105sk",
         "\u0141\u00F3d\u017A \u0179d\u017Ab\u0142o \u015Al\u0105sk"},
        {"Czech", 1250, "\u0158eka \u010De\u0160tina \u016E\u017Eas",
         "\u0158EKA \u010CE\u0160TINA \u016E\u017DAS", "\u0159eka \u010De\u0161tina \u016F\u017Eas",
         "\u0158eka \u010Ce\u0161tina \u016E\u017Eas"},
        {"Russian", 1251, "\u0401\u043B\u043A\u0430 \u0449\u0423\u041A\u0410",
         "\u0401\u041B\u041A\u0410 \u0429\u0423\u041A\u0410",
         "\u0451\u043B\u043A\u0430 \u0449\u0443\u043A\u0430",
         "\u0401\u043B\u043A\u0430 \u0429\u0443\u043A\u0430"},
    };
    // For Russian the two pages are both 1251, so that row runs twice on the same page.
    for (const auto& w : words)
        for (const int page : {1251, w.ownPage}) {
            SCOPED_TRACE(std::string(w.language) + " in " + std::to_string(page));
            const std::string markup =
                "<B>" +
                winapi::UnicodeToSingleByteWithReferences(w.text, winapi::Utf8CodePage, page) +
                "</B>";
            const std::pair<TextCase, const char*> changes[] = {{TextCase::Upper, w.upper},
                                                                {TextCase::Lower, w.lower},
                                                                {TextCase::Proper, w.proper}};
            // Results are turned back to UTF-8 before comparing, so one expected string serves
            // both pages.
            for (const auto& [change, expected] : changes)
                EXPECT_EQ(
                    winapi::KeptReferencesToUtf8(ChangeCaseOfText(markup, change, page), page),
                    std::string("<B>") + expected + "</B>");
        }
}

}  // namespace
}  // namespace corrector
