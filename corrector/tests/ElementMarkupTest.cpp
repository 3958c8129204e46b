// The markup builders on fragments as the engine writes them.
#include <gtest/gtest.h>

#include <functional>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsRecord.h"
#include "core/SettingsStore.h"
#include "corrector/ElementMarkup.h"
#include "corrector/tests/TextBook.h"

namespace corrector {
namespace {

using fixtures::Ind;
using fixtures::Par;

const std::string Epi = "<SPAN id=epigraph><I><FONT color=#0000CD>";
const std::string EpiEnd = "</FONT></I></SPAN>";
// A text author's line as the builders write it: a whole paragraph inside the coloured span.
std::string TextAuthor(const std::string& text) {
    return "<SPAN id=txtaut><FONT color=#A52A2A>" + Par(text) + "</FONT></SPAN>";
}
// The same markup as TextAuthor("Anon"), used as input for the epigraph cases.
const std::string MarkedAuthor =
    "<SPAN id=txtaut><FONT color=#A52A2A>" + Par("Anon") + "</FONT></SPAN>";

class ElementMarkupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The expected strings contain literal colours, so the defaults must be back before each
        // test. The two colours below are set after them, or the defaults could overwrite them.
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        // The colours that the settings file does not keep.
        core::Settings().AnnotationColor = "#808000";
        core::Settings().CiteColor = "#008000";
        bookdoc::ResetEditorDisplay();
        // Known starting values, so that a heading builder that sets or keeps the name can be told
        // apart from one that does not.
        core::Session().BookAuthor = "Old Author";
        core::Session().BookTitle = "Old Title";
    }
};

struct BuilderCase {
    const char* Name;
    // The builder's name as text, which RunMarkupBuilder turns into the call.
    const char* Builder;
    // True only in two epigraph cases. With it "a <B>b</B>" keeps its bold and the picture after
    // it goes; without it the bold goes and the picture stays.
    bool KeepStyles;
    // Alignment is filled only for FormatAsAlignment. There "left" gives a DIV without an align
    // attribute, and "center" turns even a book author's H2 into a centred DIV without its id.
    std::string Alignment, Fragment, Expected;
};

// Lines are treated differently by builder. FormatAsParagraph joins separate paragraphs into one:
// "hyphen-" and "ated" give "hyphenated", while "one -" and "two" give "one - two", because a
// space stands before that dash. The paragraphs of an epigraph stay three, with a space where the
// span's tags stood. FormatAsManyParagraphs keeps each ended paragraph apart.
// FormatAsEpigraphWithTextAuthor takes the last line as the author, but a single line stays
// epigraph text.
TEST_F(ElementMarkupTest, BuildersGiveExactMarkup) {
    // Heading markup has no indent, so the builder must strip the one that Par puts into the
    // fragment.
    const std::string title = "<SPAN id=title><DIV align=center><FONT color=#001950><B>";
    const std::string titleEnd = "</B></FONT></DIV></SPAN>";
    // A dash that opens a line gets a no-break space after it in paragraphs and blocks: "- a - b"
    // becomes "-&nbsp;a - b", with the inner dash untouched. Titles and text authors leave a plain
    // space as it is and keep a no-break space only directly after the dash, so in "Yes,&nbsp;he
    // said" it becomes plain. One literal below is split after \x8B because the following "b"
    // would be read as another hex digit.
    const BuilderCase cases[] = {
        {"title keeps an anchor", "FormatAsTitle", false, "", Par("Chapter <A href=\"#n1\">1</A>"),
         title + "Chapter <A href=\"#n1\">1</A>" + titleEnd},
        {"angle entities become quotation marks", "FormatAsSubtitle", false, "", "a &lt;b&gt; c",
         "<SPAN id=subtitle><DIV align=center><FONT color=#007373><B>a \x8B"
         "b\x9B c</B></FONT></DIV></SPAN>"},
        {"line break parts the words of a title", "FormatAsTitle", false, "", "Chapter<BR>One",
         title + "Chapter One" + titleEnd},
        {"line breaks part the words of a book author", "FormatAsBookAuthor", false, "",
         "A<BR>B<BR>C",
         "<H2 id=BookAuthor align=center><FONT color=#ff0000><B>A B C</B></FONT></H2>"},
        {"heading keeps its dash", "FormatAsTitle", false, "", Par("- Yes"),
         title + "- Yes" + titleEnd},
        {"text author in the middle of an epigraph moves to its end", "FormatAsEpigraph", true, "",
         Par("One") + "\r\n" + MarkedAuthor + "\r\n" + Par("Two"),
         Epi + Par("One") + Par("Two") + TextAuthor("Anon") + EpiEnd},
        {"text author without styles is a line", "FormatAsEpigraph", false, "",
         Par("One") + "\r\n" + MarkedAuthor + "\r\n" + Par("Two"),
         Epi + Par("One") + Par("Anon") + Par("Two") + EpiEnd},
        {"bold survives keeping styles", "FormatAsEpigraph", true, "",
         Par("a <B>b</B> <IMG src=\"p.png\">"), Epi + Par("a <B>b</B>") + EpiEnd},
        {"picture survives without styles", "FormatAsEpigraph", false, "",
         Par("a <B>b</B> <IMG src=\"p.png\">"), Epi + Par("a b <IMG src=\"p.png\">") + EpiEnd},
        {"epigraph + txtaut on three lines", "FormatAsEpigraphWithTextAuthor", false, "",
         Par("One") + "\r\n" + Par("Two") + "\r\n" + Par("Anon"),
         Epi + Par("One") + Par("Two") + TextAuthor("Anon") + EpiEnd},
        {"epigraph + txtaut on one line", "FormatAsEpigraphWithTextAuthor", false, "", "One",
         Epi + Par("One") + EpiEnd},
        {"verse keeps its inner empty line", "FormatAsVerse", false, "",
         Par("a") + Par("b") + Par("") + Par("c"),
         "<SPAN id=verse><I><FONT color=#3D00B9>" + Par("a") + Par("b") + Par("") + Par("c") +
             EpiEnd},
        {"dialogue dash in a block", "FormatAsCite", false, "", Par("- Yes") + Par("No"),
         "<SPAN id=cite><FONT color=#008000>" + Par("-&nbsp;Yes") + Par("No") + "</FONT></SPAN>"},
        {"text author builder keeps its dash", "FormatAsTextAuthor", false, "", "- Anon",
         TextAuthor("- Anon")},
        // A line of dialogue keeps the no-break space after its dash.
        {"title keeps the no-break space after a dash", "FormatAsTitle", false, "",
         Par("\x97&nbsp;Yes,&nbsp;he said"), title + "\x97&nbsp;Yes, he said" + titleEnd},
        {"text author keeps the no-break space after a dash", "FormatAsTextAuthor", false, "",
         Par("\x96&nbsp;Anon"), TextAuthor("\x96&nbsp;Anon")},
        {"every line blank", "FormatAsAnnotation", false, "", Par("") + Par(""), ""},
        {"blank without line end is one empty paragraph", "FormatAsAnnotation", false, "", " ",
         "<SPAN id=annotation><FONT color=#808000>" + Par("") + "</FONT></SPAN>"},
        {"epigraph of three paragraphs to paragraphs", "FormatAsParagraph", false, "",
         Epi + Par("a") + "\r\n" + Par("<B>b</B>") + "\r\n" + Par("c") + EpiEnd,
         " " + Par("a") + Par("<B>b</B>") + Par("c") + " "},
        {"hyphenated line end joined", "FormatAsParagraph", false, "",
         Par("hyphen-") + "\r\n" + Par("ated"), Par("hyphenated")},
        {"free dash at a line end kept", "FormatAsParagraph", false, "",
         Par("one -") + "\r\n" + Par("two"), Par("one - two")},
        {"paragraph opening with a dash", "FormatAsParagraph", false, "", Par("- a - b"),
         Par("-&nbsp;a - b")},
        {"blank paragraph is empty", "FormatAsParagraph", false, "", Par(""), ""},
        {"paragraph keeping styles", "FormatAsParagraphKeepStyles", false, "",
         Par("<STRONG>a</STRONG> <FONT color=red>b</FONT> <SUP>c</SUP>"),
         Par("<B>a</B> <FONT color=red>b</FONT> <SUP>c</SUP>")},
        {"title and two paragraphs to paragraphs", "FormatAsManyParagraphs", false, "",
         title + "T" + titleEnd + "\r\n" + Par("a") + "\r\n" + Par("- b"),
         Par("T") + Par("a") + Par("-&nbsp;b")},
        {"no ended paragraph is one paragraph", "FormatAsManyParagraphs", false, "", "a b",
         Par("a b")},
        {"left", "FormatAsAlignment", false, "left", Par("a"), "<DIV> a</DIV>"},
        {"center on a book author heading", "FormatAsAlignment", false, "center",
         "<H2 id=BookAuthor align=center><FONT color=#ff0000><B>A</B></FONT></H2>",
         "<DIV align=center><FONT color=#ff0000><B>A</B></FONT></DIV>"},
        {"empty left result", "FormatAsAlignment", false, "left", Par(""), Par("")},
        {"right without blocks", "FormatAsAlignment", false, "right", "x",
         "<DIV align=right>x</DIV>"},
    };
    // SetUp has run once for the whole table, so the session's author changed by a book author
    // case stays changed for the later ones.
    for (const BuilderCase& c : cases) {
        // The builders rewrite their argument in place, so each case works on a copy.
        std::string html = c.Fragment;
        RunMarkupBuilder(c.Builder, c.KeepStyles, c.Alignment, html);
        EXPECT_EQ(html, c.Expected) << c.Name;
    }
}

TEST_F(ElementMarkupTest, BookHeadingsSetTheCurrentAuthorAndTitle) {
    // The indent and the tags must not get into the stored name.
    std::string html = Par("Some Author");
    FormatAsBookAuthor(html);
    EXPECT_EQ(core::Session().BookAuthor, "Some Author");
    // The entity is stored as it stands in the markup and is not decoded to a plain ampersand.
    html = "Book &amp; Name";
    FormatAsBookTitle(html);
    EXPECT_EQ(core::Session().BookTitle, "Book &amp; Name");

    // A blank selection: the author is emptied, the title kept, neither wrapped.
    html = Par("");
    FormatAsBookAuthor(html);
    // An empty result, so that no empty H2 is put into the book.
    EXPECT_EQ(html, "");
    EXPECT_EQ(core::Session().BookAuthor, "");
    html = " \r\n ";
    FormatAsBookTitle(html);
    EXPECT_EQ(html, "");
    // The title is still the one set a few lines above, so these steps depend on their order. The
    // author in the same situation was emptied.
    EXPECT_EQ(core::Session().BookTitle, "Book &amp; Name");
}

TEST_F(ElementMarkupTest, ElementMarkupAndReformattingFollowTheElementType) {
    struct TypeCase {
        // Element only tells the type: its text "x" turns up in no result. Open and Close are the
        // tags for that type, Reformatted is what becomes of the separate text "w".
        std::string Element, Open, Close, Reformatted;
    };
    // The last three types have tags of their own but are reformatted as plain paragraphs. For the
    // annotation even the tags are those of a plain paragraph, indent included. Epigraph, cite,
    // verse and text author open without a paragraph, which reformatting then adds inside.
    const TypeCase cases[] = {
        {"<H2 id=BookAuthor align=center>x</H2>",
         "<H2 id=BookAuthor align=center><FONT color=#ff0000><B>", "</B></FONT></H2>",
         "<H2 id=BookAuthor align=center><FONT color=#ff0000><B>w</B></FONT></H2>"},
        {"<H2 id=BookTitle align=center>x</H2>",
         "<H2 id=BookTitle align=center><FONT color=#B90000><B>", "</B></FONT></H2>",
         "<H2 id=BookTitle align=center><FONT color=#B90000><B>w</B></FONT></H2>"},
        {"<SPAN id=title>x</SPAN>", "<SPAN id=title><DIV align=center><FONT color=#001950><B>",
         "</B></FONT></DIV></SPAN>",
         "<SPAN id=title><DIV align=center><FONT color=#001950><B>w</B></FONT></DIV></SPAN>"},
        {"<SPAN id=subtitle>x</SPAN>",
         "<SPAN id=subtitle><DIV align=center><FONT color=#007373><B>", "</B></FONT></DIV></SPAN>",
         "<SPAN id=subtitle><DIV align=center><FONT color=#007373><B>w</B></FONT></DIV></SPAN>"},
        {"<SPAN id=epigraph>x</SPAN>", Epi, EpiEnd, Epi + Par("w") + EpiEnd},
        {"<SPAN id=cite>x</SPAN>", "<SPAN id=cite><FONT color=#008000>", "</FONT></SPAN>",
         "<SPAN id=cite><FONT color=#008000>" + Par("w") + "</FONT></SPAN>"},
        {"<SPAN id=verse>x</SPAN>", "<SPAN id=verse><I><FONT color=#3D00B9>", EpiEnd,
         "<SPAN id=verse><I><FONT color=#3D00B9>" + Par("w") + EpiEnd},
        {"<SPAN id=txtaut>x</SPAN>", "<SPAN id=txtaut><FONT color=#A52A2A>", "</FONT></SPAN>",
         TextAuthor("w")},
        {"<SPAN id=FCSIGN>x</SPAN>", "<SPAN id=FCSIGN><DIV align=center>", "</DIV></SPAN>",
         Par("w")},
        {"<DIV align=center>x</DIV>", "<DIV align=center>", "</DIV>", Par("w")},
        {"<SPAN id=annotation>x</SPAN>", "<DIV align=justify>" + Ind, "</DIV>", Par("w")},
    };
    for (const TypeCase& c : cases) {
        // Both strings start filled, which shows that they are replaced and not appended to.
        std::string open = "stale", close = "stale";
        GetElementMarkup(c.Element, open, close);
        EXPECT_EQ(open, c.Open) << c.Element;
        EXPECT_EQ(close, c.Close) << c.Element;
        // The input is bold to show that its own bold is dropped. In the four headings the single
        // B comes from the heading's tags, and in the other types none is left.
        std::string html = "<B>w</B>";
        ReformatElementByType(html, c.Element);
        EXPECT_EQ(html, c.Reformatted) << c.Element;
    }
}

TEST_F(ElementMarkupTest, ColoursAreReadAtEveryCall) {
    // Changed after SetUp, so a builder that had stored the colour earlier would still write
    // #001950.
    core::Settings().TitleColor = "#123456";
    std::string html = "T";
    FormatAsTitle(html);
    EXPECT_EQ(html,
              "<SPAN id=title><DIV align=center><FONT color=#123456><B>T</B></FONT></DIV></SPAN>");
}

}  // namespace
}  // namespace corrector
