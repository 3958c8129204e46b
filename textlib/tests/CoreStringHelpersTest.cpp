/*
 * Exercises the core string helpers: searching, splitting, loose number parsing, random names,
 * file names, device clean-ups, element readers and regular expression wrappers. The fixture
 * registers the text library's services before each test and removes them afterwards, and tests
 * replace single services or settings to steer a helper. Many helpers both return a value and
 * rewrite an argument, so the tests check both. Positions are mostly 1-based with 0 for not found,
 * while FindValueInArray counts from 0.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/TextServices.h"
#include "textlib/TextLibState.h"

using namespace core;

namespace {

// The helpers call the text library's primitives through the registered
// services, as the program does after start-up.
class StringHelpers : public ::testing::Test {
  protected:
    // Registration follows ResetCoreTextServices, so the services are filled in after the reset
    // and not wiped by it.
    void SetUp() override {
        ResetCoreTextServices();
        ResetSettings();
        SetRecordDefaults(Settings(), Globals());
        textlib::ResetTextLib();
        textlib::RegisterCoreTextServices();
    }
    // Also drops the lambdas that tests put into CoreTextServices, so no replaced service outlives
    // its test.
    void TearDown() override {
        ResetCoreTextServices();
        ResetSettings();
        SetRecordDefaults(Settings(), Globals());
        textlib::ResetTextLib();
    }
};

}  // namespace

TEST_F(StringHelpers, CountingAndSearching) {
    // Matches do not overlap: "aa" starts at three places in "aaaa" but counts twice. An empty
    // needle counts as 0 instead of looping.
    EXPECT_EQ(CountSubstring("aaaa", "aa", true), 2);
    EXPECT_EQ(CountSubstring("aaaa", "", true), 0);
    EXPECT_EQ(CountSubstring("ab AB aB", "Ab", false), 3);
    EXPECT_EQ(CountSubstring("ab AB aB", "Ab", true), 0);
    EXPECT_EQ(CountSubstring(AnsiText("Ёлка ёлка"), AnsiText("ёЛ"), false), 2);
    EXPECT_EQ(CountOccurrencesByInStr("abcabc", "bc", true), 2);
    EXPECT_EQ(CountOccurrencesByInStr("abc", "", true), 0);

    // A wanted count of 0 acts like 1 here: a missing "x" gives false and a single "b" gives true.
    // In "a-a-a", starting at position 2 leaves only two of the three letters, so the request for
    // 3 fails.
    EXPECT_FALSE(HasNOccurrences("abc", "x", 0, 1, 0));
    EXPECT_TRUE(HasNOccurrences("abc", "b", 0, 1, 0));
    EXPECT_TRUE(HasNOccurrences("a-a-a", "a", 3, 1, 0));
    EXPECT_FALSE(HasNOccurrences("a-a-a", "a", 3, 2, 0));
    EXPECT_TRUE(OccursTwice("xaxa", "a", 1));
    EXPECT_FALSE(OccursTwice("xaxa", "a", 3));
    EXPECT_FALSE(OccursTwice("abc", "a", 9));

    // The order of the list decides, not the position in the text: "world" is listed before
    // "hello", so the answer is 7 and not 1. The last argument is the compare mode, where 1
    // ignores case.
    EXPECT_EQ(InStrAnyOf("hello world", {"zz", "world", "hello"}, 0), 7);
    EXPECT_EQ(InStrAnyOf("hello", {"HELLO"}, 1), 1);
    EXPECT_EQ(InStrAnyOf("hello", {"HELLO"}, 0), 0);
    // An odd starting value shows that a failed search leaves index untouched. A hit gives the
    // zero-based place of the first equal value, here 1.
    int32_t index = -5;
    EXPECT_FALSE(FindValueInArray("c", {"a", "b"}, index));
    EXPECT_EQ(index, -5);
    EXPECT_TRUE(FindValueInArray("b", {"a", "b", "b"}, index));
    EXPECT_EQ(index, 1);

    // The result includes both markers, and is empty when either is not found in the requested
    // case.
    EXPECT_EQ(ExtractSpanBetween("xx<b>bold</B>yy", "<B>", "</b>", false), "<b>bold</B>");
    EXPECT_EQ(ExtractSpanBetween("xx<b>bold</B>yy", "<B>", "</b>", true), "");
    // A start past the end gives 0, while an empty needle is found at the start position itself.
    EXPECT_EQ(FindText("abc", "c", 4), 0u);
    EXPECT_EQ(FindText("abc", "", 2), 2u);
}

TEST_F(StringHelpers, SplittingAndWords) {
    int32_t count = -1;
    // Slot 0 of the result is an unused empty string and the pieces begin at 1, so count is one
    // less than the vector's size. Blank pieces are skipped. The separator is a character code; 59
    // is the semicolon.
    auto pieces = SplitNonBlank("a;;b; ", 59, count, "");
    ASSERT_EQ(count, 2);
    EXPECT_EQ(pieces, (std::vector<std::string>{"", "a", "b"}));
    // The "t" asks for trimmed pieces; " a " becomes "a".
    pieces = SplitNonBlank(" a ; b ", ';', count, "t");
    EXPECT_EQ(pieces, (std::vector<std::string>{"", "a", "b"}));
    // A no-break space counts as blank. With no piece left the vector is wholly empty, without
    // even slot 0, so check count before indexing.
    pieces = SplitNonBlank(" ; \xA0;", ';', count, "");
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(pieces.empty());

    // Every piece is kept, the empty ones at either end too.
    EXPECT_EQ(SplitAt("a\r\rb\r", '\r'), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(SplitAt("", '\r'), (std::vector<std::string>{""}));

    // A value that can end neither its quotes nor its tag.
    EXPECT_EQ(EscapeMarkupValue("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");

    // The words start at slot 1, as in SplitNonBlank. A non-empty third argument also splits at
    // hyphens, and a non-empty fourth keeps punctuation on the words, while tabs and line breaks
    // separate either way.
    int16_t words = 0;
    EXPECT_EQ(SplitIntoWords("one-two, three", words, "", ""),
              (std::vector<std::string>{"", "one-two", "three"}));
    EXPECT_EQ(words, 2);
    EXPECT_EQ(SplitIntoWords("one-two, three", words, "x", ""),
              (std::vector<std::string>{"", "one", "two", "three"}));
    EXPECT_EQ(SplitIntoWords("a,\tb!\r\nc", words, "", "keep"),
              (std::vector<std::string>{"", "a,", "b!", "c"}));

    // The total can exceed the visible names: the double space adds one to Ann and Bob.
    EXPECT_EQ(CountCapitalizedWords("Ann  met Bob"), 3);
    EXPECT_EQ(CountCapitalizedWords(AnsiText("Иван встретил Петра")), 2);
    // The quote and bracket before Tom are looked through, and 42 counts too, since only words in
    // lower case are left out.
    EXPECT_EQ(CountCapitalizedWords("\"(Tom)\" and 42"), 2);
}

TEST_F(StringHelpers, RotateNameWords) {
    std::string name;
    // The name goes in and out: left empty, it is filled from the text, and the rotated form is
    // only in the result.
    EXPECT_EQ(RotateNameWords("left", name, "Ivan Petrov", "", "", true), "Petrov Ivan");
    EXPECT_EQ(name, "Ivan Petrov");
    name = "";
    // Three words tell the directions apart: "right" moves the last word to the front. With two
    // words both directions give the same.
    EXPECT_EQ(RotateNameWords("right", name, "Ivan Ivanovich Petrov", "", "", true),
              "Petrov Ivan Ivanovich");
    name = "Single";
    // A name of one word cannot be rotated, so the result is empty.
    EXPECT_EQ(RotateNameWords("left", name, "by Single", "", "", true), "");
    name = "Anna  Lind";
    // The name is looked up with its double space and written back with a single one.
    EXPECT_EQ(RotateNameWords("left", name, "Book by Anna  Lind", "", "", true),
              "Book by Lind Anna");
    EXPECT_EQ(name, "Anna Lind");

    // A blank text: the caller's message in the interface language, or
    // nothing when silent; the name stays.
    ScriptedMsgBox host;
    SetMsgBoxHost(&host);
    Settings().RusHelp = true;
    EXPECT_EQ(RotateNameWords("left", name, "   ", "ru", "en", false), "");
    Settings().RusHelp = false;
    EXPECT_EQ(RotateNameWords("left", name, "", "ru", "en", false), "");
    EXPECT_EQ(RotateNameWords("left", name, "", "ru", "en", true), "");
    // The host is a local object, so the global pointer must be cleared before it goes out of
    // scope.
    SetMsgBoxHost(nullptr);
    EXPECT_EQ(host.Messages, (std::vector<std::string>{"ru", "en"}));
    EXPECT_EQ(name, "Anna Lind");
}

TEST_F(StringHelpers, NumbersAndIdentifiers) {
    // The text is rewritten as it is parsed: spaces go and the comma becomes a point, giving
    // "1234.6", which rounds to 1235.
    std::string text = " 1 234,6 ";
    EXPECT_EQ(ParseLooseInteger(text), 1235);
    EXPECT_EQ(text, "1234.6");
    text = "";
    EXPECT_EQ(ParseLooseInteger(text), 0);
    EXPECT_EQ(text, "");
    text = "2,5";
    EXPECT_EQ(ParseLooseInteger(text), 2);  // halves go to the even neighbour
    // 70000 does not fit in 16 bits; the result is 0, not the wrapped value 4464.
    text = "70000";
    EXPECT_EQ(ParseLooseInteger(text), 0);
    text = "1,25";
    EXPECT_FLOAT_EQ(ParseLooseSingle(text), 1.25f);

    EXPECT_TRUE(IsCheckedValue("1"));
    // The value is rounded first and then compared with 1, so anything just above one half counts
    // as checked.
    EXPECT_TRUE(IsCheckedValue("0.5000001"));
    EXPECT_FALSE(IsCheckedValue("1.5"));  // rounds to 2
    EXPECT_FALSE(IsCheckedValue("100000"));
    EXPECT_TRUE(IsUncheckedValue("0"));
    EXPECT_DOUBLE_EQ(LeadingNumber("&H1F"), 31);
    // Four hexadecimal digits are read as a signed 16-bit number, so FFFF is -1 and not 65535.
    EXPECT_DOUBLE_EQ(LeadingNumber("&HFFFF"), -1);
    // Reading stops at the first character that does not belong: octal 17 is 15, and the x is
    // ignored.
    EXPECT_DOUBLE_EQ(LeadingNumber("&O17x"), 15);
    EXPECT_DOUBLE_EQ(LeadingNumber(" -1.5e2abc"), -150);
    EXPECT_DOUBLE_EQ(LeadingNumber("abc"), 0);

    // Without a browser service, or without an MSIE mark in its answer, the version is -1.
    EXPECT_FLOAT_EQ(GetMsieVersion(), -1);
    CoreTextServices().BrowserAppVersion = [] {
        return std::string("4.0 (compatible; MSIE 6.0; Windows NT 5.1)");
    };
    EXPECT_FLOAT_EQ(GetMsieVersion(), 6.0f);
    CoreTextServices().BrowserAppVersion = [] {
        return std::string("5.0 (X11; Linux) AppleWebKit");
    };
    EXPECT_FLOAT_EQ(GetMsieVersion(), -1);

    const std::string guid = MakeGuidString();
    ASSERT_EQ(guid.size(), 38u);
    // The positions are 1-based, hence p - 1. Six dashes leave groups of 6, 4, 4, 4, 4, 4 and 6
    // characters, which with the dashes make 38.
    for (size_t p : {7, 12, 17, 22, 27, 32}) EXPECT_EQ(guid[p - 1], '-') << guid;
    EXPECT_NE(guid, MakeGuidString());
}

TEST_F(StringHelpers, RandomNamesDifferInQuickSuccession) {
    std::set<std::string> seen;
    // The flag alternates, and both kinds of name share one set, so a single repeat in either
    // makes its size less than 200.
    for (int i = 0; i < 200; ++i) {
        const std::string name = RandomAlnumString(12, i % 2 == 0);
        ASSERT_EQ(name.size(), 12u);
        for (char c : name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << name;
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 200u);
    for (int i = 0; i < 50; ++i) {
        const std::string digits = RandomDigitString(16);
        ASSERT_EQ(digits.size(), 16u);
        // Each digit must differ from the one before it.
        for (size_t k = 1; k < digits.size(); ++k) EXPECT_NE(digits[k], digits[k - 1]) << digits;
    }
    // Past the draw limit the rest is filled with the letters a to y.
    const std::string longOne = RandomDigitString(300);
    ASSERT_EQ(longOne.size(), 300u);
    EXPECT_GE(longOne.back(), 'a');
    EXPECT_LE(longOne.back(), 'y');
}

TEST_F(StringHelpers, MakeValidFileName) {
    std::string name = "War: \"Peace\"?";
    int32_t max = 100;
    // The result is returned and also written back to name. The forbidden characters go, and the
    // spaces left over are collapsed or trimmed.
    EXPECT_EQ(MakeValidFileName(name, false, max), "War Peace");
    EXPECT_EQ(name, "War Peace");

    name = "It's a\\b/c|d*e&f\x01g\xA0h \xABq\xBB";
    // The apostrophe becomes the typographic one, byte 0x92. Slashes, the control character and
    // the no-break space become plain spaces.
    EXPECT_EQ(MakeValidFileName(name, false, max), "It\x92s a b c def g h \xABq\xBB");
    // With true, the angle quotation marks 0xAB and 0xBB are removed as well.
    EXPECT_EQ(MakeValidFileName(name, true, max), "It\x92s a b c def g h q");

    // A letter the ANSI code page lacks, kept as its reference, is a letter
    // of the name: the file system holds it.
    name = "Ksi&#281;ga & &#321;&#261;k?";
    EXPECT_EQ(MakeValidFileName(name, false, max), "Ksi&#281;ga &#321;&#261;k");

    std::string longName;
    while (longName.size() < 150) longName += "word ";
    longName.resize(150);
    const std::string cleaned = MakeValidFileName(longName, false, max);
    // The limit of 100 applies before the dots are added, so up to 103 characters can come back.
    EXPECT_LE(cleaned.size(), 103u);
    EXPECT_EQ(cleaned.substr(cleaned.size() - 3), "...");
}

TEST_F(StringHelpers, DeviceCleanUps) {
    std::string html = "a  -  b&nbsp;-&nbsp;c";
    PalmReplaceDashes(html);
    EXPECT_EQ(html, "a  -  b&nbsp;-&nbsp;c");  // the box is not ticked
    // Stands in for the ticked box. Spaces and &nbsp; around the hyphen shrink to one plain space
    // on each side of the long dash, byte 0x97.
    CoreTextServices().PalmUseLongDashes = [] { return 1; };
    PalmReplaceDashes(html);
    EXPECT_EQ(html, "a \x97 b \x97 c");
    std::string franklin = "x - y";
    Settings().FranklinUseLongDashes = 1;  // no window: the stored setting
    FranklinReplaceDashes(franklin);
    EXPECT_EQ(franklin, "x \x97 y");

    std::string fb2 =
        "<body><section>x<subtitle>This file was created by y</subtitle></section></body>";
    CutCreatedWithSubtitle(fb2);
    EXPECT_EQ(fb2, "<body><section>x</section></body>");
    // The notes body that follows the credit's body is kept.
    std::string notes =
        "<body><section>x<subtitle>This file was created</subtitle><subtitle>with y</subtitle>"
        "</section></body>\r\n<body name=\"notes\"><section id=\"n1\"><p>Note.</p></section>"
        "</body>\r\n";
    CutCreatedWithSubtitle(notes);
    EXPECT_EQ(notes,
              "<body><section>x</section></body>\r\n<body name=\"notes\"><section id=\"n1\">"
              "<p>Note.</p></section></body>\r\n");
    // Every section the credit ends stays closed, and the writer's empty line
    // before the credit goes with it.
    std::string nested =
        "<body><section><section><p>x</p><empty-line/>\r\n<subtitle>This file was created"
        "</subtitle><subtitle>with y</subtitle></section></section></body>";
    CutCreatedWithSubtitle(nested);
    EXPECT_EQ(nested, "<body><section><section><p>x</p></section></section></body>");
    std::string plain = "<body>nothing here</body>";
    CutCreatedWithSubtitle(plain);
    EXPECT_EQ(plain, "<body>nothing here</body>");

    std::string divs =
        "<div ALIGN=justify>&nbsp;&nbsp; </div><DIV align=justify></DIV><DIV align=justify>x</DIV>";
    // Matching ignores case, and a division holding only spaces and &nbsp; counts as empty.
    RemoveEmptyJustifiedDivs(divs);
    EXPECT_EQ(divs, "<DIV align=justify>x</DIV>");
}

TEST_F(StringHelpers, ElementReaders) {
    const std::string source = "ab<SPAN id=1>x<SPAN>y</SPAN>z</SPAN>tail";
    int32_t end = 0;
    std::string text;
    // Position 3 is where the outer tag starts. The inner closing tag at 22 is paired with the
    // inner opening one, so end becomes 30, the start of the outer closing tag. With no word
    // processor set, the tags stay in the text.
    ReadElementAsPlainText(3, end, text, source, "<SPAN", "</SPAN>");
    EXPECT_EQ(text, "<SPAN id=1>x<SPAN>y</SPAN>z</SPAN>");
    EXPECT_EQ(end, 30);

    // Here end is also an input: the content begins right after it, at 14.
    end = 13;  // the start tag's last character
    ReadElementContent(3, end, text, source, "<SPAN", "</SPAN>");
    EXPECT_EQ(text, "x<SPAN>y</SPAN>z");

    const std::string open = "<DIV>one <B>two</B>";
    // The element is never closed, so everything up to the end of the source belongs to it and end
    // is its length.
    ReadElementAsParagraph(1, end, text, open, "<DIV", "</DIV>");
    EXPECT_EQ(text, "<p>one two</p>");
    EXPECT_EQ(end, static_cast<int32_t>(open.size()));

    // The word processor's stripping keeps what it got and gives its own text.
    class Stripping : public IWordProcessorWork {
      public:
        void StripTagsAndWordMarks(std::string& t, bool keep) override {
            EXPECT_FALSE(keep);
            stripped = t;
            t = "stripped";
        }
        std::string stripped;
    } stripping;
    // Declared after stripping and so destroyed before it, which means the registration ends while
    // the object still exists.
    UsingImplementer<IWordProcessorWork> using_(WordProcessorWork(), stripping);
    ReadElementAsPlainText(1, end, text, open, "<DIV", "</DIV>");
    EXPECT_EQ(stripping.stripped, open);
    EXPECT_EQ(text, "stripped");
}

TEST_F(StringHelpers, RegExpWrappers) {
    EXPECT_EQ(RegExpReplace("ivan petrov", "(\\w+) (\\w+)", "$2 $1", true), "petrov ivan");
    EXPECT_EQ(RegExpReplace(AnsiText("Ёлка и ЁЛКА"), AnsiText("ёлка"), "X", false),
              AnsiText("X и X"));
    // The 7 is a marker. A valid pattern overwrites it with the number of matches, while the
    // broken pattern "(" returns the text unchanged and leaves it.
    int32_t count = 7;
    EXPECT_EQ(RegExpReplace("a<b>c<d>", "<[^>]*>", "", true, true, &count), "ac");
    EXPECT_EQ(count, 2);
    count = 7;
    EXPECT_EQ(RegExpReplace("keep (me", "(", "x", true, true, &count), "keep (me");
    EXPECT_EQ(count, 7);
    // The last argument lets ^ match after a line break, so the b on the second line is found.
    EXPECT_EQ(RegExpReplace("a\nb", "^b", "B", true, false, nullptr, true), "a\nB");
    EXPECT_EQ(RegExpCount("<", "a<b<", true), 2);
    EXPECT_EQ(RegExpCount("(", "a<b<", true), 0);

    std::string html = "<TABLE border=1><TR><TD>a</TD><TH>h</TH></TR></TABLE>";
    // Only the TABLE, TR and TD tags go; their text and the TH cells stay.
    RemoveTableTags(html, false);
    EXPECT_EQ(html, "a<TH>h</TH>");

    struct EscapeCase {
        std::string text, pattern, out;
    } escapes[] = {
        {"see <b>x</b> and <b>x</b>", "<b>x</b>",
         "see &lt;b&gt;x&lt;/b&gt; and &lt;b&gt;x&lt;/b&gt;"},
        // Distinct values each escaped where they stand; plain text untouched.
        {"<A href=#n1>1</A> a>b <A href=#n10>10</A>", "<A[^>]*>",
         "&lt;A href=#n1&gt;1</A> a>b &lt;A href=#n10&gt;10</A>"},
        {"no match <here>", "<A[^>]*>", "no match <here>"},
    };
    for (EscapeCase& c : escapes) {
        // Escaping works at the place of each match. Replacing by value could go wrong where one
        // match is the start of another, as #n1 is of #n10.
        EscapeAnglesInMatches(c.text, c.pattern, true);
        EXPECT_EQ(c.text, c.out) << c.pattern;
    }
}

TEST_F(StringHelpers, RemoveSpansBetween) {
    struct Case {
        std::string text, start, end;
        bool caseSensitive;
        std::string out;
    } cases[] = {
        {"a<!-- one -->b-->c<!--two-->d", "<!--", "-->", true, "abcd"},
        {"x<HEAD>h</head>y", "<HEAD", "</HEAD>", false, "xy"},
        {"x<HEAD>h</head>y", "<HEAD", "</HEAD>", true, "x<HEAD>h</head>y"},
        // Markers are literal text, whatever pattern characters they hold.
        {"keep (*note*) this", "(*", "*)", true, "keep  this"},
        {"a[b]c[d]e", "[", "]", true, "ace"},
        {"a.n1n.b", ".", "n", true, "a1n.b"},
        {"x$^y", "$", "^", true, "xy"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        // In "a.n1n.b" the first "." and "n" go, but the last "." has no "n" after it and stays.
        // In the first case the leftover "-->" between b and c is removed too.
        RemoveSpansBetween(text, c.start, c.end, c.caseSensitive);
        EXPECT_EQ(text, c.out) << c.text;
    }
}
