/*
 * Checks how a paragraph is cut into lines that fit a width in pixels, and how the text is read in
 * units: a tag, a character reference or a single byte. The fixture's round widths make each break
 * a sum that can be done by hand. A case sets the width and switches, calls
 * WriteFittedLrsParagraph and reads the written body back through BodyLines.
 */
#include <gtest/gtest.h>

#include "lrf/LrsLineFitting.h"
#include "lrf/LrsText.h"
#include "lrf/tests/LineWriterFixture.h"

namespace {

using Lines = std::vector<std::string>;

class LineFitting : public lrftest::LineWriterTest {};

// Widths with the normal factor 0.99: a letter 9.9 px, a blank 4.95 px; bold
// letters 11.4 px and bold blanks 4.75 px.
TEST_F(LineFitting, ParagraphsToLines) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        Lines lines;
        // An unprepared text still has its upper-case DIV and SPAN tags removed, and it ends its
        // paragraph by itself, as the cases with a closing empty line show.
        bool prepared = true;
        bool endsParagraph = false;
        int indent = 0;
        bool hyphenate = true;
    };
    // "ab cd," measures 5 * 9.9 + 4.95 = 54.45 and may stand 0.45 over a width of 54 because it
    // ends in a comma; "abcdef" with 59.4 on 59 may not. "ab cd ef" measures 69.3, so a width of
    // 86 leaves 16.7, room for three more blanks: two go to the first gap and one to the second.
    // The literals are split after \xA0 because the c that follows is a hex digit and would become
    // part of the escape.
    const Case cases[] = {
        {"one line with its prefix", "ab cd", 100, {"  ab cd"}, true, false, 2},
        {"upper-case division and span tags go, lower-case ones stay",
         "<DIV align=justify><SPAN class=x>ab</SPAN> <div>cd</div></DIV>",
         200,
         {"ab <div>cd</div>"},
         false},
        {"an overlong word is cut without hyphen", "abcdefghij", 45, {"abcd", "efgh", "ij"}},
        {"a word crossing the edge is hyphenated", "aa beautiful", 100, {"aa beauti-", "ful"}},
        {"a word holding a tag moves whole",
         "aa beau<I>ti</I>ful",
         100,
         {"aa", "beau<I>ti</I>ful"}},
        {"without hyphenation the word moves",
         "aa beautiful",
         100,
         {"aa", "beautiful"},
         true,
         false,
         0,
         false},
        {"a comma overhangs by less than half a pixel", "ab cd, ef", 54, {"ab cd,", "ef"}},
        {"a letter does not overhang", "abcdef", 59, {"abcde", "f"}},
        {"gap 17 over two blanks: three blanks, then two",
         "ab cd ef gh",
         86,
         {"ab   cd  ef", "gh"}},
        {"the blank after a leading bullet stays single",
         "\x95 ab cd gh",
         80,
         {"\x95 ab     cd", "gh"}},
        {"the blank after the first footnote mark stays single",
         "[1] ab cd gh",
         100,
         {"[1] ab     cd", "gh"}},
        {"a gap of one blank keeps the no-break space",
         "ab\xA0"
         "cd ef gh",
         79,
         {"ab\xA0"
          "cd ef",
          "gh"}},
        {"a widened line turns the no-break space into a blank",
         "ab\xA0"
         "cd ef gh",
         85,
         {"ab cd   ef", "gh"}},
        {"a reference counts as its one character",
         "&amp;&amp;&amp;&amp;&amp;",
         50,
         {"&amp;&amp;&amp;&amp;&amp;"}},
        {"a reference is never split",
         "&amp;&amp;&amp;&amp;&amp;",
         45,
         {"&amp;&amp;&amp;&amp;", "&amp;"}},
        {"a line narrower than a character takes one each", "ab cd", 3, {"a", "b", "c", "d"}},
        {"after the bold run the plain widths count again",
         "aa <B>bbbb c</B> dddd",
         60,
         {"aa", "<B>bbbb</B>", "<B>c</B> dddd"}},
        {"a last piece of tags only writes nothing", "<I>ab cd </I>", 45, {"<I>ab cd</I>"}},
        {"... and ends an unprepared paragraph with an empty line",
         "<I>ab cd </I>",
         45,
         {"<I>ab cd</I>", ""},
         false},
        {"... or one that says it ends", "<I>ab cd </I>", 45, {"<I>ab cd</I>", ""}, true, true},
        {"an empty paragraph", "", 45, {""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also empties the tag stacks, so that a tag left open by one case is not opened again in
        // the next.
        StartPage();
        core::Settings().ParIndent = c.indent;
        core::Settings().LrfHyphenate = c.hyphenate ? 1 : 0;
        // Replaces the width that the layout worked out. Preparing the layout again after this
        // line would undo it.
        lrf::Lrf().LrfTextWidth = c.width;
        lrf::LrsParagraphRequest request;
        // The indent is given twice, as a setting and as the blanks that are really written before
        // the first line.
        request.FirstLinePrefix = std::string(static_cast<size_t>(c.indent), ' ');
        request.Prepared = c.prepared;
        request.EndsParagraph = c.endsParagraph;
        lrf::WriteFittedLrsParagraph(c.text, request);
        EXPECT_EQ(BodyLines(), c.lines);
    }
}

TEST_F(LineFitting, TextUnits) {
    struct Case {
        const char* text;
        size_t length;
        unsigned char code;
        bool tag, reference;
    };
    // Length counts the bytes of the source and Code is the one byte that gets measured, so
    // "&#8212;" is 7 long and gives 0x97, the em dash of the Windows code page. An unknown name, a
    // character outside the code page or a number too large gives '?' but is still consumed whole.
    // An ampersand or a < that starts neither a reference nor a tag is a plain character of length
    // 1, and a tag has code 0.
    const Case cases[] = {
        {"&amp;x", 5, '&', false, true},
        {"&lt;", 4, '<', false, true},
        {"&#8212;", 7, 0x97, false, true},
        {"&#x2014;", 8, 0x97, false, true},
        {"&#12354;", 8, '?', false, true},
        {"&nosuch;", 8, '?', false, true},
        {"&#99999999999;", 14, '?', false, true},
        {"& b", 1, '&', false, false},
        {"<I>text", 3, 0, true, false},
        {"<Ahref=\"#n\">", 12, 0, true, false},
        {"< b", 1, '<', false, false},
        {"\xE0", 1, 0xE0, false, false},
    };
    for (const Case& c : cases) {
        const lrf::LrsTextUnit unit = lrf::ReadLrsTextUnit(c.text, 0);
        EXPECT_EQ(unit.Length, c.length) << c.text;
        EXPECT_EQ(unit.Code, c.code) << c.text;
        EXPECT_EQ(unit.Tag, c.tag) << c.text;
        EXPECT_EQ(unit.Reference, c.reference) << c.text;
    }
    // Forms that no scan passes on still give a character.
    const std::pair<const char*, unsigned char> loose[] = {
        {"&#abc;", '?'}, {"&#x;", '?'}, {"&#0;", '?'}, {"&#65;", 'A'}, {"&#xE9;", 0xE9}};
    // The code page is passed here, since 0xE9 stands for that character in 1252 but not in the
    // fixture's 1251.
    for (const auto& [reference, code] : loose)
        EXPECT_EQ(lrf::LrsReferenceByte(reference, 1252), code) << reference;
}

}  // namespace
