/*
 * Runs the functions that replace far character references and UTF-8 sequences over tables of
 * small texts, and checks both the changed text and the status shown on the way. Each row names a
 * lambda that fixes the flags of one call, and ExpectFarCase applies it to a copy of the input
 * under a fake status window. The last test sets the quiet flag and expects no status.
 */
#include <gtest/gtest.h>

#include <functional>

#include "StatusWindow.h"
#include "editops/Transforms.h"

using namespace editops;

namespace {

struct FarCase {
    const char* what;
    std::function<void(std::string&)> run;
    std::string in, out;
    const char* status;  // "" when no status text may show
};

// The window is new for each row and built before the call, so a status left by one row can't
// satisfy the next. EXPECT lets the rest of the table run after a failing row, which the text in
// what then identifies.
void ExpectFarCase(const FarCase& c) {
    fakes::StatusWindow window;
    std::string text = c.in;
    c.run(text);
    EXPECT_EQ(text, c.out) << c.what;
    EXPECT_EQ(window.shown, c.status) << c.what;
    EXPECT_FALSE(window.pointerSet) << c.what;
}

const char AsciiStatus[] = "...replacing far html codes by ascii...";
const char AnsiStatus[] = "...replacing non-standard html codes...";
const char Utf8Status[] = "...replacing far utf-8 codes...";

// The second argument is the quiet flag, false in all six lambdas so that the rows can check the
// status.
auto Ascii = [](std::string& t) { ReplaceFarHtmlCodesByAscii(t, false); };
auto Typographic = [](std::string& t) { ReplaceNonStandardHtmlCodes(t, false, true); };
auto PlainDashes = [](std::string& t) { ReplaceNonStandardHtmlCodes(t, false, false); };
// The importer's call: plain dashes, dashes left for the UTF-8 decoding.
auto Utf8LeaveDashes = [](std::string& t) { ReplaceFarUtf8Codes(t, false, false, true); };
auto Utf8References = [](std::string& t) { ReplaceFarUtf8Codes(t, false, true, false); };
auto Utf8Plain = [](std::string& t) { ReplaceFarUtf8Codes(t, false, false, false); };

}  // namespace

TEST(FarCodes, ReferencesByTable) {
    // A status does not prove a replacement: the row with hex and padded forms expects one with
    // its text unchanged. Literals are split after an escape such as \x97 when b, c or d follows,
    // since C++ would read \x97b as one longer escape.
    const FarCase cases[] = {
        {"no far code, ascii", Ascii, "a &#38; &#160; &#x2014;", "a &#38; &#160; &#x2014;", ""},
        {"no far code, ansi", Typographic, "plain \x97 text", "plain \x97 text", ""},
        {"hex and padded forms", Typographic, "&#x2014;&#08212;&#8212", "&#x2014;&#08212;&#8212",
         AnsiStatus},
        {"quotes stay for ascii", Ascii, "&#8220;q&#8221; &#8364;", "&#8220;q&#8221; &#8364;",
         AsciiStatus},
        {"quotes to the code page", Typographic, "&#8220;q&#8221; &#8364;&#8482;",
         "\x93q\x94 \x88\x99", AnsiStatus},
        {"typographic dashes", Typographic, "a&#8212;b&#8722;c&#8211;d",
         "a\x97"
         "b\x96"
         "c\x96"
         "d",
         AnsiStatus},
        {"plain dashes", PlainDashes, "a&#8212;b&#8722;c&#8213;d", "a-b-c-d", AnsiStatus},
        {"ascii dashes and dots", Ascii, "a&#8212;b&#8230;&#8229;", "a-b.....", AsciiStatus},
        {"ellipsis to the code page", PlainDashes, "&#8230;", "\x85", AnsiStatus},
        {"superscript zero, numero", Ascii, "&#8304;&#8470;", "-N", AsciiStatus},
        {"superscript zero, numero", Typographic, "&#8304;&#8470;", "-N", AnsiStatus},
        {"spaces and slashes", Ascii, "&#8194;&#8195;&#8201;&#8260;&#8725;&#8252;", "   //!!",
         AsciiStatus},
        {"adjacent references", Typographic, "&#8&#8212;&#8212;;", "&#8\x97\x97;", AnsiStatus},
    };
    for (const FarCase& c : cases) ExpectFarCase(c);
}

TEST(FarCodes, Utf8SequencesByTable) {
    // The ideographic space is replaced even where no status is expected. A sequence cut after two
    // of its three bytes must come back unchanged.
    const FarCase cases[] = {
        {"ideographic space without E2", Utf8Plain,
         "a\xE3\x80\x80"
         "b",
         "a&nbsp;b", ""},
        {"ideographic space with leave dashes", Utf8LeaveDashes, "\xE3\x80\x80\xE2\x80\x94",
         "&nbsp;\xE2\x80\x94", Utf8Status},
        {"leave dashes keeps em dash, minus referenced", Utf8LeaveDashes,
         "a\xE2\x80\x94"
         "b\xE2\x88\x92"
         "c",
         "a\xE2\x80\x94"
         "b&#8722;c",
         Utf8Status},
        {"dashes as references", Utf8References, "\xE2\x80\x94\xE2\x80\x93\xE2\x88\x92\xE2\x80\x91",
         "&#8212;&#8211;&#8722;-", Utf8Status},
        {"dashes as hyphens", Utf8Plain, "\xE2\x80\x94\xE2\x80\x93\xE2\x88\x92", "---", Utf8Status},
        {"quotes, euro, numero", Utf8Plain, "\xE2\x80\x9Cq\xE2\x80\x9D\xE2\x82\xAC\xE2\x84\x96",
         "&#8220;q&#8221;&#8364;&#8470;", Utf8Status},
        // The letter of byte E2 in a code-page text passes the guard only.
        {"1251 letter of byte E2", Utf8Plain, "\xE2\xEE\xE4\xE0 \xE2", "\xE2\xEE\xE4\xE0 \xE2",
         Utf8Status},
        {"sequence cut at the end", Utf8Plain, "x\xE2\x80", "x\xE2\x80", Utf8Status},
    };
    for (const FarCase& c : cases) ExpectFarCase(c);
}

TEST(FarCodes, QuietShowsNoStatus) {
    fakes::StatusWindow window;
    std::string a = "&#8212;", b = "&#8212;", c = "\xE2\x80\x94";
    ReplaceFarHtmlCodesByAscii(a, true);
    ReplaceNonStandardHtmlCodes(b, true, true);
    ReplaceFarUtf8Codes(c, true, true, false);
    // One comparison covers three results: the hyphen from a, byte 0x97 from b and the reference
    // from c.
    EXPECT_EQ(a + b + c, "-\x97&#8212;");
    EXPECT_EQ(window.shown, "");
}
