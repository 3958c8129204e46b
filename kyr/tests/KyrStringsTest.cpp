/*
 * Checks the string helpers and the encoding detection with tables of input and expected result,
 * without a window or files. The rows hold the edge cases callers depend on: empty input, unclosed
 * tags, letter case and fallbacks. The encoding tests belong together: an exact name lookup falls
 * back to windows-1251, and the detection for a whole book settles the declaration, the code page
 * and the source name.
 */
#include <gtest/gtest.h>

#include "kyr/BookEncoding.h"
#include "kyr/KyrStrings.h"
#include "textlib/CodePageConversions.h"

namespace {

TEST(KyrStrings, CollapseRepeatedString) {
    struct Case {
        std::string text, unit, separator;
        bool caseSensitive;
        std::string expected;
    };
    // A run of the unit joined by the separator shrinks to one unit: "ab-ab-ab end" becomes "ab
    // end". Without case sensitivity the unit is written as the caller gave it, so "AB-ab-Ab"
    // becomes "ab". An empty unit leaves the text alone.
    const Case cases[] = {
        {"a     b", " ", "", true, "a b"},    {"ab-ab-ab end", "ab", "-", true, "ab end"},
        {"AB-ab-Ab", "ab", "-", false, "ab"}, {"AB-ab", "ab", "-", true, "AB-ab"},
        {"x\r\r\ry", "\r", "", true, "x\ry"}, {"text", "", "", true, "text"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(kyr::CollapseRepeatedString(text, c.unit, c.separator, c.caseSensitive),
                  c.expected)
            << c.text;
        // The helper changes its argument and also returns the result; both must agree.
        EXPECT_EQ(text, c.expected);
    }
}

TEST(KyrStrings, IsBlankText) {
    struct Case {
        std::string text;
        bool alsoEntity, blank;
    };
    // The byte A0, the no-break space of windows-1251, counts as blank in either mode, while the
    // entity "&nbsp;" does so only when asked for. Empty text is blank.
    const Case cases[] = {
        {"", false, true},        {" \t\r\n\t ", false, true}, {"\xA0 ", false, true},
        {"&nbsp;", false, false}, {"&nbsp; ", true, true},     {" x ", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kyr::IsBlankText(c.text, c.alsoEntity), c.blank) << c.text;
}

TEST(KyrStrings, GetTagAttributeValue) {
    struct Case {
        std::string tag, name;
        bool caseSensitive;
        std::string expected;
    };
    // Values are tidied on the way out: "50%" gives "50", "120px" gives "120", "#cover.jpg" loses
    // its hash, and a file address becomes a Windows path with %20 turned into a space. Style
    // properties are found like attributes. An unclosed quote, an unclosed tag or text outside a
    // tag gives an empty string.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"windows-1251\"?>", "encoding", false, "windows-1251"},
        {"<?xml version=\"1.0\" ENCODING=\"UTF-8\"?>", "encoding", false, "UTF-8"},
        {"<?xml version=\"1.0\" ENCODING=\"UTF-8\"?>", "encoding", true, ""},
        {"<td width=50% align=left>", "width", false, "50"},
        {"<img width=\"120px\">", "width", false, "120"},
        {"<image l:href=\"#cover.jpg\"/>", "href", false, "cover.jpg"},
        {"<img src=\"file:///C:/My%20Books/a.jpg\">", "src", false, "C:\\My Books\\a.jpg"},
        {"<span style=\"color: red; font-weight: bold\">", "color", false, "red"},
        {"<span style='font-weight: bold'>", "font-weight", false, "bold"},
        // The first occurrence, even inside a longer name.
        {"<binary content-type=\"image/png\" id=\"a\">", "type", false, "image/png"},
        {"<a name=\"x", "name", false, ""},
        {"name=\"x\"", "name", false, ""},
        // Single quotes are no quoted form: the bare value keeps them.
        {"<a title='x'>", "title", false, "'x'"},
        {"<p  id=a1>", "id", false, "a1"},
        {"<p id=a1", "id", false, ""},
        {"<p>", "id", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kyr::GetTagAttributeValue(c.tag, c.name, c.caseSensitive), c.expected)
            << c.tag << " / " << c.name;
}

TEST(KyrStrings, EncodingNameToCodePage) {
    // The lookup is exact, so "utf-8" gives 65001 but "UTF-8" falls back to 1251, as do unknown
    // and empty names. A caller has to pass the name in lower case.
    const std::pair<std::string, int32_t> cases[] = {
        {"windows-1251", 1251}, {"windows-1252", 1252}, {"windows-1250", 1250}, {"utf-8", 65001},
        {"unicode", 1200},      {"UTF-8", 1251},        {"koi8-r", 1251},       {"", 1251},
    };
    for (const auto& [name, page] : cases)
        EXPECT_EQ(kyr::EncodingNameToCodePage(name), page) << name;
}

// The upper bound belongs to the range: GetRandomNumber(10) may return 0 as well as 10, which is
// 11 different values.
TEST(KyrStrings, RandomNumbersStayInRange) {
    for (int i = 0; i < 200; ++i) {
        const int32_t n = kyr::GetRandomNumber(10);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 10);
    }
}

TEST(BookEncoding, DetectInputEncoding) {
    struct Case {
        std::string name, bytes, inputEncoding;
        std::string declaration;
        int32_t codePage;
        std::string source;
    };
    const std::string utf16 = textlib::CodePageToUtf16(
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><VuviderBook/>", 65001, true);
    // A setting other than "original" replaces the code page but not the declaration: in the
    // "setting" row utf-8 stays declared while the text is read as 1252. UTF-16 bytes win over the
    // setting and give 1200. A declaration without its closing "?>" counts as none, so the
    // windows-1251 default applies. Names come back in lower case.
    const Case cases[] = {
        {"none", "<VuviderBook/>", "original", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>",
         1251, "windows-1251"},
        {"capitals", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VuviderBook/>", "original",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>", 65001, "utf-8"},
        // Every name the suite's code-page table reads; a name it does not
        // know is read in windows-1251 (and told as a fault).
        {"koi8-r", "<?xml version=\"1.0\" encoding=\"koi8-r\"?><a/>", "original",
         "<?xml version=\"1.0\" encoding=\"koi8-r\"?>", 20866, "koi8-r"},
        {"cp866", "<?xml version=\"1.0\" encoding=\"CP866\"?><a/>", "original",
         "<?xml version=\"1.0\" encoding=\"cp866\"?>", 866, "cp866"},
        {"iso-8859-5", "<?xml version=\"1.0\" encoding=\"iso-8859-5\"?><a/>", "original",
         "<?xml version=\"1.0\" encoding=\"iso-8859-5\"?>", 28595, "iso-8859-5"},
        {"utf8", "<?xml version=\"1.0\" encoding=\"utf8\"?><a/>", "original",
         "<?xml version=\"1.0\" encoding=\"utf8\"?>", 65001, "utf8"},
        {"unknown", "<?xml version=\"1.0\" encoding=\"x-unheard\"?><a/>", "original",
         "<?xml version=\"1.0\" encoding=\"x-unheard\"?>", 1251, "x-unheard"},
        {"setting", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>", "windows-1252",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>", 1252, "utf-8"},
        {"no end", "<?xml version=\"1.0\" encoding=\"utf-8\"", "original",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>", 1251, "windows-1251"},
        {"utf-16", utf16, "windows-1252", "<?xml version=\"1.0\" encoding=\"unicode\"?>", 1200,
         "unicode"},
    };
    for (const Case& c : cases) {
        const kyr::EncodingRecord r = kyr::DetectInputEncoding(c.bytes, c.inputEncoding);
        EXPECT_EQ(r.DocXmlDeclaration, c.declaration) << c.name;
        EXPECT_EQ(r.DocCodePage, c.codePage) << c.name;
        EXPECT_EQ(r.SourceEncoding, c.source) << c.name;
    }
}

}  // namespace
