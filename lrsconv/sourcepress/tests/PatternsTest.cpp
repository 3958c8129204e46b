/*
 * Checks the text side of the converter: cutting a source into pieces at listed tags, reading tags
 * and attributes, decoding entities and turning objids into numbers. The splitter and the style
 * label numbering are measured against regular expressions run over the same text, so those
 * expressions are the reference. The numbering and attribute tests work on the global State(),
 * whose ObjidMap must be filled before a name can be looked up. ResetState() at both ends of such
 * a test keeps its ids out of the next one.
 */
#include <gtest/gtest.h>

#include <boost/regex.hpp>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/sourcepress/Builders.h"
#include "lrsconv/sourcepress/Common.h"
#include "lrsconv/sourcepress/Numbering.h"
#include "lrsconv/sourcepress/Patterns.h"

using namespace lrfcommon;

using namespace sourcepress;

namespace {

// Makes strings of the pieces, so the result does not depend on the SplitResult, a temporary that
// ends with the loop.
std::vector<std::string> Pieces(const std::string& names, const std::string& text) {
    std::vector<std::string> out;
    for (auto p : SplitSection(names, text).Pieces) out.emplace_back(p);
    return out;
}

// The pieces that the split pattern itself finds in any-match mode.
std::vector<std::string> TemplatePieces(const std::string& names, const std::string& text) {
    // The name list goes into the pattern as it stands, so its bars become regex alternatives:
    // "A|B" splits at either element. With mod_s a dot also matches line breaks, which several of
    // the sample texts contain.
    std::string pattern = winapi::ReplaceAllCopy(SplitTemplate, "%s", names);
    boost::regex re(pattern, boost::regex::perl | boost::regex::icase | boost::regex::mod_s);
    std::vector<std::string> out;
    // match_any still finds the leftmost match, but accepts the first one found there instead of
    // looking for the best.
    boost::sregex_iterator it(text.begin(), text.end(), re, boost::match_any), end;
    for (; it != end; ++it) out.push_back(it->str());
    return out;
}

}  // namespace

// Text before the first listed tag belongs to no piece, so FirstTag is 4, the length of "lead". Q
// is not listed and stays inside the first piece, while b counts as B. LastTagEnd is the position
// just behind "<C>", where "five" starts.
TEST(SplitSection, PieceRunsToTheNextListedTagAndTheLastIsTheTagAlone) {
    std::string text = "lead<A x=\"1\">one<Q>two</A>three<b/>four<C>five";
    std::vector<std::string> expected = {"<A x=\"1\">one<Q>two", "</A>three", "<b/>four", "<C>"};
    EXPECT_EQ(Pieces("A|B|C", text), expected);
    SplitResult r = SplitSection("A|B|C", text);
    EXPECT_EQ(r.FirstTag, 4u);
    EXPECT_EQ(text.substr(r.LastTagEnd), "five");
}

// The awkward inputs are an empty alternative in the list ("Bold||Span"), a text without tags and
// a tag opened inside another. A change to SplitSection has to keep agreeing with SplitTemplate on
// them.
TEST(SplitSection, GivesThePiecesOfTheSplitPatternInAnyMatchMode) {
    const std::pair<std::string, std::string> cases[] = {
        {"Page",
         "<Page objid=\"p1\">a<TextBlock>b</TextBlock></Page>\r\n<Page objid=\"p2\">c</Page>\r\n"},
        {"Italic|Bold||Span|P", "x<P>Hello <Italic>w</Italic>.</P><CR/>\r\n<P/>end"},
        {"TextBlock|SimpleTextBlock|Button",
         "<TextBlock objid=\"t\">\n<P>a</P>\n</TextBlock>\n<Button objid=\"b\"></Button>"},
        {"A", "no tags at all"},
        {"A", "<A <A>broken</A>"},
    };
    for (auto& [names, text] : cases)
        EXPECT_EQ(Pieces(names, text), TemplatePieces(names, text)) << text;
}

// "<PageDiv" starts with the listed name but is another element, so it does not split. "<page>"
// does, because letter case is ignored.
TEST(SplitSection, ListedNamesAreWholeElementNames) {
    std::string text =
        "<Page objid=\"p\"><PageDiv pain=\"1\"/><TextBlock objid=\"t\">x</TextBlock></Page><page>";
    std::vector<std::string> expected = {
        "<Page objid=\"p\"><PageDiv pain=\"1\"/><TextBlock objid=\"t\">x</TextBlock>", "</Page>",
        "<page>"};
    EXPECT_EQ(Pieces("Page", text), expected);
}

// The slash and the bar inside the file value must not end the tag or the value. The line break
// after the tag is dropped from Rest.
TEST(ParseTag, ReadsValuesByTheirQuotes) {
    TagParts t =
        ParseTag("<ImageStream file=\"pics/a|b.png\" encoding=\"PNG\" objid=\"i\"/>\nrest", true);
    ASSERT_TRUE(t.Ok);
    EXPECT_TRUE(t.IsEmpty);
    EXPECT_FALSE(t.IsEnd);
    EXPECT_EQ(t.Rest, "rest");
    AttributeList pairs;
    ASSERT_TRUE(ReadAttributePairs(t.Body, pairs));
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].second, "pics/a|b.png");
    EXPECT_EQ(pairs[1].first, "encoding");
    EXPECT_EQ(pairs[2].second, "i");

    // A tag without attributes gives false, also with a space before its slash.
    EXPECT_FALSE(ReadAttributePairs("<P>", pairs));
    EXPECT_FALSE(ReadAttributePairs("<CR/>", pairs));
    EXPECT_FALSE(ReadAttributePairs("<Page />", pairs));
    EXPECT_EQ(ElementName("  </TextBlock>"), "TextBlock");
    EXPECT_EQ(ElementName("<CR/>"), "CR");
}

// Decoding is a single pass: "&amp;lt;" becomes "&lt;" and is not decoded again to "<". Decimal
// 1046 and hexadecimal 416 are the same character. Unknown or malformed references stay as
// written.
TEST(DecodeEntities, DecodesEachReferenceOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"&amp;lt;", "&lt;"},     {"a &lt;b&gt; &quot;c&quot; &apos;d&apos;", "a <b> \"c\" 'd'"},
        {"&#1046;&#x416;", "ЖЖ"}, {"&bogus; & &#xZZ; &#;", "&bogus; & &#xZZ; &#;"},
        {"&amp;amp;", "&amp;"},   {"", ""},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(DecodeEntities(in), out) << in;
}

// Numbers start at 50 and the result is the next free one, so three objids give 53. A style label
// shares the number of its element's objid: "ts" is 52 because "c" is. A label without an objid is
// entered as "0", and an unknown name also looks up as 0.
TEST(NumberObjects, ObjidsInOrderAndLabelsNameTheirElement) {
    ResetState();
    std::string doc =
        "<A objid=\"a\"/><B objid=\"b\"/>"
        "<TextStyle stylelabel=\"ts\" objid=\"c\" x=\"1\"/><PageStyle stylelabel=\"lonely\" "
        "fontsize=\"1\"/>";
    EXPECT_EQ(NumberObjects(doc), 53u);
    EXPECT_EQ(LookupId("a"), 50u);
    EXPECT_EQ(LookupId("b"), 51u);
    EXPECT_EQ(LookupId("ts"), 52u);
    EXPECT_EQ(State().ObjidMap.at("lonely"), "0");
    EXPECT_EQ(LookupId("missing"), 0u);
    EXPECT_EQ(ObjidOf("<C objid=\"a\">"), 50u);
    ResetState();
}

// The labels are found from the tag before each label on, not by a pattern
// over the whole book: they must be the ones such a search finds.
TEST(NumberStyleLabels, FindsTheTagsTheWholeBookPatternFinds) {
    // By the pattern below, an empty label is none, and neither is one directly after "<", since a
    // character must stand between them. "a>b" counts because the quoted part may hold ">", but
    // "x" does not, as nothing separates its closing quote from the ">".
    const std::vector<std::string> docs = {
        "<TextStyle stylelabel=\"ts\" objid=\"c\" x=\"1\"/>",
        "<S STYLELABEL=\"up\" objid=\"c\" a=\"1\">",
        "<A stylelabel=\"\" objid=\"a\" x=\"1\"/><B stylelabel=\"b\" objid=\"b\" y=\"2\"/>",
        "<< A stylelabel=\"lt\" objid=\"a\" z=\"1\">",
        "x stylelabel=\"bare\" objid=\"a\" q=\"1\"> <C stylelabel=\"c\" objid=\"c\" r=\"1\">",
        "<stylelabel=\"direct\" objid=\"a\" s=\"1\"><Q <stylelabel=\"q\" objid=\"b\" t=\"1\">",
        "<A stylelabel=\"a>b\" objid=\"a\" c=\"1\"><B stylelabel=\"x\">",
        "<A stylelabel=\"one\" objid=\"a\" stylelabel=\"two\" objid=\"b\"/>",
        "<A a=\"1\"><B stylelabel=\"last\" objid=\"b\" >",
    };
    for (const std::string& doc : docs) {
        ResetState();
        State().ObjidMap["a"] = "50";
        State().ObjidMap["b"] = "51";
        State().ObjidMap["c"] = "52";
        // Starts from the three preset objids, so that the comparison of whole maps also catches a
        // surplus entry.
        auto expected = State().ObjidMap;
        for (const std::string& match : Grep("<[^>]+stylelabel=\"([^\"]+)\"[^>]+>", doc)) {
            // The pattern is greedy and may settle on the last label of a tag. Searching the match
            // again takes the first, "one" in the tag that has two.
            Found label = Search("stylelabel=\"([^\"]+)\"", match);
            if (label.Ok)
                expected.emplace(DecodeEntities(label.Group(1)), std::to_string(ObjidOf(match)));
        }
        if (expected.size() == 3) continue;  // no label: the run stops, as tested below
        NumberStyleLabels(doc);
        EXPECT_EQ(State().ObjidMap, expected) << doc;
    }
    ResetState();
}

// FAIL() returns from the test, so the handlers see only what NumberObjects throws. The third
// source has no style label either: the repeated id must be reported ahead of that.
TEST(NumberObjects, FailsWithoutObjidsOrStyleLabelsAndOnARepeatedObjid) {
    ResetState();
    try {
        NumberObjects("<A/>");
        FAIL();
    } catch (const FatalErrorSignal& e) {
        EXPECT_EQ(e.Message, "ERROR: Objects not found in LRS");
    }
    try {
        NumberObjects("<A objid=\"a\"/>");
        FAIL();
    } catch (const FatalErrorSignal& e) {
        EXPECT_EQ(e.Message, "ERROR: Objects STYLES not found in LRS");
    }
    try {
        NumberObjects("<A objid=\"a\"/><B objid=\"b\"/><C objid=\"a\"/>");
        FAIL();
    } catch (const FatalErrorSignal& e) {
        EXPECT_EQ(e.Message, "ERROR: Object id [a] is defined twice");
    }
    ResetState();
}

TEST(ParseAttributes, KeepsAttributesAfterASlashAndEndsOnUnknownReferences) {
    ResetState();
    State().ObjidMap["bs"] = "77";
    BlockBuilder block(ObjBlock, 60, nullptr);
    // The note value holds a slash and a bar and stands first, so a tag cut at either would lose
    // the two attributes checked below. "bs" is written as its mapped number 77, the width as it
    // is.
    ASSERT_TRUE(ParseAttributes(
        block, "<TextBlock note=\"a/b|c\" blockstyle=\"bs\" blockwidth=\"600\" objid=\"x\">"));
    std::string bytes = block.Write();
    EXPECT_NE(bytes.find(Tag32(0xF503, 77)), std::string::npos);
    EXPECT_NE(bytes.find(Tag16(0xF531, 600)), std::string::npos);

    BlockBuilder other(ObjBlock, 61, nullptr);
    try {
        ParseAttributes(other, "<TextBlock blockstyle=\"nope\">");
        FAIL();
    } catch (const FatalErrorSignal& e) {
        EXPECT_EQ(e.Message, "ERROR: Object references [nope] not found in object map");
    }
    ResetState();
}
