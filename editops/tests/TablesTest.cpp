/*
 * Runs the table commands on a loaded document: inserting a table, turning paragraphs into one,
 * removing all tables and pasting one from the clipboard. The commands work on the document's
 * current selection or on its whole body, and the tests compare the body markup afterwards.
 * Several tests set the global BookSaved to true first, so that a later false proves the command
 * marked the book as changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "BookFixture.h"
#include "core/BookSession.h"
#include "core/StringHelpers.h"
#include "editops/TableText.h"
#include "editops/Tables.h"
#include "platform/winapi/Clipboard.h"

using namespace editops;

namespace {

// Line breaks are removed so that expected markup can be written in one piece; the converted
// table, for one, has a break after its TBODY tag.
std::string BodyHtml(html::Document& doc) {
    std::string text = doc.Body()->InnerHtml();
    core::ReplaceAll(text, "\r\n", "");
    return text;
}

TEST(Tables, NewTableGoesAfterTheSelectedElement) {
    fakes::BookFixture book(2);
    book.Span(book.Par(2), 1, book.Par(2), 3).Select();
    core::Session().BookSaved = true;
    // Two columns and one row. The selection covers characters 1 to 3 of the paragraph, yet the
    // table must follow the whole paragraph and not split its text.
    ASSERT_TRUE(InsertNewTable(book.doc, 2, 1));
    // Takes the next element in document order, which follows the paragraph only as long as the
    // paragraph has no child elements.
    html::Element* table = book.doc.All(book.Par(2)->SourceIndex() + 1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TagName(), "TABLE");
    EXPECT_EQ(table->Rows().Length(), 1);
    EXPECT_EQ(table->Rows().Item(0)->Cells().Length(), 2);
    EXPECT_EQ(book.undoSteps, 1);
    EXPECT_FALSE(core::Session().BookSaved);
}

TEST(Tables, SelectedParagraphsBecomeATableAfterThem) {
    fakes::BookFixture book(0);
    book.doc.Load(
        "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Head</DIV>"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;a&nbsp;&nbsp;b&nbsp;c</DIV>"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;d</DIV>"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Tail</DIV></BODY></HTML>");
    html::Element* body = book.doc.Body();
    // Children count from 0, so items 1 and 2 are the middle paragraphs, and Head and Tail stay
    // outside the selection.
    book.Span(body->Children().Item(1), 0, body->Children().Item(2), -1).Select();
    ASSERT_TRUE(ConvertSelectedElementsToTable(book.doc));
    EXPECT_EQ(book.undoSteps, 2);
    const std::string text = BodyHtml(book.doc);
    const size_t table = text.find("<TABLE");
    ASSERT_NE(table, std::string::npos) << text;
    // The length ends just before the closing TABLE tag, which is why the expected text stops at
    // TBODY. The row for "d" is padded to the three columns of the row above.
    EXPECT_EQ(text.substr(table, text.find("</TABLE>") - table),
              "<TABLE border=1><TBODY><TR><TD>a</TD><TD>b</TD><TD>c</TD></TR>"
              "<TR><TD>d</TD><TD></TD><TD></TD></TR></TBODY>")
        << text;
    EXPECT_NE(text.find("Head"), std::string::npos);
    EXPECT_NE(text.find("Tail"), std::string::npos);
    // The no-break run existed in the source paragraph alone, so its absence shows that the
    // paragraphs were replaced and not merely copied.
    EXPECT_EQ(text.find("a&nbsp;&nbsp;b"), std::string::npos) << text;
}

TEST(Tables, RemoveAllTablesRemovesOrConvertsOutermostTables) {
    const std::string body =
        "<DIV align=justify>before</DIV>"
        "<TABLE><TR><TD>a</TD><TD><TABLE><TR><TD>in</TD></TR></TABLE></TD></TR></TABLE>"
        "<DIV align=justify>middle</DIV><TABLE><TR><TD>c</TD><TD>d</TD></TR></TABLE>";
    for (const bool toText : {false, true}) {
        fakes::BookFixture book(0);
        book.doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
        core::Session().BookSaved = true;
        // The body has three TABLE elements, but the nested one goes with its parent, so the count
        // is 2, with one undo step per outermost table.
        EXPECT_EQ(RemoveAllTables(book.doc, toText), 2);
        EXPECT_EQ(book.undoSteps, 2);
        EXPECT_FALSE(core::Session().BookSaved);
        EXPECT_EQ(book.doc.GetElementsByTagName("TABLE").Length(), 0);
        const std::string text = BodyHtml(book.doc);
        EXPECT_NE(text.find("middle"), std::string::npos);
        // These texts must be present exactly when tables are converted. Cells are joined by a
        // no-break space, and the nested table's text ends a paragraph.
        EXPECT_EQ(text.find("in</DIV>") != std::string::npos, toText) << text;
        EXPECT_EQ(text.find("c&nbsp;d") != std::string::npos, toText) << text;
    }
}

TEST(Tables, RemoveAllTablesWithoutTablesChangesNothing) {
    fakes::BookFixture book(0);
    book.doc.Load("<HTML><BODY><DIV align=justify>only</DIV></BODY></HTML>");
    core::Session().BookSaved = true;
    EXPECT_EQ(RemoveAllTables(book.doc, true), 0);
    EXPECT_TRUE(core::Session().BookSaved);
    EXPECT_EQ(BodyHtml(book.doc), "<DIV align=justify>only</DIV>");
}

// Follows the Windows clipboard order: open, then empty, then fill. It is closed before returning
// so that the paste command can open it in turn.
void PutHtmlOnClipboard(const std::string& utf8) {
    winapi::IClipboard& clip = winapi::Clipboard();
    clip.Open();
    clip.Empty();
    clip.SetHtml(utf8);
    clip.Close();
}

TEST(Tables, PasteTableKeepsOnlyTheTableMadeHarmless) {
    struct Case {
        const char* name;
        std::string clipboard;
        std::string table;  // what follows the selected paragraph; "" when nothing is pasted
    };
    // The first case expects the surrounding text, the script with its content, the event
    // attributes and the script link to disappear, while border and name stay. A nested table must
    // not end the copied piece at the inner closing tag.
    const Case cases[] = {
        {"text around a table, scripts and handlers",
         "<p>Intro</p><table onclick=\"steal()\" border=1><tr><td onmouseover=x>a<script>"
         "alert(1)</script></td><td><a href=\"javascript:bad()\" name=n>b</a></td></tr></table>"
         "<p>Outro</p>",
         "<TABLE border=1><TBODY><TR><TD>a</TD><TD><A name=n>b</A></TD></TR></TBODY></TABLE>"},
        {"a table in a table is kept whole",
         "<table><tr><td><table><tr><td>in</td></tr></table></td><td>out</td></tr></table>",
         "<TABLE><TBODY><TR><TD><TABLE><TBODY><TR><TD>in</TD></TR></TBODY></TABLE></TD><TD>out</TD>"
         "</TR></TBODY></TABLE>"},
        {"no table", "<p>Only <b>text</b></p>", ""},
    };
    for (const Case& c : cases) {
        fakes::BookFixture book(2);
        book.Span(book.Par(2), 1, book.Par(2), 3).Select();
        const std::string before = BodyHtml(book.doc);
        PutHtmlOnClipboard(c.clipboard);
        core::Session().BookSaved = true;
        EXPECT_EQ(PasteTable(book.doc), !c.table.empty()) << c.name;
        const std::string par = book.Par(2)->OuterHtml();
        std::string expected = before;
        // Builds the expected body by putting the table right behind the selected paragraph. With
        // an empty table text nothing is inserted, so the body must equal the earlier one.
        expected.insert(expected.find(par) + par.size(), c.table);
        EXPECT_EQ(BodyHtml(book.doc), expected) << c.name;
        EXPECT_EQ(core::Session().BookSaved, c.table.empty()) << c.name;
        // The caret stands where the selection began.
        EXPECT_TRUE(html::GetSelection(&book.doc).CreateRange().IsCollapsed()) << c.name;
    }
}

}  // namespace
