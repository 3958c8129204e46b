/*
 * Checks the conversions between single-byte code pages, UTF-8 and UTF-16, the tests that guess a
 * text's encoding, and the numeric references that stand for characters a page lacks. Most
 * converters change their argument in place, so the tests load a string, convert it and compare
 * its bytes. Hex makes byte strings readable in failures, and Utf16 builds the two-byte input. The
 * fixture puts the library state and the settings back on defaults around each test, because some
 * conversions depend on them.
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CodePageConversions.h"
#include "textlib/TextLibState.h"

using namespace textlib;

namespace {

// The cast to unsigned char matters: where char is signed, a byte such as 0xD0 is negative and its
// shifted value would index before the digits. With the cast, 0xD0 gives 13 and 0, so "D0".
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// Writes the low byte first and adds no byte order mark, so callers prepend "\xFF\xFE" where they
// want one. The letter U+042F becomes the bytes 2F 04.
std::string Utf16(std::u16string_view units) {
    std::string out;
    for (char16_t u : units) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

class CodePageConversions : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetTextLib();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
    }
    // Repeats the set-up so that a changed value, such as OwnDocumentCharset, does not reach tests
    // outside this fixture.
    void TearDown() override {
        ResetTextLib();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
    }
};

}  // namespace

TEST_F(CodePageConversions, Cp1251ToUtf8Table) {
    const auto& table = Cp1251ToUtf8Table();
    ASSERT_EQ(table.size(), 256u);
    // The index is the 1251 byte and the entry its UTF-8 bytes: 192 is U+0410, hence D0 90. Byte
    // 152 has no letter in 1251 and maps to U+0098, so it still has an entry.
    struct Case {
        int byte;
        const char* hex;
    } cases[] = {{192, "D0 90"},    {255, "D1 8F"},    {168, "D0 81"},
                 {185, "E2 84 96"}, {136, "E2 82 AC"}, {152, "C2 98"},
                 {65, "41"},        {160, "C2 A0"},    {133, "E2 80 A6"}};
    for (const auto& c : cases) EXPECT_EQ(Hex(table[c.byte]), c.hex) << c.byte;
}

TEST_F(CodePageConversions, IsUtf8TextValidatesTheSequences) {
    const std::string russianUtf8 = "Привет, мир! Съешь же ещё этих мягких французских булок.";
    struct Case {
        std::string text;
        bool utf8;
    } cases[] = {
        {core::AnsiText(russianUtf8), false},
        {russianUtf8, true},
        {russianUtf8 + " \xE2\x89\x88",
         true},                              // a character 1251 lacks does not make it less UTF-8
        {"Caf\xC3\xA9 cr\xC3\xA8me", true},  // Western letters only
        {"plain ASCII text", false},
        {"", false},
        {"\xD0", false},            // one 1251 letter
        {"\xD0\x9F\xD1", true},     // cut off in the middle of a letter at the end
        {"\xD0\x9F\xD1 x", false},  // broken inside the text
        {"\xC0\x80 overlong", false},
        {"\xED\xA0\x80 surrogate", false},
    };
    // ASCII and empty text answer false: the function asks whether there is evidence of UTF-8, not
    // whether the bytes would decode. A sequence cut off at the very end is accepted, as happens
    // when only the start of a text is read.
    for (const auto& c : cases) EXPECT_EQ(IsUtf8Text(c.text), c.utf8) << Hex(c.text);

    // A long UTF-8 book with one damaged byte is still UTF-8.
    std::string book;
    for (int i = 0; i < 20; ++i) book += russianUtf8;
    // Byte 10 is the first byte of the sixth letter, so its second byte is left orphaned too. The
    // many valid sequences around it outweigh the damage, unlike in the short broken case above.
    book[10] = '\xFF';
    EXPECT_TRUE(IsUtf8Text(book));
}

TEST_F(CodePageConversions, StatisticalUtf16Test) {
    const std::string english = Utf16(u"The quick brown fox jumps over the lazy dog.");
    const std::string russian = Utf16(u"Съешь же ещё этих мягких французских булок, да выпей чаю.");
    EXPECT_TRUE(IsUnicodeText(english));
    EXPECT_TRUE(IsUnicodeText(russian));
    // The byte order mark alone is enough, with no text after it.
    EXPECT_TRUE(IsUnicodeText("\xFF\xFE"));
    EXPECT_FALSE(IsUnicodeText("The quick brown fox jumps over the lazy dog.\r\n"));
    EXPECT_FALSE(IsUnicodeText(core::AnsiText("Съешь же ещё этих мягких французских булок.")));
    EXPECT_FALSE(IsUnicodeText("Съешь же ещё этих мягких французских булок."));
    EXPECT_FALSE(IsUnicodeText(""));
    // Eight zero bytes are four valid units, yet they are not taken for text.
    EXPECT_FALSE(IsUnicodeText(std::string(8, '\0')));
}

TEST_F(CodePageConversions, Utf16BothWays) {
    std::string text = "\xFF\xFE" + Utf16(u"Я\uFEFFA");
    EXPECT_TRUE(Utf16ToCodePage(text, 1251));
    // Only the leading mark goes; a later one is data, which 1251 lacks.
    EXPECT_EQ(text, "\xDF&#65279;A");

    // Five bytes hold two units and a half; the lone last byte is dropped.
    std::string odd = Utf16(u"AB") + "C";
    Utf16ToCodePage(odd, 1252);
    EXPECT_EQ(odd, "AB");

    std::string utf8Target = Utf16(u"Жё");
    Utf16ToCodePage(utf8Target, 65001);
    EXPECT_EQ(utf8Target, "Жё");  // all of it, not cut to the unit count

    const std::string ansi = core::AnsiText("Яa");
    // The last argument decides whether the byte order mark is written in front.
    EXPECT_EQ(CodePageToUtf16(ansi, 1251, true), "\xFF\xFE" + Utf16(u"Яa"));
    EXPECT_EQ(CodePageToUtf16(ansi, 1251, false), Utf16(u"Яa"));
}

TEST_F(CodePageConversions, Utf8AndSingleByteRoundTrip) {
    for (int codePage : {1250, 1251, 1252}) {
        std::string all;
        // Starts at 1 because Utf8ToCodePage drops zero bytes, as withNul shows below. Bytes
        // without a letter in the page must survive the round trip as well.
        for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
        std::string text = all;
        CodePageToUtf8(text, codePage);
        EXPECT_TRUE(IsUtf8Text(text));
        Utf8ToCodePage(text, codePage);
        EXPECT_TRUE(text == all) << codePage;
    }
    // The explicit length keeps the zero byte inside the string; without it the constructor would
    // stop after "a".
    std::string withNul("a\0\xC3\xA9", 4);
    Utf8ToCodePage(withNul, 1252);
    EXPECT_EQ(withNul, "a\xE9");
    std::string bom = "\xEF\xBB\xBF\xD0\xAF";
    Utf8ToCodePage(bom, 1251);
    EXPECT_EQ(bom, "\xDF");
    // A letter or sign the page lacks is kept as its reference; a broken
    // sequence is no character.
    std::string lacking = "\xE2\x89\x88 medi\xC3\xA6val \xFF";
    Utf8ToCodePage(lacking, 1251);
    EXPECT_EQ(lacking, "&#8776; medi&#230;val ?");
}

TEST_F(CodePageConversions, CodePageToCp1251AndInstalledPages) {
    for (int codePage : {1250, 1251, 1252, 866, 20866, 28595, 10007, 65001})
        EXPECT_TRUE(IsCodePageInstalled(codePage)) << codePage;
    EXPECT_FALSE(IsCodePageInstalled(12345));
    std::string text = "abc";
    // An unknown page is reported by the result, and the text stays as it was.
    EXPECT_FALSE(CodePageToCp1251(text, 12345));
    EXPECT_EQ(text, "abc");
    std::string koi = "\xE1\xC2";  // KOI8-R "Аб"
    EXPECT_TRUE(CodePageToCp1251(koi, 20866));
    EXPECT_EQ(koi, core::AnsiText("Аб"));
}

TEST_F(CodePageConversions, UnicodeToNumericEntities) {
    EXPECT_EQ(UnicodeToNumericEntities("A\xC3\xA9\xD0\x90\xE2\x82\xAC\xEF\xBB\xBF"),
              "A&#233;&#1040;&#8364;&#65279;");
    // U+0080 comes back as the single byte 0x80, not as a reference.
    EXPECT_EQ(UnicodeToNumericEntities("\xC2\x80"), "\x80");
    // A character above U+FFFF gives one reference with its full code point, not two for a
    // surrogate pair.
    EXPECT_EQ(UnicodeToNumericEntities("\xF0\x9F\x98\x80"), "&#128512;");
}

TEST_F(CodePageConversions, UnicodeTextsToCodePageBytes) {
    // The editor document in the system code page: the text becomes ANSI.
    std::string title = "Жизнь";
    // The expected bytes are ANSI although 1252 is passed: with the charset on its default, the
    // argument does not decide. Setting OwnDocumentCharset below changes that.
    EncodeTextForCodePage(title, 1252);
    EXPECT_EQ(title, core::AnsiText("Жизнь"));
    // A Western document: the text becomes Windows-1252.
    TextLib().OwnDocumentCharset = "Windows-1252";
    std::string cafe = "caf\xC3\xA9";
    EncodeTextForCodePage(cafe, 1252);
    EXPECT_EQ(cafe, "caf\xE9");

    // The 9 is a marker: empty input returns false and leaves the vector alone, while a successful
    // call replaces the contents instead of appending.
    std::vector<uint8_t> bytes{9};
    EXPECT_FALSE(StringToCodePageBytes("", 1251, bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{9});
    EXPECT_TRUE(StringToCodePageBytes("Я", 1251, bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{0xDF});

    std::string value = "Ж";
    // Page 12345 is unknown, so the value must stay in UTF-8 for the next call to convert.
    UnicodeToCodePageChars(value, 12345, false, true);
    EXPECT_EQ(value, "Ж");
    UnicodeToCodePageChars(value, 1251, true, false);
    EXPECT_EQ(value, "\xC6");
}

TEST_F(CodePageConversions, HasNumericEntities) {
    EXPECT_TRUE(HasNumericEntities("a&#1040;"));
    // One decimal digit after "&#" is enough, with no semicolon needed; hexadecimal references do
    // not count.
    EXPECT_TRUE(HasNumericEntities("&#0"));
    EXPECT_FALSE(HasNumericEntities("&#x410;"));
    EXPECT_FALSE(HasNumericEntities("&amp; &#"));
}

TEST_F(CodePageConversions, WriteUtf8Bom) {
    core::TempProgramFolder folder;
    const std::string path = folder / "book.txt";
    // A missing file gives false and must not be created by the attempt.
    EXPECT_FALSE(WriteUtf8Bom(path));
    EXPECT_FALSE(core::FileExists(path));
    ASSERT_TRUE(core::WriteWholeFile(path, "AB"));
    EXPECT_TRUE(WriteUtf8Bom(path));
    EXPECT_EQ(Hex(core::ReadWholeFile(path)), "EF BB BF 41 42");
    // The call does not look for an existing mark, so a second one adds three more bytes. A caller
    // that wants one mark has to call it once.
    EXPECT_TRUE(WriteUtf8Bom(path));
    EXPECT_EQ(Hex(core::ReadWholeFile(path)), "EF BB BF EF BB BF 41 42");
}
