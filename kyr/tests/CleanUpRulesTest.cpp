/*
 * Runs lists of find-and-replace rules over a book held in an editor view and checks the text that
 * comes out, the status message and the undo count. The rules pass through the row listing to the
 * cleaner, which works on the view's document, so checks read the document again after a run
 * instead of a returned string. Other tests call the plain replacing and the uni() decoding
 * directly on strings. The rest cover how a rule list is stored as bytes, how damaged bytes are
 * read, and the page that shows the rules as a table.
 */
#include <gtest/gtest.h>

#include "cleaner/EscapeCodes.h"
#include "kyr/CleanUpRules.h"
#include "kyr/tests/EditorViewFixture.h"
#include "platform/winapi/CodePages.h"

namespace {

using kyr::CleanUpRule;

// The window is a recorder: a run reports its outcome through it, so a test can read the last
// message after Run returns.
class CleanUpRules : public kyrtest::EditorView {
  protected:
    // The rules go through ListedRuleRows first, so a test feeds the cleaner rows in the form that
    // step gives them. The result is false when the run found nothing to work on, as with an empty
    // body; rules that match nothing still give true.
    bool Run(std::vector<CleanUpRule> rules, const std::string& scope) {
        return kyr::CleanUpBookFragment(doc, kyr::ListedRuleRows(std::move(rules)), scope, window);
    }
    std::string Text() { return doc.Body()->InnerText(); }
    kyrtest::RecordedWindow window;
};

// A row as one text, for comparing rows.
std::string Shown(const CleanUpRule& r) {
    // The three flags follow the second bar as digits in the order case, regular expression,
    // enabled. A row that finds "c", has an empty replacement and no flag set reads "c||000".
    return r.Find + "|" + r.Replace + "|" + std::to_string(r.CaseSensitive) +
           std::to_string(r.RegExp) + std::to_string(r.Enabled);
}

// Lists are compared as strings, so a failed check prints the differing rows in readable form.
std::vector<std::string> Shown(const std::vector<CleanUpRule>& rows) {
    std::vector<std::string> s;
    for (const CleanUpRule& r : rows) s.push_back(Shown(r));
    return s;
}

// The braces fill the rule by position: find, replace, case flag, regular expression off, enabled
// on. A change to the order of the fields in CleanUpRule would silently change what these tests
// ask for.
CleanUpRule Plain(const std::string& f, const std::string& t, bool caseFlag = false) {
    return {f, t, caseFlag, false, true};
}

// The uni() notation as this program's own examples read it.
TEST(CleanUpUniCodes, DecodesTheNotation) {
    // Numbers are Unicode code points, and a comma joins several: 171 and 8212 give U+00AB and
    // U+2014. 150 is the exception, giving U+2013 as in Windows-1252 and not the control character
    // U+0096. Without a number, or in capitals, the text stays as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"a uni(65) b", "a A b"}, {"uni(171,8212)", "\xC2\xAB\xE2\x80\x94"},
        {"uni(x)", "uni(x)"},     {"uni(150)", "\xE2\x80\x93"},
        {"UNI(65)", "UNI(65)"},
    };
    for (const auto& [in, out] : cases) {
        // Decoding changes its argument in place, so the input is copied and stays available for
        // the failure message.
        std::string t = in;
        cleaner::DecodeUniCodes(t);
        EXPECT_EQ(t, out) << in;
    }
}

TEST(CleanUpPlainReplace, FoldsLettersWithoutCase) {
    EXPECT_EQ(kyr::ReplacePlain("Abc aBC", "abc", "x", false), "x x");
    EXPECT_EQ(kyr::ReplacePlain("Abc aBC", "abc", "x", true), "Abc aBC");
    // The same check in Cyrillic, where each letter takes two bytes in UTF-8: folding has to work
    // on letters, since folding ASCII bytes alone would leave both words unmatched.
    EXPECT_EQ(kyr::ReplacePlain("\xD0\x9C\xD0\xB8\xD1\x80 \xD0\xBC\xD0\x98\xD0\xA0",
                                "\xD0\xBC\xD0\xB8\xD1\x80", "w", false),
              "w w");
    // Matches are taken from the left and do not overlap. The first two letters become "b", the
    // search goes on after them, and the single "a" left over is too short to match.
    EXPECT_EQ(kyr::ReplacePlain("aaa", "aa", "b", true), "ba");
}

// Each rule sees the result of the rules above it.
TEST_F(CleanUpRules, RulesRunInTableOrder) {
    // Traced on "abc": the first rule gives "bbc", the second "ccc", the third "ddd". In the
    // reverse order each letter would move one step only and give "bcd".
    ASSERT_TRUE(Run({Plain("a", "b"), Plain("b", "c"), Plain("c", "d")}, kyr::CleanWholeBook));
    EXPECT_NE(Text().find("<p>ddd</p>"), std::string::npos);  // "abc" of the book
    // The tag name book-title keeps its "b" although a rule replaces that letter, because none of
    // these rules holds a bracket.
    EXPECT_NE(Text().find("<book-title>Tdle</book-title>"), std::string::npos) << Text();
    EXPECT_EQ(window.Message, "user-defined replacements done");
    // Three rules ran but the count is 2: undo steps belong to the run as a whole, not to each
    // rule.
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 2);
}

TEST_F(CleanUpRules, EmptyOrUnusedRowsDoNothing) {
    const std::string before = Text();
    // "abc" does occur in the book, so only the cleared Enabled flag keeps this row from changing
    // it. The other row has an empty find text, which must match nothing rather than every
    // position. The run still counts as done.
    CleanUpRule off = Plain("abc", "x");
    off.Enabled = false;
    ASSERT_TRUE(Run({Plain("", "x"), off}, kyr::CleanWholeBook));
    EXPECT_EQ(Text(), before);
}

// "<" stands for the markup's bracket: a tag changed in both cases of
// letters, its end tag left.
TEST_F(CleanUpRules, MarkupBracketsAndCase) {
    LoadBook(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VuviderBook "
        "xmlns=\"http://www.vuviderbook.org/xml/2.0\"><body><section><p>a <emphasis>b</emphasis> "
        "<EMPHASIS>c</EMPHASIS></p></section></body></VuviderBook>");
    // The find text starts with the bracket directly before the name, so "</emphasis>" does not
    // match it. Case is ignored, so both opening tags change.
    ASSERT_TRUE(Run({Plain("<emphasis>", "<strong>")}, kyr::CleanWholeBook));
    const std::string t = Text();
    EXPECT_NE(t.find("<strong>b</emphasis>"), std::string::npos) << t;
    EXPECT_NE(t.find("<strong>c</EMPHASIS>"), std::string::npos) << t;
    // Painted again: the new tag is a painted tag.
    EXPECT_NE(doc.Body()->InnerHtml().find("<SPAN class=t>&lt;strong&gt;</SPAN>"),
              std::string::npos);
}

// A rule without the markup's brackets changes the book's text alone: not a
// tag's name, an attribute's name or value, nor the view's own markup.
TEST_F(CleanUpRules, RulesWithoutBracketsSpareTheTags) {
    LoadBook(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VuviderBook "
        "xmlns=\"http://www.vuviderbook.org/xml/2.0\"><body><section id=\"section\"><p>a "
        "section, <emphasis>another section</emphasis></p></section></body></VuviderBook>");
    // The group holds "ion", so "section" becomes "partion". That odd word shows which of the two
    // rules did the replacing.
    CleanUpRule regExp{"sect(ion)", "part$1", false, true, true};
    // The plain rule stands first and turns each "section" of the text into "part", so the regular
    // expression finds nothing in this run. It gets a run of its own on a fresh book below.
    ASSERT_TRUE(Run({Plain("section", "part"), Plain("MARGIN", "x"), Plain("id", "ID"), regExp},
                    kyr::CleanWholeBook));
    const std::string t = Text();
    for (const char* kept :
         {"<section id=\"section\">", "a part, <emphasis>another part</emphasis>", "</section>"})
        EXPECT_NE(t.find(kept), std::string::npos) << kept << " in " << t;
    // The margin is in the style of the view's own elements. It shows in InnerHtml but not in the
    // text, so it needs this separate check.
    EXPECT_NE(doc.Body()->InnerHtml().find("MARGIN-LEFT"), std::string::npos);
    // A regular expression without brackets: the text alone too.
    LoadBook(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VuviderBook "
        "xmlns=\"http://www.vuviderbook.org/xml/2.0\"><body><section><p>section "
        "</p></section></body></VuviderBook>");
    ASSERT_TRUE(Run({regExp}, kyr::CleanWholeBook));
    EXPECT_NE(Text().find("<p>partion </p>"), std::string::npos) << Text();
    EXPECT_EQ(Text().find("<partion"), std::string::npos) << Text();
}

TEST_F(CleanUpRules, RegExpRulesAndUniCodes) {
    LoadBook(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VuviderBook "
        "xmlns=\"http://www.vuviderbook.org/xml/2.0\"><body><section><p>left-right uni(171) "
        "x</p></section></body></VuviderBook>");
    CleanUpRule swap{"(\\w+)-(\\w+)", "$2-$1", false, true, true};
    // As a regular expression this matches "uni171" with a group around the number, not the
    // parentheses in the book, so no "Z" appears.
    CleanUpRule literal{"uni(171)", "Z", false, true, true};
    // The third rule is plain, and its replacement is decoded: " x" becomes the single character
    // U+00AB, which then stands directly after the untouched "uni(171)".
    ASSERT_TRUE(Run({swap, literal, Plain(" x", "uni(171)")}, kyr::CleanWholeBook));
    const std::string t = Text();
    EXPECT_NE(t.find("right-left"), std::string::npos) << t;
    // The regular expression's find text stays literal: "uni" and a group.
    EXPECT_NE(t.find("uni(171)\xC2\xAB"), std::string::npos) << t;
}

// The checks rest on the loaded book having no capital X or Y of its own; one added to the
// fixture's book would make this fail without any fault in the cleaner.
TEST_F(CleanUpRules, PlaceholderCharactersMatchNothing) {
    const std::string before = doc.Body()->InnerHtml();
    ASSERT_TRUE(Run({Plain("\x01", "X"), Plain("\x02", "Y")}, kyr::CleanWholeBook));
    EXPECT_EQ(Text().find('X'), std::string::npos);
    EXPECT_EQ(Text().find('Y'), std::string::npos);
}

// The scopes: whole nodes of the selection, above or below the caret.
TEST_F(CleanUpRules, Scopes) {
    struct Case {
        std::string Scope;
        bool First, Abc, Note;  // which paragraphs change
    };
    // The node with the caret belongs to both directions: "abc" changes in the upward and the
    // downward scope, while the paragraphs on the far side stay.
    const Case cases[] = {{kyr::CleanSelectedFragment, false, true, false},
                          {kyr::CleanFromCursorUp, true, true, false},
                          {kyr::CleanFromCursorDown, false, true, true},
                          {kyr::CleanWholeBook, true, true, true}};
    for (const Case& c : cases) {
        // A run changes the document, so each scope starts from a fresh book and a new selection.
        LoadBook(kyrtest::SmallBook);
        html::TextRange r = Found("bc");
        r.Select();  // two characters of "abc": the whole node is cleaned
        // The replacements differ from the find texts in case alone. The searches below are
        // case-sensitive, so they succeed just where a rule was applied.
        ASSERT_TRUE(Run({Plain("fir", "fiR", true), Plain("abc", "aBc", true),
                         Plain("the note", "the Note", true)},
                        c.Scope))
            << c.Scope;
        const std::string t = Text();
        EXPECT_EQ(t.find("fiRst") != std::string::npos, c.First) << c.Scope;
        EXPECT_EQ(t.find("aBc") != std::string::npos, c.Abc) << c.Scope;
        EXPECT_EQ(t.find("the Note") != std::string::npos, c.Note) << c.Scope;
    }
}

TEST_F(CleanUpRules, NoNodeLeavesTheViewAlone) {
    doc.Load("<HTML><BODY></BODY></HTML>");
    EXPECT_FALSE(Run({Plain("a", "b")}, kyr::CleanWholeBook));
    EXPECT_EQ(window.Message, "user-defined replacements failed");
    EXPECT_EQ(doc.Body()->InnerHtml(), "");
}

// Two undo steps take the run back; the last node of the body stays.
TEST_F(CleanUpRules, TwoUndoStepsAndTheLastNode) {
    const std::string before = doc.Body()->InnerHtml();
    const int nodes = doc.AllLength();
    ASSERT_TRUE(Run({Plain("note", "NOTE")}, kyr::CleanWholeBook));
    EXPECT_NE(Text().find("the NOTE"), std::string::npos);
    // An equal element count shows that the nodes were put back one for one, with none lost or
    // added at the end of the body.
    EXPECT_EQ(doc.AllLength(), nodes);
    for (int i = 0; i < kyr::Kyr().Editor.UndoCount; ++i) doc.Undo();
    EXPECT_EQ(doc.Body()->InnerHtml(), before);
}

// Two rows: 13 lines, byte for byte, that load back to the same rows.
TEST_F(CleanUpRules, RuleFileRoundTrip) {
    // The two rows have opposite flags, so a swapped or dropped flag shows up. The quote in the
    // first row must be stored as it is, without escaping.
    kyr::CleanUpFileContent c{"whole book", {Plain("a\"b", "c"), {"x", "", true, true, false}}};
    const std::string bytes = kyr::EncodeCleanUpFile(c);
    std::string expected;
    const std::string lines[] = {kyr::CleanUpSignature(),
                                 "whole book",
                                 "2",
                                 "a\"b",
                                 "c",
                                 "0",
                                 "0",
                                 "1",
                                 "x",
                                 "",
                                 "1",
                                 "1",
                                 "0"};
    // Each line is UTF-16 little-endian and ends in a lone carriage return, with no line feed. The
    // length of 2 is given because the second byte is zero and would otherwise end the string
    // early.
    for (const std::string& l : lines) {
        expected += winapi::Utf8ToUtf16Le(l);
        expected += std::string("\x0D\x00", 2);
    }
    EXPECT_EQ(bytes, expected);
    // The bytes begin with the signature's first letters, so there is no byte order mark in front.
    EXPECT_EQ(bytes.substr(0, 4), std::string("K\0y\0", 4));
    const auto back = kyr::DecodeCleanUpFile(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Scope, c.Scope);
    EXPECT_EQ(Shown(back->Rows), Shown(c.Rows));
}

TEST_F(CleanUpRules, RuleFileFaults) {
    auto file = [](const std::vector<std::string>& lines) {
        std::string b;
        for (const std::string& l : lines)
            b += winapi::Utf8ToUtf16Le(l) + std::string("\x0D\x00", 2);
        return b;
    };
    // A different first line makes the whole file unreadable. The damaged files further down have
    // the right signature and still give a result.
    EXPECT_FALSE(kyr::DecodeCleanUpFile(file({"KyrCleanUpFile", "whole book", "0"})).has_value());
    // "1 " is not ticked.
    auto one = kyr::DecodeCleanUpFile(
        file({kyr::CleanUpSignature(), "whole book", "1", "a", "b", "1 ", "1", "1"}));
    ASSERT_TRUE(one.has_value());
    ASSERT_EQ(one->Rows.size(), 1u);
    EXPECT_FALSE(one->Rows[0].CaseSensitive);
    EXPECT_TRUE(one->Rows[0].RegExp);
    // A huge count is bounded by the lines; a short last row is empty and unticked.
    auto huge = kyr::DecodeCleanUpFile(
        file({kyr::CleanUpSignature(), "whole book", "65000", "a", "b", "1", "1", "1", "c"}));
    ASSERT_TRUE(huge.has_value());
    ASSERT_EQ(huge->Rows.size(), 2u);
    EXPECT_EQ(Shown(huge->Rows[1]), "c||000");
    // A count that is not a number reads as no rows, not as a failure.
    auto word = kyr::DecodeCleanUpFile(file({kyr::CleanUpSignature(), "up", "many"}));
    ASSERT_TRUE(word.has_value());
    EXPECT_TRUE(word->Rows.empty());
}

TEST_F(CleanUpRules, TablePage) {
    kyr::CleanUpPageStyle style;
    const std::string page =
        kyr::BuildCleanUpPage(style, {Plain("say \"<hi>\" & go", "x"), Plain("a", "b")});
    html::Document table;
    table.Load(page);
    EXPECT_EQ(table.GetElementsByName("RepWhat").Length(), 2);
    // Reading the value back through the parser proves the escaping: an unescaped quote would have
    // ended the attribute after "say ".
    EXPECT_EQ(table.GetElementsByName("RepWhat").Item(0)->GetAttribute("value"),
              "say \"<hi>\" & go");
    EXPECT_EQ(page.find("<hi>"), std::string::npos);
    // A window that leaves R at 60.5 pixels: R is 60, the text columns 48.
    const kyr::KyrState& k = kyr::Kyr();
    // The width is in twips: 2 * 60.5 + 130 is 251 pixels, and the scroll bar is added on top. The
    // half pixel checks that the result is cut down, not rounded up.
    const float width = (2 * 60.5f + 130) * k.TwipsPerPixelX + k.VScrollWidth;
    EXPECT_EQ(kyr::CleanUpTextColumnWidth(width), 48);
}

}  // namespace
