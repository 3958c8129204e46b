#include <gtest/gtest.h>

#include "notes/NotesLists.h"
#include "notes/tests/NotesBook.h"

namespace {

using namespace notestest;
using Rows = std::vector<std::string>;

struct KindCase {
    const char* Kind;
    Rows NotesRows;
    Rows LinksRows;
    const char* NotesCaption;
    const char* LinksCaption;
    bool NotesRed, LinksRed;
};

// Every kind of the chooser on the fixture: rows, page cells (40 pixels a
// page, 20 a line), totals, captions and their colour.
TEST(NotesWindowLists, EveryKindGivesItsRowsPagesAndTotals) {
    const KindCase cases[] = {
        {"all notes",
         {"First dup|1", "Second dup|1", "Note x|2", "Description|4",
          "Aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd|5", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|5",
          "blank|6"},
         {"to dup|6"},  // the links of the selected first note
         "all notes",
         "links of chosen note",
         false,
         false},
        {"all links",
         {},  // the notes of the first link: none is named "x"
         {"to x|2", "to nothing|3", "web|3", "to dup|6"},
         "notes of chosen link",
         "all links",
         false,
         false},
        {"bad notes",
         {"First dup|1", "Second dup|1"},
         {},
         "bad notes",
         "links of chosen note",
         true,
         false},
        {"empty notes",
         {"Note x|2", "Aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd|5",
          "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|5", "blank|6"},
         {},
         "empty notes",
         "links of chosen note",
         true,
         false},
        {"empty links",
         {},
         {"to x|2", "to nothing|3", "web|3"},
         "notes of chosen link",
         "empty links",
         false,
         true},
        {"nothing", {}, {}, "notes", "links", false, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        NotesBook book;
        notes::NotesWindowModel m = book.Model();
        m.ChooseKind(c.Kind);
        EXPECT_EQ(Shown(m.Notes), c.NotesRows);
        EXPECT_EQ(Shown(m.Links), c.LinksRows);
        EXPECT_EQ(m.Notes.Kind, c.NotesCaption);
        EXPECT_EQ(m.Links.Kind, c.LinksCaption);
        EXPECT_EQ(m.Notes.CaptionRed, c.NotesRed);
        EXPECT_EQ(m.Links.CaptionRed, c.LinksRed);
        EXPECT_EQ(m.Fields.TotBookmarksT, std::to_string(c.NotesRows.size()));
        EXPECT_EQ(m.Fields.TotLinksT, std::to_string(c.LinksRows.size()));
        // The element arrays stand beside the rows.
        for (const notes::ListRow& r : m.Notes.Rows) EXPECT_TRUE(r.Element->Is("A"));
    }
}

TEST(NotesWindowLists, APageHeightOfZeroLeavesThePageCellsEmpty) {
    NotesBook book(FixtureBody, 0);
    notes::NotesWindowModel m = book.Model();
    m.ChooseKind("bad notes");
    EXPECT_EQ(Shown(m.Notes), (Rows{"First dup|", "Second dup|"}));
    EXPECT_EQ(notes::PageCell(40, 40), "2");  // exactly one page down: the next page
    EXPECT_EQ(notes::PageCell(39, 40), "1");
    // A book of 2.5 page heights counts 2 pages, as the reading view does: an
    // element on its short last part stands on page 2, never on a page 3.
    EXPECT_EQ(notes::PageCell(90, 40, 2), "2");
    EXPECT_EQ(notes::PageCell(79, 40, 2), "2");
    EXPECT_EQ(notes::PageCell(39, 40, 2), "1");
}

TEST(NotesWindowLists, RowTextsFallBackToTheNameAndThenToNotFound) {
    NotesBook book(
        "<DIV><A name=\"  \"></A>a</DIV><DIV><A href=\"\"></A>b</DIV>"
        "<DIV><A name=\"a\r\nb\">one\r\ntwo</A></DIV>");
    notes::NotesWindowModel m = book.Model();
    m.ChooseKind("all notes");
    EXPECT_EQ(Shown(m.Notes), (Rows{"name not found|1", "one two|2"}));
    m.ChooseKind("all links");
    EXPECT_EQ(Shown(m.Links), (Rows{"href not found|1"}));
}

// A note's and a link's row keep the letters the book's page lacks, as the
// book keeps them (the window shows them as letters), also where the row is
// cut at its fortieth character.
TEST(NotesWindowLists, RowTextsKeepEveryLetter) {
    NotesBook book(
        "<DIV><A name=n1>Ksi&#281;ga &#321;&#261;k, se&#241;ora</A></DIV>"
        "<DIV><A name=n2>" +
        std::string(38, 'x') +
        "&#322;&#261;ka</A></DIV>"
        "<DIV><A href=\"#n1\">&#268;ech</A></DIV>");
    notes::NotesWindowModel m = book.Model();
    m.ChooseKind("all notes");
    EXPECT_EQ(Shown(m.Notes), (Rows{"Ksi&#281;ga &#321;&#261;k, se&#241;ora|1",
                                    std::string(38, 'x') + "&#322;&#261;|1"}));
    m.ChooseKind("all links");
    EXPECT_EQ(Shown(m.Links), (Rows{"&#268;ech|2"}));
}

TEST(NotesWindowLists, TheClickChainFollowsTheSelectedRow) {
    NotesBook book;
    notes::NotesWindowModel m = book.Model();
    // "all links" selects its first row, which lists that link's notes.
    m.ChooseKind("all links");
    EXPECT_EQ(m.Links.Current, 0);
    EXPECT_EQ(m.Fields.HrefT, "x");
    EXPECT_EQ(m.Fields.AnchorTypeT, "link");
    EXPECT_EQ(m.Fields.LnkSelT, "1");
    // The last link points at both "dup" notes.
    m.Links.SelectOnly(3);
    m.LinksClick();
    EXPECT_EQ(Shown(m.Notes), (Rows{"First dup|1", "Second dup|1"}));
    // "bad notes" selects nothing: its links list ends empty.
    m.ChooseKind("bad notes");
    EXPECT_EQ(m.Notes.SelectedCount(), 0);
    EXPECT_EQ(m.Links.Count(), 0);
    EXPECT_EQ(m.Fields.BmkSelT, "0");
}

TEST(NotesWindowLists, TheBusyTextShowsOnlyWhenTheBookHasWhatTheKindWalks) {
    struct BusyCase {
        const char* Body;
        const char* Kind;
        Rows Captions;
    };
    const BusyCase cases[] = {
        {"<DIV>no anchors</DIV>", "all notes", {" Notes and Links"}},
        {"<DIV>no anchors</DIV>", "empty links", {" Notes and Links"}},
        {FixtureBody, "bad notes", {" ...getting bad notes...", " Notes and Links"}},
        {FixtureBody, "empty links", {" ...getting empty links...", " Notes and Links"}},
    };
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        NotesBook book(c.Body);
        notes::NotesWindowModel m = book.Model();
        Rows captions;
        m.CaptionChanged = [&] { captions.push_back(m.Caption); };
        m.ChooseKind(c.Kind);
        EXPECT_EQ(captions, c.Captions);
        EXPECT_FALSE(m.Busy);
    }
}

TEST(NotesWindowLists, TheKindSettingIsCheckedAtOpeningAndStoredAtClosing) {
    NotesBook book;
    core::Settings().BookmarksShowOnLoad = "bad notes";
    notes::NotesWindowModel m = book.Model();
    m.Open();
    EXPECT_EQ(m.ChooserText, "bad notes");
    EXPECT_EQ(m.Notes.Count(), 2);
    // A typed text that is no kind builds nothing and is stored as "all notes".
    m.ChooserText = "some notes";
    m.RebuildListsByKind();
    EXPECT_EQ(m.Notes.Count(), 2);
    m.Close();
    EXPECT_EQ(core::Settings().BookmarksShowOnLoad, "all notes");
    m.ChooserText = "empty links";
    m.Close();
    EXPECT_EQ(core::Settings().BookmarksShowOnLoad, "empty links");
    // A setting that is no kind opens as "all notes".
    core::Settings().BookmarksShowOnLoad = "";
    notes::NotesWindowModel again = book.Model();
    again.Open();
    EXPECT_EQ(again.ChooserText, "all notes");
    EXPECT_EQ(again.Caption, " Notes and Links");
}

}  // namespace
