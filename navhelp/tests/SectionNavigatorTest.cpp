// The section navigator's list and its removal on model documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/GlobalDefinitions.h"
#include "core/TempProgramFolder.h"
#include "navhelp/SectionNavigator.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace {

using navhelp::MakeSectionRow;
using navhelp::MergeBySourceIndex;

TEST(SectionNavigator, MergeInDocumentOrder) {
    struct Case {
        const char* What;
        std::vector<int> Starts, Ends, Merged;
    };
    const std::vector<Case> cases = {
        {"interleaved", {2, 5, 9}, {4, 7, 12}, {2, 4, 5, 7, 9, 12}},
        {"nested", {2, 3}, {8, 9}, {2, 3, 8, 9}},
        {"starts only", {1, 6}, {}, {1, 6}},
        {"ends only", {}, {3, 4}, {3, 4}},
        {"unclosed last section", {2, 10, 11}, {5}, {2, 5, 10, 11}},
        {"none", {}, {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(MergeBySourceIndex(c.Starts, c.Ends), c.Merged) << c.What;
}

TEST(SectionNavigator, RowsFromLabels) {
    core::TempProgramFolder programFolder;
    core::InitGlobalDefinitions();
    struct Case {
        std::string Label;
        std::string Text, LevelCell, Colour;
    };
    const std::vector<Case> cases = {
        {"", "<section>", "", "#FF0000"},
        {"\x8Bsection\x9B level: 2", "    <section>", "2", "#1E90FF"},
        {"\x8B/section\x9B level: 7", "              </section>", "7", "#8A2BE2"},
        {"\x8Bsection\x9B level: 0", "<section>", "0", "#8A2BE2"},
        {"\x8B/section\x9B level: -1", "</section>", "-1", "#FF0000"},
        {"\x8Bsection\x9B level: 30", std::string(49, ' ') + "<section>", "30", "#8A2BE2"},
        {"\x8Bsection\x9B level: x", "<section>", "0", "#8A2BE2"},
    };
    for (const Case& c : cases) {
        const navhelp::SectionRow row = MakeSectionRow(c.Label, 5);
        EXPECT_EQ(row.Text, c.Text) << c.Label;
        EXPECT_EQ(row.LevelCell, c.LevelCell) << c.Label;
        EXPECT_EQ(row.Colour, c.Colour) << c.Label;
    }
}

class SectionBook : public ::testing::Test {
  protected:
    // The program's folders are made in a folder of the test's own.
    core::TempProgramFolder programFolder;
    void SetUp() override {
        core::InitGlobalDefinitions();
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>", 1251);
        bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
        bookdoc::ShowHideSections("show");
    }
    void TearDown() override { bookdoc::ResetLiveDocHooks(); }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const navhelp::SectionRow& r : navhelp::MakeSectionsTree(doc).Rows)
            texts.push_back(r.Text);
        return texts;
    }
    static std::string Par(const std::string& t) { return "<DIV align=justify>" + t + "</DIV>"; }

    core::TempProgramFolder dir;
    html::Document doc;
    const std::string start = "<SPAN id=FbSection></SPAN>", end = "<SPAN id=FbSectionEnd></SPAN>";
    const std::string body =
        start + Par("a") + start + Par("b") + end + Par("c") + end + start + Par("d") + end;
};

TEST_F(SectionBook, ListsLevelsAndRemovesExactlyTheSelectedMarks) {
    navhelp::SectionTree tree = navhelp::MakeSectionsTree(doc);
    EXPECT_EQ(tree.Starts, 3);
    EXPECT_EQ(tree.Ends, 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"<section>", "  <section>", "  </section>",
                                                 "</section>", "<section>", "</section>"}));
    // The second start and the last end, far apart.
    EXPECT_TRUE(navhelp::RemoveSelectedSections(doc, tree.Rows, {1, 5}));
    tree = navhelp::MakeSectionsTree(doc);
    EXPECT_EQ(tree.Starts, 2);
    EXPECT_EQ(tree.Ends, 2);
    // The labels keep the levels they had.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"<section>", "  </section>", "</section>", "<section>"}));
    // Four paragraphs and the labels of the four marks left.
    EXPECT_EQ(doc.GetElementsByTagName("DIV").Length(), 8);
}

TEST_F(SectionBook, AnEditSinceTheListWasMadeDeletesNoOtherElement) {
    const navhelp::SectionTree tree = navhelp::MakeSectionsTree(doc);
    // A paragraph typed above the first mark shifts every source index.
    doc.Body()->InsertAdjacentHtml("afterBegin", Par("typed"));
    const int divs = doc.GetElementsByTagName("DIV").Length();
    EXPECT_FALSE(navhelp::RemoveSelectedSections(doc, tree.Rows, {0, 1, 2}));
    EXPECT_EQ(doc.GetElementsByTagName("DIV").Length(), divs);
    EXPECT_EQ(navhelp::MakeSectionsTree(doc).Rows.size(), 6u);
    EXPECT_NE(doc.Body()->InnerText().find("typed"), std::string::npos);
    for (const char* t : {"a", "b", "c", "d"})
        EXPECT_NE(doc.Body()->InnerText().find(t), std::string::npos) << t;
}

TEST_F(SectionBook, GoToSectionSelectsTheMarkInTheMiddleOfTheView) {
    std::string filler;
    for (int i = 0; i < 80; ++i) filler += Par("line " + std::to_string(i));
    doc.Load("<HTML><BODY>" + filler + start + Par("x") + end + filler + "</BODY></HTML>", 1251);
    bookdoc::ShowHideSections("show");
    const navhelp::SectionTree tree = navhelp::MakeSectionsTree(doc);
    ASSERT_EQ(tree.Rows.size(), 2u);
    navhelp::GoToSection(doc, tree.Rows[0].SourceIndex);
    html::Element* mark = doc.All(tree.Rows[0].SourceIndex);
    EXPECT_EQ(mark->OffsetTop() - doc.Body()->ScrollTop(), doc.Body()->ClientHeight() / 2);
    EXPECT_EQ(html::GetSelection(&doc).CreateRange().Text(), mark->InnerText());
}

}  // namespace
