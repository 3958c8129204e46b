/*
 * Checks the text index of a Rocket page and the go-to menu built from its anchors. HidxText
 * writes a tag table, then one "offset context" line per paragraph, then the names section handed
 * to it. RocketFcMakeGoToMenu produces that names section, and on the way inserts menu lines into
 * the page and writes the menu's own page and index. Since the insertion moves the text behind it,
 * the names' offsets fit only the changed page. The helpers at the top parse the paragraph lines
 * back, so that tests can compare offsets and contexts as numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "rocket/RocketIndex.h"
#include "rocket/tests/RocketFixture.h"

namespace {

using rockettest::RocketTest;

// The paragraph lines of an index as (offset, context) pairs.
std::vector<std::pair<size_t, int>> Paragraphs(const std::string& hidx) {
    std::vector<std::pair<size_t, int>> out;
    const size_t head = hidx.find("[paragraphs ");
    // Starts on the line after the header and stops at the blank line that closes the section, so
    // "[paragraphs 0]" gives an empty result. The line "28 2" becomes the pair (28, 2). The text
    // must contain the header.
    size_t pos = hidx.find('\n', head) + 1;
    while (pos < hidx.size() && hidx[pos] != '\n') {
        const size_t end = hidx.find('\n', pos);
        const std::string line = hidx.substr(pos, end - pos);
        const size_t blank = line.find(' ');
        out.emplace_back(std::stoul(line.substr(0, blank)), std::stoi(line.substr(blank + 1)));
        pos = end + 1;
    }
    return out;
}

// The names section is a fixed placeholder here, as the contexts come from the page's tags alone.
std::vector<int> Contexts(const std::string& page) {
    std::vector<int> out;
    for (const auto& p : Paragraphs(rocket::HidxText(page, "[names 0]\n"))) out.push_back(p.second);
    return out;
}

class IndexTest : public RocketTest {
  protected:
    rocket::RocketWorkPaths Paths() { return rocket::WorkPathsIn(TmpOut()); }
};

TEST_F(IndexTest, TagTableAndParagraphOffsets) {
    const std::string page =
        "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY><H2 ALIGN=\"CENTER\">T</H2>\n"
        "<DIV ALIGN=\"JUSTIFY\">a<BR>b</DIV>\n<B><DIV ALIGN=\"RIGHT\">r</DIV>\n</B></BODY></HTML>";
    const std::string hidx = rocket::HidxText(page, "[names 0]\n");
    std::string table = "[tags 31]\n";
    for (const std::string& e : rocket::RocketTagTable()) table += e + "\n";
    ASSERT_EQ(rocket::RocketTagTable().size(), 31u);
    EXPECT_EQ(rocket::RocketTagTable()[21], "<B> 6");
    EXPECT_EQ(rocket::RocketTagTable()[30], "<BR> 16");
    // Position 0 means the index begins with the table, with nothing before it. The four
    // paragraphs are T, a, b and r: the line break inside the second block starts one of its own.
    EXPECT_EQ(hidx.rfind(table + "\n[paragraphs 4]\n", 0), 0u) << hidx;
    EXPECT_EQ(hidx.substr(hidx.size() - 12), "\n\n[names 0]\n");
    const auto lines = Paragraphs(hidx);
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& [offset, context] : lines) {
        // An offset may equal the page size, when the page ends with the tag that opens the
        // paragraph.
        ASSERT_LE(offset, page.size());
        EXPECT_EQ(page[offset - 1], '>') << offset;
    }
    EXPECT_EQ(page.substr(lines[1].first, 1), "a");
}

TEST_F(IndexTest, ContextsFollowStylesAndBlocks) {
    struct Case {
        const char* page;
        std::vector<int> contexts;
    };
    // In the first page a and b share context 7, c after the line break gets 8, and d gets 5 once
    // the italic has ended. In the second, the break inside the right-aligned block (context 16)
    // gets 30, which agrees with entry 30 of the tag table, "<BR> 16". Breaks with no text after
    // them still count.
    const Case cases[] = {
        // Italic across paragraphs.
        {"<I><DIV ALIGN=\"JUSTIFY\">a</DIV>\n<DIV ALIGN=\"JUSTIFY\">b<BR>c</DIV>\n</I>"
         "<DIV ALIGN=\"JUSTIFY\">d</DIV>",
         {7, 7, 8, 5}},
        // A line break after a centred block.
        {"<DIV ALIGN=\"CENTER\">T<BR>u</DIV>\n<BR><DIV ALIGN=\"RIGHT\">r<BR></DIV>",
         {4, 29, 2, 16, 30}},
        {"<B><DIV ALIGN=\"CENTER\">a<BR></DIV><I><DIV ALIGN=\"JUSTIFY\">b<BR></DIV>"
         "<DIV ALIGN=\"RIGHT\">c<BR></DIV></I></B><I><DIV ALIGN=\"CENTER\">d<BR>",
         {14, 15, 22, 23, 26, 27, 12, 13}},
        {"<B><DIV ALIGN=\"JUSTIFY\">a<BR><DIV ALIGN=\"RIGHT\">b<BR></B><H2 ALIGN=\"CENTER\">x<BR>",
         {10, 11, 19, 20, 3, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(Contexts(c.page), c.contexts) << c.page;
}

TEST_F(IndexTest, NamesSortedTargetsAndMenu) {
    const std::string filler(40, 'x');
    // Three kinds of target: an empty anchor outside a centred block, one near the start of such a
    // block, and one far into it whose only content is a blank in bold.
    std::string page = "<HTML><BODY><A NAME=\"gamma\"></A>g<DIV ALIGN=\"CENTER\">" + filler +
                       "<A NAME=\"Beta\">Beta &#1; <I>text</I></A></DIV>\n<DIV ALIGN=\"CENTER\">" +
                       filler + filler + filler +
                       "<A NAME=\"alpha\"><B> </B></A></DIV>\n"
                       "</BODY></HTML>";
    // The call changes page in place, so positions are taken from this copy.
    const std::string original = page;
    rocket::RocketWorkPaths paths = Paths();
    const std::string names = rocket::RocketFcMakeGoToMenu(page, paths, false);
    const size_t centre1 = original.find("<DIV ALIGN=\"CENTER\">");
    const size_t centre2 = original.find("<DIV ALIGN=\"CENTER\">", centre1 + 1);
    const std::string meta =
        "<META NAME=\"rocket-menu\" CONTENT=\"g=#gamma\">\n"
        "<META NAME=\"rocket-menu\" CONTENT=\"Beta &#1; text=#Beta\">\n"
        "<META NAME=\"rocket-menu\" CONTENT=\"no name=#alpha\">\n";
    // Beta lies 60 characters into its title block, alpha 150 into its one.
    const size_t alpha = original.find("<A NAME=\"alpha\"");
    // Beta's 60 characters are the 20 of the DIV tag plus 40 of filler, and its name points at the
    // block's start. Alpha lies too far in for that, so its name points at the anchor itself.
    ASSERT_GE(alpha - centre2, 100u);
    // Sorted without regard to case: by byte values "Beta" would come before "alpha". The extra 1
    // in the sums is the line feed inserted after the BODY tag, ahead of the menu lines.
    EXPECT_EQ(names,
              "[names 3]\n\"alpha\" " + std::to_string(alpha + 1 + meta.size()) + "\n\"Beta\" " +
                  std::to_string(centre1 + 1 + meta.size()) + "\n\"gamma\" " +
                  std::to_string(original.find("<A NAME=\"gamma\"") + 1 + meta.size()) + "\n");
    // The first 12 characters are "<HTML><BODY>", the point where the menu lines go in.
    EXPECT_EQ(page, "<HTML><BODY>\n" + meta + original.substr(12));
    // In the final page each name points at its target's "<".
    EXPECT_EQ(page.substr(centre1 + 1 + meta.size(), 5), "<DIV ");
    EXPECT_EQ(core::ReadWholeFile(paths.MenuIndex), "[tags 0]\n\n[paragraphs 0]\n\n[names 0]\n");
    // The menu keeps the order of the anchors in the page, unlike the sorted names.
    EXPECT_EQ(core::ReadWholeFile(paths.MenuPage),
              "<HTML><HEAD><TITLE>MenuMark</TITLE></HEAD><BODY>\n<DIV>\n"
              "<A HREF=\"FcRbBook.html#gamma\" REL=\"toc\">g</A><BR>\n"
              "<A HREF=\"FcRbBook.html#Beta\" REL=\"toc\">Beta &#1; text</A><BR>\n"
              "<A HREF=\"FcRbBook.html#alpha\" REL=\"toc\">no name</A><BR>\n"
              "</DIV>\n</BODY></HTML>");
}

TEST_F(IndexTest, MenuTextsAreCutAndTransliterated) {
    // "Глава" in code page 1251.
    const std::string chapter = "\xC3\xEB\xE0\xE2\xE0";
    struct Case {
        std::string text;
        bool russian;
        std::string menu;
    };
    const Case cases[] = {
        {"One two three four five six seven eight", false, "One two three four five six"},
        {chapter + " 1", false, "Glava 1"},
        {chapter + " 1", true, chapter + " 1"},
    };
    for (const Case& c : cases) {
        std::string page = "<BODY><A NAME=\"n\">" + c.text + "</A>";
        rocket::RocketWorkPaths paths = Paths();
        rocket::RocketFcMakeGoToMenu(page, paths, c.russian);
        // The first text is cut after its sixth word. The Cyrillic one is transliterated unless
        // the Russian flag is set, in which case its code page 1251 bytes stay as they are.
        EXPECT_NE(page.find("CONTENT=\"" + c.menu + "=#n\""), std::string::npos) << page;
    }
}

// A note's or a chapter's empty name is called by the text after it in its
// block; nothing after it leaves "no name".
TEST_F(IndexTest, AnEmptyNameIsCalledByTheTextAfterIt) {
    std::string page =
        "<BODY><DIV ALIGN=\"JUSTIFY\"><A NAME=\"n1\"></A>1 The ferryman of the old school.</DIV>\n"
        "<DIV ALIGN=\"CENTER\"><A NAME=\"FcRbChapter2\"></A>XIV</DIV>\n"
        "<DIV ALIGN=\"JUSTIFY\"><A NAME=\"end\"></A></DIV>\n";
    rocket::RocketWorkPaths paths = Paths();
    rocket::RocketFcMakeGoToMenu(page, paths, false);
    // The first text also stops after six words, the leading "1" being one of them.
    for (const char* line : {"CONTENT=\"1 The ferryman of the old=#n1\"",
                             "CONTENT=\"XIV=#FcRbChapter2\"", "CONTENT=\"no name=#end\""})
        EXPECT_NE(page.find(line), std::string::npos) << line << "\n" << page;
}

TEST_F(IndexTest, PagesWithoutMenusAndThePageImageIndex) {
    // No anchors: no menu files, page unchanged.
    std::string page = "<BODY><DIV ALIGN=\"JUSTIFY\">a</DIV>\n";
    rocket::RocketWorkPaths paths = Paths();
    EXPECT_EQ(rocket::RocketFcMakeGoToMenu(page, paths, false), "[names 0]\n");
    EXPECT_EQ(page, "<BODY><DIV ALIGN=\"JUSTIFY\">a</DIV>\n");
    EXPECT_FALSE(core::FileExists(paths.MenuPage));

    // A name without an end tag after it: names, but no menu.
    page = "<BODY><A NAME=\"n\">";
    // The anchor's "<" is at position 6 of the page passed in, and the name gets 7, the same extra
    // 1 as when a menu is made.
    EXPECT_EQ(rocket::RocketFcMakeGoToMenu(page, paths, false), "[names 1]\n\"n\" 7\n");
    EXPECT_TRUE(paths.MenuPage.empty());
    EXPECT_TRUE(paths.MenuIndex.empty());

    // The page-image index has no names section; a page without two tags none.
    paths = Paths();
    rocket::RocketFcMakeHidxFile("<BODY><IMG SRC=\"p1.png\"><BR>", paths, "");
    const std::string hidx = core::ReadWholeFile(paths.Index);
    // 28 is the 6 characters of BODY, 18 of IMG and 4 of BR, which is the page's full length.
    // Comparing to the end of the text proves that nothing follows the paragraphs.
    EXPECT_EQ(hidx.substr(hidx.find("[paragraphs")), "[paragraphs 1]\n28 2\n\n");
    // The index from the previous call has to go first, or the check that none is written would
    // find the old file.
    core::DeleteFiles(paths.Index);
    rocket::RocketFcMakeHidxFile("<BODY>", paths, "");
    EXPECT_EQ(core::ReadWholeFile(paths.Page), "<BODY>");
    EXPECT_FALSE(core::FileExists(paths.Index));
}

}  // namespace
