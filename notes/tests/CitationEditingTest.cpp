// The citations toolbar's text commands on a citation document without a
// view: rewrites of the selection, margins, the no-break space, undo taking a
// rewrite as one step, and the Escape key's clearing.
#include <gtest/gtest.h>

#include "notes/CitationEditing.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"

namespace {

// Holds a document on a headless surface with the commands bound to it. Tests open a body, set the
// selection and run a command by its name, then compare the markup.
class CitationDoc : public ::testing::Test {
  protected:
    void Open(const std::string& body) {
        doc.SetSurface(&surface);
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
        // Loading must not count as a step: the undo tests expect that undoing their own commands
        // ends at the body as it was opened.
        doc.ClearUndo();
    }
    void Select(const std::string& text) {
        html::TextRange r = html::CreateTextRange(&doc);
        // Takes the first match from the start of the document, and the match may run across tags.
        // ASSERT leaves only this helper when nothing is found; the test itself goes on, marked as
        // failed.
        ASSERT_TRUE(r.FindText(text)) << text;
        r.Select();
    }
    // A new range covers the whole text, so it can be selected as it is.
    void SelectAll() { html::CreateTextRange(&doc).Select(); }
    void CaretAfter(const std::string& text) {
        html::TextRange r = html::CreateTextRange(&doc);
        ASSERT_TRUE(r.FindText(text)) << text;
        // False collapses to the end of the match, which puts the caret behind the text; true
        // would put it in front.
        r.Collapse(false);
        r.Select();
    }
    // The markup without the line ends the serialiser puts before blocks.
    std::string Body() {
        std::string html = doc.Body()->InnerHtml();
        std::erase(html, '\r');
        std::erase(html, '\n');
        return html;
    }

    // The order of the three members matters: the commands are built from the document, so it has
    // to exist first, and destruction runs the other way round, commands first and surface last.
    html::HeadlessSurface surface;
    html::Document doc;
    notes::CitationCommands commands{doc};
};

TEST(CitationMarkup, LetterCaseChangesTheTextAlone) {
    const std::string html = "<A href=\"#Chap\" id=Ab>Mixed&nbsp;Text &#160;\xC6</A>";
    // Only text between tags changes: the href, the id and the names of entities keep their
    // letters. \xC6 is a capital Cyrillic letter in code page 1251 and so stays as it is.
    EXPECT_EQ(notes::ChangeTextLetterCase(html, true, 1251),
              "<A href=\"#Chap\" id=Ab>MIXED&nbsp;TEXT &#160;\xC6</A>");
    // The code page decides the pairs beyond ASCII: in 1251 the small form of \xC6 is \xE6.
    EXPECT_EQ(notes::ChangeTextLetterCase(html, false, 1251),
              "<A href=\"#Chap\" id=Ab>mixed&nbsp;text &#160;\xE6</A>");
    // A lone ampersand is text.
    EXPECT_EQ(notes::ChangeTextLetterCase("a & b", true, 1251), "A & B");
}

TEST(CitationMarkup, MarginsAreReadAsTheEngineWritesThem) {
    struct Case {
        const char* Html;
        bool Ok;
        int Left, Right;
    };
    // Property names match in either letter case, and a block without a style reads as 0 and 0.
    // The four-digit 1000px is accepted but also read as 0, while 2x0px makes the reading fail.
    const Case cases[] = {
        {"<DIV>plain</DIV>", true, 0, 0},
        {"<DIV style=\"MARGIN-LEFT: 20px; MARGIN-RIGHT: 0px\">x</DIV>", true, 20, 0},
        {"<DIV style=\"margin-left: 140px; margin-right: 40px\">x</DIV>", true, 140, 40},
        {"<DIV style=\"MARGIN-LEFT: 1000px\">x</DIV>", true, 0, 0},
        {"<DIV style=\"MARGIN-LEFT: 2x0px\">x</DIV>", false, 0, 0},
    };
    for (const Case& c : cases) {
        notes::CitationMargins m;
        EXPECT_EQ(notes::ReadCitationMargins(c.Html, m), c.Ok) << c.Html;
        // The margins are compared only after a successful reading; for a failed one the result
        // alone counts.
        if (c.Ok) {
            EXPECT_EQ(m.Left, c.Left) << c.Html;
        }
        if (c.Ok) {
            EXPECT_EQ(m.Right, c.Right) << c.Html;
        }
    }
}

TEST(CitationMarkup, AMarginBlockJoinsTheParagraphsWithLineBreaks) {
    // The border between two DIVs becomes a BR, while the one between a DIV and a P leaves
    // nothing, so b and c stand together. The braces give the left margin first, then the right.
    EXPECT_EQ(notes::MarginBlockHtml("<DIV>a</DIV><DIV>b</DIV><P>c</P>", {20, 0}),
              "<DIV align=justify><DIV style=\"MARGIN-LEFT: 20px; MARGIN-RIGHT: 0px\">"
              "a<BR>bc</DIV></DIV>");
    EXPECT_EQ(notes::MarginBlockHtml("<DIV>a</DIV><DIV>b</DIV><DIV>c</DIV>", {0, 40}),
              "<DIV align=justify><DIV style=\"MARGIN-LEFT: 0px; MARGIN-RIGHT: 40px\">"
              "a<BR>b<BR>c</DIV></DIV>");
    // Unlike the margin block, this one puts no BR between the paragraphs, and the alignment of
    // the inner DIV goes with its tag.
    EXPECT_EQ(notes::JustifyFullHtml("<DIV>a</DIV><DIV align=center>b</DIV>"),
              "<DIV align=justify>ab</DIV>");
}

TEST_F(CitationDoc, SupSwitchesOffWhereItIsAndOnAgain) {
    Open("<DIV>one <SUP>two</SUP> three</DIV>");
    Select("one two three");
    // One SUP anywhere in the selection is enough to switch it off for the whole of it. Only a
    // selection without any is wrapped, as the second run shows.
    ASSERT_TRUE(commands.Run("sup"));
    EXPECT_EQ(Body().find("<SUP>"), std::string::npos) << Body();
    EXPECT_TRUE(commands.TwoStep());
    Select("one two three");
    commands.Run("sup");
    EXPECT_NE(Body().find("<SUP>one two three</SUP>"), std::string::npos) << Body();
}

TEST_F(CitationDoc, MarginsGrowByTwentyAndStopAtZero) {
    // The second command reads the block the first wrote: the selection
    // reaches over it.
    Open("<DIV>plain paragraph</DIV><DIV>tail</DIV>");
    Select("plain paragraph");
    // The first flag picks the left margin, the second makes it grow. The paragraph has no margins
    // yet, so 0 becomes 20.
    commands.ChangeCitationMargin(true, true);
    EXPECT_NE(Body().find("MARGIN-LEFT: 20px; MARGIN-RIGHT: 0px"), std::string::npos) << Body();
    SelectAll();
    commands.ChangeCitationMargin(true, true);
    EXPECT_NE(Body().find("MARGIN-LEFT: 40px; MARGIN-RIGHT: 0px"), std::string::npos) << Body();
    SelectAll();
    // The right margin is to shrink but is already 0, so it stays there instead of going to -20,
    // and the left one keeps its 40.
    commands.ChangeCitationMargin(false, false);
    EXPECT_NE(Body().find("MARGIN-LEFT: 40px; MARGIN-RIGHT: 0px"), std::string::npos) << Body();
    EXPECT_NE(Body().find("plain paragraph"), std::string::npos);
}

TEST_F(CitationDoc, ThreeParagraphsBecomeOneBlock) {
    Open("<DIV>one</DIV><DIV>two</DIV><DIV>three</DIV>");
    SelectAll();
    commands.Run("left margin");
    EXPECT_NE(Body().find("one<BR>two<BR>three"), std::string::npos) << Body();
}

TEST_F(CitationDoc, JustifyFullMakesOneBlockOfTwoParagraphs) {
    Open("<DIV>one</DIV><DIV align=center>two</DIV>");
    SelectAll();
    commands.Run("justify full");
    EXPECT_NE(Body().find("<DIV align=justify>onetwo</DIV>"), std::string::npos) << Body();
}

TEST_F(CitationDoc, NbspAtACaretAndOverASelection) {
    Open("<DIV>ab</DIV>");
    CaretAfter("a");
    commands.Run("nbsp");
    EXPECT_EQ(Body(), "<DIV>a&nbsp;b</DIV>");
    // Opening again reuses the same document with a new body. One of the entities is written in
    // capitals.
    Open("<DIV>x&nbsp;y&NBSP;z</DIV>");
    SelectAll();
    commands.Run("nbsp");
    // \xA0 is the no-break space. The text is searched and not the markup, so the result does not
    // hang on how an entity is spelled.
    EXPECT_EQ(doc.Body()->InnerText().find("\xA0"), std::string::npos) << Body();
}

TEST_F(CitationDoc, UndoTakesARewriteAsOneStep) {
    Open("<DIV>First</DIV><DIV>SECOND</DIV>");
    Select("First");
    commands.Run("bold");
    // Kept to show where the first undo must stop: after the bold, with SECOND in capitals again,
    // and neither halfway through the rewrite nor before the bold.
    const std::string afterBold = Body();
    Select("SECOND");
    commands.Run("lower case");
    EXPECT_NE(Body().find("second"), std::string::npos) << Body();
    commands.Run("undo");
    EXPECT_EQ(Body(), afterBold);
    commands.Run("undo");
    EXPECT_EQ(Body(), "<DIV>First</DIV><DIV>SECOND</DIV>");
}

TEST_F(CitationDoc, AnAlignmentBetweenRewritesClearsTheFlag) {
    Open("<DIV>word</DIV>");
    Select("word");
    commands.Run("upper case");
    EXPECT_TRUE(commands.TwoStep());
    // TwoStep is true after a rewrite such as the change of case. An alignment is no such rewrite,
    // so it has to clear the flag, or the flag would still describe the older change.
    commands.Run("justify left");
    EXPECT_FALSE(commands.TwoStep());
}

TEST_F(CitationDoc, UpperCaseKeepsEntitiesAndLinks) {
    Open("<DIV>a&nbsp;<A href=\"#note\">link</A></DIV>");
    SelectAll();
    commands.Run("upper case");
    EXPECT_NE(Body().find("&nbsp;"), std::string::npos) << Body();
    EXPECT_NE(Body().find("href=\"#note\""), std::string::npos) << Body();
    EXPECT_NE(Body().find("LINK"), std::string::npos) << Body();
}

TEST_F(CitationDoc, EscapeAtACaretClearsFromTheWordStart) {
    Open("<DIV><B>bold word</B> after</DIV>");
    CaretAfter("wo");
    commands.ClearFormatAtCaret();
    // The caret was between "wo" and "rd". Clearing starts at the w and reaches one letter past
    // the caret, so "wor" is plain, while "bold " before it and the "d" after it stay bold.
    EXPECT_EQ(Body(), "<DIV><B>bold </B>wor<B>d</B> after</DIV>");
}

TEST_F(CitationDoc, TheHeadGoesOnTopAsOneUndoStep) {
    Open("<DIV>entry one</DIV><DIV>entry two</DIV>");
    commands.InsertHeadAtTop("<DIV><B>Book Name: story</B><DIV>");
    const std::string body = Body();
    // Positions are compared because the head must come before the first entry. A head that was
    // not inserted gives npos, the largest value, and fails here too.
    EXPECT_LT(body.find("Book Name: story"), body.find("entry one")) << body;
    EXPECT_NE(body.find("entry two"), std::string::npos);
    commands.Run("undo");
    EXPECT_EQ(Body(), "<DIV>entry one</DIV><DIV>entry two</DIV>");
}

}  // namespace
