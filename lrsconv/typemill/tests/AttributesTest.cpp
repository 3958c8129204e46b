/*
 * Checks how the attributes of a tag become LRF bytes and how their values are read. The first
 * test runs a table of tags through EncodeAttributes and compares both bytes and messages; the
 * others call the smaller functions for inline codes, attribute lookup, character references and
 * numbers directly. Tags are passed without their closing bracket, and no state is shared between
 * tests.
 */
#include <gtest/gtest.h>

#include "lrsconv/typemill/Attributes.h"

using namespace typemill;
using lrfcommon::Bytes;

namespace {

// One tag with the bytes and messages it must give; empty Messages means that nothing may be
// reported.
struct EncodeCase {
    int Table;
    const char16_t* Tag;
    Bytes Expected;
    std::vector<std::string> Messages;
};

}  // namespace

TEST(TypemillAttributes, EncodesTagsAndReportsBadValues) {
    // Numbers go low byte first, so tag F511 with 100 is 11 F5 64 00 and -10 becomes F6 FF, while
    // colours go highest byte first. The table matters too: bgimagemode "fix" gives 0 for a page
    // and 1 for a block. A wrong rubyalign leaves its tag without bytes, even for the fontsize
    // beside it, whereas a wrong fontsize drops only itself. rubyalign without rubyadjust gives
    // neither bytes nor a message.
    const EncodeCase cases[] = {
        {TextTable,
         u"<TextStyle fontsize=\"100\" fontweight=\"400\" textcolor=\"0x00000000\"",
         {0x11, 0xF5, 0x64, 0x00, 0x15, 0xF5, 0x90, 0x01, 0x17, 0xF5, 0, 0, 0, 0},
         {}},
        {BlockTable, u"<BlockStyle bgcolor=\"0xff000000\"", {0x34, 0xF5, 0xFF, 0, 0, 0}, {}},
        {TextTable,
         u"<TextStyle textcolor=\"0x11223344\"",
         {0x17, 0xF5, 0x11, 0x22, 0x33, 0x44},
         {}},
        {PageTable, u"<PageStyle bgimagemode=\"fix\"", {0x29, 0xF5, 0, 0, 0, 0, 0, 0}, {}},
        {PageTable, u"<PageStyle setemptyview=\"show\"", {0x2A, 0xF5, 1, 0}, {}},
        {PageTable, u"<PageStyle setemptyview=\"empty\"", {0x2A, 0xF5, 0, 0}, {}},
        {BlockTable, u"<BlockStyle bgimagemode=\"fix\"", {0x29, 0xF5, 1, 0, 0, 0, 0, 0}, {}},
        {TextTable, u"<TextStyle textlinewidth=\"5\"", {0xF1, 0xF5, 1, 0}, {}},
        {TextTable, u"<TextStyle textlinewidth=\"12\"", {0xF1, 0xF5, 2, 0}, {}},
        {TextTable,
         u"<SetDefault rubyalign=\"center\" rubyadjust=\"line-edge\"",
         {0x75, 0xF5, 0x12, 0},
         {}},
        {TextTable, u"<SetDefault rubyalign=\"center\"", {}, {}},
        {TextTable,
         u"<SetDefault rubyalign=\"middle\" fontsize=\"10\"",
         {},
         {"Incorrect value =middle in rubyalign"}},
        {PageTable,
         u"<PageStyle layout=\"RlTb\"",
         {},
         {"Incorrect value =RlTb in Tag 0xF535", "Incorrect value =RlTb in layout"}},
        {PageTable,
         u"<PageStyle layout=\"65\"",
         {0x35, 0xF5, 0x41, 0},
         {"Incorrect value =65 in Tag 0xF535"}},
        {TextTable,
         u"<TextStyle fontsize=\"1O0\" fontwidth=\"-10\"",
         {0x12, 0xF5, 0xF6, 0xFF},
         {"Incorrect value =1O0 in fontsize"}},
        {TextTable,
         u"<TextStyle empdotscode=\"0x2022\"",
         {0x78, 0xF5, 0, 0, 0, 0, 0x16, 0xF5, 0, 0, 0x22, 0x20},
         {}},
        {TextTable,
         u"<TextStyle empdotscode=\"0x2022\" empdotsfontname=\"X\"",
         {0x78, 0xF5, 0, 0, 0, 0, 0x16, 0xF5, 2, 0, 'X', 0, 0x2E, 0},
         {}},
        {TextTable,
         u"<TextStyle fontfacename=\"Жд\"",
         {0x16, 0xF5, 4, 0, 0x16, 0x04, 0x34, 0x04},
         {}},
        {TextTable, u"<TextBlock objid=\"a\" textstyle=\"b\" blockstyle=\"c\"", {}, {}},
        // Line breaks and tabs separate attributes as blanks do; values are trimmed.
        {TextTable,
         u"<TextStyle\r\n\tfontsize = ' 7 '\tfontweight=\"800\"/",
         {0x11, 0xF5, 7, 0, 0x15, 0xF5, 0x20, 0x03},
         {}},
        // Character references in values are decoded.
        {TextTable,
         u"<TextStyle fontfacename=\"A&amp;B\"",
         {0x16, 0xF5, 6, 0, 'A', 0, '&', 0, 'B', 0},
         {}},
    };
    for (const auto& c : cases) {
        Bytes out;
        Messages log;
        EncodeAttributes(c.Table, out, c.Tag, log);
        EXPECT_EQ(out, c.Expected) << ToUtf8(c.Tag);
        EXPECT_EQ(log, c.Messages) << ToUtf8(c.Tag);
    }
}

TEST(TypemillAttributes, InlineCodes) {
    // xspace comes first, F547 with 10, then yspace, F546 with 3; an attribute that is not given
    // writes nothing.
    EXPECT_EQ(EncodeBlockSpace(u"<BlockSpace xspace=\"10\""), (Bytes{0x47, 0xF5, 0x0A, 0x00}));
    EXPECT_EQ(EncodeBlockSpace(u"<BlockSpace xspace=\"10\" yspace=\"3\"/"),
              (Bytes{0x47, 0xF5, 0x0A, 0x00, 0x46, 0xF5, 0x03, 0x00}));
    EXPECT_TRUE(EncodeBlockSpace(u"<BlockSpace/").empty());
    Messages log;
    // 500 is 0x01F4, so F4 01; the line type, the width and the colour, highest byte first, follow
    // under the same tag.
    EXPECT_EQ(EncodeRuledLine(u"<RuledLine linelength=\"500\" linetype=\"solid\" linewidth=\"2\" "
                              u"linecolor=\"0x00112233\"",
                              log),
              (Bytes{0x73, 0xF5, 0xF4, 0x01, 0x10, 0x00, 0x02, 0x00, 0x00, 0x11, 0x22, 0x33}));
    EXPECT_TRUE(log.empty());
    // Without a line type there are no bytes at all, only the message. The check above that log is
    // empty makes this its sole entry.
    EXPECT_TRUE(EncodeRuledLine(u"<RuledLine linelength=\"500\"", log).empty());
    EXPECT_EQ(log, Messages{"Unknown line type"});
}

TEST(TypemillAttributes, WholeNamesAndReferences) {
    const std::u16string font =
        u"<RegistFont fontfilename=\"a.ttf\" file=\"fonts/a.ttf\" fontname=\"A\"";
    // Names must match whole: "file" also stands inside "fontfilename", which comes first in the
    // tag, and "name" inside "fontname".
    EXPECT_EQ(ReadAttributeValue(u"file", font), u"fonts/a.ttf");
    EXPECT_EQ(ReadAttributeValue(u"fontfilename", font), u"a.ttf");
    EXPECT_EQ(ReadAttributeValue(u"name", font), u"");
    // Blanks around the equals sign and single quotes are accepted; 0x416 is Ж and decimal 1078 is
    // ж.
    EXPECT_EQ(ReadAttributeValue(u"objid", u"<X objid = 'a&lt;b&#x416;&#1078;'"), u"a<bЖж");
    EXPECT_TRUE(HasAttribute(u"bgcolor", u"<BlockStyle bgcolor=\"1\""));
    EXPECT_FALSE(HasAttribute(u"bgcolor", u"<BlockStyle textbgcolor=\"1\""));
    // Unknown or malformed references stay as they stand.
    EXPECT_EQ(DecodeXmlReferences(u"&amp;&nbsp;&#0;&#xD800;&;a & b&quot;&apos;&gt;"),
              u"&&nbsp;&#0;&#xD800;&;a & b\"'>");
    // 128512 is 0x1F600, which does not fit 16 bits, so it must come out as a surrogate pair.
    EXPECT_EQ(DecodeXmlReferences(u"&#128512;"), u"\U0001F600");
}

TEST(TypemillAttributes, Numbers) {
    // The prefixes 0x, x and $ mark hexadecimal. Leading blanks pass and a trailing one does not;
    // a sign or prefix without digits, or a value beyond 64 bits, gives no number.
    const std::pair<const char16_t*, std::optional<int64_t>> cases[] = {
        {u"10", 10},           {u"-10", -10},          {u"+7", 7},
        {u"  42", 42},         {u"0x1F", 31},          {u"$ff", 255},
        {u"x10", 16},          {u"X10", 16},           {u"0XfF", 255},
        {u"", std::nullopt},   {u"1O0", std::nullopt}, {u"-", std::nullopt},
        {u"0x", std::nullopt}, {u"12 ", std::nullopt}, {u"99999999999999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseNumber(text), expected) << ToUtf8(text);
    // 70000 wraps to 4464 in 16 bits, and text that is no number gives -1.
    EXPECT_EQ(ParseShort(u"70000"), 70000 - 65536);
    EXPECT_EQ(ParseShort(u"abc"), -1);
}
