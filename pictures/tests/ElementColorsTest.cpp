/*
 * Tests the dialog logic that assigns palette colours to book elements, together with the grid
 * geometry, the lookup of built-in cells and the HTML preview page. A test loads the logic, checks
 * an element, presses a cell by its coordinates, then looks at the settings, the shown code, the
 * marked cell and the preview. Colours live in the global settings, which the fixture resets
 * before each dialog test. Two colour sources meet here: the table file decides what is assigned,
 * the built-in cells decide what is shown and marked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "pictures/ColorTable.h"
#include "pictures/ElementColors.h"
#include "pictures/PaletteGrid.h"
#include "platform/html/TextRange.h"

using namespace pictures;

namespace {

TEST(PaletteGrid, CellsFromTheTopLeftCornerAndTheStrictHitTest) {
    constexpr GridOrigin corner{0, 0};
    struct Rect {
        int cell, left, top, right, bottom;
    };
    // With the origin at 0, cell 204 starts at top 2 + 16 * 14 = 226, because it lies in row 17.
    for (const Rect& c : {Rect{1, 2, 2, 14, 14}, Rect{12, 156, 2, 168, 14}, Rect{13, 2, 16, 14, 28},
                          Rect{204, 156, 226, 168, 238}}) {
        const CellRect r = PaletteCellRect(c.cell, corner);
        EXPECT_EQ(r.Left, c.left) << c.cell;
        EXPECT_EQ(r.Top, c.top) << c.cell;
        EXPECT_EQ(r.Right, c.right) << c.cell;
        EXPECT_EQ(r.Bottom, c.bottom) << c.cell;
    }
    struct Hit {
        int x, y, cell;
    };
    // The last point has the x of column 1 but lies exactly on the bottom edge of row 17, which
    // ends at 238, so it misses.
    for (const Hit& h : {Hit{8, 8, 1}, Hit{2, 8, 0}, Hit{15, 8, 0}, Hit{13, 13, 1},
                         Hit{160, 230, 204}, Hit{8, 238, 0}})
        EXPECT_EQ(PaletteHitTest(h.x, h.y, corner), h.cell) << h.x << "," << h.y;
}

TEST(PaletteGrid, FindsACodeAmongTheBuiltInCells) {
    struct Case {
        const char* code;
        int cell;
    };
    // Letter case is ignored, and a code that is not among the built-in cells, like the empty one,
    // gives 0.
    for (const Case& c : {Case{"#ff0000", 2}, Case{"#AAAAAB", 193}, Case{"#0000CD", 0},
                          Case{"#000000", 1}, Case{"#4a4a4a", 200}, Case{"", 0}})
        EXPECT_EQ(FindPaletteCell(c.code), c.cell) << c.code;
}

class ElementDialog : public ::testing::Test {
  protected:
    // The settings and the message box host are global, so both are set up again for every test.
    // The reset comes before the loop, which then writes the defaults into the fresh settings.
    void SetUp() override {
        core::ResetSettings();
        // The colours every start begins with.
        for (int i = 0; i < ElementColorCount; ++i)
            ElementColorSetting(i) = ElementColorDefs()[i].Default;
        core::SetMsgBoxHost(&boxes);
    }
    // The host points at a member of this fixture, so it has to be taken away before that member
    // is destroyed.
    void TearDown() override { core::SetMsgBoxHost(nullptr); }
    // The middle of cell n.
    void Press(ColorElementsLogic& d, int cell, bool left = true) {
        // The middle is clear of the edges, which the strict hit test rejects; for a cell from 2
        // to 14 it is 8.
        const CellRect r = PaletteCellRect(cell, ColorElementsLogic::Origin);
        d.PressCell((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, left);
    }
    int Index(const std::string& id) {
        for (int i = 0; i < ElementColorCount; ++i)
            if (ElementColorDefs()[i].Id == id) return i;
        // No element has this index; an id passed to Index has to match one of the definitions
        // exactly.
        return -1;
    }

    core::TempProgramFolder dir;
    core::ScriptedMsgBox boxes;
};

TEST_F(ElementDialog, FocusingAnElementSelectsItsSampleAndMarksItsBuiltInSquare) {
    struct Case {
        const char* id;
        const char* code;
        int marked;
    };
    // A marked value of 0 means that the element's colour is not among the built-in cells. Its
    // code is still shown, only no square is marked.
    const Case cases[] = {
        // The codes as the page's model reads them back.
        {"BookAuthor", "#ff0000", 2}, {"verse", "#3d00b9", 105},  {"cite", "#008000", 5},
        {"BookTitle", "#b90000", 57}, {"epigraph", "#0000cd", 0}, {"txtaut", "#a52a2a", 0},
        {"annotation", "#808000", 0},
    };
    ColorElementsLogic d;
    d.Load();
    // The folder starts without a colour table, so the file found here was created by Load().
    EXPECT_TRUE(core::FileExists(ColorTablePath()));
    EXPECT_EQ(d.MarkedCell(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        d.CheckElement(Index(c.id));
        d.FocusPreviewElement(c.id);
        EXPECT_EQ(d.ColorText(), c.code);
        EXPECT_EQ(d.MarkedCell(), c.marked);
        EXPECT_EQ(d.FocusedId(), c.id);
        html::Element* sample = d.Preview().GetElementById(c.id);
        // A second range is moved over the sample and compared with the current selection, which
        // shows that the whole sample is selected and not just part of it.
        html::TextRange text(&d.Preview(), 0, 0);
        text.MoveToElementText(sample);
        EXPECT_TRUE(html::GetSelection(&d.Preview()).CreateRange().IsEqual(text));
    }
    d.Close();
}

TEST_F(ElementDialog, PickingSetsTheCheckedElementFromTheFileOrComplains) {
    // The file's own codes are what a square gives; the shown code is the built-in one.
    core::WriteWholeFile(ColorTablePath(), "#123456\r\n#654321\r\n");
    ColorElementsLogic d;
    d.Load();
    // Taken after Load(), so builds made while loading do not count and the press must add exactly
    // one.
    const int builds = d.PreviewBuilds();
    d.CheckElement(Index("title"));
    Press(d, 1);
    // Cell 1 takes the first line of the file, #123456, while the text beside it shows the
    // built-in code of that cell, #000000.
    EXPECT_EQ(core::Settings().TitleColor, "#123456");
    EXPECT_EQ(d.ColorText(), "#000000");
    EXPECT_EQ(d.MarkedCell(), 1);
    EXPECT_EQ(d.PreviewBuilds(), builds + 1);
    EXPECT_EQ(d.Preview().GetElementById("title")->GetStyle().Color(), "#123456");
    // Past the file's end the last six characters of its last line.
    Press(d, 100);
    // Cell 100 is far beyond the two lines, so it gets "#654321" without its '#'. The setting
    // stores the code in that form.
    EXPECT_EQ(core::Settings().TitleColor, "654321");
    // A right button does nothing.
    Press(d, 7, false);
    EXPECT_EQ(d.MarkedCell(), 100);
    EXPECT_TRUE(boxes.Messages.empty());

    for (bool russian : {false, true}) {
        // This setting is what switches core::UseRussian(), and with it the language of the
        // message.
        core::Settings().RusHelp = russian;
        ASSERT_EQ(core::UseRussian(), russian);
        boxes.Messages.clear();
        // A click in the preview unchecks the element, so the next press has nothing to colour.
        d.ClickInPreview();
        EXPECT_EQ(d.CheckedElement(), -1);
        Press(d, 3);
        ASSERT_EQ(boxes.Messages.size(), 1u);
        EXPECT_EQ(boxes.Messages[0],
                  russian ? "Ошибка. Для того, чтобы назначить цвет элемента,\r\nнадо сначала "
                            "отметить этот элемент, а затем нажать соответсвующую цветную кнопку."
                          : "Error. In order to set the color of an element\r\nyou need first to "
                            "check the element and then to press the colored button.");
        // The refused press leaves no mark, no shown code and no change: the title keeps the
        // colour from the earlier press.
        EXPECT_EQ(d.MarkedCell(), 0);
        EXPECT_EQ(d.ColorText(), "");
        EXPECT_EQ(core::Settings().TitleColor, "654321");
    }
    d.Close();
}

TEST_F(ElementDialog, ClickInThePreviewCancelAndDefault) {
    ColorElementsLogic d;
    // Captured before Load(), as the state that Cancel() has to bring back.
    const ElementColors opening = CurrentElementColors();
    d.Load();
    d.CheckElement(Index("BookAuthor"));
    d.FocusPreviewElement("BookAuthor");
    d.ClickInPreview();
    EXPECT_EQ(d.CheckedElement(), -1);
    EXPECT_EQ(d.MarkedCell(), 0);
    EXPECT_EQ(d.ColorText(), "");

    for (int i = 0; i < ElementColorCount; ++i) {
        d.CheckElement(i);
        // Cells from 150 on lie well inside the 204, and each element gets a different one.
        Press(d, 150 + i);
    }
    EXPECT_NE(CurrentElementColors(), opening);
    d.Default();
    for (int i = 0; i < ElementColorCount; ++i)
        EXPECT_EQ(ElementColorSetting(i), ElementColorDefs()[i].Default);
    // Default() also drops the checked element, so one has to be checked again before the next
    // press can set a colour.
    EXPECT_EQ(d.CheckedElement(), -1);
    d.CheckElement(0);
    Press(d, 40);
    ASSERT_TRUE(core::FileExists(ElementsPreviewPath()));
    d.Cancel();
    // Cancel() undoes the press on cell 40 and deletes the preview page.
    EXPECT_EQ(CurrentElementColors(), opening);
    EXPECT_FALSE(core::FileExists(ElementsPreviewPath()));

    // The close box keeps the changes and deletes the page.
    ColorElementsLogic again;
    again.Load();
    again.CheckElement(Index("cite"));
    Press(again, 1);
    again.Close();
    // Cell 1 of the default table is #000000; Close() keeps this change although it removes the
    // page as Cancel() does.
    EXPECT_EQ(core::Settings().CiteColor, "#000000");
    EXPECT_FALSE(core::FileExists(ElementsPreviewPath()));
}

TEST(ElementPreview, PageHoldsEveryElementInItsColourWithTheSpacingForms) {
    ElementColors colors;
    // The last digit ties a colour to its element's index: index 0 gives #000001, and the sixth
    // element, verse, gives #000006. This works while there are at most nine elements.
    for (int i = 0; i < ElementColorCount; ++i) colors[i] = "#00000" + std::to_string(i + 1);
    for (bool russian : {false, true}) {
        SCOPED_TRACE(russian);
        const std::string page = BuildElementsPreviewPage(colors, russian);
        const std::string head =
            "<HTML><meta content=\"text/html; charset=windows-1251\" http-equiv=\"Content-Type\">"
            "<BODY LEFTMARGIN =5 RIGHTMARGIN =5 TOPMARGIN =0 BOTTOMMARGIN =0 SCROLL=no>"
            "<SPAN id=BookAuthor style=\"COLOR: #000001\"><DIV align=center><B><FONT size=4>";
        EXPECT_EQ(page.substr(0, head.size()), head);
        // The closing text is 28 characters long, four tags of 7 each.
        EXPECT_EQ(page.substr(page.size() - 28), "</FONT></SPAN></BODY></HTML>");
        // In order: each block's opening, what follows it, and the spacing after it.
        const std::vector<std::string> parts = {
            "</B></FONT></DIV></SPAN><BR STYLE= \"line-height:50%\">",
            "<SPAN id=BookTitle style=\"COLOR: #000002\"><DIV align=center><B><FONT size=4>",
            "</B></FONT></DIV></SPAN><BR STYLE=\"line-height:70%\">",
            "<SPAN id=annotation style=\"COLOR: #000008\"><DIV align=justify><FONT size=2>",
            "</FONT></DIV></SPAN><BR STYLE=\"line-height:70%\">",
            "<SPAN id=title style=\"COLOR: #000003\"><DIV align=center><B><FONT size=3>",
            "</B></FONT></DIV></SPAN><BR STYLE= \"line-height:30%\">",
            "<SPAN id=subtitle style=\"COLOR: #000004\"><DIV align=center><B><FONT "
            "size=3>***</B></FONT></DIV></SPAN><BR STYLE= \"line-height:30%\">",
            "<SPAN id=epigraph style=\"COLOR: #000005\"><I><FONT size=2><DIV align=justify>",
            "<SPAN id=txtaut style=\"COLOR: #000007\"><DIV align=justify><FONT size=2>",
            "</FONT></DIV></SPAN></FONT></I></SPAN><BR STYLE= \"line-height:30%\">",
            "<SPAN id=verse style=\"COLOR: #000006\"><I><FONT size=2><DIV align=justify>",
            "</DIV></FONT></I></SPAN><BR STYLE= \"line-height:30%\">",
            "<SPAN id=cite style=\"COLOR: #000009\"><FONT size=2><DIV align=justify>",
        };
        // Each search starts where the previous match ended, so the parts must appear in this
        // order, though other text may lie between them. Page order differs from index order:
        // annotation, coloured #000008, comes third.
        size_t at = head.size();
        for (const std::string& part : parts) {
            const size_t found = page.find(part, at);
            ASSERT_NE(found, std::string::npos) << part;
            at = found + part.size();
        }
        // Four epigraph lines, four verse lines, two cite lines.
        size_t lines = 0;
        // Each line of an epigraph, verse or cite has its own justified DIV. With one for the
        // annotation and one for the text author the sum is 1 + 4 + 1 + 4 + 2 = 12.
        for (size_t p = page.find("<DIV align=justify>"); p != std::string::npos;
             p = page.find("<DIV align=justify>", p + 1))
            ++lines;
        EXPECT_EQ(lines, 12u);  // with the annotation's and the text author's
    }
}

}  // namespace
