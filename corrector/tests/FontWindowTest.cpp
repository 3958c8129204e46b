/*
 * Tests the logic behind a font window: reading face and size from the first FONT tag of a
 * selection, keeping the list of faces in a file, and applying a picked face, size or weight. With
 * nothing selected a pick goes to the edit style in the settings and to the document's BASEFONT,
 * which does not count as a change of the book. With text selected it marks that text in the book
 * instead. The fixture hands its own document to the live document hook, then loads and activates
 * the window, and that activation is the state "undo all" returns to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "corrector/FontWindow.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace corrector {
namespace {

// Attribute order, quotes and letter case make no difference, and size numbers come back as
// keywords: 5 is "large", 3 is "small". Whatever the tag does not give falls back to the two
// defaults passed in. A tag without its closing bracket is ignored altogether, so "Impact" is not
// taken from it.
TEST(ParseSelectionFontTag, FirstFontTagOfTheSelection) {
    struct Case {
        const char* html;
        const char* face;
        const char* size;
    } cases[] = {
        {"<FONT face=\"Arial Black\" size=5>a</FONT>", "Arial Black", "large"},
        {"x <font face=Verdana size=3>a</font>", "Verdana", "small"},
        {"<FONT size=\"6\" face=Tahoma>a</FONT>", "Tahoma", "medium"},
        {"<FONT color=#ff0000>a</FONT>", "Georgia", "medium"},
        {"no tag at all", "Georgia", "medium"},
        {"<FONT face=Impact", "Georgia", "medium"},
    };
    for (const Case& c : cases) {
        const FontTagChoice got = ParseSelectionFontTag(c.html, "Georgia", "medium");
        EXPECT_EQ(got.Face, c.face) << c.html;
        EXPECT_EQ(got.Size, c.size) << c.html;
    }
}

class FontWindowTest : public ::testing::Test {
  protected:
    // Declared first, so it is set up before the document and the window logic and outlives them
    // both.
    core::TempProgramFolder dir;
    html::Document doc{1251};
    FontWindowLogic w;

    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::Settings().EditorModeFlag = true;
        // Face and size differ from those of the default style below, so a mix-up of the two
        // styles would show in the tests.
        core::Settings().EditStyle = {0, "", "", "Times New Roman", "small", "normal"};
        core::Settings().EditStyleDefault = {0, "", "", "Arial", "medium", "normal"};
        bookdoc::ResetLiveDocHooks();
        // The hook captures the fixture, which is why TearDown has to clear it before the fixture
        // goes away.
        bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
        doc.Load(
            "<HTML><HEAD></HEAD><BODY><BASEFONT face=\"Times New Roman\" size=3>"
            "<DIV>one <IMG src=a.png> two</DIV></BODY></HTML>",
            1251);
        // Set after the document is loaded, so that a false value later can only come from the
        // window's own actions.
        core::Session().BookSaved = true;
        w.Load();
        w.Activate();
    }
    void TearDown() override { bookdoc::ResetLiveDocHooks(); }

    html::Element* BaseFont() { return doc.GetElementsByTagName("BASEFONT").Item(0); }
    // Gives -1 for a face that is not listed, whereas SizeIndex gives the number of sizes for an
    // unknown keyword.
    int32_t FaceIndex(const std::string& face) {
        const auto it = std::find(w.Faces.begin(), w.Faces.end(), face);
        return it == w.Faces.end() ? -1 : static_cast<int32_t>(it - w.Faces.begin());
    }
    int32_t SizeIndex(const std::string& size) {
        const auto& sizes = FontSizeKeywords();
        return static_cast<int32_t>(std::find(sizes.begin(), sizes.end(), size) - sizes.begin());
    }
};

TEST_F(FontWindowTest, MissingFaceListIsWrittenAndShownSorted) {
    const std::string path = core::JoinPath(core::Core().ProgramFolder, "Fonts.dat");
    // rfind with position 0 only matches at the very start, so this checks how the file begins.
    EXPECT_EQ(core::ReadWholeFile(path).rfind("Arial\r\nArial Black\r\n", 0), 0u);
    EXPECT_TRUE(core::FileExists(core::JoinPath(core::Core().ProgramFolder, "FontsDefault.dat")));
    ASSERT_EQ(w.Faces.size(), 14u);
    EXPECT_TRUE(std::is_sorted(w.Faces.begin(), w.Faces.end(), [](auto& a, auto& b) {
        return core::LowerAnsi(a) < core::LowerAnsi(b);
    }));
    // Courier New directly before Impact means that Georgia is not among the 14 faces, so both
    // copies of it found below come from AddFace.
    EXPECT_EQ(w.Faces[FaceIndex("Impact") - 1], "Courier New");
    // The mode's face and size are shown and picked in the lists.
    EXPECT_EQ(w.Text1, "Times New Roman");
    EXPECT_EQ(w.SelectedFace, FaceIndex("Times New Roman"));
    EXPECT_EQ(w.SelectedSize, SizeIndex("small"));

    // A face added twice stands twice, in the list and in the file.
    w.AddFace("Georgia");
    w.AddFace("Georgia");
    w.Close();
    // Read only after Close, when the file has to hold the added faces in their sorted places.
    const std::string text = core::ReadWholeFile(path);
    EXPECT_NE(text.find("Comic Sans Ms\r\nCourier New\r\nGeorgia\r\nGeorgia\r\nImpact\r\n"),
              std::string::npos)
        << text;
}

TEST_F(FontWindowTest, UndoExchangesAndUndoAllGoesBackToTheActivation) {
    // "undo" before any change leaves everything as it is.
    w.Undo();
    EXPECT_EQ(core::Settings().EditStyle.FontFace, "Times New Roman");
    EXPECT_EQ(core::Settings().EditStyle.FontSize, "small");
    EXPECT_EQ(BaseFont()->GetAttribute("face"), "Times New Roman");

    w.PickFace(FaceIndex("Verdana"));
    EXPECT_EQ(BaseFont()->GetAttribute("face"), "Verdana");
    w.PickFace(FaceIndex("Tahoma"));
    w.PickSize(SizeIndex("large"));
    EXPECT_EQ(BaseFont()->GetAttribute("size"), "5");
    // Undo swaps the current face and size with the remembered pair, both at once. After Verdana,
    // Tahoma and "large" it gives Verdana and "small"; a second undo swaps back to Tahoma and
    // "large" and does not go further into the past.
    w.Undo();
    EXPECT_EQ(core::Settings().EditStyle.FontFace, "Verdana");
    EXPECT_EQ(core::Settings().EditStyle.FontSize, "small");
    w.Undo();
    EXPECT_EQ(core::Settings().EditStyle.FontFace, "Tahoma");
    EXPECT_EQ(core::Settings().EditStyle.FontSize, "large");
    EXPECT_EQ(BaseFont()->GetAttribute("face"), "Tahoma");

    // The weight is outside the reach of "undo all": face and size return to their values at
    // activation, but bold stays.
    w.ToggleBold();
    w.UndoAll();
    EXPECT_EQ(core::Settings().EditStyle.FontFace, "Times New Roman");
    EXPECT_EQ(core::Settings().EditStyle.FontSize, "small");
    EXPECT_EQ(core::Settings().EditStyle.FontWeight, "bold");
    EXPECT_EQ(BaseFont()->GetAttribute("face"), "Times New Roman");
    EXPECT_EQ(w.Text1, "Times New Roman");
    // The base font is the view's: the book counts as unchanged.
    EXPECT_TRUE(core::Session().BookSaved);
}

TEST_F(FontWindowTest, BoldToggle) {
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {{"", "bold"}, {"normal", "bold"}, {"bold", "normal"}, {"600", "normal"}};
    for (const Case& c : cases) {
        // The body's own style decides the toggle, not the stored setting. In the second case the
        // setting is still "bold" from the first, yet "normal" on the body leads to "bold". A
        // numeric 600 counts as bold.
        doc.Body()->GetStyle().Set("font-weight", c.before);
        w.ToggleBold();
        EXPECT_EQ(doc.Body()->GetStyle().Get("font-weight"), c.after) << c.before;
        EXPECT_EQ(core::Settings().EditStyle.FontWeight, c.after) << c.before;
        EXPECT_EQ(w.BoldTicked, std::string(c.after) == "bold");
    }
}

// Faces are compared without regard to case. The text field takes the list's spelling, but the
// setting keeps its own, and no previous face is remembered for undo.
TEST_F(FontWindowTest, SameFaceInOtherCaseChangesNothing) {
    core::Settings().EditStyle.FontFace = "verdana";
    w.PickFace(FaceIndex("Verdana"));
    EXPECT_EQ(w.Text1, "Verdana");
    EXPECT_EQ(w.PreviousFontFace, "");
    EXPECT_EQ(BaseFont()->GetAttribute("face"), "Times New Roman");
    EXPECT_EQ(core::Settings().EditStyle.FontFace, "verdana");
}

TEST_F(FontWindowTest, SelectionsAreMarkedAndAPictureIsLeftAlone) {
    html::TextRange r = html::CreateTextRange(&doc);
    ASSERT_TRUE(r.FindText("two"));
    r.Select();
    // Activated again because the selection was made after the fixture's activation.
    w.Activate();
    w.SelectedSize = -1;
    w.PickSize(-1);  // no size chosen and none selected: nothing happens
    EXPECT_TRUE(core::Session().BookSaved);
    w.PickFace(FaceIndex("Impact"));
    EXPECT_NE(doc.Body()->InnerHtml().find("Impact"), std::string::npos);
    // Marking selected text changes the book itself, unlike the base font.
    EXPECT_FALSE(core::Session().BookSaved);

    // With a picture selected as a control, picks and undo must do nothing. The compared HTML
    // includes the BASEFONT, so a pick falling through to the whole view would show too.
    html::GetSelection(&doc).SelectControl(doc.GetElementsByTagName("IMG").Item(0));
    const std::string before = doc.Body()->InnerHtml();
    w.PickFace(FaceIndex("Arial"));
    w.PickSize(SizeIndex("large"));
    w.Undo();
    EXPECT_EQ(doc.Body()->InnerHtml(), before);
    EXPECT_EQ(core::Settings().EditStyle.FontFace, "Times New Roman");
}

}  // namespace
}  // namespace corrector
