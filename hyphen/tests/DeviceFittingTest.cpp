/*
 * Checks how lines and whole books are fitted for three reading devices, using made-up character
 * widths so that each expected break and gap can be worked out by hand. The fixture sets the
 * global alphabet, points the options at its own width table and resets the shared state
 * afterwards. Tests change Options or Widths first and only then call the fitter. The last test
 * needs no fixture, as it covers the sharing out of gap units alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "hyphen/DeviceFitting.h"
#include "hyphen/LetterClasses.h"
#include "hyphen/LineFitter.h"
#include "hyphen/tests/BlankRuns.h"

namespace {

using hyphen::DeviceMember;
using hyphentest::Nbsp;

// Letters 10 pixels, blank and hyphen 5, no-break space 4, "W" 200.
class DeviceFitting : public ::testing::Test {
  protected:
    void SetUp() override {
        hyphen::SetHyphenationAlphabetFor("English");
        Widths.fill(10);
        Widths[' '] = 5;
        Widths['-'] = 5;
        Widths[0xA0] = 4;
        Widths['W'] = 200;
        // The options hold a pointer, so a test that later changes Widths changes what the fitter
        // sees.
        Options.Widths = &Widths;
        Options.ScreenWidth = 85;  // fitting width 83
    }
    // The alphabet and line widths are global to the hyphenation code and would otherwise leak
    // into the next test.
    void TearDown() override {
        hyphen::ResetLineWidths();
        hyphen::ResetAlphabet();
    }
    hyphen::DeviceFitting Start(DeviceMember member) {
        return hyphen::StartDeviceFitting(member, Options);
    }

    hyphen::WidthTable Widths{};
    hyphen::DeviceFitOptions Options;
};

// Width is handed to the justifier as the line's measured width and need not equal the sum of its
// characters: "- a b" adds up to 35 but is passed as 45.
struct JustifyCase {
    const char* Name;
    std::string Line;
    int Width;
    int LineNumber;
    bool LongDashes;
    std::string Expected;
};

TEST_F(DeviceFitting, FranklinJustifierSpreadsNoBreakSpaces) {
    const JustifyCase cases[] = {
        // 83 - 55 = 28: seven no-break spaces over three blanks.
        {"remainder left first", "a b c d", 55, 2, false,
         "a " + Nbsp(3) + "b " + Nbsp(2) + "c " + Nbsp(2) + "d"},
        {"short by less than one", "a b c d", 80, 2, false, "a b c d"},
        {"tags whole and in order", "a <A href=1>b</A> <I>c</I>", 40, 2, false,
         "a " + Nbsp(5) + "<A href=1>b</A> " + Nbsp(5) + "<I>c</I>"},
        {"hyphen dash kept", "- a b", 45, 1, false, "- a " + Nbsp(9) + "b"},
        {"hyphen dash widened on a later line", "- a b", 45, 2, false,
         "- " + Nbsp(5) + "a " + Nbsp(4) + "b"},
        {"long dash kept", "\x97 a b", 45, 1, true, "\x97 a " + Nbsp(9) + "b"},
        {"long dash off widens it", "\x97 a b", 45, 1, false,
         "\x97 " + Nbsp(5) + "a " + Nbsp(4) + "b"},
        {"only the dash blank", "- ab", 35, 1, false, "- ab"},
    };
    for (const JustifyCase& c : cases) {
        Options.UseLongDashes = c.LongDashes;
        // Started anew for each case so that the UseLongDashes value set just above is taken into
        // account.
        const hyphen::DeviceFitting f = Start(DeviceMember::Franklin);
        std::string line = c.Line;
        hyphen::JustifyDeviceLine(f, line, c.Width, c.LineNumber);
        EXPECT_EQ(line, c.Expected) << c.Name;
    }
}

struct ParagraphCase {
    const char* Name;
    std::string Paragraph;
    std::string Expected;
};

// Widths include the blanks. In the overflowing case "abcdefgh" takes 80 and the blank would make
// 85, over the limit of 83, so the line ends there and the blank is dropped. Tags take no width,
// and lines holding inline tags come out without added spaces.
TEST_F(DeviceFitting, FranklinParagraphs) {
    const ParagraphCase cases[] = {
        // Eight letters fill 80 of 83: the ninth is cut and read again.
        {"long word cut without hyphen", "<DIV>abcdefghijkl</DIV>", "<DIV>abcdefgh\r\nijkl</DIV>"},
        {"character wider than the line", "<DIV>ab W cd</DIV>", "<DIV>ab\r\nW cd\r\n</DIV>"},
        {"entity word at the line end", "<DIV>abc abcd &amp;xyz more</DIV>",
         "<DIV>abc abcd &amp;xyz more\r\n</DIV>"},
        {"tag word at the line end", "<DIV>abc abcd ef<B>gh</B> more</DIV>",
         "<DIV>abc abcd ef<B>gh</B> more\r\n</DIV>"},
        {"line overflowing on a blank", "<DIV>abcdefgh abc</DIV>", "<DIV>abcdefgh\r\nabc</DIV>"},
        // 83 - 75 = 8: two no-break spaces for the one blank.
        {"last word kept whole", "<DIV>abcd abc abcd</DIV>",
         "<DIV>abcd " + Nbsp(2) + "abc\r\nabcd</DIV>"},
        {"italic line stops", "<DIV><I>abcd abcd abcd</I></DIV>",
         "<DIV><I>abcd abcd abcd</I>\r\n</DIV>"},
    };
    for (const ParagraphCase& c : cases) {
        EXPECT_EQ(hyphen::FitDeviceParagraph(Start(DeviceMember::Franklin), c.Paragraph),
                  c.Expected)
            << c.Name;
    }
}

// The indent counts towards the first line: 8 + 75 is exactly 83, which still fits and leaves
// nothing to spread, so the blank stays single. Font style 2 puts an extra bold pair around the
// whole paragraph, outside the indent.
TEST_F(DeviceFitting, FranklinIndentAndBoldFont) {
    Options.IndentText = Nbsp(2);
    Options.FranklinFontStyle = 2;
    // The first line starts 8 pixels in: "abcd abc" is 75 + 8.
    EXPECT_EQ(hyphen::FitDeviceParagraph(Start(DeviceMember::Franklin),
                                         "<DIV><B>abcd</B> abc abcd</DIV>"),
              "<DIV><B>" + Nbsp(2) + "<B>abcd</B> abc\r\nabcd</B></DIV>");
}

// Each word is 80 wide and the next blank would overflow, so every word gets its own line. After
// 4000 lines the fitter stops breaking and writes the three remaining words out as one line.
TEST_F(DeviceFitting, FranklinStopsAfterFourThousandLines) {
    std::string words;
    for (int i = 0; i < 4003; ++i) words += "abcdefgh ";
    const std::string fitted =
        hyphen::FitDeviceParagraph(Start(DeviceMember::Franklin), "<DIV>" + words + "</DIV>");
    const size_t cut = 4000 * std::string("abcdefgh\r\n").size();
    // The offset 5 skips "<DIV>". Each fitted line is ten characters, eight letters and the line
    // break, so the compared part is 40000 long.
    EXPECT_EQ(fitted.substr(5, cut), [] {
        std::string lines;
        for (int i = 0; i < 4000; ++i) lines += "abcdefgh\r\n";
        return lines;
    }());
    EXPECT_EQ(fitted.substr(5 + cut), "abcdefgh abcdefgh abcdefgh\r\n</DIV>");
}

TEST_F(DeviceFitting, FranklinBookDriver) {
    struct BookCase {
        const char* Name;
        std::string Book;
        std::string Expected;
    };
    // The first literal is split after \xAD because a hex escape would otherwise take the
    // following "c" as another digit. In the last case the text is 130 wide, yet it is copied
    // unbroken because its division never closes.
    const BookCase cases[] = {
        {"no plain division: only normalised",
         "<div align=left>a  <A href=1>b\xAD"
         "c</A>d</div>",
         "<div align=left>a <A href=1>bc</A> d</DIV>"},
        {"text after the last division", "x<DIV>ab</DIV><DIV align=left>c</DIV>z",
         "x<DIV>ab</DIV><DIV align=left>c</DIV>z"},
        {"division with attributes inside unwrapped", "<DIV><DIV align=left>ab</DIV></DIV>",
         "<DIV align=left>ab</DIV>"},
        {"unclosed paragraph copied", "<DIV>ab</DIV><DIV>abcd abcd abcd",
         "<DIV>ab</DIV><DIV>abcd abcd abcd"},
    };
    for (const BookCase& c : cases) {
        std::string html = c.Book;
        EXPECT_TRUE(hyphen::HyphenateForFranklin(html, Options)) << c.Name;
        EXPECT_EQ(html, c.Expected) << c.Name;
    }
}

// Here the blank itself becomes \a160 too, so a widened gap shows one escape more than the spaces
// added: 8 / 4 = 2, plus 1, makes three.
TEST_F(DeviceFitting, PalmReaderWritesEscapedGaps) {
    std::string html = "<DIV>abcd abc abcd</DIV>";
    EXPECT_TRUE(hyphen::HyphenateForPalmReader(html, Options));
    // 83 - 75 = 8: two gaps on the only blank, and no ordinary blank left.
    EXPECT_EQ(html, "<DIV>abcd\\a160\\a160\\a160abc\r\nabcd</DIV> ");
    // "- ab abcd" is also 75 wide. The blank after the dash becomes a single escape and is not
    // widened, so both extra spaces go to the second blank.
    std::string dash = "<DIV>- ab abcd abcd</DIV>";
    EXPECT_TRUE(hyphen::HyphenateForPalmReader(dash, Options));
    EXPECT_EQ(dash, "<DIV>-\\a160ab\\a160\\a160\\a160abcd\r\nabcd</DIV> ");
}

TEST_F(DeviceFitting, RocketSpansOrientationAndStops) {
    // This replaces the special widths of the hyphen and "W" as well; only the two kinds of blank
    // are set apart again below.
    Widths.fill(40);  // eight letters fill 320 > 314; twelve fill 480 > 474
    Widths[' '] = 20;
    Widths[0xA0] = 20;
    std::string seen;
    // Records what it is given, so that the check after the loop can prove that the verse span
    // alone reached the maker.
    const hyphen::RocketSpanMaker maker = [&seen](const std::string& span) {
        seen += span;
        return std::string("[verse]");
    };
    struct RocketCase {
        const char* Name;
        const char* Orientation;
        std::string Book;
        std::string Expected;
    };
    // Seven letters take 280 of 314 in portrait, and eleven take 440 of 474 in landscape. The
    // image, link and class=x cases each hold eleven letters, too wide for portrait, so their
    // unbroken output shows that the fitting was skipped. In the dash case the blank after the
    // dash turns into a no-break space, and the line isn't widened.
    const RocketCase cases[] = {
        {"verse span to the span maker", "portrait",
         "<SPAN id=verse><DIV>abc</DIV></SPAN><DIV>ab</DIV>", "[verse]<DIV align=justify>ab</DIV>"},
        {"other span kept justified unfitted", "portrait",
         "<SPAN class=x><DIV>\r\n<DIV>abcdefghijk</DIV></DIV></SPAN>",
         "<DIV align=justify><DIV align=justify>abcdefghijk</DIV></DIV>"},
        {"portrait width 314", "portrait", "<DIV>abcdefghijk</DIV>",
         "<DIV align=justify>abcdefg\r\nhijk</DIV>"},
        {"landscape width 474", "landscape", "<DIV>abcdefghijklmn</DIV>",
         "<DIV align=justify>abcdefghijk\r\nlmn</DIV>"},
        {"image line unfitted", "portrait", "<DIV>ab <IMG src=x> cdefghijk</DIV>",
         "<DIV align=justify>ab <IMG src=x> cdefghijk\r\n</DIV>"},
        {"inner link line unfitted", "portrait", "<DIV>ab <A href=#n1>cdefghijk</A></DIV>",
         "<DIV align=justify>ab <A href=#n1>cdefghijk</A>\r\n</DIV>"},
        {"dialogue dash blank", "portrait", "<DIV>- abc defgh</DIV>",
         "<DIV align=justify>-\xA0"
         "abc\r\ndefgh</DIV>"},
    };
    for (const RocketCase& c : cases) {
        Options.RocketOrientation = c.Orientation;
        std::string html = c.Book;
        EXPECT_TRUE(hyphen::HyphenateForRocket(html, Options, maker)) << c.Name;
        EXPECT_EQ(html, c.Expected) << c.Name;
    }
    EXPECT_EQ(seen, "<SPAN id=verse><DIV>abc</DIV></SPAN>");
}

}  // namespace

// The extra units go to the blanks in turn, the leftmost first, and the text
// between the blanks stays as it was, at both ends of the line too.
TEST(WidenBlanks, SharesTheUnitsLeftmostFirst) {
    // Units are inserted after the blank, which itself stays. Three units over two blanks go as
    // two and one; a line without blanks comes back unchanged, whatever Extra says.
    struct Case {
        const char* Line;
        int Extra, Blanks;
        const char* Unit;
        const char* Widened;
    } cases[] = {
        {"a b c", 2, 2, "_", "a _b _c"}, {"a b c", 3, 2, "_", "a __b _c"},
        {" a ", 1, 2, "_", " _a "},      {"a b", 2, 1, "&nbsp;", "a &nbsp;&nbsp;b"},
        {"ab", 3, 1, "_", "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hyphen::WidenBlanks(c.Line, c.Extra, c.Blanks, c.Unit), c.Widened) << c.Line;
}
