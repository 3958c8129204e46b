#include <gtest/gtest.h>

#include "CorrectorBook.h"
#include "corrector/ElementGeometry.h"

namespace corrector {
namespace {

using testing::CorrectorBook;
using testing::Para;

// Source indexes: 3 title SPAN (4 DIV, 5 FONT, 6 B); 7 epigraph SPAN (8 I,
// 9 FONT, 10 first paragraph, 11 centred sign); 12 paragraph with 13 B; 14
// paragraph; 15 centred DIV with 16 IMG alone; 17 BR of an empty line; 18 HR;
// 19 last paragraph. One line is 20 pixels, a character 8.
const std::string& Book() {
    static const std::string body =
        "<SPAN id=title><DIV align=center><FONT color=#001950><B>Part one</B></FONT></DIV></SPAN>"
        "<SPAN id=epigraph><I><FONT color=#0000CD>" +
        Para("Quiet words") + "<DIV align=center>Sign</DIV></FONT></I></SPAN>" +
        Para("Alpha <B>bold</B> beta") + Para("Gamma delta") +
        "<DIV align=center><IMG width=40 height=40></DIV><BR><HR>" + Para("Omega");
    return body;
}

struct EdgeCase {
    const char* Name;
    int FromElement, FromChar, ToElement, ToChar;
    bool Last, SpanMode;
    int32_t Expected;
    const char* Note;
};

TEST(SelectionEdgeElement, FindsTheStructureElementOfTheEdgeLine) {
    const EdgeCase cases[] = {
        {"inside a bold word: the paragraph", 13, 1, 13, 3, false, false, 12, ""},
        {"epigraph's first paragraph, normal", 10, 5, 10, 7, false, false, 10, ""},
        {"epigraph's first paragraph, span mode", 10, 5, 10, 7, false, true, 7, ""},
        {"centred sign inside a span, normal", 11, 1, 11, 2, false, false, 11, "centred"},
        {"centred sign inside a span, span mode", 11, 1, 11, 2, false, true, 11, ""},
        {"centred title line opens its span", 6, 1, 6, 3, false, false, 3, ""},
        {"the lone picture: its DIV, no note", 15, 0, 15, 1, false, false, 15, ""},
        {"last of three paragraphs", 12, 5, 14, 3, true, false, 14, ""},
        {"last edge on the centred title", 6, 2, 6, 4, true, false, 3, ""},
    };
    for (const EdgeCase& c : cases) {
        CorrectorBook b(Book());
        b.Select(b.doc.All(c.FromElement), c.FromChar, b.doc.All(c.ToElement), c.ToChar);
        std::string note;
        EXPECT_EQ(GetSelectionEdgeElementIndex(b.doc, c.Last, c.SpanMode, note), c.Expected)
            << c.Name;
        EXPECT_EQ(note, c.Note) << c.Name;
    }
}

TEST(SelectionEdgeElement, OnlyPageBackgroundGivesNone) {
    // Loose text in the body: every probe and every widening hits the body.
    CorrectorBook b("loose words with no element");
    b.Caret(b.doc.Body(), 5);
    std::string note;
    EXPECT_EQ(GetSelectionEdgeElementIndex(b.doc, false, false, note), -1);
    EXPECT_EQ(GetSelectionEdgeElementIndex(b.doc, true, false, note), -1);
}

TEST(SelectionEdgeElement, FirstLineOverThePageTakesTheRuleBeforeTheNextHit) {
    // The first line is loose text on the page background; the second hits
    // the paragraph, from which the walk looks back for a BR or HR.
    struct Case {
        const char* Body;
        int32_t Expected;
    };
    const Case cases[] = {{"<HR>loose", 4}, {"loose", -1}};
    for (const Case& c : cases) {
        CorrectorBook b(Para("Top") + c.Body + Para("Next"));
        html::Element* next = b.doc.Body()->Children().Item(b.doc.Body()->Children().Length() - 1);
        html::TextRange top(&b.doc, 0, 0);
        top.MoveToElementText(b.Child(0));
        html::TextRange nextText(&b.doc, 0, 0);
        nextText.MoveToElementText(next);
        html::TextRange(&b.doc, top.End() + 2, nextText.Start() + 2).Select();
        std::string note;
        EXPECT_EQ(GetSelectionEdgeElementIndex(b.doc, false, false, note), c.Expected) << c.Body;
    }
}

TEST(ElementTags, UpperCaseNamesOnly) {
    CorrectorBook b("");
    EXPECT_TRUE(IsStructureTag("DIV"));
    EXPECT_TRUE(IsStructureTag("BR"));
    EXPECT_FALSE(IsStructureTag("div"));
    EXPECT_FALSE(IsStructureTag("B"));
    EXPECT_TRUE(IsInlineTag("FONT"));
    EXPECT_FALSE(IsInlineTag("font"));
    EXPECT_FALSE(IsInlineTag("BODY"));
}

struct BlockCase {
    const char* Name;
    int X, Y;
    int32_t Expected;
};

TEST(BlockAtPoint, FindsTheBlockUnderThePoint) {
    const BlockCase cases[] = {
        {"a justified paragraph", 5, 85, 14},
        {"a bold word: its paragraph", 80, 65, 12},
        {"centred DIV after a plain paragraph", 400, 105, 15},
        {"centred title line: its span", 400, 5, 3},
        {"the rule", 5, 165, 18},
    };
    for (const BlockCase& c : cases) {
        CorrectorBook b(Book());
        std::string direction = "left";
        EXPECT_EQ(FindBlockIndexAtPoint(b.doc, c.X, c.Y, direction), c.Expected) << c.Name;
        EXPECT_EQ(direction, "left") << c.Name;
    }
}

TEST(BlockAtPoint, GapBelowAParagraphWithABoldWordGivesThatParagraph) {
    // Loose text stands on the page background: the probe moves down to the
    // next paragraph and answers the block before it, not the bold word that
    // ends the paragraph above.
    CorrectorBook b(Para("Alpha <B>bold</B>") + "loose" + Para("Next"));
    std::string direction = "left";
    EXPECT_EQ(FindBlockIndexAtPoint(b.doc, 5, 25, direction), 3);
    // Below the book's end every probe hits the background.
    EXPECT_EQ(FindBlockIndexAtPoint(b.doc, 5, 200, direction), -1);
}

// The double click on a picture selects its block only when the picture
// stands alone in it.
TEST(LonePictureBlock, SelectsTheBlockOfAPictureAlone) {
    struct Case {
        const char* Name;
        std::string Body;
        bool OnPicture;
        bool Selected;
    };
    const Case cases[] = {
        {"alone in a centred DIV", Book(), true, true},
        {"in a line of text", Para("Left <IMG width=8 height=20> right"), true, false},
        {"a point on text, not on the picture", Book(), false, false},
    };
    for (const Case& c : cases) {
        CorrectorBook b(c.Body);
        html::Element* picture = b.doc.GetElementsByTagName("IMG").Item(0);
        const html::Rect box = picture->BoundingRect();
        const int x = c.OnPicture ? box.Left + 2 : 5, y = c.OnPicture ? box.Top + 2 : 85;
        b.Caret(b.doc.All(3), 1);
        html::TextRange saved(&b.doc, 0, 0);
        EXPECT_EQ(SelectLonePictureBlock(b.doc, x, y, saved), c.Selected) << c.Name;
        html::TextRange block(&b.doc, 0, 0);
        block.MoveToElementText(picture->ParentElement());
        const html::TextRange now = html::GetSelection(&b.doc).CreateRange();
        EXPECT_EQ(now.IsEqual(block), c.Selected) << c.Name;
        if (c.Selected) {
            EXPECT_TRUE(saved.IsEqual(block)) << c.Name;
        }
    }
}

}  // namespace
}  // namespace corrector
