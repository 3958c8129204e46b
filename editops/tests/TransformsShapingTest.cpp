/*
 * Checks the text-shaping steps of an export on small paragraphs: dash styles, indents, empty
 * paragraphs, separation, trimmed starts and a cut that balances open spans. A row pairs a call
 * with an input and the exact text expected, and ExpectShapes runs it on its own copy. One test
 * builds a fake window instead, to see which style words show a status.
 */
#include <gtest/gtest.h>

#include <functional>

#include "StatusWindow.h"
#include "editops/Transforms.h"

using namespace editops;

namespace {

// The paragraph rules are expected to act on this exact opening tag; the rows with a centred
// division must keep their text.
const std::string P = "<DIV align=justify>";
const std::string Nb4 = "&nbsp;&nbsp;&nbsp;&nbsp;";

struct ShapeCase {
    const char* what;
    std::function<void(std::string&)> run;
    std::string in, out;
};

void ExpectShapes(std::initializer_list<ShapeCase> cases) {
    for (const ShapeCase& c : cases) {
        std::string text = c.in;
        c.run(text);
        EXPECT_EQ(text, c.out) << c.what;
    }
}

// The lambda captures the pointer, not the characters, so style must outlive the returned
// function. The string literals in the table do.
std::function<void(std::string&)> Dashes(const char* style) {
    return [style](std::string& t) { ChangeDashStyle(t, style, true); };
}

}  // namespace

TEST(ExportShaping, DashStyles) {
    // Holds a starting hyphen, byte 0x97, byte 0x96 and three dots at once. An unknown word must
    // leave all of them alone, while short turns the two dash bytes into hyphens and keeps the
    // dots.
    const std::string mixed = P + "- Hi \x97 there\x96you...  ok</DIV>";
    // With long the dash is byte 0x97, with middle 0x96. At a paragraph start a no-break space
    // follows it, whatever stood behind the hyphen; in mid-line a hyphen glued to its word gains a
    // plain blank. Three dots become byte 0x85, so a fourth one stays behind it.
    ExpectShapes({
        {"as it is", Dashes("as it is"), mixed, mixed},
        {"wrong case", Dashes("Long"), mixed, mixed},
        {"empty word", Dashes(""), mixed, mixed},
        {"short flattens dashes only", Dashes("short"), mixed, P + "- Hi - there-you...  ok</DIV>"},
        {"long at a paragraph start", Dashes("long"), P + "- Hi</DIV>", P + "\x97&nbsp;Hi</DIV>"},
        {"middle at a paragraph start", Dashes("middle"), P + "-&nbsp;Hi</DIV>",
         P + "\x96&nbsp;Hi</DIV>"},
        {"bare hyphen at a start", Dashes("long"), P + "-Hi</DIV>", P + "\x97&nbsp;Hi</DIV>"},
        {"after an opening ellipsis", Dashes("long"), P + "...- Hi</DIV>",
         P + "\x85\x97&nbsp;Hi</DIV>"},
        {"ellipsis after a blank", Dashes("middle"), P + " ... -Hi</DIV>",
         P + "\x85\x96&nbsp;Hi</DIV>"},
        {"inside I", Dashes("long"), P + "<I>- Hi</I></DIV>", P + "<I>\x97&nbsp;Hi</I></DIV>"},
        {"inside B", Dashes("middle"), P + "<B>-&nbsp;Hi</B></DIV>",
         P + "<B>\x96&nbsp;Hi</B></DIV>"},
        {"inside I B", Dashes("long"), P + "<I><B>- Hi</B></I></DIV>",
         P + "<I><B>\x97&nbsp;Hi</B></I></DIV>"},
        {"inside B I", Dashes("long"), P + "<B><I>-&nbsp;Hi</I></B></DIV>",
         P + "<B><I>\x97&nbsp;Hi</I></B></DIV>"},
        {"other paragraph forms untouched", Dashes("long"), "<DIV align=center>- Hi</DIV>",
         "<DIV align=center>- Hi</DIV>"},
        {"hyphen between letters", Dashes("long"),
         "a-b a\x97"
         "b",
         "a-b a-b"},
        {"four dots", Dashes("middle"), "Wait....", "Wait\x85."},
        {"comma blank hyphen word", Dashes("long"), "yes, -no", "yes, \x97 no"},
        {"created blank runs squeezed", Dashes("long"), "yes,  - no", "yes, \x97 no"},
        {"dash at a paragraph end", Dashes("middle"), P + "so -</DIV>", P + "so \x96</DIV>"},
        {"after sentence marks", Dashes("long"), "a.- b?-&nbsp;c! -d",
         "a.\x97 b?\x97&nbsp;c! \x97 d"},
    });
}

TEST(ExportShaping, DashStyleStatusOnlyForAKnownWord) {
    fakes::StatusWindow window;
    std::string text = "a - b";
    // Both calls share one window, so the wrong-case word has to come first: after short the
    // window would already hold a status.
    ChangeDashStyle(text, "Long", false);
    EXPECT_EQ(window.shown, "");
    ChangeDashStyle(text, "short", false);
    EXPECT_EQ(window.shown, "...changing dashes...");
}

TEST(ExportShaping, ParagraphIndents) {
    // Captures by value, because the returned function runs after indent has returned and
    // references to its parameters would dangle.
    auto indent = [](int16_t n, const char* unit, bool keep) {
        return [=](std::string& t) { SetParagraphIndent(t, n, unit, keep); };
    };
    // Without keep, six leading no-break spaces vanish and five in mid-line shrink to one. With
    // keep they stay and the new indent goes in front: a count of 2 with a two-character unit
    // gives four underscores.
    ExpectShapes({
        {"six leading no-break spaces go", indent(0, "", false), P + Nb4 + "&nbsp;&nbsp;Text</DIV>",
         P + "Text</DIV>"},
        {"five mid-line become one", indent(0, "", false), "a" + Nb4 + "&nbsp;b", "a&nbsp;b"},
        {"blank before a wrapper", indent(0, "", false), P + " " + Nb4 + " <I>x</I></DIV>",
         P + "<I>x</I></DIV>"},
        {"keep existing adds the unit twice", indent(2, "__", true), P + Nb4 + "<I>x</I></DIV>",
         P + "____" + Nb4 + "<I>x</I></DIV>"},
        {"new indent after removal", indent(1, "&#160;", false), P + Nb4 + "x</DIV>",
         P + "&#160;x</DIV>"},
        {"count 0 adds nothing", indent(0, "__", true), P + "x</DIV>", P + "x</DIV>"},
        {"negative count adds nothing", indent(-1, "__", true), P + "x</DIV>", P + "x</DIV>"},
        {"empty unit adds nothing", indent(3, "", true), P + Nb4 + "x</DIV>", P + Nb4 + "x</DIV>"},
        {"centred paragraph keeps its blank", indent(0, "", false),
         "<DIV align=center> &nbsp;x</DIV>", "<DIV align=center> &nbsp;x</DIV>"},
    });
}

TEST(ExportShaping, EmptyParagraphsSeparationAndStarts) {
    auto empties = [](std::string& t) { ReplaceEmptyParagraphsWithBr(t, true); };
    auto separate = [](std::string& t) { SeparateParagraphsWithBr(t, true); };
    // Six empty paragraphs give six breaks, with none merged. Separation swallows the blanks
    // between two paragraphs, but a line end between them prevents it. A trimmed start ties the
    // hyphen to its word with a no-break space, so a line can't break between them.
    ExpectShapes({
        {"six empty forms", empties,
         P + "</DIV>" + P + "   </DIV>" + P + "<I></I></DIV>" + P + "<B></B></DIV>" + P +
             "<I><B></B></I></DIV>" + P + "<B></I><I></B></DIV>",
         "<BR><BR><BR><BR><BR><BR>"},
        {"empty I inside empty B stays", empties, P + "<B><I></I></B></DIV>",
         P + "<B><I></I></B></DIV>"},
        {"separation", separate, P + "a</DIV>  " + P + "b</DIV>" + P + "c</DIV>",
         P + "a</DIV><BR>" + P + "b</DIV><BR>" + P + "c</DIV>"},
        {"no separation across a line end", separate, P + "a</DIV>\r\n" + P + "b</DIV>",
         P + "a</DIV>\r\n" + P + "b</DIV>"},
        {"trimmed starts bind the hyphen", TrimParagraphStarts,
         P + "  - word</DIV>" + P + "<I>  - it</I></DIV>" + P + "<B> <I> x</I></B></DIV>",
         P + "-&nbsp;word</DIV>" + P + "<I>-&nbsp;it</I></DIV>" + P + "<B><I>x</I></B></DIV>"},
    });
}

TEST(ExportShaping, BalanceSpansAtEnd) {
    const std::string book = "<HTML><BODY><SPAN id=a><SPAN id=b>" + P +
                             "one</DIV></SPAN><SPAN id=c>" + P + "two</DIV></BODY></HTML>";
    // Cut positions count from 1, while rfind counts from 0, hence the added 1: second is the
    // opening bracket of the second paragraph. One less is the last character of the span tag
    // before it.
    const size_t second = book.rfind(P) + 1;
    auto cut = [](int32_t at) { return [at](std::string& t) { BalanceSpansAtEnd(t, at); }; };
    // Spans a, b and c are open before the cut and one is closed, so 3 - 1 = 2 end tags must be
    // added ahead of the closing BODY. A cut at 0 or past the end changes nothing.
    ExpectShapes({
        {"past the end", cut(static_cast<int32_t>(book.size()) + 5), book, book},
        {"below 1", cut(0), book, book},
        {"three openings one closing", cut(static_cast<int32_t>(second)), book,
         "<HTML><BODY><SPAN id=a><SPAN id=b>" + P +
             "one</DIV></SPAN><SPAN id=c></SPAN></SPAN></BODY></HTML>"},
        {"the cut takes the paragraph at the start", cut(static_cast<int32_t>(second - 1)), book,
         "<HTML><BODY><SPAN id=a><SPAN id=b>" + P +
             "one</DIV></SPAN><SPAN id=c></SPAN></SPAN></BODY></HTML>"},
    });
}
