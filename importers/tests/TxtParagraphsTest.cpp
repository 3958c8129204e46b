/*
 * Checks how FormatTxtParagraphs joins the lines of a work file into HTML paragraphs in its four
 * modes. Most cases pass lines through the Body helper, which adds the end line, fills in a
 * request and returns what the Html0LineWriter collected. The remaining tests build their own
 * request to cover the PDF rules, the html head with the book's headings, and the guard that
 * abandons a run. The charset, the author and title and the TxtLines() state are global, so they
 * must be set before the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "importers/TxtImport.h"
#include "importers/TxtParagraphs.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"

namespace importers {
namespace {

// The expected strings spell out the exact markup: four non-breaking spaces as the indent in
// front, and CR LF after the closing tag.
const std::string P = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;";
const std::string E = "</DIV>\r\n";

// The body written for the work-file lines (joined with CR LF, the end line
// added) in the mode, without the html head.
std::string Body(const std::string& mode, const std::string& lines,
                 const std::string& charset = "Win1251") {
    // The charset is global and some quote rules depend on it, so it is set on each call;
    // otherwise a Win1252 case would change the cases after it.
    textlib::BookCharset() = charset;
    textlib::HtmlText().CurrentAuthor.clear();
    textlib::HtmlText().CurrentTitle.clear();
    ResetTxtLines();
    textlib::TxtInputFile in(lines + "\r\n\x01\x01\r\n");
    Html0LineWriter out;
    TxtParagraphRequest r;
    r.Mode = mode;
    // With explicit output the html head is left out, so the result can be compared whole, from
    // its first character.
    r.ExplicitOutput = true;
    // The guard works in per cent of this number. At 1000 a line is 0.1 per cent, so short cases
    // stay far below the limit of 400.
    r.TitleSearchLines = 1000;
    EXPECT_TRUE(FormatTxtParagraphs(in, out, r));
    return out.Output();
}

std::string Paragraph(const std::string& text) {
    return P + text + E;
}

class TxtParagraphsTest : public ::testing::Test {
  protected:
    // The program's folders are made in a folder of the test's own.
    core::TempProgramFolder programFolder;
    void SetUp() override {
        // The globals come first because SetRecordDefaults takes them as an argument, and the
        // settings are reset before the defaults go in, as a later reset could wipe them.
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
    }
};

struct BodyCase {
    const char* name;
    const char* mode;
    std::string lines;
    std::string body;
    // The default lets a row leave the charset out; the rows that test the Western quote rules
    // name Win1252.
    const char* charset = "Win1251";
};

// 42 characters ending in a comma. After a comma the length of the line decides: a short line such
// as "b," ends the paragraph before a capital, while this one lets "Capital" join.
const std::string Long40 = "a line of text that is forty or more long,";

// Compares complete bodies, so a wrong join, a lost space or a changed line end each fails the
// row.
TEST_F(TxtParagraphsTest, GoldenBodiesPerMode) {
    // In "spaces" an indented line after a one-line paragraph starts a new one, even in lower
    // case, as "two" and "  three" show. Many rows therefore open with "  A" and "b": the
    // paragraph then has two lines and the rule under test decides. A dash that opens a paragraph
    // gets a non-breaking space, but keeps its plain one when joined. The \x85 literal is split
    // before "dots" because "d" is a hex digit and would be read as part of the escape.
    const BodyCase cases[] = {
        // Every mode: a markup line ends the paragraph, the text after it
        // starts a new one; a lone text line is one paragraph.
        {"markup line, line ends", ModeLineEnds, "one\r\n<BR>\r\ntwo",
         Paragraph("one") + "<BR>\r\n" + Paragraph("two")},
        {"markup line, tabulators", ModeTabulators, "one\r\n<BR>\r\ntwo",
         Paragraph("one") + "<BR>\r\n" + Paragraph("two")},
        {"markup line, spaces", ModeSpaces, "one\r\n<BR>\r\ntwo\r\n  three",
         Paragraph("one") + "<BR>\r\n" + Paragraph("two") + Paragraph("three")},
        {"markup line, advanced", ModeAdvanced, "one\r\n<H2>x</H2>\r\ntwo",
         Paragraph("one") + "<H2>x</H2>\r\n" + Paragraph("two")},
        {"only markup", ModeAdvanced, "<BR>\r\n<BR>", "<BR>\r\n<BR>\r\n"},
        {"lone line", ModeSpaces, "alone", Paragraph("alone")},
        {"line ends: one per line", ModeLineEnds, "a b,\r\nc d\r\ne.",
         Paragraph("a b,") + Paragraph("c d") + Paragraph("e.")},
        // "tabulators": indented capital after a full stop is new, an indented
        // lower-case line and an unindented line are joined.
        {"tabulators", ModeTabulators,
         "  First.\r\n  Second\r\n  lower\r\nnext.\r\n  \x85"
         "dots",
         Paragraph("First.") + Paragraph("Second lower next.") +
             Paragraph("\x85"
                       "dots")},
        // "spaces".
        {"spaces: single line then indent", ModeSpaces, "  A.\r\n  Head\r\n  Body",
         Paragraph("A.") + Paragraph("Head") + Paragraph("Body")},
        {"spaces: joined, ends in letter", ModeSpaces, "  One\r\ntwo\r\n  three",
         Paragraph("One two three")},
        {"spaces: bracket and dots", ModeSpaces, "  A\r\nb\r\n  [note]\r\nc.\r\n  .d",
         Paragraph("A b") + Paragraph("[note] c.") + Paragraph(".d")},
        {"spaces: quote after full stop", ModeSpaces, "  A\r\nb.\r\n  \"Q\"",
         Paragraph("A b.") + Paragraph("\"Q\"")},
        {"spaces: comma, short is new", ModeSpaces, "  A\r\nb,\r\n  Capital",
         Paragraph("A b,") + Paragraph("Capital")},
        {"spaces: comma, 40 joins", ModeSpaces, "  A\r\n" + Long40 + "\r\n  Capital",
         Paragraph("A " + Long40 + " Capital")},
        {"spaces: lower and 0 join after end", ModeSpaces, "  A\r\nb.\r\n  c\r\nd.\r\n  0 e",
         Paragraph("A b. c d. 0 e")},
        {"spaces: dash", ModeSpaces, "  A\r\nb.\r\n  - xy\r\ny.\r\n  - Z",
         Paragraph("A b. - xy y.") + Paragraph("-&nbsp;Z")},
        {"spaces: digit and star", ModeSpaces, "  A\r\nb.\r\n  1 x\r\ny.\r\n  *z",
         Paragraph("A b.") + Paragraph("1 x y.") + Paragraph("*z")},
        // "advanced".
        {"advanced: full stop, capital", ModeAdvanced, "End.\r\nNew",
         Paragraph("End.") + Paragraph("New")},
        {"advanced: letter, lower", ModeAdvanced, "go on\r\nand on", Paragraph("go on and on")},
        {"advanced: comma, short", ModeAdvanced, "short,\r\nCapital",
         Paragraph("short,") + Paragraph("Capital")},
        {"advanced: comma, 40", ModeAdvanced, Long40 + "\r\nCapital",
         Paragraph(Long40 + " Capital")},
        {"advanced: lone letter joins", ModeAdvanced, "x\r\nNext", Paragraph("x Next")},
        {"advanced: lone V, short capital", ModeAdvanced, "V\r\nNext",
         Paragraph("V") + Paragraph("Next")},
        {"advanced: lone 7, long line", ModeAdvanced, "7\r\nNext" + std::string(40, 'a'),
         Paragraph("7 Next" + std::string(40, 'a'))},
        {"advanced: bracket", ModeAdvanced, "go\r\n[1]", Paragraph("go") + Paragraph("[1]")},
        {"advanced: numbered items", ModeAdvanced, "End.\r\n1. one.\r\n12. twelve",
         Paragraph("End.") + Paragraph("1. one. 12. twelve")},
        {"advanced: dash capital", ModeAdvanced, "End.\r\n- Yes",
         Paragraph("End.") + Paragraph("-&nbsp;Yes")},
        // The quote rules only for Western texts.
        {"apostrophe, Win1252", ModeAdvanced, "End.\r\n'quoted",
         Paragraph("End.") + Paragraph("'quoted"), "Win1252"},
        {"apostrophe, Win1251", ModeAdvanced, "End.\r\n'quoted", Paragraph("End. 'quoted")},
        {"capital after quote, Win1252", ModeSpaces, "  A\r\nsaid\"\r\n  Then",
         Paragraph("A said\"") + Paragraph("Then"), "Win1252"},
        {"capital after quote, Win1251", ModeSpaces, "  A\r\nsaid\"\r\n  Then",
         Paragraph("A said\" Then")},
    };
    for (const BodyCase& c : cases) {
        // Names the row in a failure message, as the rows share the one check below.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Body(c.mode, c.lines, c.charset), c.body);
    }
}

// The PDF text's own rules: a one-character line always joins, a paragraph
// ending in a lower-case letter always goes on, and the lower-case join of
// "tabulators" holds without regard to the raw-text flag.
TEST_F(TxtParagraphsTest, PdfVariantRules) {
    // Each row holds the same lines with two expected bodies, so it shows just where the PDF rules
    // depart. "go" and "Next" stay apart in plain text, since a capital follows, but join in PDF
    // text, since the paragraph ends in a lower-case letter.
    const struct {
        const char* name;
        const char* mode;
        std::string lines;
        std::string txtBody, pdfBody;
    } cases[] = {
        {"lone V", ModeAdvanced, "End.\r\nV\r\nNext",
         Paragraph("End.") + Paragraph("V") + Paragraph("Next"),
         Paragraph("End. V") + Paragraph("Next")},
        {"lower-case end", ModeAdvanced, "go\r\nNext", Paragraph("go") + Paragraph("Next"),
         Paragraph("go Next")},
        {"tabulators, raw text", ModeTabulators, "  One.\r\n  two",
         Paragraph("One.") + Paragraph("two"), Paragraph("One. two")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool pdf : {false, true}) {
            textlib::BookCharset() = "Win1251";
            ResetTxtLines();
            textlib::TxtInputFile in(c.lines + "\r\n\x01\x01\r\n");
            Html0LineWriter out;
            TxtParagraphRequest r;
            r.Mode = c.mode;
            r.ExplicitOutput = !pdf;
            // Set for both passes. In the plain text it keeps the indented "two" apart from
            // "One.", although "tabulators" otherwise joins a lower-case line; the PDF text joins
            // it all the same.
            r.RawText = true;
            r.PdfText = pdf;
            r.TitleSearchLines = 1000;
            ASSERT_TRUE(FormatTxtParagraphs(in, out, r));
            const std::string& html = out.Output();
            // The PDF text always gets the html head.
            const size_t body = pdf ? html.find("<DIV align=justify>") : 0;
            EXPECT_EQ(html.starts_with("<HTML>"), pdf);
            EXPECT_EQ(html.substr(body), pdf ? c.pdfBody : c.txtBody) << pdf;
        }
    }
}

// More than 400 per cent abandons the phase; 400 itself does not.
TEST_F(TxtParagraphsTest, RunawayGuardBound) {
    for (const char* mode : {ModeLineEnds, ModeAdvanced}) {
        // At 10 per cent a line, 40 lines make exactly 400 and pass, while 41 make 410 and fail.
        // The end line does not tip the balance, or 40 lines would fail too.
        for (const int lines : {40, 41}) {
            ResetTxtLines();
            std::string text;
            for (int i = 0; i < lines; ++i) text += "word\r\n";
            textlib::TxtInputFile in(text + "\x01\x01\r\n");
            Html0LineWriter out;
            TxtParagraphRequest r;
            r.Mode = mode;
            r.ExplicitOutput = true;
            r.TitleSearchLines = 10;  // 10 per cent a line
            EXPECT_EQ(FormatTxtParagraphs(in, out, r), lines == 40) << mode << " " << lines;
        }
    }
}

TEST_F(TxtParagraphsTest, HeadAndBookHeadings) {
    textlib::HtmlText().CurrentAuthor = "Author";
    textlib::HtmlText().CurrentTitle = "Title";
    ResetTxtLines();
    // Must follow ResetTxtLines, which would clear it again.
    TxtLines().SubtitleLine = "(sub)";
    textlib::TxtInputFile in(std::string("text\r\n\x01\x01\r\n"));
    Html0LineWriter out;
    TxtParagraphRequest r;
    r.Mode = ModeAdvanced;
    r.LitSource = true;
    ASSERT_TRUE(FormatTxtParagraphs(in, out, r));
    const std::string& html = out.Output();
    // A search backwards from position 0 can match only at the very start, so this checks that the
    // output begins with the head.
    EXPECT_EQ(html.rfind("<HTML>", 0), 0u);
    const size_t div = html.find("<DIV></DIV>\r\n");
    const size_t author =
        html.find("<H2 id=BookAuthor align=center><FONT color=" + core::Settings().BookAuthorColor +
                  ">Author</FONT></H2>");
    const size_t title = html.find("<H2 id=BookTitle");
    const size_t subtitle = html.find("<SPAN id=subtitle>");
    const size_t text = html.find(Paragraph("text"));
    // find returns npos, the largest size_t, for a missing part. The strictly rising chain,
    // together with the last check that text is not npos, therefore proves that every part is
    // present as well as in order.
    EXPECT_LT(div, author);
    EXPECT_LT(author, title);
    EXPECT_LT(title, subtitle);
    EXPECT_LT(subtitle, text);
    EXPECT_NE(text, std::string::npos);
}

TEST_F(TxtParagraphsTest, RunawayGuardStopsWithoutTheLastParagraph) {
    ResetTxtLines();
    // SetUp does not clear author and title, and HeadAndBookHeadings sets them, so they are
    // emptied here before the output is compared with an empty string.
    textlib::HtmlText().CurrentAuthor.clear();
    textlib::HtmlText().CurrentTitle.clear();
    std::string lines;
    for (int i = 0; i < 10; ++i) lines += "word\r\n";
    textlib::TxtInputFile in(lines + "\x01\x01\r\n");
    Html0LineWriter out;
    TxtParagraphRequest r;
    r.Mode = ModeAdvanced;
    r.ExplicitOutput = true;
    r.TitleSearchLines = 1;  // 100 per cent a line: the fifth line passes 400
    EXPECT_FALSE(FormatTxtParagraphs(in, out, r));
    // In "advanced" the lower-case "word" lines join into one paragraph, which is still being
    // gathered when the fifth line reaches 500 per cent. The guard drops it instead of writing it,
    // so the output is empty.
    EXPECT_EQ(out.Output(), "");
}

}  // namespace
}  // namespace importers
