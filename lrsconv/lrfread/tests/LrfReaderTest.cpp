/*
 * Builds small LRF books in memory and checks what the reader makes of them: the content of a
 * sound book, the refusal of damaged ones, and text streams and UTF conversion by themselves.
 * SmallBook writes the file field by field and keeps the offsets of its object table and text
 * object. The damage cases use these offsets to overwrite one field in a copy, so a change to the
 * layout written there must be followed in their numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "lrsconv/lrfcommon/LrfBytes.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "platform/zlib/Zlib.h"

using namespace lrfread;
using namespace lrfcommon;

namespace {

// Uses EXPECT and not ASSERT, because a fatal assertion can't stand in a function that returns a
// value.
Bytes Packed(const Bytes& plain) {
    Bytes packed;
    EXPECT_TRUE(zlib::Compress(zlib::AsView(plain), packed));
    return packed;
}

// One whole paragraph: the start tag with its four-byte operand, the characters as UTF-16, the end
// tag. "text" gives 6 + 8 + 2 = 16 bytes.
Bytes TextStream(std::u16string_view text) {
    Bytes s;
    PutU16(s, TagParagraphStart);
    PutU32(s, 0);
    PutUtf16(s, text);
    PutU16(s, TagParagraphEnd);
    return s;
}

// A book of one text object (id 50) and one contents object (id 51), laid
// out as a writer would.
struct SmallBook {
    Bytes File;
    // Offsets within File of the object table and of the start tag of object 50; the damage cases
    // count from them.
    size_t TableAt = 0, TextAt = 0;

    explicit SmallBook(std::u16string_view text) {
        // The header is laid down as zeros first, since some of its fields are known only once the
        // parts behind it are in place; they are patched in later.
        File.assign(HeaderSize, 0);
        const char magic[8] = {'L', 0, 'R', 0, 'F', 0, 0, 0};
        std::copy(magic, magic + 8, File.begin());
        SetU16(File, hdr::Version, LrfVersion);
        Bytes info;
        PutU16(info, 0xFEFF);
        PutUtf16(info, u"<Info/>");
        Bytes packedInfo = Packed(info);
        // The stated length is the packed size plus four. The plain length below counts the
        // byte-order mark too: 2 + 7 * 2 = 16 bytes.
        SetU16(File, hdr::DocInfoLength, static_cast<uint16_t>(packedInfo.size() + 4));
        SetU32(File, hdr::DocInfoPlainLength, static_cast<uint32_t>(info.size()));
        PutBytes(File, packedInfo);

        Bytes plain = TextStream(text);
        // A compressed stream begins with its plain length in four unpacked bytes, and the zlib
        // data follows. The stream size tag counts both.
        Bytes data;
        PutU32(data, static_cast<uint32_t>(plain.size()));
        PutBytes(data, Packed(plain));
        Bytes obj;
        PutU16(obj, TagObjectStart);
        PutU32(obj, 50);
        PutU16(obj, ObjText);
        PutU16(obj, TagLink);
        PutU32(obj, 60);
        PutU16(obj, TagStreamFlags);
        PutU16(obj, StreamCompressed);
        PutU16(obj, TagStreamSize);
        PutU32(obj, static_cast<uint32_t>(data.size()));
        PutU16(obj, TagStreamStart);
        PutBytes(obj, data);
        PutU16(obj, TagStreamEnd);
        PutU16(obj, TagObjectEnd);

        // One entry: the count, the entry's offset counted from the first entry, page id, object
        // id, label length in bytes (two characters, so 4) and the label.
        Bytes toc;
        PutU32(toc, 1);
        PutU32(toc, 0);
        PutU32(toc, 70);
        PutU32(toc, 50);
        PutU16(toc, 4);
        PutUtf16(toc, u"Го");
        Bytes obj2;
        PutU16(obj2, TagObjectStart);
        PutU32(obj2, 51);
        PutU16(obj2, ObjContents);
        PutU16(obj2, TagStreamFlags);
        PutU16(obj2, StreamContents);
        PutU16(obj2, TagStreamSize);
        PutU32(obj2, static_cast<uint32_t>(toc.size()));
        PutU16(obj2, TagStreamStart);
        PutBytes(obj2, toc);
        PutU16(obj2, TagStreamEnd);
        PutU16(obj2, TagObjectEnd);

        TextAt = File.size();
        PutBytes(File, obj);
        size_t tocAt = File.size();
        PutBytes(File, obj2);
        while (File.size() % 16) File.push_back(0);
        TableAt = File.size();
        // A table row is four 32-bit values: id, offset, length and zero. The length of the first
        // row therefore stands at TableAt + 8.
        for (auto [id, at, len] :
             {std::tuple{50u, TextAt, obj.size()}, {51u, tocAt, obj2.size()}}) {
            PutU32(File, id);
            PutU32(File, static_cast<uint32_t>(at));
            PutU32(File, static_cast<uint32_t>(len));
            PutU32(File, 0);
        }
        SetU64(File, hdr::ObjectCount, 2);
        SetU64(File, hdr::ObjectTableOffset, TableAt);
    }
};

}  // namespace

TEST(LrfReader, ReadsObjectsTextAndContents) {
    // Latin and Cyrillic letters together, so that one-byte and two-byte UTF-8 forms are both
    // checked in the markup.
    SmallBook sb(u"Ab Жд");
    Book book;
    std::string error;
    ASSERT_TRUE(ReadBook(sb.File, book, error)) << error;
    EXPECT_EQ(book.Head.Version, LrfVersion);
    EXPECT_TRUE(book.DocumentInfoHasBom);
    EXPECT_EQ(book.DocumentInfo, u"<Info/>");
    ASSERT_EQ(book.Objects.size(), 2u);
    const Object* text = book.Find(50);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Type, ObjText);
    ASSERT_NE(text->Find(TagLink), nullptr);
    EXPECT_EQ(text->Find(TagLink)->U32(), 60u);
    std::vector<TextItem> items;
    ASSERT_TRUE(DecodeTextStream(text->StreamData, items, error)) << error;
    EXPECT_EQ(TextMarkup(items), "<P>Ab Жд</P>");
    // The line feed comes from the paragraph end tag; the text itself has none.
    EXPECT_EQ(TextPlain(items), u"Ab Жд\n");

    std::vector<ContentsEntry> toc;
    ASSERT_TRUE(DecodeContents(book.Find(51)->StreamData, toc, error)) << error;
    ASSERT_EQ(toc.size(), 1u);
    EXPECT_EQ(toc[0].PageId, 70u);
    EXPECT_EQ(toc[0].ObjectId, 50u);
    EXPECT_EQ(toc[0].Label, u"Го");
}

TEST(LrfReader, TextStreamTagsBetweenCharacters) {
    Bytes s;
    PutU16(s, TagParagraphStart);
    PutU32(s, 0);
    PutU16(s, TagFontWeight);
    PutU16(s, 800);
    PutUtf16(s, u"x<");
    PutU16(s, TagLineBreak);
    PutU16(s, TagCharButtonStart);
    PutU32(s, 77);
    PutUtf16(s, u"y");
    PutU16(s, TagCharButtonEnd);
    PutU16(s, TagParagraphEnd);
    std::vector<TextItem> items;
    std::string error;
    ASSERT_TRUE(DecodeTextStream(s, items, error)) << error;
    EXPECT_EQ(TextMarkup(items), "<P>{F515=800}x&lt;<CR/><CharButton 77>y</CharButton></P>");
    // A tag whose operand is cut off is an error, not a read past the end.
    s.resize(s.size() - 9);
    // The nine bytes cut off are the two end tags, the letter y and three of the four operand
    // bytes of the button tag, so a single byte of its id is left.
    items.clear();
    EXPECT_FALSE(DecodeTextStream(s, items, error));
}

TEST(LrfReader, RefusesDamagedBooks) {
    SmallBook sb(u"text");
    struct Case {
        const char* what;
        // Changes the bytes of a sound book in one place. Within object 50 the stream size stands
        // at offset 20 (8 bytes of object start, 6 of link, 4 of flags, 2 of tag code) and the
        // stated plain length at 26.
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"short file", [](Bytes& f) { f.resize(40); }},
        {"no signature", [](Bytes& f) { f[0] = 'X'; }},
        {"table beyond the end",
         [&](Bytes& f) { SetU64(f, hdr::ObjectTableOffset, f.size() + 16); }},
        {"huge object count", [](Bytes& f) { SetU64(f, hdr::ObjectCount, 1ull << 40); }},
        {"object length beyond the end", [&](Bytes& f) { SetU32(f, sb.TableAt + 8, 0x7FFFFFFF); }},
        {"wrong id in table", [&](Bytes& f) { SetU32(f, sb.TableAt, 99); }},
        {"stream size beyond the object", [&](Bytes& f) { SetU32(f, sb.TextAt + 20, 0xFFFFFF); }},
        {"huge stated text length", [&](Bytes& f) { SetU32(f, sb.TextAt + 26, 0xFFFFFFF0); }},
        {"doc info length beyond the end", [](Bytes& f) { SetU16(f, hdr::DocInfoLength, 0xFFFF); }},
        {"thumbnail beyond the end", [](Bytes& f) { SetU32(f, hdr::ThumbnailLength, 0xFFFFFF); }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the damage of one from hiding what the next is meant to
        // show.
        Bytes f = sb.File;
        c.damage(f);
        Book book;
        std::string error;
        EXPECT_FALSE(ReadBook(f, book, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(LrfReader, Utf8Utf16RoundTrip) {
    // The last character lies beyond U+FFFF, so it takes a surrogate pair in UTF-16 and four bytes
    // in UTF-8.
    std::u16string s = u"Ab Жд \U0001F600";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(s)), s);
}
