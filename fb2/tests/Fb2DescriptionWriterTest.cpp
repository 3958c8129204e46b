/*
 * Builds the description page, types into its live model as a user would, and checks the XML that
 * Fb2MakeDescription writes from it. PageModel makes the section strings from the values, joins
 * them into one HTML page and loads that into a document; the writer gets both the strings and the
 * document. An expanded section is read from the document and its string brought up to date, while
 * a collapsed one is read from its string alone. The rest covers the exact text of an empty page,
 * escaping, the cover reference and the encoding line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2DescriptionWriter.h"
#include "fb2/Fb2Page.h"
#include "platform/html/Dom.h"
#include "platform/xml/XmlDocument.h"

namespace {

// The description page as the window shows it: its section strings and the
// live model the user types into.
struct PageModel {
    // The writer gets this by reference and updates the strings of expanded sections, so a test
    // can look at it again after Write().
    fb2::PagePieces Pieces;
    html::Document Doc{1251};

    explicit PageModel(const fb2::DescriptionValues& values) {
        fb2::PageRequest request;
        request.Values = values;
        request.Metrics = fb2::ComputePageMetrics({9000, 255, 15});
        Pieces = fb2::BuildFb2PagePieces(request);
        // The page is assembled from a copy, so Pieces keeps the section strings as they were
        // built.
        fb2::PagePieces shown = Pieces;
        Doc.Load(fb2::AssembleFb2Page(shown, request), 1251);
    }
    // Types a value into the n-th field of that id.
    void Type(const char* id, const std::string& value, int n = 0) {
        html::ElementCollection fields = Doc.AllNamed(id);
        html::Element* field = fields.Item(n);
        // A failed ASSERT leaves only this function, and the calling test goes on; the id is
        // printed to show which field was not found.
        ASSERT_NE(field, nullptr) << id;
        // A text area keeps its content as inner text and the other fields keep it in the value
        // attribute; a value set in the wrong place would not be what the page shows.
        if (field->Is("TEXTAREA"))
            field->SetInnerText(value);
        else
            field->SetAttribute("value", value);
    }
    std::string Write(const fb2::DescriptionWriteRequest& request = {}) {
        return fb2::Fb2MakeDescription(Pieces, &Doc, request);
    }
};

bool Has(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// Pins down which elements are written even when empty, such as the author's first and last name,
// and which are left out, such as genre, middle name and cover. The version reads 1.0 although
// nothing was typed.
TEST(Fb2DescriptionWriter, AllEmptyPageGivesItsExactDescription) {
    PageModel page(fb2::CleanDescription());
    EXPECT_EQ(page.Write(),
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
              "<VuviderBook xmlns:l=\"http://www.w3.org/1999/xlink\" "
              "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
              "xmlns=\"http://www.vuviderbook.org/xml/2.0\">\r\n\r\n"
              "<description>\r\n\r\n"
              "<title-info>\r\n  <author>\r\n    <first-name></first-name>\r\n"
              "    <last-name></last-name>\r\n  </author>\r\n  <book-title></book-title>\r\n"
              "  <date></date>\r\n</title-info>\r\n\r\n"
              "<document-info>\r\n  <author>\r\n    <first-name></first-name>\r\n"
              "    <last-name></last-name>\r\n  </author>\r\n  <program-used></program-used>\r\n"
              "  <date></date>\r\n  <src-url></src-url>\r\n  <src-ocr></src-ocr>\r\n"
              "  <id></id>\r\n  <version>1.0</version>\r\n</document-info>\r\n\r\n"
              "<publish-info></publish-info>\r\n</description>\r\n");
}

TEST(Fb2DescriptionWriter, FieldsTypedOnThePage) {
    struct Case {
        const char* Id;
        std::string Typed;
        std::string Expected;  // a piece of the description
        bool Present = true;
    };
    // Most rows look for a piece that must appear; the one with Present false makes sure that an
    // empty middle name writes no element. In the genre row the two commas enclose an empty entry,
    // which is dropped, so two genre elements come out and not three.
    const Case cases[] = {
        {"b_genre", "sf_history,, adventure",
         "    <genre>sf_history</genre>\r\n"
         "    <genre>adventure</genre>"},
        {"b_middle", "", "<middle-name>", false},
        {"b_middle", "M.", "<middle-name>M.</middle-name>"},
        {"b_date", "2026", "  <date>2026</date>"},
        {"b_date_val", "2026-12-17", "<date value=\"2026-12-17\"></date>"},
        {"b_annot", "One line\r\nand the next",
         "<annotation>\r\n <p>One lineand the next</p>\r\n"
         "  </annotation>"},
        {"b_annot", "<p>One</p> <p>Two</p>",
         "<annotation>\r\n <p>One</p>\r\n <p>Two</p>\r\n"
         "  </annotation>"},
        // The box shows paragraphs as lines with a blank line between.
        {"b_annot", "One\r\n\r\nTwo\n \nThree",
         "<annotation>\r\n <p>One</p>\r\n <p>Two</p>\r\n <p>Three</p>\r\n"
         "  </annotation>"},
        {"b_history", "first\r\nfix", "<history>\r\n  \r\n <p>first fix </p>\r\n  </history>"},
        {"b_title", "Dead\xA0Sea", "<book-title>Dead\xA0Sea</book-title>"},
        {"b_title", "a&nbsp;b",
         "<book-title>a\xA0"
         "b</book-title>"},
        {"t_last", "Smith", "<translator>\r\n    <last-name>Smith</last-name>\r\n  </translator>"},
        {"b_seqname", "Saga", "<sequence name=\"Saga\"/>"},
        {"d_version", " \r\n2.1", "<version>2.1</version>"},
        {"p_city", "Kyiv", "<publish-info>\r\n  <city>Kyiv</city>\r\n</publish-info>"},
        {"c_info", "made <b>by</b> hand&amp;",
         "<custom-info info-type=\"general\">made by hand"
         "\r\n</custom-info>"},
    };
    for (const Case& c : cases) {
        // A new page for each row, so that a value typed for one row can't show up in the text of
        // the next.
        PageModel page(fb2::CleanDescription());
        page.Type(c.Id, c.Typed);
        const std::string written = page.Write();
        EXPECT_EQ(Has(written, c.Expected), c.Present) << c.Id << ": " << written;
        // XML itself doesn't define the nbsp entity, so a parser would refuse a file that holds
        // it; the writer puts the byte A0 in its place.
        EXPECT_FALSE(Has(written, "&nbsp;")) << c.Id;
    }
    PageModel page(fb2::CleanDescription());
    page.Type("b_seqname", "Saga");
    // Without a number the attribute is left out altogether, as the "Saga" row above shows; with
    // one it follows the name.
    page.Type("b_seqnum", "3");
    EXPECT_TRUE(Has(page.Write(), "<sequence name=\"Saga\" number=\"3\"/>"));
}

// Typed characters that mean something to XML have to be escaped, but not all markup: paragraph
// and emphasis tags in the annotation stay tags, while script tags become plain text. A numeric
// reference such as the one in the id is kept and its ampersand not escaped a second time.
TEST(Fb2DescriptionWriter, MarkupCharactersGiveAWellFormedFile) {
    PageModel page(fb2::CleanDescription());
    page.Type("b_title", "a < b & c");
    page.Type("b_seqname", "The \"Big\" Saga");
    // A quote would end the attribute early, and the file would no longer parse.
    page.Type("b_date_val", "2026\"");
    page.Type("b_annot", "<p>x < y & <emphasis>z</emphasis></p><script>s</script>");
    page.Type("b_history", "a > b");
    page.Type("d_id", "id&#1078;");
    const std::string written = page.Write();
    EXPECT_TRUE(Has(written, "<book-title>a &lt; b &amp; c</book-title>"));
    EXPECT_TRUE(Has(written, "<sequence name=\"The &quot;Big&quot; Saga\"/>"));
    EXPECT_TRUE(Has(written, "<p>x &lt; y &amp; <emphasis>z</emphasis></p>"));
    EXPECT_TRUE(Has(written, "&lt;script&gt;s&lt;/script&gt;"));
    EXPECT_TRUE(Has(written, "<id>id&#1078;</id>"));
    // The description leaves the root element open for the body that follows it, so a body and the
    // closing tag are added before parsing.
    const std::string file = written + "<body><section><p>x</p></section></body></VuviderBook>";
    const xml::XmlParseError parsed = xml::ParseXmlDocument(file);
    EXPECT_TRUE(parsed.Ok) << parsed.Reason << "\n" << written;
}

TEST(Fb2DescriptionWriter, CollapsedSectionsAreReadFromTheirStrings) {
    PageModel page(fb2::CleanDescription());
    page.Type("b_title", "On the page");
    page.Type("p_city", "Typed city");
    // Publish info collapsed: its string holds the value, the page does not.
    fb2::PagePieces& p = page.Pieces;
    // The picture in the heading tells the writer the state of a section: minus.gif is expanded,
    // plus.gif collapsed.
    core::ReplaceAll(p.PublishInfoHeading, "minus.gif", "plus.gif");
    // This has to match the built string exactly, including the order of the attributes. If the
    // page builder changes that text nothing is replaced, and the check for "Kept city" fails.
    core::ReplaceAll(p.PublishInfoBlock, "id=p_city class=v VALUE=''",
                     "id=p_city class=v VALUE='Kept city'");
    const std::string written = page.Write();
    EXPECT_TRUE(Has(written, "<book-title>On the page</book-title>"));
    EXPECT_TRUE(Has(written, "<city>Kept city</city>"));
    // The typed city is still in the document, so its absence shows that the page was not asked
    // for a collapsed section.
    EXPECT_FALSE(Has(written, "Typed city"));
    // The expanded title info was taken into its string.
    EXPECT_TRUE(Has(p.TitleInfoBlock, "On the page"));
}

TEST(Fb2DescriptionWriter, CoverAndEncoding) {
    // The process id in the name keeps runs at the same time from sharing, and deleting, one
    // folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fb2cover" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The id is always "cover" with one of two extensions, whatever the file is called: a.JPG
    // gives .jpg in spite of its capitals, and the other files here give .png.
    const struct {
        const char* File;
        const char* Id;
    } covers[] = {{"a.JPG", "#cover.jpg"},
                  {"b.gif", "#cover.png"},
                  {"c.jpeg", "#cover.png"},
                  {"d.png", "#cover.png"}};
    for (const auto& c : covers) {
        const std::string path = core::FromFsPath((dir / c.File).string());
        // The file has to exist to be referenced, but its content is no picture, so the id can
        // only come from the file's name.
        core::WriteWholeFile(path, "picture");
        PageModel page(fb2::CleanDescription());
        fb2::DescriptionWriteRequest request;
        request.CoverPath = path;
        EXPECT_TRUE(Has(page.Write(request),
                        "<coverpage><image l:href=\"" + std::string(c.Id) + "\"/></coverpage>"))
            << c.File;
    }
    PageModel page(fb2::CleanDescription());
    fb2::DescriptionWriteRequest request;
    // A cover path that leads to no file writes no coverpage, since the reference would have no
    // picture to point to.
    request.CoverPath = core::FromFsPath((dir / "missing.jpg").string());
    request.Utf8Output = true;
    const std::string written = page.Write(request);
    EXPECT_FALSE(Has(written, "<coverpage>"));
    // Searching backwards from position 0 can match only at the very start, where an XML
    // declaration has to stand.
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
    std::filesystem::remove_all(dir);
}

}  // namespace
