/*
 * Checks the conversion of a book's prepared HTML text into FB2 body markup, by exact string
 * comparison. One test runs a whole fixture book, one runs a table of small snippets, and the rest
 * cover section marks and the removal of unpaired tags. The conversions go through Convert, which
 * sets up the options; the section-mark result is read afterwards from the state behind
 * fb2::Fb2().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "fb2/Fb2Body.h"
#include "fb2/tests/Fb2Fixture.h"

namespace {

class Fb2Body : public fb2test::Fb2Fixture {
  protected:
    // Takes the text by value because ValidateFB2FileWhole rewrites its argument in place. Options
    // other than MultiEmptyLines keep the defaults of OptionBoxes, and the expected strings depend
    // on those.
    std::string Convert(std::string text, int multiEmptyLines = 0) {
        fb2::OptionBoxes boxes;
        boxes.MultiEmptyLines = multiEmptyLines;
        fb2::ValidateFB2FileWhole(text, boxes);
        return text;
    }
};

// The prepared text holds no line ends; the fixture has one element a line.
std::string ReadFixture(const std::string& name) {
    std::string text = core::ReadWholeFile(std::string(FC_TEST_DATA) + "/" + name);
    // Only CR and LF go; indentation or trailing blanks in a fixture file stay and count in the
    // comparison.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

TEST_F(Fb2Body, GoldenBook) {
    const std::string body = Convert(ReadFixture("body.htm"));
    EXPECT_EQ(body, ReadFixture("body.fb2"));
    // Read after Convert, since the flag tells about the text just converted.
    EXPECT_TRUE(fb2::Fb2().HasSectionMarks);
}

struct BodyCase {
    const char* Name;
    const char* Book;
    const char* Body;
    // Rows that leave this out get 0, which squeezes a run of breaks: three BR give one
    // empty-line, while with 1 they give three.
    int MultiEmptyLines = 0;
};

TEST_F(Fb2Body, ConvertsEachConstruct) {
    const std::vector<BodyCase> cases = {
        {"a line break splits a paragraph", "<DIV align=justify>a<BR>b</DIV>", "<p>a</p><p>b</p>"},
        {"three breaks squeezed to one empty line",
         "<DIV align=justify>a</DIV><BR><BR><BR><DIV align=justify>b</DIV>",
         "<p>a</p><empty-line/><p>b</p>"},
        {"with multi empty lines one empty line per break",
         "<DIV align=justify>a</DIV><BR><BR><BR><DIV align=justify>b</DIV>",
         "<p>a</p><empty-line/><empty-line/><empty-line/><p>b</p>", 1},
        {"unbalanced bold goes, italics judged apart",
         "<DIV align=justify><B>x</B> <B>y <I>z</I></DIV>", "<p>x y <emphasis>z</emphasis></p>"},
        {"underline is strikethrough, sup and sub stay",
         "<DIV align=justify><U>s</U> x<SUP>2</SUP>y<SUB>i</SUB></DIV>",
         "<p><strikethrough>s</strikethrough> x<sup>2</sup>y<sub>i</sub></p>"},
        {"a heading is a title", "<H2 align=center>T</H2><DIV align=justify>a</DIV>",
         "<title><p>T</p></title><p>a</p>"},
        {"two centred paragraphs two subtitles",
         "<DIV align=center>A</DIV><DIV align=center>B</DIV>",
         "<subtitle>A</subtitle><subtitle>B</subtitle>"},
        {"a centred DIV without its end leaves the others subtitles",
         "<DIV align=center>A</DIV><DIV align=center>B</DIV><DIV align=center>C",
         "<subtitle>A</subtitle><subtitle>B</subtitle><p>C</p>"},
        {"section marks become section tags",
         "<SPAN id=FbSection></SPAN><DIV align=justify>a</DIV><SPAN id=FbSectionEnd></SPAN>",
         "<section><p>a</p></section>"},
        {"a stray closing span is dropped",
         "<DIV align=justify>a</DIV></SPAN><DIV align=justify>b</DIV>", "<p>a</p><p>b</p>"},
        {"text after the last tag is kept", "<DIV align=justify>a</DIV>z", "<p>a</p>z"},
        {"one < leaves the text unchanged", "x <B> y&nbsp;", "x <B> y&nbsp;"},
        {"a < that closes nothing stays", "<DIV align=justify>a</DIV><b", "<p>a</p><b"},
        {"a subtitle holding a title is a title",
         "<SPAN id=subtitle><SPAN id=title><DIV align=center>T</DIV></SPAN></SPAN>",
         "<title><p>T</p></title>"},
        {"an anchor names its paragraph without the library option too",
         "<DIV align=justify>&lt;cite id=\"a1\"&gt;&lt;/cite&gt;Text</DIV>",
         "<p id=\"a1\">Text</p>"},
        {"a former title is a subtitle", "<SPAN id=former_title><DIV align=center>Old</DIV></SPAN>",
         "<subtitle>Old</subtitle>"},
        {"loose breaks among blanks give one empty line each",
         "<DIV align=justify>a</DIV> <BR> <BR><DIV align=justify>b</DIV>",
         "<p>a</p><empty-line/><empty-line/><p>b</p>", 1},
    };
    // EXPECT_EQ lets the loop go on after a failed row, and the row's name shows which one it was.
    // All rows share one fixture object, with no new setup between them.
    for (const BodyCase& c : cases) EXPECT_EQ(Convert(c.Book, c.MultiEmptyLines), c.Body) << c.Name;
}

TEST_F(Fb2Body, SectionMarksCountOnlyWhenTheBookHoldsThem) {
    // A closing mark without an opening one leaves no section tag in the body and does not set the
    // flag.
    EXPECT_EQ(Convert("<DIV align=justify>a</DIV><SPAN id=FbSectionEnd></SPAN>"), "<p>a</p>");
    EXPECT_FALSE(fb2::Fb2().HasSectionMarks);
}

TEST_F(Fb2Body, RemoveBadTagsOnlyWhenUnpaired) {
    std::string paired = "a[b]c[d]";
    fb2::HtmlFb2_RemoveBadTags(paired, "[", "]");
    EXPECT_EQ(paired, "a[b]c[d]");
    // Two opening marks against one closing mark: all three go, even the matched pair around b,
    // and the text between them stays.
    std::string unpaired = "a[b]c[d";
    fb2::HtmlFb2_RemoveBadTags(unpaired, "[", "]");
    EXPECT_EQ(unpaired, "abcd");
}

}  // namespace
