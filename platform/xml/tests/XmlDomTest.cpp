/*
 * Loads small XML texts into xml::XmlDomDocument and checks what the parse error says about a
 * refused text, how a schema judges a well-formed one, and how XmlForm writes the tree back. The
 * fixture gives each of its tests a temporary folder for schema and other files. A schema test
 * keeps to one order: BookSchema writes the files, the SchemaCache adds them, SetSchemas hands the
 * cache to the document, and then LoadXml runs. The XmlForm tests touch no files and need no
 * fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/winapi/FileSystem.h"
#include "platform/xml/XmlDom.h"

namespace {

// The literals in BookSchema and in the test documents repeat this URI; changed here alone, it no
// longer matches the schema's target namespace and cache.Add fails.
const char* const BookNs = "urn:test:book";

class XmlDom : public ::testing::Test {
  protected:
    void TearDown() override { winapi::RemoveTree(folder); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A schema of the test namespace whose genre type comes from a second
    // file beside it.
    std::string BookSchema() {
        Write("genres.xsd",
              "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
              "targetNamespace=\"urn:test:book\" elementFormDefault=\"qualified\">"
              "<xs:simpleType name=\"genreType\"><xs:restriction base=\"xs:token\">"
              "<xs:enumeration value=\"prose\"/></xs:restriction></xs:simpleType></xs:schema>");
        // The default xmlns lets the unprefixed genreType resolve to the included type in the
        // target namespace. With elementFormDefault qualified, genre and p need that namespace in
        // a document too, so the tests declare it as the default on the root.
        return Write("book.xsd",
                     "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                     "xmlns=\"urn:test:book\" targetNamespace=\"urn:test:book\" "
                     "elementFormDefault=\"qualified\"><xs:include schemaLocation=\"genres.xsd\"/>"
                     "<xs:element name=\"book\"><xs:complexType><xs:sequence>"
                     "<xs:element name=\"genre\" type=\"genreType\"/>"
                     "<xs:element name=\"p\" type=\"xs:string\" maxOccurs=\"unbounded\"/>"
                     "</xs:sequence></xs:complexType></xs:element></xs:schema>");
    }
    // Made when the fixture object is built; googletest builds a new one for each test, so no test
    // sees another's files.
    std::string folder = winapi::MakeTempFolder("fc-xmldom-");
};

TEST_F(XmlDom, ErrorPositionCountsCharactersOfTheText) {
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<book>\r\n";
    for (int line = 3; line < 10; ++line) text += "<p>\xD0\xB6\xD0\xB8\xD0\xBB</p>\r\n";
    text += "<p>x</q>\r\n</book>";
    xml::XmlDomDocument document;
    EXPECT_FALSE(document.LoadXml(text));
    const xml::ParseError& error = document.GetParseError();
    EXPECT_NE(error.ErrorCode, 0);
    EXPECT_EQ(error.Line, 10);
    // In bytes the line starts at 47 + 8 + 7 * 15 = 160; less the 21 second bytes of the letters,
    // 139 characters stand before it. CR and LF count as one character each.
    const size_t lineStart = text.find("<p>x</q>");
    // Every one of the seven lines holds three two-byte letters.
    const int64_t charsBefore = static_cast<int64_t>(lineStart) - 7 * 3;
    // LinePos counts from 1 and FilePos from 0, hence the minus 1: an error at column 6 has
    // FilePos 139 + 6 - 1 = 144.
    EXPECT_EQ(error.FilePos, charsBefore + error.LinePos - 1);
    EXPECT_GE(error.LinePos, 6);
    EXPECT_FALSE(error.Reason.empty());
}

// A text that is no XML says so whatever the schemas: a text cut short, in
// a tag, in a paragraph's words or inside a letter, is told by what is
// missing and where, not by the parser's internal error; a text the schema
// refuses is well-formed.
TEST_F(XmlDom, ATextThatIsNoXmlIsToldSo) {
    xml::SchemaCache cache;
    ASSERT_TRUE(cache.Add(BookNs, BookSchema())) << cache.AddError().Reason;
    const std::string book =
        "<book xmlns=\"urn:test:book\">\n<genre>prose</genre>\n<p>One word</p>\n<p>Two</p>\n"
        "<p>\xD0\x96\xD0\xB8\xD0\xBB</p>\n</book>";
    const struct {
        size_t Cut;
        int Line;
        const char* Reason;
    } cuts[] = {{book.find("word"), 3, "Premature end of data in tag p"},
                {book.find("<p>Two") + 1, 4, ""},
                {book.find("\xB8"), 5, "the text ends inside a character"},
                {book.find("</book>"), 6, "Premature end of data in tag book"}};
    for (const auto& c : cuts) {
        xml::XmlDomDocument document;
        document.SetSchemas(&cache);
        EXPECT_FALSE(document.LoadXml(book.substr(0, c.Cut)));
        const xml::ParseError& error = document.GetParseError();
        EXPECT_TRUE(error.NotWellFormed) << error.Reason;
        EXPECT_EQ(error.Reason.find("internal error"), std::string::npos) << error.Reason;
        EXPECT_NE(error.Reason.find(c.Reason), std::string::npos) << error.Reason;
        EXPECT_EQ(error.Line, c.Line) << error.Reason;
    }
    xml::XmlDomDocument document;
    document.SetSchemas(&cache);
    // Well-formed, but genreType lists prose alone, so cats is refused. LoadXml returns false as
    // it does for a cut text; NotWellFormed tells the two failures apart.
    EXPECT_FALSE(document.LoadXml("<book xmlns=\"urn:test:book\"><genre>cats</genre><p/></book>"));
    EXPECT_FALSE(document.GetParseError().NotWellFormed);
}

TEST_F(XmlDom, DeclaredEncodingIsIgnoredForTheUtf8Text) {
    xml::XmlDomDocument document;
    ASSERT_TRUE(
        document.LoadXml("<?xml version=\"1.0\" encoding=\"windows-1251\"?><a>\xD0\xB6</a>"));
    // Read as windows-1251, these two bytes would be two characters; as UTF-8 they are one letter
    // and come back unchanged.
    EXPECT_EQ(document.TextContent(), "\xD0\xB6");
}

TEST_F(XmlDom, UndeclaredPrefixIsAnError) {
    xml::XmlDomDocument document;
    EXPECT_FALSE(document.LoadXml("<a><l:b/></a>"));
    EXPECT_NE(document.GetParseError().ErrorCode, 0);
    EXPECT_NE(document.GetParseError().Reason.find("l"), std::string::npos);
    EXPECT_TRUE(document.LoadXml("<a xmlns:l=\"urn:l\"><l:b/></a>"));
}

TEST_F(XmlDom, NoExternalEntityIsRead) {
    const std::string secret = Write("secret.txt", "SECRET");
    xml::XmlDomDocument document;
    // The result of LoadXml does not matter here: refusing the text and leaving the entity
    // unexpanded both pass, as long as the file's content stays out of the tree.
    document.LoadXml("<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + secret + "\">]><a>[&e;]</a>");
    EXPECT_EQ(document.TextContent().find("SECRET"), std::string::npos);
}

TEST_F(XmlDom, SchemaErrorsNameTheElement) {
    xml::SchemaCache cache;
    ASSERT_TRUE(cache.Add(BookNs, BookSchema())) << cache.AddError().Reason;
    xml::XmlDomDocument document;
    document.SetSchemas(&cache);
    EXPECT_TRUE(document.LoadXml("<book xmlns=\"urn:test:book\"><genre>prose</genre><p/></book>"))
        << document.GetParseError().Reason;
    EXPECT_FALSE(
        document.LoadXml("<book xmlns=\"urn:test:book\">\n<genre>cats</genre><p/></book>"));
    const xml::ParseError& error = document.GetParseError();
    EXPECT_NE(error.Reason.find("'{urn:test:book}genre'"), std::string::npos) << error.Reason;
    EXPECT_EQ(error.Line, 2);
    EXPECT_FALSE(document.LoadXml("<book xmlns=\"urn:other\"><genre>prose</genre><p/></book>"));
}

// A root in another namespace, in none, or named otherwise is validated as
// the schema's root when asked: its structure is checked, errors keep their
// lines, and the tree is given back as it was.
TEST_F(XmlDom, AnyRootIsCheckedAsTheSchemasRoot) {
    xml::SchemaCache cache;
    ASSERT_TRUE(cache.Add(BookNs, BookSchema())) << cache.AddError().Reason;
    struct Case {
        const char* name;
        std::string root, declarations;
        bool differs;
    };
    // In each case genre and p share the root's namespace. The prefixed case needs the default
    // namespace bound to the same URI as the prefix for that, since its children carry no prefix.
    const Case cases[] = {
        {"own", "book", " xmlns=\"urn:test:book\"", false},
        {"other namespace", "book", " xmlns=\"urn:other\"", true},
        {"prefixed", "o:book", " xmlns:o=\"urn:other\" xmlns=\"urn:other\"", true},
        {"no namespace", "book", "", true},
        {"other name", "novel", " xmlns=\"urn:other\"", true},
    };
    for (const Case& c : cases) {
        xml::XmlDomDocument document;
        document.SetSchemas(&cache);
        document.SetAnyRootNamespace(true);
        const std::string open = "<" + c.root + c.declarations + ">\n";
        const std::string close = "</" + c.root + ">";
        EXPECT_TRUE(document.LoadXml(open + "<genre>prose</genre><p/>" + close))
            << c.name << ": " << document.GetParseError().Reason;
        EXPECT_TRUE(document.Root().Checked) << c.name;
        EXPECT_EQ(document.Root().Differs(), c.differs) << c.name;
        EXPECT_EQ(document.Root().SchemaNamespace, BookNs) << c.name;
        EXPECT_EQ(document.Root().SchemaName, "book") << c.name;
        // The serialised tree is the document's own.
        EXPECT_EQ(document.XmlForm().find("urn:test:book") != std::string::npos,
                  std::string(c.name) == "own")
            << c.name;
        EXPECT_NE(document.XmlForm().find("<" + c.root), std::string::npos) << c.name;
        EXPECT_FALSE(document.LoadXml(open + "<genre>prose</genre>\n<q/>" + close)) << c.name;
        EXPECT_EQ(document.GetParseError().Line, 3) << c.name;
    }
    // Not asked: a root without a schema is an error.
    xml::XmlDomDocument strict;
    strict.SetSchemas(&cache);
    EXPECT_FALSE(strict.LoadXml("<book xmlns=\"urn:other\"><genre>prose</genre><p/></book>"));
}

TEST_F(XmlDom, SchemaCacheRefusesWhatItCannotUse) {
    struct Case {
        const char* name;
        std::string ns, path;
    };
    const std::string good = BookSchema();
    // An include from outside the schema's folder is not read.
    std::filesystem::create_directory(folder + "/inner");
    const std::string outside =
        Write("inner/book.xsd",
              "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
              "targetNamespace=\"urn:test:book\">"
              "<xs:include schemaLocation=\"../genres.xsd\"/>"
              "<xs:element name=\"genre\" type=\"genreType\"/></xs:schema>");
    // The broken file stops inside its start tag. The third case passes a schema that the other
    // tests add under BookNs, so there it is the namespace asked for that does not fit.
    const Case cases[] = {
        {"missing", BookNs, folder + "/none.xsd"},
        {"broken", BookNs, Write("broken.xsd", "<xs:schema xmlns:xs=")},
        {"other namespace", "urn:other", good},
        {"include outside", BookNs, outside},
    };
    for (const Case& c : cases) {
        xml::SchemaCache cache;
        EXPECT_FALSE(cache.Add(c.ns, c.path)) << c.name;
        EXPECT_NE(cache.AddError().ErrorCode, 0) << c.name;
        EXPECT_FALSE(cache.AddError().Reason.empty()) << c.name;
    }
}

}  // namespace

namespace {

TEST(XmlForm, LinesTabsAndEscapes) {
    xml::XmlDomDocument document;
    ASSERT_TRUE(document.LoadXml(
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
        "<book xmlns=\"urn:b\" xmlns:l=\"urn:l\"><!-- note -->\n  <body>"
        "<p id='a'>one &amp; &#1078;<em>two</em> &lt;x&gt;</p>"
        "<empty-line/><empty></empty><image l:href=\"#a&quot;b\"/></body>\n</book>"));
    // The encoding is gone from the declaration, and character reference 1078 (hex 436) comes out
    // as the UTF-8 bytes D0 B6. Blanks between elements give way to CR LF and one tab per level,
    // while p holds text and so keeps its content on one line. An element without content takes
    // the short form.
    EXPECT_EQ(document.XmlForm(),
              "<?xml version=\"1.0\"?>\r\n"
              "<book xmlns=\"urn:b\" xmlns:l=\"urn:l\">\r\n"
              "\t<!-- note -->\r\n"
              "\t<body>\r\n"
              "\t\t<p id=\"a\">one &amp; \xD0\xB6<em>two</em> &lt;x&gt;</p>\r\n"
              "\t\t<empty-line/>\r\n"
              "\t\t<empty/>\r\n"
              "\t\t<image l:href=\"#a&quot;b\"/>\r\n"
              "\t</body>\r\n"
              "</book>");
    ASSERT_TRUE(document.LoadXml("<a/>"));
    EXPECT_EQ(document.XmlForm(), "<a/>");
}

// A listed element stays on its line although it holds elements alone:
// nothing is put between its in-line elements.
TEST(XmlForm, ListedElementsKeepTheirLine) {
    xml::XmlDomDocument document;
    ASSERT_TRUE(
        document.LoadXml("<book xmlns:f=\"urn:f\"><body><p><em>a</em><b>c</b></p>"
                         "<f:p><em>d</em> <b>e</b></f:p></body></book>"));
    // The list is matched without the prefix, so p covers f:p as well, and the blank between its
    // children survives.
    EXPECT_EQ(document.XmlForm({"p"}),
              "<book xmlns:f=\"urn:f\">\r\n"
              "\t<body>\r\n"
              "\t\t<p><em>a</em><b>c</b></p>\r\n"
              "\t\t<f:p><em>d</em> <b>e</b></f:p>\r\n"
              "\t</body>\r\n"
              "</book>");
    // Without the list the same p is split over lines, because it holds no text of its own.
    EXPECT_NE(document.XmlForm().find("\t\t<p>\r\n\t\t\t<em>a</em>"), std::string::npos);
}

}  // namespace
