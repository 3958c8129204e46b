/*
 * Checks how the look of the current mode reaches the book's body, its base font and the window's
 * zoom. The tests load small books, change the shared settings where needed, call the style
 * functions and read back the body's inline style, the settings or the recording window. Reader
 * and editor keep separate sets, so the mode flag has to be set before the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "readview/ReaderStyle.h"
#include "readview/tests/ReadingFixture.h"

namespace {

using namespace readviewtest;
using readview::ReadingView;

class ReaderStyle : public ReadingTest {
  protected:
    std::string BodyStyle(const char* name) { return doc.Body()->GetStyle().Get(name); }
};

TEST_F(ReaderStyle, ReaderMarginsLineHeightAndBottomMargin) {
    Load(LinesBook(3));
    core::SettingsState& s = core::Settings();
    core::Settings().EditorModeFlag = false;
    struct Case {
        int LineHeight, Right, Client;
        const char* Height;
        const char* MarginRight;
        const char* Bottom;
    };
    // The right margin gets one pixel more than the setting, 13 for 12 and 1 for 0. The bottom
    // margin is half the client height, with a half rounded to the even number: 601 gives 300.5
    // and so 300, while 603 gives 301.5 and so 302. A line height of 120 is written as normal, 80
    // as a percentage.
    const Case cases[] = {
        {120, 12, 601, "normal", "13px", "300px"},
        {80, 0, 603, "80%", "1px", "302px"},
    };
    for (const Case& c : cases) {
        s.ReaderLineHeight = static_cast<int16_t>(c.LineHeight);
        s.ReaderRightMargin = static_cast<int16_t>(c.Right);
        surface.Client = c.Client;
        readview::ApplyReaderStyle(false);
        EXPECT_EQ(BodyStyle("lineHeight"), c.Height);
        EXPECT_EQ(BodyStyle("marginRight"), c.MarginRight);
        EXPECT_EQ(BodyStyle("marginBottom"), c.Bottom);
        EXPECT_EQ(BodyStyle("marginTop"), "30px");
        EXPECT_EQ(BodyStyle("marginLeft"), "10px");
        EXPECT_EQ(ReadingView().PageMargin, 5);
    }
    EXPECT_EQ(window.Zoom, 2);
    // The editor has no page margin and clears the top margin that the reader left on the body.
    core::Settings().EditorModeFlag = true;
    readview::ApplyReaderStyle(false);
    EXPECT_EQ(BodyStyle("marginTop"), "");
    EXPECT_EQ(BodyStyle("lineHeight"), "normal");
    EXPECT_EQ(ReadingView().PageMargin, 0);
}

TEST_F(ReaderStyle, ResetTouchesOnlyTheCurrentModesSet) {
    Load(LinesBook(3));
    core::SettingsState& s = core::Settings();
    s.EditorModeFlag = false;
    s.EditStyle.FontFace = "Arial";
    s.ReadStyle.FontFace = "Courier";
    s.ReaderLeftMargin = 40;
    s.ReaderLineHeight = 150;
    // With true, the set of the current mode goes back to its defaults; the editor's Arial has to
    // survive.
    readview::ApplyReaderStyle(true);
    EXPECT_EQ(s.ReadStyle.FontFace, "Times New Roman");
    EXPECT_EQ(s.ReaderLeftMargin, 10);
    EXPECT_EQ(s.ReaderLineHeight, s.ReaderLineHeightDefault);
    EXPECT_EQ(s.EditStyle.FontFace, "Arial");
}

TEST_F(ReaderStyle, BaseFontOfTheBookOrItsBody) {
    Load("<HTML><BODY><BASEFONT face=Arial size=3><DIV>Text</DIV></BODY></HTML>");
    std::string keyword = "Large";
    // A BASEFONT tag takes the size as a number, 5 for large, and the keyword comes back in lower
    // case. In a book without that tag the body's style takes the keyword as it was given.
    readview::SetBaseFontSize(keyword);
    EXPECT_EQ(doc.GetElementsByTagName("BASEFONT").Item(0)->GetAttribute("size"), "5");
    EXPECT_EQ(keyword, "large");
    readview::SetBaseFontFace("Verdana");
    EXPECT_EQ(doc.GetElementsByTagName("BASEFONT").Item(0)->GetAttribute("face"), "Verdana");

    Load(LinesBook(3));
    keyword = "Large";
    readview::SetBaseFontSize(keyword);
    EXPECT_EQ(BodyStyle("fontSize"), "Large");
    readview::SetBaseFontFace("Verdana");
    EXPECT_EQ(BodyStyle("fontFamily"), "Verdana");
}

TEST_F(ReaderStyle, PageBoxFontFollowsTheBaseFontSize) {
    for (auto [font, points] : {std::pair{"<BASEFONT size=3>", 8},
                                {"<BASEFONT size=4>", 10},
                                {"<BASEFONT size=5>", 10},
                                {"", 8}}) {
        Load(std::string("<HTML><BODY>") + font + "<DIV>Text</DIV></BODY></HTML>");
        readview::FormatReaderPageNumber(false);
        EXPECT_EQ(window.BoxPoints, points) << font;
    }
}

TEST_F(ReaderStyle, StoredFontSettingsOfALoadedBook) {
    core::SettingsState& s = core::Settings();
    // The function also writes to the first entry of the recent books, so there has to be one.
    s.Recent.resize(1);
    struct Case {
        const char* Html;
        const char* Weight;
        const char* Face;
        const char* Size;
    };
    const Case cases[] = {
        {"<BODY style=\"FONT-WEIGHT: BOLD\"><BASEFONT face=Arial size=4>x", "bold", "Arial",
         "medium"},
        {"<BODY style=\"FONT-WEIGHT: 700\">x", "bold", "Times New Roman", "small"},
        {"<BODY>x", "normal", "Times New Roman", "small"},
    };
    for (const Case& c : cases) {
        // Put back for each case, so that the Arial of the first book cannot pass into the next,
        // which names no face.
        s.EditStyle = s.EditStyleDefault;
        Load(std::string("<HTML>") + c.Html + "</BODY></HTML>");
        readview::StoreBookFontSettings();
        EXPECT_EQ(s.EditStyle.FontWeight, c.Weight) << c.Html;
        EXPECT_EQ(s.EditStyle.FontFace, c.Face) << c.Html;
        EXPECT_EQ(s.EditStyle.FontSize, c.Size) << c.Html;
        EXPECT_EQ(s.Recent[0].EditorFontWeight, c.Weight) << c.Html;
    }
}

TEST_F(ReaderStyle, AnEqualZoomMakesNoCall) {
    Load(LinesBook(3));
    window.Zoom = 2;
    readview::ApplyTextZoomLevel(2);
    EXPECT_EQ(window.ZoomCalls, 0);
    readview::ApplyTextZoomLevel(3);
    EXPECT_EQ(window.ZoomCalls, 1);
    EXPECT_EQ(window.Zoom, 3);
}

}  // namespace

namespace {

// The look of a mode is no edit: Undo after it undoes the reader's edit.
TEST_F(ReaderStyle, LookStaysOutOfTheUndoHistory) {
    Load(LinesBook(3));
    const std::string original = doc.Body()->InnerHtml();
    ASSERT_TRUE(doc.Body()->Children().Item(1)->SetInnerText("Edited"));
    // The edit is the last entry at this depth. A recorded style change would raise it, and Undo
    // would take back the look instead of the text.
    const size_t depth = doc.UndoDepth();
    for (bool editor : {false, true}) {
        core::Settings().EditorModeFlag = editor;
        readview::ApplyReaderStyle(false);
        EXPECT_EQ(doc.UndoDepth(), depth) << (editor ? "editor" : "reader");
    }
    ASSERT_TRUE(doc.Undo());
    // The inner HTML of the body leaves out the body's own style, so the look does not disturb
    // this comparison.
    EXPECT_EQ(doc.Body()->InnerHtml(), original);
    EXPECT_EQ(BodyStyle("lineHeight"), "normal") << "the look stays";
}

}  // namespace
