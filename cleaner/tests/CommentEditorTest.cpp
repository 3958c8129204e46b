/*
 * The tests pick fonts, styles and colours in the comment editor and check the page and the stored
 * defaults. A pick goes to the selected text if there is some, and otherwise, or when the whole
 * text is asked for, to the body's style. The editor state is global and points at the fixture's
 * page, so setting it up comes before any pick. Defaults are stored only while the caller is the
 * comment editor.
 */
#include <gtest/gtest.h>

#include <string>

#include "cleaner/CleanerWindow.h"
#include "cleaner/CommentEditor.h"
#include "cleaner/RuleTable.h"
#include "core/SettingsStore.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/CodePages.h"

namespace cleaner {
namespace {

// Moves on by one character after a hit, so overlapping hits would count too; the tags searched
// here cannot overlap.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The editor's font tables, as far as the cases need them.
class FontTables : public ICleanerWindowWork {
  public:
    std::string CssFontSizeToPoints(const std::string& w) override {
        return w == "large" ? "14" : "";
    }
    std::string PointsToCssFontSize(double) override { return "small"; }
};

class CommentEditorTest : public ::testing::Test {
  protected:
    FontTables tables;
    core::UsingImplementer<ICleanerWindowWork> passedIn{CleanerWindowWork(), tables};
    html::Document page{winapi::Utf8CodePage};
    void SetUp() override {
        core::ResetSettings();
        core::Settings().DhtmlEditorFontName = "Times New Roman";
        core::Settings().DhtmlEditorFontSize = 10;
        const CommentPage comment = DefaultCommentPage("Times New Roman", "small", false);
        // The page has to be loaded before it becomes the editor's target, so that the picks find
        // a body to work on.
        page.Load(comment.Head + " one <B>two</B> three" + comment.Tail, winapi::Utf8CodePage);
        DhtmlEditor().DhtmlEditorTarget = &page;
        DhtmlEditor().DhtmlEditorCaller = CommentEditorCaller;
    }
    void TearDown() override {
        // The editor state holds a pointer to `page`, which dies with the fixture, so it is
        // cleared here.
        ResetDhtmlEditor();
        core::ResetSettings();
    }
    std::string BodyStyle(const char* name) { return page.Body()->GetStyle().Get(name); }
    void Select(const std::string& text) {
        html::TextRange r = html::CreateTextRange(&page);
        // A failed assertion leaves only this helper, not the test that called it; the failure is
        // still recorded.
        ASSERT_TRUE(r.FindText(text));
        r.Select();
    }
    std::string Selected() { return html::GetSelection(&page).CreateRange().Text(); }
};

TEST_F(CommentEditorTest, WholePagePicksSetTheBodyAndTheCommentDefaults) {
    const EditorLists lists = FillEditorLists({"Arial", "Times New Roman"});
    EXPECT_EQ(lists.Name, "Times New Roman");
    EXPECT_EQ(lists.Size, "small");
    EXPECT_EQ(lists.Style, "normal");

    PickFontName("Arial", false);
    EXPECT_EQ(BodyStyle("font-family"), "Arial");
    EXPECT_EQ(core::Settings().DhtmlEditorFontName, "Arial");
    PickFontSize("large", false);
    EXPECT_EQ(BodyStyle("font-size"), "large");
    // The word is turned back into points by the font table above: large gives 14.
    EXPECT_EQ(core::Settings().DhtmlEditorFontSize, 14.0f);

    struct Step {
        const char* Word;
        const char* Weight;
        const char* FontStyle;
        bool Bold;
    };
    // The steps build on each other. Italic leaves the bold weight and the stored bold flag as
    // they are; only normal takes both back.
    const Step steps[] = {{"bold", "bold", "", true},
                          {"italic", "bold", "italic", true},
                          {"normal", "normal", "normal", false}};
    for (const Step& s : steps) {
        PickFontStyle(s.Word, false);
        EXPECT_EQ(BodyStyle("font-weight"), s.Weight) << s.Word;
        EXPECT_EQ(BodyStyle("font-style"), s.FontStyle) << s.Word;
        EXPECT_EQ(core::Settings().DhtmlEditorFontBold, s.Bold) << s.Word;
    }

    const std::string name = core::Settings().DhtmlEditorFontName;
    PickFontColor("red", false, true);
    EXPECT_EQ(page.BgColor(), "red");
    // The last argument sends the colour to the background, so the text colour must stay unset.
    EXPECT_EQ(BodyStyle("color"), "");
    EXPECT_EQ(core::Settings().DhtmlEditorFontName, name);

    // Another caller's page stores no default.
    DhtmlEditor().DhtmlEditorCaller = "other";
    PickFontName("Serif", false);
    EXPECT_EQ(BodyStyle("font-family"), "Serif");
    EXPECT_EQ(core::Settings().DhtmlEditorFontName, "Arial");
}

TEST_F(CommentEditorTest, SuperscriptLeavesOneSupAroundTheSelectedText) {
    page.Body()->SetInnerHtml("<DIV>x a<SUP>b</SUP><SUB>c</SUB>d y</DIV>");
    // The selection spans plain text, a superscript and a subscript at once. The old tags must go
    // first, or the result would hold nested or split ones.
    Select("abcd");
    PickFontStyle("superscript", false);
    const std::string html = page.Body()->InnerHtml();
    EXPECT_EQ(Count(html, "<SUP>"), 1u) << html;
    EXPECT_EQ(Count(html, "<SUB>"), 0u) << html;
    EXPECT_NE(html.find("<SUP>abcd</SUP>"), std::string::npos) << html;
    // The markup was rebuilt under the selection, so it has to be set again on the same text for a
    // further pick to work.
    EXPECT_EQ(Selected(), "abcd");
    EXPECT_EQ(BodyStyle("font-weight"), "normal");
}

TEST_F(CommentEditorTest, SelectionPicksFormatOnlyTheSelection) {
    Select("three");
    PickFontStyle("italic", false);
    EXPECT_EQ(Selected(), "three");
    EXPECT_NE(page.Body()->InnerHtml().find("<I>three</I>"), std::string::npos)
        << page.Body()->InnerHtml();
    // The body must not turn italic as well, or the whole comment would change with the selected
    // word.
    EXPECT_EQ(BodyStyle("font-style"), "");
    // With "apply for whole text" the pick goes to the page all the same.
    PickFontName("Arial", true);
    EXPECT_EQ(BodyStyle("font-family"), "Arial");
    // No target: nothing happens.
    ResetDhtmlEditor();
    // The page itself still exists, so its font can be read afterwards to show that the pick
    // without a target did not reach it.
    PickFontName("Serif", true);
    EXPECT_EQ(BodyStyle("font-family"), "Arial");
}

}  // namespace
}  // namespace cleaner
