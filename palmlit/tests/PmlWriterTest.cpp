/*
 * Checks the PML text made from small HTML books by searching it for exact tags and lines or
 * comparing it with golden files. The fixture's tests adjust the shared options and facts and then
 * convert through Pml, so a setting changed between two calls shows what that setting alone does.
 * Test pictures must exist before the conversion, which also writes numbered picture files that
 * some tests look for on disk. One test hands the text on to the PML compiler and compares the
 * title and author it reads back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/StringHelpers.h"
#include "devfonts/tests/FontFixtures.h"
#include "palmlit/PalmDocWriter.h"
#include "palmlit/PmlLinks.h"
#include "palmlit/PmlWriter.h"
#include "palmlit/tests/PalmFixture.h"
#include "platform/tools/dropbook/PmlCompiler.h"

namespace palmtest {
namespace {

class PmlText : public PalmFixture {
  protected:
    palmlit::PalmMakeOptions options;
    palmlit::PmlBookFacts facts;
    void SetUp() override {
        PalmFixture::SetUp();
        options.DbName = "Lind_Rain and Snow";
        options.BookTitle = "Rain and Snow";
        options.BookAuthor = "Anna Lind";
        options.ParIndentText = "2";
        facts.PictureFolder = dir / "TmpOut\\tmp_img";
    }
    std::string Pml(const std::string& html) { return palmlit::MakePmlText(html, options, facts); }
};

// The whole file of a book with every kind of paragraph, against the text
// checked by hand; with "remove empty lines" the centred lines close up.
TEST_F(PmlText, FixtureBookAsGoldenPml) {
    MakePicture("pic.png");
    options.CoverFile = MakePicture("cover.png", 60, 80);
    struct Case {
        bool removeEmptyLines;
        const char* golden;
    } cases[] = {{false, "pml-book.pml"}, {true, "pml-book-noempty.pml"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        options.RemoveEmptyLines = c.removeEmptyLines;
        const std::string out = Pml(ReadData("pml-book.html0"));
        // Setting this variable to any value, even an empty one, overwrites the golden file with
        // the current output before the comparison below reads it. Read the changed golden file by
        // hand after such a run, since the comparison then says nothing about the text.
        if (getenv("PALM_WRITE_GOLDEN"))
            core::WriteWholeFile(core::FromFsPath(std::string(FC_TEST_DATA) + "/" + c.golden), out);
        EXPECT_EQ(out, ReadData(c.golden));
        EXPECT_TRUE(core::FileExists(facts.PictureFolder + "\\Picture3.png"));
        // Both passes use the same folder, so this also holds the numbering to a fresh start per
        // conversion: a counter running on from the first pass would write Picture4.png in the
        // second.
        EXPECT_FALSE(core::FileExists(facts.PictureFolder + "\\Picture4.png"));
        EXPECT_TRUE(core::FileExists(facts.PictureFolder + "\\cover.png"));
    }
    EXPECT_EQ(core::Settings().ParIndent, 2);
}

// Links and anchors of the body, one paragraph each.
TEST_F(PmlText, LinksFindTheirOwnAnchors) {
    // Labels are numbered in the order of the links, not of the anchors: in the first case #n10 is
    // linked first and becomes l1, #n1 becomes l2. The pair also catches a plain text search, as
    // "#n1" is the beginning of "#n10".
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> expected, absent;
    } cases[] = {
        {"n1 and n10 apart",
         "<DIV>See<A href=\"#n10\">[10]</A> and<A href=\"#n1\">[1]</A>.</DIV>\r\n"
         "<DIV><A name=n1>1</A> first note</DIV>\r\n<DIV><A name=n10>10</A> tenth note</DIV>",
         {"See\\q=\"#l1\"[10]\\q and\\q=\"#l2\"[1]\\q.", "\\Q=\"l2\"1 first note",
          "\\Q=\"l1\"10 tenth note"},
         {}},
        {"two links to one note share its anchor",
         "<DIV>A<A href=\"#n1\">[1]</A> B<A href=\"#n1\">[1b]</A></DIV>\r\n"
         "<DIV><A name=n1>1</A> note</DIV>",
         {"A\\q=\"#l1\"[1]\\q B\\q=\"#l1\"[1b]\\q", "\\Q=\"l1\"1 note"},
         {"l2"}},
        {"a link without its target keeps its text",
         "<DIV>Gone<A href=\"#nowhere\">[9]</A> here.</DIV>",
         {"Gone[9] here."},
         {"\\q", "\\Q"}},
        {"an id anchor without link loses its tags",
         "<DIV>Before <A id=mark1>marked words</A> after.</DIV>",
         {"Before marked words after."},
         {"<A", "\\Q"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = Pml("<BODY>\r\n" + c.body + "\r\n</BODY>");
        for (const std::string& e : c.expected) EXPECT_NE(out.find(e), std::string::npos) << out;
        for (const std::string& a : c.absent) EXPECT_EQ(out.find(a), std::string::npos) << out;
    }
}

// The unwrapping step ends at an anchor that has no ">" or no "</A>" after it.
TEST(PmlAnchors, UnwrappingEndsAtACutAnchor) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"x <A id=a>one</A> y <A id=b>two</A>", "x one y two"},
        {"x <A id=a>one</A> y <A id=b two", "x one y <A id=b two"},
        {"<A id=a>one</A> <A id=b>two", "one <A id=b>two"},
    };
    // The call edits its argument in place, hence the copy. In the second case the first anchor is
    // unwrapped and the cut one stays as it was.
    for (const Case& c : cases) {
        std::string text = c.in;
        palmlit::UnwrapAnchorsWithoutLinks(text);
        EXPECT_EQ(text, c.out);
    }
}

// The limit covers the text and the disk alike: the 21st picture gets neither a tag nor a file.
// One source picture is enough, because each IMG tag receives a number of its own even when it
// names the same file.
TEST_F(PmlText, AtMostTwentyPicturesOfOneParagraph) {
    MakePicture("pic.png", 8, 8);
    std::string body = "<DIV>Many";
    for (int k = 0; k < 21; ++k) body += " <IMG src=\"pic.png\">";
    const std::string out = Pml("<BODY>\r\n" + body + " pictures.</DIV>\r\n</BODY>");
    EXPECT_NE(out.find("\\m=\"Picture20.png\""), std::string::npos);
    EXPECT_EQ(out.find("Picture21"), std::string::npos);
    EXPECT_FALSE(core::FileExists(facts.PictureFolder + "\\Picture21.png"));
}

TEST_F(PmlText, DescriptionLinkOfAVuviderBookStandsCentred) {
    const std::string body =
        "<BODY>\r\n<DIV><A href=\"#fb2d\">Vuvider Book Description</A></DIV>\r\n"
        "<DIV>Text.</DIV>\r\n<DIV><A name=fb2d>Description</A></DIV>\r\n</BODY>";
    const std::string link = "\\q=\"#l1\"Vuvider Book Description\\q";
    // The same body is converted twice with only the input extension changed, so the centring must
    // come from "fb2" and not from the link's words alone.
    EXPECT_EQ(Pml(body).find("\\c" + link), std::string::npos);
    facts.InputExtension = "fb2";
    EXPECT_NE(Pml(body).find("\\c" + link + "\r\n\\c\\n"), std::string::npos);
}

// A title, a centred line and a picture block followed by an empty line: the
// empty line stays (a line holding a blank, which a reader shows), and every
// closing tag stands at the start of its line.
TEST_F(PmlText, ClosingTagsStandAtTheStartOfTheirLines) {
    MakePicture("pic.png");
    const std::string out =
        Pml("<BODY>\r\n<SPAN id=title>\r\n<DIV align=center>CHAPTER I.</DIV></SPAN>\r\n"
            "<BR>\r\n<DIV>First words.</DIV>\r\n<DIV align=right>Signed</DIV>\r\n<BR>"
            "\r\n<DIV align=center><IMG src=\"pic.png\"></DIV>\r\n<BR>\r\n<DIV>Last words.</DIV>"
            "\r\n</BODY>");
    EXPECT_EQ(MisplacedClosingTags(out), std::vector<std::string>()) << out;
    // The two blanks before "First words." are the paragraph indent, from ParIndentText "2" in
    // SetUp.
    EXPECT_NE(out.find("\\c\\X1CHAPTER I.\\X1\r\n\\c \\n\r\n  First words."), std::string::npos)
        << out;
}

TEST_F(PmlText, BookWithoutHeadKeepsItsText) {
    const std::string out = Pml("<DIV>First words.</DIV>\r\n<DIV>Second words.</DIV>");
    // The text is trimmed at its start, so the first line loses its indent.
    EXPECT_NE(out.find("\\v\r\nFirst words.\r\n  Second words."), std::string::npos) << out;
}

// The metadata line as the compiler reads it back: the book's title and
// author whole, quotes and backslashes included, and no author where the
// book has none.
TEST_F(PmlText, TheCompilerReadsTheBooksOwnTitleAndAuthor) {
    struct Case {
        std::string title, author;
    } cases[] = {
        {"Katrine", "Elinor Lane"},
        {"The \"Salt\" Road \\ Part 2 AUTHOR=\"x\"", "A. \"Writer\""},
        {"Rain \xC2\xE5\xF7\xE5\xF0", ""},
    };
    // The second title contains quotes, a backslash and something that looks like an author
    // attribute, so weak escaping would end the title early or replace the author. The third has
    // bytes above 0x7F, which must come back unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        options.BookTitle = c.title;
        options.BookAuthor = c.author;
        const dropbooktool::CompiledPml made = dropbooktool::CompilePml(
            Pml("<BODY>\r\n<DIV>Some words.</DIV>\r\n</BODY>"),
            [](const std::string&) { return std::string(); }, "fallback");
        EXPECT_EQ(made.Book.Metadata.Title, c.title);
        EXPECT_EQ(made.Book.Metadata.Author, c.author);
    }
}

// The indent is kept between 0 and 6: "7" is cut to 6 and "-1" raised to 0. Text that is no number
// counts as 0, blanks around a number are ignored, and a fraction is rounded, so "2.6" gives 3.
TEST(PmlIndent, BoxTextToIndent) {
    const std::pair<const char*, int> cases[] = {{"7", 6}, {"-1", 0},  {"x", 0},  {"", 0},
                                                 {"3", 3}, {" 4 ", 4}, {"2.6", 3}};
    for (const auto& [text, indent] : cases)
        EXPECT_EQ(palmlit::PmlParagraphIndent(text), indent) << text;
}

// "hyphenate" with a Palm font whose glyphs are 5 pixels wide: the Palm
// devices get lines fitted to 160 pixels, "Palm Reader Pro" soft hyphens,
// the PalmDOC text its fitted paragraphs.
TEST_F(PmlText, HyphenationByDeviceAndFileType) {
    const std::string font = dir / "Std.pft";
    core::WriteWholeFile(font, devfontstest::TextFont());
    core::Settings().PalmFont = font;
    options.Hyphenate = true;
    options.DeviceType = "Palm (color)";
    const std::string book =
        "<BODY>\r\n<DIV align=justify>The extraordinary performance of the orchestra continued "
        "throughout the evening, delighting everybody present.</DIV>\r\n"
        "<DIV align=justify>Second paragraph.</DIV>\r\n</BODY>";
    const std::string fitted = Pml(book);
    // The closing note is cut off and the first line skipped, so only lines after it are measured.
    const std::string body = fitted.substr(0, fitted.find("\\cThis file"));
    size_t start = body.find("\r\n") + 2, lines = 0;
    while (start < body.size()) {
        size_t end = body.find("\r\n", start);
        if (end == std::string::npos) end = body.size();
        // "\a160" is five characters of PML but one blank on the screen, so it has to count as one
        // glyph. At 5 pixels a glyph, a line may hold 160 / 5 = 32 characters.
        const std::string line = core::ReplaceText(body.substr(start, end - start), "\\a160", " ");
        EXPECT_LE(line.size() * 5, 160u) << line;
        ++lines;
        start = end + 2;
    }
    // The first paragraph has 110 characters, and three lines of 32 hold only 96, so fewer than
    // four lines would mean that text was lost.
    EXPECT_GE(lines, 4u) << fitted;
    EXPECT_EQ(fitted.find("\\-"), std::string::npos);

    // The device stays the same, so the file type alone switches from fitted lines to soft
    // hyphens.
    options.FileType = "Palm Reader Pro";
    const std::string soft = Pml(book);
    EXPECT_NE(soft.find("\\-"), std::string::npos) << soft;
    EXPECT_EQ(soft.find("\\a160"), std::string::npos);
    // With the soft hyphens taken out the words must read as before: hyphenation may only insert
    // marks.
    EXPECT_NE(core::ReplaceText(soft, "\\-", "").find("The extraordinary performance of"),
              std::string::npos);

    options.FileType = "Simple prc-file";
    const std::string doc = palmlit::MakePalmDocText(book, options);
    EXPECT_EQ(doc.find('<'), std::string::npos) << doc;
    EXPECT_NE(doc.find("Second paragraph."), std::string::npos) << doc;
    EXPECT_NE(doc.find("04.05.2026"), std::string::npos) << doc;
}

}  // namespace
}  // namespace palmtest
