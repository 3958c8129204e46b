/*
 * Feeds small in-memory books to the XML import and checks the HTML that comes out. BodyTable
 * converts a bare body and compares the whole result, while the other tests go through Import and
 * search the page for fragments. Switches live in core::Settings(), so they must be set before the
 * conversion they are to affect.
 */
#include <string>
#include <vector>

#include "core/StringHelpers.h"
#include "importers/XmlImport.h"
#include "importers/tests/ImportFixture.h"
#include "importers/tests/ParagraphMarkup.h"
#include "platform/winapi/CodePages.h"

namespace importers {
namespace {

using testing::Para;

class XmlImportTest : public testing::ImportFixture {
  protected:
    // ConvertXmlToHtml0 gives back a file's path, not the markup, so the page is read from there.
    std::string Import(const std::string& xml) {
        return core::ReadWholeFile(ConvertXmlToHtml0(session, Source("book.xml", xml)));
    }
};

TEST_F(XmlImportTest, BodyTable) {
    struct Case {
        bool bookmarks;
        std::string body, expected;
    };
    // With bookmarks on, "One Two" gets the anchor one_two|1: lower case, the blank as an
    // underscore, then the heading's number. An empty title is counted too, as no_name|1, which is
    // why the "A?" after it is a_|2.
    const Case cases[] = {
        {false, "<CHAPTER title=\"One\">", "<DIV align=center><B>One</B></DIV>"},
        {true, "<CHAPTER title=\"One Two\">",
         "<FONT color=#T><DIV align=center><A name=one_two|1><B>One Two</B></A></DIV></FONT>"},
        {true, "<CHAPTER title=\"\">xyz<CHAPTER title=\"A?\">",
         "<FONT color=#T><DIV align=center><A name=no_name|1><B></B></A></DIV></FONT>xyz"
         "<FONT color=#T><DIV align=center><A name=a_|2><B>A?</B></A></DIV></FONT>"},
        // Identical headings share the anchor of the first.
        {true, "<title><p>Same</p></title>..<title><p>Same</p></title>",
         "<FONT color=#T><DIV align=center><A name=same|1>Same</A></DIV></FONT>..<FONT "
         "color=#T><DIV align=center><A name=same|1>Same</A></DIV></FONT>"},
        {false, "<P> - Who?</P><paragraph>Yes -- no</paragraph><empty-line/><v>la</v>",
         Para + "-&nbsp;Who?</DIV>" + Para + "Yes - no</DIV></BR>" + Para + "la</DIV>"},
    };
    core::Settings().TitleColor = "#T";
    for (const Case& c : cases) {
        // Set for each row, because the settings outlive an iteration.
        core::Settings().Bookmarks = c.bookmarks;
        std::string text = c.body;
        EXPECT_EQ(ConvertXmlBodyToHtml0(text), c.expected) << c.body;
    }
}

TEST_F(XmlImportTest, BookTable) {
    struct Case {
        std::string xml;
        std::vector<std::string> present, absent;
    };
    const std::string body = "<BODY><CHAPTER title=\"One\"><P>Text.</P></CHAPTER></BODY>";
    // An empty author element still yields its heading, holding one blank, but a book without a
    // description must yield no H2.
    const Case cases[] = {
        {"<?xml?><book>" + body, {"<B>One</B>", Para + "Text.</DIV>"}, {"<H2"}},
        {"<?xml?><description><author></author><title>Road</title>"
         "<annotation><P>About it.</P></annotation></description>" +
             body,
         {"<H2 id=BookAuthor align=center><FONT color=#ff0000> </FONT></H2>",
          "<H2 id=BookTitle align=center><FONT color=#B90000> Road</FONT></H2>",
          // The annotation comes last, in italics.
          "<DIV align=justify><I>&nbsp;&nbsp;&nbsp;&nbsp;" + Para + "About it.</DIV></I></DIV>"},
         {}},
    };
    for (const Case& c : cases) {
        const std::string html = Import(c.xml);
        // This also suits a page without italics: find then gives npos, the largest size_t, and
        // the position of a found "Text." is below it. If "Text." itself is missing, the check
        // fails.
        EXPECT_LT(html.find("Text."), html.find("<I>")) << c.xml;
        for (const std::string& part : c.present)
            EXPECT_NE(html.find(part), std::string::npos) << c.xml << ": " << part;
        for (const std::string& part : c.absent)
            EXPECT_EQ(html.find(part), std::string::npos) << c.xml << ": " << part;
    }
}

TEST_F(XmlImportTest, ContentsHeadingByCharset) {
    core::Settings().Bookmarks = core::Settings().Contents = true;
    // The second chapter is never closed, yet it must be listed as number 2.
    const std::string xml =
        "<?xml?><BODY><CHAPTER title=\"One\"><P>Text.</P><CHAPTER title=\"Two\"></BODY>";
    const std::string russian = "\xD1\xCE\xC4\xC5\xD0\xC6\xC0\xCD\xC8\xC5";
    std::string html = Import(xml);
    EXPECT_NE(html.find(russian + "</FONT></B></DIV>"), std::string::npos);
    EXPECT_NE(html.find("<A href=\"#two|2\">Two</A>"), std::string::npos);
    // The same text is imported again with only BookLanguage changed, so the heading must follow
    // that setting.
    core::Settings().BookLanguage = "English";
    html = Import(xml);
    EXPECT_NE(html.find("Table of Contents</FONT></B></DIV>"), std::string::npos);
}

TEST_F(XmlImportTest, Utf8DescriptionIsReadable) {
    const std::string author = "\xC8\xE2\xE0\xED", title = "\xC4\xEE\xF0\xEE\xE3\xE0";
    const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><description><author>" +
                            author + "</author><book-title>" + title +
                            "</book-title></description><BODY><P>" + title + " " + author +
                            " text</P></BODY>";
    // The literals are windows-1251 bytes, turned here into the UTF-8 that the declaration names.
    // The expectations use the single-byte strings, so the import has to convert back.
    const std::string html = Import(winapi::SingleByteToUtf8(xml, 1251));
    EXPECT_NE(html.find("> " + author + "</FONT></H2>"), std::string::npos);
    EXPECT_NE(html.find("> " + title + "</FONT></H2>"), std::string::npos);
    EXPECT_NE(html.find(Para + title + " " + author + " text</DIV>"), std::string::npos);
}

}  // namespace
}  // namespace importers
