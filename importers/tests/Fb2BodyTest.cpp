#include <gtest/gtest.h>

#include <string>

#include "core/SettingsStore.h"
#include "importers/Fb2Body.h"
#include "importers/tests/ParagraphMarkup.h"

namespace importers {
namespace {

using testing::Para;

class Fb2BodyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::Settings().TitleColor = "#T";
        core::Settings().VerseColor = "#V";
        core::Settings().EpigraphColor = "#E";
    }
    void TearDown() override { core::ResetSettings(); }

    static std::string Convert(std::string fb2, bool fragment = false, bool plain = false) {
        return ConvertFb2BodyToHtml0(fb2, fragment, plain);
    }
};

TEST_F(Fb2BodyTest, SectionMarksWhateverTheSetting) {
    const std::string fb2 =
        "<body><section id=\"s1\">\r\n<title><p>One</p></title>"
        "<p>Text</p></section></body>";
    const std::string title =
        "<SPAN id=title><DIV align=center><FONT color=#T><B><A name=s1></A>One</B></FONT></DIV>"
        "</SPAN><BR>";
    // The marks are written whatever the setting, which says whether the
    // editor shows them; the mark moves behind the title line's leading break.
    const std::string expected = "<BR><BR><SPAN id=FbSection></SPAN>" + title + Para +
                                 "Text</DIV><SPAN id=FbSectionEnd></SPAN><BR>";
    for (const int setting : {0, 1, 2}) {
        core::Settings().Fb2SectionsImport = static_cast<int16_t>(setting);
        EXPECT_EQ(Convert(fb2), expected) << setting;
        // Notes and description fragments never carry the marks.
        EXPECT_EQ(Convert(fb2, false, true).find("FbSection"), std::string::npos);
        EXPECT_EQ(Convert(fb2, true, false).find("FbSection"), std::string::npos);
    }
}

TEST_F(Fb2BodyTest, PoemOfThreeStanzasIsOneVerseSpanWithItsAnchor) {
    const std::string fb2 =
        "<poem id=\"p1\"><stanza><v>a</v><v>b</v></stanza>"
        "<stanza><v>c</v></stanza> <stanza><v>d</v></stanza></poem>";
    // The empty line before and after the poem stands beside the span's own breaks.
    EXPECT_EQ(Convert(fb2), "<BR><BR><SPAN id=verse><I><FONT color=#V>" + Para +
                                "<A name=p1></A>a</DIV>" + Para + "b</DIV><BR>" + Para +
                                "c</DIV><BR>" + Para + "d</DIV></FONT></I></SPAN><BR><BR>");
}

// What the book's dialect has no element of its own for comes in in forms
// the editor shows and the export takes back: struck-through text as struck
// through, a stanza's own title apart from the poem's, the poem's date as its
// last line of attribution.
TEST_F(Fb2BodyTest, PartsWithoutAnElementOfTheDialectKeepTheirKind) {
    const std::string fb2 =
        "<p>a <strikethrough>b</strikethrough></p><poem><title><p>P</p></title>"
        "<stanza><title><p>S</p></title><v>v</v></stanza><text-author>A</text-author>"
        "<date value=\"1832-01-01\">1832</date></poem>";
    const std::string html = Convert(fb2);
    EXPECT_NE(html.find("a <S>b</S>"), std::string::npos) << html;
    EXPECT_NE(html.find("<SPAN id=title><DIV align=center><FONT color=#T><B>P</B>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<SPAN id=title class=stanza><DIV align=center><FONT color=#T><B>S</B>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<SPAN id=txtaut>" + Para + "<FONT color=>A</FONT>"), std::string::npos)
        << html;
    EXPECT_NE(html.find("<SPAN id=txtaut class=date>" + Para + "<FONT color=>1832</FONT>"),
              std::string::npos)
        << html;
}

TEST_F(Fb2BodyTest, NoteLinkAndItsTarget) {
    const std::string fb2 =
        "<p>See<a xlink:href=\"#note7\" type=\"note\">7</a></p>"
        "<section id=\"note7\"><p>Seven</p></section>";
    const std::string html = Convert(fb2);
    EXPECT_EQ(html, Para + "See<A href=\"#note7\">7</A></DIV><BR><SPAN id=FbSection></SPAN>" +
                        Para + "<A name=note7></A>Seven</DIV><SPAN id=FbSectionEnd></SPAN><BR>");
    // A fragment keeps the link as the reader wrote it.
    EXPECT_NE(Convert(fb2, true).find("<A xlink:href=\"#note7\" type=\"note\">"),
              std::string::npos);
}

TEST_F(Fb2BodyTest, TitlesPlainInNotesModeAndIdenticalTitlesBothConverted) {
    const std::string fb2 = "<title><p>1</p></title><p>x</p><title><p>1</p></title>";
    EXPECT_EQ(Convert(fb2, false, true), "<BR><DIV align=center><B>1</B></DIV><BR>" + Para +
                                             "x</DIV><BR><DIV align=center><B>1</B></DIV><BR>");
}

TEST_F(Fb2BodyTest, EntitiesDialoguesAndEpigraphs) {
    struct Case {
        std::string fb2, expected;
    };
    const Case cases[] = {
        {"<p>&sect;1 20&deg;</p>", Para + "\xA7"
                                          "1 20\xB0</DIV>"},
        {"<p> - Yes, she said.</p>", Para + "-&nbsp;Yes, she said.</DIV>"},
        {"plain  text\r\nline", "plain textline"},
        {"<epigraph><p>a</p></epigraph><epigraph><p>b</p></epigraph>",
         "<SPAN id=epigraph><I><FONT color=#E>" + Para + "a</DIV></FONT></I></SPAN><BR>" +
             "<BR><SPAN id=epigraph><I><FONT color=#E>" + Para + "b</DIV></FONT></I></SPAN><BR>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Convert(c.fb2), c.expected) << c.fb2;
}

}  // namespace
}  // namespace importers
