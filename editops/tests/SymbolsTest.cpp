/*
 * Tests the character code display, the mirroring of the panel text and the font size tables. A
 * one-paragraph book holds characters whose codes differ between encodings; the caret is put
 * before one of them, and the panel and the clipboard are then compared. Old texts are planted in
 * the panel to tell "cleared" from "left alone".
 */
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "editops/EditopsHooks.h"
#include "editops/Symbols.h"
#include "platform/winapi/Clipboard.h"

using namespace editops;

namespace {

// A paragraph of a no-break space, the Cyrillic capital A, an em dash, the
// Latin A and the euro sign (the bytes of code page 1251).
class SymbolBook : public fakes::BookFixture {
  public:
    SymbolBook() : BookFixture(0) {
        // The literal is split after \x97 because a hex escape takes every hex digit that follows,
        // and the Latin A would be read as one.
        doc.Load(
            "<HTML><BODY><DIV align=justify>&nbsp;\xC0\x97"
            "A\x88</DIV></BODY></HTML>");
    }
    // The caret before the character at `offset` of the paragraph.
    void CaretAt(int offset) {
        // The paragraph's own start is added to the offset, and equal ends make a caret.
        html::TextRange r(&doc, 0, 0);
        r.MoveToElementText(doc.Body()->Children().Item(0));
        html::TextRange(&doc, r.Start() + offset, r.Start() + offset).Select();
    }
    // A clipboard without text reads as "", which is what the cases with a null `clip` expect.
    std::string Clip() {
        winapi::IClipboard& c = winapi::Clipboard();
        c.Open();
        std::string text = c.GetText().value_or("");
        c.Close();
        return text;
    }
};

}  // namespace

// For the Cyrillic A, 1040 is 4 * 256 + 16, shown low byte first as (16 4); utf-8 needs the two
// bytes 208 144. The euro sign is 136 in code page 1251 but 128 in 1252.
TEST(Symbols, CharacterCodesInEveryForm) {
    struct {
        int offset;
        const char* form;
        bool copy, panelOnly;
        const char* panel;
        const char* clip;  // null: nothing copied
    } const cases[] = {
        {0, "utf-16", false, true, "uni: 160", nullptr},
        {1, "utf-16", false, true, "uni: 1040", nullptr},
        {1, "utf-16", true, false, "utf-16 1040 (16 4)", "1040 (16 4)"},
        {1, "utf-8", true, false, "utf-8 (208 144)", "208 144"},
        {1, "1251", true, false, "1251 (192)", "192"},
        {4, "1251", true, false, "1251 (136)", "136"},
        {4, "1252", true, false, "1252 (128)", "128"},
        {3, "utf-16", true, false, "utf-16 65 (65 0)", "65 (65 0)"},
        {2, "uni", true, false, "uni(8212)", "uni(8212)"},
        {2, "utf-8", false, false, "utf-8 (226 128 148)", nullptr},
    };
    for (const auto& c : cases) {
        SymbolBook b;
        b.CaretAt(c.offset);
        // The clipboard outlives the book, so a text copied by the previous case is removed first.
        winapi::Clipboard().Open();
        winapi::Clipboard().Empty();
        winapi::Clipboard().Close();
        ShowCharCodeAtCaret(b.doc, c.form, c.copy, c.panelOnly);
        EXPECT_EQ(b.Panel(), c.panel) << c.form << " " << c.offset;
        EXPECT_EQ(b.Clip(), c.clip ? c.clip : "") << c.form << " " << c.offset;
    }
}

TEST(Symbols, PanelEmptyOrUntouched) {
    SymbolBook b;
    b.window.panels["SymNum"] = "old";
    html::CreateTextRange(&b.doc).Select();  // text selected
    ShowCharCodeAtCaret(b.doc, "utf-16", false, true);
    EXPECT_EQ(b.Panel(), "");

    b.window.panels["SymNum"] = "old";
    // The paragraph has five characters, so offset 5 has none after it and the panel is emptied.
    b.CaretAt(5);  // the end of the book
    ShowCharCodeAtCaret(b.doc, "utf-16", false, true);
    EXPECT_EQ(b.Panel(), "");

    b.window.panels["SymNum"] = "old";
    b.CaretAt(1);
    // Here and in the reading mode the old text stays, unlike in the two cases above.
    ShowCharCodeAtCaret(b.doc, "utf-32", true, false);  // an unknown form
    EXPECT_EQ(b.Panel(), "old");

    core::Settings().EditorModeFlag = false;  // the reading mode
    ShowCharCodeAtCaret(b.doc, "utf-16", false, true);
    EXPECT_EQ(b.Panel(), "old");
}

TEST(Symbols, PanelMirroredWhileTheToolbarIsOpen) {
    fakes::StatusWindow window;
    struct Mirror : ICorrectorWork {
        std::string text = "none";
        void SetCorrectorMirrorText(const std::string& t) override { text = t; }
    } mirror;
    // `mirror` is declared first, so it outlives the object that passes it in.
    core::UsingImplementer<ICorrectorWork> passedIn(CorrectorWork(), mirror);
    core::Settings().CorrectorToolbarOpen = false;
    SetSymbolPanelText("title");
    EXPECT_EQ(window.StatusPanelText("SymNum"), "title");
    EXPECT_EQ(mirror.text, "none");
    core::Settings().CorrectorToolbarOpen = true;
    SetSymbolPanelText("verse");
    EXPECT_EQ(mirror.text, "verse");
}

TEST(Symbols, FontSizeWords) {
    core::TempProgramFolder dir;
    core::InitGlobalDefinitions();
    // Size words match in any letter case. An unknown word becomes "3" as an html size but an
    // empty string in points.
    EXPECT_EQ(CssFontSizeToHtmlSize("X-Large"), "6");
    EXPECT_EQ(CssFontSizeToHtmlSize("xx-small"), "1");
    EXPECT_EQ(CssFontSizeToHtmlSize("huge"), "3");
    EXPECT_EQ(CssFontSizeToPoints("huge"), "");
    EXPECT_EQ(CssFontSizeToPoints("Medium"), "12");
    // Sizes between the named ones still get a word: 13 to 16 are "large", 22 is "x-large" and 23
    // is already "xx-large".
    const std::pair<double, const char*> points[] = {
        {8, "xx-small"}, {8.5, "x-small"}, {10, "small"},   {11, "medium"},  {13, "large"},
        {14, "large"},   {16, "large"},    {18, "x-large"}, {22, "x-large"}, {23, "xx-large"}};
    for (const auto& [pt, word] : points) EXPECT_EQ(PointsToCssFontSize(pt), word) << pt;
    EXPECT_EQ(EncodeCharAsByteNumbers("", 1251), "");
}
