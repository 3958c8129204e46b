/*
 * Checks the section editor on small HTML books held in memory: titles are read into a list,
 * shifted to deeper or higher levels, and the resulting tree is written back into the page as
 * section marks. Each test loads a document and refreshes the list from it, then addresses titles
 * by list index, counted from 0. The list is checked through its levels and lines, the page
 * through the sequence of marks found in its HTML. Apply also leaves results in global state: the
 * closing tags still owed at the end of the book and the saved flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "fb2/Fb2SectionEditor.h"
#include "fb2/tests/Fb2Fixture.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the document, the editor and the beep
// count do not carry over.
class Fb2SectionEditorTest : public fb2test::Fb2Fixture {
  protected:
    void SetUp() override {
        Fb2Fixture::SetUp();
        editor.ClearList();
    }
    void TearDown() override { Fb2Fixture::TearDown(); }
    // A book with `titles` titles, each followed by a paragraph; the list
    // filled from it.
    void OpenBook(int titles, const std::string& extra = "") {
        std::string body = extra;
        // The line break inside the title must come out as one blank in the list: "Title\r\n1" is
        // listed as "Title 1".
        for (int i = 0; i < titles; ++i)
            body += "<SPAN id=title><DIV align=center>Title\r\n" + std::to_string(i) +
                    "</DIV></SPAN><DIV align=justify>Text " + std::to_string(i) + "</DIV>";
        doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
        editor.RefreshTitles(&doc);
    }
    // The book as a sequence: S a start mark, E an end mark, T a title.
    std::string Marks() const {
        std::string sequence;
        const std::string html = doc.Body()->InnerHtml();
        for (size_t at = html.find("<SPAN id="); at != std::string::npos;
             at = html.find("<SPAN id=", at + 1)) {
            // The id starts 9 characters after the match, the length of "<SPAN id=", and runs to
            // the bracket: "<SPAN id=title>" gives "title". An id without a letter below, such as
            // former_title, adds nothing to the sequence.
            const std::string id = html.substr(at + 9, html.find('>', at) - at - 9);
            if (id == "FbSection")
                sequence += 'S';
            else if (id == "FbSectionEnd")
                sequence += 'E';
            else if (id == "title")
                sequence += 'T';
        }
        return sequence;
    }

    html::Document doc;
    fb2::SectionEditor editor;
    int beeps = 0;
    // Must stay below beeps, which it is bound to: members are initialised in the order of their
    // declaration.
    core::CountedBeeps countedBeeps{beeps};
};

TEST_F(Fb2SectionEditorTest, ApplyWritesTheTreeBeforeTheTitles) {
    struct TreeCase {
        const char* Name;
        int Titles;
        std::vector<std::vector<int>> RightShifts, LeftShifts;
        const char* Marks;
        const char* CloseTags;
    };
    // A title first closes the open sections at its own level or deeper, then opens one. For
    // levels 1, 2, 2, 1 that is ST, ST, EST, EEST. A skipped level opens no extra section: 1, 1, 3
    // ends with two sections open, hence two closing tags.
    const std::vector<TreeCase> cases = {
        {"levels 1, 2, 2, 1", 4, {{1, 2}}, {}, "STSTESTEEST", "</section>"},
        {"levels 1, 1, 3", 3, {{2}, {1, 2}}, {{1}}, "STESTST", "</section></section>"},
        {"one title", 1, {}, {}, "ST", "</section>"},
    };
    for (const TreeCase& c : cases) {
        OpenBook(c.Titles);
        for (const auto& shift : c.RightShifts) EXPECT_TRUE(editor.ShiftRight(shift)) << c.Name;
        for (const auto& shift : c.LeftShifts) EXPECT_TRUE(editor.ShiftLeft(shift)) << c.Name;
        // Set by hand so that the later check proves Apply cleared it.
        core::Session().BookSaved = true;
        EXPECT_EQ(editor.Apply(&doc),
                  std::to_string(c.Titles) + " sections have been inserted into the book.")
            << c.Name;
        EXPECT_EQ(Marks(), c.Marks) << c.Name;
        EXPECT_EQ(fb2::Fb2().SectionCloseTags, c.CloseTags) << c.Name;
        EXPECT_FALSE(core::Session().BookSaved) << c.Name;
        // A second apply removes the first one's marks before it writes.
        editor.Apply(&doc);
        EXPECT_EQ(Marks(), c.Marks) << c.Name << ", applied twice";
    }
    EXPECT_EQ(beeps, 0);
}

TEST_F(Fb2SectionEditorTest, ShowPutsTheMarksIntoTheLines) {
    OpenBook(4);
    ASSERT_TRUE(editor.ShiftRight({1, 2}));
    const fb2::SectionTreeCheck check = editor.CheckSectionTree(true);
    EXPECT_TRUE(check.Ok());
    // Each level below the first indents by three blanks. Title 2 closes its own section and that
    // of Title 0. The last title is closed here in its line, whereas Apply puts no end mark for it
    // into the page and leaves that to SectionCloseTags.
    EXPECT_EQ(editor.Lines(),
              (std::vector<std::string>{"<s>Title 0", "<s>   Title 1</s>", "<s>   Title 2</s></s>",
                                        "<s>Title 3</s>"}));
    EXPECT_EQ(fb2::SectionEditor::CheckReport(check), "section tree check:\r\nit seems OK");
    editor.CheckSectionTree(false);
    EXPECT_EQ(editor.Lines()[2], "   Title 2");
}

TEST_F(Fb2SectionEditorTest, ABookWithoutTitles) {
    OpenBook(0, "<SPAN id=FbSection></SPAN><DIV align=justify>Text</DIV>");
    EXPECT_EQ(Marks(), "");  // the refresh deleted the old mark
    EXPECT_EQ(editor.TitleCount(), 0);
    EXPECT_EQ(fb2::SectionEditor::CheckReport(editor.CheckSectionTree(true)),
              "section tree check:\r\nit seems OK");
    EXPECT_EQ(editor.Apply(&doc), "0 sections have been inserted into the book.");
    EXPECT_EQ(fb2::Fb2().SectionCloseTags, "");
    // An empty list has no line to work on, so the answer is -1.
    EXPECT_EQ(editor.NoLevels(0), -1);
}

TEST_F(Fb2SectionEditorTest, LevelMovesRefuseWithABeep) {
    OpenBook(4);
    EXPECT_FALSE(editor.ShiftRight({}));
    EXPECT_FALSE(editor.ShiftRight({0, 1}));  // line 0 selected
    EXPECT_EQ(beeps, 2);
    ASSERT_TRUE(editor.ShiftRight({1}));
    EXPECT_FALSE(editor.ShiftRight({1, 2}));  // its first line is deeper already
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(editor.Levels(), (std::vector<int16_t>{1, 2, 1, 1}));
    // A block whose first line is level with the one above moves whole.
    ASSERT_TRUE(editor.ShiftRight({2, 3}));
    ASSERT_TRUE(editor.ShiftRight({2, 3}));
    EXPECT_EQ(editor.Levels(), (std::vector<int16_t>{1, 2, 3, 3}));
    EXPECT_TRUE(editor.ShiftLeft({0, 3}));  // level 1 stays, silently
    EXPECT_EQ(editor.Levels(), (std::vector<int16_t>{1, 2, 3, 2}));
    EXPECT_EQ(editor.Lines()[3], "   Title 3");
    EXPECT_FALSE(editor.ShiftLeft({}));
    EXPECT_EQ(beeps, 4);
}

TEST_F(Fb2SectionEditorTest, RemoveAndNoLevels) {
    OpenBook(3);
    ASSERT_TRUE(editor.ShiftRight({1, 2}));
    // Writes marks into the page, so that the removal has something to delete.
    editor.Apply(&doc);
    // Without a selection: levels back to 1, the marks deleted.
    editor.RemoveTitles(&doc, {});
    EXPECT_EQ(editor.Levels(), (std::vector<int16_t>{1, 1, 1}));
    EXPECT_EQ(Marks(), "TTT");

    ASSERT_TRUE(editor.ShiftRight({1, 2}));
    editor.RemoveTitles(&doc, {1});
    // Title 2 was at level 2 before the removal and is now listed without an indent, so removing a
    // title also resets the levels of those that remain.
    EXPECT_EQ(editor.Lines(), (std::vector<std::string>{"Title 0", "Title 2"}));
    // The removed title keeps its text in the page, under another id.
    EXPECT_NE(doc.Body()->InnerHtml().find("<SPAN id=former_title>"), std::string::npos);

    ASSERT_TRUE(editor.ShiftRight({1}));
    // Index 5 is past the two remaining lines; the answer is 1, the index of the last one.
    EXPECT_EQ(editor.NoLevels(5), 1);
    EXPECT_EQ(editor.Levels(), (std::vector<int16_t>{1, 1}));
    EXPECT_EQ(editor.Lines()[1], "Title 2");
}

// The chosen title stands in the middle of the view, and it is selected.
TEST_F(Fb2SectionEditorTest, JumpPutsTheTitleInTheMiddleOfTheView) {
    std::string body;
    for (int i = 0; i < 3; ++i) {
        body += "<SPAN id=title><DIV align=center>Title " + std::to_string(i) + "</DIV></SPAN>";
        // A hundred lines after each title leave enough text above and below title 1 for it to be
        // scrolled to the middle.
        for (int line = 0; line < 100; ++line) body += "<DIV align=justify>Line</DIV>";
    }
    doc.Load("<HTML><BODY>" + body + "</BODY></HTML>");
    editor.RefreshTitles(&doc);
    editor.JumpToTitle(&doc, 1);
    const html::Element* title = editor.TitleElements()[1];
    const int middle = doc.Body()->ClientHeight() / 2;
    EXPECT_GT(doc.Body()->ScrollTop(), 0);
    EXPECT_EQ(title->BoundingRect().Top, middle);
    EXPECT_NE(html::GetSelection(&doc).CreateRange().Text().find("Title"), std::string::npos);
    editor.JumpToTitle(&doc, 3);  // past the list: nothing moves
    EXPECT_EQ(title->BoundingRect().Top, middle);
}

}  // namespace
