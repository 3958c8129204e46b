/*
 * Checks the conversions between table markup and paragraphs as plain string work: markup goes in
 * and the exact resulting text is compared. Most of the functions rewrite their argument in place.
 * One test also switches the global editor display to visible no-break markers and has to reset
 * it, or later tests would see them.
 */
#include <gtest/gtest.h>

#include <string>

#include "bookdoc/LiveDocument.h"
#include "editops/TableText.h"

using namespace editops;

namespace {

// The start of an indented paragraph: four no-break spaces and no closing tag, which the users of
// this constant add themselves.
const std::string Par = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;";

TEST(TableText, NewTableHasFortyWideCellsEachFollowedByCrLf) {
    const std::string cell = "<TD width=40>&nbsp;</TD>\r\n";
    const std::string row = "<TR>" + cell + cell + cell + "</TR>";
    EXPECT_EQ(NewTableMarkup(3, 2), "<TABLE border=1><TBODY>" + row + row + "</TBODY></TABLE>");
}

TEST(TableText, SelectedParagraphsBecomeRows) {
    struct Case {
        const char* name;
        std::string html;
        std::string marker;
        std::string rows;  // "" when no table is made
    };
    // The widest row sets the column count, with two as the minimum, and shorter rows are padded
    // with empty cells. In the first case a run of two no-break spaces splits once, giving a, b,
    // c, so the heading row gets two empty cells. The indent makes no cell, and an ordinary blank
    // does not split.
    const Case cases[] = {
        {"no-break runs split cells, a heading is a row",
         Par + "a&nbsp;&nbsp;b&nbsp;c</DIV>\r\n" + Par + "</DIV>\r\n<H2>Head</H2>", "",
         "<TR><TD>a</TD><TD>b</TD><TD>c</TD></TR><TR><TD> Head</TD><TD></TD><TD></TD></TR>"},
        {"no separator gives two columns", Par + "one</DIV>" + Par + "two words</DIV>", "",
         "<TR><TD>one</TD><TD></TD></TR><TR><TD>two words</TD><TD></TD></TR>"},
        {"shown markers split too",
         "<DIV align=justify>\x7F\x7F\x7F\x7F"
         "a\x7F"
         "b</DIV>",
         "\x7F", "<TR><TD>a</TD><TD>b</TD></TR>"},
        {"empty paragraphs give no row", Par + "</DIV>" + Par + " &nbsp; </DIV>", "", ""},
    };
    for (const Case& c : cases) {
        const std::string expected =
            c.rows.empty() ? "" : "<TABLE border=1><TBODY>\r\n" + c.rows + "</TBODY></TABLE>";
        EXPECT_EQ(ParagraphsToTableMarkup(c.html, c.marker), expected) << c.name;
    }
}

TEST(TableText, TableToParagraphsGivesOneParagraphPerRow) {
    std::string html =
        "<TABLE border=1><CAPTION>Cap</CAPTION><TBODY>\r\n<TR><TD "
        "width=40>a</TD><TD>b</TD></TR>\r\n"
        "<TR><TD>c<BR id=KeepBr>x</TD><TD>&nbsp;d</TD></TR></TBODY></TABLE>";
    std::string shown = html;
    TableToParagraphs(html);
    EXPECT_EQ(html, "Cap  " + Par + "a&nbsp;b</DIV>" + Par + "c x&nbsp;d</DIV>");

    // The display state must be set before the call, as it decides whether indent and cell
    // separators are written as entities or as the marker.
    bookdoc::EditorDisplay().NbspMarkersShown = true;
    bookdoc::EditorDisplay().CurrentNbspText = "\x7F";
    TableToParagraphs(shown);
    bookdoc::ResetEditorDisplay();
    EXPECT_EQ(shown,
              "Cap  <DIV align=justify>\x7F\x7F\x7F\x7F"
              "a\x7F"
              "b</DIV>"
              "<DIV align=justify>\x7F\x7F\x7F\x7F"
              "c x\x7F"
              "d</DIV>");
}

// Cells are joined without a separator here, so "a b" and "c" give "a bc". The caption becomes a
// paragraph of its own, and a lower-case table is left alone.
TEST(TableText, ReplaceTablesWithParagraphsRunsCellsTogether) {
    std::string html =
        "<P>x</P><TABLE border=1><CAPTION align=top>Cap</CAPTION><TBODY><TR id=r>"
        "<TD width=40>a<BR id=KeepBr>b</TD><TD>c</TD></TR></TBODY></TABLE><P>y</P>"
        "<TABLE><TR><TD>d</TD></TR></TABLE><table><tr><td>lower</td></tr></table>";
    ReplaceTablesWithParagraphs(html);
    EXPECT_EQ(html, "<P>x</P>" + Par + "Cap</DIV>" + Par + "a bc</DIV><P>y</P>" + Par +
                        "d</DIV><table><tr><td>lower</td></tr></table>");
}

TEST(TableText, EscapedParagraphsTouchOnlyLowerCaseRows) {
    std::string html =
        "<table>\x19<tr class=x><td>a&nbsp;</td><td>b</td></tr><TR><td>c</td></TR></table>";
    TableRowsToEscapedParagraphs(html);
    EXPECT_EQ(html, "\x19&lt;DIV align=justify&gt;\xA0\xA0\xA0\xA0 a   b &lt;/DIV&gt;  c\x19");
}

// The second tag never ends, so there is nothing to replace it up to and the rest of the text
// stays as it is.
TEST(TableText, TagWithoutCloseIsKept) {
    std::string text = "<TD>a</TD><TD unclosed";
    ReplaceTagsStarting(text, "<TD", "|");
    EXPECT_EQ(text, "|a</TD><TD unclosed");
}

}  // namespace
