/*
 * Follows links from the HTML to the jump buttons of the finished book. PrepareBookmarksAndLinks
 * pairs links with anchors and drops those without a partner, ConvertLineLinks turns the links of
 * a written line into buttons, and ResolvePendingLinks settles at the end what is still waiting.
 * The state in lrf::Lrf() joins these steps: Names with NamesPg hold the anchors and their pages,
 * Refs with RefsId the links and their buttons, and LrsObjectsText collects the button objects.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/SettingsStore.h"
#include "lrf/LrfState.h"
#include "lrf/LrsLinks.h"
#include "lrf/tests/LrfFixture.h"

namespace {

using lrftest::LrfTest;

// The button objects made so far as "id>page".
std::vector<std::string> Buttons() {
    // A button is listed once its object with a page and a text block has been written, so a link
    // that still waits for its anchor does not appear.
    std::vector<std::string> out;
    static const std::regex button(
        "<Button objid=\"(but_\\d+)\">\\s*<PushButton>\\s*<JumpTo "
        "refpage=\"(pg_\\d+)\" refobj=\"tb_\\d+\"/>");
    const std::string& all = lrf::Lrf().LrsObjectsText;
    // The iterator points into the state's own text, which must not change while the loop runs.
    for (auto it = std::sregex_iterator(all.begin(), all.end(), button);
         it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str() + ">" + (*it)[2].str());
    return out;
}

const std::string U = "<EmpLine emplineposition=\"after\" emplinetype=\"solid\">";

TEST_F(LrfTest, PreparedLinksAndAnchors) {
    // A kept link gets an anchor named FcRev_ plus its target, and the target gets a link to that
    // name, so the reader can jump back. Names are compared whole, so n1 does not find n10.
    // Dropping a link goes by its place and not by its text: of three spans reading "w" the middle
    // one is an anchor in use and keeps its tags.
    struct Case {
        const char* name;
        std::string html, prepared;
    } cases[] = {
        {"only [1] of a note link is the button; the note links back",
         "<DIV>Text <A href=\"#note\">[1] see note</A> on.</DIV><DIV><A name=note></A>Note.</DIV>",
         "<DIV>Text <Aname=FcRev_note><Ahref=\"#note\">[1]</A> see note on.</DIV>"
         "<DIV><Aname=note><Ahref=\"#FcRev_note\">Note.</A></DIV>"},
        {"an empty link takes the next word", "<A href=\"#x\"></A> word next <A name=x>t</A>",
         " <Aname=FcRev_x><Ahref=\"#x\">word</A> next <Aname=x><Ahref=\"#FcRev_x\">t</A>"},
        {"a missing target and an orphan anchor leave their text",
         "a <A href=\"#gone\">link</A> b <A name=lone>here</A> c", "a link b here c"},
        {"n1 is not n10", "<A href=\"#n1\">1</A> <A name=n10>ten</A>", "1 ten"},
        {"an A with neither keeps its text once", "x <A class=c>kept</A> and kept",
         "x kept and kept"},
        {"identical dropped spans are dropped where they stand",
         "<A href=\"#no\">w</A> <A name=a>w</A> <A href=\"#no\">w</A> <A href=\"#a\">go</A>",
         "w <Aname=a><Ahref=\"#FcRev_a\">w</A> w <Aname=FcRev_a><Ahref=\"#a\">go</A>"},
        {"contents links are whole and their titles not underlined",
         "<A href=\"#FcToc_1\">Chapter One</A> <A name=FcToc_1>Chapter One</A>",
         "<Aname=FcRev_FcToc_1><Ahref=\"#FcToc_1\">Chapter One</A> "
         "<Aname=FcToc_1><Ahref=\"#FcRev_FcToc_1\"><NoU>Chapter One</A></NoU>"},
        {"a link without its end strips every link", "<A name=a>x</A> <A href=\"#a\">y <B>z</B>",
         "x y <B>z</B>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string html = c.html;
        lrf::PrepareBookmarksAndLinks(html);
        EXPECT_EQ(html, c.prepared);
    }
}

TEST_F(LrfTest, LineLinksBecomeButtonsThatJumpToTheirAnchors) {
    // The steps share one state and their order matters, as button numbers run on and later lines
    // meet anchors of earlier ones. A link still open at the end of its line is closed there, NoU
    // leaves out the underline, and a link with an empty target leaves its text.
    struct Step {
        int page;
        std::string line, written;
    } steps[] = {
        {1, "See <Aname=FcRev_note><Ahref=\"#note\">[1]</A> see note",
         "See <CharButton refobj=\"but_1\">" + U + "[1]</EmpLine></CharButton> see note"},
        {1, "again <Ahref=\"#note\">[1]</A>",
         "again <CharButton refobj=\"but_2\">" + U + "[1]</EmpLine></CharButton>"},
        {3, "<Aname=note><Ahref=\"#FcRev_note\">Note.</A>",
         "<CharButton refobj=\"but_3\">" + U + "Note.</EmpLine></CharButton>"},
        {3, "later <Ahref=\"#note\">here</A>.",
         "later <CharButton refobj=\"but_4\">" + U + "here</EmpLine></CharButton>."},
        {4, "a <Ahref=\"#note\">link that",
         "a <CharButton refobj=\"but_5\">" + U + "link that</EmpLine></CharButton>"},
        {4, "<Ahref=\"#FcToc_1\"><NoU>Chapter</A></NoU> <Ahref=\"\">x</A> <Ax>y</A>",
         "<CharButton refobj=\"but_6\">Chapter</CharButton> x y"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        // The page is set by hand because no page writer runs here. It becomes the page of an
        // anchor met on this line, so the note lies on page 3 and the first reference to it on
        // page 1.
        lrf::Lrf().LrsPageNumber = s.page;
        std::string line = s.line;
        lrf::ConvertLineLinks(line);
        EXPECT_EQ(line, s.written);
    }
    // Both links met before the note jump to it, the note back to the first
    // reference, later links to the note at once.
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"but_1>pg_3", "but_2>pg_3", "but_3>pg_1",
                                                   "but_4>pg_3", "but_5>pg_3"}));
    std::vector<std::string> waiting;
    // An emptied RefsId marks a link that has got its jump. Refs keeps its entry, so the two lists
    // stay in step by index. Just the contents link is left, as no line held its anchor.
    for (size_t i = 0; i < lrf::Lrf().Refs.size(); ++i)
        if (!lrf::Lrf().RefsId[i].empty()) waiting.push_back(lrf::Lrf().Refs[i]);
    EXPECT_EQ(waiting, std::vector<std::string>{"FcToc_1"});
}

TEST_F(LrfTest, PendingLinksAtTheEndArePairedByName) {
    core::Settings().LrfLinks = 1;
    // The lists are paired by index: "note" is second in Names, so its page is the second in
    // NamesPg, 5. No anchor is called "gone", so but_2 cannot be settled.
    lrf::Lrf().Names = {"other", "note"};
    lrf::Lrf().NamesPg = {"2", "5"};
    lrf::Lrf().Refs = {"note", "gone"};
    lrf::Lrf().RefsId = {"but_1", "but_2"};
    const std::string body =
        "<Page objid=\"pg_2\"/><Page objid=\"pg_5\"><P>a <CharButton "
        "refobj=\"but_1\">" +
        U + "b</EmpLine></CharButton> <CharButton refobj=\"but_2\">" + U +
        "c</EmpLine></CharButton></P></Page>";
    std::string resolved = body;
    lrf::ResolvePendingLinks(resolved);
    EXPECT_EQ(Buttons(), std::vector<std::string>{"but_1>pg_5"});
    EXPECT_NE(resolved.find("refobj=\"but_1\""), std::string::npos);
    // The button without a target is taken out together with its underline and leaves its text,
    // since a refobj to an object that was not written would point nowhere.
    EXPECT_NE(resolved.find("</CharButton> c</P>"), std::string::npos) << resolved;

    core::Settings().LrfLinks = 0;
    // Removes but_1 of the first half; otherwise the check for no buttons would find it.
    lrf::Lrf().LrsObjectsText.clear();
    std::string off = body;
    lrf::ResolvePendingLinks(off);
    EXPECT_EQ(off, body);
    EXPECT_TRUE(Buttons().empty());
}

// These helpers work on their argument alone, so no fixture is needed. Blanks around a name are
// cut, a target without # counts as none, and a negative number is not odd.
TEST(LrsLinkTags, NamesTargetsAndOddNumbers) {
    EXPECT_EQ(lrf::GetAnchorNameFromTag("<Aname= note >"), "note");
    EXPECT_EQ(lrf::GetLinkTargetFromTag("<Ahref=\"# n1 \">"), "n1");
    EXPECT_EQ(lrf::GetLinkTargetFromTag("<Ahref=\"x\">"), "");
    EXPECT_TRUE(lrf::IsOddNumber(3));
    EXPECT_FALSE(lrf::IsOddNumber(4));
    EXPECT_FALSE(lrf::IsOddNumber(-3));
}

}  // namespace
