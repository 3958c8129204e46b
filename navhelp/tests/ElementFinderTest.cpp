// The element finder on model documents laid out by the headless surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/TempProgramFolder.h"
#include "navhelp/ElementFinder.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"

namespace {

using navhelp::FinderContext;
using navhelp::FoundElementList;
using navhelp::GetElementsWithBrowser;

// The same indent in two forms: entities as written in the markup, and the four \xA0 bytes they
// become when text is read back as windows-1251. Indent must stay above EveryKindBook, because
// namespace constants in one file are initialized in the order they are written.
const std::string Indent = "&nbsp;&nbsp;&nbsp;&nbsp;";
const std::string Nb4 = "\xA0\xA0\xA0\xA0";

// One example of every kind.
const std::string EveryKindBook =
    "<HTML><BODY>"
    "<SPAN id=BookAuthor><DIV align=center>Ann Writer</DIV></SPAN>"
    "<SPAN id=BookTitle><DIV align=center>The Long Road</DIV></SPAN>"
    "<SPAN id=title><DIV align=center>Chapter One</DIV></SPAN>"
    "<SPAN id=subtitle><DIV align=center>The storm</DIV></SPAN>"
    "<SPAN id=epigraph><DIV align=center>Rain is a friend.</DIV></SPAN>"
    "<SPAN id=txtaut><DIV align=center>Old saying</DIV></SPAN>"
    "<DIV align=justify>" +
    Indent +
    "It was a <B>dark</B> night and the <I>rain</I> fell</DIV>"
    "<DIV align=justify>" +
    Indent +
    "on the roofs of the <STRONG>old</STRONG> <EM>town</EM>:</DIV>"
    "<DIV align=justify>-Who is there? she asked.</DIV>"
    "<DIV align=justify>" +
    Indent +
    "Nobody*</DIV>"
    "<DIV align=justify></DIV>"
    "<SPAN id=verse><DIV align=center>The wind, the wind</DIV></SPAN>"
    "<SPAN id=cite><DIV align=center>A cite</DIV></SPAN>"
    "<DIV align=justify>" +
    Indent +
    "He wrote x<SUP>2</SUP> and H<SUB>2</SUB>O, <U>underlined</U> "
    "and <FONT style=\"BACKGROUND-COLOR: #ffb848\">marked</FONT> it.</DIV>"
    "<HR>"
    "<TABLE><TR><TD>cell</TD></TR></TABLE>"
    "<SPAN id=NoteBlock><DIV align=justify>" +
    Indent +
    "A note.</DIV></SPAN>"
    "<DIV align=center><IMG src=\"pics/pic.png\"></DIV>"
    "<DIV align=justify>" +
    Indent +
    "See <IMG src=\"http://example.org/w.png\" WIDTH=10 "
    "HEIGHT=20> there.</DIV>"
    "</BODY></HTML>";

// Holds one document and one set of finder options for a test. Tests change context between
// searches to see the same markup judged by other settings.
class FinderTest : public ::testing::Test {
  protected:
    FoundElementList Find(const std::string& html, const std::string& kind) {
        // Loading replaces the previous content, so elements from an earlier Find must not be used
        // after another one. RowToElement loads once for this reason and calls the finder
        // directly.
        doc.Load(html, 1251);
        return GetElementsWithBrowser(doc, kind, context);
    }
    std::vector<std::string> Rows(const std::string& html, const std::string& kind) {
        return Find(html, kind).Rows;
    }
    static std::string Book(const std::string& body) {
        return "<HTML><BODY>" + body + "</BODY></HTML>";
    }
    // An ordinary book paragraph: justified, with the four-space indent that counts toward its
    // length.
    static std::string Par(const std::string& text) {
        return "<DIV align=justify>" + Indent + text + "</DIV>";
    }

    core::TempProgramFolder dir;
    html::Document doc;
    // The colon is among the valid ends here, so a paragraph ending in one is listed under "bad
    // sentence ends" but not under "bad ends (user)". Paragraphs shorter than 50 characters are
    // short. PictureKinds sets its own folder and size reader.
    FinderContext context{"&nbsp;", "", ".?!;:\x85", 50, {}};
};

TEST_F(FinderTest, EveryKindOfTheFixtureBook) {
    struct Case {
        std::string Kind;
        std::vector<std::string> Rows;
    };
    // Expected rows for each kind, in the order of ElementKinds(). The first paragraph is broken
    // because it has no end mark and the next starts with a small letter. The paragraph with a
    // leading dash is a dialog and so is missing from the short ones, although it has fewer than
    // 50 characters.
    const std::vector<Case> cases = {
        {"titles", {"Chapter One"}},
        {"subtitles", {"The storm"}},
        {"broken sentences", {Nb4 + "It was a /.../ the rain fell"}},
        {"bad sentence ends",
         {Nb4 + "It was a /.../ the rain fell", Nb4 + "on the /.../ the old town:"}},
        {"bad ends (user)", {Nb4 + "It was a /.../ the rain fell", Nb4 + "Nobody*"}},
        {"short paragraphs",
         {Nb4 + "It was a dark night and the rain fell", Nb4 + "on the roofs of the old town:",
          Nb4 + "Nobody*", Nb4 + "A note.", Nb4 + "See   there."}},
        {"empty paragraphs", {"empty paragraph 1"}},
        {"book author", {"Ann Writer"}},
        {"book title", {"The Long Road"}},
        {"epigraphs", {"Rain is a friend."}},
        {"verses", {"The wind, the wind"}},
        {"text author", {"Old saying"}},
        {"cites", {"A cite"}},
        {"dialogs", {"-Who is there? she asked."}},
        {"bold (B)", {"dark"}},
        {"bold (STRONG)", {"old"}},
        {"italic (I)", {"rain"}},
        {"italic (EM)", {"town"}},
        {"underline", {"underlined"}},
        {"page breaks", {"page break 1"}},
        {"superscripts", {"2"}},
        {"subscripts", {"2"}},
        {"tables", {"table 1"}},
        {"note block", {"note block 1"}},
        {"marks", {"Mark 1 marked"}},
        {"pictures", {"pic.png", "w.png"}},
        {"pictures (show size)", {"pic.png", "w.png  (html: 10x20)"}},
        {"pictures: not found", {"pics\\pic.png"}},
        {"pictures: web", {"http://example.org/w.png"}},
    };
    // Stops the test when a kind is added or removed without a case here, and keeps the index into
    // ElementKinds() within range.
    ASSERT_EQ(cases.size(), navhelp::ElementKinds().size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].Kind, navhelp::ElementKinds()[i]);
        EXPECT_EQ(Rows(EveryKindBook, cases[i].Kind), cases[i].Rows) << cases[i].Kind;
    }
    // An unknown kind gives an empty list, not an error.
    EXPECT_TRUE(Rows(EveryKindBook, "no such kind").empty());
}

TEST_F(FinderTest, BrokenSentenceEdges) {
    struct Case {
        const char* What;
        std::string Next;  // what follows "It went on" (no closing mark)
        bool Listed;
    };
    // An unmarked end is broken when nothing follows, when a small letter or a 9 follows, or when
    // the next paragraph is more than 40 pixels away. A capital, an 8, a guillemet or a bracket
    // starts a new sentence, so the paragraph is not listed. The pairs 8 and 9, and 40 and 41, pin
    // both borders.
    const std::vector<Case> cases = {
        {"last paragraph", "", true},
        {"small letter", Par("and on."), true},
        {"digit 9", "<DIV align=justify>9 more.</DIV>", true},
        {"digit 8", "<DIV align=justify>8 more.</DIV>", false},
        {"capital", Par("Then."), false},
        {"guillemet",
         "<DIV align=justify>\xAB"
         "Then.</DIV>",
         false},
        {"bracket", "<DIV align=justify>(then).</DIV>", false},
        {"empty DIV within 40 px", "<DIV align=justify></DIV>", false},
        {"capital after a 41 px gap", "<IMG height=41 width=8><DIV align=justify>Then.</DIV>",
         true},
        {"capital after a 40 px gap", "<IMG height=40 width=8><DIV align=justify>Then.</DIV>",
         false},
    };
    for (const Case& c : cases) {
        const auto rows =
            Rows(Book("<DIV align=justify>It went on</DIV>" + c.Next), "broken sentences");
        // The emptiness check comes first, because rows[0] does not exist when nothing is listed.
        // The text is compared too, so that another paragraph in the list cannot pass for the
        // tested one.
        EXPECT_EQ(!rows.empty() && rows[0] == "It went on", c.Listed) << c.What;
    }
}

TEST_F(FinderTest, ShortAndEmptyParagraphs) {
    // With the indent of four no-break spaces: 49 and 50 characters.
    const std::string text49(45, 'a'), text50(46, 'b');
    // 45 letters and four spaces make 49, which is short; 46 make 50, which is not. The other
    // three are all under the limit, yet a leading dash, centring or a missing indent keeps each
    // of them out.
    const std::string book =
        Book(Par(text49) + Par(text50) + "<DIV align=justify>-short</DIV>" + "<DIV align=center>" +
             Indent + "centred</DIV>" + "<DIV align=justify>bare short</DIV>");
    EXPECT_EQ(Rows(book, "short paragraphs"), std::vector<std::string>{Nb4 + text49});

    // Empty paragraphs: the indent alone counts as text while the spaces are
    // hidden; shown as markers it reads as blanks. A centred empty DIV never.
    const std::string empties = Book(Par("") + "<DIV align=center></DIV><DIV align=justify></DIV>");
    // Row numbers count the finds, not the DIVs: the third DIV is listed as number 1.
    EXPECT_EQ(Rows(empties, "empty paragraphs"), std::vector<std::string>{"empty paragraph 1"});
    // Must be set before the next search. With \x7F as the marker, a paragraph of four markers
    // reads as blank, so it is now listed along with the one that has no content.
    context.NbspRepresentation = "\x7F";
    const std::string shown = Book(
        "<DIV align=justify>\x7F\x7F\x7F\x7F</DIV><DIV align=center>"
        "</DIV><DIV align=justify></DIV>");
    EXPECT_EQ(Rows(shown, "empty paragraphs"),
              (std::vector<std::string>{"empty paragraph 1", "empty paragraph 2"}));
}

TEST_F(FinderTest, ParagraphEndKinds) {
    const std::string book = Book(Par("Ends in colon:") + Par("Ends in star*") +
                                  Par("Ends in dots\x85") + Par("Ends well."));
    // The fixed rule rejects the colon and accepts the star, while the user's list does the
    // reverse. Both accept the ellipsis byte and the full stop.
    EXPECT_EQ(Rows(book, "bad sentence ends"), std::vector<std::string>{Nb4 + "Ends in colon:"});
    EXPECT_EQ(Rows(book, "bad ends (user)"), std::vector<std::string>{Nb4 + "Ends in star*"});
    // With no valid ends given, no ending is accepted, so all four paragraphs are listed.
    context.ValidEnds = "";
    EXPECT_EQ(Rows(book, "bad ends (user)").size(), 4u);
}

TEST_F(FinderTest, RowForms) {
    struct Case {
        std::string Text, HeadAndTail;
    };
    // Text is shortened from 30 characters on. Without blanks, 15 characters stay at each end.
    // With blanks, a piece cut inside a word is drawn in to the nearest blank: the head "one two
    // three f" becomes "one two three", and the tail "our five six se" becomes "five six se".
    const std::vector<Case> headTail = {
        {std::string(29, 'x'), std::string(29, 'x')},
        {"one two three four five six se", "one two three /.../ five six se"},
        {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmno /.../ pqrstuvwxyz0123"},
    };
    for (const Case& c : headTail) EXPECT_EQ(navhelp::HeadAndTailRow(c.Text), c.HeadAndTail);

    const std::string forty(40, 'T');
    // The dots are added only when something is cut: 41 characters lose the last one, exactly 40
    // stay whole.
    EXPECT_EQ(navhelp::FortyCharacterRow(forty + "U"), forty + "...");
    EXPECT_EQ(navhelp::FortyCharacterRow(forty), forty);
    // A line break in a title adds neither a blank nor a new line, so the two words meet in the
    // row.
    EXPECT_EQ(
        Rows(Book("<SPAN id=title><DIV align=center>Line one<BR>line two</DIV></SPAN>"), "titles"),
        std::vector<std::string>{"Line oneline two"});
    // A tag holding only blanks still gets a row, as a warning, so rows and elements stay in step.
    // A line end together with the blanks around it shrinks to one blank.
    EXPECT_EQ(Rows(Book(Par("a <B>   </B> b <B>two\r\n  words</B>")), "bold (B)"),
              (std::vector<std::string>{"   Warning: empty tag", "two words"}));
}

TEST_F(FinderTest, ShortLengthText) {
    struct Case {
        const char* Text;
        int16_t Expected;
    };
    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Leading digits are enough,
    // so "30x" gives 30. Zero, negatives, text without a number and 40000, which is above the
    // int16_t limit of 32767, leave the old length.
    const Case cases[] = {{"12.5", 12}, {"13.5", 14}, {"0", 50},   {"-3", 50},
                          {"abc", 50},  {"", 50},     {"30x", 30}, {"40000", 50}};
    for (const Case& c : cases) {
        // Set afresh for each case, since a rejected text must leave the variable as it was.
        int16_t length = 50;
        navhelp::ReadShortLength(c.Text, length);
        EXPECT_EQ(length, c.Expected) << c.Text;
    }
}

TEST_F(FinderTest, PictureKinds) {
    context.PictureFolder = dir.Path();
    // The file exists but holds no image data, which separates two questions: it is not listed as
    // missing, yet it has no real size.
    core::WriteWholeFile(dir / "here.png", "not read as a picture");
    const std::string book = Book(
        "<IMG src=\"HTTP:/Big/a.png\"><IMG src=\"https://x/http://y.png\"><IMG "
        "src=\"ftp://f/b.png\">"
        "<IMG><IMG src=\"file:///C:/My%20Pics/here.png\" WIDTH=5><IMG src=\" gone.png \">");
    // The first address has a single slash after its scheme, so it is taken for a local path and
    // appears under "not found" with backslashes. The second, with one address inside another, is
    // in neither list.
    EXPECT_EQ(Rows(book, "pictures: web"), std::vector<std::string>{"ftp://f/b.png"});
    // A picture without a source is reported by a fixed text that begins with a blank, and the
    // blanks around a file name are trimmed before the lookup.
    EXPECT_EQ(Rows(book, "pictures: not found"),
              (std::vector<std::string>{"HTTP:\\Big\\a.png", " EMPTY IMAGE SRC", "gone.png"}));
    EXPECT_EQ(Rows(book, "pictures"),
              (std::vector<std::string>{"a.png", "y.png", "b.png", " EMPTY IMAGE SRC", "here.png",
                                        "gone.png"}));
    // WIDTH alone gives no html part; a file that is not a picture no real part.
    const auto sized = Rows(book, "pictures (show size)");
    // Stops here if the count is wrong, as the lines below index the vector directly.
    ASSERT_EQ(sized.size(), 6u);
    EXPECT_EQ(sized[4], "here.png");
    EXPECT_EQ(sized[3], " EMPTY IMAGE SRC");

    // A real picture in the book folder, shown twice.
    const char* onePixelPng =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5Erk"
        "Jggg==";
    core::WriteWholeFile(dir / "real.png", core::Base64Decode(onePixelPng));
    // The html part needs both WIDTH and HEIGHT; the real part comes from the file. The second
    // picture has no attributes and so shows only the real size.
    EXPECT_EQ(
        Rows(Book("<IMG src=real.png WIDTH=3 HEIGHT=4><IMG src=real.png>"), "pictures (show size)"),
        (std::vector<std::string>{"real.png  (html: 3x4)  (real: 1x1)", "real.png  (real: 1x1)"}));

    // One read a file, however many pictures show it.
    int reads = 0;
    // Replaces the reading of picture files with a counter. It now also reports a size for
    // here.png, whose content could not be read as a picture. Whole numbers are shown without
    // decimals, so 7 stays "7" beside "2.5".
    context.ReadPictureSize = [&reads](const std::string&, float& w, float& h) {
        ++reads;
        w = 7;
        h = 2.5f;
    };
    EXPECT_EQ(Rows(Book("<IMG src=real.png><IMG src=real.png><IMG src=here.png>"),
                   "pictures (show size)"),
              (std::vector<std::string>{"real.png  (real: 7x2.5)", "real.png  (real: 7x2.5)",
                                        "here.png  (real: 7x2.5)"}));
    // Three pictures show two different files, so the size is remembered by file within one
    // search.
    EXPECT_EQ(reads, 2);
}

TEST_F(FinderTest, RowToElement) {
    const std::string book =
        Book(Par("<B>one</B>") + "<DIV align=justify></DIV>" + Par("two <B>three</B>") +
             "<DIV align=center><IMG src=alone.png></DIV>" + Par("text <IMG src=inline.png>"));
    doc.Load(book, 1251);
    FoundElementList bold = GetElementsWithBrowser(doc, "bold (B)", context);
    // The index list starts with an extra 0, so row r is found at position r + 1: row 0 at
    // position 1 gives B number 0, and row 1 at position 2 gives B number 1.
    EXPECT_EQ(bold.FoundIndex, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(navhelp::ElementOfRow(bold, "bold (B)", 1)->InnerText(), "three");
    FoundElementList empty = GetElementsWithBrowser(doc, "empty paragraphs", context);
    // Compares pointers: the row must lead to the very element in the document, here the second
    // DIV, and not to a copy.
    EXPECT_EQ(navhelp::ElementOfRow(empty, "empty paragraphs", 0),
              doc.GetElementsByTagName("DIV").Item(1));
    // A typed kind takes row r as element r.
    EXPECT_EQ(navhelp::ElementOfRow(empty, "typed", 0), doc.GetElementsByTagName("DIV").Item(0));
    // A row past the end of the list gives a null pointer, which callers must check for.
    EXPECT_EQ(navhelp::ElementOfRow(empty, "empty paragraphs", 1), nullptr);
    FoundElementList pics = GetElementsWithBrowser(doc, "pictures", context);
    // A picture alone in its centred DIV gives that DIV, while one inside running text gives the
    // IMG itself.
    EXPECT_EQ(navhelp::ElementOfRow(pics, "pictures", 0), doc.GetElementsByTagName("DIV").Item(3));
    EXPECT_TRUE(navhelp::ElementOfRow(pics, "pictures", 1)->Is("IMG"));
    // Not a picture kind: the element itself.
    EXPECT_TRUE(navhelp::ElementOfRow(pics, "titles", 0)->Is("IMG"));
}

TEST_F(FinderTest, PressingARowSelectsAndScrolls) {
    std::string body;
    // Sixty paragraphs before, between and after the two targets leave enough room to scroll, so
    // neither end of the book limits the position checked below.
    for (int i = 0; i < 60; ++i) body += Par("Line " + std::to_string(i) + ".");
    body += "<DIV align=justify></DIV>";
    for (int i = 0; i < 60; ++i) body += Par("More " + std::to_string(i) + ".");
    body += "<DIV align=center><IMG src=p.png height=50 width=50></DIV>";
    for (int i = 0; i < 60; ++i) body += Par("End " + std::to_string(i) + ".");
    doc.Load(Book(body), 1251);
    html::Element* bodyElement = doc.Body();

    FoundElementList empty = GetElementsWithBrowser(doc, "empty paragraphs", context);
    html::Element* e = navhelp::ElementOfRow(empty, "empty paragraphs", 0);
    navhelp::SelectElementInBook(doc, e, "empty paragraphs");
    html::TextRange selected = html::GetSelection(&doc).CreateRange();
    // An empty paragraph has no text to highlight, so the selection covers one character to be
    // visible at all.
    EXPECT_EQ(selected.End() - selected.Start(), 1);
    // Other kinds are brought to the middle of the view. A picture is placed 10 pixels below the
    // top edge instead, as checked further down.
    EXPECT_EQ(e->OffsetTop() - bodyElement->ScrollTop(), bodyElement->ClientHeight() / 2);

    FoundElementList pics = GetElementsWithBrowser(doc, "pictures", context);
    html::Element* div = navhelp::ElementOfRow(pics, "pictures", 0);
    navhelp::SelectElementInBook(doc, div, "pictures");
    EXPECT_EQ(div->OffsetTop() - bodyElement->ScrollTop(), 10);
}

}  // namespace
