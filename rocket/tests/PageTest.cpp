#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "rocket/RocketHtml.h"
#include "rocket/tests/RocketFixture.h"

namespace {

using rockettest::RocketTest;

rocket::RocketBookFields Fields() {
    return {"Grey Roads", "Anna Winter", "prose", "genre: prose"};
}

TEST_F(RocketTest, FixtureBookGivesTheGoldenPages) {
    UseFixtureBook();
    UseRocketFont();
    struct Case {
        bool removeParSep;
        const char* golden;
    };
    for (const Case& c : {Case{true, "page_joined.html"}, Case{false, "page_separate.html"}}) {
        rocket::RocketPageOptions o;
        o.HypHard = true;
        o.RemoveParSep = c.removeParSep;
        const rocket::RocketPage page =
            rocket::BuildRocketHtml(core::ReadWholeFile(core::CurrentBookFile()), Fields(), o);
        ExpectGolden(c.golden, page.Text);
        // The fitting measured with the selected font and split a long word.
        EXPECT_EQ(devfonts::RocketFonts().Widths['a'], 6);
        EXPECT_NE(page.Text.find("-"), std::string::npos);
        // The broken picture is dropped; the next one takes the first number.
        EXPECT_EQ(page.Pictures, std::vector<std::string>{"im__1.png"}) << c.golden;
        EXPECT_TRUE(core::FileExists(core::JoinPath(TmpOut(), "im__1.png")));
    }
}

TEST_F(RocketTest, PageVocabularyPieces) {
    struct Case {
        const char* book;
        int indent;
        const char* expected;  // a piece of the page
    };
    const Case cases[] = {
        {"<H3 class=x>Head</H3>", 2, "<H2 ALIGN=\"CENTER\">Head</H2>\n"},
        {"<DIV>a</DIV><HR><DIV>b</DIV>", 2, "<HR SIZE=0>"},
        {"<DIV><B><I>bi</I></B></DIV>", 2, "<I><B>bi</B></I>"},
        {"<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;word</DIV>", 2,
         "<DIV ALIGN=\"JUSTIFY\">\xA0\xA0word</DIV>\n"},
        {"<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;word</DIV>", 0,
         "<DIV ALIGN=\"JUSTIFY\">word</DIV>\n"},
        {"<DIV><A name=n href=\"#t\">x</A></DIV>", 2, "<A NAME=\"n\"></A><A HREF=\"#t\">x</A>"},
        {"<DIV><A name=n>x</A><A href=\"#t\">y</A><A title=q>z</A></DIV>", 2,
         "<A NAME=\"n\">x</A><A HREF=\"#t\">y</A>z</A>"},
    };
    for (const Case& c : cases) {
        rocket::RocketPageOptions o;
        o.RemoveParSep = false;
        o.ParagraphIndent = c.indent;
        const std::string page = rocket::BuildRocketHtml(c.book, Fields(), o).Text;
        EXPECT_NE(page.find(c.expected), std::string::npos) << c.book << "\n" << page;
    }
}

TEST_F(RocketTest, HeadCreditAndNoGenre) {
    rocket::RocketPageOptions o;
    rocket::RocketBookFields f = Fields();
    f.Genre.clear();
    const std::string page = rocket::BuildRocketHtml("<DIV>x</DIV>", f, o).Text;
    // The page names the code page it is written in.
    EXPECT_EQ(page.rfind("<HTML><HEAD><TITLE>Grey Roads</TITLE>"
                         "<META CONTENT=\"text/html; charset=windows-1252\" "
                         "HTTP-EQUIV=\"Content-Type\">"
                         "<META NAME=\"author\" CONTENT=\"Anna Winter\"></HEAD><BODY>",
                         0),
              0u)
        << page;
    EXPECT_EQ(page.find("genre"), std::string::npos);
    EXPECT_NE(page.find("Foliocrafter program<BR> foliocrafter@example.org<BR> 04.05.2026</DIV>"
                        "\n</BODY></HTML>"),
              std::string::npos)
        << page;
}

TEST_F(RocketTest, SoftHyphenationLosesNoText) {
    core::Settings().BookLanguage = "English";
    rocket::RocketPageOptions o;
    o.HypSoft = true;
    o.RemoveParSep = false;
    const std::string page =
        rocket::BuildRocketHtml(
            "<DIV>Salt&amp;pepper & mustard; wonderful remembrance</DIV><DIV>next; &#233;t&eacute; "
            "end</DIV>",
            Fields(), o)
            .Text;
    std::string plain = page;
    core::ReplaceAll(plain, "&shy;", "");
    EXPECT_NE(page.find("&shy;"), std::string::npos) << page;
    // A book of Latin letters is written in the Western page, its letter
    // kept as a reference among them; the entities left become blanks.
    for (const char* kept : {"Salt pepper & mustard; wonderful remembrance", "next; \xE9t end"})
        EXPECT_NE(plain.find(kept), std::string::npos) << kept << "\n" << plain;
}

TEST_F(RocketTest, ParagraphSeparationsJoinButNotAfterTitles) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"<DIV align=justify>a</DIV><DIV align=justify>b</DIV>", "<DIV align=justify>a<BR>b</DIV>"},
        {"<DIV align=justify>a</DIV>\r\n<DIV align=right>b</DIV>",
         "<DIV align=justify>a<BR>b</DIV>"},
        {"<DIV align=center>T</DIV><DIV align=justify>b</DIV><DIV align=justify>c</DIV>",
         "<DIV align=center>T</DIV><DIV align=justify>b<BR>c</DIV>"},
        {"<DIV align=justify>a</DIV><DIV align=center>open",
         "<DIV align=justify>a</DIV><DIV align=center>open"},
        {"no blocks", "no blocks"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        rocket::RemoveRebParagraphSeparations(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST_F(RocketTest, SpecialSpansBecomeItalicParagraphs) {
    EXPECT_EQ(rocket::RocketMakeSpanTag("<SPAN id=verse><DIV align=justify> One <B>line</B> "
                                        "</DIV>\r\n<DIV>two</DIV></SPAN>"),
              "\x13\r\n<I> One line<BR>two<BR></I></DIV>\r\n");
}

}  // namespace
