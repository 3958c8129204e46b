/*
 * Compiles small LRS books held in strings and checks the LRF that comes out by reading it back
 * with lrfread, so a test sees ids, links and streams as a reader would. Page and Block build the
 * repeated parts, with style names that the source has to define elsewhere. Tests of the compiler
 * pass the source text to Compile; those of the program call RunTypemill on files in a temporary
 * folder and check its exit code, its printed lines and the output file. Each test builds its own
 * source, so none depends on another.
 */
#include <algorithm>
#include <sstream>

#include "TestHelpers.h"
#include "platform/winapi/InputLimits.h"

using namespace typemilltest;
using namespace lrfcommon;
using lrfread::Book;
using lrfread::Object;

namespace {

// The objid is "pg_" followed by n, and the style is "ps". There is a line break after the start
// tag and one after the end tag, which count wherever a test expects a line number.
std::string Page(int n, const std::string& body) {
    return "<Page pagestyle=\"ps\" objid=\"pg_" + std::to_string(n) + "\">\r\n" + body +
           "</Page>\r\n";
}
// Refers to the styles "ts" and "bs". The content goes in as it is, so a test can pass broken
// markup too.
std::string Block(const std::string& id, const std::string& content) {
    return "<TextBlock textstyle=\"ts\" objid=\"" + id + "\" blockstyle=\"bs\">" + content +
           "</TextBlock>\r\n";
}

// The line (from 1) on which a text first stands in a source.
std::string LineOf(const std::string& source, const std::string& text) {
    const size_t at = source.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    return "line " + std::to_string(1 + std::count(source.begin(), source.begin() + at, '\n'));
}

// Three pages with one block each and a contents entry for the second, without a BookSetting. The
// entry stands before the page and block it names, so it also checks references that point ahead.
std::string Book3() {
    std::string s =
        "<NyraZentel version=\"1.0\">\r\n<BookInformation><TOC>"
        "<TocLabel refobj=\"tb_2\" refpage=\"pg_2\">Second</TocLabel></TOC>"
        "</BookInformation>\r\n<Main>\r\n";
    for (int i = 1; i <= 3; ++i) s += Page(i, Block("tb_" + std::to_string(i), "<P>x</P>"));
    s += "</Main>\r\n";
    s += StyleSection();
    s += "</NyraZentel>\r\n";
    return s;
}

}  // namespace

// Fixes the numbering: one run of ids from 50 in the order in which the objects are written, which
// is pages, contents, page tree, book attributes, blocks, texts and styles. The count is 3 + 1 + 1
// + 1 + 3 + 3 + 3 = 15, hence the last id 64.
TEST(TypemillNumbering, ThreePagesGetIdsFiftyToSixtyFour) {
    Compiled c = Compile(Book3());
    ASSERT_TRUE(c.Read);
    const Book& b = c.Book;
    EXPECT_EQ(b.Head.ObjectCount, 15u);
    EXPECT_EQ(b.Head.RootId, 55u);
    EXPECT_EQ(b.Head.ContentsId, 53u);
    // Id and type in file order, compared place by place, so a right id on the wrong kind of
    // object fails too.
    const std::pair<uint32_t, uint16_t> expected[] = {
        {50, ObjPage},      {51, ObjPage},           {52, ObjPage},     {53, ObjContents},
        {54, ObjPageTree},  {55, ObjBookAttributes}, {56, ObjBlock},    {57, ObjBlock},
        {58, ObjBlock},     {59, ObjText},           {60, ObjText},     {61, ObjText},
        {62, ObjPageStyle}, {63, ObjBlockStyle},     {64, ObjTextStyle}};
    // Stops here on a wrong count, because the loop below indexes up to 14.
    ASSERT_EQ(b.Objects.size(), 15u);
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(b.Objects[i].Id, expected[i].first);
        EXPECT_EQ(b.Objects[i].Type, expected[i].second) << b.Objects[i].Id;
    }
    // Links: page -> its objects, style, tree; block -> style and text; tree -> pages.
    const Object* page2 = b.Find(51);
    // For the second page: its block 57, the block's style 63, the text 60 and the text's style
    // 64, in the order CollectPageObjects adds them.
    EXPECT_EQ(page2->Find(TagObjectList)->Ids, (std::vector<uint32_t>{57, 63, 60, 64}));
    EXPECT_EQ(page2->Find(TagLink)->U32(), 62u);
    EXPECT_EQ(page2->Find(TagParentPageTree)->U32(), 54u);
    // A link tag, F503 low byte first, with the block's id 57 in four bytes; the stream names the
    // block only, not its text.
    EXPECT_EQ(page2->StreamData, (Bytes{0x03, 0xF5, 57, 0, 0, 0}));
    EXPECT_EQ(b.Find(54)->Find(TagPageList)->Ids, (std::vector<uint32_t>{50, 51, 52}));
    EXPECT_EQ(b.Find(55)->Find(TagRootPageTree)->U32(), 54u);
    const Object* block = b.Find(57);
    // The block's style link is a tag outside the stream, while the link to its text is the
    // stream's content.
    EXPECT_EQ(block->Find(TagLink)->U32(), 63u);
    EXPECT_EQ(block->StreamData, (Bytes{0x03, 0xF5, 60, 0, 0, 0}));
    EXPECT_EQ(b.Find(60)->Find(TagLink)->U32(), 64u);
    std::vector<lrfread::ContentsEntry> toc;
    std::string error;
    ASSERT_TRUE(lrfread::DecodeContents(b.Find(53)->StreamData, toc, error));
    ASSERT_EQ(toc.size(), 1u);
    EXPECT_EQ(toc[0].PageId, 51u);
    // The entry must name the block, 57, not the text object 60 that holds the words.
    EXPECT_EQ(toc[0].ObjectId, 57u);
    EXPECT_EQ(toc[0].Label, u"Second");
}

// Checks header fields at their byte offsets and then walks the file from the first object to the
// table, so a gap, an overlap or a stale offset shows up.
TEST(TypemillFile, HeaderAndObjectTableAreConsistent) {
    std::string src =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<NyraZentel><BookInformation>"
        "<Info version=\"1.0\"><BookInfo><Title reading=\"\">A &amp; B</Title></BookInfo>"
        "<DocInfo><Language>ru</Language><Producer>Other</Producer><SumPage>125</SumPage>"
        "</DocInfo></Info></BookInformation><Main>" +
        Page(1, Block("tb_1", "<P>Ab</P>")) + "</Main>" + StyleSection() +
        "<BookSetting bindingdirection=\"Lr\" dpi=\"1600\" screenwidth=\"600\" "
        "screenheight=\"800\" colordepth=\"24\"/></NyraZentel>";
    Compiled c = Compile(src);
    ASSERT_TRUE(c.Read);
    const Bytes& f = c.Result.Book;
    const Bytes expectHead[] = {{'L', 0, 'R', 0, 'F', 0, 0, 0}};
    EXPECT_TRUE(std::equal(expectHead[0].begin(), expectHead[0].end(), f.begin()));
    EXPECT_EQ(GetU16(&f[8]), 1000);
    // Among these bytes are 1600 as 40 06, 600 as 58 02, 800 as 20 03 and 24 as 18 00, low byte
    // first.
    EXPECT_EQ(Bytes(f.begin() + 36, f.begin() + 48),
              (Bytes{0x01, 0x00, 0x40, 0x06, 0x00, 0x00, 0x58, 0x02, 0x20, 0x03, 0x18, 0x00}));
    EXPECT_EQ(GetU16(&f[78]), 0);  // no thumbnail
    EXPECT_EQ(GetU32(&f[80]), 0u);
    // The document information: producer replaced, page count, references kept.
    const std::u16string& info = c.Book.DocumentInfo;
    // Two bytes for each character and two for the byte-order mark in front of the text.
    EXPECT_EQ(GetU32(&f[84]), 2 * info.size() + 2);
    EXPECT_NE(info.find(u"<Title reading=\"\">A &amp; B</Title>"), std::u16string::npos);
    EXPECT_NE(info.find(u"<Producer>Typemill_0.1</Producer>"), std::u16string::npos);
    EXPECT_EQ(info.find(u"Other"), std::u16string::npos);
    // SumPage from the source comes out as Page.
    EXPECT_NE(info.find(u"<Page>125</Page>"), std::u16string::npos);
    EXPECT_NE(info.find(u"<Language>ru</Language>"), std::u16string::npos);
    // The first object follows the document information directly.
    uint64_t firstObject = 88 + GetU16(&f[76]) - 4;
    // firstObject takes 4 off the length at 76 because that length includes the plain length at
    // 84, which is already part of the 88 header bytes.
    EXPECT_EQ(c.Book.Objects.front().Offset, firstObject);
    // Object table at a multiple of 16; entries match the objects and cover
    // the file up to the padding.
    uint64_t table = GetU64(&f[24]);
    EXPECT_EQ(table % 16, 0u);
    // Each entry takes 16 bytes and nothing follows the table.
    EXPECT_EQ(f.size(), table + 16 * GetU64(&f[16]));
    uint64_t expectedAt = firstObject;
    for (const Object& o : c.Book.Objects) {
        // Each object must begin where the one before it ended.
        EXPECT_EQ(o.Offset, expectedAt);
        EXPECT_EQ(GetU16(&f[o.Offset]), TagObjectStart);
        EXPECT_EQ(GetU32(&f[o.Offset + 2]), o.Id);
        EXPECT_EQ(GetU16(&f[o.Offset + o.Length - 2]), TagObjectEnd);
        expectedAt = o.Offset + o.Length;
    }
    // Between the last object and the table lies only the padding to a multiple of 16, at most 15
    // bytes.
    EXPECT_LE(table - expectedAt, 15u);
    // WriteContents sets this field after the header has been written, so a right value here shows
    // that the finished header was copied back into the file.
    EXPECT_EQ(GetU32(&f[72]), c.Book.Find(c.Book.Head.ContentsId)->Offset);
}

// The book compiles without an XML declaration and without a BookSetting. Its information is empty
// apart from the byte-order mark, which accounts for the plain length of 2, and the resolution
// stays 0.
TEST(TypemillFile, NoBookSettingAndNoDeclaration) {
    Compiled c =
        Compile("<Main>" + Page(1, Block("tb_1", "<P>Ab</P>")) + "</Main>" + StyleSection());
    ASSERT_TRUE(c.Read);
    EXPECT_TRUE(c.Book.DocumentInfo.empty());
    EXPECT_TRUE(c.Book.DocumentInfoHasBom);
    EXPECT_EQ(GetU32(&c.Result.Book[84]), 2u);
    EXPECT_EQ(c.Book.Head.Dpi, 0);
}

// Values ahead of the wrong number are kept, dpi 166 here, and those after it stay 0, so the
// well-formed screenheight is lost as well. The compile still succeeds, with one message.
TEST(TypemillFile, BadBookSettingNumberKeepsEarlierFields) {
    Compiled c =
        Compile("<Main>" + Page(1, Block("tb_1", "<P>a</P>")) + "</Main>" + StyleSection() +
                "<BookSetting dpi=\"166\" screenwidth=\"wide\" screenheight=\"800\"/>");
    ASSERT_TRUE(c.Read);
    EXPECT_EQ(c.Result.Messages, std::vector<std::string>{"incorrect Book Header reading"});
    EXPECT_EQ(c.Book.Head.Dpi, 166);
    EXPECT_EQ(c.Book.Head.ScreenHeight, 0);
}

// The bytes of the first text object's stream, before compression.
static std::string FirstTextMarkup(const std::string& blocks,
                                   const std::string& styles = StyleSection()) {
    // The extra block "last" takes the credit paragraph that goes on the last main text block, so
    // the markup under test stays free of it.
    Compiled c = Compile("<Main>" + Page(1, blocks + Block("last", "")) + "</Main>" + styles);
    // No case expects this string, so a source that fails to compile shows as a mismatch.
    if (!c.Read) return "<not compiled>";
    return Markup(c.Book.OfType(ObjText).front());
}

// The paragraph start F5A1 carries four zero bytes, then come the characters as 41 00 and 62 00,
// and the end tag F5A2.
TEST(TypemillText, ParagraphBytes) {
    Compiled c = Compile("<Main>" + Page(1, Block("a", "<P>Ab</P>") + Block("b", "")) + "</Main>" +
                         StyleSection());
    ASSERT_TRUE(c.Read);
    const Object* text = c.Book.OfType(ObjText).front();
    // The flag stays as stored in the file, while StreamData holds the bytes after the reader has
    // unpacked them.
    EXPECT_EQ(text->StreamFlags, StreamCompressed);
    EXPECT_EQ(text->StreamData, (Bytes{0xA1, 0xF5, 0, 0, 0, 0, 0x41, 0, 0x62, 0, 0xA2, 0xF5}));
}

TEST(TypemillText, InlineElements) {
    // Content against the markup read back, where {F511=60} stands for tag F511 with the value 60.
    // Font size 100 and weight 400 are the text style's values, which return when the outermost
    // change ends. Spans act as a stack: size 80 with 60 inside gives 80, 60, 80 again and then
    // 100. A paragraph that ends with both still open closes them inner first, writing 80 and then
    // 100.
    const std::pair<std::string, std::string> cases[] = {
        {"<P>a<CR/>b</P>", "<P>a<CR/>b</P>"},
        {"<P/>", "<P></P>"},
        {"<P>a</P>\r\n<P>b</P>", "<P>a</P><P>b</P>"},
        {"<P><Span fontsize=\"60\">x</Span></P>", "<P>{F511=60}x{F511=100}</P>"},
        {"<P><Bold>x</Bold></P>", "<P>{F515=800}x{F515=400}</P>"},
        {"<P><Sup>2</Sup><Sub>3</Sub><Italic>i</Italic><NoU>x</NoU></P>",
         "<P><Sup>2</Sup><Sub>3</Sub><Italic>i</Italic>x</P>"},
        // Nested spans: each end restores what its own start changed.
        {"<P><Span fontweight=\"700\">a<Span fontsize=\"60\">b</Span>c</Span>d</P>",
         "<P>{F515=700}a{F511=60}b{F511=100}c{F515=400}d</P>"},
        {"<P><Span fontsize=\"80\">a<Span fontsize=\"60\">b</Span>c</Span>d</P>",
         "<P>{F511=80}a{F511=60}b{F511=80}c{F511=100}d</P>"},
        // The value in force comes from the nearest frame that set it, past
        // frames that set other attributes; a paragraph's end closes its spans.
        {"<P><Span fontsize=\"80\">a<Span fontweight=\"700\">b<Span fontsize=\"60\">c</Span>d"
         "</Span>e</Span>f</P>",
         "<P>{F511=80}a{F515=700}b{F511=60}c{F511=80}d{F515=400}e{F511=100}f</P>"},
        {"<P><Span fontsize=\"80\">a<Span fontsize=\"60\">b</P>",
         "<P>{F511=80}a{F511=60}b{F511=80}{F511=100}</P>"},
        // A paragraph with attributes restores them at its end.
        {"<P fontsize=\"50\">a</P>", "{F511=50}<P>a{F511=100}</P>"},
        {"<P><EmpLine emplineposition=\"after\" emplinetype=\"solid\">u</EmpLine></P>",
         "<P>{F579=2}{F57A=16}<EmpLine>u</EmpLine></P>"},
        {"<P><Space xsize=\"30\"/>a</P>", "<P>{F5CA=30}a</P>"},
        // Text is XML: references are decoded, a decoded "<" is a character.
        {"<P>a &amp; b &lt;c&gt; &#1046;&quot;</P>", "<P>a &amp; b &lt;c&gt; Ж\"</P>"},
        {"<P>&unknown; & x</P>", "<P>&amp;unknown; &amp; x</P>"},
        {"<P>Дом</P>", "<P>Дом</P>"},
    };
    for (const auto& [content, markup] : cases)
        EXPECT_EQ(FirstTextMarkup(Block("a", content)), markup) << content;
}

TEST(TypemillText, BoldWithoutStyleWeightAndNoStyle) {
    // This text style has no fontweight. Bold then writes nothing, neither 800 at its start nor a
    // value to go back to at its end.
    std::string styles = R"(<TextStyle stylelabel="ts" objid="t" fontsize="100"/>
<PageStyle stylelabel="ps" objid="p"/><BlockStyle stylelabel="bs" objid="b"/>)";
    EXPECT_EQ(FirstTextMarkup(Block("a", "<P><Bold>x</Bold></P>"), styles), "<P>x</P>");
}

// The credit follows the last block's own text after two line breaks. 65526 is -10 as an unsigned
// 16-bit value, and the font size goes from 60 back to the style's 100 before the paragraph ends.
TEST(TypemillText, CreditParagraphOnLastMainTextBlockOnly) {
    Compiled c = Compile("<Main>" + Page(1, Block("a", "<P>a</P>") + Block("b", "<P>b</P>")) +
                         "</Main>" + StyleSection());
    ASSERT_TRUE(c.Read);
    auto texts = c.Book.OfType(ObjText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(Markup(texts[0]), "<P>a</P>");
    EXPECT_EQ(Markup(texts[1]),
              "<P>b</P><CR/><CR/><P>{F511=60}{F512=65526}<Italic>Compiled with Typemill</Italic>"
              "{F511=100}</P>");
}

TEST(TypemillText, SimpleTextParagraphLengths) {
    Compiled c = Compile(
        "<Main><Page pagestyle=\"ps\" objid=\"p\"><SimpleTextBlock textstyle=\"ts\" objid=\"s\" "
        "blockstyle=\"bs\"><P>Hello</P><CR/><P/></SimpleTextBlock></Page>" +
        Block("t", "") + "</Main>" + StyleSection());
    ASSERT_TRUE(c.Read);
    auto simple = c.Book.OfType(ObjSimpleText);
    ASSERT_EQ(simple.size(), 1u);
    // The length in F5CC counts bytes: the 5 characters of "Hello" make 10. The empty paragraph
    // gets no length.
    EXPECT_EQ(Markup(simple[0]), "<P>{F5CC=10}Hello</P><CR/><P></P>");
}

// A button reference becomes the id of the Button object, although the Objects section stands
// after the text in the source. A reference to a button that does not exist keeps its text and
// loses only the button, without stopping the compile.
TEST(TypemillText, CharButtons) {
    // The two long names differ in their last character only, so comparing shortened names would
    // tie "long" to the wrong button.
    std::string objects =
        "<Objects><Button objid=\"but_1\"><JumpTo refpage=\"pg_1\" refobj=\"tb_t\"/></Button>"
        "<Button objid=\"but_12345678901234567890_A\"><JumpTo refobj=\"tb_t\"/></Button>"
        "<Button objid=\"but_12345678901234567890_B\"><JumpTo refobj=\"tb_u\"/></Button>"
        "</Objects>";
    Compiled c = Compile(
        "<Main>" +
        Page(1, Block("tb_t",
                      "<P><CharButton refobj=\"but_1\">go</CharButton>"
                      "<CharButton refobj=\"missing\">no</CharButton>"
                      "<CharButton refobj=\"but_12345678901234567890_B\">long</CharButton></P>") +
                    Block("tb_u", "")) +
        "</Main>" + StyleSection() + objects);
    ASSERT_TRUE(c.Read);
    auto buttons = c.Book.OfType(ObjButton);
    ASSERT_EQ(buttons.size(), 3u);
    uint32_t first = buttons[0]->Id, third = buttons[2]->Id;
    EXPECT_EQ(Markup(c.Book.OfType(ObjText).front()),
              "<P><CharButton " + std::to_string(first) + ">go</CharButton>no<CharButton " +
                  std::to_string(third) + ">long</CharButton></P>");
    // Names longer than 20 characters stay apart: each button jumps to its own block.
    auto blocks = c.Book.OfType(ObjBlock);
    // TagJumpTo holds the page id at byte 0 and the block id at byte 4, as WriteButtons writes
    // them.
    EXPECT_EQ(buttons[1]->Find(TagJumpTo)->U32(4), blocks[0]->Id);
    EXPECT_EQ(buttons[2]->Find(TagJumpTo)->U32(4), blocks[1]->Id);
    EXPECT_EQ(buttons[0]->Find(TagJumpTo)->U32(0), c.Book.OfType(ObjPage).front()->Id);
}

TEST(TypemillReferences, LongNamesDoNotCollide) {
    // Both block style names begin with the same 19 characters. The block uses the second one, so
    // a lookup that compared only the beginnings would find the first style and fail here.
    std::string styles = R"(<Style><PageStyle stylelabel="ps" objid="p"/>
<BlockStyle stylelabel="block_style_number_one" objid="b1"/>
<BlockStyle stylelabel="block_style_number_two" objid="b2"/>
<TextStyle stylelabel="ts" objid="t" fontsize="100"/></Style>)";
    Compiled c = Compile(
        "<Main><Page pagestyle=\"ps\" objid=\"p1\">"
        "<TextBlock textstyle=\"ts\" objid=\"a\" blockstyle=\"block_style_number_two\"></TextBlock>"
        "</Page></Main>" +
        styles);
    ASSERT_TRUE(c.Read);
    auto blockStyles = c.Book.OfType(ObjBlockStyle);
    EXPECT_EQ(c.Book.OfType(ObjBlock).front()->Find(TagLink)->U32(), blockStyles[1]->Id);
}

// Each source has one name that is missing or doubled, and must give one message that quotes this
// name, and no book.
TEST(TypemillReferences, NameThatResolvesToNothingOrTwiceStopsTheCompile) {
    // This header puts block "hb". The odd header case supplies that block so that only "hx" is
    // unresolved; the header block case leaves it out.
    const std::string header =
        "<Header objid=\"h\"><PutObj x1=\"0\" y1=\"0\" refobj=\"hb\"/></Header>";
    const std::string headerBlock = Block("hb", "");
    // what labels the case when a check fails; message is the whole line expected, not a part of
    // it.
    struct Case {
        const char* what;
        std::string source;
        std::string message;
    } cases[] = {
        {"page style",
         "<Main>" + Page(1, Block("a", "")) + "</Main>" +
             "<TextStyle stylelabel=\"ts\" objid=\"t\"/>"
             "<BlockStyle stylelabel=\"bs\" objid=\"b\"/>",
         "Page style not found: \"ps\""},
        {"block style",
         "<Main><Page pagestyle=\"ps\" objid=\"p1\"><TextBlock textstyle=\"ts\" "
         "objid=\"a\" blockstyle=\"gone\"></TextBlock></Page></Main>" +
             std::string(StyleSection()),
         "Block style not found: \"gone\""},
        {"text style",
         "<Main><Page pagestyle=\"ps\" objid=\"p1\"><TextBlock textstyle=\"gone\" "
         "objid=\"a\" blockstyle=\"bs\"></TextBlock></Page></Main>" +
             std::string(StyleSection()),
         "Block style not foundError: \"gone\""},
        {"contents page",
         "<TocLabel refobj=\"a\" refpage=\"nowhere\">x</TocLabel><Main>" + Page(1, Block("a", "")) +
             "</Main>" + StyleSection(),
         "TOC page not found: \"nowhere\""},
        {"picture stream",
         "<Main><Page pagestyle=\"ps\" objid=\"p1\"><ImageBlock objid=\"i\" "
         "blockstyle=\"bs\" refstream=\"none\"/></Page></Main>" +
             std::string(StyleSection()),
         "Block style not found: \"none\""},
        {"odd header",
         "<Main><Page pagestyle=\"ps\" objid=\"p1\" oddheader=\"hx\">" + Block("a", "") +
             "</Page></Main>" + header + headerBlock + StyleSection(),
         "Header not found: \"hx\""},
        {"header block", "<Main>" + Page(1, Block("a", "")) + "</Main>" + header + StyleSection(),
         "Header block not found: \"hb\""},
        {"object id twice",
         "<Main>" + Page(1, Block("a", "")) + Page(2, Block("a", "")) + "</Main>" + StyleSection(),
         "Object id defined twice: \"a\""},
        {"style label twice",
         "<Main>" + Page(1, Block("a", "")) + "</Main>" + StyleSection() +
             "<TextStyle stylelabel=\"ts\" objid=\"ts2\"/>",
         "Style label defined twice: \"ts\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Compiled r = Compile(c.source);
        EXPECT_FALSE(r.Result.Ok);
        EXPECT_TRUE(r.Result.Book.empty());
        // Equality, not a search: a second message that merely follows from the first error would
        // fail here.
        EXPECT_EQ(r.Result.Messages, std::vector<std::string>{c.message});
    }
}

// One page has an inline code between two blocks and the same header for odd and even pages; two
// solo pages come at the end of the source. The header's block stands outside the pages and still
// counts as a block object.
TEST(TypemillPages, InlineCodesHeadersAndSolo) {
    std::string src =
        "<Main><Page pagestyle=\"ps\" objid=\"p1\" oddheader=\"h\" evenheader=\"h\">" +
        Block("a", "") + "<BlockSpace xspace=\"10\" yspace=\"5\"/>" + Block("b", "") +
        "</Page></Main>"
        "<Header objid=\"h\"><PutObj x1=\"0\" y1=\"0\" refobj=\"hb\"/></Header>" +
        Block("hb", "<P>head</P>") + StyleSection() + "<Solo>" + Page(2, Block("c", "")) +
        Page(3, Block("d", "")) + "</Solo>";
    Compiled c = Compile(src);
    ASSERT_TRUE(c.Read);
    auto pages = c.Book.OfType(ObjPage);
    ASSERT_EQ(pages.size(), 3u);
    auto blocks = c.Book.OfType(ObjBlock);
    ASSERT_EQ(blocks.size(), 5u);  // a, b, hb, c, d
    Bytes stream;
    PutU16(stream, TagLink);
    PutU32(stream, blocks[0]->Id);
    // BlockSpace keeps its place between the two links: F547 with 10, then F546 with 5.
    for (uint8_t v : {0x47, 0xF5, 10, 0, 0x46, 0xF5, 5, 0}) stream.push_back(v);
    PutU16(stream, TagLink);
    PutU32(stream, blocks[1]->Id);
    EXPECT_EQ(pages[0]->StreamData, stream);
    auto headers = c.Book.OfType(ObjHeader);
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(pages[0]->Find(TagOddHeader)->U32(), headers[0]->Id);
    EXPECT_EQ(pages[0]->Find(TagEvenHeader)->U32(), headers[0]->Id);
    // F549 with x 0 and y 0 in two bytes each, then the block's id. Zero is a valid coordinate;
    // only a negative one leaves the object out.
    Bytes put{0x49, 0xF5, 0, 0, 0, 0};
    PutU32(put, blocks[2]->Id);
    EXPECT_EQ(headers[0]->StreamData, put);
    // The header is listed once, before the blocks; its block follows the page's.
    const auto& list = pages[0]->Find(TagObjectList)->Ids;
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), headers[0]->Id);
    // Both header tags name one object, so CollectPageObjects adds its id twice and the stamp
    // check removes the second.
    EXPECT_EQ(std::count(list.begin(), list.end(), headers[0]->Id), 1);
    // Solo pages get page trees of their own after the main tree.
    auto trees = c.Book.OfType(ObjPageTree);
    ASSERT_EQ(trees.size(), 3u);
    EXPECT_EQ(trees[0]->Find(TagPageList)->Ids, std::vector<uint32_t>{pages[0]->Id});
    EXPECT_EQ(trees[1]->Find(TagPageList)->Ids, std::vector<uint32_t>{pages[1]->Id});
    EXPECT_EQ(pages[2]->Find(TagParentPageTree)->U32(), trees[2]->Id);
    // The book attributes take the next id after the main tree and the two solo trees, hence the
    // 3.
    EXPECT_EQ(c.Book.Head.RootId, trees[0]->Id + 3);
}

// Each page stands for three objects, so 22,000 pages make 66,000.
TEST(TypemillLimits, TooManyObjectsWritesNothing) {
    std::string src = "<Main>";
    // 65486 objects at most: 22,000 pages with a block and a text each exceed it.
    for (int i = 0; i < 22000; ++i)
        src +=
            "<Page pagestyle=\"ps\" objid=\"p\"><TextBlock textstyle=\"ts\" objid=\"t\" "
            "blockstyle=\"bs\"></TextBlock>";
    src += "</Main>";
    Compiled c = Compile(src + StyleSection());
    EXPECT_FALSE(c.Result.Ok);
    EXPECT_TRUE(c.Result.Book.empty());
    // The ids "p" and "t" repeat on every page, yet the only message is about the number of
    // objects, so the limit is what ends this compile.
    ASSERT_EQ(c.Result.Messages.size(), 1u);
    EXPECT_NE(c.Result.Messages[0].find("Too many objects"), std::string::npos);
}

// Picture paths start from the folder of the source. Inside it a file is found whichever slash the
// source uses; a path that leads outside stops the compile with a message, even though the file
// exists.
TEST(TypemillFiles, OnlyFilesInsideTheSourceFolderAreRead) {
    TempDir dir;
    dir.Write("book/pics/a.gif", "GIF89a-picture");
    dir.Write("secret.txt", "private");
    // The link "up" lies in the source folder but leads to its parent, so "up/secret.txt" looks
    // like an inner path and has to be judged by where it ends.
    fs::create_directory_symlink(dir.Path(), dir.Path() / "book" / "up");
    const fs::path folder = dir.Path() / "book";
    // Only the file name varies, so the ImageStream tag stands on the same line in every source
    // built here.
    auto withStream = [](const std::string& file) {
        return "<Main>" + Page(1, Block("a", "")) + "</Main>" + StyleSection() +
               "<ImageStream objid=\"s\" encoding=\"GIF\" file=\"" + file + "\"></ImageStream>";
    };
    Compiled ok = Compile(withStream("pics/a.gif"), folder);
    ASSERT_TRUE(ok.Read);
    auto streams = ok.Book.OfType(ObjImageStream);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0]->StreamFlags, StreamGif);
    EXPECT_EQ(std::string(streams[0]->StreamData.begin(), streams[0]->StreamData.end()),
              "GIF89a-picture");
    Compiled backslash = Compile(withStream("pics\\a.gif"), folder);
    EXPECT_TRUE(backslash.Read);

    // The same outside file by five routes: a parent step, an absolute path, one step down and two
    // up, the link, and a parent step with a backslash.
    for (const std::string& bad :
         std::vector<std::string>{"../secret.txt", (dir.Path() / "secret.txt").string(),
                                  "pics/../../secret.txt", "up/secret.txt", "..\\secret.txt"}) {
        Compiled c = Compile(withStream(bad), folder);
        EXPECT_FALSE(c.Result.Ok) << bad;
        ASSERT_FALSE(c.Result.Messages.empty()) << bad;
        EXPECT_NE(c.Result.Messages[0].find("is not inside the folder of the source"),
                  std::string::npos);
    }
    // A file missing inside the folder gets a different message, with the id and line of the
    // object that names it. LineOf can use the file name "x" because the name does not move the
    // tag.
    Compiled missing = Compile(withStream("pics/none.gif"), folder);
    EXPECT_FALSE(missing.Result.Ok);
    EXPECT_EQ(
        missing.Result.Messages,
        std::vector<std::string>{"Picture File pics/none.gif not found (the ImageStream \"s\" of " +
                                 LineOf(withStream("x"), "<ImageStream") + ")"});
}

// A font that cannot be found costs a message and is left out of the book, unlike a missing
// picture, which ends the compile.
TEST(TypemillFiles, FontsAndThumbnail) {
    TempDir dir;
    dir.Write("a.ttf", std::string(3000, 'f'));
    dir.Write("cover.jpeg", "jpegbytes");
    std::string info =
        "<?xml version=\"1.0\"?><Info><BookInfo></BookInfo><DocInfo>"
        "<CThumbnail file=\"cover.jpeg\"/></DocInfo></Info>";
    // Alpha is found, Beta's file is not there, and Gamma names the same file as Alpha and adds no
    // second font object.
    std::string fonts =
        "<RegistFont fontfilename=\"a.ttf\" file=\"a.ttf\" fontname=\"Alpha\"/>"
        "<RegistFont fontfilename=\"b.ttf\" file=\"b.ttf\" fontname=\"Beta\"/>"
        "<RegistFont fontfilename=\"a.ttf\" file=\"a.ttf\" fontname=\"Gamma\"/>";
    Compiled c = Compile(
        info + "<Main>" + Page(1, Block("a", "")) + "</Main>" + StyleSection() + fonts, dir.Path());
    ASSERT_TRUE(c.Read);
    EXPECT_EQ(c.Result.Messages, std::vector<std::string>{"Font Fileb.ttf not found"});
    auto fontObjects = c.Book.OfType(ObjFont);
    ASSERT_EQ(fontObjects.size(), 1u);
    EXPECT_EQ(fontObjects[0]->StreamFlags, StreamCompressed | StreamFontFile);
    // The reader has unpacked the data, so all 3000 bytes must be back.
    EXPECT_EQ(fontObjects[0]->StreamData, Bytes(3000, 'f'));
    EXPECT_EQ(fontObjects[0]->Find(TagFontName)->Text(), u"Alpha");
    EXPECT_EQ(fontObjects[0]->Find(TagFontFileName)->Text(), u"a.ttf");
    // The root refers to the fonts that were written, and the count is exact.
    EXPECT_EQ(c.Book.Find(c.Book.Head.RootId)->Find(TagFontRef)->U32(), fontObjects[0]->Id);
    EXPECT_EQ(c.Book.Head.ObjectCount, c.Book.Objects.size());
    EXPECT_EQ(c.Book.Head.ThumbnailType, StreamJpeg);
    EXPECT_EQ(std::string(c.Book.Thumbnail.begin(), c.Book.Thumbnail.end()), "jpegbytes");
    // The nine thumbnail bytes are followed by padding, so the first object starts at a multiple
    // of 16.
    EXPECT_EQ(c.Book.Objects.front().Offset % 16, 0u);
}

// The information is cut off before its end tags. That is a read error, not a book with incomplete
// information.
TEST(TypemillFiles, SourceEndingInsideBookInformationIsAReadError) {
    Compiled c = Compile("<?xml version=\"1.0\"?><Info><BookInfo><Title>x</Title>");
    EXPECT_FALSE(c.Result.Ok);
    ASSERT_EQ(c.Result.Messages.size(), 1u);
    EXPECT_NE(c.Result.Messages[0].find("Read error"), std::string::npos);
}

TEST(TypemillProgram, UsageMissingFileAndSafeOutput) {
    TempDir dir;
    // No argument, one and three: counts on both sides of the two that are accepted.
    for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"a"},
                             std::vector<std::string>{"a", "b", "c"}}) {
        std::ostringstream out;
        EXPECT_EQ(typemill::RunTypemill(args, out), 1);
        EXPECT_EQ(out.str(), "Usage: Typemill input_file.lrs output_file.lrf\n");
    }
    std::ostringstream out;
    std::string missing = (dir.Path() / "none.lrs").string();
    // Run checks the input before anything else, so a missing source leaves no output file behind.
    EXPECT_EQ(typemill::RunTypemill({missing, (dir.Path() / "o.lrf").string()}, out), 1);
    EXPECT_EQ(out.str(), "File " + missing + " not found\n");
    EXPECT_FALSE(fs::exists(dir.Path() / "o.lrf"));

    // A failed compile leaves an earlier book as it was.
    dir.Write("old.lrf", "earlier book");
    // This source ends inside BookInfo, so the compile fails and Run returns before it reaches
    // WriteBookFile.
    dir.Write("bad.lrs", Utf16LeFile("<?xml version=\"1.0\"?><BookInfo>"));
    std::ostringstream out2;
    EXPECT_EQ(typemill::RunTypemill(
                  {(dir.Path() / "bad.lrs").string(), (dir.Path() / "old.lrf").string()}, out2),
              1);
    std::ifstream old(dir.Path() / "old.lrf");
    std::string kept((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "earlier book");
}

// IsReadableSource refuses each of these before a Compiler is made, and the message then depends
// on whether the bytes pass for 8-bit text, which the first three do not.
TEST(TypemillProgram, UnreadableSourceSaysSoAndWritesNothing) {
    TempDir dir;
    const std::string book = "<Main>" + Page(1, Block("a", "<P>x</P>")) + "</Main>";
    const std::string utf16 = Utf16LeFile(book + StyleSection());
    const std::string unreadable = "incorrect Book Header reading";
    const std::string byteText = "the source is not UTF-16 text";
    // The odd case is the complete UTF-16 book with one byte added, so its length alone makes it
    // fail.
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"empty", "", unreadable},
        {"byte-order mark only", "\xFF\xFE", unreadable},
        {"odd byte count", utf16 + "x", unreadable},
        {"UTF-8", "<?xml version=\"1.0\"?>" + book, byteText},
        {"UTF-8 with its mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>" + book, byteText},
        {"UTF-8 after a line break", "\r\n" + book, byteText},
    };
    // One path serves all cases: as none of them may write it, the book found there at the end
    // comes from the UTF-16 source.
    const fs::path output = dir.Path() / "o.lrf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("in.lrs", c.bytes);
        std::ostringstream out;
        EXPECT_EQ(typemill::RunTypemill({(dir.Path() / "in.lrs").string(), output.string()}, out),
                  1);
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
        // The first line break is also the last character, so exactly one line was printed.
        EXPECT_EQ(out.str().find('\n'), out.str().size() - 1) << "one line";
        EXPECT_FALSE(fs::exists(output));
    }
    // The same book as UTF-16 compiles.
    dir.Write("in.lrs", utf16);
    std::ostringstream out;
    EXPECT_EQ(typemill::RunTypemill({(dir.Path() / "in.lrs").string(), output.string()}, out), 0);
    EXPECT_TRUE(fs::exists(output));
}

TEST(TypemillProgram, SourceOverTheLimitIsRefusedBeforeReading) {
    TempDir dir;
    const fs::path input = dir.Path() / "huge.lrs";
    // Creates the empty file that resize_file then extends; one byte over the limit is the
    // smallest size to be refused.
    std::ofstream(input, std::ios::binary).close();
    // Sparse: the refusal must come from the size alone.
    fs::resize_file(input, winapi::MaxBookSourceBytes + 1);
    std::ostringstream out;
    EXPECT_EQ(typemill::RunTypemill({input.string(), (dir.Path() / "o.lrf").string()}, out), 1);
    EXPECT_NE(out.str().find("refused"), std::string::npos) << out.str();
    EXPECT_FALSE(fs::exists(dir.Path() / "o.lrf"));
}

// A "<" that starts no tag would take the rest of its paragraph for a tag:
// the source is refused with the line it stands on, and nothing is written.
TEST(TypemillText, ABareLessThanSignIsRefusedWithItsLine) {
    // The sign stands before a blank, directly before an end tag and before a digit.
    const char* texts[] = {"<P>a < b and the rest</P>", "<P>less<</P>", "<P>x <3 y</P>"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Compiled c = Compile("<Main>\n" + Page(1, "\n" + Block("tb_1", std::string("\n") + text)) +
                             "</Main>" + StyleSection());
        EXPECT_FALSE(c.Result.Ok);
        EXPECT_TRUE(c.Result.Book.empty());
        ASSERT_FALSE(c.Result.Messages.empty());
        // The messages are joined because the test does not fix which of them carries the line.
        std::string all;
        for (const std::string& m : c.Result.Messages) all += m + "|";
        EXPECT_NE(all.find("line 5"), std::string::npos) << all;
    }
    // Written as a reference the sign is text, and the tags around it stay.
    Compiled ok =
        Compile("<Main>" + Page(1, Block("tb_1", "<P>a &lt; b</P>")) + "</Main>" + StyleSection());
    ASSERT_TRUE(ok.Result.Ok);
}

// A block whose end tag is missing would take what follows it for its text:
// the pages after it, or the next block of its page. The source is refused
// with the block's id and line, and no book is made.
TEST(TypemillText, ABlockWithoutItsEndTagIsRefusedWithItsIdAndLine) {
    // A start tag and a paragraph without the block's end tag. "tb_2" first occurs in this tag, as
    // the page's own id is "pg_2", so LineOf gives the block's line.
    const std::string open =
        "<TextBlock textstyle=\"ts\" objid=\"tb_2\" blockstyle=\"bs\">\r\n<P>second</P>\r\n";
    // The cases differ in what follows the open block: end tags of later text blocks, that of a
    // simple block, or no further block end tag at all.
    struct Case {
        const char* what;
        std::string main;
    } cases[] = {
        {"pages follow", Page(1, Block("tb_1", "<P>first</P>")) + Page(2, open) +
                             Page(3, Block("tb_3", "<P>third</P>")) +
                             Page(4, Block("tb_4", "<P>fourth</P>"))},
        {"a block of its page follows",
         Page(1, Block("tb_1", "<P>first</P>")) + Page(2, open + Block("tb_3", "<P>third</P>"))},
        {"the last block of the book", Page(1, Block("tb_1", "<P>first</P>")) + Page(2, open)},
        {"a simple block follows", Page(1, Block("tb_1", "<P>first</P>")) + Page(2, open) +
                                       Page(3,
                                            "<SimpleTextBlock textstyle=\"ts\" objid=\"tb_3\" "
                                            "blockstyle=\"bs\"><P>x</P></SimpleTextBlock>\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string source = "<Main>\r\n" + c.main + "</Main>\r\n" + StyleSection();
        Compiled compiled = Compile(source);
        EXPECT_FALSE(compiled.Result.Ok);
        EXPECT_TRUE(compiled.Result.Book.empty());
        // One message only: the blocks after the open one must not add errors of their own.
        ASSERT_EQ(compiled.Result.Messages.size(), 1u);
        const std::string& m = compiled.Result.Messages[0];
        EXPECT_NE(m.find("\"tb_2\" of " + LineOf(source, "tb_2") + " has no end tag"),
                  std::string::npos)
            << m;
    }
    // End tags of the inline elements in the text are its own.
    Compiled ok = Compile("<Main>" + Page(1, Block("tb_1", "<P><Italic>x</Italic><CR/></P>")) +
                          "</Main>" + StyleSection());
    EXPECT_TRUE(ok.Result.Ok);
}

// Run at a console in the book's folder, the source's folder is the empty
// relative one: a missing picture there is missing, not outside the folder.
TEST(TypemillFiles, AMissingPictureBesideARelativeSourceIsNamedAsMissing) {
    TempDir dir;
    const fs::path relative = fs::relative(dir.Path(), fs::current_path());
    // The rest of the test says nothing about relative folders if this one came out absolute, so
    // it stops here.
    ASSERT_TRUE(relative.is_relative());
    dir.Write("here.gif", "GIF89a-picture");
    auto withStream = [](const std::string& file) {
        return "<Main>\n" + Page(1, Block("a", "")) + "</Main>" + StyleSection() +
               "<ImageStream objid=\"s\" encoding=\"GIF\" file=\"" + file + "\"></ImageStream>";
    };
    // A picture that exists is looked up first, which shows that the relative folder resolves at
    // all.
    Compiled found = Compile(withStream("here.gif"), relative);
    EXPECT_TRUE(found.Result.Ok);
    Compiled missing = Compile(withStream("none.gif"), relative);
    EXPECT_FALSE(missing.Result.Ok);
    ASSERT_EQ(missing.Result.Messages.size(), 1u);
    // The same wording as for an absolute folder, with the picture's path as the source gives it.
    EXPECT_EQ(missing.Result.Messages[0],
              "Picture File none.gif not found (the ImageStream \"s\" of " +
                  LineOf(withStream("x"), "<ImageStream") + ")");
}
