/*
 * Checks the bytes that the object builders write. Most tests set attributes on a builder, wrap
 * the written object in a small LRF file through Decoded and look at the tags or stream that the
 * test reader finds; where the exact layout matters, the bytes are compared as hex text. The
 * builders share the global State(), which the fixture resets around each test, so a test that
 * needs a source folder must set it itself.
 */
#include <gtest/gtest.h>

#include <random>

#include "TestSupport.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/sourcepress/Builders.h"
#include "lrsconv/sourcepress/Common.h"

using namespace lrfcommon;

using namespace sourcepress;

namespace {

class Objects : public ::testing::Test {
  protected:
    void SetUp() override { ResetState(); }
    // Resetting here as well keeps a source folder set by one test from reaching later tests that
    // don't use this fixture.
    void TearDown() override { ResetState(); }
};

std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    // The bytes are taken as unsigned, since a negative char would be widened and FF would print
    // as more than two digits.
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        out += buf;
    }
    return out;
}

sptest::LrfObject Decoded(const std::string& bytes) {
    // One object inside a minimal file frame, read back by the test reader.
    std::string file(88, '\0');
    // The length is given because the signature contains zero bytes, at which a plain literal
    // would end.
    file.replace(0, 8, std::string("L\0R\0F\0\0\0", 8));
    lrfcommon::SetU32(file, 16, 1);
    // The object table starts right after the 88 header bytes and has one entry of 16 bytes: id,
    // offset, size and a zero. The object therefore begins at 88 + 16 = 104.
    lrfcommon::SetU32(file, 24, 88);
    // The id follows the two-byte code of the object's first tag: in 00F5 3C000000 it is 60.
    lrfcommon::PutU32(file, lrfcommon::GetU32(bytes, 2));
    lrfcommon::PutU32(file, 104);
    lrfcommon::PutU32(file, static_cast<uint32_t>(bytes.size()));
    lrfcommon::PutU32(file, 0);
    file += bytes;
    sptest::LrfBook book = sptest::DecodeLrf(file);
    EXPECT_TRUE(book.Ok) << book.Error;
    // EXPECT_TRUE doesn't stop the test, so a book without objects must not be dereferenced here.
    return book.Objects.empty() ? sptest::LrfObject{} : book.Objects.begin()->second;
}

}  // namespace

TEST_F(Objects, StreamsLongerThan1024BytesAreCompressedWhenThatHelps) {
    // 1024 bytes is the longest stream that is left as it is, even when it would compress well;
    // one byte more is compressed.
    ObjectBuilder exact(ObjText, 60, nullptr, nullptr);
    exact.AddStreamChunk(std::string(1024, 'a'));
    sptest::LrfObject a = Decoded(exact.Write());
    EXPECT_EQ(a.StreamFlags, 0);
    EXPECT_EQ(a.RawStream, std::string(1024, 'a'));

    ObjectBuilder longer(ObjText, 61, nullptr, nullptr);
    longer.AddStreamChunk(std::string(1025, 'a'));
    sptest::LrfObject b = Decoded(longer.Write());
    EXPECT_EQ(b.StreamFlags, 0x100);
    // A compressed stream starts with its unpacked length in four bytes, and the packed data
    // follows.
    EXPECT_EQ(lrfcommon::GetU32(b.RawStream, 0), 1025u);
    EXPECT_LT(b.RawStream.size(), 1025u);
    EXPECT_EQ(b.Stream, std::string(1025, 'a'));

    // Random bytes don't get smaller, so this stream stays raw despite its 4000 bytes. The fixed
    // seed gives the same bytes in every run.
    std::mt19937 gen(7);
    std::string noise(4000, '\0');
    for (char& c : noise) c = static_cast<char>(gen());
    ObjectBuilder random(ObjText, 62, nullptr, nullptr);
    random.AddStreamChunk(noise);
    sptest::LrfObject c = Decoded(random.Write());
    EXPECT_EQ(c.StreamFlags, 0);
    EXPECT_EQ(c.RawStream, noise);
}

TEST_F(Objects, TagEncodingRules) {
    TextAttrBuilder style(ObjTextStyle, 60, nullptr, &tables::TextStyle);
    style.SetAttribute("textlinewidth", "25");
    style.SetAttribute("fontwidth", "-10");
    style.SetAttribute("fontsize", "abc");
    style.SetAttribute("fontweight", "");
    style.SetAttribute("unknown", "5");
    // The first row is the object start with id 60 and its type, the last one the object end. In
    // between, textlinewidth 25 comes out as 5, -10 as the two's complement F6FF, and the
    // unreadable fontsize as 0. The empty fontweight and the unknown name write nothing.
    EXPECT_EQ(Hex(style.Write()),
              "00F53C0000000B00"
              "F1F50500"
              "12F5F6FF"
              "11F50000"
              "01F5");

    ObjectBuilder order(ObjPage, 61, nullptr, &tables::Page);
    order.SetAttribute("topmargin", "1");
    order.AddTag({0xF57C, "x", VkRaw}, std::string("\x01\x00\x00\x00", 4), true);
    order.AddTag({0xF50B, "y", VkRaw}, std::string("\x02\x00\x00\x00", 4), true);
    // The two tags added with true stand in front of topmargin although they were added after it,
    // and the later of them comes first. The raw value of F50B gains a count of 1, as it is an id
    // list.
    EXPECT_EQ(Hex(order.Write()),
              "00F53D0000000200"
              "0BF5010002000000"
              "7CF501000000"
              "21F50100"
              "01F5");

    // With type 0 and id 0 there is no object start or end around the tags.
    // TextBuilder::ParseContent relies on this, and on the empty result below when nothing was
    // set.
    TextAttrBuilder scratch(0, 0, nullptr, &tables::Inline);
    scratch.AddTag({0xF5A5, "k4", VkNone}, "", false);
    scratch.SetAttribute("BeginParagraph", "");
    EXPECT_EQ(Hex(scratch.Write()), "A1F500000000");
    EXPECT_EQ(Hex(TextAttrBuilder(0, 0, nullptr, &tables::Inline).Write()), "");
}

// A colour given as 0 is written as four zero bytes and isn't mistaken for a missing one, which
// would give FF 00 00 00. The hex colour keeps its digits in reading order, 11 22 33 44, with the
// highest byte first.
TEST_F(Objects, BlocksCarryAWhiteBackgroundUnlessTheyGiveOne) {
    BlockBuilder plain(ObjBlockStyle, 60, nullptr);
    EXPECT_EQ(Decoded(plain.Write()).Find(0xF534)->Operand, std::string("\xFF\x00\x00\x00", 4));
    BlockBuilder black(ObjBlockStyle, 61, nullptr);
    black.SetAttribute("bgcolor", "0");
    EXPECT_EQ(Decoded(black.Write()).Find(0xF534)->Operand, std::string(4, '\0'));
    BlockBuilder hex(ObjBlockStyle, 62, nullptr);
    hex.SetAttribute("bgcolor", "0x11223344");
    EXPECT_EQ(Decoded(hex.Write()).Find(0xF534)->Operand, "\x11\x22\x33\x44");
}

TEST_F(Objects, EnumeratedValues) {
    struct Case {
        uint16_t Type;
        const char* Name;
        const char* Value;
        uint16_t Code;
        std::string Operand;
    };
    // The same word can encode differently by object type: scale is 1 on a page and 0 on a page
    // style. A value outside the known words, such as TbR1 with a digit at the end, gives 0 and no
    // error.
    const Case cases[] = {
        {ObjPage, "bgimagemode", "scale", 0xF529, std::string("\x01\x00\x00\x00\x00\x00", 6)},
        {ObjPageStyle, "bgimagemode", "scale", 0xF529, std::string("\x00\x00\x00\x00\x00\x00", 6)},
        {ObjPageStyle, "layout", "TbRl", 0xF535, std::string("\x41\x00", 2)},
        {ObjPageStyle, "layout", "lrtb", 0xF535, std::string("\x34\x00", 2)},
        {ObjPageStyle, "layout", "TbR1", 0xF535, std::string("\x00\x00", 2)},
        {ObjPageStyle, "setemptyview", "show", 0xF52A, std::string("\x01\x00", 2)},
        {ObjPageStyle, "setemptyview", "empty", 0xF52A, std::string("\x00\x00", 2)},
        {ObjBlockStyle, "blockrule", "block-fixed", 0xF533, std::string("\x44\x00", 2)},
        {ObjBlockStyle, "layout", "TbRl", 0xF535, std::string("\x41\x00", 2)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ObjectBuilder> o;
        if (c.Type == ObjBlockStyle)
            o = std::make_unique<BlockBuilder>(c.Type, 60, nullptr);
        else
            o = std::make_unique<PageBuilder>(c.Type, 60, nullptr);
        o->SetAttribute(c.Name, c.Value);
        sptest::LrfObject d = Decoded(o->Write());
        const sptest::LrfTag* tag = d.Find(c.Code);
        // The tag is dereferenced next, so a missing one has to end the test here.
        ASSERT_NE(tag, nullptr) << c.Name << " " << c.Value;
        EXPECT_EQ(tag->Operand, c.Operand) << c.Name << " " << c.Value;
    }
}

TEST_F(Objects, RubyWordAndEmphasisDots) {
    TextAttrBuilder both(ObjBookAttributes, 60, nullptr, &tables::Book);
    both.SetAttribute("rubyalign", "center");
    both.SetAttribute("rubyadjust", "line-edge");
    both.SetAttribute("empdotscode", "25CF");
    both.SetAttribute("empdotsfontname", "F");
    both.SetAttribute("refempdotsfont", "9");
    sptest::LrfObject d = Decoded(both.Write());
    ASSERT_NE(d.Find(0xF575), nullptr);
    // Both ruby attributes share the one word of F575: center with line-edge gives 0x12, while
    // start alone gives 0x01 below.
    EXPECT_EQ(lrfcommon::GetU16(d.Find(0xF575)->Operand, 0), 0x12);
    ASSERT_NE(d.Find(0xF578), nullptr);
    // The operand holds the font reference 9, then a nested F516 tag with a length of two bytes
    // and the name F in UTF-16, and last the dot character 25CF with its low byte first.
    EXPECT_EQ(Hex(d.Find(0xF578)->Operand),
              "09000000"
              "16F50200"
              "4600"
              "CF25");

    TextAttrBuilder start(ObjTextStyle, 61, nullptr, &tables::TextStyle);
    start.SetAttribute("rubyalign", "start");
    EXPECT_EQ(lrfcommon::GetU16(Decoded(start.Write()).Find(0xF575)->Operand, 0), 0x01);
}

TEST_F(Objects, ImagesAndImageStreams) {
    sptest::TempFolder folder;
    sptest::WriteBytes(folder.File("a.gif"), "GIF89a");
    State().SourceFolder = folder.Path();

    ImageStreamBuilder gif(ObjImageStream, 60);
    gif.SetAttribute("encoding", "gif");
    gif.SetAttribute("file", "a.gif");
    sptest::LrfObject g = Decoded(gif.Write());
    EXPECT_EQ(g.StreamFlags, 0x14);
    EXPECT_EQ(g.Stream, "GIF89a");

    // The same file gives no flags under TIFF, so they follow the encoding attribute and not the
    // file's content.
    ImageStreamBuilder tiff(ObjImageStream, 61);
    tiff.SetAttribute("encoding", "TIFF");
    tiff.SetAttribute("file", "a.gif");
    EXPECT_EQ(Decoded(tiff.Write()).StreamFlags, 0);

    // An image without attributes still carries both of its tags, with zero-filled operands of
    // eight and four bytes.
    ImageBuilder bare(62);
    sptest::LrfObject i = Decoded(bare.Write());
    ASSERT_NE(i.Find(0xF54A), nullptr);
    EXPECT_EQ(i.Find(0xF54A)->Operand, std::string(8, '\0'));
    EXPECT_EQ(i.Find(0xF54B)->Operand, std::string(4, '\0'));
}

TEST_F(Objects, StreamFilesAreReadOnlyInsideTheSourceFolder) {
    sptest::TempFolder outer;
    std::filesystem::create_directories(outer.File("book/pics"));
    sptest::WriteBytes(outer.File("secret.png"), "secret");
    sptest::WriteBytes(outer.File("book/pics/p.png"), "inside");
    // The source folder is book, so secret.png lies one level above it. Names inside are accepted
    // with either kind of slash; refused are names that climb out, also by way of a subfolder, an
    // absolute path, a folder and the empty name.
    State().SourceFolder = outer.File("book");
    std::string bytes;
    EXPECT_TRUE(ReadReferencedFile("pics/p.png", bytes));
    EXPECT_EQ(bytes, "inside");
    EXPECT_TRUE(ReadReferencedFile("pics\\p.png", bytes));
    for (const std::string& name :
         {std::string("../secret.png"), std::string("pics/../../secret.png"),
          outer.File("secret.png").string(), std::string("pics"), std::string("")})
        EXPECT_FALSE(ReadReferencedFile(name, bytes)) << name;

    ImageStreamBuilder outside(ObjImageStream, 60);
    try {
        // The file is read when the attribute is set, so the error comes here and not from Write.
        // It arrives as an exception, which lets the test compare the message.
        outside.SetAttribute("file", "../secret.png");
        FAIL();
    } catch (const FatalErrorSignal& e) {
        EXPECT_EQ(e.Message, "Can't open refered stream file: ../secret.png");
    }
}
