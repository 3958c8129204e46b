/*
 * Feeds small HTML strings to ExtractTextFromHtml and RemoveEntityRuns and compares the rewritten
 * string byte for byte. The extraction tests run on freshly reset settings, because the fixture
 * restores them around each test. One table covers tags, line ends, blanks and entities under
 * different flags; a separate test covers the page title, whose author part ends up in the shared
 * HTML text state. The entity-run test needs no fixture and pins down the shape a run must have to
 * be removed.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/HtmlTextExtraction.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "textlib/HtmlTextState.h"

namespace convert {
namespace {

class HtmlTextExtractionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
    }
    void TearDown() override { core::ResetSettings(); }
};

struct ExtractCase {
    const char* name;
    std::string in;
    ExtractTextFlags flags;
    std::string out;
};

// The flags are filled by position, so a reordering of the struct's members would silently change
// what these four constants ask for.
const ExtractTextFlags Plain{};
const ExtractTextFlags RemoveAll{true, false, false};
// With this set alone the tags and the &lt; of the table's convert-only row come through
// untouched.
const ExtractTextFlags ConvertOnly{false, true, false};
const ExtractTextFlags Protection{true, false, true};

TEST_F(HtmlTextExtractionTest, CasesTable) {
    // Bytes are in code page 1251: &#1040; is U+0410 and comes out as \xC0, while &#230; has no
    // place there and stays a reference. A < or > that belongs to the text comes out as \x8B or
    // \x9B, so it can't be confused with a tag. Some literals are split after a hex escape because
    // C++ would otherwise read a following letter such as b as a further hex digit.
    const ExtractCase cases[] = {
        // A single paragraph end adds no line ends; the tags still go.
        {"one </P>", "line one\r\nline two</P> more", Plain, "line one\r\nline two more"},
        {"<dd> alone starts lines", "<dd>a<dd>b<dd>c", Plain, "\r\na\r\nb\r\nc"},
        {"</dd> ends lines", "<dd>a</dd><dd>b</dd>", Plain, "a\r\nb\r\n"},
        {"comparison kept", "a < b", Plain, "a \x8B b"},
        {"comparison cut to the next >", "a < b and c > d", RemoveAll, "a d"},
        {"escaped tag survives", "<P>&lt;b&gt;x</P><P>y</P>", Plain,
         "\x8B"
         "b\x9Bx\r\ny\r\n"},
        {"convert-only changes no tag", "<P>a</P>\n<P>b&lt;</P>", ConvertOnly,
         "<P>a</P>\n<P>b&lt;</P>"},
        {"heading between empty lines", "<P>a</P><H2>Head</H2><P>b</P>", Plain,
         "a\r\n\r\n\r\nHead\r\n\r\nb\r\n"},
        {"blanks squeezed", "<P>a   b</P>\t<P>c&nbsp;&nbsp;d</P>", Plain, "a b\r\n c d\r\n"},
        {"self-closing breaks", "<div>a<br/>b<BR />c</div><div>d</div>", Plain,
         "a\r\nb\r\nc\r\nd\r\n"},
        {"soft hyphens removed",
         "<P>ab&shy;c\xAD"
         "d&#173;e</P><P>f</P>",
         Plain, "abcde\r\nf\r\n"},
        // Only runs of an entity's shape go; a decoded "&amp;" is not taken
        // for the start of one.
        {"ampersand with a later semicolon", "a & b; c", Plain, "a & b; c"},
        {"escaped ampersand before a semicolon", "AT&amp;T; x", Plain, "AT&T; x"},
        {"numeric ampersand before a semicolon", "AT&#38;T; x", Plain, "AT&T; x"},
        {"numeric ampersand, leading zero", "AT&#038;T; x", Plain, "AT&T; x"},
        {"hexadecimal ampersand", "AT&#x26;T; x", Plain, "AT&T; x"},
        {"numeric ampersand with tags", "<P>AT&#38;T; x</P><P>y</P>", Plain, "AT&T; x\r\ny\r\n"},
        {"numeric ampersand, markup protection", "AT&#38;T; <B>x</B>", Protection, "AT&T; x"},
        {"escaped ampersand beside a numeric entity", "AT&amp;T; &#1040;", Plain, "AT&T; \xC0"},
        {"numeric ampersand beside a numeric entity", "AT&#38;T; &#1040;", Plain, "AT&T; \xC0"},
        {"ampersand reference without semicolon stays", "x&#38y", Plain, "x&#38y"},
        {"unknown entities removed", "x&zork;y&nbsp1;z&1x;", Plain, "xyz&1x;"},
        {"entities decoded", "&laquo;q&raquo; &quot;", Plain, "\xABq\xBB \""},
        {"double escape decoded once", "&amp;lt;", Plain, "&lt;"},
        {"markup protection removes tags", "<B>a</B> < b > c", Protection, "a c"},
        // Letters the book's code page (1251) lacks, in UTF-8, as named
        // entities and as references, all stay as references.
        {"letters outside the code page",
         "<P>medi\xC3\xA6val caf&eacute; Z&#252;rich \xD0\xAF</P><P>x</P>", Plain,
         "medi&#230;val caf&#233; Z&#252;rich \xDF\r\nx\r\n"},
    };
    for (const ExtractCase& c : cases) {
        // A copy, since the extraction rewrites its argument in place.
        std::string text = c.in;
        ExtractTextFromHtml(text, c.flags, "txt");
        EXPECT_EQ(text, c.out) << c.name;
    }
}

TEST_F(HtmlTextExtractionTest, PageTitleTakenUnlessLit) {
    const std::string page =
        "<HTML><HEAD><TITLE>Ivanov. Book</TITLE></HEAD><BODY>text</BODY></HTML>";
    // For "lit" the whole page, title included, must come back unchanged.
    std::string lit = page;
    ExtractTextFromHtml(lit, ConvertOnly, "lit");
    EXPECT_EQ(lit, page);

    // The author lives in shared state; emptied first so that the value checked below can come
    // from this call alone.
    textlib::HtmlText().CurrentAuthor.clear();
    std::string txt = page;
    ExtractTextFromHtml(txt, ConvertOnly, "htm");
    EXPECT_EQ(txt.find("Ivanov. Book"), std::string::npos);
    // The title "Ivanov. Book" is cut at the full stop, and the part before it becomes the author.
    EXPECT_EQ(textlib::HtmlText().CurrentAuthor, "Ivanov");
}

TEST(RemoveEntityRuns, Shapes) {
    // A run is & and letters, or &# and decimal digits, closed by a semicolon. Ten letters still
    // count, eleven do not, so "&abcdefghij;" goes and "&abcdefghijk;" stays. In "&&lt;" the first
    // & starts no run and is kept. Of the two references in the last row, 230 stays and 8203 goes.
    const std::pair<std::string, std::string> cases[] = {
        {"&amp;", ""},
        {"&#12;", ""},
        {"&#;", "&#;"},
        {"&#x41;", "&#x41;"},
        {"&1a;", "&1a;"},
        {"& a;", "& a;"},
        {"&abcdefghij;", ""},
        {"&abcdefghijk;", "&abcdefghijk;"},
        {"&&lt;", "&"},
        {"tail&", "tail&"},
        {"&a;&b;x", "x"},
        // The reference of a letter that the book's code page lacks.
        {"medi&#230;val &#8203;", "medi&#230;val "},
    };
    for (const auto& [in, out] : cases) {
        std::string text = in;
        RemoveEntityRuns(text);
        EXPECT_EQ(text, out) << in;
    }
}

}  // namespace
}  // namespace convert
