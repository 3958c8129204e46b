#include "readview/PositionAfterLoad.h"

#include "core/SettingsStore.h"
#include "platform/html/Dom.h"
#include "readview/PageCovers.h"
#include "readview/PageScroll.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"

namespace readview {

namespace {

// Anything but the own page scroll is the engine's; its covers go.
void EngineScrollWithoutCovers() {
    core::Settings().ScrollType = "MS";
    ReadingViewState& s = ReadingView();
    s.BottomCoverHeight = s.TopCoverHeight = 0;
    if (ReadingWindow* w = Window()) {
        w->HideCover(Cover::Bottom);
        w->HideCover(Cover::Top);
    }
}

// Where the engine really went, on the bar and in the page numbers.
void TakeTheViewsPosition() {
    RefreshScrollTypeButton(true);
    ReadingViewState& s = ReadingView();
    if (html::Element* body = BookBody()) s.ScrollPosition = body->ScrollTop();
    s.PreviousScrollPosition = s.ScrollPosition;
    if (s.DocumentHeight != 0) s.RelativeScrollPosition = s.ScrollPosition / s.DocumentHeight;
    if (ReadingWindow* w = Window()) w->SetScrollBarValue(BarValueOf(s.ScrollPosition));
    UpdatePageNumbers();
}

}  // namespace

void RestoreReadingPosition() {
    MeasureViewAndSetScrollBarRange();
    ReadingViewState& s = ReadingView();
    s.ScrollPosition = s.RelativeScrollPosition * s.DocumentHeight;
    if (!OwnPageScroll()) EngineScrollWithoutCovers();
    MoveToScrollPosition();
    TakeTheViewsPosition();
}

void ResetScrollToTop(bool forceEngineScroll) {
    if (forceEngineScroll) core::Settings().ScrollType = "MS";
    MeasureViewAndSetScrollBarRange();
    if (ReadingWindow* w = Window()) w->SetScrollBarValue(0);
    if (!OwnPageScroll())
        EngineScrollWithoutCovers();
    else
        UpdatePageCovers();
    TakeTheViewsPosition();
}

}  // namespace readview
