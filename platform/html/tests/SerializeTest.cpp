/*
 * Checks that an HTML document, once loaded, is written back in one fixed form, since any drift
 * would alter saved books. The tests share one path: markup goes into a Document through Load, and
 * the result is read through InnerHtml, OuterHtml or InnerText and compared byte for byte. Small
 * literals cover layout, quoting and repair of loose markup, two tests cover the choice of code
 * page, and the last compares whole books with stored sizes and hashes. Each case builds its own
 * Document, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"

using namespace html;

namespace {

// Cyrillic literals here are UTF-8, while the pages under test hold one byte per letter, so both
// input and expected text must pass through this conversion.
std::string A(const char* utf8) {
    return winapi::Utf8ToAnsi(utf8);
}

// Load gets no code page and the wrapper declares none, so these cases run under the default.
// Nothing is put between the BODY tags and the markup, because an added space or line break would
// itself become part of the content compared.
std::string BodyRoundTrip(const std::string& markup) {
    Document d;
    d.Load("<HTML><BODY>" + markup + "</BODY></HTML>");
    return d.Body()->InnerHtml();
}

}  // namespace

// Markup as the program writes and searches it comes back letter for letter.
TEST(Serialize, CanonicalMarkupRoundTrips) {
    // Each entry must already be in the written form, as it serves as both input and expectation.
    // Quoting depends on more than the characters in the value: color=#ff0000 stays bare, while
    // href="#fcn__1" has quotes.
    const std::string cases[] = {
        A("<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Текст абзаца.</DIV>"),
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;One</DIV>\r\n<DIV "
        "align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Two</DIV>",
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>",
        "<H2 id=BookAuthor align=center><FONT color=#ff0000><B>Author</B></FONT></H2>\r\n"
        "<H2 id=BookTitle align=center><FONT color=#B90000><B>Title</B></FONT></H2>",
        "<SPAN id=title><DIV align=center><FONT color=#001950><B>Chapter 1</B></FONT></DIV></SPAN>",
        "<SPAN id=epigraph><I><FONT color=#0000CD><DIV "
        "align=justify>&nbsp;&nbsp;&nbsp;&nbsp;One</DIV>\r\n"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Two</DIV>\r\n<SPAN id=txtaut><FONT "
        "color=#A52A2A>"
        "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Who</DIV></FONT></SPAN></FONT></I></SPAN>",
        "<DIV align=center><IMG style=\"WIDTH: 100; HEIGHT: 50\" src=\"pic 1.jpg\"></DIV>",
        "<DIV align=center><IMG src=minus.gif></DIV>",
        "<FONT face=\"Arial Black\" size=5>x</FONT><FONT face=Verdana size=3>y</FONT>",
        "<DIV align=justify><A name=fcn__1>Name</A> and <A href=\"#fcn__1\">link</A></DIV>",
        "<DIV align=justify>line<BR id=KeepBr>next</DIV>",
        "<DIV align=justify>a</DIV>\r\n<HR>\r\n<DIV align=justify>b</DIV>",
        "<TABLE border=1 "
        "width=\"100%\"><TBODY><TR><TD>a</TD>\r\n<TD>b</TD></TR>\r\n<TR><TD>c</TD>\r\n<TD>d</TD>"
        "</TR></TBODY></TABLE>",
        "<SPAN id=FbSection style=\"FONT-WEIGHT: bold; margin-left: 5px; COLOR: #0000FF; "
        "BACKGROUND-COLOR: "
        "#FFFF00\"><DIV align=justify>\x8bsection\x9b level: 1</DIV></SPAN>",
        "<SPAN id=FB2TEXTEND></SPAN><InsertBookContentHere>\r\n<DIV id=LastPar "
        "align=justify>\x7f\x7f\x01\x14</DIV>",
        "<DIV align=justify>a &lt; b &amp; c &gt; d</DIV><!-- kept as written -->",
        "<DIV title=\"say &quot;hi&quot;\" class=c1>x</DIV>",
        "<DIV align=center><A id=\"Vuvider_Book_Description||link\" "
        "href=\"#Vuvider_Book_Description_Name_False\">"
        "Vuvider Book Description</A></DIV>",
        "text before\r\n<SPAN id=title><DIV align=center>T</DIV></SPAN>",
        "<INPUT type=checkbox checked>",
    };
    for (const auto& c : cases) EXPECT_EQ(BodyRoundTrip(c), c);
}

// Whatever comes in, what the layer writes reads back to itself.
TEST(Serialize, WritingIsStableAndEngineShaped) {
    // Here input and output differ. Crossed tags are split, so <b><i>x</b>y</i> gives
    // <B><I>x</I></B><I>y</I>. A line break is put between adjacent blocks that have none, but two
    // existing breaks stay two, and breaks at the edges of the body are dropped.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<div align=\"justify\">x</div>", "<DIV align=justify>x</DIV>"},
        {"<p>a<p>b", "<P>a</P>\r\n<P>b</P>"},
        {"<table><tr><td>x</table>", "<TABLE><TBODY><TR><TD>x</TD></TR></TBODY></TABLE>"},
        {"\r\n<DIV>a</DIV>\r\n\r\n<DIV>b</DIV>\r\n", "<DIV>a</DIV>\r\n\r\n<DIV>b</DIV>"},
        {"a\r\nb", "a\r\nb"},
        {"<basefont face=Arial size=3>\r\n<DIV>x</DIV><DIV>y</DIV>",
         "<BASEFONT face=Arial size=3><DIV>x</DIV>\r\n<DIV>y</DIV></BASEFONT>"},
        {"<span style='color:red'>r</span>", "<SPAN style=\"color:red\">r</SPAN>"},
        {"<a href=#x>l</a>", "<A href=\"#x\">l</A>"},
        {"<b><i>x</b>y</i>", "<B><I>x</I></B><I>y</I>"},
        {"<x-custom>in</x-custom>", "<x-custom>in</x-custom>"},
    };
    for (const auto& c : cases) {
        std::string once = BodyRoundTrip(c.in);
        EXPECT_EQ(once, c.out) << c.in;
        // The second pass starts from the first one's output. Without this property, each load and
        // save would change a book again.
        EXPECT_EQ(BodyRoundTrip(once), once) << c.in;
    }
}

TEST(Serialize, CodePageKeepsForeignCharactersAsReferences) {
    // A 1251 book holding a character that 1251 lacks (an ideograph and a
    // Latin letter with caron): kept as numeric references, never as "?".
    std::string page =
        A("<HTML><META http-equiv=Content-Type content=\"text/html; charset=windows-1251\">"
          "<BODY><DIV align=justify>Слово &#20013; и &#269;</DIV></BODY></HTML>");
    Document d;
    d.Load(page);
    EXPECT_EQ(d.CodePage(), 1251);
    EXPECT_EQ(d.Charset(), "windows-1251");
    std::string saved = d.Body()->InnerHtml();
    EXPECT_EQ(saved, A("<DIV align=justify>Слово &#20013; и &#269;</DIV>"));
    Document again;
    // The saved text is only the body's content, so the META tag that named the charset is gone
    // and the code page must be passed explicitly.
    again.Load("<HTML><BODY>" + saved + "</BODY></HTML>", 1251);
    EXPECT_EQ(again.Body()->InnerHtml(), saved);
    // The same page read as 1250 holds the caron letter as a byte.
    Document cz;
    // Character 269 is byte 0xE8 in 1250, but in 1251 that byte is a Cyrillic letter, which is why
    // the reference had to stay above.
    cz.Load("<BODY>&#269;</BODY>", 1250);
    EXPECT_EQ(cz.Body()->InnerHtml(), "\xe8");
    // innerText gives the code page's bytes; what it lacks becomes "?".
    EXPECT_EQ(d.Body()->InnerText(), A("Слово ? и ?"));
}

TEST(Serialize, CharsetComesFromTheMetaTag) {
    Document d;
    d.Load(
        "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; "
        "charset=windows-1252\"></HEAD>"
        "<BODY>caf\xe9</BODY></HTML>");
    // The code page needs its own check: byte 0xE9 would come back unchanged under another
    // single-byte page too, only with a different meaning.
    EXPECT_EQ(d.CodePage(), 1252);
    EXPECT_EQ(d.Body()->InnerHtml(), "caf\xe9");
    Document u;
    u.Load("<meta charset=utf-8><body>\xd0\xaf</body>");
    EXPECT_EQ(u.CodePage(), 65001);
    EXPECT_EQ(u.Body()->InnerText(), "\xd0\xaf");
}

// Real books come back as the engine writes them, letter for letter as the
// model wrote them before its storage was made compact: the whole page's
// markup and the body's text, by length and FNV-1a hash. A change of these
// figures is a change of every saved book.
TEST(Serialize, RealBooksAreWrittenAsBefore) {
    // Length and hash are both kept because they fail differently: equal lengths with different
    // hashes point to characters replaced, not added or lost.
    struct Book {
        const char* file;
        size_t markupBytes;
        uint64_t markupHash;
        size_t textBytes;
        uint64_t textHash;
    };
    const Book books[] = {
        {"colonel.htm", 385636, 0xf2cdae34183acad7ull, 337210, 0x7e52644c37fc562bull},
        {"katrine.htm", 402952, 0xf08b9465b304a2deull, 362857, 0x05bc8c758e6cf25aull},
    };
    auto hash = [](const std::string& s) {
        uint64_t h = 1469598103934665603ull;
        // Bytes must be taken as unsigned: where char is signed, 0xE9 would be sign-extended and
        // flip the upper bits of the hash as well. The multiplication relies on unsigned
        // wrap-around at 64 bits.
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        return h;
    };
    for (const Book& b : books) {
        const std::filesystem::path path = std::filesystem::path(FC_CORPUS_DIR) / b.file;
        // The skip leaves the whole test, not just this turn of the loop, so books after a missing
        // one are not checked.
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
        // Binary mode keeps line breaks as stored, since the byte counts depend on them.
        std::ifstream in(path, std::ios::binary);
        const std::string page((std::istreambuf_iterator<char>(in)), {});
        Document d;
        d.Load(page);
        const std::string markup = d.DocumentElement()->OuterHtml();
        const std::string text = d.Body()->InnerText();
        EXPECT_EQ(markup.size(), b.markupBytes) << b.file;
        EXPECT_EQ(hash(markup), b.markupHash) << b.file;
        EXPECT_EQ(text.size(), b.textBytes) << b.file;
        EXPECT_EQ(hash(text), b.textHash) << b.file;
    }
}
