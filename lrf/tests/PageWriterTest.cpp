/*
 * Feeds lines to lrf::WriteLrsLine and lrf::WriteCentredLrsLines, calls the functions that open
 * and close pages and blocks, and compares the markup, counters and contents labels with
 * hand-written values. The page state lives in the global lrf::Lrf() and the options in
 * core::Settings(), so a test sets what it needs there before it writes. Loops that compare a body
 * or line number from its start call StartPage first and then overwrite single fields.
 * LrsLineNumber is the number of the line to be written next: one plain line takes it from 1 to 2.
 */
#include <gtest/gtest.h>

#include "core/StringHelpers.h"
#include "lrf/LrsCentredLines.h"
#include "lrf/tests/LineWriterFixture.h"

namespace {

using Lines = std::vector<std::string>;

class PageWriter : public lrftest::LineWriterTest {
  protected:
    // The base set-up goes first, so that the contents option set here is the one the tests start
    // with. Tests that compare both modes overwrite it per case.
    void SetUp() override {
        LineWriterTest::SetUp();
        core::Settings().LrfTocOpt = "short";
    }
    // The page state as the page writer sees it before a line.
    static void OnPage(int32_t page, int32_t line, bool fresh, bool openedByTitle) {
        lrf::LrfState& s = lrf::Lrf();
        s.LrsPageNumber = page;
        s.LrsLineNumber = line;
        s.LrsPageIsFresh = fresh;
        s.LrsPageOpenedByTitle = openedByTitle;
    }
    // Searches the whole body, not just the current page, so a count covers the pages closed
    // earlier in the same test as well.
    static int Count(const std::string& sought) {
        return core::CountSubstring(lrf::Lrf().LrsBody, sought, true);
    }
    // A label points at the page and at the page's first block, the one whose id has no suffix:
    // page 3 gives tb_3 and pg_3. The closing CR LF belongs to the label, so labels joined with +
    // can be compared with LrsTocLabels as a whole.
    static std::string Label(int page, const std::string& text) {
        const std::string n = std::to_string(page);
        return "<TocLabel refobj=\"tb_" + n + "\" refpage=\"pg_" + n + "\">" + text +
               "</TocLabel>\r\n";
    }
};

TEST_F(PageWriter, PagesAreCutByCountedLines) {
    lrf::Lrf().LrfLinesPerPageCount = 5;
    lrf::Lrf().LrsPageIsFresh = true;
    for (int i = 1; i <= 3; ++i) lrf::WriteLrsLine("line", "paragraph");
    EXPECT_EQ(lrf::Lrf().LrsPageNumber, 1);
    // Text given with the kind "empty" counts like any other line, so it can be the one that fills
    // the page.
    lrf::WriteLrsLine("line", "empty");
    EXPECT_EQ(lrf::Lrf().LrsPageNumber, 2);
    EXPECT_EQ(lrf::Lrf().LrsLineNumber, 1);
    EXPECT_TRUE(lrf::Lrf().LrsPageIsFresh);
    EXPECT_EQ(Count("</TextBlock></Page><Page pagestyle=\"ps_gen\" objid=\"pg_2\">"), 1);
    // A fresh page never begins with an empty line, nor with one of tags only.
    const std::string before = lrf::Lrf().LrsBody;
    // Neither call may change the body or the line number. If a dropped line were counted, the
    // page would be closed early by lines nobody sees.
    lrf::WriteLrsLine("", "empty");
    lrf::WriteLrsLine("<I></I>", "paragraph");
    EXPECT_EQ(lrf::Lrf().LrsBody, before);
    EXPECT_EQ(lrf::Lrf().LrsLineNumber, 1);
    // Once the page has text, an empty line is kept as a lone <CR/> and counted: the number goes
    // from 1 to 2 for the text and to 3 for the empty line.
    lrf::WriteLrsLine("text", "paragraph");
    lrf::WriteLrsLine("", "empty");
    EXPECT_EQ(lrf::Lrf().LrsBody, before + "<P>text</P><CR/><CR/>");
    EXPECT_EQ(lrf::Lrf().LrsLineNumber, 3);
}

// Bold comes from the kind for titles and subtitles and from LrfBold for paragraphs, and it goes
// outside the tags the line already has. Turning links on leaves a line without a link as it was.
// An unknown kind writes nothing but still takes up a line, hence the 2 expected for "other" too.
TEST_F(PageWriter, LinesByKind) {
    struct Case {
        const char* kind;
        int16_t bookBold, links;
        const char* written;
    };
    const Case cases[] = {
        {"paragraph", 0, 0, "<P><I>a</I></P><CR/>"},
        {"paragraph", 1, 0, "<P><Bold><I>a</I></Bold></P><CR/>"},
        {"paragraph", 0, 1, "<P><I>a</I></P><CR/>"},
        {"title", 0, 0, "<P><Bold><I>a</I></Bold></P><CR/>"},
        {"subtitle", 0, 1, "<P><Bold><I>a</I></Bold></P><CR/>"},
        {"other", 0, 0, ""},
    };
    for (const Case& c : cases) {
        StartPage();
        core::Settings().LrfBold = c.bookBold;
        core::Settings().LrfLinks = c.links;
        lrf::WriteLrsLine("<I>a</I>", c.kind);
        EXPECT_EQ(lrf::Lrf().LrsBody, c.written) << c.kind;
        EXPECT_EQ(lrf::Lrf().LrsLineNumber, 2) << c.kind;
    }
    // With links on, a prepared link of the line becomes a character button.
    StartPage();
    core::Settings().LrfLinks = 1;
    // The button takes the next free number, here 1, and the link text is wrapped in an EmpLine
    // inside the button, so that it is shown underlined.
    lrf::WriteLrsLine("<Ahref=\"#n\">a</A>", "paragraph");
    EXPECT_EQ(lrf::Lrf().LrsBody,
              "<P><CharButton refobj=\"but_1\"><EmpLine emplineposition=\"after\" "
              "emplinetype=\"solid\">a</EmpLine></CharButton></P><CR/>");
}

TEST_F(PageWriter, TitlesMoveToANewPage) {
    struct Case {
        const char* name;
        bool subtitle;
        int32_t page, line;
        bool fresh, openedByTitle;
        bool moves;
        // The default lets the rows leave the value out; the row for page breaks off is the one
        // that gives 0.
        int16_t pageBreaks = 1;
    };
    // Ten lines per page: line 8 is P - 2.
    const Case cases[] = {
        {"below the top of page 1", false, 1, 4, false, false, false},
        {"at the top of a page", false, 3, 1, true, false, false},
        {"on a fresh page", false, 3, 4, true, false, false},
        {"on a page begun by a title", false, 3, 4, false, true, false},
        {"below the top of a page", false, 3, 4, false, false, true},
        {"on line P - 2 of a page begun by a title", false, 3, 8, false, true, true},
        {"on line P - 2 of page 1", false, 1, 8, false, false, true},
        {"with page breaks off", false, 3, 8, false, false, false, 0},
        {"a subtitle below the top", true, 3, 4, false, false, false},
        {"a subtitle on line P - 3", true, 3, 7, false, false, false},
        {"a subtitle on line P - 2", true, 3, 8, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPage();
        core::Settings().LrfPageBreaks = c.pageBreaks;
        lrf::Lrf().LrfLinesPerPageCount = 10;
        // Sets only the counters and flags. No earlier page is written, so the body holds just
        // what the next call adds.
        OnPage(c.page, c.line, c.fresh, c.openedByTitle);
        lrf::WriteLrsLine("Head", c.subtitle ? "subtitle" : "title");
        const std::string title = "<P><Bold>Head</Bold></P><CR/>";
        if (c.moves) {
            // OpenLrsPage builds its text from the current state. The writer has already raised
            // LrsPageNumber, so this second call gives the same ids as the page in the body, and
            // it leaves the number as it is for the check that follows.
            EXPECT_EQ(lrf::Lrf().LrsBody, "</TextBlock></Page>" + lrf::OpenLrsPage() + title);
            EXPECT_EQ(lrf::Lrf().LrsPageNumber, c.page + 1);
            EXPECT_EQ(lrf::Lrf().LrsLineNumber, 2);
        } else {
            EXPECT_EQ(lrf::Lrf().LrsBody, title);
            EXPECT_EQ(lrf::Lrf().LrsPageNumber, c.page);
            EXPECT_EQ(lrf::Lrf().LrsLineNumber, c.line + 1);
        }
        EXPECT_FALSE(lrf::Lrf().LrsPageIsFresh);
        EXPECT_EQ(lrf::Lrf().LrsPageOpenedByTitle,
                  c.openedByTitle || c.moves || (c.line == 1 && c.pageBreaks == 1));
    }
}

TEST_F(PageWriter, ContentsLabelsShortAndFull) {
    struct Case {
        const char* mode;
        int16_t pageBreaks;
        std::string labels;
    };
    // Two titles at the top of page 1, then a title that moves from page 2:
    // every title has its entry in either mode, with page breaks or without.
    const Case cases[] = {
        {"short", 1, Label(1, "One") + Label(1, "Two") + Label(3, "Three")},
        {"full", 1, Label(1, "One") + Label(1, "Two") + Label(3, "Three")},
        {"short", 0, Label(1, "One") + Label(1, "Two") + Label(2, "Three")},
        {"full", 0, Label(1, "One") + Label(1, "Two") + Label(2, "Three")},
    };
    for (const Case& c : cases) {
        StartPage();
        core::Settings().LrfTocOpt = c.mode;
        core::Settings().LrfPageBreaks = c.pageBreaks;
        // The labels are compared as one string, so those of the previous case have to go first.
        lrf::Lrf().LrsTocLabels.clear();
        lrf::Lrf().LrfLinesPerPageCount = 10;
        OnPage(1, 1, true, false);
        lrf::WriteLrsLine("One", "title");
        lrf::WriteLrsLine("Two", "title");
        // Jumps to page 2 in the state alone; no page is closed in the body, which this test
        // doesn't look at.
        OnPage(2, 4, false, false);
        // The label has to hold the bare text, without the <I> tags of the line.
        lrf::WriteLrsLine("<I>Three</I>", "title");
        EXPECT_EQ(lrf::Lrf().LrsTocLabels, c.labels) << c.mode << c.pageBreaks;
    }
}

// "Part One / I / II / Part Two / I": every chapter has its entry in both
// modes, also a chapter whose part heading moved it from a page's end, and
// one that follows a short chapter on the page its title opened.
TEST_F(PageWriter, EveryChapterHasItsEntryAfterAPartHeading) {
    struct Case {
        const char* mode;
        std::string labels;
    };
    const Case cases[] = {
        {"short", Label(2, "I") + Label(3, "II") + Label(4, "I")},
        {"full", Label(2, "I") + Label(3, "II") + Label(4, "I")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        StartPage();
        core::Settings().LrfTocOpt = c.mode;
        core::Settings().LrfPageBreaks = 1;
        lrf::Lrf().LrsTocLabels.clear();
        lrf::Lrf().LrfLinesPerPageCount = 10;
        // Page 1 ends with a signature; the part heading moves to page 2.
        OnPage(1, 8, false, false);
        lrf::WriteLrsLine("Yours, A. B.", "paragraph");
        lrf::WriteLrsLine("Part One", "subtitle");
        EXPECT_EQ(lrf::Lrf().LrsPageNumber, 2);
        // Stays on page 2, because the moved part heading has marked the page as begun by a title.
        lrf::WriteLrsLine("I", "title");
        lrf::WriteLrsLine("A short chapter.", "paragraph");
        lrf::WriteLrsLine("II", "title");
        EXPECT_EQ(lrf::Lrf().LrsPageNumber, 3);
        for (int i = 0; i < 5; ++i) lrf::WriteLrsLine("text", "paragraph");
        lrf::WriteLrsLine("Part Two", "subtitle");
        lrf::WriteLrsLine("I", "title");
        EXPECT_EQ(lrf::Lrf().LrsPageNumber, 4);
        EXPECT_EQ(lrf::Lrf().LrsTocLabels, c.labels);
    }
}

// A part heading and the chapter under it share page 1, and a later book
// of the poem came in as a subtitle: each heading has its entry in both
// modes, with page breaks or without; a centred line that is no heading
// (written as a subtitle too) has none, nor has a separator line, nor the
// book's own subtitle above its first title.
TEST_F(PageWriter, EveryHeadingHasItsEntryWhetherTitleOrSubtitle) {
    for (const char* mode : {"short", "full"}) {
        for (const int16_t breaks : {1, 0}) {
            SCOPED_TRACE(std::string(mode) + (breaks ? " with page breaks" : ""));
            StartPage();
            core::Settings().LrfTocOpt = mode;
            core::Settings().LrfPageBreaks = breaks;
            lrf::Lrf().LrsTocLabels.clear();
            lrf::Lrf().LrfLinesPerPageCount = 20;
            lrf::Lrf().LrfTextWidth = 300;
            OnPage(1, 1, true, false);
            // The third argument marks the line as a heading. A subtitle gets a label when it is
            // marked, follows a first title and has more than separator signs; the calls below
            // leave out one of these conditions at a time.
            lrf::WriteCentredLrsLines("A Tale in Verse", "subtitle", true);
            lrf::WriteCentredLrsLines("Part One", "title", true);
            lrf::WriteCentredLrsLines("I", "title", true);
            lrf::WriteLrsLine("text", "paragraph");
            lrf::WriteCentredLrsLines("* * *", "subtitle");
            lrf::WriteLrsLine("text", "paragraph");
            lrf::WriteCentredLrsLines("* * *", "subtitle", true);
            lrf::WriteCentredLrsLines("Book Two", "subtitle", true);
            lrf::WriteLrsLine("text", "paragraph");
            EXPECT_EQ(lrf::Lrf().LrsTocLabels,
                      Label(1, "Part One") + Label(1, "I") + Label(1, "Book Two"));
        }
    }
}

// With a count of 4, three lines fill page 1 and the count closes it, with the footer. The fourth
// line goes to page 2, which the title then closes early, without one. So a page is closed twice
// in each case, but at most one footer is written, and none if footers are off or the text is
// empty.
TEST_F(PageWriter, FootersOnlyOnPagesClosedByTheCount) {
    const std::string footer =
        "<CR/><P fontsize=\"75\" fontwidth=\"75\"><Italic>Chapter</Italic></P>";
    struct Case {
        int16_t footers;
        const char* text;
        int count;
    };
    const Case cases[] = {{1, "Chapter", 1}, {0, "Chapter", 0}, {1, "", 0}};
    for (const Case& c : cases) {
        StartPage();
        core::Settings().LrfPageFooters = c.footers;
        lrf::Lrf().LrsFooterText = c.text;
        lrf::Lrf().LrfLinesPerPageCount = 4;
        for (int i = 0; i < 3; ++i) lrf::WriteLrsLine("line", "paragraph");
        lrf::WriteLrsLine("line", "paragraph");
        lrf::WriteLrsLine("Moved", "title");  // closes page 2 without a footer
        EXPECT_EQ(lrf::Lrf().LrsPageNumber, 3);
        EXPECT_EQ(Count(footer), c.count) << c.footers << c.text;
        EXPECT_EQ(Count("</TextBlock></Page>"), 2);
        if (c.count == 1) {
            // The footer has to be inside the text block, directly before the closing tags.
            EXPECT_EQ(Count(footer + "</TextBlock></Page>"), 1);
        }
    }
}

// Underlining, links, subscript and superscript add a unit of height each, and two units cost one
// extra line. Units carry over between lines: two underlined lines go from 1 to 3 and, with their
// two units, to 4. A single unit left over adds nothing by itself, so the last case also ends on
// 4.
TEST_F(PageWriter, TallLinesTakeMoreRoom) {
    struct Case {
        const char* name;
        Lines lines;
        int32_t lineNumber;  // after them, from line 1
    };
    const Case cases[] = {
        {"plain lines", {"a", "b"}, 3},
        {"sub- and superscript", {"x<SUB>1</SUB><SUP>2</SUP>"}, 3},
        {"two underlined lines count as three", {"<U>a</U>", "<U>b</U>"}, 4},
        {"a link and a subscript", {"<Ahref=\"#n\">a</A>", "x<SUB>2</SUB>"}, 4},
        {"the third unit of a tall line is not kept", {"x<SUB>1</SUB><SUP>2</SUP>", "<U>a</U>"}, 4},
    };
    for (const Case& c : cases) {
        StartPage();
        for (const std::string& line : c.lines) lrf::WriteLrsLine(line, "paragraph");
        EXPECT_EQ(lrf::Lrf().LrsLineNumber, c.lineNumber) << c.name;
    }
}

// These functions return their text and leave the body alone, but they change the state, so the
// order of the calls decides the ids. Opening a page starts the block count again: its own block
// is tb_3, and the blocks opened after it are tb_3_1 and tb_3_2.
TEST_F(PageWriter, PagesAndBlocksWithTheirIds) {
    lrf::LrfState& s = lrf::Lrf();
    s.LrsPageNumber = 3;
    s.LrsPageTopSpace = "<Top/>";
    s.LrsBlockSpace = "<Space/>";
    const std::string block = "textstyle=\"ts_p\" objid=\"";
    EXPECT_EQ(lrf::CloseLrsPage(), "</TextBlock></Page>");
    EXPECT_EQ(lrf::OpenLrsTextBlock(),
              "<Space/><TextBlock " + block + "tb_3\" blockstyle=\"bs_p\">");
    EXPECT_EQ(lrf::OpenLrsPage(), "<Page pagestyle=\"ps_gen\" objid=\"pg_3\"><Top/><TextBlock " +
                                      block + "tb_3\" blockstyle=\"bs_p\"><P/>");
    EXPECT_EQ(lrf::OpenLrsTextBlock(),
              "<Space/><TextBlock " + block + "tb_3_1\" blockstyle=\"bs_p\">");
    EXPECT_EQ(lrf::OpenLrsTextBlock(),
              "<Space/><TextBlock " + block + "tb_3_2\" blockstyle=\"bs_p\">");
    // A picture page without headers opens no block.
    lrf::CloseLrsPage();
    // Set to a value other than 0, to show that opening a picture page drops the height left over
    // from the page before.
    s.LrsTallLineCredit = 1;
    EXPECT_EQ(lrf::OpenLrsPageForPicture(), "<Page pagestyle=\"ps_gen\" objid=\"pg_3\"><Top/>");
    EXPECT_EQ(s.LrsBlockCount, 0);
    EXPECT_EQ(s.LrsTallLineCredit, 0);
    // A running head needs a text block, so the page now opens one and closes it again after the
    // head. That block uses up the plain id tb_3, and the next one is tb_3_1.
    core::Settings().LrfPageNumbers = 1;
    const std::string picturePage = lrf::OpenLrsPageForPicture();
    EXPECT_EQ(s.LrsBlockCount, 1);
    EXPECT_NE(picturePage.find("</Italic></P><CR/><P/></TextBlock>"), std::string::npos);
    EXPECT_EQ(lrf::OpenLrsTextBlock(),
              "<Space/><TextBlock " + block + "tb_3_1\" blockstyle=\"bs_p\">");
}

// Even pages take the even head and odd pages the odd one, and each falls back on the other if its
// own is empty. With both empty, the spaces after the number go too. The \x12 character holds the
// place of the total page count, which isn't known while pages are still being written.
TEST_F(PageWriter, RunningHeads) {
    const std::string author = "Anna Maria Konstantinopolskaya Vel Zhukovskaya Trubetskayova";
    // The length matters for the last case, where the head has to be too long: it is cut after a
    // whole word, and "..." is added.
    ASSERT_EQ(author.size(), 60u);
    struct Case {
        int32_t page;
        const char* odd;
        std::string even;
        std::string head;
    };
    const Case cases[] = {
        {1, "Odd", "", "1/\x12  Odd"},
        {2, "Odd", "", "2/\x12  Odd"},
        {2, "Odd", "Even", "2/\x12  Even"},
        {3, "Odd", "Even", "3/\x12  Odd"},
        {4, "", "", "4/\x12"},
        {5, "", author, "5/\x12  Anna Maria Konstantinopolskaya Vel..."},
    };
    core::Settings().LrfPageNumbers = 1;
    for (const Case& c : cases) {
        lrf::Lrf().LrsPageNumber = c.page;
        lrf::Lrf().LrsOddPageHead = c.odd;
        lrf::Lrf().LrsEvenPageHead = c.even;
        const std::string line =
            "<P fontsize=\"75\" fontwidth=\"75\"><Italic>" + c.head + "</Italic></P><CR/>";
        EXPECT_EQ(lrf::MakeLrsPageHeader(true), line) << c.page;
        EXPECT_EQ(lrf::MakeLrsPageHeader(false), line + "<CR/>") << c.page;
        const std::string page = lrf::OpenLrsPage();
        // 9 is the length of "<CR/><P/>". Only the end of the opened page is compared, to show
        // that it uses the longer form of the header, with the second <CR/>.
        EXPECT_EQ(page.substr(page.size() - line.size() - 9), line + "<CR/><P/>") << c.page;
    }
}

// The lists live in the global state, so entries that aren't cleared would still be there for
// whatever is written next. Each one gets an entry first, as an empty list would pass without the
// call doing anything.
TEST_F(PageWriter, ListsAreEmptied) {
    lrf::LrfState& s = lrf::Lrf();
    s.oTagsL = {"<I>"};
    s.oTagsLnL = {"<B>"};
    s.Names = s.NamesPg = s.Refs = s.RefsId = {"x"};
    s.LrsCarriedTags = "<I>";
    lrf::ResetLrsLinkAndTagLists();
    for (const auto* list : {&s.oTagsL, &s.oTagsLnL, &s.Names, &s.NamesPg, &s.Refs, &s.RefsId})
        EXPECT_TRUE(list->empty());
    EXPECT_TRUE(s.LrsCarriedTags.empty());
}

}  // namespace
