#pragma once
// What the reading view needs of the main window: its book document, the
// places of the view and the status line, the own scroll bar VScroll, the two
// covers TopScreen and BottomScreen, the status panels, the page boxes and the
// Scroll button. The window layer implements it; the tests record it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace html {
class Document;
}

namespace readview {

struct ControlRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const ControlRect&) const = default;
};

enum class Cover { Top, Bottom };

class ReadingWindow {
  public:
    virtual ~ReadingWindow() = default;
    // The shown book; null while none is loaded.
    virtual html::Document* Book() = 0;
    // The book view control's height and top, and the status line's top, in
    // the main window's pixels.
    virtual int ViewControlHeight() = 0;
    virtual int ViewTop() = 0;
    virtual int StatusTop() = 0;
    // The main window's inner width.
    virtual int InnerWidth() = 0;
    // From the top of the view control to its client area.
    virtual int CoverEdgeOffset() = 0;

    virtual void SetScrollBarRange(int maximum) = 0;
    virtual void SetScrollBarSteps(int large, int small) = 0;
    virtual void SetScrollBarValue(int value) = 0;
    virtual int ScrollBarValue() = 0;
    virtual void ShowScrollBar(bool shown) = 0;

    virtual void PlaceCover(Cover which, const ControlRect& r) = 0;
    virtual void HideCover(Cover which) = 0;

    virtual void SetStatusText(const std::string& key, const std::string& text) = 0;
    // The editor's page box PageNumB (shown by a page-number update).
    virtual std::string EditorPageBoxText() = 0;
    virtual void ShowEditorPageBox(const std::string& text) = 0;
    // The reader's page box ArPgNumB; its size comes from the measuring label
    // PgNumSizeL given the same text.
    virtual std::string ReaderPageBoxText() = 0;
    virtual void SetReaderPageBoxText(const std::string& text) = 0;
    virtual void MeasurePageText(const std::string& text, int& width, int& height) = 0;
    virtual void SizeReaderPageBox(int width, int height) = 0;

    // The main toolbar's Scroll button at its place (from 1).
    virtual void SetScrollButton(int place, bool pressed, int image,
                                 const std::string& tooltip) = 0;
    // The book view's text zoom level (0 to 4).
    virtual int ViewZoom() = 0;
    virtual void SetViewZoom(int level) = 0;
    // The tops of the reader's pages as its page turns reach them from the
    // book's start, for the view's page height and margins; none while the
    // view cannot tell them (the book not in it whole).
    virtual std::vector<int> PageTops(int /*pageHeight*/, int /*margin*/, int /*bottomMargin*/) {
        return {};
    }
    // Pictures no higher than the view less `room` pixels (0: as they are).
    virtual void SetPictureRoom(int room) = 0;
    // The font of the reader's page box and its measuring label, in points;
    // the box's place and text colour.
    virtual void SetPageBoxFontPoints(int points) = 0;
    virtual void MoveReaderPageBox(int left, int top) = 0;
    virtual void SetReaderPageBoxTextColor(int32_t rgb) = 0;
    virtual int OuterWidth() = 0;
    // Lays the window out as the editor's or the reader's book screen (the
    // reader's page box placed too); the width of a system vertical scroll
    // bar in the reader, 0 in the editor.
    virtual int ArrangeScreen(bool reader) = 0;
    // The page has taken the size of the view control (a relayout of the
    // window reaches the engine's page later).
    virtual bool PageHasViewSize() = 0;
    // The reader's page box and the two strips over the view's edges.
    virtual void ShowReaderDecorations(bool shown) = 0;
    // Closes the font dialog before a mode switch.
    virtual void CloseModeWindows() = 0;
    // Gives the book view the keyboard focus soon (TimerHtwFocus) or now.
    virtual void FocusBookSoon() = 0;
    virtual void FocusBookNow() = 0;
};

// The main window that shows the book; null when there is none.
ReadingWindow* Window();
void SetWindow(ReadingWindow* window);

// The reading view's other share (the progress bar, the temporary bookmark,
// auto-scroll) and the floating toolbar's Scroll button: an empty entry does
// nothing.
struct ReadingViewHooks {
    std::function<void()> UpdateReadingProgressBar;
    std::function<void()> ShowTotalPageCount;
    std::function<void(double position)> UpdateProgressBarForPosition;
    // The floating toolbar's Scroll button: pressed for the browser's scroll.
    std::function<void(bool pressed)> ShowFloatScrollButton;
    // Sets the font size of the reader's page box and its measuring label.
    std::function<void()> FormatReaderPageNumber;
    // The reading-progress bar shown or hidden with the reader's decorations.
    std::function<void(bool shown)> ShowProgressBarParts;
    // Marks the reading position at the top of the view before a relayout.
    std::function<void()> SetTempBookmark;
    // The other windows a mode switch closes (reader preferences, bookmark
    // managers).
    std::function<void()> CloseModeWindows;
};
ReadingViewHooks& Hooks();
// Runs a hook when it is set.
template <class F, class... A>
void CallHook(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

}  // namespace readview
