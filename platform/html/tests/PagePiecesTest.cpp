#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/html/Dom.h"
#include "platform/html/tests/TreeDump.h"

using namespace html;

namespace {

const std::string PiecesHead =
    "<HTML><HEAD><STYLE>\r\np {margin:0}\r\n</STYLE></HEAD>\r\n<BODY bgColor=#FFFFFF>";
const std::string PiecesEnd = "\r\n</BODY></HTML>";

// The tree of the page read in pieces of `pieceBytes` (0: whole), through
// the load that takes the file's bytes; whether it was read in pieces.
std::string PiecesTree(const std::string& page, size_t pieceBytes, bool& inPieces) {
    Document d(65001);
    d.SetQuickBodyReading(false);
    d.SetPieceBytes(pieceBytes);
    d.LoadTaking(std::string(page), 65001);
    inPieces = d.ReadInPieces();
    std::string out;
    htmltest::DumpTree(d.DocumentElement(), 0, out);
    return out + d.DocumentElement()->OuterHtml();
}

std::string Repeated(const std::string& unit, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += unit;
    return s;
}

struct PiecesCase {
    const char* what;
    std::string body;
    bool inPieces;
    std::string head = PiecesHead;
    std::string end = PiecesEnd;
};

}  // namespace

// A long page read in pieces gives the tree of the page read whole; where a
// cut would fall inside something still open (a block, a table, formatting
// that the next block takes over, a comment, a preformatted run), or the
// page holds what the parser carries past an element's end, it is read whole.
TEST(PagePieces, APageReadInPiecesGivesTheTreeOfTheWholePage) {
    const std::string unit = "\r\n<DIV align=justify>&nbsp;&nbsp;a <B>b</B> c &amp; d</DIV>";
    const std::string blocks = Repeated(unit, 40);
    const PiecesCase cases[] = {
        {"plain blocks", blocks, true},
        {"headings, paragraphs, comments, tables and pictures",
         Repeated("\r\n<H2 id=t>T</H2>\r\n<P>x<!-- c -->y<BR>z</P>\r\n<!-- between -->"
                  "\r\n<TABLE><TR><TD>c</TD></TR></TABLE>\r\n<IMG src=\"p.png\">"
                  "\r\n<UNKNOWN x=1>u</UNKNOWN>",
                  20),
         true},
        {"a BASEFONT that holds the rest", "<BASEFONT size=2>" + blocks, true},
        {"text and comments after the body's end", blocks, true, PiecesHead,
         "\r\n</BODY><!-- after -->\r\ntail\r\n</HTML><!-- end -->\r\n"},
        {"paragraphs left open", Repeated("\r\n<P>x <B>y</B>", 40), false},
        {"formatting left open across blocks", Repeated("\r\n<DIV><B>x</DIV>", 40), false},
        {"a table across the cuts",
         "<TABLE>" + Repeated("\r\n<TR><TD>x</TD></TR>", 40) + "</TABLE>", false},
        {"a block around the book", "<DIV>" + blocks + "</DIV>", false},
        {"a comment around the book", "<!--" + blocks + "-->", false},
        {"preformatted text around the book", "<PRE>" + blocks + "</PRE>", false},
        {"a form", "<FORM>" + blocks + "</FORM>" + blocks, false},
        {"a body tag among the pieces", blocks + "\r\n<BODY text=red>\r\n<DIV>x</DIV>" + blocks,
         false},
        {"the body tag inside the head's style", blocks, false,
         "<HTML><HEAD><STYLE>b{}<BODY x></STYLE></HEAD><BODY>"},
    };
    for (const PiecesCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string page = c.head + c.body + c.end;
        bool whole = true, inPieces = false;
        const std::string expected = PiecesTree(page, 0, whole);
        EXPECT_FALSE(whole);
        EXPECT_EQ(PiecesTree(page, 64, inPieces), expected);
        EXPECT_EQ(inPieces, c.inPieces);
    }
}

// A page shorter than two pieces is read whole.
TEST(PagePieces, AShortPageIsReadWhole) {
    bool inPieces = true;
    const std::string page = PiecesHead + "\r\n<DIV>a</DIV>\r\n<DIV>b</DIV>" + PiecesEnd;
    PiecesTree(page, page.size() / 2 + 1, inPieces);
    EXPECT_FALSE(inPieces);
}

// The corpus's real web pages, and each as the program writes it back, read
// in pieces give the trees they give read whole; the program's own writing of
// a page of closed blocks is read in pieces (colonel.htm's anchors written
// "<a name=... />" stay open over their chapters: no cut stands clean there).
TEST(PagePieces, RealPagesReadInPiecesGiveTheirWholeTree) {
    const std::pair<const char*, bool> books[] = {{"colonel.htm", false}, {"katrine.htm", true}};
    for (const auto& [file, cut] : books) {
        SCOPED_TRACE(file);
        const std::filesystem::path path = std::filesystem::path(FC_CORPUS_DIR) / file;
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        std::ifstream in(path, std::ios::binary);
        const std::string page((std::istreambuf_iterator<char>(in)), {});
        Document d(65001);
        d.Load(page, 65001);
        const std::string written = d.DocumentElement()->OuterHtml();
        bool whole = true, inPieces = false;
        for (const std::string* p : {&page, &written})
            EXPECT_EQ(PiecesTree(*p, 4096, inPieces), PiecesTree(*p, 0, whole));
        EXPECT_EQ(inPieces, cut);
    }
}
