/*
 * Runs the plain-text find and replace over small books and checks match offsets, resulting text,
 * reports, button states and undo steps. The usual order is to open a book, set the options,
 * select, call ResetSearchRange, which takes the scope from the selection, and then run a command.
 * Opening resets the find state and the session but not the fake window, so its options, reports
 * and counters carry over between cases until a test sets them again. The last test puts a
 * different view in the place of the main program's book.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cleaner/FindWindowLogic.h"
#include "cleaner/tests/FindTestFixture.h"
#include "core/BookSession.h"

namespace cleaner {
namespace {

// P1 "cat dog cat" [0,11), P2 "cat x..x cat" [13,87) wider than 500 px,
// P3 "Cat end" [89,96).
const std::string WideLine = "cat " + std::string(66, 'x') + " cat";
// Each paragraph break takes two offsets, hence P2 at 11 + 2 = 13. Its second "cat" starts at 13 +
// 4 + 66 + 1 = 84 and ends at 87. Most expected offsets below rest on these lengths.
const std::string SmallBook =
    "<HTML><BODY><DIV>cat dog cat</DIV><DIV>" + WideLine + "</DIV><DIV>Cat end</DIV></BODY></HTML>";

class FindReplaceTest : public FindFixture {
  protected:
    // The tests that change the book case by case open it again in their loops; the others start
    // from this copy.
    void SetUp() override { Open(SmallBook); }
};

struct FindCase {
    const char* Name;
    int SelStart, SelEnd;
    bool Up, SelectionOption, WholeWord, MatchCase;
    const char* Needle;
    // Match offsets in the order the finds reach them, so descending when Up is set.
    std::vector<int> Starts;
};

// A match counts when it lies whole inside the scope: with the scope ending at 87 the one at
// [84,87) is found, with 86 it is not. From a caret at 9, the "cat" at 8 is already behind and the
// first match is at 13.
TEST_F(FindReplaceTest, FindFollowsScopeDirectionAndFlags) {
    const std::vector<FindCase> cases = {
        {"caret down, flags 0", 0, 0, false, false, false, false, "cat", {0, 8, 13, 84, 89}},
        {"caret up", 96, 96, true, false, false, false, "cat", {89, 84, 13, 8, 0}},
        {"caret mid: earlier match not found",
         9,
         9,
         false,
         false,
         false,
         false,
         "cat",
         {13, 84, 89}},
        {"flags 6", 0, 0, false, false, true, true, "Cat", {89}},
        {"flags 4", 0, 0, false, false, false, true, "cat", {0, 8, 13, 84}},
        {"whole word rejects a part", 0, 0, false, false, true, false, "ca", {}},
        {"wide block: match ending at its end found",
         8,
         87,
         false,
         true,
         false,
         false,
         "cat",
         {8, 13, 84}},
        {"wide block: match ending one beyond not found",
         8,
         86,
         false,
         true,
         false,
         false,
         "cat",
         {8, 13}},
        {"wide block up", 0, 87, true, true, false, false, "cat", {84, 13, 8, 0}},
        {"caret inside selection scope keeps it", 9, 9, false, true, false, false, "cat", {13, 84}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(SmallBook);
        win.Opts = {};
        win.Opts.Up = c.Up;
        win.Opts.Selection = c.SelectionOption;
        win.Opts.WholeWord = c.WholeWord;
        win.Opts.MatchCase = c.MatchCase;
        win.Find = c.Needle;
        // A caret gives no block to search, so the scope has to be fixed before the click. The
        // click then moves just the starting point: from 9 the matches at 13 and 84 are found,
        // while the one at 89 stays outside the scope.
        if (c.SelectionOption && c.SelEnd == c.SelStart) {
            Select(0, 87);  // the scope first, then a click inside it
            ResetSearchRange(false);
            Select(c.SelStart, c.SelEnd);
            EnableFindButton();
        } else {
            // Selecting comes first, since the reset reads the selection for its scope and
            // starting point.
            Select(c.SelStart, c.SelEnd);
            ResetSearchRange(false);
        }
        EXPECT_EQ(FindAll(), c.Starts);
        // FindAll ends with a find that fails, and that one writes the closing report with the
        // total and leaves no match for the replace button.
        EXPECT_EQ(win.Reports.back(),
                  "Search finished. Found: " + std::to_string(c.Starts.size()) + " Replaced: 0");
        EXPECT_FALSE(win.ReplaceOn);
    }
}

// The scope's end has to move with the text. With "c" for "cat" three replacements shorten the
// book by 6, so "Cat end" slides from 89 to 83; an end left at 87 would take in that "Cat" too.
// With "tiger" the match at 84 has moved to 88 when its turn comes, and an end left at 87 would
// miss it.
TEST_F(FindReplaceTest, ReplaceAllRunsForwardWithinItsScope) {
    struct Case {
        const char* Name;
        int SelStart, SelEnd;
        // Up has no effect on replace all: from a caret at 9 it still goes forward, changing the
        // matches at 13, 84 and 89 and leaving those at 0 and 8.
        bool Up, SelectionOption;
        const char* Replacement;
        std::string Text;
    };
    const std::string xs(66, 'x');
    const std::vector<Case> cases = {
        {"whole book", 0, 0, false, false, "mouse",
         "mouse dog mouse\r\nmouse " + xs + " mouse\r\nmouse end"},
        {"direction up still forwards", 9, 9, true, false, "m",
         "cat dog cat\r\nm " + xs + " m\r\nm end"},
        {"longer replacement stops at scope end", 8, 87, false, true, "tiger",
         "cat dog tiger\r\ntiger " + xs + " tiger\r\nCat end"},
        {"shorter replacement stops at scope end", 8, 87, false, true, "c",
         "cat dog c\r\nc " + xs + " c\r\nCat end"},
        {"match one beyond the scope kept", 8, 86, false, true, "c",
         "cat dog c\r\nc " + xs + " cat\r\nCat end"},
        {"empty replacement deletes", 0, 11, false, true, "",
         "dog\r\ncat " + xs + " cat\r\nCat end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(SmallBook);
        win.Opts = {};
        win.Opts.Up = c.Up;
        win.Opts.Selection = c.SelectionOption;
        win.Find = "cat";
        win.Replace = c.Replacement;
        Select(c.SelStart, c.SelEnd);
        ResetSearchRange(false);
        RunReplaceAllCommand();
        EXPECT_EQ(BookText(), c.Text);
        // Opening the book set this flag to true, so the replacements are what cleared it.
        EXPECT_FALSE(core::Session().BookSaved);
        EXPECT_EQ(win.Caption, "replace all");
        EXPECT_TRUE(win.FindOn);
    }
}

// The match selected by an earlier find is part of the run: the book has five, and the report says
// 5, not 6, although one was already counted by the find.
TEST_F(FindReplaceTest, ReplaceAllCountsASelectedMatchOnceAndStops) {
    win.Find = "cat";
    win.Replace = "dog";
    ResetSearchRange(false);
    RunFindCommand();
    ASSERT_EQ(win.Reports.back(), "Found: 1 Replaced: 0");
    const std::string before = BookText();
    RunReplaceAllCommand();
    EXPECT_EQ(win.Reports.back(), "Found: 5 Replaced: 5");
    EXPECT_FALSE(FindState().MatchSelected);
    // One undo takes the whole replace all back.
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    // The session's counter and the document's own undo stack have to agree, or undoing by the
    // counter would take back too much or too little.
    EXPECT_EQ(doc.UndoDepth(), 1u);
    // A second replace all in the same window covers the same scope again.
    win.Find = "dog";
    // Six now: the five words just put in and the "dog" that was there from the start.
    win.Replace = "cat";
    RunReplaceAllCommand();
    EXPECT_EQ(win.Reports.back(), "Found: 6 Replaced: 6");
    // Two commands, two undo steps, back to the text before the first one.
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(BookText(), before);

    Open(SmallBook);
    // Served goes on counting from the runs above and opening a book does not clear it; without
    // the reset StopAfter would never be matched.
    win.Served = 0;
    win.StopAfter = 3;
    win.Find = "cat";
    win.Replace = "dog";
    ResetSearchRange(false);
    RunReplaceAllCommand();
    // The stop asked for at the third call comes after two replacements, and these stay in the
    // book. The "dog" between them is the book's own.
    EXPECT_EQ(win.Reports.back(), "Found: 2 Replaced: 2");
    EXPECT_EQ(BookText().substr(0, 11), "dog dog dog");
    // The request is used up by the run it stopped; left set, it could end the next one as well.
    EXPECT_FALSE(FindState().StopRequested);
}

TEST_F(FindReplaceTest, ReplaceActsOnTheSelectionAndFindsNext) {
    // With auto-find off the selection stays on the new text, so it can be checked.
    win.Opts.AutoFindNext = false;
    win.Replace = "bird";
    Select(4, 7);  // "dog", no find before
    EXPECT_TRUE(HandleFindReplaceKeys(115, false, false, false));
    EXPECT_EQ(BookText().substr(0, 12), "cat bird cat");
    EXPECT_EQ(Selected().Text(), "bird");
    EXPECT_EQ(core::Session().UndoStepCount, 1);
    // Replacing a selection made by hand counts as a replacement but not as a found match.
    EXPECT_EQ(win.Reports.back(), "Found: 0 Replaced: 1");
    EXPECT_FALSE(HandleFindReplaceKeys(114, false, true, false));  // Ctrl+F3 is the main window's

    win.Opts.AutoFindNext = true;
    win.Find = "cat";
    win.Replace = "";
    Select(0, 0);
    ResetSearchRange(false);
    RunFindCommand();
    RunReplaceCommand();                               // deletes the match and selects the next one
    EXPECT_EQ(BookText().substr(0, 9), "bird cat\r");  // the blank at the line start is not shown
    // Deleting "cat" leaves " bird cat"; with the leading blank not shown the next match is at 5.
    EXPECT_EQ(Selected().Start(), 5);
    EXPECT_TRUE(win.ReplaceOn);
}

// Marking the replaced text is a second change to each place, yet text and marks have to come back
// with the same single undo. The InnerHtml comparison would show a mark left behind, which the
// plain text would not.
TEST_F(FindReplaceTest, ReplaceAllOf250ReportsEveryHundredAndUndoesWhole) {
    std::string body;
    for (int i = 0; i < 250; ++i) body += "<DIV>an ab</DIV>";
    for (bool mark : {false, true}) {
        SCOPED_TRACE(mark);
        Open("<HTML><BODY>" + body + "</BODY></HTML>");
        const std::string before = doc.Body()->InnerHtml();
        win.Opts = {};
        win.Opts.MarkReplaced = mark;
        win.Find = "ab";
        win.Replace = "xyz";
        // Reports are compared as a whole list, so those of the pass without marks must go first.
        win.Reports.clear();
        ResetSearchRange(false);
        RunReplaceAllCommand();
        const std::vector<std::string> expected = {
            "", "...replacing...wait, please...", "Found: 100 Replaced: 100",
            "Found: 200 Replaced: 200", "Found: 250 Replaced: 250"};
        EXPECT_EQ(win.Reports, expected);
        // One undo step, marks included.
        EXPECT_EQ(core::Session().UndoStepCount, 1);
        const std::string after = doc.Body()->InnerHtml();
        if (mark) {
            // In "an ab" the match starts at 3, so the new text is [3,6); the blank at [2,3) must
            // not get the color.
            html::TextRange r(&doc, 3, 6);
            EXPECT_EQ(r.Text(), "xyz");
            EXPECT_EQ(r.QueryCommandValue("BackColor"), "#ffb848");
            EXPECT_NE(html::TextRange(&doc, 2, 3).QueryCommandValue("BackColor"), "#ffb848");
        }
        for (int i = 0; i < core::Session().UndoStepCount; ++i) doc.Undo();
        EXPECT_EQ(doc.Body()->InnerHtml(), before);
        // Without this, a replace all that changed nothing would pass the undo check.
        EXPECT_NE(after, before);
    }
}

// Replace all over a book of long paragraphs, one of them without a match:
// matches inside a text, at the edges of bold and italic, many in one text,
// of letters of one to four bytes, and across formatting. The count, the book
// with its tags where they were, the last replacement selected, and one undo
// step that takes everything back (the redo brings it again).
TEST_F(FindReplaceTest, ReplaceAllOverLongParagraphsKeepsTagsCountAndOneUndo) {
    struct Case {
        const char* Name;
        // "@" stands for the match; empty when a match crosses tags.
        std::string Piece;
        // The same words in two notations: references for building the book's HTML, and UTF-8 for
        // what is typed into the boxes.
        const char *FindHtml, *ReplacementHtml;
        const char *Find, *Replacement;
        // Must equal the number of "@" in the piece, or of words split by tags. The first piece
        // has 7, and with 150 copies in each of two paragraphs the report has to say 2100.
        int MatchesInPiece;
    };
    const Case cases[] = {
        {"letters of one to four bytes",
         "a &#1078;&#28450; @ z&#128512;<B>@</B>@ x <I>y@</I>@, &#1078;@@ ",
         "&#1078;&#1091;&#1082;", "&#128512;&#28450;", "\xD0\xB6\xD1\x83\xD0\xBA",
         "\xF0\x9F\x98\x80\xE6\xBC\xA2", 7},
        {"shorter", "the @<B>@ and @</B>@. <I>@</I> ", "needle", "pin", "needle", "pin", 5},
        {"across formatting", "a ne<B>ed</B>le and nee<I>dle</I> b needle ", "", "", "needle",
         "pin", 3},
    };
    auto book = [](const std::string& piece, const char* match) {
        std::string p;
        for (int i = 0; i < 150; ++i) p += piece;
        // Searches from the start each time, so it ends only as long as the match text has no "@"
        // in it.
        for (size_t at; (at = p.find('@')) != std::string::npos;) p.replace(at, 1, match);
        return "<HTML><BODY><DIV>" + p + "</DIV><DIV>plain words, nothing to find</DIV><DIV>" + p +
               "</DIV></BODY></HTML>";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(book(c.Piece, c.FindHtml));
        const std::string before = doc.Body()->InnerHtml(), textBefore = BookText();
        win.Opts = {};
        win.Find = c.Find;
        win.Replace = c.Replacement;
        ResetSearchRange(false);
        RunReplaceAllCommand();
        const int matches = 2 * 150 * c.MatchesInPiece;
        EXPECT_EQ(win.Reports.back(),
                  "Found: " + std::to_string(matches) + " Replaced: " + std::to_string(matches));
        // Where no match crosses tags, the expected book is built with the replacement already in
        // place and compared tag by tag. For matches across tags only the text is compared, so
        // which tag ends up holding the new word is left open.
        if (*c.FindHtml) {
            html::Document expected;
            expected.Load(book(c.Piece, c.ReplacementHtml));
            EXPECT_EQ(doc.Body()->InnerHtml(), expected.Body()->InnerHtml());
        } else {
            std::string text = textBefore;
            // Ends only because "pin" does not contain "needle".
            for (size_t at; (at = text.find(c.Find)) != std::string::npos;)
                text.replace(at, std::strlen(c.Find), c.Replacement);
            EXPECT_EQ(BookText(), text);
        }
        // The last replacement is selected: it is the replacement, and none follows it.
        const html::TextRange sel = Selected();
        // An empty range at the selection's start searches forward from there. A selection
        // beginning too early would give a later start, and one of the wrong length a different
        // end.
        html::TextRange last(&doc, sel.Start(), sel.Start());
        ASSERT_TRUE(last.FindTextUtf8(c.Replacement));
        EXPECT_EQ(last.Start(), sel.Start());
        EXPECT_EQ(last.End(), sel.End());
        EXPECT_FALSE(html::TextRange(&doc, sel.End(), sel.End()).FindTextUtf8(c.Replacement));
        EXPECT_EQ(core::Session().UndoStepCount, 1);
        const std::string after = doc.Body()->InnerHtml();
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(doc.Body()->InnerHtml(), before);
        EXPECT_EQ(BookText(), textBefore);
        // The redo is compared with the HTML after the replace, so the tags have to return as well
        // as the text.
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(doc.Body()->InnerHtml(), after);
    }
}

TEST_F(FindReplaceTest, DecodedUniCodeOutsideTheCodePageIsFoundAndPutIn) {
    // Neither smiley nor snowman has a place in the book's code page.
    Open("<HTML><BODY><DIV>a &#9786; b</DIV></BODY></HTML>");
    win.Find = "uni(9786)";
    win.Replace = "uni(9731)";
    ResetSearchRange(false);
    RunReplaceAllCommand();
    EXPECT_EQ(win.Reports.back(), "Found: 1 Replaced: 1");
    // The check searches in UTF-8, because text in the book's code page could not show the
    // snowman.
    EXPECT_TRUE(html::CreateTextRange(&doc).FindTextUtf8("a \xE2\x98\x83 b"));
    // Histories get what was typed, with the uni codes undecoded.
    EXPECT_EQ(win.History, (std::vector<std::string>{"F:uni(9786)", "R:uni(9731)"}));
}

TEST_F(FindReplaceTest, LettersTheCodePageLacksAreFoundAsTyped) {
    // An imported English book keeps "æ" and "é" as references.
    Open(
        "<HTML><BODY><DIV>A medi&#230;val town, a coup d'&#233;tat.</DIV>"
        "<DIV>Medi&#230;val walls.</DIV></BODY></HTML>");
    win.Find = "medi\xC3\xA6val";
    ResetSearchRange(false);
    FindTextPlain();
    EXPECT_EQ(win.Reports.back(), "Found: 1 Replaced: 0");
    const html::TextRange found = html::GetSelection(&doc).CreateRange();
    EXPECT_EQ(doc.ToUtf8(found.Text()), "medi?val");  // the page's bytes stand in
    // No new range is set here: the find goes on from the first match, and the one before it is
    // not replaced.
    win.Find = "d'\xC3\xA9tat";
    win.Replace = "coup de main";
    RunReplaceAllCommand();
    EXPECT_TRUE(html::CreateTextRange(&doc).FindTextUtf8("a coup coup de main."));
    // Whole words, any case, from the start of the book: both of them.
    win.Find = "MEDI\xC3\x86VAL";
    win.Replace = "medieval";
    win.Opts.WholeWord = true;
    // The run before left the selection further on; the caret goes back to the start so that the
    // first paragraph is in the scope again.
    html::GetSelection(&doc).SelectRange(0, 0);
    ResetSearchRange(false);
    RunReplaceAllCommand();
    EXPECT_EQ(win.Reports.back(), "Found: 2 Replaced: 2");
    EXPECT_TRUE(html::CreateTextRange(&doc).FindTextUtf8("A medieval town"));
    EXPECT_TRUE(html::CreateTextRange(&doc).FindTextUtf8("medieval walls"));
}

// A program with a view of its own: the engines search its document, its
// view takes the undo count, the changed mark and the found ranges, and the
// histories are its files; the main program's book is not touched.
struct OwnBookView : FindBookView {
    html::Document* Doc = nullptr;
    std::vector<int32_t> Marks;
    std::vector<int> Shown;
    html::Document* Document() override { return Doc; }
    // Called once for each command that changed the text, not once for each match.
    void MarkChanged(int32_t undoSteps) override { Marks.push_back(undoSteps); }
    void ShowFound(const html::TextRange& found) override { Shown.push_back(found.Start()); }
    std::pair<std::string, std::string> HistoryFiles(bool regExp) override {
        return {regExp ? "rf" : "f", regExp ? "rr" : "r"};
    }
};

// The fixture's book stays open as the main program's book throughout. In "one cat two cat" the
// find shows 4, and the replace puts in "dog" and shows the next match at 12.
TEST_F(FindReplaceTest, AProgramsOwnViewTakesTheSearch) {
    html::Document own;
    own.SetSurface(&surface);
    own.Load("<HTML><BODY><DIV>one cat two cat</DIV></BODY></HTML>");
    OwnBookView view;
    view.Doc = &own;
    SetBookView(&view);
    // A value to recognize: it must still be 7 at the end, which shows that the replacements were
    // counted by the view and not by the session.
    core::Session().UndoStepCount = 7;
    html::GetSelection(&own).SelectRange(0, 0);
    ResetSearchRange(false);
    win.Find = "cat";
    win.Replace = "dog";
    RunFindCommand();
    RunReplaceCommand();  // replaces and finds the next
    EXPECT_EQ(html::CreateTextRange(&own).Text(), "one dog two cat");
    EXPECT_EQ(view.Shown, (std::vector<int>{4, 12}));
    EXPECT_EQ(view.Marks, (std::vector<int32_t>{1}));
    // The regular-expression engine works on the same document.
    win.Opts.RegExp = true;
    // Matches "two" but not the "t" of "cat", which has no "w" or "o" after it.
    win.Find = "t[wo]+";
    win.Replace = "2";
    html::GetSelection(&own).SelectRange(0, 0);
    ResetSearchRange(false);
    RunReplaceAllCommand();
    EXPECT_EQ(html::CreateTextRange(&own).Text(), "one dog 2 cat");
    EXPECT_EQ(view.Marks.size(), 2u);
    EXPECT_EQ(HistoryFiles(true).Find, "rf");
    EXPECT_EQ(HistoryFiles(false).Replace, "r");
    // The view and its document are locals, so the engine has to let go of them before the test
    // returns. From here on the main program's book is searched again.
    SetBookView(nullptr);
    EXPECT_EQ(BookText(), "cat dog cat\r\n" + WideLine + "\r\nCat end");
    EXPECT_EQ(core::Session().UndoStepCount, 7);
    EXPECT_TRUE(core::Session().BookSaved);
    EXPECT_EQ(FindBook(), &doc);
}

}  // namespace
}  // namespace cleaner
