/*
 * Checks the text routines in two ways: against plainer equivalents on random texts, and against
 * tables of chosen edge cases. The equivalents are RepeatedPasses for the collapsing of symbols
 * and core::RegExpReplace for the tag and entity scanners. The random alphabets are small and made
 * of the bytes the routines look for, so that short texts are full of matches, broken matches and
 * overlaps. The seeds are fixed, and a text that differs is printed with the failure.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "textlib/TextPrimitives.h"

using namespace textlib;

namespace {

// The squeeze as a repeated pair-to-one replacement, for comparison.
std::string RepeatedPasses(std::string text, const std::string& symbol,
                           const std::string& separator, bool exact) {
    // With an empty symbol the sought text is the separator alone and its replacement is empty, so
    // the separator is removed; this gives the same meaning as the routine under test.
    const std::string sought = separator.empty() ? symbol + symbol : symbol + separator + symbol;
    // A replacement shortens the text, so an unchanged length means that nothing was found. Four
    // blanks become two, then one, and a last pass confirms the end.
    for (size_t length = text.size();;) {
        // Without exact the letter case is ignored, and a collapsed run takes the case of the
        // symbol as given, not that of the text.
        text = core::ReplaceText(text, sought, symbol, exact ? 0 : 1);
        if (text.size() == length) return text;
        length = text.size();
    }
}

}  // namespace

TEST(TextRoutines, CollapseRepeatedSymbolMatchesRepeatedPasses) {
    struct Case {
        std::string symbol, separator, alphabet;
        bool exact;
    } cases[] = {
        {" ", "", " ab", true},   {"\r\r", "", "\r\na", true}, {"<BR>", "", "<BR>x", true},
        {"x", "", "xXy", false},  {"ab", ",", "ab,", true},    {"", "ab", "ab", true},
        {"aa", "", "aAb", false}, {"-", " ", "- x", true},     {"\r\n", "", "\r\nab", true},
    };
    // The C++ standard fixes the numbers this generator gives for a seed, but not those of its
    // distributions; taking the remainder keeps the texts the same with every library.
    std::mt19937 random(7);
    for (const auto& c : cases) {
        for (int round = 0; round < 300; ++round) {
            std::string text;
            // Lengths run from 0 to 23, so the empty text is tried too.
            const int length = static_cast<int>(random() % 24);
            for (int i = 0; i < length; ++i) text += c.alphabet[random() % c.alphabet.size()];
            std::string squeezed = text;
            CollapseRepeatedSymbol(squeezed, c.symbol, c.separator, c.exact);
            EXPECT_EQ(squeezed, RepeatedPasses(text, c.symbol, c.separator, c.exact))
                << "symbol '" << c.symbol << "' text '" << text << "'";
        }
    }
    // Line-end pairs: even runs end as two, odd runs as three.
    std::string text = "a" + std::string(6, '\r') + "b" + std::string(7, '\r') + "c";
    // The sought text is four line ends, replaced by two. Six become four, then two; seven become
    // five, then three, and three hold no further match.
    EXPECT_EQ(CollapseRepeatedSymbol(text, "\r\r", "", true), "a\r\rb\r\r\rc");
}

TEST(TextRoutines, EmptyTextFamily) {
    struct Case {
        std::string text;
        // The flags act on one another: with tags set, brackets written as entities are read as a
        // tag and vanish, while without it even an empty pair of tags is text.
        bool entity, tags, empty;
    } html[] = {
        {"<P> </P>", false, true, true},
        {"<P>&nbsp;</P>", true, true, false},  // the entity became a blank first
        {"&lt;B&gt;", false, true, true},
        {"&nbsp;", true, false, true},
        {"<P>x</P>", false, true, false},
        {"<P></P>", false, false, false},
    };
    for (const auto& c : html)
        EXPECT_EQ(IsEmptyHtmlText(c.text, c.entity, c.tags), c.empty) << c.text;

    // Spaces and line ends are the blanks here; a tab or a 0xA0 is text. As a tag ends at the
    // first ">", a second ">" is left over as text.
    const std::pair<std::string, bool> tagOnly[] = {
        {"<DIV>" + std::string(69, ' ') + "</DIV>", true},   // 80 characters
        {"<DIV>" + std::string(70, ' ') + "</DIV>", false},  // 81 characters
        {"", true},
        {"<B> </B>\r\n", true},
        {"<B>\t</B>", false},
        {"\xA0", false},
        {"<B>x</B>", false},
        {"<B> <", false},  // an open tag is text
        {"> <B>", false},
        {"<A href=x><B></B></A> ", true},
        {"<<B>", true},  // a tag runs from a "<" to the next ">"
        {"<<B>>", false},
        {"\r\n<P>\r\n<", false},
    };
    for (const auto& [line, expected] : tagOnly)
        EXPECT_EQ(IsTagOnlyLine(line), expected) << line.size() << " " << line;

    // This test is narrower than the others: a single tab makes the line not blank.
    EXPECT_TRUE(IsBlankLine(""));
    EXPECT_TRUE(IsBlankLine("   "));
    EXPECT_FALSE(IsBlankLine(" \t"));

    EXPECT_TRUE(IsEmptyTextNoControls(" \t\r\n&nbsp;\xA0\x01\x1D\r"));
    // The next control byte after 0x1D, which was accepted above, already counts as content.
    EXPECT_FALSE(IsEmptyTextNoControls("\x1E"));
    EXPECT_TRUE(IsEmptyWordText(" \r\n\x01\x04\x14\x19\xA0"));
    // A lone "\r" is content here, although the pair "\r\n" was accepted above.
    EXPECT_FALSE(IsEmptyWordText("\r"));
    EXPECT_FALSE(IsEmptyWordText("\x05"));
}

TEST(TextRoutines, ShorteningRoutines) {
    struct Case {
        // The three cut differently at 9 in "one two three". The first goes back to a blank. The
        // second takes the last nine bytes, "two three", and moves on past the next blank, leaving
        // "three". The third cuts at the byte. The ellipsis goes at the end in all three, and just
        // when something was cut.
        int kind;  // 0 at word, 1 tail at word, 2 exact
        std::string text;
        int32_t max;
        bool trim, ellipsis;
        std::string out;
    } cases[] = {
        {0, "one two three", 9, false, false, "one two "},
        {0, "one two three", 9, true, true, "one two..."},
        {1, "one two three", 9, false, false, "three"},
        {1, "one two three", 9, false, true, "three..."},
        {1, "abcdefghij", 4, false, false, "ghij"},
        {2, "one two three", 9, false, true, "one two t..."},
        {2, "short", 9, false, true, "short"},
        {2, " pad ", 9, true, true, "pad"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        int32_t max = c.max;
        const std::string out = c.kind == 0   ? ShortenTextAtWord(text, max, c.trim, c.ellipsis)
                                : c.kind == 1 ? ShortenTextTailAtWord(text, max, c.trim, c.ellipsis)
                                              : ShortenTextExact(text, max, c.trim, c.ellipsis);
        EXPECT_EQ(out, c.out) << c.kind << " " << c.text;
    }
}

TEST(TextRoutines, UnderscoresToItalic) {
    struct Case {
        std::string line;
        // Drops the underscores without writing tags. In either mode the marks have to enclose a
        // single word, and quotes around such a word are drawn into the italics.
        bool removeOnly;
        std::string out;
    } cases[] = {
        {"_word_", false, "<I>word</I>"},
        {"_very_ well", false, "<I>very</I> well"},
        {"it ends _here_", false, "it ends <I>here</I>"},
        {"a _b c_", false, "a _b c_"},
        {"_word_, next", true, "word, next"},
        {"\"_quoted_\" and _more_", false, "<I>\"quoted\"</I> and <I>more</I>"},
        {"snake_case then _x_", false, "snake_case then _x_"},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        UnderscoresToItalic(line, c.removeOnly);
        EXPECT_EQ(line, c.out) << c.line;
    }
    std::string many;
    // One word more than the routine turns in a line: 100 become italic and one keeps its
    // underscores.
    for (int i = 0; i < 101; ++i) many += "_w_ ";
    UnderscoresToItalic(many, false);
    EXPECT_EQ(core::CountSubstring(many, "<I>w</I>", true), 100);
    EXPECT_NE(many.find("_w_ "), std::string::npos);
}

TEST(TextRoutines, NormalizeLineBreaks) {
    std::string text = "a\rb\nc\r\nd\n\re\x01";
    // The order of the two bytes matters: "\n\r" is two line ends and yields an empty line, where
    // "\r\n" is one. The control byte at the end is dropped.
    NormalizeLineBreaks(text, false);
    EXPECT_EQ(text, "a\r\nb\r\nc\r\nd\r\n\r\ne");
    std::string joined = "<P>\r\nx\r\ny";
    // With joining on, the line end after a tag stays and the one between two lines of text
    // becomes a blank.
    NormalizeLineBreaks(joined, true);
    EXPECT_EQ(joined, "<P>\r\nx y");
}

TEST(TextRoutines, CharacterClassesAndSmallRoutines) {
    // The codes are those of the Cyrillic Windows page, where capitals start at 0xC0 and small
    // letters run from 0xE0 to 0xFF.
    EXPECT_TRUE(IsUpperCaseLetter(0xC0));
    EXPECT_FALSE(IsUpperCaseLetter(0xE0));
    EXPECT_TRUE(IsLowerCaseLetter(0xFF));
    EXPECT_TRUE(IsDigitOrRomanCode(86));
    // The letter "C" fails here but passes in IsNumberingChar below, so neither routine can stand
    // in for the other.
    EXPECT_FALSE(IsDigitOrRomanCode(67));
    // Every digit and the roman numerals' letters up to C ("LI", "XC").
    for (const char* numbering : {"8", "9", "L", "C", ""})
        EXPECT_TRUE(IsNumberingChar(numbering)) << numbering;
    EXPECT_FALSE(IsNumberingChar("D"));
    // Counting stops once the limit is passed, so the result is at most one above it: 3 for a
    // limit of 2.
    EXPECT_EQ(CountUpperCaseLetters("ABCDEF", 2), 3);
    EXPECT_EQ(CountUpperCaseLetters("", 2), 0);

    const std::pair<std::string, std::string> kinds[] = {
        {"0", ""}, {"7.", "digit"}, {".", "point"}, {" x", "space"}, {"", ""}};
    for (const auto& [text, kind] : kinds) EXPECT_EQ(GetCharKind(text), kind) << text;

    const std::pair<int64_t, std::string> numbers[] = {
        {1234567, "1 234 567"}, {123456, "123 456"}, {1000, "1 000"}, {999, "999"}, {100, "100"}};
    for (const auto& [number, text] : numbers) EXPECT_EQ(FormatThousands(number), text);

    EXPECT_EQ(GetLinkAnchorName("book.htm"), "book.htm");
    // The last "#" counts, and blanks around the name are trimmed.
    EXPECT_EQ(GetLinkAnchorName("a.htm#x# y "), "y");
    EXPECT_EQ(GetLinkAnchorName("a.htm#"), "");

    EXPECT_TRUE(HasParagraphEndTag("text</p>"));
    EXPECT_TRUE(HasParagraphEndTag("x<br/>"));
    EXPECT_FALSE(HasParagraphEndTag("</H1>"));

    struct Doc : IPersistDocument {
        int32_t answer;
        explicit Doc(int32_t a) : answer(a) {}
        int32_t IsDirty() const override { return answer; }
    };
    // The answer 1 means unchanged and 0 changed. A failure or a null pointer counts as changed
    // too, so doubt falls on the side of a document with unsaved text.
    const Doc clean(1), dirty(0), failing(-2147467259);
    EXPECT_FALSE(IsDocumentDirty(&clean));
    EXPECT_TRUE(IsDocumentDirty(&dirty));
    EXPECT_TRUE(IsDocumentDirty(&failing));
    EXPECT_TRUE(IsDocumentDirty(nullptr));
}

TEST(TextRoutines, TagAndEntityScannersMatchTheirPatterns) {
    std::mt19937 random(11);
    const std::string alphabet = "<>&;ab ";
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        EXPECT_EQ(ReplaceTags(text, "_"), core::RegExpReplace(text, "<[^>]*>", "_", true)) << text;
        // The run after "&" may itself hold a "&", so "&&a;" is one match and gives one "_".
        EXPECT_EQ(ReplaceEntityForms(text, "_"),
                  core::RegExpReplace(text, "&[^;]{0,8};", "_", true))
            << text;
    }
    // Kept references stay when asked for; the other entity forms go.
    EXPECT_EQ(ReplaceEntityForms("medi&#230;val&foo;&#8203;d'&#233;tat", "", 8, true),
              "medi&#230;vald'&#233;tat");
    // Without the flag a numeric reference is replaced like the other forms.
    EXPECT_EQ(ReplaceEntityForms("medi&#230;val", " "), "medi val");
    // Tags named by their start, with and without letter case.
    const std::string letters = "<>/aAbB \r";
    // A name is just the start of a tag: "a" also takes a tag "ab", while "B " asks for the blank
    // and leaves a bare "B" tag alone.
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) text += letters[random() % letters.size()];
        for (const char* name : {"a", "/Ab", "B "})
            for (const bool exact : {true, false}) {
                const std::string expected =
                    core::RegExpReplace(text, "<" + std::string(name) + "[^>]*>", "_", exact);
                EXPECT_EQ(core::ReplaceTagsNamed(text, name, "_", exact), expected)
                    << name << exact << " '" << text << "'";
                // In place, the same (a text without such a tag is left alone).
                std::string inPlace = text;
                core::ReplaceTagsNamedIn(inPlace, name, "_", exact);
                EXPECT_EQ(inPlace, expected) << name << exact << " '" << text << "'";
            }
    }
}
