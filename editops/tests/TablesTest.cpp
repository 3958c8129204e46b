#include <gtest/gtest.h>

#include <string>

#include "BookFixture.h"
#include "core/StringHelpers.h"
#include "editops/TableText.h"
#include "editops/Tables.h"

using namespace editops;

namespace {

std::string BodyHtml(html::Document& doc) {
    std::string text = doc.Body()->InnerHtml();
    core::ReplaceAll(text, "\r\n", "");
    return text;
}

TEST(Tables, NewTableGoesAfterTheSelectedElement) {
    fakes::BookFixture book(2);
    book.Span(book.Par(2), 1, book.Par(2), 3).Select();
    core::Globals().BookSaved = true;
    ASSERT_TRUE(InsertNewTable(book.doc, 2, 1));
    html::Element* table = book.doc.All(book.Par(2)->SourceIndex() + 1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TagName(), "TABLE");
    EXPECT_EQ(table->Rows().Length(), 1);
    EXPECT_EQ(table->Rows().Item(0)->Cells().Length(), 2);
    EXPECT_EQ(book.undoSteps, 1);
    EXPECT_FALSE(core::Globals().BookSaved);
}

TEST(Tables, SelectedParagraphsBecomeATableAfterThem) {
    fakes::BookFixture book(0);
    book.doc.Load(
        "<HTML><BODY><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Head</DIV>"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;a&nbsp;&nbsp;b&nbsp;c</DIV>"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;d</DIV>"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Tail</DIV></BODY></HTML>");
    html::Element* body = book.doc.Body();
    book.Span(body->Children().Item(1), 0, body->Children().Item(2), -1).Select();
    ASSERT_TRUE(ConvertSelectedElementsToTable(book.doc));
    EXPECT_EQ(book.undoSteps, 2);
    const std::string text = BodyHtml(book.doc);
    const size_t table = text.find("<TABLE");
    ASSERT_NE(table, std::string::npos) << text;
    EXPECT_EQ(text.substr(table, text.find("</TABLE>") - table),
              "<TABLE border=1><TBODY><TR><TD>a</TD><TD>b</TD><TD>c</TD></TR>"
              "<TR><TD>d</TD><TD></TD><TD></TD></TR></TBODY>")
        << text;
    EXPECT_NE(text.find("Head"), std::string::npos);
    EXPECT_NE(text.find("Tail"), std::string::npos);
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
        core::Globals().BookSaved = true;
        EXPECT_EQ(RemoveAllTables(book.doc, toText), 2);
        EXPECT_EQ(book.undoSteps, 2);
        EXPECT_FALSE(core::Globals().BookSaved);
        EXPECT_EQ(book.doc.GetElementsByTagName("TABLE").Length(), 0);
        const std::string text = BodyHtml(book.doc);
        EXPECT_NE(text.find("middle"), std::string::npos);
        EXPECT_EQ(text.find("in</DIV>") != std::string::npos, toText) << text;
        EXPECT_EQ(text.find("c&nbsp;d") != std::string::npos, toText) << text;
    }
}

TEST(Tables, RemoveAllTablesWithoutTablesChangesNothing) {
    fakes::BookFixture book(0);
    book.doc.Load("<HTML><BODY><DIV align=justify>only</DIV></BODY></HTML>");
    core::Globals().BookSaved = true;
    EXPECT_EQ(RemoveAllTables(book.doc, true), 0);
    EXPECT_TRUE(core::Globals().BookSaved);
    EXPECT_EQ(BodyHtml(book.doc), "<DIV align=justify>only</DIV>");
}

}  // namespace
