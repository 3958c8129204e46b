#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/winapi/CodePages.h"
#include "platform/winapi/MarkupEscape.h"
#include "platform/winapi/StringKit.h"

using namespace winapi;

TEST(StringKit, ReplaceAllScansOnceLeftToRight) {
    const unsigned char* ansi = LowerCaseTable(AnsiCodePage);
    struct Case {
        std::string text, find, with;
        const unsigned char* fold;
        size_t maxCount;
        std::string out;
    } cases[] = {
        {"a-b-c", "-", "--", nullptr, std::string::npos, "a--b--c"},
        {"aaaa", "aa", "a", nullptr, std::string::npos, "aa"},  // no re-scan of output
        {"aaa", "aa", "b", nullptr, std::string::npos, "ba"},   // no overlaps
        {"x<BR>y<br>", "<br>", "|", nullptr, std::string::npos, "x<BR>y|"},
        {"x<BR>y<br>", "<br>", "|", AsciiLowerTable(), std::string::npos, "x|y|"},
        {"\xC0\xE0", "\xE0", "-", AsciiLowerTable(), std::string::npos, "\xC0-"},
        {"\xC0\xE0", "\xE0", "-", ansi, std::string::npos, "--"},  // Cyrillic А а
        {"a.a.a", ".", "", nullptr, 1, "aa.a"},
        {"abc", "", "x", nullptr, std::string::npos, "abc"},
        {"ab", "abc", "x", nullptr, std::string::npos, "ab"},
        {"", "a", "x", nullptr, std::string::npos, ""},
        // Written over the text itself: hits at both ends and side by side.
        {"--a--b--", "-", "", nullptr, std::string::npos, "ab"},
        {"<<a>>", "<", "[", nullptr, std::string::npos, "[[a>>"},
        {"\r\n\r\nx\r\n\r\n", "\r\n\r\n", "\r\n", nullptr, std::string::npos, "\r\nx\r\n"},
        {"A&NBSP;b&nbsp;", "&nbsp;", " ", AsciiLowerTable(), std::string::npos, "A b "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceAllCopy(c.text, c.find, c.with, c.fold, c.maxCount), c.out) << c.text;
        if (c.maxCount != std::string::npos) continue;
        std::string inPlace = c.text;
        ReplaceAll(inPlace, c.find, c.with, c.fold);
        EXPECT_EQ(inPlace, c.out) << c.text;
    }
    // A sought text that lies inside the text itself.
    std::string text = "ab-ab-ab";
    ReplaceAll(text, std::string_view(text).substr(0, 2), "");
    EXPECT_EQ(text, "--");
}

// A replace-all remembers the candidates of one search for the next, and
// writes a longer replacement in place where the string has room: on random
// texts of both cases of the first letter, it replaces what a search from
// each place in turn finds, in place (with and without room) and in a copy.
TEST(StringKit, ReplaceAllAsSearchInTurn) {
    std::mt19937 random(7);
    const std::string letters = "aAbB-";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int i = 0; i < 60; ++i) text += letters[random() % (round % 2 ? 5 : 3)];
        for (const unsigned char* fold :
             {AsciiLowerTable(), static_cast<const unsigned char*>(nullptr)})
            for (const std::string find : {"ab", "a", "Ba-", "-a"})
                for (const std::string with : {"#", "<#>", ""}) {
                    std::string expected;
                    size_t done = 0;
                    for (size_t hit = FindFolded(text, find, 0, fold); hit != std::string::npos;
                         hit = FindFolded(text, find, done, fold)) {
                        expected.append(text, done, hit - done).append(with);
                        done = hit + find.size();
                    }
                    expected.append(text, done);
                    ASSERT_EQ(ReplaceAllCopy(text, find, with, fold), expected) << text;
                    for (size_t room : {size_t{0}, size_t{200}}) {
                        std::string inPlace = text;
                        inPlace.reserve(room);
                        ReplaceAll(inPlace, find, with, fold);
                        ASSERT_EQ(inPlace, expected) << text << " / " << find << " / " << with;
                    }
                }
    }
}

TEST(StringKit, FindFoldedPositions) {
    EXPECT_EQ(FindFolded("Hello hello", "hello"), 6u);
    EXPECT_EQ(FindNoCaseAscii("Hello hello", "HELLO"), 0u);
    EXPECT_EQ(FindNoCaseAscii("Hello hello", "HELLO", 1), 6u);
    EXPECT_EQ(FindNoCaseAscii("abc", "x"), std::string::npos);
    EXPECT_EQ(FindNoCaseAscii("abc", "", 3), 3u);
    EXPECT_EQ(FindNoCaseAscii("abc", "", 4), std::string::npos);
    EXPECT_EQ(FindNoCaseAscii("abc", "c", 9), std::string::npos);
    // Either case of the first letter, whichever comes first, and a candidate
    // that fails before the match.
    EXPECT_EQ(FindNoCaseAscii("xAbxaBC", "abc"), 4u);
    EXPECT_EQ(FindNoCaseAscii("xxxxA", "a"), 4u);
    EXPECT_EQ(FindNoCaseAscii("xxxxA", "ab"), std::string::npos);
    // A table in which three bytes fold together.
    unsigned char three[256];
    for (int b = 0; b < 256; ++b) three[b] = static_cast<unsigned char>(b);
    three['A'] = three['@'] = 'a';
    EXPECT_EQ(FindFolded("x@b-Ab", "ab", 0, three), 1u);
    EXPECT_EQ(FindFolded("x@b-Ab", "ab", 2, three), 4u);
}

// The exact search looks for the sought text by its rarest byte, which may
// stand anywhere in it: every answer must be what the plain search gives,
// also where letter case is ignored.
TEST(StringKit, FindExactMatchesPlainSearch) {
    const std::string text = "a  .b ( c.) x.. (.  \r\n.\r\n <b> <B>";
    const std::string upper = UpperAscii(text), lower = LowerAscii(text);
    for (const std::string& sought :
         std::vector<std::string>{" .", "( ", ".)", "\r\n.", "..", " ", "x", "c.) x", ".\r\n", "zz",
                                  "\n", " <b>", "b> <", text, text + "."})
        for (size_t from = 0; from <= text.size() + 1; ++from) {
            EXPECT_EQ(FindFolded(text, sought, from, nullptr), text.find(sought, from))
                << "'" << sought << "' from " << from;
            EXPECT_EQ(FindNoCaseAscii(upper, sought, from), lower.find(LowerAscii(sought), from))
                << "'" << sought << "' from " << from << " in capitals";
        }
}

// The exact search tests many starts at once: a match or a near miss (first
// and last byte right, a middle one wrong) at every place of a text longer
// than a block, up to its last possible start, is found where the plain
// search finds it.
TEST(StringKit, FindExactAtEveryPlaceOfALongText) {
    for (const std::string& sought : std::vector<std::string>{
             "<>", "</b>", "<empty-line/>", "</title></section>", std::string(40, '<') + ">"}) {
        std::string miss = sought;
        if (miss.size() > 2) miss[1] = '#';
        for (size_t size = sought.size(); size <= 70; ++size)
            for (size_t at = 0; at + sought.size() <= size; ++at) {
                std::string text(size, 'x');
                text.replace(at, sought.size(), sought);
                if (at >= sought.size()) text.replace(0, miss.size(), miss);
                for (size_t from : {size_t{0}, at, at + 1, size})
                    ASSERT_EQ(FindFolded(text, sought, from), text.find(sought, from))
                        << "'" << sought << "' at " << at << " of " << size << " from " << from;
            }
    }
}

// The search that ignores letter case tests many starts at once by two bytes
// of the sought text: a match in either case at every place of a text longer
// than a block, after near misses that differ from it in one byte each, is
// found where the plain search of the lower-case text finds it.
TEST(StringKit, FindFoldedAtEveryPlaceOfALongText) {
    for (const std::string& sought : std::vector<std::string>{
             "ab", "<span", "</SPAN>", "<Empty-Line/>", "x<BR>", std::string(30, 'q') + "Z"}) {
        std::string misses;
        for (size_t j = 0; j < sought.size(); ++j) {
            std::string miss = sought;
            miss[j] = '#';
            misses += miss + "_";
        }
        for (const std::string& cased : {LowerAscii(sought), UpperAscii(sought)})
            for (size_t size = sought.size(); size <= 60 + misses.size(); size += 3)
                for (size_t at = 0; at + sought.size() <= size; ++at) {
                    std::string text(size, '.');
                    if (at >= misses.size()) text.replace(0, misses.size(), misses);
                    text.replace(at, cased.size(), cased);
                    const std::string lower = LowerAscii(text);
                    for (size_t from : {size_t{0}, at, at + 1, size})
                        ASSERT_EQ(FindNoCaseAscii(text, sought, from),
                                  lower.find(LowerAscii(sought), from))
                            << "'" << sought << "' at " << at << " of " << size << " from " << from;
                }
    }
}

// A table of rows gives what ReplaceAll row by row gives, on texts long
// enough for the shared scan: rows that find nothing, rows whose text only an
// earlier row's replacement makes (also on texts that lack a letter of it, so
// that the scan found it absent, and where two replacements side by side make
// it), a removal that joins a later row's text,
// and the last rows after a change.
TEST(StringKit, RowsInTurnAsRowByRow) {
    const std::vector<ReplaceRow> rows = {{"<p> ", "<p>"}, {"<x>", "<p>"},  {"ab", ""},
                                          {"<p><q>", "#"}, {"absent", "?"}, {"q>", "<q>"},
                                          {"##", "#"},     {"<p>", "<p>"},  {"a", "b"},
                                          {"zz", "z"},     {"x#", "#z"},    {"z#", "Q"}};
    const std::string alphabets[] = {"<<>>pxq ab#z", "<<>>xq ab#z", "<>xq#z ", "<>x# "};
    std::mt19937 random(5);
    for (int round = 0; round < 60; ++round) {
        const std::string& alphabet = alphabets[round % 4];
        std::string text;
        const size_t length = 16384 + random() % 8000;
        for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        std::string expected = text;
        for (const ReplaceRow& row : rows) ReplaceAll(expected, row.Find, row.Replacement);
        // Every start of the table, so that few rows and many are both met.
        const size_t from = static_cast<size_t>(round) % rows.size();
        std::string partial = text;
        for (size_t i = from; i < rows.size(); ++i)
            ReplaceAll(partial, rows[i].Find, rows[i].Replacement);
        std::string whole = text;
        ReplaceRowsInTurn(whole, rows);
        ASSERT_EQ(whole, expected) << "round " << round;
        std::string rest = text;
        ReplaceRowsInTurn(rest, std::span<const ReplaceRow>(rows).subspan(from));
        ASSERT_EQ(rest, partial) << "round " << round << " from row " << from;
    }
    const std::vector<ReplaceRow> several = {{"<a>", "1"}, {"<b>", "2"}, {"</a>", "3"}, {"c", ""}};
    std::string text = std::string(20000, ' ') + "<a><b>c</a>";
    std::vector<char> occurs = RowsOccurring(text, several);
    EXPECT_EQ(occurs, (std::vector<char>{1, 1, 1, 1}));
    occurs = RowsOccurring("<a>", several);
    EXPECT_EQ(occurs, (std::vector<char>{1, 0, 0, 0}));
}

TEST(StringKit, LetterCase) {
    EXPECT_EQ(LowerAscii("AbZ\xC0"), "abz\xC0");
    EXPECT_EQ(UpperAscii("aBz\xE0"), "ABZ\xE0");
    EXPECT_TRUE(EqualsNoCaseAscii("Content-Type", "content-TYPE"));
    EXPECT_FALSE(EqualsNoCaseAscii("\xC0", "\xE0"));
    EXPECT_FALSE(EqualsNoCaseAscii("ab", "abc"));
    EXPECT_TRUE(EqualsFolded("\xC0\xA8", "\xE0\xB8", LowerCaseTable(1251)));
    // The same byte is a different letter in each page.
    EXPECT_EQ(UpperInCodePage("\xFF", 1251), "\xDF");
    EXPECT_EQ(UpperInCodePage("\xFF", 1252), "\x9F");
    EXPECT_EQ(LowerInCodePage("\xAA", 1251), "\xBA");
}

TEST(StringKit, PercentEscapesOfUrls) {
    const std::pair<std::string, std::string> cases[] = {
        {"/a%20b%2Fc", "/a b/c"}, {"%e0%C0", "\xE0\xC0"}, {"100%", "100%"}, {"%2", "%2"},
        {"%zz%41", "%zzA"},       {"%%41", "%A"},
    };
    for (const auto& [url, bytes] : cases) EXPECT_EQ(DecodePercentEscapes(url), bytes) << url;
    // Encoding escapes what a url's path cannot hold, and decoding gives the
    // path back.
    const std::pair<std::string, std::string> paths[] = {
        {"/tmp/My Books/a.htm", "/tmp/My%20Books/a.htm"},
        {"/x/100%#1", "/x/100%25%231"},
        {"/r\xC3\xA9s-u_m.~", "/r%C3%A9s-u_m.~"},
    };
    for (const auto& [path, url] : paths) {
        EXPECT_EQ(EncodePercentEscapes(path), url) << path;
        EXPECT_EQ(DecodePercentEscapes(EncodePercentEscapes(path)), path) << path;
    }
}

TEST(StringKit, MarkupEscapingByQuoteChoice) {
    using winapi::MarkupQuotes;
    const std::string text = "a&b<c>\"d'e\xE9";
    const struct {
        MarkupQuotes Quotes;
        const char* Expected;
    } cases[] = {
        {MarkupQuotes::None, "a&amp;b&lt;c&gt;\"d'e\xE9"},
        {MarkupQuotes::Double, "a&amp;b&lt;c&gt;&quot;d'e\xE9"},
        {MarkupQuotes::BothNumeric, "a&amp;b&lt;c&gt;&quot;d&#39;e\xE9"},
        {MarkupQuotes::BothNamed, "a&amp;b&lt;c&gt;&quot;d&apos;e\xE9"},
    };
    for (const auto& c : cases) EXPECT_EQ(winapi::EscapeMarkup(text, c.Quotes), c.Expected);
    std::string out = "&amp;";
    winapi::AppendEscapedMarkup(out, "&");
    EXPECT_EQ(out, "&amp;&amp;");
    EXPECT_EQ(winapi::EscapeMarkup(""), "");
}

// The first of two bytes, sixteen places at a time: at every place of texts
// shorter and longer than a block, from every start, it is what the plain
// search for either gives (the text's size where neither stands).
TEST(StringKit, FindEitherByteAtEveryPlace) {
    for (size_t size = 0; size <= 40; ++size)
        for (size_t at = 0; at <= size; ++at)
            for (const char mark : {'<', '\r'}) {
                std::string text(size, 'x');
                if (at < size) text[at] = mark;
                if (at + 3 < size) text[at + 3] = mark == '<' ? '\r' : '<';
                for (size_t from = 0; from <= size + 1; ++from) {
                    const size_t plain = text.find_first_of("<\r", from);
                    ASSERT_EQ(FindEitherByte(text, '<', '\r', from),
                              plain == std::string::npos ? size : plain)
                        << size << " " << at << " " << from;
                }
            }
}

// The first control byte other than a line end, sixteen places at a time: at
// every place of texts shorter and longer than a block, with line ends, tabs
// and bytes of 224 and more beside it (their low bits are a control's).
TEST(StringKit, FindControlByteAtEveryPlace) {
    for (size_t size = 0; size <= 40; ++size)
        for (size_t at = 0; at <= size; ++at)
            for (const char control : {'\t', '\x01', '\x1F'}) {
                std::string text(size, 'x');
                for (size_t i = 0; i < size; i += 3) text[i] = i % 2 ? '\r' : '\n';
                if (size > 1) text[1] = '\xE0';
                if (at < size) text[at] = control;
                const auto isControl = [](char c) {
                    const auto b = static_cast<unsigned char>(c);
                    return b < 32 && b != '\r' && b != '\n';
                };
                for (size_t from = 0; from <= size + 1; ++from) {
                    size_t plain = std::min(from, size);
                    while (plain < size && !isControl(text[plain])) ++plain;
                    ASSERT_EQ(FindControlByte(text, from), plain)
                        << size << " " << at << " " << from;
                }
            }
}

// A byte made another or removed wherever it stands, the first and last
// bytes included; a text without it stays as it is.
TEST(StringKit, ReplaceAndEraseByte) {
    struct Case {
        std::string text, replaced, erased;
    } cases[] = {
        {"", "", ""},
        {"plain", "plain", "plain"},
        {"\xA0", " ", ""},
        {"\xA0"
         "a\xA0\xA0"
         "b\xA0",
         " a  b ", "ab"},
        {std::string(300, 'x') + "\xA0" + std::string(300, 'y'),
         std::string(300, 'x') + " " + std::string(300, 'y'),
         std::string(300, 'x') + std::string(300, 'y')},
    };
    for (const Case& c : cases) {
        std::string replaced = c.text, erased = c.text;
        winapi::ReplaceByte(replaced, '\xA0', ' ');
        winapi::EraseByte(erased, '\xA0');
        EXPECT_EQ(replaced, c.replaced) << c.text;
        EXPECT_EQ(erased, c.erased) << c.text;
    }
}
