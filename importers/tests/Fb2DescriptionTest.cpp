/*
 * Checks how the description of an FB2 book becomes HTML. The first tests hand small strings to
 * the line builders and compare the whole result; the later ones mostly convert a full description
 * and search the page it makes. That conversion answers through shared state: the page is left in
 * Fb2Import().DescriptionHtml, the author and title in textlib::HtmlText(), so they are read after
 * the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/SettingsStore.h"
#include "importers/Fb2Description.h"
#include "importers/Fb2Import.h"
#include "importers/tests/ImportFixture.h"

namespace importers {
namespace {

std::string Person(const std::string& first, const std::string& last) {
    std::string p = "<author>";
    if (!first.empty()) p += "<first-name>" + first + "</first-name>";
    return p + "<last-name>" + last + "</last-name></author>";
}

TEST(Fb2Description, PersonLines) {
    // The third person is the untidy one: a capital in the tag, a line end behind it, blanks
    // around the first name, a middle name and a nickname. Asking for "author" must still find it.
    std::string three = Person("Ann", "Lee") + Person("Bo", "Ray") + "<Author>\r\n" +
                        "<first-name> Cy </first-name><middle-name>J</middle-name>"
                        "<last-name>Doe</last-name><nickname>cy</nickname></Author>";
    Fb2PersonLines got = MakeFb2PersonLines(three, "author");
    EXPECT_EQ(got.Author, "Ann Lee, Bo Ray, Cy J Doe");
    // A field line ends in a line end of its own, so the extra one here makes an empty line before
    // the nickname. The nickname stays out of the plain author string.
    EXPECT_EQ(got.Html, Fb2FieldLine("author", "Ann&nbsp;Lee") +
                            Fb2FieldLine("author", "Bo&nbsp;Ray") +
                            Fb2FieldLine("author", "Cy&nbsp;J&nbsp;Doe") + "\r\n" +
                            Fb2FieldLine("nickname", "cy"));

    std::string many;
    for (int i = 1; i <= 21; ++i) many += Person("", "P" + std::to_string(i));
    got = MakeFb2PersonLines(many, "translator");
    // The 21st is not read; a missing first name starts the display name
    // with a no-break space but leaves the plain name clean.
    EXPECT_EQ(got.Author.substr(0, 8), "P1, P2, ");
    EXPECT_EQ(got.Author.find("P21"), std::string::npos);
    EXPECT_NE(got.Author.find("P20"), std::string::npos);
    // Cuts the HTML just behind its first line end, so only the first person's line is compared.
    EXPECT_EQ(got.Html.substr(0, got.Html.find("\r\n") + 2),
              Fb2FieldLine("translator", "&nbsp;P1"));
}

TEST(Fb2Description, DateSequenceAndSeriesLines) {
    core::ResetSettings();
    core::Settings().SubtitleColor = "#S";
    EXPECT_EQ(MakeFb2DateLine("<date value=\"2001-02-03\">3 Feb 2001</date>"),
              "<DIV align=justify><FONT color=#008000>date:&nbsp;</FONT>(value=2001-02-03) "
              "3 Feb 2001</DIV>\r\n");
    // A date without a value attribute gives no line at all, even though it has text.
    EXPECT_EQ(MakeFb2DateLine("<date>2001</date>"), "");
    const std::string info = "<title-info><sequence name=\"Saga\" number=\"3\"/></title-info>";
    EXPECT_EQ(MakeFb2SequenceLine(info),
              "<DIV align=justify><FONT color=#008000>sequence:&nbsp;</FONT>(name=Saga; "
              "number=3)</DIV>\r\n");
    // Name and number give "(Saga - 3)"; without a number the bare name stands, with neither
    // brackets nor dash.
    EXPECT_EQ(MakeFb2SeriesSubtitle(info),
              "<SPAN id=subtitle><DIV align=center><FONT color=#S><B>(Saga - 3)</B></FONT></DIV>"
              "</SPAN>");
    EXPECT_EQ(MakeFb2SeriesSubtitle("<sequence name=\"Saga\">"),
              "<SPAN id=subtitle><DIV align=center><FONT color=#S><B>Saga</B></FONT></DIV></SPAN>");
    EXPECT_EQ(MakeFb2SeriesSubtitle("<title-info></title-info>"), "");
    EXPECT_EQ(MakeFb2SequenceLine("<title-info></title-info>"), "");
    // The colour set above is global and would otherwise reach the tests that run after this one.
    core::ResetSettings();
}

}  // namespace
}  // namespace importers

namespace importers {
namespace {

class Fb2DescriptionPage : public testing::ImportFixture {
  protected:
    // The page of a description with the given inner text.
    std::string Page(const std::string& inner) {
        ConvertFb2DescriptionToHtml(
            session, "<description>" + inner + "</description><body></body>", "book");
        return Fb2Import().DescriptionHtml;
    }
    static std::string TitleInfo(const std::string& inner) {
        return "<title-info><book-title>Road</book-title>" + inner + "</title-info>";
    }
};

TEST_F(Fb2DescriptionPage, AuthorsAndSections) {
    struct Case {
        std::string inner, author;
        std::vector<std::string> present, absent;
    };
    // The program adds its own name to the program-used line unless the name is there already,
    // whatever its capitals: "Tool 2" becomes "Tool 2, Foliocrafter 5.0", while "foliocrafter 4.0"
    // stays as it is. The third case's date has no value attribute, so "date:" must not appear.
    const Case cases[] = {
        {TitleInfo(Person("Ann", "Lee") + Person("Bo", "Ray") + Person("Cy", "Doe")),
         "Ann Lee, Bo Ray, Cy Doe",
         {Fb2FieldLine("author", "Cy&nbsp;Doe")},
         {"Document Info", "Publish Info", "Custom Info"}},
        {TitleInfo(Person("", "Lee")), "Lee", {Fb2FieldLine("author", "&nbsp;Lee")}, {}},
        // The makers of the file leave the book's author alone.
        {TitleInfo(Person("Ann", "Lee")) + "<document-info>" + Person("Max", "Maker") +
             "<program-used>Tool 2</program-used><date>2001</date></document-info>",
         "Ann Lee",
         {"Document Info</FONT>", Fb2FieldLine("author", "Max&nbsp;Maker"),
          "program used:&nbsp;</FONT> Tool 2, Foliocrafter 5.0</DIV>"},
         {"date:"}},
        {TitleInfo("") +
             "<document-info><program-used>foliocrafter 4.0</program-used>"
             "<history><p>First</p><p>Second</p></history></document-info>"
             "<publish-info><publisher>House</publisher><year>1999</year></publish-info>"
             "<custom-info info-type=\"note\">Kept</custom-info>",
         "",
         {"program used:&nbsp;</FONT> foliocrafter 4.0</DIV>", "history:</FONT></DIV>",
          "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Second</DIV>",
          Fb2FieldLine("publisher", "House"), Fb2FieldLine("info-type", "note"),
          "<FONT color=#000000>Kept</FONT>"},
         {"Foliocrafter 5.0"}},
    };
    for (const Case& c : cases) {
        // CurrentAuthor is shared by the cases. The last one has no author and expects an empty
        // string, so "Ann Lee" from the case before must be gone first.
        textlib::HtmlText().CurrentAuthor.clear();
        const std::string page = Page(c.inner);
        EXPECT_EQ(textlib::HtmlText().CurrentAuthor, c.author) << c.inner;
        EXPECT_EQ(textlib::HtmlText().CurrentTitle, "Road");
        // rfind with position 0 can match only at the start, so the page has to open with this
        // heading.
        EXPECT_EQ(page.rfind("<DIV align=center><B><FONT color=#0000FF size=4><A "
                             "id=Vuvider_Book_Description name=Vuvider_Book_Description_Name>"
                             "Title Info</A>",
                             0),
                  0u)
            << c.inner;
        for (const std::string& part : c.present)
            EXPECT_NE(page.find(part), std::string::npos) << c.inner << ": " << part;
        for (const std::string& part : c.absent)
            EXPECT_EQ(page.find(part), std::string::npos) << c.inner << ": " << part;
    }
}

TEST_F(Fb2DescriptionPage, NoDescriptionWritesNothing) {
    // The old text shows that a run without a description clears the page instead of leaving the
    // last book's.
    Fb2Import().DescriptionHtml = "old";
    ConvertFb2DescriptionToHtml(session, "<body><p>x</p></body>", "book");
    EXPECT_EQ(Fb2Import().DescriptionHtml, "");
    EXPECT_EQ(Fb2Import().DescriptionFilePath, "");
    EXPECT_FALSE(core::FileExists(dir / "bookDescription.fb2"));
}

TEST_F(Fb2DescriptionPage, AnnotationAndLabelledBlocks) {
    core::Settings().AnnotationColor = "#A";
    // &lt; and &gt; become the bytes 0x8B and 0x9B, so no raw angle bracket of the text lands
    // among the tags. The unknown &zz; vanishes, the blank after a leading dash turns into a
    // no-break space, and the line end between the paragraphs goes.
    EXPECT_EQ(FormatFb2Annotation("<annotation><p>One &amp; &lt;two&gt;</p>\r\n<p>- Three "
                                  "&hellip;&zz;</p></annotation>"),
              "<SPAN id=annotation><FONT color=#A><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;One "
              "& \x8Btwo\x9B</DIV><DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;-&nbsp;Three "
              "\x85</DIV></FONT></SPAN>");
    EXPECT_EQ(FormatFb2Annotation("<annotation><p> </p></annotation>"), "");
    // The label goes inside the DIV in its own colour, "&nbsp; " shrinks to one blank, and the
    // missing closing tag is supplied.
    EXPECT_EQ(
        FormatFb2DescriptionBlock("<DIV align=justify>a&nbsp; b", "history", "#008000", "#000000"),
        "<DIV align=justify><FONT color=#008000>history:&nbsp;</FONT>a b</DIV>\r\n");
    EXPECT_EQ(FormatFb2DescriptionBlock("<DIV>a</DIV><DIV>b</DIV>", "", "", "#F"),
              "<FONT color=#F><DIV align=justify>a</DIV>\r\n<DIV align=justify>b</DIV>\r\n</FONT>");
    // A block of nothing but a no-break space counts as empty, so not even the label is written.
    EXPECT_EQ(FormatFb2DescriptionBlock("<DIV>&nbsp;</DIV>", "history", "", ""), "");
}

}  // namespace
}  // namespace importers
