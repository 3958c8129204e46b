/*
 * Checks the regular-expression object through its public calls, mostly with tables of pattern,
 * text and expected outcome run in one loop. Texts reach the object as code-page bytes, either
 * converted by B or written as \x escapes, and the yes-or-no checks go through Matches, which also
 * fails the test when the pattern is rejected. Compiled patterns are shared by the whole program,
 * so the cache test empties that store before it counts.
 */
#include <gtest/gtest.h>

#include "platform/regexp/RegExp.h"
#include "platform/winapi/CodePages.h"

using regexp::RegExp;

namespace {

// Source literals are UTF-8; the object works on code-page bytes.
std::string B(std::string_view utf8, int codePage = 1251) {
    // The page must be the one the object is later given as CodePage, or the bytes stand for other
    // letters: Ж is the single byte 0xC6 in 1251 but two bytes in UTF-8.
    return winapi::Utf8ToSingleByte(utf8, codePage);
}

bool Matches(const std::string& pattern, const std::string& text, bool ignoreCase,
             int codePage = 1251) {
    RegExp r(pattern, ignoreCase);
    r.CodePage = codePage;
    bool found = false;
    // A rejected pattern also leaves `found` false, so without this check a caller that expects no
    // match would pass on a pattern that never compiled.
    EXPECT_TRUE(r.Test(text, found)) << r.Error();
    return found;
}

}  // namespace

TEST(RegExpIgnoreCase, FoldsTheLettersOfTheCodePage) {
    struct Case {
        int codePage;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1251, "привет", "ПРИВЕТ"},
        {1251, "ёлка", "ЁЛКА"},
        {1251, "ЯЩИК", "ящик"},
        {1251, "[а-я]+ий", "СИНИЙ"},
        {1251, "ї", "Ї"},
        {1252, "café", "CAFÉ"},
        {1252, "œuvre", "ŒUVRE"},
        {1252, "ÿ", "Ÿ"},
        {1250, "śląsk", "ŚLĄSK"},
        {1250, "łódź", "ŁÓDŹ"},
        {1250, "žluťoučký", "ŽLUŤOUČKÝ"},
    };
    for (const auto& c : cases) {
        const std::string pattern = B(c.pattern, c.codePage);
        const std::string text = B(c.text, c.codePage);
        EXPECT_TRUE(Matches(pattern, text, true, c.codePage)) << c.pattern << " / " << c.text;
        // The same pair without IgnoreCase must not match, which shows that the match above came
        // from folding and not from equal bytes.
        EXPECT_FALSE(Matches(pattern, text, false, c.codePage)) << c.pattern << " / " << c.text;
    }
}

TEST(RegExpIgnoreCase, LettersOfOneCodePageAreNotPairsInAnother) {
    // 168/184 are Ё/ё in 1251 but the diaeresis and cedilla in 1252.
    EXPECT_TRUE(Matches("\xA8", "\xB8", true, 1251));
    EXPECT_FALSE(Matches("\xA8", "\xB8", true, 1252));
    // 223 is Я in 1251 (pairs with 255), ß in 1252 (no capital in the page).
    EXPECT_TRUE(Matches("\xDF", "\xFF", true, 1251));
    EXPECT_FALSE(Matches("\xDF", "\xFF", true, 1252));
}

TEST(RegExpIgnoreCase, RangesKeepTheirCaselessMembers) {
    // The ellipsis (133) lies between Ђ (128) and Џ (143) and has no case.
    EXPECT_TRUE(Matches("[\\x80-\\x8F]", "\x85", true));
    // Byte 144 is one past the end of the range (143), so it can match only as the partner of 128,
    // which is inside.
    EXPECT_TRUE(Matches("[\\x80-\\x8F]", "\x90", true));  // ђ, the small form of Ђ
    // [ is 91, just after Z (90) and before a (97): folding has to add a to z as a run of its own,
    // not stretch the range from @ to z.
    EXPECT_FALSE(Matches("[@-Z]", "[", true));
    EXPECT_TRUE(Matches("[^а-я]", "1", true));
    // Folding comes before the negation: Ж pairs with ж, which а-я holds, so the negated class
    // must refuse it. The anchors leave no other byte to match.
    EXPECT_FALSE(Matches(B("^[^а-я]$"), B("Ж"), true));
}

TEST(RegExpReplace, SubstitutesGroupsAndSpecials) {
    struct Case {
        const char* pattern;
        const char* replacement;
        const char* text;
        bool global;
        const char* expected;
    } cases[] = {
        {"(\\w+) (\\w+)", "$2 $1", "ivan petrov", true, "petrov ivan"},
        {"<i>(.*?)</i>", "<I>$1</I>", "a<i>b</i>c<i>d</i>", true, "a<I>b</I>c<I>d</I>"},
        {"b", "[$&]", "abcb", true, "a[b]c[b]"},
        {"b", "[$`|$']", "abc", true, "a[a|c]c"},
        {"b", "$$1", "abc", true, "a$1c"},
        {"(b)", "$2$1", "abc", true, "a$2bc"},
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "$10-$1", "abcdefghij", true, "j-a"},
        {"(a)", "$10", "a", true, "a0"},
        {"(x)?b", "[$1]", "b", true, "[]"},
        {"o", "0", "foo boo", false, "f0o boo"},
        {"x*", "-", "axb", true, "-a--b-"},
        {"\\b", "|", "ab cd", true, "|ab| |cd|"},
        {"^", ">", "a\nb", true, ">a\nb"},
        {"$", "<", "a\nb", true, "a\nb<"},
    };
    // A two-digit reference counts only if that group exists: $10 is the tenth group where there
    // are ten, but with one group it is $1 and a 0, giving a0. A reference to no group stays as
    // text. Empty matches count too: x* on axb matches at 0, takes the x at 1, then matches empty
    // at 2 and at the end, giving -a--b-.
    for (const auto& c : cases) {
        RegExp r(c.pattern, false, c.global);
        std::string out;
        ASSERT_TRUE(r.Replace(c.text, c.replacement, out)) << c.pattern << ": " << r.Error();
        EXPECT_EQ(out, c.expected) << c.pattern;
    }
}

// One search for the required text serves a whole global walk: matches in
// either letter case, in turn, after a long run of the other case or after
// near misses, are all still found.
TEST(RegExpReplace, GlobalCaselessWalkFindsEveryMatch) {
    const std::string longRun(2000, 'b');
    struct Case {
        const char* pattern;
        std::string text;
        const char* expected;
    } cases[] = {
        {"<BR([^>]*)>", "a<br>b<BR x>c<Br>d<bR/>e", "a#b#c#d#e"},
        {"<br>", "<br>x<BR>" + longRun + "<br>y<BR>", nullptr},
        {"<br>", "br<b<br>bR<BRr<BR>", "br<b#bR<BRr#"},
        {"x*<br>", "<BR><br>", "##"},
    };
    for (const auto& c : cases) {
        RegExp r(c.pattern, true, true);
        std::string out;
        ASSERT_TRUE(r.Replace(c.text, "#", out)) << c.pattern << ": " << r.Error();
        // A null `expected` marks the case with the long run, whose result holds the 2000 letters
        // and so is built here.
        const std::string expected = c.expected ? c.expected : "#x#" + longRun + "#y#";
        EXPECT_EQ(out, expected) << c.pattern;
    }
}

TEST(RegExpReplace, MultiLineAnchorsAtLineEnds) {
    RegExp r("^b$", false, true, true);
    std::string out;
    ASSERT_TRUE(r.Replace("a\nb\nc", "X", out));
    EXPECT_EQ(out, "a\nX\nc");
    // The same object runs again with only the flag changed, so the options have to be read at
    // each call; with the first call's anchoring the b would be replaced again.
    r.MultiLine = false;
    ASSERT_TRUE(r.Replace("a\nb\nc", "X", out));
    EXPECT_EQ(out, "a\nb\nc");
}

TEST(RegExpExecute, GivesValuesPositionsAndSubMatches) {
    RegExp r("(\\d+)-(\\d+)?", false, true);
    std::vector<regexp::Match> m;
    ASSERT_TRUE(r.Execute("x12-34 y5-", m));
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].Value, "12-34");
    // Offset 1, because the x before the digits is at 0.
    EXPECT_EQ(m[0].FirstIndex, 1u);
    EXPECT_EQ(m[0].Length, 5u);
    EXPECT_EQ(m[0].SubMatches, (std::vector<std::string>{"12", "34"}));
    EXPECT_EQ(m[1].Value, "5-");
    // The optional second group took no part, yet keeps its place as an empty string, so group
    // numbers still fit the indexes.
    EXPECT_EQ(m[1].SubMatches, (std::vector<std::string>{"5", ""}));
    EXPECT_EQ(r.Count("1-2 3-4 5-6"), 3);
    r.Global = false;
    EXPECT_EQ(r.Count("1-2 3-4 5-6"), 1);
}

TEST(RegExpDialect, EscapesAndClassesAsTheDialectReadsThem) {
    EXPECT_TRUE(Matches("\\u0410\\u044F", "\xC0\xFF", false));  // А я in 1251
    // An escape for a character the page lacks is still a valid pattern, since Matches expects
    // Test to succeed; it just finds nothing.
    EXPECT_FALSE(Matches("\\u00E9", "\xE9", false));            // é is not in 1251
    EXPECT_TRUE(Matches("\\u00E9", "\xE9", false, 1252));
    EXPECT_TRUE(Matches("[\\u0410-\\u042F]", "\xC4", false));
    EXPECT_FALSE(Matches("\\w", "\xE0", false));  // \w is ASCII only
    // The literal is split because a \x escape takes every hex digit that follows, and the c would
    // become part of it.
    EXPECT_TRUE(Matches("a.c",
                        "a\xA0"
                        "c",
                        false));
    EXPECT_FALSE(Matches("a.c", "a\nc", false));
    EXPECT_TRUE(Matches("[[]", "[", false));
    EXPECT_TRUE(Matches("\\A", "A", false));  // an identity escape, not the start anchor
    // [^] takes any byte, the newline included, while [] below takes none, so a pattern that needs
    // it can't match.
    EXPECT_TRUE(Matches("a[^]b", "a\nb", false));
    EXPECT_FALSE(Matches("a[]b", "ab", false));
    // After \d the hyphen can't form a range, so the class holds the digits, the hyphen and z; y
    // is therefore outside it.
    EXPECT_TRUE(Matches("^[\\d-z]+$", "1-z", false));
    EXPECT_FALSE(Matches("^[\\d-z]+$", "y", false));
}

TEST(RegExpErrors, BadPatternIsReportedAndChangesNothing) {
    for (const char* bad : {"(", "a)", "[b", "x{2,1}", "*a"}) {
        RegExp r(bad, false, true);
        std::string out = "kept";
        EXPECT_FALSE(r.Replace("abc", "x", out)) << bad;
        EXPECT_EQ(out, "kept");
        EXPECT_FALSE(r.Error().empty()) << bad;
        // -1 keeps a rejected pattern apart from a valid one without matches, which counts 0.
        EXPECT_EQ(r.Count("abc"), -1) << bad;
        std::vector<regexp::Match> m;
        EXPECT_FALSE(r.Execute("abc", m)) << bad;
    }
}

TEST(RegExpEscape, MatchesTheLiteralText) {
    const std::string literal = "a.b*(c)[d]{1}+?|^$\\/";
    RegExp r(regexp::Escape(literal), false, true);
    EXPECT_EQ(r.Count("xx" + literal + "yy" + literal), 2);
    EXPECT_EQ(r.Count("aXb*(c)"), 0);
}

TEST(RegExpCache, CompilesEachPatternOnce) {
    // Other tests in the same process may have filled the cache, and their patterns would be
    // counted below.
    regexp::ClearPatternCache();
    // Each round makes a new object, so a size of 1 shows that the compiled pattern is shared
    // between objects, not kept in one.
    for (int i = 0; i < 100; ++i) {
        RegExp r("<[^>]*>", true, true);
        EXPECT_EQ(r.Count("<a><b>"), 2);
    }
    EXPECT_EQ(regexp::PatternCacheSize(), 1u);
}

// A search skips the texts that lack the literal every match must hold; the
// patterns whose plain letters are optional, alternatives or escapes must
// still find what they match.
TEST(RegExpRequiredText, PatternsStillFindTheirMatches) {
    struct Case {
        const char* pattern;
        const char* text;
        bool ignoreCase;
        const char* match;
    } cases[] = {
        {"(\\w+)ing\\b", "the morning sun", false, "morning"},
        {"colou?r", "a color", false, "color"},
        {"ab*c", "xacx", false, "ac"},
        {"ab+c", "abbbc", false, "abbbc"},
        {"a{0,2}b", "b", false, "b"},
        {"(x|y)z", "yz", false, "yz"},
        {"cat|dog", "a dog", false, "dog"},
        {"\\.txt", "name.txt", false, ".txt"},
        {"a\\+b", "1a+b", false, "a+b"},
        {"[abc]d", "cd", false, "cd"},
        {"[]]x|y", "y", false, "y"},
        {"THE river", "and the River", true, "the River"},
        {"(?=ab)a", "xab", false, "a"},
        {"\\u0414\\u043e\\u043c", "\xC4\xEE\xEC", false, "\xC4\xEE\xEC"},
        {"\xE4\xEE\xEC", "\xC4\xCE\xCC", true, "\xC4\xCE\xCC"},
    };
    for (const auto& c : cases) {
        RegExp r(c.pattern, c.ignoreCase, true);
        std::vector<regexp::Match> matches;
        ASSERT_TRUE(r.Execute(c.text, matches)) << c.pattern << ": " << r.Error();
        // Exactly one match is due even with Global set. In ab*c on xacx, taking b as required
        // text would skip the search and lose ac.
        ASSERT_EQ(matches.size(), 1u) << c.pattern;
        EXPECT_EQ(matches[0].Value, c.match) << c.pattern;
        std::string replaced;
        ASSERT_TRUE(r.Replace(c.text, "#", replaced));
        EXPECT_NE(replaced, c.text) << c.pattern;
    }
    // A text without the literal gives no match, and the replacement leaves it.
    RegExp ing("(\\w+)ing\\b", false, true);
    std::string replaced;
    ASSERT_TRUE(ing.Replace("the sun rose", "$1ed", replaced));
    EXPECT_EQ(replaced, "the sun rose");
    ASSERT_TRUE(ing.Replace("morning and evening", "$1ed", replaced));
    // \w+ first takes the whole word, then gives back three letters for ing, leaving morn and even
    // in $1.
    EXPECT_EQ(replaced, "morned and evened");
}
