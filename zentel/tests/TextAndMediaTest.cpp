// Text streams, simple text, pictures, the table of contents, canvases,
// headers and anchors.
#include <gtest/gtest.h>

#include <filesystem>

#include "ElementTestSupport.h"
#include "zentel/Anchors.h"
#include "zentel/Text.h"

using namespace zentel;
using namespace zentel_test;

namespace {

// Wraps content in a block whose objid defaults to tb_1, the name that the TOC and anchor tests
// refer to. The content goes in as raw markup, so callers must escape text themselves, as one case
// does with &amp;.
std::string TextBlock(const std::string& content, const std::string& objid = "tb_1") {
    return "<TextBlock textstyle=\"ts_p\" objid=\"" + objid + "\" blockstyle=\"bs_p\">" + content +
           "</TextBlock>";
}

// The unpacked stream of the first text object of a compiled page body.
std::string TextStreamOf(const std::string& pageBody, const std::string& styles = "",
                         uint16_t type = 10) {
    // Each call compiles in a workspace of its own, so the rows of a table of cases share no
    // files.
    Workspace ws;
    lrfread::Book book = CompileAndRead(ws, BookWith(pageBody, styles));
    auto texts = book.OfType(type);
    // A book without an object of the wanted type gives a marker text, so the caller's comparison
    // fails readably instead of indexing an empty list.
    if (texts.empty()) return "<no text>";
    // This check does not end the helper: a wrong flag is recorded as a failure and the stream is
    // still returned and compared.
    EXPECT_EQ(texts[0]->StreamFlags, 0x100);
    return std::string(texts[0]->StreamData.begin(), texts[0]->StreamData.end());
}

// The opening of a paragraph takes six bytes: a two-byte tag and a 32-bit zero. The offsets in the
// simple text and anchor tests count on that size.
const std::string P0 = Tag32(0xF5A1, 0);

// An attribute that differs from the one in force is written before the text and written back
// after it. With fontsize 120 over a style of 100, F511 120 comes before the paragraph opens and
// F511 100 before it closes. Colours swap their byte order on the way, so 0x00ff0000 in the source
// is 0x0000FF00 in the stream. Numbers follow the C prefixes: "0x10" is 16 and "010" is 8.
TEST(TextStreams, ParagraphsLineBreaksAndRestoredAttributes) {
    struct Case {
        const char* what;
        std::string content;
        // The exact bytes expected, so a tag too many fails a case just as a missing one does.
        std::string stream;
    } cases[] = {
        {"paragraph with a line break", "<P>a<CR/>b</P>",
         P0 + W(u"a") + Tag(0xF5D2) + W(u"b") + Tag(0xF5A2)},
        {"text between paragraphs is dropped", "<P>a</P>\n\t<P>b</P>",
         P0 + W(u"a") + Tag(0xF5A2) + P0 + W(u"b") + Tag(0xF5A2)},
        {"line feed and tab inside text", "<P>a\n\tb</P>", P0 + W(u"a b") + Tag(0xF5A2)},
        {"paragraph size restored to the style's", "<P fontsize=\"120\">x</P>",
         Tag16(0xF511, 120) + P0 + W(u"x") + Tag16(0xF511, 100) + Tag(0xF5A2)},
        {"bold restores the weight", "<P>a<Bold>b</Bold></P>",
         P0 + W(u"a") + Tag16(0xF515, 800) + W(u"b") + Tag16(0xF515, 400) + Tag(0xF5A2)},
        {"span background restored to the default",
         "<P><Span textbgcolor=\"0x00ff0000\">s</Span></P>",
         P0 + Tag32(0xF518, 0x0000FF00) + W(u"s") + Tag32(0xF518, 0xFF) + Tag(0xF5A2)},
        {"settext stays for later spans",
         "<SetText fontsize=\"90\"/><P><Span fontsize=\"150\">s</Span></P>",
         Tag16(0xF511, 90) + P0 + Tag16(0xF511, 150) + W(u"s") + Tag16(0xF511, 90) + Tag(0xF5A2)},
        {"italic and sup", "<P><Italic>i</Italic><Sup>2</Sup></P>",
         P0 + Tag(0xF581) + W(u"i") + Tag(0xF582) + Tag(0xF5B7) + W(u"2") + Tag(0xF5B8) +
             Tag(0xF5A2)},
        {"space in hexadecimal and octal", "<P><Space xsize=\"0x10\"/><Space xsize=\"010\"/></P>",
         P0 + Tag16(0xF5CA, 16) + Tag16(0xF5CA, 8) + Tag(0xF5A2)},
        {"box without attributes", "<P><Box>b</Box></P>",
         P0 + Tag16(0xF5C6, 0) + W(u"b") + Tag(0xF5C7) + Tag(0xF5A2)},
        {"cyrillic and references", "<P>Ёж &amp; &#8212;</P>",
         P0 + W(u"Ёж & \u2014") + Tag(0xF5A2)},
    };
    // EXPECT keeps the loop going after a mismatch, and c.what names the row that failed.
    for (const Case& c : cases) EXPECT_EQ(TextStreamOf(TextBlock(c.content)), c.stream) << c.what;
}

// Each row pairs a paragraph with the message it must cause. The compile has to return 0 as well,
// so logging the message and carrying on would not pass.
TEST(TextStreams, RefusedInlineElements) {
    const char* cases[][2] = {
        {"<P><Space xsize=\"0\"/></P>", "Invalid value xsize."},
        {"<P><Gaiji code=\"1\">g</Gaiji></P>", "Irregular Gaiji Command."},
        {"<P><CharButton refobj=\"nothing\">x</CharButton></P>", "Can not find Object."},
        {"<P><Plot refobj=\"nothing\" xsize=\"1\" ysize=\"1\">x</Plot></P>",
         "Can not find Object."},
    };
    for (auto& c : cases) {
        Workspace ws;
        EXPECT_EQ(ws.Compile(BookWith(TextBlock(c[0]))), 0) << c[0];
        EXPECT_TRUE(Workspace::Logged(c[1])) << c[0] << "\n" << Workspace::AllLines();
    }
}

// Simple text puts F5CC and a length in bytes before each run, so the single letter "a" has length
// 2. A line break ends the run, and an empty paragraph has no run at all.
TEST(SimpleText, RunsAreTaggedAndLongRunsSplit) {
    std::string body =
        "<SimpleTextBlock textstyle=\"ts_p\" objid=\"st\" blockstyle=\"bs_p\">"
        "<P>a<CR/>b</P><P></P></SimpleTextBlock>";
    // Type 29 picks the simple text object, so the ordinary text that Text1 puts on the page is
    // not the one compared.
    EXPECT_EQ(TextStreamOf(Text1 + body, "", 29), P0 + Tag16(0xF5CC, 2) + W(u"a") + Tag(0xF5D2) +
                                                      Tag16(0xF5CC, 2) + W(u"b") + Tag(0xF5A2) +
                                                      P0 + Tag(0xF5A2));
    // 40000 characters take 80000 bytes, more than a 16-bit length can hold. The first run
    // therefore takes 32767 characters, or 65534 bytes, the largest even length that fits, and the
    // second takes the remaining 7233.
    std::string longText(40000, 'x');
    std::string stream =
        TextStreamOf(Text1 + "<SimpleTextBlock textstyle=\"ts_p\" objid=\"st\"><P>" + longText +
                         "</P></SimpleTextBlock>",
                     "", 29);
    // The sum is the paragraph opening, two four-byte run headers with their text, and the
    // two-byte closing tag: 80016 bytes. A wrong size has to end the test here, because the reads
    // below use fixed offsets into the stream.
    ASSERT_EQ(stream.size(), 6 + 4 + 32767 * 2 + 4 + 7233 * 2 + 2);
    EXPECT_EQ(U16(stream, 6), 0xF5CC);
    EXPECT_EQ(U16(stream, 8), 65534);
    // The second header follows the six bytes of the opening, the four of the first header and its
    // 65534 bytes of text.
    EXPECT_EQ(U16(stream, 10 + 65534), 0xF5CC);
    EXPECT_EQ(U16(stream, 12 + 65534), 7233 * 2);
}

// Encoding and file name are separate arguments so that a test can make them disagree. Both are
// pasted into the XML unescaped.
std::string ImageBook(const std::string& encoding, const std::string& file) {
    return BookWith(Text1 +
                        "<ImageBlock objid=\"pic\" refstream=\"im\" x1=\"2\" y1=\"2\" xsize=\"2\" "
                        "ysize=\"2\"/>",
                    "",
                    "<Objects><ImageStream objid=\"im\" encoding=\"" + encoding + "\" file=\"" +
                        file + "\"/></Objects>\n");
}

TEST(Pictures, EncodingIsCheckedAndOnlyBmpIsPacked) {
    // Only the eight-byte signature is genuine PNG; what follows is no picture data. The accepted
    // case below thus shows that the content after the signature is not decoded.
    const std::string png = "\x89PNG\r\n\x1a\nrest";
    // A long run of one byte, so that packing is sure to make the stream shorter.
    const std::string bmp = "BM" + std::string(200, 'b');
    {
        Workspace ws;
        WriteFile(ws.Path("p.png"), png);
        // The declared encoding contradicts the signature in the file, and the compile fails
        // instead of correcting the declaration.
        EXPECT_EQ(ws.Compile(ImageBook("JPEG", "p.png")), 0);
        EXPECT_TRUE(Workspace::Logged("Invalid file encoding."));
    }
    {
        Workspace ws;
        WriteFile(ws.Path("p.png"), png);
        lrfread::Book book = CompileAndRead(ws, ImageBook("PNG", "p.png"));
        const lrfread::Object* stream = book.OfType(17).at(0);
        EXPECT_EQ(stream->StreamFlags, 0x12);
        EXPECT_EQ(std::string(stream->StreamData.begin(), stream->StreamData.end()), png);
        const lrfread::Object* image = book.OfType(12).at(0);
        // The image block points to its stream by object id, so the refstream name must have been
        // resolved to the id given to the stream.
        EXPECT_EQ(image->Find(0xF54C)->U32(), stream->Id);
    }
    {
        Workspace ws;
        std::filesystem::create_directory(ws.Path("pics"));
        WriteFile(ws.Path("pics/b.bmp"), bmp);
        // The book names the file with a backslash although it was written with a slash. The
        // compiler has to turn one into the other to find it.
        lrfread::Book book = CompileAndRead(ws, ImageBook("BMP", "pics\\b.bmp"));
        const lrfread::Object* stream = book.OfType(17).at(0);
        EXPECT_EQ(stream->StreamFlags, 0x113);
        // The raw stream must be shorter than the 202 bytes of the file while the unpacked one
        // equals it. Together the two checks show that the picture was packed without loss.
        EXPECT_LT(stream->StreamRaw.size(), bmp.size());
        EXPECT_EQ(std::string(stream->StreamData.begin(), stream->StreamData.end()), bmp);
    }
    {
        // A picture outside the book's folder tree is not read.
        Workspace ws;
        std::filesystem::create_directory(ws.Path("book"));
        // The picture does exist, one level above the book, so the "File not found" message comes
        // from the folder rule and not from an absent file.
        WriteFile(ws.Path("outside.png"), png);
        WriteFile(ws.Path("book/thumb.gif"), ReadFile(ws.Path("thumb.gif")));
        WriteFile(ws.Path("book/book.lrs"), ImageBook("PNG", "../outside.png"));
        EXPECT_EQ(ws.CompileFile(ws.Path("book/book.lrs")), 0);
        EXPECT_TRUE(Workspace::Logged("File not found ::"));
    }
}

// The data starts with a 32-bit count and one 32-bit offset per label. Offsets count from the end
// of that table, so the first is 0. The first entry takes 10 bytes besides its label, and "ab"
// adds 2 * 2, which puts the second entry at 14, or byte 26 of the data.
TEST(Contents, OffsetsCountFromTheEndOfTheTable) {
    Workspace ws;
    std::string toc =
        "<TOC>\n<TocLabel refobj=\"tb_1\" refpage=\"pg_1\">ab</TocLabel>\n"
        "<TocLabel refobj=\"tb_1\" refpage=\"pg_1\">c</TocLabel>\n</TOC>\n";
    std::string lrs = Head("", toc) + "<Main>\n<Page pagestyle=\"ps_gen\" objid=\"pg_1\">" + Text1 +
                      "</Page>\n</Main>\n" + Styles() + "</NyraZentel>\n";
    lrfread::Book book = CompileAndRead(ws, lrs);
    // The table is looked up through the id in the book's header, so this also checks that the
    // header points to it.
    const lrfread::Object* contents = book.Find(book.Head.ContentsId);
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->StreamFlags, 0x51);
    const auto& d = contents->StreamData;
    std::string data(d.begin(), d.end());
    EXPECT_EQ(U32(data, 0), 2u);
    EXPECT_EQ(U32(data, 4), 0u);
    EXPECT_EQ(U32(data, 8), 10u + 2 * 2);
    std::vector<lrfread::ContentsEntry> entries;
    std::string error;
    ASSERT_TRUE(lrfread::DecodeContents(d, entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Label, u"c");
    // Page and object ids are compared separately, which would expose the two references being
    // written in the wrong order.
    EXPECT_EQ(entries[0].PageId, book.OfType(2).at(0)->Id);
    EXPECT_EQ(entries[0].ObjectId, book.OfType(6).at(0)->Id);
}

// Three labels are spread over two TOC elements, one in the first and two in the second. Such a
// book must fail with the message about the count.
TEST(Contents, LabelsBeyondTheCountAreRefused) {
    Workspace ws;
    std::string toc =
        "<TOC><TocLabel refobj=\"tb_1\" refpage=\"pg_1\">a</TocLabel></TOC>\n"
        "<TOC><TocLabel refobj=\"tb_1\" refpage=\"pg_1\">b</TocLabel>"
        "<TocLabel refobj=\"tb_1\" refpage=\"pg_1\">c</TocLabel></TOC>\n";
    std::string lrs = Head("", toc) + "<Main>\n<Page pagestyle=\"ps_gen\" objid=\"pg_1\">" + Text1 +
                      "</Page>\n</Main>\n" + Styles() + "</NyraZentel>\n";
    EXPECT_EQ(ws.Compile(lrs), 0);
    EXPECT_TRUE(Workspace::Logged("More TocLabel elements than the TOC counted"))
        << Workspace::AllLines();
}

// The limit is inclusive: x 600 fits a canvas 600 wide and 601 does not. The layout takes part in
// the check, since the point 600, 800 passes with LrTb and fails with TbRl.
TEST(Canvas, CommandsStayInsideTheCanvas) {
    struct Case {
        const char* layout;
        const char* x1;
        bool ok;
    } cases[] = {{"LrTb", "600", true}, {"LrTb", "601", false}, {"TbRl", "600", false}};
    for (const Case& c : cases) {
        Workspace ws;
        std::string canvas =
            std::string("<Canvas objid=\"cv\" canvaswidth=\"600\" canvasheight=\"800\" layout=\"") +
            c.layout + "\"><Moveto x1=\"" + c.x1 + "\" y1=\"800\"/></Canvas>";
        EXPECT_EQ(ws.Compile(BookWith(Text1 + canvas)), c.ok ? 1 : 0) << c.layout << " " << c.x1;
        // The message must appear exactly when the compile fails, so a stray warning on the
        // accepted row is an error too.
        EXPECT_EQ(Workspace::Logged("指定した値がＣａｎｖａｓをはみ出ています"), !c.ok)
            << c.layout << " " << c.x1;
    }
    Workspace ws;
    std::string canvas =
        "<Canvas objid=\"cv\"><CanvasSetting arrowtype=\"both\"/><Lineto linecolor=\"0x01020304\" "
        "x1=\"0\" y1=\"0\"/>"
        "<Lineto/></Canvas>";
    lrfread::Book book = CompileAndRead(ws, BookWith(Text1 + canvas));
    const lrfread::Object* cv = book.OfType(13).at(0);
    EXPECT_EQ(cv->Find(0xF534)->U32(), 0xFFu);
    std::string stream(cv->StreamData.begin(), cv->StreamData.end());
    // A Lineto without coordinates draws to 0, 0. The colour set by the first line stays in the
    // stream across the second and goes back to 0 only at the end.
    EXPECT_EQ(stream, Tag16(0xF5F4, 0x13) + Tag32(0xF5F2, 0x04030201) + Tag16(0xF5F6, 0) + Tag(0) +
                          Tag16(0xF5F6, 0) + Tag(0) + Tag32(0xF5F2, 0));
}

TEST(Frames, FootersAndPlacedBlocks) {
    Workspace ws;
    std::string footer =
        "<Footer objid=\"ft\"><PutObj refobj=\"tb_f\" x1=\"-2\" y1=\"3\"/></Footer>";
    std::string page =
        "<Page pagestyle=\"ps_gen\" objid=\"pg_1\" oddfooterid=\"ft\">" + Text1 + "</Page>";
    // The footer names tb_f before that block is defined, so the reference has to be resolved
    // after both have been read.
    std::string lrs = Head() + "<Main>\n" + page + "\n</Main>\n" + Styles() + "<Objects>" + footer +
                      TextBlock("<P>f</P>", "tb_f") + "</Objects>\n</NyraZentel>\n";
    lrfread::Book book = CompileAndRead(ws, lrs);
    const lrfread::Object* f = book.OfType(4).at(0);
    std::string file = ReadFile(ws.Output());
    EXPECT_EQ(InfoOf(file, f->Id), Tag16(0xF535, 0x34) + Tag32(0xF534, 0xFF) + Tag16(0xF536, 0) +
                                       Tag32(0xF537, 0) + Tag16(0xF52E, 1) + Tag16(0xF554, 0));
    // The first block of type 6 is the page's own Text1; the second is the one placed in the
    // footer.
    uint32_t block = book.OfType(6).at(1)->Id;
    // A placed block is a tag, two 16-bit coordinates and a 32-bit id. The x of -2 is stored in
    // two's complement as FFFE. Dropping the first two bytes of Tag32 leaves the bare id.
    EXPECT_EQ(StreamOf(file, f->Id), Tag16(0xF549, 0xFFFE) + Tag(3) + Tag32(0, block).substr(2));
    EXPECT_EQ(book.OfType(2).at(0)->Find(0xF509)->U32(), f->Id);
}

// Unlike a canvas, a header writes the settings in force again before the
// next drawing command, and a line takes no fill of its own.
TEST(Frames, HeaderDrawingRestoresTheSettingsBeforeTheNextCommand) {
    Workspace ws;
    std::string header =
        "<Header objid=\"hd\"><CanvasSetting linewidth=\"3\" fillcolor=\"0x01020304\"/>"
        "<Lineto linewidth=\"5\" fillcolor=\"0x05060708\" x1=\"1\" y1=\"2\"/>"
        "<DrawBox fillcolor=\"0x0a0b0c0d\" x1=\"3\" y1=\"4\"/></Header>";
    std::string page =
        "<Page pagestyle=\"ps_gen\" objid=\"pg_1\" oddheaderid=\"hd\">" + Text1 + "</Page>";
    std::string lrs = Head() + "<Main>\n" + page + "\n</Main>\n" + Styles() + "<Objects>" + header +
                      "</Objects>\n</NyraZentel>\n";
    lrfread::Book book = CompileAndRead(ws, lrs);
    const lrfread::Object* h = book.OfType(3).at(0);
    // Width 3 gives way to 5 for the line and is written again before the box. The line's fill
    // 0x05060708 appears nowhere. No command follows the box, so its fill is not written back.
    EXPECT_EQ(StreamOf(ReadFile(ws.Output()), h->Id),
              Tag16(0xF5F1, 3) + Tag32(0xF5F3, 0x04030201) + Tag16(0xF5F1, 5) + Tag16(0xF5F6, 1) +
                  Tag(2) + Tag32(0xF5F3, 0x0D0C0B0A) + Tag16(0xF5F1, 3) + Tag16(0xF5F7, 3) +
                  Tag(4));
}

// Anchor files: u16 count, then per record a counted UTF-16 name and items.
std::string Counted(const std::u16string& s) {
    // The count is in bytes, not characters: "tb_1" is counted as 8.
    return Tag(static_cast<uint16_t>(s.size() * 2)) + W(s);
}

// Entries keep the order tree file, then page file, and ids run on from the number passed in: 111
// and 112 for the tree, 113 for the page. The name prefix tells the two kinds apart.
TEST(Anchors, RecordsAreNumberedAfterTheObjects) {
    Workspace ws;
    std::string tree = Tag(2) + Counted(u"a") + Tag(0) + Counted(u"b") + Tag(0);
    std::string page = Tag(1) + Counted(u"p") + Tag(0);
    WriteFile(ws.Path("tree.anc"), tree);
    WriteFile(ws.Path("page.anc"), page);
    ObjectRegistry registry;
    AnchorReader reader(registry, ws.Path("tree.anc"), ws.Path("page.anc"));
    ASSERT_EQ(reader.ReadAnchorFiles(), 0);
    reader.NumberAnchors(110);  // R = 100
    ASSERT_EQ(reader.Entries().size(), 3u);
    EXPECT_EQ(reader.Entries()[0].id, 111u);
    EXPECT_EQ(reader.Entries()[1].name, "__ZTANCTREE_b");
    EXPECT_EQ(reader.Entries()[2].id, 113u);
    EXPECT_EQ(reader.Entries()[2].name, "__ZTANCPAGE_p");

    // The count promises two records, but the file ends inside the first, before its item count.
    // Reading must give -1 instead of entries made from missing data.
    WriteFile(ws.Path("short.anc"), Tag(2) + Counted(u"a"));
    AnchorReader truncated(registry, ws.Path("short.anc"), ws.Path("page.anc"));
    EXPECT_EQ(truncated.ReadAnchorFiles(), -1);
    // A tree file without a page file is refused, whereas the last test reads with no tree file
    // and gets 0.
    AnchorReader treeOnly(registry, ws.Path("tree.anc"), "");
    EXPECT_EQ(treeOnly.ReadAnchorFiles(), -1);
}

TEST(Anchors, PageAnchorFindsThePositionInTheText) {
    Workspace ws;
    std::string tree = Tag(1) + Counted(u"MAINPAGETREE") + Tag(1) + Counted(u"tb_1") + Tag(7);
    // Each page item holds two counted names and three 32-bit numbers. The first number is stored
    // in 16 bits, so 0x10005 arrives as 5. The third, 3 in the first item, is a position in
    // characters.
    std::string page = Tag(1) + Counted(u"pg_1") + Tag(2) + Counted(u"tb_1") + Counted(u"") +
                       Tag32(0, 0x10005).substr(2) + Tag32(0, 9).substr(2) + Tag32(0, 3).substr(2) +
                       Counted(u"tb_1") + Counted(u"") + Tag32(0, 1).substr(2) +
                       Tag32(0, 2).substr(2) + Tag32(0, 0).substr(2);
    WriteFile(ws.Path("tree.anc"), tree);
    WriteFile(ws.Path("page.anc"), page);
    std::string lrs = BookWith(TextBlock("<P fontsize=\"120\">xyz<CR/></P>"));
    WriteFile(ws.Path("book.lrs"), lrs);
    CapturedLines().clear();
    // The parser is driven by hand here because the anchor file paths have to be set between its
    // creation and the parse.
    CreateParser();
    Log().messageProc = &CaptureLine;
    Log().messageId = 1;
    BookParser& p = *Zentel().parser;
    p.treeAnchorFile = ws.Path("tree.anc");
    p.pageAnchorFile = ws.Path("page.anc");
    ASSERT_EQ(ParseDocument(p, ws.Path("book.lrs")), 1) << Workspace::AllLines();
    ReleaseParser();
    // The callback is taken away again so that later log lines do not go to this test's capture.
    Log().messageProc = nullptr;

    lrfread::Book book;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(ws.Path("book.lrf"), book, error)) << error;
    auto anchors = book.OfType(26);
    ASSERT_EQ(anchors.size(), 2u);
    uint32_t block = book.OfType(6).at(0)->Id;
    const lrfread::Object* treeAnchor = anchors[0];
    EXPECT_EQ(treeAnchor->StreamFlags, 0x81);
    std::string ts(treeAnchor->StreamData.begin(), treeAnchor->StreamData.end());
    EXPECT_EQ(ts, Tag(1) + Tag(0) + Tag32(0, block).substr(2) + Tag(7));
    EXPECT_EQ(book.OfType(1).at(0)->Find(0xF502)->U32(), treeAnchor->Id);
    EXPECT_EQ(book.OfType(2).at(0)->Find(0xF502)->U32(), anchors[1]->Id);
    std::string ps(anchors[1]->StreamData.begin(), anchors[1]->StreamData.end());
    // Item 1: after x, y, z of the paragraph (behind F511 120 and F5A1 0);
    // the snapshot holds the font size in force there.
    std::string item1 = Tag32(0, block).substr(2) + Tag32(0, 0).substr(2) + Tag32(0, 16).substr(2) +
                        Tag(5) + Tag(9) + Tag32(0, 4).substr(2) + Tag16(0xF511, 120);
    std::string item2 = Tag32(0, block).substr(2) + Tag32(0, 0).substr(2) + Tag32(0, 0).substr(2) +
                        Tag(1) + Tag(2) + Tag32(0, 0).substr(2);
    EXPECT_EQ(ps, Tag(2) + Tag(0) + item1 + item2);
    // Anchor objects come last in the table, after 32 unlisted zero bytes.
    EXPECT_EQ(book.Objects.back().Id, anchors[1]->Id);
}

TEST(Anchors, UnreadableFileIsReported) {
    Workspace ws;
    ObjectRegistry registry;
    CapturedLines().clear();
    Log().messageProc = &CaptureLine;
    Log().messageId = 1;
    AnchorReader reader(registry, "", ws.Path("absent.anc"));
    // A page file that cannot be opened is only logged; the result is still 0. Checking the return
    // value alone would therefore miss it.
    EXPECT_EQ(reader.ReadAnchorFiles(), 0);
    Log().messageProc = nullptr;
    EXPECT_TRUE(Workspace::Logged("cannot be opened"));
}

}  // namespace
