/*
 * Drives the regular-expression find and replace through the window's commands and checks the book
 * text, the selection, the reports and the undo count. A test loads a body with OpenBody, fills
 * the fake window's fields and runs a command. The steps of one test share the document, the
 * window and the find state, so a find goes on from the one before it until a body is opened
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaner/FindReplaceRegExp.h"
#include "cleaner/tests/FindTestFixture.h"
#include "core/BookSession.h"

namespace cleaner {
namespace {

class FindReplaceRegExpTest : public FindFixture {
  protected:
    // Opening clears the find state, so the search range is set after it. The options are emptied
    // too: a flag such as MatchCase has to be set after this call.
    void OpenBody(const std::string& body) {
        Open("<HTML><BODY>" + body + "</BODY></HTML>");
        win.Opts = {};
        win.Opts.RegExp = true;
        ResetSearchRange(false);
    }
    // The book's text of the selection after a find, "" when it failed.
    std::string FindOnce(const std::string& pattern) {
        win.Find = pattern;
        const int beeps = win.Beeps;
        RunFindCommand();
        return win.Beeps == beeps ? doc.ToUtf8(Selected().Text()) : "";
    }
};

// 9,999 words "abcd " and "abcde": exactly 50,000 characters; "f" more gives
// 50,001.
std::string WordsBody(bool oneMore) {
    std::string text;
    for (int i = 0; i < 9999; ++i) text += "abcd ";
    text += oneMore ? "abcdef" : "abcde";
    return "<DIV>" + text + "</DIV>";
}

TEST_F(FindReplaceRegExpTest, LongRangesGoInChunksThatAlwaysAdvance) {
    OpenBody(WordsBody(false));
    ASSERT_EQ(html::CreateTextRange(&doc).End(), 50000);
    EXPECT_EQ(FindOnce("abcde"), "abcde");
    // Exactly 50,000 characters still go in one piece; one more starts the chunks.
    EXPECT_FALSE(RegExpState().ChunkingStarted);

    OpenBody(WordsBody(true));
    // The last word starts at 49,995 and two words further back is 49,985, the border. This match
    // starts at 49,993, so it lies whole in the second chunk.
    EXPECT_EQ(FindOnce("d abcdef"), "d abcdef");
    EXPECT_EQ(RegExpState().ChunkCount, 1);
    EXPECT_EQ(RegExpState().MaxChunks, 2);
    // The first chunk ends three words before 50,000: a match across that
    // border is found in neither chunk.
    OpenBody(WordsBody(true));
    // Starts at 49,980 and so straddles the border; the pattern one word shorter starts at 49,985
    // and is found.
    EXPECT_EQ(FindOnce("abcd abcd abcd abcdef"), "");
    OpenBody(WordsBody(true));
    EXPECT_EQ(FindOnce("abcd abcd abcdef"), "abcd abcd abcdef");

    // One word of 60,000 letters: pulling back three words would leave the
    // chunk nothing, so it keeps all its 50,000 and the find goes on.
    OpenBody("<DIV>" + std::string(59999, 'a') + "z</DIV>");
    EXPECT_EQ(FindOnce("z"), "z");
    // The offset counts from the start of the book; within the second chunk, which begins at
    // 50,000, the letter is at 9,999.
    EXPECT_EQ(Selected().Start(), 59999);
}

// Replacements go to the offsets of the matches, not to a new search for the matched text: in
// "concat cat bobcat cat" they are 7 and 18, while a plain search for "cat" would hit "concat" at
// 3.
TEST_F(FindReplaceRegExpTest, MatchesAreActedOnAtTheirOwnPlace) {
    struct Case {
        const char* Name;
        const char* Body;
        const char* Pattern;
        bool MatchCase;
        const char* Replacement;
        const char* Expected;
    } cases[] = {
        {"word boundary skips other occurrences", "<DIV>concat cat bobcat cat</DIV>", "\\bcat\\b",
         false, "dog", "concat dog bobcat dog"},
        {"match case holds in replace all", "<DIV>cat Cat cAt</DIV>", "Cat", true, "X",
         "cat X cAt"},
        {"ampersand as the reader sees it", "<DIV>a &amp; b, a &amp;amp; b</DIV>", "a & b", false,
         "and", "and, a &amp; b"},
        {"a line end is one CR", "<DIV>ab</DIV><DIV>cd</DIV>", "b\\rc", false, "-", "a-d"},
        {"no-break space", "<DIV>a&nbsp;b a b</DIV>", "a\\xa0b", false, "x", "x a b"},
        {"groups and uni codes undecoded with $", "<DIV>abc abd</DIV>", "(ab)c", false,
         "[$1]uni(1103)", "[ab]uni(1103) abd"},
        {"uni codes decoded without $", "<DIV>abc abd</DIV>", "ab[cd]", false, "uni(1103)",
         "\xD1\x8F \xD1\x8F"},
        {"empty replacement deletes", "<DIV>a1b22c</DIV>", "\\d+", false, "", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenBody(c.Body);
        win.Opts.MatchCase = c.MatchCase;
        win.Find = c.Pattern;
        win.Replace = c.Replacement;
        RunReplaceAllCommand();
        EXPECT_EQ(doc.ToUtf8(BookText()), c.Expected);
        EXPECT_EQ(win.Caption, "replace all");
    }
}

TEST_F(FindReplaceRegExpTest, FindSelectsEachMatchAndReplaceExpandsGroups) {
    OpenBody("<DIV>concat cat (ab)c abc</DIV>");
    EXPECT_EQ(FindOnce("\\bcat"), "cat");
    EXPECT_EQ(Selected().Start(), 7);
    win.Opts.AutoFindNext = false;
    EXPECT_EQ(FindOnce("(ab)c"), "abc");
    win.Replace = "[$1]";
    RunReplaceCommand();
    EXPECT_EQ(doc.ToUtf8(BookText()), "concat cat (ab)c [ab]");
    EXPECT_EQ(core::Session().UndoStepCount, 1);

    // Replace all leaves a uni code in an expanded text as it is; replace
    // decodes it.
    EXPECT_EQ(ReplaceInMatch("xaby", "$1uni(1103)", "(ab)", false, 1251), "abuni(1103)");
    OpenBody("<DIV>abc</DIV>");
    EXPECT_EQ(FindOnce("b"), "b");
    win.Replace = "uni(1103)$&";
    RunReplaceCommand();
    // Split in two because a hex escape takes every hex digit after it: "b" and "c" would be read
    // as part of \x8F.
    EXPECT_EQ(doc.ToUtf8(BookText()),
              "a\xD1\x8F"
              "bc");
    EXPECT_EQ(FindOnce("b"), "b");  // the search goes on after the replacement
    EXPECT_EQ(FindOnce("b"), "");
}

TEST_F(FindReplaceRegExpTest, ReplaceAllPastTheChunkLimitStillFinishes) {
    // The replacement makes the range grow past the chunks it was counted for.
    OpenBody("<DIV>x " + std::string(49999, 'q') + "</DIV>");
    // The x, the blank and 49,999 letters make 50,001, one over the limit; the replacement brings
    // the book to 110,000.
    win.Find = "x";
    win.Replace = std::string(60000, 'y');
    RunReplaceAllCommand();
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    EXPECT_FALSE(core::Session().BookSaved);
    EXPECT_EQ(win.Reports.back(), "Replaced: 1");
    EXPECT_EQ(win.Caption, "replace all");
    doc.Undo();
    EXPECT_EQ(BookText().substr(0, 3), "x q");
}

TEST_F(FindReplaceRegExpTest, SelectionBecomesEscapes) {
    struct Case {
        const char* Body;
        int Start, End;
        const char* Expected;
    } cases[] = {
        {"<DIV>a b</DIV>", 0, 3, "\\x61\\x20\\x62"},
        {"<DIV>\xC6\xF3\xEA</DIV>", 0, 3, "\\u0416\\u0443\\u043a"},
        {"<DIV>x&nbsp;y</DIV>", 1, 1, "\\xa0"},
        {"<DIV>abcdefghijkl</DIV>", 0, 12, "\\x61\\x62\\x63\\x64\\x65\\x66\\x67\\x68\\x69\\x6a"},
    };
    for (const Case& c : cases) {
        OpenBody(c.Body);
        Select(c.Start, c.End);
        EXPECT_EQ(SelectionToRegExpEscapes(), c.Expected) << c.Body;
    }
}

}  // namespace
}  // namespace cleaner
