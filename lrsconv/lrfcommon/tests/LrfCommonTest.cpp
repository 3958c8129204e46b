/*
 * Checks the shared LRF helpers against literal byte sequences and small tables, and the book file
 * writer against a real temporary folder. Buffers are compared whole, so a changed width or byte
 * order shows up at once. The file test watches both the target's content and the number of folder
 * entries, which reveals a temporary file left behind.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "lrsconv/lrfcommon/BookFile.h"
#include "lrsconv/lrfcommon/LrfBytes.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfcommon/LrsSource.h"

using namespace lrfcommon;

// Size is the byte count for fixed operands, 0 for the forms that carry their own length or none,
// and -1 for undefined codes.
TEST(LrfTagOperands, FormsOfRepresentativeCodes) {
    struct Case {
        uint16_t code;
        OperandKind kind;
        int size;
    } cases[] = {
        {0xF500, OperandFixed, 6},    {0xF501, OperandFixed, 0},    {0xF503, OperandFixed, 4},
        {0xF511, OperandFixed, 2},    {0xF529, OperandFixed, 6},    {0xF549, OperandFixed, 8},
        {0xF573, OperandFixed, 10},   {0xF5D7, OperandFixed, 14},   {0xF50B, OperandIdList, 0},
        {0xF55C, OperandIdList, 0},   {0xF516, OperandBytes, 0},    {0xF55D, OperandBytes, 0},
        {0xF578, OperandEmpDots, 0},  {0xF5A5, OperandNone, 0},     {0xF5FE, OperandUnknown, -1},
        {0xF4FF, OperandUnknown, -1}, {0xF5FF, OperandUnknown, -1},
    };
    for (const auto& c : cases) {
        TagOperand op = TagOperandOf(c.code);
        EXPECT_EQ(op.Kind, c.kind) << std::hex << c.code;
        EXPECT_EQ(op.Size, c.size) << std::hex << c.code;
    }
}

TEST(LrfBytes, LittleEndianAndColours) {
    Bytes b;
    PutU16(b, 0xF511);
    PutU32(b, 0x01020304);
    PutU32Big(b, 0xFF000000);
    // 0xF511 comes out as 11 F5 and 0x01020304 as 04 03 02 01, while the colour keeps its high
    // byte FF in front.
    EXPECT_EQ(b, (Bytes{0x11, 0xF5, 0x04, 0x03, 0x02, 0x01, 0xFF, 0x00, 0x00, 0x00}));
    EXPECT_EQ(GetU32(b.data() + 2), 0x01020304u);
}

TEST(LrfPictureTypes, ByExtension) {
    EXPECT_EQ(PictureTypeOfExtension(".jpeg"), StreamJpeg);
    EXPECT_EQ(PictureTypeOfExtension(".JPG"), 0);
    EXPECT_EQ(PictureTypeOfExtension(".Png"), StreamPng);
    EXPECT_EQ(PictureTypeOfExtension(".gif"), StreamGif);
    EXPECT_EQ(PictureTypeOfExtension(""), 0);
}

TEST(LrfEmpDots, OneLayoutForEveryBuffer) {
    Bytes bytes;
    PutEmpDots(bytes, 0x01020304, std::u16string_view(u"Ab"), 0x25CF);
    // The 04 00 after the F516 code is the name's length in bytes, not characters: "Ab" is two
    // units of two bytes.
    EXPECT_EQ(bytes, (Bytes{0x78, 0xF5, 0x04, 0x03, 0x02, 0x01, 0x16, 0xF5, 0x04, 0x00, 'A', 0x00,
                            'b', 0x00, 0xCF, 0x25}));
    std::string text;
    // The explicit length 4 is needed because the name holds zero bytes, at which a plain C string
    // would end.
    PutEmpDots(text, 0x01020304, std::string_view("A\0b\0", 4), 0x25CF);
    EXPECT_EQ(text, std::string(bytes.begin(), bytes.end()));
}

// A book file replaces the earlier one only when committed; an uncommitted or
// failed one leaves the folder as it was.
TEST(BookFile, ReplacesOnlyWhenCommitted) {
    std::string folder = std::filesystem::temp_directory_path() / "lrfcommon-bookfile-XXXXXX";
    // mkdtemp replaces the six X characters in the string itself, so folder holds the real path
    // from here on.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    std::string target = folder + "/book.lrf";
    auto read = [&] {
        std::ifstream in(target, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto entries = [&] {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
        return n;
    };
    std::ofstream(target, std::ios::binary) << "old";
    {
        PendingBookFile pending(target);
        ASSERT_TRUE(pending.Opened());
        // Two entries: the old book and the pending file beside it. Leaving the scope uncommitted
        // must bring the count back to one.
        EXPECT_EQ(entries(), 2u);
    }
    EXPECT_EQ(read(), "old");
    EXPECT_EQ(entries(), 1u);

    EXPECT_TRUE(WriteBookFile(target, std::string("new\0book", 8)));
    EXPECT_EQ(read(), std::string("new\0book", 8));
    EXPECT_EQ(entries(), 1u);

    // The parent folder does not exist, so the file beside the target cannot be created and Commit
    // has nothing to write to.
    EXPECT_FALSE(PendingBookFile(folder + "/absent/book.lrf").Opened());
    EXPECT_FALSE(WriteBookFile(folder + "/absent/book.lrf", "x"));
    std::filesystem::remove_all(folder);
}

TEST(LrsSource, ByteTextIsToldFromUtf16) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string bytes;
        bool byteText;
    } cases[] = {
        {"UTF-8", "<?xml version=\"1.0\"?>", true},
        {"UTF-8 with its mark", "\xEF\xBB\xBF<NyraZentel>", true},
        {"UTF-8 after white space", "\r\n\t <Main>", true},
        {"UTF-16LE", "<\0?\0x\0"s, false},
        {"UTF-16LE with its mark", "\xFF\xFE<\0?\0"s, false},
        {"UTF-16LE after a line break", "\r\0\n\0<\0"s, false},
        {"empty", "", false},
        {"a lone sign", "<", false},
        {"no tag", "plain text", false},
    };
    // In the line-break case the search stops at the zero byte after the carriage return, since
    // zero is not white space; that is why UTF-16LE input is refused there.
    for (const Case& c : cases) EXPECT_EQ(IsByteTextSource(c.bytes), c.byteText) << c.what;
}
