/*
 * Feeds short pieces of html0 markup to the functions that bring a book into the form the editor
 * works on, and compares the results byte for byte. The functions change the string they are
 * handed, so a case that needs its input again works on a copy. What comes out also depends on
 * shared state, core::Settings() and EditorDisplay(), which the fixture resets before and after a
 * test.
 */
#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookPages.h"
#include "bookdoc/Html0Dialect.h"
#include "bookdoc/OwnBookHost.h"
#include "bookdoc/tests/Html0Fixture.h"

namespace bookdoc {
namespace {

using fixture::Html0Test;
const std::string EmptyPar = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>";

TEST_F(Html0Test, RemoveEmptyDivsTakesOnlyTheFirstPairBeforeTheLimit) {
    struct Case {
        std::string text, expected;
    };
    const std::string pad398(398, 'x'), pad399(399, 'x');
    const Case cases[] = {
        {"<DIV> </DIV><DIV>a</DIV><DIV></DIV>", "<DIV>a</DIV><DIV></DIV>"},
        {pad398 + "<DIV></DIV>", pad398},                  // starts at 399
        {pad399 + "<DIV></DIV>", pad399 + "<DIV></DIV>"},  // starts at 400: stays
        {"no pair", "no pair"},
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        // Zero stands for no limit given: the call works with 400 and writes that back, even for
        // text without a pair.
        int32_t limit = 0;
        RemoveEmptyDivs(t, limit);
        EXPECT_EQ(t, c.expected);
        EXPECT_EQ(limit, 400);
    }
    std::string t = "abc<DIV></DIV>";
    int32_t limit = 3;  // the pair starts at 4
    RemoveEmptyDivs(t, limit);
    EXPECT_EQ(t, "abc<DIV></DIV>");
    EXPECT_EQ(limit, 3);
}

TEST_F(Html0Test, BreaksBecomeEmptyParagraphs) {
    std::string t = "a<br>b";
    NormalizeHtml0Markup(t, false);
    EXPECT_EQ(t, "a" + EmptyPar + "b");

    std::string exact = "a<br>b<BR>c\r\n<BR>d";
    // Here the small br stays and the capital one is replaced. The string is both changed and
    // returned. A line end goes before the paragraph unless one is already there, so the BR after
    // c gets no second one.
    EXPECT_EQ(BrToEmptyParagraphs(exact), "a<br>b\r\n" + EmptyPar + "c\r\n" + EmptyPar + "d");
    EXPECT_EQ(exact, "a<br>b\r\n" + EmptyPar + "c\r\n" + EmptyPar + "d");

    // Shown no-break spaces: the current empty paragraph is written.
    EditorDisplay().EmptyParagraphMarkup = "<DIV align=justify>\x7F\x7F\x7F\x7F</DIV>";
    std::string shown = "<BR>";
    NormalizeHtml0Markup(shown, false);
    EXPECT_EQ(shown, "<DIV align=justify>\x7F\x7F\x7F\x7F</DIV>");
}

TEST_F(Html0Test, NormalizeMarkupKeepFlagOnlyDropsTheLeadingEmptyBlock) {
    const std::string body = "<DIV> </DIV><BASEFONT size=3><BR>\r\n\r\n<SPAN id=former_title>";
    std::string t = body;
    NormalizeHtml0Markup(t, true);
    EXPECT_EQ(t, "<BASEFONT size=3><BR>\r\n\r\n<SPAN id=former_title>");
    t = body + "</basefont>";
    // Without the flag both BASEFONT tags go, BR becomes the empty paragraph, the two line ends
    // shrink to one and former_title turns into title.
    NormalizeHtml0Markup(t, false);
    EXPECT_EQ(t, EmptyPar + "\r\n<SPAN id=title>");
}

// Off, the section marks are kept hidden (their labels go, the text between
// them stays); on, they stay as they are.
TEST_F(Html0Test, SectionMarksLoseTheirLabelsButNotTheTextBetween) {
    const std::string book =
        "<SPAN id=FbSection><SPAN style=\"COLOR: red\"><DIV align=justify>\x8B"
        "1\x9B</DIV></SPAN>"
        "</SPAN><DIV>kept text</DIV>\r\n<SPAN id=FbSectionEnd>\r\nlabel\r\n</SPAN><DIV>after</DIV>";
    std::string t = book;
    NormalizeHtml0Markup(t, false);
    EXPECT_EQ(t,
              "<SPAN id=FbSection></SPAN><DIV>kept text</DIV>\r\n<SPAN id=FbSectionEnd></SPAN>"
              "<DIV>after</DIV>");

    core::Settings().Fb2SectionsImport = 1;
    t = book;
    NormalizeHtml0Markup(t, false);
    EXPECT_EQ(t, book);
}

TEST_F(Html0Test, MarkerCaseIsRestored) {
    std::string t =
        "<span ID=TITLE><Span Id=Annotation><h2 ID=BOOKAUTHOR align=center>"
        "<SPAN id=fcsign><a href=\"#FCN__3\" id=FCB__3 name=FCN__3>";
    // This is no general change of case: the Annotation span comes out exactly as it went in.
    NormalizeHtml0MarkerCase(t);
    EXPECT_EQ(t,
              "<SPAN id=title><Span Id=Annotation><H2 id=BookAuthor align=center>"
              "<SPAN id=FCSIGN><a href=\"#fcn__3\" id=fcb__3 name=fcn__3>");

    // A line end instead of a blank after the tag name keeps the link from being recognised, so
    // its target stays in capitals.
    std::string noLink = "<a\r\nhref=\"#FCN__3\">";
    NormalizeHtml0MarkerCase(noLink);
    EXPECT_EQ(noLink, "<a\r\nhref=\"#FCN__3\">");
}

TEST_F(Html0Test, NormalizeFileRewritesInPlaceAndEmptyDivsGo) {
    Write("b.html0", "<DIV></DIV><BR><SPAN id=former_title>");
    EXPECT_TRUE(NormalizeHtml0File(P("b.html0")));
    EXPECT_EQ(Read("b.html0"), EmptyPar + "<SPAN id=title>");
    // A missing file gives false and must not be created by the attempt.
    EXPECT_FALSE(NormalizeHtml0File(P("missing.html0")));
    EXPECT_FALSE(Exists("missing.html0"));

    EXPECT_EQ(GetSelectedPicturePath(), "");  // no live book
    std::string t = "<DIV></DIV>x";
    int32_t limit = 0;
    RemoveEmptyDivs(t, limit);
    EXPECT_EQ(t, "x");
}

}  // namespace
}  // namespace bookdoc
