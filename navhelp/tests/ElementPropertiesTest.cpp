// What the element properties window shows, on the headless layout.
#include <gtest/gtest.h>

#include <string>

#include "core/TempProgramFolder.h"
#include "navhelp/ElementProperties.h"
#include "platform/html/Dom.h"

namespace {

using navhelp::GetElementProperties;

class Properties : public ::testing::Test {
  protected:
    // Replaces the whole document, so elements taken from it before the call must not be used
    // afterwards.
    void Load(const std::string& body) { doc.Load("<HTML><BODY>" + body + "</BODY></HTML>", 1251); }
    core::TempProgramFolder dir;
    html::Document doc;
};

TEST_F(Properties, ClickedParagraphAndEmptyPage) {
    Load("<DIV align=justify id=p1>First.</DIV><DIV align=justify>Second.</DIV>");
    html::Element* second = doc.GetElementsByTagName("DIV").Item(1);
    // An index of -1 means the element is looked up by the point. The second paragraph starts at
    // 20, so a y of 25 falls inside it; Top shows the element's place, while X and Y repeat the
    // point.
    navhelp::PropertiesFill fill = GetElementProperties(doc, 12, 25, -1);
    EXPECT_FALSE(fill.Beep);
    EXPECT_EQ(fill.Fields.Tag, "DIV");
    EXPECT_EQ(fill.Fields.Num, std::to_string(second->SourceIndex()));
    EXPECT_EQ(fill.CurrentIndex, second->SourceIndex());
    EXPECT_EQ(fill.Fields.X, "12");
    EXPECT_EQ(fill.Fields.Y, "25");
    EXPECT_EQ(fill.Fields.Top, "20");
    EXPECT_EQ(fill.Fields.OuterHtml, second->OuterHtml());
    EXPECT_EQ(fill.Fields.TotalEl, std::to_string(doc.AllLength()));

    // Below the text: the body, a beep and the message, no position.
    fill = GetElementProperties(doc, 12, 500, -1);
    // The point at y 500 is below both paragraphs and hits BODY. Its place is left empty, and the
    // message stands where the markup would be.
    EXPECT_TRUE(fill.Beep);
    EXPECT_EQ(fill.Fields.Tag, "BODY");
    EXPECT_EQ(fill.Fields.Top, "");
    EXPECT_EQ(fill.Fields.OuterHtml,
              "The element is too big.\r\nSome calculations have been skipped.");

    // By index: the element's own place stands for the point.
    fill = GetElementProperties(doc, 0, 0, second->SourceIndex());
    EXPECT_EQ(fill.Fields.Y, "20");
    // An index beyond the last element fills only the book's figures.
    fill = GetElementProperties(doc, 0, 0, 999);
    EXPECT_EQ(fill.Fields.Tag, "");
    EXPECT_FALSE(fill.Fields.ScrWidth.empty());
    // CurrentIndex falls back to 0, so it never keeps a number that has no element.
    EXPECT_EQ(fill.CurrentIndex, 0);
}

TEST_F(Properties, TallElementsShowTheMessage) {
    // The two heights lie on either side of the limit: an element of 1000 pixels still shows its
    // markup, one of 1001 shows the message. Unlike BODY above, a tall element keeps its position
    // in both cases.
    for (int height : {1000, 1001}) {
        Load("<DIV align=center><IMG src=a.png width=10 height=" + std::to_string(height) +
             "></DIV>");
        html::Element* div = doc.GetElementsByTagName("DIV").Item(0);
        const navhelp::PropertiesFill fill = GetElementProperties(doc, 0, 0, div->SourceIndex());
        EXPECT_EQ(fill.Fields.Height, std::to_string(height));
        EXPECT_EQ(fill.Fields.OuterHtml == div->OuterHtml(), height == 1000) << height;
        EXPECT_FALSE(fill.Fields.Top.empty());
    }
}

TEST(PropertiesIndex, ArrowsAndGo) {
    struct Case {
        int32_t N;
        bool Down;
        navhelp::IndexStep Expected;
    };
    // With ten elements the valid indexes are 0 to 9. Down raises the number, so 5 becomes 6 and
    // the fields are filled again. At either end the number stays, nothing is filled and a beep is
    // asked for.
    const Case cases[] = {
        {5, true, {6, true, false}},
        {9, true, {9, false, true}},
        {0, false, {0, false, true}},
        {3, false, {2, true, false}},
    };
    for (const Case& c : cases) {
        const navhelp::IndexStep s = navhelp::StepIndex(c.N, c.Down, 10);
        EXPECT_EQ(s.Shown, c.Expected.Shown) << c.N;
        EXPECT_EQ(s.Fill, c.Expected.Fill) << c.N;
        EXPECT_EQ(s.Beep, c.Expected.Beep) << c.N;
    }
    EXPECT_TRUE(navhelp::CanGoToIndex(0, 10));
    EXPECT_TRUE(navhelp::CanGoToIndex(9, 10));
    // The count itself is already out of range, since the last element is one below it.
    EXPECT_FALSE(navhelp::CanGoToIndex(10, 10));
    EXPECT_FALSE(navhelp::CanGoToIndex(-1, 10));
    // Reads the leading digits and drops the rest. Text without digits gives 0, which is itself a
    // valid index.
    EXPECT_EQ(navhelp::ReadBoxNumber("12abc"), 12);
    EXPECT_EQ(navhelp::ReadBoxNumber("x"), 0);
}

}  // namespace
