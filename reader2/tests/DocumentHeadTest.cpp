/*
 * Checks the XML head of an LRS document, the contents entries that go into it and the wrapping of
 * the objects section. The head is made from the boxes of the request, from values passed by
 * reference that come back filled in, and from shared state holding the page count and contents
 * entries. Label tests add entries to that state and compare its text, with the page and block ids
 * set by hand in place of a converted body.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "reader2/DocumentHead.h"
#include "reader2/tests/ReaderFixture.h"

namespace {

using reader2::AddTocLabel;
using reader2::LrsHeadValues;
using reader2::MakeLrsDocumentHead;
using reader2::ReaderBookBoxes;

class DocumentHeadTest : public reader2test::ReaderTest {
  protected:
    // The head with its mark checked and taken off, as ASCII.
    static std::string Head(LrsHeadValues values, const ReaderBookBoxes& boxes,
                            bool emptyContents = false) {
        const std::string utf16 = MakeLrsDocumentHead(values, boxes, emptyContents, 1252);
        EXPECT_EQ(utf16.substr(0, 2), "\xFF\xFE");
        const std::string text = reader2test::Narrow(utf16.substr(2));
        // A second mark further in would show up here; only the one at the front is allowed.
        EXPECT_EQ(text.find("\xFF"), std::string::npos);
        return text;
    }
    // The first line that begins at the given text, without its line end. A missing line gives an
    // empty string, so the comparison fails with readable output.
    static std::string Line(const std::string& head, const std::string& start) {
        const size_t at = head.find(start);
        return at == std::string::npos ? "" : head.substr(at, head.find("\r\n", at) - at);
    }
};

// Pins the full text, blank lines included. The id is given because an empty box would draw a
// random one, and the date is a literal that matches only while the head is given that same day.
// With no pages counted, SumPage is left empty.
TEST_F(DocumentHeadTest, EmptyBoxesGiveTheGoldenHead) {
    const std::string head = Head({}, {.BookIdT = "x"});
    EXPECT_EQ(head,
              "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
              "<NyraZentel version=\"1.0\">\r\n"
              "<Property/>\r\n"
              "\r\n"
              "<BookInformation>\r\n"
              "<Info version=\"1.0\">\r\n"
              "\r\n"
              "<BookInfo>\r\n"
              "<Title reading=\"untitled\">untitled</Title>\r\n"
              "<Author reading=\"unknown\">unknown</Author>\r\n"
              "<BookID>FC_x</BookID>\r\n"
              "<Publisher reading=\"\"></Publisher>\r\n"
              "<Label reading=\"\">Kavo Reader Book</Label>\r\n"
              "<Category>General Interest</Category>\r\n"
              "<Classification></Classification>\r\n"
              "<FreeText></FreeText>\r\n"
              "</BookInfo>\r\n"
              "\r\n"
              "<DocInfo>\r\n"
              "<Language>en</Language>\r\n"
              "<Creator>Foliocrafter</Creator>\r\n"
              "<CreationDate>04.05.2026</CreationDate>\r\n"
              "<Producer>Foliocrafter</Producer>\r\n"
              "<SumPage></SumPage>\r\n"
              "</DocInfo>\r\n"
              "\r\n"
              "</Info>\r\n"
              "\r\n"
              "</BookInformation>\r\n"
              "\r\n"
              "<Main>\r\n"
              "\r\n");
}

// A prefix already there is not doubled, and blanks around the id are trimmed before it is added.
// An empty box draws 13 digits or small letters, and two draws must differ.
TEST_F(DocumentHeadTest, BookIdsKeepOrGainTheirPrefix) {
    EXPECT_EQ(Line(Head({}, {.BookIdT = "FC_x"}), "<BookID>"), "<BookID>FC_x</BookID>");
    EXPECT_EQ(Line(Head({}, {.BookIdT = " x "}), "<BookID>"), "<BookID>FC_x</BookID>");
    const std::string drawn = Line(Head({}, {}), "<BookID>");
    EXPECT_TRUE(std::regex_match(drawn, std::regex("<BookID>FC_[0-9a-z]{13}</BookID>"))) << drawn;
    EXPECT_NE(drawn, Line(Head({}, {}), "<BookID>"));
}

TEST_F(DocumentHeadTest, ValuesAreEscapedOnceAndHandedBack) {
    // Values count as raw text, so the ampersand of an entity typed by the person is escaped like
    // any other: "&amp;" comes out as "&amp;amp;".
    LrsHeadValues values{.FreeText = "a &amp; b"};
    const ReaderBookBoxes boxes{.BookAuthorB = " Smith & \"Sons\" ",
                                .BookTitleB = "a < b's",
                                .GenreC = "Prose",
                                .BookIdT = "1"};
    const std::string utf16 = MakeLrsDocumentHead(values, boxes, false, 1252);
    const std::string head = reader2test::Narrow(utf16.substr(2));
    EXPECT_EQ(Line(head, "<Title"), "<Title reading=\"a &lt; b&apos;s\">a &lt; b&apos;s</Title>");
    EXPECT_EQ(
        Line(head, "<Author"),
        "<Author reading=\"Smith &amp; &quot;Sons&quot;\">Smith &amp; &quot;Sons&quot;</Author>");
    EXPECT_EQ(Line(head, "<Category>"), "<Category>Prose</Category>");
    EXPECT_EQ(Line(head, "<FreeText>"), "<FreeText>a &amp;amp; b</FreeText>");
    // What comes back is trimmed but not escaped, so it can be used as plain text and escaped
    // later without doubling.
    EXPECT_EQ(values.Author, "Smith & \"Sons\"");
    EXPECT_EQ(values.Title, "a < b's");
}

TEST_F(DocumentHeadTest, BlankNamesTakeTheirDefaults) {
    // A no-break space, A0 in code page 1252, counts as blank just like a space or a tab, so
    // neither name survives trimming.
    LrsHeadValues values{.Author = " \xA0 ", .Title = "\t"};
    MakeLrsDocumentHead(values, {}, false, 1252);
    EXPECT_EQ(values.Author, "unknown");
    EXPECT_EQ(values.Title, "untitled");
    EXPECT_EQ(values.Category, "General Interest");
}

TEST_F(DocumentHeadTest, PagesContentsAndThumbnail) {
    State().LrsPageCount = 12;
    State().TocEntriesText = "<TocLabel refobj=\"tb_1\" refpage=\"pg_1\">One</TocLabel>\r\n";
    // No flag is passed, so the entries in the state are written out, between the Info and
    // BookInformation closes.
    std::string head = Head({}, {});
    EXPECT_EQ(Line(head, "<SumPage>"), "<SumPage>12</SumPage>");
    EXPECT_NE(head.find("</Info>\r\n\r\n<TOC>\r\n<TocLabel refobj=\"tb_1\" refpage=\"pg_1\">One"
                        "</TocLabel>\r\n\r\n</TOC>\r\n</BookInformation>"),
              std::string::npos);
    EXPECT_EQ(head.find("CThumbnail"), std::string::npos);
    // Asking for empty contents wins over the entries that are still in the state.
    head = Head({}, {}, true);
    EXPECT_NE(head.find("</Info>\r\n\r\n<TOC></TOC>\r\n</BookInformation>"), std::string::npos);

    // The thumbnail is named only once its file lies in the output folder, which is why the
    // earlier head had none. The folder is made first so that the file can be written.
    ASSERT_TRUE(core::MakeDirWithParents(core::Globals().TmpOutFolder));
    ASSERT_TRUE(core::WriteWholeFile(
        core::JoinPath(core::Globals().TmpOutFolder, "VarnelImgTumb.gif"), "GIF89a"));
    head = Head({}, {});
    EXPECT_NE(head.find("<DocInfo>\r\n<CThumbnail file=\"VarnelImgTumb.gif\"/>\r\n<Language>"),
              std::string::npos);
}

// Stands in for a body in the middle of conversion: a label is tied to whatever page and block are
// current, here pg_3 and tb_7.
class TocLabelTest : public DocumentHeadTest {
  protected:
    void SetUp() override {
        DocumentHeadTest::SetUp();
        Options().Toc = 1;
        Options().TocOpt = "all";
        State().CurrentPageId = "pg_3";
        State().CurrentBlockId = "tb_7";
    }
    std::string Entry(const std::string& label) {
        return "<TocLabel refobj=\"tb_7\" refpage=\"pg_3\">" + label + "</TocLabel>\r\n";
    }
};

// Tags are removed, and no-break spaces and runs of blanks become one blank. The long label has 60
// characters: nine words make 44, the tenth would make 50, so it is cut after the ninth and closed
// with dots.
TEST_F(TocLabelTest, LabelsAreCleanedAndCutAtAWord) {
    AddTocLabel("<SPAN id=title><DIV>Chapter&nbsp;&nbsp;One  <B>x</B></DIV></SPAN>", false);
    const std::string sixty = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjjj kkkk llll";
    AddTocLabel(sixty, false);
    EXPECT_EQ(State().TocEntriesText,
              Entry("Chapter One x") + Entry("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii..."));
}

// A title close behind another (a short chapter, a letter's signature
// before the next chapter) keeps its entry; one with nothing to show has none.
TEST_F(TocLabelTest, ShortContentsListEveryTitle) {
    Options().TocOpt = "short";
    AddTocLabel("One", false);
    AddTocLabel("Close behind", false);
    AddTocLabel("<B> </B>", false);
    AddTocLabel("Two", false);
    EXPECT_EQ(State().TocEntriesText, Entry("One") + Entry("Close behind") + Entry("Two"));
}

// The flag marks a subtitle. It is listed when it lies at most 300 positions from the page start:
// with the page at 100, 401 is too far and 400 is just near enough. A separator without letters is
// refused as a subtitle at any distance.
TEST_F(TocLabelTest, SubtitlesNeedTextAndANearbyTitle) {
    AddTocLabel("* * *", true);
    State().PageStartPos = 100;
    State().CurrentTitlePos = 401;
    AddTocLabel("Far", true);
    State().CurrentTitlePos = 400;
    AddTocLabel("Near", true);
    AddTocLabel("* * *", false);  // a title keeps its separator label
    EXPECT_EQ(State().TocEntriesText, Entry("Near") + Entry("* * *"));
}

// An entry needs both contents switched on and a block to point at; each is taken away in turn.
// With no entries the head has no TOC element, unlike the empty one written on request.
TEST_F(TocLabelTest, NothingWithoutContentsOrAnOpenBlock) {
    Options().Toc = 0;
    AddTocLabel("One", false);
    Options().Toc = 1;
    State().CurrentBlockId.clear();
    AddTocLabel("Two", false);
    EXPECT_EQ(State().TocEntriesText, "");
    EXPECT_EQ(Head({}, {}).find("<TOC"), std::string::npos);
}

TEST_F(TocLabelTest, LatinContentsTransliterate) {
    Options().LatinToc = 1;
    AddTocLabel("\xC3\xEB\xE0\xE2\xE0 1", false);  // "Глава 1" in 1251
    EXPECT_EQ(State().TocEntriesText, Entry("Glava 1"));
}

TEST_F(DocumentHeadTest, ObjectsSectionWrapsWhatWasCollected) {
    reader2::MakeObjectsSection();
    EXPECT_EQ(reader2test::Narrow(State().LrsObjectsText), "<Objects></Objects>\r\n");
    // The call above replaced the collected text with its wrapped UTF-16 form, so plain text is
    // put in again before the second call.
    State().LrsObjectsText = "<Button objid=\"but_1\"/>";
    reader2::MakeObjectsSection();
    EXPECT_EQ(reader2test::Narrow(State().LrsObjectsText),
              "\r\n<Objects>\r\n<Button objid=\"but_1\"/>\r\n</Objects>\r\n");
}

}  // namespace
