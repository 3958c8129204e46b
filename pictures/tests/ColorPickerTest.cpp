/*
 * Checks where ApplySelectedColor sends a colour: to the whole document, the selected text, the
 * citation document or the progress bar. Each case starts from a known document, text colour and
 * saved flag, applies a colour to a named target, and then looks at what changed and what did not.
 * Settings, session, picker flags and the bar hook are global, so the fixture resets them around
 * each case.
 */
#include <gtest/gtest.h>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "pictures/ColorPicker.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

using namespace pictures;

namespace {

// The paragraph serves the text selections, the image the control selection.
const char* const Book =
    "<HTML><BODY><P id=p1>The quick brown fox.</P><IMG id=i1 src=a.png></BODY></HTML>";

class PickerOnBook : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    html::Document doc;
    bool barShown = true;
    int showCalls = 0;
    std::vector<std::pair<bool, int32_t>> barColors;
    // The reading view's bar as the picker sees it.
    struct Bar : IReadingProgressBar {
        // The bar records its calls in the fixture through this pointer. ShowProgressBar just
        // counts and leaves barShown alone, so a test has to switch that itself.
        PickerOnBook* test;
        explicit Bar(PickerOnBook* t) : test(t) {}
        bool ProgressBarShown() override { return test->barShown; }
        void ShowProgressBar() override { ++test->showCalls; }
        void SetProgressColor(bool left, int32_t rgb) override {
            test->barColors.emplace_back(left, rgb);
        }
    } bar{this};

    void SetUp() override {
        doc.Load(Book);
        core::Settings().EditorModeFlag = true;
        // Written without "#", so an untouched setting cannot be mistaken for one stored by Apply,
        // which passes "#RRGGBB".
        core::Settings().EditStyle.TextColor = "000000";
        // Starts as saved, so that a case can see whether applying a colour marks the book as
        // changed.
        core::Session().BookSaved = true;
        ClosePicker();
        ReadingProgressBar().Use(&bar);
    }
    void TearDown() override {
        // The bar is a member of the fixture, so it is unhooked before it is destroyed; otherwise
        // the global hook would keep a dangling pointer.
        ReadingProgressBar().Use(nullptr);
        ClosePicker();
    }
    void SelectWord(const std::string& word) {
        html::TextRange r = html::CreateTextRange(&doc);
        // A failed ASSERT leaves just this helper, not the calling test, which would go on without
        // a selection.
        ASSERT_TRUE(r.FindText(word));
        r.Select();
    }
    void Apply(const std::string& target, const std::string& color = "#FF0000") {
        ApplySelectedColor({&doc, nullptr, color, target});
    }
    std::string Paragraph() const { return doc.GetElementById("p1")->InnerHtml(); }
};

TEST(PickerTargets, ListsPerModeAndFirstTarget) {
    EXPECT_EQ(PickerTargetNames(true, false),
              (std::vector<std::string>{"foreground", "background"}));
    const std::vector<std::string> reader = PickerTargetNames(false, false);
    EXPECT_EQ(reader, (std::vector<std::string>{"foreground", "background", "progress (left)",
                                                "progress (right)"}));
    // The progress targets are listed only when both arguments are false; setting either one
    // leaves the two document colours.
    EXPECT_EQ(PickerTargetNames(false, true).size(), 2u);
    EXPECT_EQ(PickerTargetNames(true, true).size(), 2u);
    EXPECT_EQ(FirstPickerTarget(reader, true), "progress (left)");
    EXPECT_EQ(FirstPickerTarget(reader, false), "foreground");
    // Asking for the progress target falls back to "foreground" when the list does not contain it.
    EXPECT_EQ(FirstPickerTarget(PickerTargetNames(true, false), true), "foreground");
}

TEST_F(PickerOnBook, NoSelectionColoursTheDocumentAndStoresTheSetting) {
    Apply("foreground");
    // The document returns the colour in lower case, while the setting keeps the text exactly as
    // it was passed.
    EXPECT_EQ(doc.FgColor(), "#ff0000");
    EXPECT_EQ(core::Settings().EditStyle.TextColor, "#FF0000");
    EXPECT_FALSE(core::Session().BookSaved);
    Apply("background", "#00FF7F");
    EXPECT_EQ(doc.BgColor(), "#00ff7f");
    EXPECT_EQ(Paragraph(), "The quick brown fox.");
}

// With text selected, the colour becomes a FONT element around that word alone. Neither the
// document colour nor the setting follows, yet the book still counts as changed.
TEST_F(PickerOnBook, SelectedWordOnlyLeavesSettingsAlone) {
    SelectWord("brown");
    Apply("foreground");
    EXPECT_EQ(Paragraph(), "The quick <FONT color=#ff0000>brown</FONT> fox.");
    EXPECT_EQ(core::Settings().EditStyle.TextColor, "000000");
    EXPECT_NE(doc.FgColor(), "#ff0000");
    EXPECT_FALSE(core::Session().BookSaved);
}

// A selected image is neither coloured itself nor treated as "no selection", so the document-wide
// colour and the setting stay as they are too.
TEST_F(PickerOnBook, ControlSelectionGetsNothing) {
    html::GetSelection(&doc).SelectControl(doc.GetElementById("i1"));
    const std::string before = doc.Body()->OuterHtml();
    Apply("foreground");
    Apply("background");
    EXPECT_EQ(doc.Body()->OuterHtml(), before);
    EXPECT_EQ(core::Settings().EditStyle.TextColor, "000000");
}

TEST_F(PickerOnBook, ProgressTargetShowsAHiddenBarAndLeavesTheBookUnchanged) {
    barShown = false;
    Apply("progress (left)", "#0000FF");
    EXPECT_EQ(showCalls, 1);
    ASSERT_EQ(barColors.size(), 1u);
    EXPECT_TRUE(barColors[0].first);
    EXPECT_EQ(barColors[0].second, 0xFF0000);  // blue in the high byte
    EXPECT_TRUE(core::Session().BookSaved);
    barShown = true;
    Apply("progress (right)");
    // The count stays at 1, because a bar that is already visible is not shown again.
    EXPECT_EQ(showCalls, 1);
    EXPECT_FALSE(barColors[1].first);
}

// Target names are matched by case: "Foreground" is not "foreground", so no colour is set, but the
// saved flag is cleared all the same.
TEST_F(PickerOnBook, UnknownTypedTargetAppliesNothingButMarksTheBook) {
    const std::string before = doc.Body()->OuterHtml();
    Apply("Foreground");
    EXPECT_EQ(doc.Body()->OuterHtml(), before);
    EXPECT_TRUE(barColors.empty());
    EXPECT_FALSE(core::Session().BookSaved);
}

TEST_F(PickerOnBook, CitesModeColoursTheCitationDocumentOnly) {
    html::Document cites;
    cites.Load("<HTML><BODY><P>A cite.</P></BODY></HTML>");
    // This flag sends the colour to the second document; the book, its setting and its saved flag
    // stay untouched.
    PickerFlags().CitesColorMode = true;
    ApplySelectedColor({&doc, &cites, "#FFA500", "foreground"});
    EXPECT_EQ(cites.FgColor(), "#ffa500");
    EXPECT_NE(doc.FgColor(), "#ffa500");
    EXPECT_EQ(core::Settings().EditStyle.TextColor, "000000");
    EXPECT_TRUE(core::Session().BookSaved);
    // Closing the picker also ends the citation mode, which would otherwise carry over into later
    // cases.
    ClosePicker();
    EXPECT_FALSE(PickerFlags().CitesColorMode);
}

}  // namespace
