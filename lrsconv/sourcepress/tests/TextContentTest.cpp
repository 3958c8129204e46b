/*
 * Checks how the markup of a text block becomes a text stream, mostly by comparing the stream's
 * printed form with an expected string. Content feeds one piece of markup to a TextBuilder after
 * setting up the global converter state with a single style. That state is shared by the tests, so
 * it has to be reset before it is filled. The last test takes the longer way through a complete
 * source and a real conversion, to see the exit code, the message and the lack of an output file.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/sourcepress/Builders.h"
#include "lrsconv/sourcepress/Common.h"

using namespace lrfcommon;

using namespace sourcepress;

namespace {

// The text stream that a content makes in a block whose style carries the
// given attributes.
std::string Content(const std::string& content, const std::string& styleAttributes,
                    const std::string& label = "ts") {
    // The reset at the start matters most: when ParseContent throws, the one at the end is not
    // reached and the next caller finds the old state.
    ResetState();
    State().StyleText =
        "\n<TextStyle stylelabel=\"" + label + "\" objid=\"t1\" " + styleAttributes + "/>\n";
    State().ObjidMap[label] = "60";
    // Target of the button case. The id is a decimal string, so 70 shows up in the stream as 0x46,
    // printed "46000000".
    State().ObjidMap["but"] = "70";
    TextBuilder text(ObjText, 99);
    text.RememberTextStyle(label);
    text.ParseContent(content);
    std::string out = sptest::DescribeTextStream(text.StreamBytes());
    ResetState();
    return out;
}

// Start of a paragraph with a four-byte operand of zero, as it opens the expected paragraphs
// below.
const char* const P = "{F5A1:00000000}";

}  // namespace

TEST(TextContent, InlineElementsBecomeTextTags) {
    struct Case {
        const char* Content;
        const char* Style;
        std::string Expected;
    };
    // Operands are printed low byte first: size 120 is 0x78, so "7800", and weight 400 is 0x190,
    // so "9001". Bold doubles the current weight, from 400 to 800 (2003), 1600 (4006) and 3200
    // (800C). With no weight in the style, Bold writes no tag. Spans left open are closed at the
    // paragraph's end, with the style's values restored before F5A2. The text "&amp;lt;" is
    // decoded once, to "&lt;".
    const Case cases[] = {
        {"<P>Word</P>", "fontsize=\"100\"", std::string(P) + "Word{F5A2}"},
        {"<P><Span fontsize=\"120\">big</Span> small</P>", "fontsize=\"100\"",
         std::string(P) + "{F511:7800}big{F511:6400} small{F5A2}"},
        {"<P><Bold>b</Bold></P>", "fontweight=\"400\"",
         std::string(P) + "{F515:2003}b{F515:9001}{F5A2}"},
        {"<P><Bold>b</Bold></P>", "fontsize=\"100\"", std::string(P) + "b{F5A2}"},
        {"<P><Span fontsize=\"120\" fontweight=\"700\">a</P><P>b</P>",
         "fontsize=\"100\" fontweight=\"400\"",
         std::string(P) + "{F511:7800}{F515:BC02}a{F511:6400}{F515:9001}{F5A2}" + P + "b{F5A2}"},
        {"<P>a<CR/>&amp;lt;</P>", "fontsize=\"100\"", std::string(P) + "a{F5D2}&lt;{F5A2}"},
        {"<P>Hello <Italic>world</Italic>.</P>", "fontsize=\"100\"",
         std::string(P) + "Hello {F581}world{F582}.{F5A2}"},
        {"<P/>", "fontsize=\"100\"", std::string(P) + "{F5A2}"},
        {"<P><Span textcolor=\"0x00FF0000\">red</Span></P>", "textcolor=\"0x00000000\"",
         std::string(P) + "{F517:00FF0000}red{F517:00000000}{F5A2}"},
        {"<P><CharButton refobj=\"but\">go</CharButton></P>", "fontsize=\"100\"",
         std::string(P) + "{F5A7:46000000}go{F5A8}{F5A2}"},
        {"<P><Sup>2</Sup><NoU>x</NoU></P>", "fontsize=\"100\"",
         std::string(P) + "{F5B7}2{F5B8}x{F5A2}"},
        {"<P><EmpLine emplineposition=\"after\" emplinetype=\"solid\">u</EmpLine></P>",
         "fontsize=\"100\"", std::string(P) + "{F579:0200}{F57A:1000}{F5C1}u{F5C2}{F5A2}"},
        // Nested spans close innermost first, each restoring what it changed.
        {"<P><Bold><Bold><Bold>x</Bold></Bold></Bold></P>", "fontweight=\"400\"",
         std::string(P) +
             "{F515:2003}{F515:4006}{F515:800C}x{F515:4006}{F515:2003}{F515:9001}{F5A2}"},
        // A close finds its own span under a later one; a close without an
        // open span of its name changes nothing.
        {"<P><Span fontsize=\"120\">a<Bold>b</Span>c</Bold>d</Span>e</P>",
         "fontsize=\"100\" fontweight=\"400\"",
         std::string(P) + "{F511:7800}a{F515:2003}b{F511:6400}c{F515:9001}de{F5A2}"},
    };
    for (const Case& c : cases) EXPECT_EQ(Content(c.Content, c.Style), c.Expected) << c.Content;
}

// Text outside paragraphs is written without paragraph tags around it but keeps its spaces, and
// content with no tag at all passes through as plain text.
TEST(TextContent, TextBeforeTheFirstTagAndAfterTheLastIsKept) {
    EXPECT_EQ(Content("Lead <P>x</P> tail", "fontsize=\"100\""),
              std::string("Lead ") + P + "x{F5A2} tail");
    EXPECT_EQ(Content("only text", "fontsize=\"100\""), "only text");
    // Line ends between elements are not text.
    EXPECT_EQ(Content("\r\n<P>x</P><CR/>\r\n", "fontsize=\"100\""),
              std::string(P) + "x{F5A2}{F5D2}");
}

// The label holds characters with a special meaning in regular expressions. The restored weight
// 9001 comes from the style, so it shows that the style was found.
TEST(TextContent, StyleLabelsAreMatchedLiterally) {
    EXPECT_EQ(Content("<P><Bold>b</Bold></P>", "fontweight=\"400\"", "ts(1)+"),
              std::string(P) + "{F515:2003}b{F515:9001}{F5A2}");
}

TEST(TextContent, ContentWithoutAKnownStyleEndsTheRun) {
    ResetState();
    State().StyleText = "<TextStyle stylelabel=\"other\" objid=\"t1\" fontsize=\"1\"/>";
    // Covers two ways to have no style: a label that the style text lacks, and an empty label.
    for (const char* label : {"ts", ""}) {
        TextBuilder text(ObjText, 99);
        text.RememberTextStyle(label);
        try {
            text.ParseContent("<P>x</P>");
            // Reached only when ParseContent returns normally. FAIL leaves the test function by a
            // return, so the handler below doesn't catch it.
            FAIL() << label;
        } catch (const FatalErrorSignal& e) {
            EXPECT_EQ(e.Message, "ERROR: Unknown style found");
        }
    }
    ResetState();
}

// A "<" that opens no tag the reader can take (an unterminated tag, a sign
// not written as "&lt;") would be printed as reading text: the run ends with
// the line it stands on, and no book is written.
TEST(TextContent, AnUnterminatedTagEndsTheRunWithItsLine) {
    // Four forms: a tag cut off by the next "<", a sign with a blank behind it, a sign directly
    // before a closing tag, and a tag cut off by the end of the block's text.
    const char* texts[] = {"<P>A block. <Italic It is the first block.</P>", "<P>a < b</P>",
                           "<P>less<</P>", "tail <Span"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A new folder for each text, so an output file from one round can't be read as the result
        // of the next.
        sptest::TempFolder folder;
        sptest::LrsParts parts;
        parts.Main =
            "<Page pagestyle=\"ps\" objid=\"pg1\">\n<TextBlock textstyle=\"ts\" objid=\"tb1\" "
            "blockstyle=\"bs\">\n<P>first</P>\n" +
            std::string(text) + "\n</TextBlock>\n</Page>\n";
        const std::string source = sptest::MakeLrs(parts);
        // Each text must occur once in the source and stay on one line; then the line where it
        // starts is also the line of its faulty sign.
        const size_t at = source.find(text);
        const std::string line =
            std::to_string(1 + std::count(source.begin(), source.begin() + at, '\n'));
        sptest::RunResult r = sptest::Convert(folder, source);
        EXPECT_EQ(r.ExitCode, 1) << r.Output;
        EXPECT_NE(r.Output.find("\nERROR: A \"<\" that starts no tag in the text of line " + line),
                  std::string::npos)
            << r.Output;
        EXPECT_TRUE(r.Lrf.empty());
    }
}
