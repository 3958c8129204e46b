#include <gtest/gtest.h>

#include "bookdoc/HeadingMarks.h"

namespace bookdoc {
namespace {

// Each title and subtitle span gets its mark inside its first block, in
// the book's order; another span (an epigraph) and a span that opens no
// block get theirs as they can.
TEST(HeadingMarks, EveryHeadingSpanIsMarkedWithItsKind) {
    std::string html =
        "<SPAN id=subtitle><DIV align=center>Part One</DIV></SPAN>"
        "<SPAN id=title style=\"FONT-SIZE:16pt\">\r\n<DIV align=center><B>I</B></DIV></SPAN>"
        "<SPAN id=epigraph><DIV align=justify>Words.</DIV></SPAN>"
        "<SPAN id=titles>x</SPAN><SPAN id=title>II</SPAN>";
    MarkHeadingKinds(html);
    EXPECT_EQ(html,
              "<SPAN id=subtitle><DIV align=center><A name=FcSubtitle_1></A>Part One</DIV></SPAN>"
              "<SPAN id=title style=\"FONT-SIZE:16pt\">\r\n<DIV align=center><A "
              "name=FcTitle_2></A><B>I</B></DIV></SPAN>"
              "<SPAN id=epigraph><DIV align=justify>Words.</DIV></SPAN>"
              "<SPAN id=titles>x</SPAN><SPAN id=title><A name=FcTitle_3></A>II</SPAN>");
}

// A mark as the book's page writes it, as the word processor gives it back
// and as its conversion escapes it, is read and taken out of the text.
TEST(HeadingMarks, AMarkIsReadInEveryFormAndTakenOut) {
    const struct {
        std::string text;
        std::optional<HeadingMarkKind> kind;
        std::string rest;
    } cases[] = {
        {"<A NAME=\"FcTitle_7\"></A><B>I</B>", HeadingMarkKind::Title, "<B>I</B>"},
        {"<a name=\"FcSubtitle_8\"></a><b>Mill</b>", HeadingMarkKind::Subtitle, "<b>Mill</b>"},
        {"&lt;A name=FcSubtitle_9&gt;&lt;/A&gt;Mill", HeadingMarkKind::Subtitle, "Mill"},
        {"<A name=FcTitle></A>I", std::nullopt, "<A name=FcTitle></A>I"},
        {"FcTitle_1 in the text", std::nullopt, "FcTitle_1 in the text"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(TakeHeadingMark(text), c.kind) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

}  // namespace
}  // namespace bookdoc
