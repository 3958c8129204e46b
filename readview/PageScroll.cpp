/*
 * Holds the choice between the program's own page-by-page scroll and the engine's scroll, and
 * keeps the scroll bar, the Scroll button and the page numbers in step with the shown book. The
 * functions share the state behind ReadingView(): measuring the view fills PageHeight, the range
 * rule fills DocumentHeight and ScrollBarScale, and the bar value and the editor's page numbers
 * are worked out from these. So measuring and the range rule have to run before the bar value or
 * the numbers are refreshed. Without a window or a book body, most steps return and leave the old
 * figures.
 */
#include "readview/PageScroll.h"

#include <cstdint>
#include <limits>

#include "core/BookSession.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/SettingsStore.h"
#include "mainwin/MainToolbar.h"
#include "platform/html/Dom.h"
#include "readview/PageCovers.h"
#include "readview/ReaderControls.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"

namespace readview {

namespace {

// A control taller than the client area by more than this shows a
// horizontal scroll bar below it.
constexpr int ScrollBarExcess = 15;
// Toolbar images of the Scroll button.
constexpr int ImageOwnScroll = 17, ImageEngineScroll = 18;

// The bar counts in pixels while the document is at most ScrollBarMaximum high; beyond that,
// positions are scaled down to fit. `steps` also sets the page and line change; callers that pass
// false leave those as they are.
void ApplyRangeRule(bool steps) {
    ReadingWindow* w = Window();
    html::Element* body = BookBody();
    if (!w || !body) return;
    ReadingViewState& s = ReadingView();
    s.DocumentHeight = body->ScrollHeight();
    if (s.DocumentHeight <= ScrollBarMaximum) {
        w->SetScrollBarRange(RoundEven(s.DocumentHeight));
        s.ScrollBarScale = 1.0;
    } else {
        w->SetScrollBarRange(ScrollBarMaximum);
        // A document 65534 high gets the scale 32767 / 65534 = 0.5, so position 10000 stands at
        // 5000 on the bar.
        s.ScrollBarScale = ScrollBarMaximum / s.DocumentHeight;
    }
    if (steps) w->SetScrollBarSteps(PageChange, LineChange);
}

void ShowBodyPositionOnBar() {
    if (ReadingWindow* w = Window())
        if (html::Element* body = BookBody()) w->SetScrollBarValue(BarValueOf(body->ScrollTop()));
}

// The cover heights in the state go to 0 even when there is no window. With a window, both covers
// are also shrunk to height 0 before they are hidden.
void HideCoversForEngineScroll() {
    ReadingWindow* w = Window();
    ReadingViewState& s = ReadingView();
    s.BottomCoverHeight = s.TopCoverHeight = 0;
    if (!w) return;
    const int width = w->InnerWidth() + s.ReaderScrollBarWidth - 20;
    w->PlaceCover(Cover::Bottom, {CoverLeft, w->StatusTop() + 2, width, 0});
    w->PlaceCover(Cover::Top, {CoverLeft, w->ViewTop(), width, 0});
    w->HideCover(Cover::Bottom);
    w->HideCover(Cover::Top);
}

bool Fits16(int v) {
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

// Current page and page count from the view's figures; the previous ones
// stay when the page height is 0 or a figure does not fit. A move to a
// page's top lands up to the slack of the zoom's screen pixels above it: the
// view then stands on that page, not on the one before.
void ComputeEditorPages(html::Element& body) {
    ReadingViewState& s = ReadingView();
    int current = 0, count = 0;
    // Both figures go into locals and are stored together only after every test has passed, so the
    // page and the count never come from different measurements. The test is on current + 1, the
    // value stored: 32767 pages above the view would make page 32768, which int16_t cannot hold.
    if (!IntDivide(body.ScrollTop() + AlignSlack, s.PageHeight, current) ||
        !IntDivide(body.ScrollHeight(), s.PageHeight, count) || !Fits16(current + 1) ||
        !Fits16(count))
        return;
    s.CurrentPage = static_cast<int16_t>(current + 1);
    s.PageCount = static_cast<int16_t>(count);
}

// The count is raised to 1 first, because the last line pulls the current page down to it. A count
// of 0 with page 0 thus ends as page 1 of 1, not page 0.
void ClampPages() {
    ReadingViewState& s = ReadingView();
    if (s.PageCount < 1) s.PageCount = 1;
    if (s.CurrentPage < 1) s.CurrentPage = 1;
    if (s.CurrentPage >= s.PageCount) s.CurrentPage = s.PageCount;
}

void ShowEditorPages(ReadingWindow& w) {
    const ReadingViewState& s = ReadingView();
    w.SetStatusText("msg", "");
    w.ShowEditorPageBox(std::to_string(s.CurrentPage));
    // "стр." stands for any number of pages.
    w.SetStatusText("TotPg", std::to_string(s.PageCount) +
                                 core::Msg(s.PageCount == 1 ? " page" : " pages", " стр."));
}

void ShowReaderPages(ReadingWindow& w) {
    ReadingViewState& s = ReadingView();
    if (core::RestoringStartupBook()) {
        CallHook(Hooks().UpdateReadingProgressBar);
    } else {
        // While the bar is held its filled part follows the pointer: the
        // view, moved after it and aligned to a line, does not redraw it.
        if (!s.ScrollFromProgressBar && !ReaderControls().ProgressBarDragging)
            CallHook(Hooks().UpdateReadingProgressBar);
        CallHook(Hooks().ShowTotalPageCount);
    }
    // The flag serves one refresh: it was read above and is cleared here, so the next call redraws
    // the progress bar again unless the bar is being dragged.
    s.ScrollFromProgressBar = false;
    // Clamping comes before the number is formatted and before the page box is measured, since the
    // box is sized to the text it is about to show.
    ClampPages();
    CallHook(Hooks().FormatReaderPageNumber);
    const std::string text = ReaderPageText(s.CurrentPage);
    int width = 0, height = 0;
    w.MeasurePageText(text, width, height);
    w.SizeReaderPageBox(width, height);
    w.SetReaderPageBoxText(text);
}

}  // namespace

html::Document* BookDoc() {
    ReadingWindow* w = Window();
    return w ? w->Book() : nullptr;
}

html::Element* BookBody() {
    html::Document* doc = BookDoc();
    return doc ? doc->Body() : nullptr;
}

// Any type other than exactly "BR" counts as the engine's scroll.
bool OwnPageScroll() {
    return core::Settings().ScrollType == "BR";
}

bool InEditorMode() {
    return core::Settings().EditorModeFlag;
}

int BarValueOf(double position) {
    return RoundEven(position * ReadingView().ScrollBarScale);
}

std::string ReaderPageText(int page) {
    return "- " + std::to_string(page) + " -";
}

// Only the bar and the stored share change here; the view itself is moved by MoveToScrollPosition.
// With a document height of 0 the last share is kept, as there is nothing to divide by.
void FinishMove() {
    ReadingViewState& s = ReadingView();
    if (s.DocumentHeight != 0) s.RelativeScrollPosition = s.ScrollPosition / s.DocumentHeight;
    if (ReadingWindow* w = Window()) w->SetScrollBarValue(BarValueOf(s.ScrollPosition));
}

void MoveToScrollPosition() {
    if (html::Document* doc = BookDoc())
        doc->GetWindow().ScrollTo(0, RoundEven(ReadingView().ScrollPosition));
}

// Any type but "BR" turns into "BR". The new type must be in the settings before the two calls
// below, which read it from there. The first recent entry takes the type only after
// ApplyScrollType.
void ToggleScrollType() {
    core::SettingsState& settings = core::Settings();
    settings.ScrollType = settings.ScrollType != "BR" ? "BR" : "MS";
    ShowScrollTypeOnToolbars();
    ApplyScrollType();
    if (!settings.Recent.empty()) settings.Recent[0].ScrollType = settings.ScrollType;
    if (ReadingWindow* w = Window()) w->FocusBookSoon();
}

// Unlike the toggle, this leaves the floating Scroll button and the recent entry as they are.
void SetScrollType(const std::string& type) {
    core::Settings().ScrollType = type;
    ApplyScrollType();
}

void ApplyScrollType() {
    MeasureBookViewHeight();
    // A reference, so the assignment below turns an unknown type in the settings themselves into
    // "MS".
    std::string& type = core::Settings().ScrollType;
    if (type != "BR") {
        type = "MS";
        HideCoversForEngineScroll();
    } else {
        SetScrollBarRange();
    }
    RefreshScrollTypeButton(true);
    ReadingViewState& s = ReadingView();
    if (html::Element* body = BookBody()) {
        // The position is read back from the body, so the state follows where the view really
        // stands. The previous position is set equal to it, so the switch does not look like a
        // move.
        s.ScrollPosition = body->ScrollTop();
        s.PreviousScrollPosition = s.ScrollPosition;
        if (s.DocumentHeight != 0) s.RelativeScrollPosition = s.ScrollPosition / s.DocumentHeight;
        if (ReadingWindow* w = Window()) w->SetScrollBarValue(BarValueOf(s.ScrollPosition));
    }
    UpdatePageNumbers();
}

void ShowScrollTypeOnToolbars() {
    const bool engine = core::Settings().ScrollType == "MS";
    CallHook(Hooks().ShowFloatScrollButton, engine);
    if (!engine) UpdatePageCovers();
    RefreshScrollTypeButton(false);
}

// Callers pass false to change only the button and leave the scroll bar's visibility alone. A
// button index of 0 or less means there is no button to set.
void RefreshScrollTypeButton(bool setScrollBar) {
    ReadingWindow* w = Window();
    if (!w) return;
    const bool own = OwnPageScroll();
    const int place = mainwin::MainToolbar().ScrollButtonIndex;
    if (place > 0)
        w->SetScrollButton(place, !own, own ? ImageOwnScroll : ImageEngineScroll,
                           own ? "Foliocrafter scroll" : "Microsoft scroll");
    if (setScrollBar) w->ShowScrollBar(own);
}

// The scroll bar values are cleared before the null checks, so without a book no horizontal bar is
// counted.
void MeasureBookViewHeight() {
    ReadingViewState& s = ReadingView();
    s.HorizontalScrollBarHeight = 0;
    s.HorizontalScrollBarShown = false;
    ReadingWindow* w = Window();
    html::Element* body = BookBody();
    if (!w || !body) return;
    const int client = body->ClientHeight();
    // A view that gives no height cannot be asked now (a window opens over
    // it): the page keeps the height it had.
    if (client > 0) s.PageHeight = client;
    // A control 617 high over a client area of 600 gives an excess of 17, which is above 15: the
    // bar counts as shown, with a height of 15. An excess of exactly 15 counts as no bar.
    const int excess = w->ViewControlHeight() - client;
    if (excess > ScrollBarExcess) {
        s.HorizontalScrollBarShown = true;
        s.HorizontalScrollBarHeight = static_cast<int16_t>(RoundEven(excess - 2));
    }
}

void SetScrollBarRange() {
    ApplyRangeRule(true);
}

void MeasureViewAndSetScrollBarRange() {
    MeasureBookViewHeight();
    ApplyRangeRule(true);
}

void UpdateScrollBarRangeAndPages() {
    MeasureBookViewHeight();
    ApplyRangeRule(false);
    UpdatePageNumbers();
}

// The range rule comes before the bar value because BarValueOf uses the scale it sets.
void SetScrollBarRangeAndPosition() {
    MeasureBookViewHeight();
    ApplyRangeRule(false);
    ShowBodyPositionOnBar();
    UpdatePageNumbers();
}

// Does nothing in the engine's scroll or while BookSaved is set. The range rule may run before the
// measuring here, since it reads the document height and not PageHeight; the page numbers come
// last because they need both.
void RefreshScrollBarAndPages() {
    if (core::Settings().ScrollType == "MS" || core::Session().BookSaved) return;
    ApplyRangeRule(true);
    MeasureBookViewHeight();
    UpdatePageNumbers();
}

// The editor's numbers are computed afresh from the view; the reader's are taken from the state,
// once the hooks have run.
void UpdatePageNumbers() {
    ReadingWindow* w = Window();
    html::Element* body = BookBody();
    if (!w || !body) return;
    if (InEditorMode()) {
        ComputeEditorPages(*body);
        ClampPages();
        ShowEditorPages(*w);
    } else {
        ShowReaderPages(*w);
    }
}

void NudgeScroll() {
    html::Document* doc = BookDoc();
    html::Element* body = BookBody();
    if (!doc || !body) return;
    // Near the top the nudge goes down, because a view at 0 has no pixel to go up.
    doc->GetWindow().ScrollBy(0, body->ScrollTop() > 5 ? -1 : 1);
}

}  // namespace readview
