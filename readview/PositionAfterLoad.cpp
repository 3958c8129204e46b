#include "readview/PositionAfterLoad.h"

#include "core/Form1Functions.h"
#include "core/SettingsStore.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "readview/PageCovers.h"
#include "readview/PageScroll.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"
#include "readview/TempBookmark.h"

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

// A long book in the engine's scroll shows its first page at once; the bar's
// range and the page numbers come when the whole book is laid out.
bool TopOfBookInPart() {
    html::Document* doc = BookDoc();
    if (!doc || OwnPageScroll() || !doc->Surface().LaidOutInPart(*doc)) return false;
    EngineScrollWithoutCovers();
    RefreshScrollTypeButton(true);
    ReadingViewState& s = ReadingView();
    s.ScrollPosition = s.PreviousScrollPosition = s.RelativeScrollPosition = 0;
    if (ReadingWindow* w = Window()) w->SetScrollBarValue(0);
    doc->Surface().WhenLaidOut(*doc, [doc] {
        if (BookDoc() != doc) return;
        MeasureViewAndSetScrollBarRange();
        TakeTheViewsPosition();
    });
    return true;
}

}  // namespace

void RestoreReadingPosition() {
    MeasureViewAndSetScrollBarRange();
    ReadingViewState& s = ReadingView();
    // The last run's book: its place is the share stored with it.
    if (core::RestoringStartupBook()) s.RelativeScrollPosition = core::Settings().BookScrollShare;
    const double share = s.RelativeScrollPosition;
    s.ScrollPosition = share * s.DocumentHeight;
    if (!OwnPageScroll()) EngineScrollWithoutCovers();
    MoveToScrollPosition();
    TakeTheViewsPosition();
    // The book is laid out anew once the zoom and the screen have reached
    // the page: the share is what it comes back to.
    if (share > 0) KeepShareOfPlace(share);
}

void ResetScrollToTop(bool forceEngineScroll) {
    if (forceEngineScroll) core::Settings().ScrollType = "MS";
    if (TopOfBookInPart()) return;
    MeasureViewAndSetScrollBarRange();
    if (ReadingWindow* w = Window()) w->SetScrollBarValue(0);
    if (!OwnPageScroll())
        EngineScrollWithoutCovers();
    else
        UpdatePageCovers();
    TakeTheViewsPosition();
}

}  // namespace readview
