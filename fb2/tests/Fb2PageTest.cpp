/*
 * Builds the description page from a book's facts or from a clean description, loads the text into
 * a document and reads the fields back. Data goes from facts to description values, to a request
 * with the browser's metrics, to the pieces and at last to the page text. Checks on the raw text
 * fix the exact markup, while checks through the document show what a reader of the page would
 * get, quotes and tags in the values included.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "fb2/Fb2Ids.h"
#include "fb2/Fb2Page.h"
#include "platform/html/Dom.h"

namespace {

// The second author has no middle name, to show that an empty part keeps its place in the row. The
// document id is made anew on each call, so a test must hold on to the book it compares with.
fb2::BookFacts FixtureBook() {
    fb2::BookFacts book;
    book.DefaultGenre = "sf_history";
    book.Title = "The Long Road";
    book.Authors = {{"Anna", "M", "Berg"}, {"Ivo", "", "Stern"}};
    book.AnnotationParagraphs = "<p>A journey.</p>";
    book.LanguageCode = "en";
    book.SeriesName = "Roads";
    book.SeriesNumber = "2";
    book.DateText = "17.12.2026";
    book.DateValue = "2026-12-17";
    book.DocumentId = fb2::MakeFb2DocumentId("FC-");
    return book;
}

// A 9000-twip browser gives value fields of 463 pixels. The program folder ends up in the path of
// the genre button's picture.
fb2::PageRequest RequestFor(const fb2::DescriptionValues& values) {
    fb2::PageRequest request;
    request.Values = values;
    request.Metrics = fb2::ComputePageMetrics({9000, 255, 15});
    request.ProgramFolder = "C:\\Foliocrafter";
    return request;
}

struct ShownPage {
    std::string Text;
    fb2::PagePieces Pieces;
    html::Document Doc{1251};
};

// Assembly needs the pieces built first, and it also leaves the whole text in their PageBody. The
// document is loaded in code page 1251, the one it was created with.
void Show(ShownPage& page, const fb2::DescriptionValues& values) {
    const fb2::PageRequest request = RequestFor(values);
    page.Pieces = fb2::BuildFb2PagePieces(request);
    page.Text = fb2::AssembleFb2Page(page.Pieces, request);
    page.Doc.Load(page.Text, 1251);
}

// The marker keeps an absent field apart from an empty one, so a comparison with "" also proves
// that the field is on the page.
std::string ValueOf(const html::Document& doc, const char* id) {
    const html::Element* e = doc.GetElementById(id);
    return e ? e->GetAttribute("value") : std::string("<missing>");
}

// One entry for each row in page order, blanks kept, so the position in the list tells which
// author a value belongs to.
std::vector<std::string> RowValues(const html::Document& doc, const char* id) {
    std::vector<std::string> values;
    const auto rows = doc.AllNamed(id);
    for (int i = 0; i < rows.Length(); ++i) values.push_back(rows.Item(i)->GetAttribute("value"));
    return values;
}

TEST(Fb2Page, BookPageHoldsItsPiecesAndValues) {
    ShownPage page;
    const fb2::BookFacts book = FixtureBook();
    Show(page, fb2::DescriptionFromBook(book));

    EXPECT_EQ(
        page.Pieces.TitleInfoHeading,
        "<IMG id=title_tit src=minus.gif align=left STYLE=\"cursor:hand\"><DIV class=ht>Title "
        "Info</DIV><A id=InsInfCont></A>");
    EXPECT_EQ(
        page.Pieces.DocumentInfoHeading,
        "<IMG id=title_doc src=minus.gif align=left STYLE=\"cursor:hand\"><DIV class=ht>Document "
        "Info<A id=InsDocInfCont></A>");
    // The annotation came in as "<p>A journey.</p>"; the text area shows it without its paragraph
    // tags.
    EXPECT_EQ(page.Pieces.AnnotationContent,
              "<DIV id=ann_cont><TEXTAREA id=b_annot class=ta>A journey.</TEXTAREA></DIV>");
    EXPECT_NE(
        page.Text.find("<INPUT id=b_genre class=g VALUE='sf_history'><BUTTON id=ShowGenreList "
                       "style=\"width:15px; height:21px; position:absolute; "
                       "background-image:url(C:\\Foliocrafter\\icons\\GenreDrop.ico)\"></BUTTON>"),
        std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this checks what the
    // text begins with. The 14 below is the length of the closing tags, after which nothing may
    // follow.
    EXPECT_EQ(page.Text.rfind("<HTML><HEAD>\r\n<STYLE>\r\n", 0), 0u);
    EXPECT_NE(page.Text.find("bgColor=\"#F8F8FF\">\r\n<IMG id=title_tit"), std::string::npos);
    EXPECT_EQ(page.Text.substr(page.Text.size() - 14), "</BODY></HTML>");
    EXPECT_EQ(page.Pieces.PageBody, page.Text);

    EXPECT_EQ(page.Doc.AllNamed("bookauthor").Length(), 2);
    EXPECT_EQ(RowValues(page.Doc, "b_first"), (std::vector<std::string>{"Anna", "Ivo"}));
    EXPECT_EQ(RowValues(page.Doc, "b_middle"), (std::vector<std::string>{"M", ""}));
    EXPECT_EQ(RowValues(page.Doc, "b_last"), (std::vector<std::string>{"Berg", "Stern"}));
    // The book names no translator and no document author, yet each group shows one blank row to
    // type in.
    EXPECT_EQ(RowValues(page.Doc, "t_first"), std::vector<std::string>{""});
    EXPECT_EQ(RowValues(page.Doc, "d_e-mail"), std::vector<std::string>{""});

    // The program's name is not among the fixture's facts: DescriptionFromBook adds it, while a
    // clean description leaves d_program empty.
    const std::pair<const char*, std::string> expected[] = {
        {"b_genre", "sf_history"}, {"b_title", "The Long Road"},
        {"b_lang", "en"},          {"b_seqname", "Roads"},
        {"b_seqnum", "2"},         {"d_program", "Foliocrafter 5.0"},
        {"d_date", "17.12.2026"},  {"d_date_val", "2026-12-17"},
        {"d_id", book.DocumentId},
    };
    for (const auto& [id, value] : expected) EXPECT_EQ(ValueOf(page.Doc, id), value) << id;
    EXPECT_EQ(page.Doc.GetElementById("b_genre")->ClassName(), "g");
    // After the prefix come 6, five times 4 and 6 hexadecimal digits, 32 in all, in capitals.
    EXPECT_TRUE(std::regex_match(ValueOf(page.Doc, "d_id"),
                                 std::regex("^FC-[0-9A-F]{6}(-[0-9A-F]{4}){5}-[0-9A-F]{6}$")));
}

TEST(Fb2Page, CleanDescriptionHasEmptyValuesAndOneRowPerGroup) {
    ShownPage page;
    Show(page, fb2::CleanDescription());
    for (const char* group : {"bookauthor", "transauthor", "docauthor"})
        EXPECT_EQ(page.Doc.AllNamed(group).Length(), 1) << group;
    for (const char* id : {"b_genre", "b_title", "b_first", "b_last", "t_first", "d_nick",
                           "d_program", "d_date", "d_id", "p_isbn"})
        EXPECT_EQ(ValueOf(page.Doc, id), "") << id;
    for (const char* id : {"b_annot", "b_history", "c_info"})
        EXPECT_EQ(page.Doc.GetElementById(id)->InnerText(), "") << id;
}

TEST(Fb2Page, WiderBrowserWidensValuesAndTextAreasAlike) {
    struct Case {
        int WidthTwips;
        int ValueWidth;
        int TextAreaWidth;
    };
    // 15 twips a pixel, a 255-twip scroll bar: (width - 255) / 15 pixels.
    const Case cases[] = {{9000, 463, 573}, {10500, 563, 673}, {9015, 464, 574}};
    // For 9000 twips: (9000 - 255) / 15 = 583, less 120 gives 463, and 110 more gives the text
    // area's 573. The 9015 case is wider by a single pixel and must show it in both widths.
    for (const Case& c : cases) {
        const fb2::PageMetrics m = fb2::ComputePageMetrics({c.WidthTwips, 255, 15});
        EXPECT_EQ(m.ValueWidth, c.ValueWidth) << c.WidthTwips;
        EXPECT_EQ(m.TextAreaWidth, c.TextAreaWidth) << c.WidthTwips;
        EXPECT_EQ(m.LabelWidth, 110);
    }
    const fb2::PageMetrics narrow = fb2::ComputePageMetrics({9000, 255, 15});
    const std::string header = fb2::Fb2MakeDescriptionHtmlHeader(narrow);
    // The genre field is 448 wide, 15 less than the other values, which is the width of the button
    // beside it.
    EXPECT_NE(
        header.find("input.g\r\n\t{border-style: solid;\r\n\tfont-family:Times New Roman;\r\n\t"
                    "font-size:9pt;\r\n\tfont-weight:normal;\r\n\tborder-width:1px;\r\n\t"
                    "width:448px;\r\n\theight:20px;}\r\n"),
        std::string::npos);
    EXPECT_NE(header.find("\tcolor:dimgray;}\r\ntextarea.ta"), std::string::npos);
    EXPECT_NE(header.find("\twidth:573px;\r\n\theight:150px;}\r\n</STYLE>\r\n</HEAD>"),
              std::string::npos);
}

TEST(Fb2Page, ValuesWithQuotesMarkupAndCyrillicReadBackUnchanged) {
    const std::string cyrillic = "\xCA\xED\xE8\xE3\xE0";  // a word in the page's code page
    // The apostrophe matters most for fields, whose VALUE is set in single quotes and would end at
    // it; the markup samples matter for the text area, where tags must stay text.
    const std::string values[] = {"Don't", "say \"hi\"", "a < b & c > d", "<script>x()</script>",
                                  cyrillic + " & 'co'"};
    for (const std::string& value : values) {
        fb2::DescriptionValues description = fb2::CleanDescription();
        description.Fields[fb2::FieldTitle] = value;
        description.Texts[fb2::TextAnnotation] = value;
        // Writes to index 0 without adding a row, so it relies on the clean description already
        // holding one blank translator.
        description.Translators[0].Last = value;
        ShownPage page;
        Show(page, description);
        EXPECT_EQ(ValueOf(page.Doc, "b_title"), value);
        EXPECT_EQ(ValueOf(page.Doc, "t_last"), value);
        EXPECT_EQ(page.Doc.GetElementById("b_annot")->InnerText(), value);
        // The script sample must arrive as characters only; an element of that name would mean the
        // value was parsed as markup.
        EXPECT_EQ(page.Doc.Tags("script").Length(), 0) << value;
    }
}

TEST(Fb2Page, AuthorRowTemplatesCarryNoValues) {
    const fb2::PageMetrics m = fb2::ComputePageMetrics({9000, 255, 15});
    const fb2::DescriptionValues none = fb2::CleanDescription();
    // As a template, the row has VALUE on its read-only labels but none on the inputs to fill in.
    // The 463 in each style is the value width of the metrics.
    EXPECT_EQ(
        fb2::MakeFb2AuthorRowsHtml(fb2::AuthorGroup::Translator, true, none, m),
        "<A id=transauthor><DIV><INPUT class=s READONLY true VALUE='first name'><INPUT id=t_first "
        "class=a STYLE=\"WIDTH:463\"></DIV><DIV><INPUT class=s READONLY true VALUE='middle name'>"
        "<INPUT id=t_middle class=a STYLE=\"WIDTH:463\"></DIV><DIV><INPUT class=s READONLY true "
        "VALUE='last name'><INPUT id=t_last class=a STYLE=\"WIDTH:463\"></DIV></A>");
    const std::string book = fb2::MakeFb2AuthorRowsHtml(fb2::AuthorGroup::Book, false, none, m);
    EXPECT_EQ(book.rfind("<A id=bookauthor>", 0), 0u);
    EXPECT_EQ(book.find("VALUE='Anna'"), std::string::npos);
    // The tag closes right after the style: outside template mode, too, an empty value writes no
    // VALUE at all.
    EXPECT_NE(book.find("<INPUT id=b_last class=a STYLE=\"WIDTH:463\">"), std::string::npos);
    fb2::DescriptionValues two = none;
    two.DocAuthors = {{"A", "", "B", "nick", "a@b"}, {"C", "", "D", "", ""}};
    const std::string docs = fb2::MakeFb2AuthorRowsHtml(fb2::AuthorGroup::DocAuthor, false, two, m);
    EXPECT_NE(docs.find("<INPUT id=d_e-mail class=a STYLE=\"WIDTH:463\" VALUE='a@b'>"),
              std::string::npos);
    // Rows of a group follow each other with nothing between them, and the second author, without
    // nick or e-mail, still gets a row.
    EXPECT_NE(docs.find("</A><A id=docauthor>"), std::string::npos);
}

}  // namespace
