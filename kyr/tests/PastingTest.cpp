#include <gtest/gtest.h>

#include "core/HeardSounds.h"
#include "core/MiscFunctions.h"
#include "core/StringHelpers.h"
#include "kyr/Pasting.h"
#include "kyr/tests/EditorViewFixture.h"
#include "platform/winapi/Clipboard.h"

namespace {

class Pasting : public kyrtest::EditorViewWithClipboard {
  protected:
    // The clipboard as Kyr's markup copy (own) or another program leaves it.
    void Clip(const std::string& text, bool own) {
        ASSERT_TRUE(clipboard.Open());
        clipboard.Empty();
        clipboard.SetText(text);
        if (own) clipboard.SetFormat(kyr::KyrMarkupFormat, {1});
        clipboard.Close();
    }
    int Divs() { return doc.GetElementsByTagName("DIV").Length(); }
    std::string Line(const std::string& text) { return doc.All(NodeOf(text))->OuterHtml(); }
};

const char* const StrongTag = "<SPAN class=t>&lt;strong&gt;</SPAN>";

TEST_F(Pasting, PaintedTagsIntoTheLineOrAsANewLine) {
    const int divs = Divs();
    Clip(StrongTag, true);
    CaretAt("abc", 1);
    kyr::PasteClipboardText(doc);
    EXPECT_EQ(Divs(), divs);
    EXPECT_NE(Line("bc").find(std::string("a") + StrongTag + "bc"), std::string::npos)
        << Line("bc");
    EXPECT_EQ(kyr::Kyr().Editor.UndoCount, 1);
    // Ctrl+H at the end of a line: a new line with the line's margin after it.
    CaretAt("the note", 12);  // after the line's end tag
    kyr::PasteClipboardHtml(doc);
    EXPECT_EQ(Divs(), divs + 1);
    EXPECT_NE(doc.Body()->InnerHtml().find(std::string("<DIV style=\"MARGIN-LEFT: 15px\">") +
                                           StrongTag + "</DIV>"),
              std::string::npos);
}

TEST_F(Pasting, PasteAsHtmlAtStartMiddleAndEnd) {
    // Offsets from "abc": the line's start (before its <p> tag), inside, and
    // after its end tag.
    for (int offset : {-3, 1, 7}) {
        LoadBook(kyrtest::SmallBook);
        const int divs = Divs();
        Clip("<P class=a>x</P><P>y</P>", false);
        CaretAt("abc", offset);
        kyr::PasteClipboardHtml(doc);
        std::string html = doc.Body()->InnerHtml();
        core::ReplaceAll(html, "\r\n", "");
        EXPECT_NE(html.find("<DIV>x</DIV><DIV>y</DIV>"), std::string::npos) << html;
        const size_t pasted = html.find("<DIV>x</DIV>"), line = html.find("abc");
        if (offset == 1) {
            // The line split in two with its margin around the pasted lines.
            EXPECT_EQ(Divs(), divs + 3);
            EXPECT_NE(
                html.find("<DIV style=\"MARGIN-LEFT: 15px\"><SPAN class=t>&lt;p&gt;</SPAN>a</DIV>"
                          "<DIV>x</DIV><DIV>y</DIV><DIV style=\"MARGIN-LEFT: 15px\">bc"),
                std::string::npos)
                << html;
        } else {
            EXPECT_EQ(Divs(), divs + 2) << offset;
            EXPECT_EQ(pasted > line, offset == 7) << offset << html;
        }
    }
}

TEST_F(Pasting, CopiedLinesMergeAndSpaces) {
    Clip("<DIV style=\"MARGIN-LEFT: 15px\">q&nbsp;&nbsp;r</DIV>", true);
    const int divs = Divs();
    CaretAt("abc", 1);
    kyr::PasteClipboardText(doc);
    EXPECT_EQ(Divs(), divs);
    EXPECT_NE(doc.Body()->InnerText().find("aq rbc"), std::string::npos);
    // Ctrl+H writes the view's no-break character.
    kyr::Kyr().Settings.ShowNbsp = 1;
    Clip("s&nbsp;t", true);
    CaretAt("the note", 12);
    kyr::PasteClipboardHtml(doc);
    EXPECT_NE(doc.Body()->InnerText().find("s\x7Ft"), std::string::npos);
}

TEST_F(Pasting, FirstLineOnlyBeepsAndOtherProgramsTextStaysText) {
    int beeps = 0;
    core::CountedBeeps countedBeeps{beeps};
    const std::string before = doc.Body()->InnerHtml();
    Clip("<DIV>z</DIV>", true);
    CaretAt("xml", 1);
    kyr::PasteClipboardHtml(doc);
    EXPECT_EQ(doc.Body()->InnerHtml(), before);
    EXPECT_EQ(beeps, 1);
    Clip("a<b &amp; c", false);
    CaretAt("abc", 1);
    kyr::PasteClipboardText(doc);
    EXPECT_NE(doc.Body()->InnerText().find("aa<b &amp; cbc"), std::string::npos)
        << doc.Body()->InnerText();
    EXPECT_EQ(doc.Body()->InnerHtml().find("<b"), std::string::npos);
}

// Ctrl+H over several lines keeps the text outside the selection once.
TEST_F(Pasting, PasteAsHtmlOverSeveralLines) {
    Clip("<DIV>new</DIV>", true);
    SelectFromTo("bc", "he note");
    kyr::PasteClipboardHtml(doc);
    const std::string text = doc.Body()->InnerText();
    EXPECT_EQ(text.find("abc"), std::string::npos) << text;
    EXPECT_EQ(text.find("the note"), std::string::npos) << text;
    // The lines between went; the text before and after the selection stays once.
    EXPECT_EQ(text.find("id=\"note1\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<p>a\r\nnew\r\n</p>"), std::string::npos) << text;
    EXPECT_EQ(text.find("</section>"), text.rfind("</section>")) << text;
}

}  // namespace
