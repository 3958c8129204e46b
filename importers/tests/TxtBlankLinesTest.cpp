/*
 * Pins down two steps on blank lines with tables of small CR LF texts: the verdict whether blank
 * lines separate paragraphs, and the rewriting that drops them and marks each paragraph by an
 * indent instead. The tests call the two functions separately, so neither table shows the verdict
 * gating the rewriting.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "importers/TxtBlankLines.h"

namespace importers {
namespace {

class TxtBlankLines : public ::testing::Test {
  protected:
    void SetUp() override { core::InitGlobalDefinitions(); }
};

// One-line blocks weigh against blocks of several lines: one reply beside blocks of three and two
// lines still gives true, while three replies beside a single two-line block give false.
TEST_F(TxtBlankLines, OnlyBlankLinesBetweenBlocksOfSeveralLinesPartParagraphs) {
    const struct {
        const char* name;
        std::string text;
        bool parts;
    } cases[] = {
        {"paragraphs of two lines", "a1\r\nb1\r\n\r\na2\r\nb2\r\n\r\na3\r\nb3\r\n", true},
        {"a blank line after every line", "a\r\n\r\nb\r\n\r\nc\r\n\r\nd\r\n", false},
        {"short replies among long paragraphs", "a\r\nb\r\nc\r\n\r\nYes.\r\n\r\nd\r\ne\r\n", true},
        {"replies outnumber the lines of paragraphs",
         "Yes.\r\n\r\nNo.\r\n\r\nWhy?\r\n\r\na\r\nb\r\n", false},
        {"blank lines of blanks and tabs", "a\r\nb\r\n \t \r\nc\r\nd\r\n", true},
    };
    for (const auto& c : cases) EXPECT_EQ(BlankLinesPartParagraphs(c.text), c.parts) << c.name;
}

TEST_F(TxtBlankLines, EachBlankLineLeavesTheNextParagraphIndented) {
    const std::string chapter = core::AnsiText("Глава 2. Дорога");
    const struct {
        const char* name;
        std::string text;
        // When true, a run of blank lines shrinks to one instead of vanishing: two blank lines
        // before a2 leave one.
        bool keepRuns;
        // The whole expected text. Four blanks before all four lines are stripped as a margin,
        // then a1 and a2 get two; four blanks before only a1 and a2 stay.
        std::string starts;
    } cases[] = {
        {"single blank lines", "a1\r\nb1\r\n\r\na2\r\nb2\r\n", false,
         "  a1\r\nb1\r\n  a2\r\nb2\r\n"},
        {"a run goes", "a1\r\nb1\r\n\r\n\r\n\r\na2\r\nb2\r\n", false,
         "  a1\r\nb1\r\n  a2\r\nb2\r\n"},
        {"a run keeps one blank line where runs are few", "a1\r\nb1\r\n\r\n\r\na2\r\nb2\r\n", true,
         "  a1\r\nb1\r\n\r\n  a2\r\nb2\r\n"},
        {"an indented paragraph keeps its own indent", "    a1\r\nb1\r\n\r\n    a2\r\nb2\r\n",
         false, "    a1\r\nb1\r\n    a2\r\nb2\r\n"},
        {"a margin of most lines goes first", "    a1\r\n    b1\r\n\r\n    a2\r\n    b2\r\n", false,
         "  a1\r\nb1\r\n  a2\r\nb2\r\n"},
        {"a tab is an indent", "\ta1\r\nb1\r\n\r\n\ta2\r\nb2\r\n", false,
         "\ta1\r\nb1\r\n\ta2\r\nb2\r\n"},
        {"a chapter heading alone keeps its blank lines",
         "a1\r\nb1\r\n\r\n" + chapter + "\r\n\r\na2\r\nb2\r\n", false,
         "  a1\r\nb1\r\n\r\n  " + chapter + "\r\n\r\n  a2\r\nb2\r\n"},
        {"so does a dictionary's letter", "a1\r\nb1\r\n\r\nB\r\n\r\na2\r\nb2\r\n", false,
         "  a1\r\nb1\r\n\r\n  B\r\n\r\n  a2\r\nb2\r\n"},
        {"a short reply alone does not", "a1\r\nb1\r\n\r\nYes, she said.\r\n\r\na2\r\nb2\r\n",
         false, "  a1\r\nb1\r\n  Yes, she said.\r\n  a2\r\nb2\r\n"},
        {"nor a small letter", "a1\r\nb1\r\n\r\nb\r\n\r\na2\r\nb2\r\n", false,
         "  a1\r\nb1\r\n  b\r\n  a2\r\nb2\r\n"},
        {"a text without a last line end", "a1\r\nb1\r\n\r\na2\r\nb2", false,
         "  a1\r\nb1\r\n  a2\r\nb2"},
    };
    // The two blanks are the indent given to paragraphs that have none.
    for (const auto& c : cases)
        EXPECT_EQ(BlankLinesToParagraphStarts(c.text, {"  ", c.keepRuns}), c.starts) << c.name;
}

}  // namespace
}  // namespace importers
