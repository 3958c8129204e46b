/*
 * Checks the parts of the program's own book file: the text header with its seven fields, the
 * compressed body and the picture blocks after it. Headers are built, read back and removed as
 * strings, while the compressed form is written to a file in the test folder and taken apart again
 * in stored order. The malformed samples show what a reader must leave as it was when the header
 * is not exact.
 */
#include "bookdoc/ByteFields.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/tests/BookdocFixture.h"
#include "core/BookSession.h"

using namespace bookdoc;
using bookdoc::fixture::BookdocTest;

namespace {

class OwnBookFile : public BookdocTest {};

// Wraps a field the way the header stores it, between \x03 and \x04. Those two characters must
// therefore not occur in a value.
std::string F(const std::string& s) {
    return "\x03" + s + "\x04";
}

TEST_F(OwnBookFile, HeaderFromEmptyBoxes) {
    std::string h = MakeFcFileHeader({}, false);
    // The marker with its digit takes 10 characters, seven pairs of field marks 14, the words not
    // rated 9, the blanks of the annotation 4 and the closing bracket 1, together 38.
    EXPECT_EQ(h.size(), 38u);
    EXPECT_EQ(
        h, "<!fcfile 0" + F("") + F("") + F("") + F("") + F("not rated") + F("    ") + F("") + ">");
    EXPECT_EQ(MakeFcFileHeader({}, true).substr(0, 10), "<!fcfile 1");
}

TEST_F(OwnBookFile, HeaderFieldsAreCleanedInOrder) {
    // The values carry what the header cannot hold: angle brackets, which would end it early, and
    // the field marks themselves. Both are dropped, outer blanks are trimmed, and a blank rating
    // becomes not rated. The author's line break shrinks to a single LF, while the annotation
    // keeps CR LF and gets four blanks in front.
    FcHeaderFields boxes;
    boxes.Author = "  First line\r\nSecond <line>  ";
    boxes.Title = "A <b>bold</b> title\x03";
    boxes.Genre = "  poetry\x04 ";
    boxes.Language = " Russian ";
    boxes.Rating = "   ";
    boxes.Annotation = " <Text> of it\r\nnext ";
    boxes.Subtitle = " sub ";
    // Differs from the box on purpose: the genre in the boxes must win.
    core::Session().BookGenre = "old";
    std::string h = MakeFcFileHeader(boxes, true);
    EXPECT_EQ(h, "<!fcfile 1" + F("First line\nSecond line") + F("A bbold/b title") + F("poetry") +
                     F("Russian") + F("not rated") + F("    Text of it\r\nnext") + F("sub") + ">");
    EXPECT_EQ(HeaderGenre(boxes), "poetry");

    // Read back: the annotation keeps its blanks, the walk returns what is stored.
    FcHeaderFields read;
    std::string text = h + "<HTML>";
    // With true the header is taken from the text handed over and the path is not needed; the call
    // with false further down names a file instead.
    ReadFcFileHeader("", true, text, read);
    EXPECT_EQ(read.Author, "First line\nSecond line");
    EXPECT_EQ(read.Genre, "poetry");
    EXPECT_EQ(read.Annotation, "    Text of it\r\nnext");
    EXPECT_EQ(read.Subtitle, "sub");
}

TEST_F(OwnBookFile, HeaderReaderConventions) {
    // Every field starts with a value of its own, so a field the reader did not find shows up
    // unchanged. The marker must stand at the very start, in small letters, and the header must
    // have its closing bracket, or nothing is read.
    FcHeaderFields keep{"a0", "t0", "g0", "l0", "r0", "n0", "s0"};
    struct Case {
        const char* what;
        std::string text;
        FcHeaderFields expected;
    } cases[] = {
        {"three pairs only",
         "<!fcfile 0" + F("A") + F("T") + F("G") + "><P>",
         {"A", "T", "G", "l0", "r0", "n0", "s0"}},
        {"blank before the marker", " <!fcfile 0" + F("A") + ">", keep},
        {"marker in capitals", "<!FCFILE 0" + F("A") + ">", keep},
        {"no closing bracket", "<!fcfile 0" + F("A"), keep},
        {"pairs after the header are not read",
         "<!fcfile 0" + F("A") + ">" + F("T"),
         {"A", "t0", "g0", "l0", "r0", "n0", "s0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FcHeaderFields f = keep;
        std::string text = c.text;
        ReadFcFileHeader("", true, text, f);
        EXPECT_EQ(f.Author, c.expected.Author);
        EXPECT_EQ(f.Title, c.expected.Title);
        EXPECT_EQ(f.Genre, c.expected.Genre);
        EXPECT_EQ(f.Language, c.expected.Language);
        EXPECT_EQ(f.Subtitle, c.expected.Subtitle);
    }
    // A missing file changes nothing.
    FcHeaderFields f = keep;
    std::string text = "unchanged";
    ReadFcFileHeader(P("missing.html0"), false, text, f);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(f.Author, "a0");
}

TEST_F(OwnBookFile, GenreOfFileAndRemoveHeader) {
    FcHeaderFields boxes;
    boxes.Genre = "poetry";
    Write("book.HTML0", MakeFcFileHeader(boxes, false) + "<P>");
    Write("book.htm", MakeFcFileHeader(boxes, false) + "<P>");
    Write("plain.html0", "<P>text</P>");
    core::BookSession session;
    session.BookGenre = "current";
    // The extension is matched without regard to case. For another extension the header is ignored
    // and the session's genre returned, while an html0 file with no header, or none at all, gives
    // an empty genre.
    EXPECT_EQ(GetFcFileGenre(session, P("book.HTML0")), "poetry");
    EXPECT_EQ(GetFcFileGenre(session, P("book.htm")), "current");
    EXPECT_EQ(GetFcFileGenre(session, P("plain.html0")), "");
    EXPECT_EQ(GetFcFileGenre(session, P("missing.html0")), "");

    std::string onlyHeader = MakeFcFileHeader({}, false);
    RemoveFcHeader(onlyHeader);
    EXPECT_EQ(onlyHeader, "");
    // Without a closing bracket there is no telling where the header ends, so the text stays
    // whole.
    std::string noEnd = "<!fcfile 0\x03text";
    RemoveFcHeader(noEnd);
    EXPECT_EQ(noEnd, "<!fcfile 0\x03text");
    std::string book = "<!fcfile 0>body>";
    // The cut is made at the first closing bracket, so the one in the body survives.
    RemoveFcHeader(book);
    EXPECT_EQ(book, "body>");
}

TEST_F(OwnBookFile, CompressedFileLayout) {
    std::string bookText = fixture::PatternBytes(5000);
    Write("book.txt", bookText);
    std::string trailer = MakePictureDataBlock("FcIm__1.png", "PNGDATA");
    ASSERT_TRUE(WriteCompressedFcFile(P("book.txt"), P("out.html0"), trailer, {}));
    std::string file = Read("out.html0");
    std::string header = MakeFcFileHeader({}, true);
    ASSERT_EQ(file.substr(0, header.size()), header);
    std::string rest = file.substr(header.size());
    // The length of the chunked part is worked out from the data itself, which is how the picture
    // blocks behind it can be found.
    int64_t formLength = ChunkedFormLength(rest);
    ASSERT_GT(formLength, 0);
    // Two little-endian numbers lead the chunked part: the number of chunks at 0 and the unpacked
    // length at 4. The 5000 bytes take two chunks.
    EXPECT_EQ(ReadLe32(rest, 0), 2u);
    EXPECT_EQ(ReadLe32(rest, 4), 5000u);
    std::string body;
    ASSERT_TRUE(UncompressChunked(std::string_view(rest).substr(0, formLength), body));
    EXPECT_EQ(body, bookText);
    EXPECT_EQ(rest.substr(formLength),
              "<!FcPictureData src=\"FcIm__1.png\">PNGDATA<!/FcPictureData>");

    // An empty book: count 0, length 0, then the blocks.
    Write("empty.txt", "");
    ASSERT_TRUE(WriteCompressedFcFile(P("empty.txt"), P("empty.html0"), trailer, {}));
    // Eight zero bytes are those two numbers, both 0, with no chunk after them.
    EXPECT_EQ(Read("empty.html0"), header + std::string(8, '\0') + trailer);

    // A missing source leaves an existing output as it was.
    EXPECT_FALSE(WriteCompressedFcFile(P("none.txt"), P("empty.html0"), trailer, {}));
    EXPECT_EQ(Read("empty.html0"), header + std::string(8, '\0') + trailer);
}

TEST_F(OwnBookFile, StoredNamesKeepTheirFileNamePartOnly) {
    struct Case {
        // Slashes of both kinds and the colon of a drive end the folder part, and the name after
        // the last of them is kept without outer blanks. An empty result means that no usable name
        // is left, as for two dots, a trailing slash or a control character.
        const char* stored;
        const char* safe;
    } cases[] = {
        {"FcIm__1.png", "FcIm__1.png"},
        {"..\\x.htm", "x.htm"},
        {"../../etc/x.png", "x.png"},
        {"C:x.png", "x.png"},
        {"a\\b/c.jpg", "c.jpg"},
        {"..", ""},
        {"pics\\..", ""},
        {"", ""},
        {"dir\\", ""},
        {"bad\x01name", ""},
        {" spaced.png ", "spaced.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeStoredFileName(c.stored), c.safe) << c.stored;
}

}  // namespace
