#pragma once
// A recording main window and a book on the headless layout (20-pixel lines,
// 8-pixel characters, a client of 800 x 600) for the reading view's tests.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "mainwin/BookEvents.h"
#include "mainwin/MainToolbar.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"
#include "readview/PageScroll.h"
#include "readview/PositionHistory.h"
#include "readview/ReaderControls.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"

namespace readviewtest {

using readview::ControlRect;
using readview::Cover;

// The headless layout, with figures of the view that a test may fix. It
// finds no caret beside a picture; a tall line stands in for one: the points
// of its band of the document find the caret at Pos, whose line box is the band.
// As the web view, it finds no text left or right of the view.
class FigureSurface : public html::HeadlessSurface {
  public:
    std::optional<int> Content, Client, Top;
    struct Band {
        int Top = 0, Height = 0, Pos = 0;
    };
    std::optional<Band> Tall;
    int PositionFromPoint(html::Document& doc, int x, int y) override {
        if (x < 0 || x >= ClientWidth(doc)) return -1;
        const int at = y + ScrollTop(doc);
        if (Tall && at >= Tall->Top && at < Tall->Top + Tall->Height) return Tall->Pos;
        return HeadlessSurface::PositionFromPoint(doc, x, y);
    }
    std::vector<html::Rect> RangeRects(html::Document& doc, int start, int end) override {
        if (Tall && start == end && start == Tall->Pos)
            return {{0, Tall->Top - ScrollTop(doc), 0, Tall->Height}};
        return HeadlessSurface::RangeRects(doc, start, end);
    }
    int ContentHeight(html::Document& doc) override {
        return Content ? *Content : HeadlessSurface::ContentHeight(doc);
    }
    int ClientHeight(html::Document& doc) override {
        return Client ? *Client : HeadlessSurface::ClientHeight(doc);
    }
    int ScrollTop(html::Document& doc) override {
        return Top ? *Top : HeadlessSurface::ScrollTop(doc);
    }
    // A zoomed view scrolls in whole screen pixels: its scroll tops are
    // multiples of this grain, a scroll stopping short of the place asked.
    int ScrollGrain = 1;
    void ScrollTo(html::Document& doc, int x, int y) override {
        if (ScrollGrain > 1) y -= y % ScrollGrain;
        if (Top)
            Top = y;
        else
            HeadlessSurface::ScrollTo(doc, x, y);
    }
};

class FakeWindow : public readview::ReadingWindow {
  public:
    html::Document* Doc = nullptr;
    int ViewHeight = 600, Top = 28, Status = 640, Inner = 800, Edge = 0;
    int BarMax = -1, BarLarge = 0, BarSmall = 0, BarValue = -1;
    bool BarShown = false;
    std::map<Cover, ControlRect> Covers;
    std::map<Cover, bool> Shown;
    std::map<std::string, std::string> StatusText;
    std::string EditorBox, ReaderBox;
    int BoxWidth = 0, BoxHeight = 0;
    int ButtonPlace = 0, ButtonImage = 0;
    bool ButtonPressed = false;
    std::string ButtonTip;
    int FocusSoon = 0, FocusNow = 0;

    html::Document* Book() override { return Doc; }
    int ViewControlHeight() override { return ViewHeight; }
    int ViewTop() override { return Top; }
    int StatusTop() override { return Status; }
    int InnerWidth() override { return Inner; }
    int CoverEdgeOffset() override { return Edge; }
    void SetScrollBarRange(int maximum) override { BarMax = maximum; }
    void SetScrollBarSteps(int large, int small) override {
        BarLarge = large;
        BarSmall = small;
    }
    // As the window's bar: a new value is a change of the bar.
    bool EchoChanges = false;
    void SetScrollBarValue(int value) override {
        const bool changed = value != BarValue;
        BarValue = value;
        if (EchoChanges && changed) readview::ScrollBarChanged(value);
    }
    void ShowScrollBar(bool shown) override { BarShown = shown; }
    int ScrollBarValue() override { return BarValue; }
    void PlaceCover(Cover which, const ControlRect& r) override {
        Covers[which] = r;
        Shown[which] = true;
    }
    void HideCover(Cover which) override { Shown[which] = false; }
    void SetStatusText(const std::string& key, const std::string& text) override {
        StatusText[key] = text;
    }
    std::string EditorPageBoxText() override { return EditorBox; }
    void ShowEditorPageBox(const std::string& text) override { EditorBox = text; }
    std::string ReaderPageBoxText() override { return ReaderBox; }
    void SetReaderPageBoxText(const std::string& text) override { ReaderBox = text; }
    // Seven pixels a character, 15 high.
    void MeasurePageText(const std::string& text, int& width, int& height) override {
        width = static_cast<int>(text.size()) * 7;
        height = 15;
    }
    void SizeReaderPageBox(int width, int height) override {
        BoxWidth = width;
        BoxHeight = height;
    }
    void SetScrollButton(int place, bool pressed, int image, const std::string& tip) override {
        ButtonPlace = place;
        ButtonPressed = pressed;
        ButtonImage = image;
        ButtonTip = tip;
    }
    int Zoom = 1, ZoomCalls = 0, BoxPoints = 0, BoxLeft = 0, BoxTop = 0;
    int32_t BoxColor = -1;
    int ViewZoom() override { return Zoom; }
    void SetViewZoom(int level) override {
        Zoom = level;
        ++ZoomCalls;
    }
    bool PageSized = true;
    bool PageHasViewSize() override { return PageSized; }
    int PictureRoom = 0;
    void SetPictureRoom(int room) override { PictureRoom = room; }
    void SetPageBoxFontPoints(int points) override { BoxPoints = points; }
    void MoveReaderPageBox(int left, int top) override {
        BoxLeft = left;
        BoxTop = top;
    }
    void SetReaderPageBoxTextColor(int32_t rgb) override { BoxColor = rgb; }
    int OuterWidth() override { return Inner + 8; }
    int Arranged = 0, ModeWindowsClosed = 0;
    bool ReaderScreen = false;
    int ArrangeScreen(bool reader) override {
        ++Arranged;
        ReaderScreen = reader;
        return reader ? 17 : 0;
    }
    void CloseModeWindows() override { ++ModeWindowsClosed; }
    std::optional<bool> Decorations;
    void ShowReaderDecorations(bool shown) override { Decorations = shown; }
    void FocusBookSoon() override { ++FocusSoon; }
    void FocusBookNow() override { ++FocusNow; }
};

// One line per DIV: line k spans [20k, 20k + 20) of the document.
inline std::string LinesBook(int lines, const std::string& tail = "") {
    std::string html = "<HTML><BODY>";
    for (int i = 0; i < lines; ++i) html += "<DIV>Line " + std::to_string(i) + "</DIV>";
    return html + tail + "</BODY></HTML>";
}

class ReadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        readview::ResetReadingView();
        readview::Hooks() = {};
        core::ResetSettings();
        core::ResetGlobals();
        // The settings' defaults, as a first start without a settings file.
        core::SettingsHost noWindow;
        core::RestoreSettings(noWindow, true, true);
        core::ResetForm1();
        mainwin::ResetMainToolbar();
        readview::ResetReaderControls();
        readview::PositionHistory() = {};
        mainwin::ResetBookEvents();
        readview::ControlHooks() = {};
        doc.SetSurface(&surface);
        window.Doc = &doc;
        readview::SetWindow(&window);
    }
    void TearDown() override {
        readview::SetWindow(nullptr);
        doc.SetSurface(nullptr);
    }
    void Load(const std::string& html) { doc.Load(html, 1251); }
    // Page-by-page reading with margin m on the loaded book, measured.
    void PageByPage(int margin, bool reader = true) {
        core::Settings().ScrollType = "BR";
        core::Settings().EditorModeFlag = !reader;
        readview::ReadingView().PageMargin = static_cast<int16_t>(margin);
        readview::ApplyScrollType();
    }
    int ScrollTop() { return doc.Body()->ScrollTop(); }
    // A picture line after `lines` lines of text: the picture's block spans
    // [20 lines, + height) of the document.
    void LoadWithPicture(int lines, int height) {
        const std::string h = std::to_string(height);
        Load(LinesBook(lines) + "<DIV id=pic><IMG src=a.png width=40 height=" + h + "></DIV>" +
             LinesBook(100));
        html::TextRange at(&doc, 0, 0);
        at.MoveToElementText(doc.GetElementById("pic"));
        surface.Tall = FigureSurface::Band{lines * 20, height, at.Start()};
    }
    void ScrollTo(int y) { doc.GetWindow().ScrollTo(0, y); }

    FigureSurface surface;
    html::Document doc;
    FakeWindow window;
};

}  // namespace readviewtest
