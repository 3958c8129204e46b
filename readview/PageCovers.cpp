#include "readview/PageCovers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "platform/html/TextRange.h"
#include "readview/LinePaging.h"
#include "readview/PageScroll.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"

namespace readview {

namespace {

// The editor's bottom cover leaves the view's own scroll bar free.
constexpr int EditorCoverNarrowing = 20;
// Up to here from the top the top cover is only the margin band.
constexpr int TopBandOnly = 5;
// A selection farther than this share of the view from its middle is centred.
constexpr double CentreSlack = 0.3;

int CoverWidth(ReadingWindow& w) {
    return w.InnerWidth() + ReadingView().ReaderScrollBarWidth;
}

void HideBoth(ReadingWindow& w) {
    w.HideCover(Cover::Top);
    w.HideCover(Cover::Bottom);
}

// The first element of that name with a source index of 1 or more.
html::Element* NamedTarget(html::Document& doc, const std::string& name) {
    if (name.empty()) return nullptr;
    html::ElementCollection found = doc.GetElementsByName(name);
    html::Element* e = found.Length() > 0 ? found.Item(0) : nullptr;
    return e && e->SourceIndex() >= 1 ? e : nullptr;
}

// The typed page of a box, or 0 when it cannot be one.
int TypedPage(const std::string& boxText, bool reader) {
    std::string text = boxText;
    if (reader) {
        core::ReplaceAll(text, "-", "");
        text = core::TrimBlanks(text);
    }
    const double n = std::fabs(core::LeadingNumber(text));
    if (n > std::numeric_limits<int16_t>::max()) return 0;
    return RoundEven(n);
}

void ShowTypedPageTarget(int page) {
    ReadingViewState& s = ReadingView();
    if (page == 1)
        s.ScrollPosition = 0;
    else if (page == s.PageCount)
        s.ScrollPosition = s.DocumentHeight;
    else if (const std::vector<int>& tops = InEditorMode() ? std::vector<int>{} : ReaderPageTops();
             static_cast<size_t>(page) <= tops.size())
        s.ScrollPosition = tops[static_cast<size_t>(page) - 1];
    else  // the reader's pages are its page turns
        s.ScrollPosition = (page - 1) * (InEditorMode() ? s.PageHeight : LineAlignedPageStep());
    if (s.ScrollPosition > s.DocumentHeight) {
        s.ScrollPosition = s.DocumentHeight;
        s.CurrentPage = s.PageCount;
    }
    CallHook(Hooks().UpdateProgressBarForPosition, s.ScrollPosition);
    MoveToScrollPosition();
    s.PreviousScrollPosition = s.ScrollPosition;
    if (s.DocumentHeight != 0) s.RelativeScrollPosition = s.ScrollPosition / s.DocumentHeight;
    s.PreviousRelativePosition = s.RelativeScrollPosition;
    if (ReadingWindow* w = Window()) w->SetScrollBarValue(BarValueOf(s.ScrollPosition));
}

void SetPageBox(ReadingWindow& w, bool reader, const std::string& text) {
    if (reader)
        w.SetReaderPageBoxText(text);
    else
        w.ShowEditorPageBox(text);
}

// Brings the selection to the middle of the view when it lies far from it.
void CentreRange(html::Document& doc, const html::TextRange& range) {
    const int top = range.BoundingTop();
    const int h = doc.Body()->ClientHeight();
    if (top >= 1 && top <= h && std::fabs(top - h / 2.0) > CentreSlack * h)
        doc.GetWindow().ScrollBy(0, RoundEven(top - h / 2.0));
}

void SelectElementText(html::Document& doc, html::Element* e, bool centre) {
    html::TextRange range(&doc, 0, 0);
    if (!e || !range.MoveToElementText(e)) return;
    if (range.BoundingWidth() <= 0) range.MoveEnd("character", 1);
    range.Select();
    // The engine's selection brings itself into view.
    const int top = range.BoundingTop();
    if (top < 0 || top >= doc.Body()->ClientHeight()) e->ScrollIntoView(true);
    if (centre) CentreRange(doc, range);
}

// A point of the view on the target's line after the scroll that brought it
// there. The scroll may stop short of the target's top (a zoomed view scrolls
// in whole screen pixels; the end of the book stops it), so the view's top
// may hold the line before. A block's first line is met just below its top;
// an inline's box may reach above its line (a line height below the font's)
// but its middle is always on it.
int TargetLineY(html::Document& doc, const html::Element* target) {
    if (!target) return 0;
    const html::Rect box = doc.Surface().ElementBox(doc, *target);
    const int top = box.Top - doc.Body()->ScrollTop();
    const int into = html::IsBlockTag(target->TagName()) ? 1 : box.Height / 2;
    return std::max(0, top + into);
}

void JumpOwnScroll(html::Document& doc, html::Element* target, const ElementJump& j,
                   bool usePosition) {
    html::Window& win = doc.GetWindow();
    if (!InEditorMode()) {
        if (usePosition)
            win.ScrollTo(0, j.Position);
        else
            target->ScrollIntoView();
        LineProbe probe(doc);
        probe.At(0, usePosition ? 0 : TargetLineY(doc, target));
        win.ScrollBy(0, ReadingView().LineTop - ReadingView().PageMargin);
        CallHook(Hooks().UpdateReadingProgressBar);
    } else {
        win.ScrollTo(0, usePosition ? j.Position : target->OffsetTop());
    }
}

void JumpEngineScroll(html::Document& doc, html::Element* target, const ElementJump& j,
                      bool usePosition) {
    if (j.Select) {
        SelectElementText(doc, j.Element ? j.Element : target, j.Centre);
    } else if (usePosition) {
        doc.GetWindow().ScrollTo(0, j.Position);
    } else if (j.SourceIndex > 0) {
        if (target) target->ScrollIntoView();
        SelectElementText(doc, doc.All(j.SourceIndex), false);
    } else if (target) {
        target->ScrollIntoView();
    }
}

}  // namespace

void UpdatePageCovers() {
    ReadingWindow* w = Window();
    if (!w) return;
    if (!OwnPageScroll() || ReadingView().AutoScrollRunning) return HideBoth(*w);
    const int edge = w->CoverEdgeOffset();
    PlaceTopCover(edge);
    PlaceBottomCover(edge);
}

void PlaceTopCover(int edge) {
    ReadingWindow* w = Window();
    html::Document* doc = BookDoc();
    if (!w || !doc) return;
    if (InEditorMode()) return w->HideCover(Cover::Top);
    if (doc->Body()->ScrollTop() <= TopBandOnly) return PlaceTopCoverPlain(edge);
    ReadingViewState& s = ReadingView();
    const int m = s.PageMargin;
    LineProbe probe(*doc);
    probe.At(0, m);
    const int h = s.LineBottom - s.LineTop;
    if (s.LineBottom >= s.PageHeight - m || h >= s.PageHeight - m || probe.PictureOrTable())
        return PlaceTopCoverPlain(edge);
    if (AtPlace(s.LineTop, m)) s.LineBottom = s.LineTop;
    s.TopCoverHeight = s.LineBottom;
    w->PlaceCover(Cover::Top, {CoverLeft, w->ViewTop(), CoverWidth(*w), s.LineBottom + edge});
}

void PlaceTopCoverPlain(int edge) {
    ReadingWindow* w = Window();
    if (!w) return;
    ReadingViewState& s = ReadingView();
    s.TopCoverHeight = edge + s.PageMargin;
    w->PlaceCover(Cover::Top, {CoverLeft, w->ViewTop(), CoverWidth(*w), s.TopCoverHeight});
}

void PlaceBottomCover(int edge) {
    ReadingWindow* w = Window();
    html::Document* doc = BookDoc();
    if (!w || !doc) return;
    ReadingViewState& s = ReadingView();
    const int bottom = RoundEven(s.PageHeight - s.PageMargin);
    LineProbe probe(*doc);
    // No line there (an empty page below the text): the cover starts at the margin.
    if (!probe.At(0, bottom)) s.LineTop = s.LineBottom = bottom;
    const int h = probe.Height();
    if (h >= s.PageHeight - s.PageMargin) {
        probe.At(0, bottom);
        if (probe.Height() == h) return PlaceBottomCoverPlain(edge);
    }
    // In reader mode a picture or table that a page holds whole goes to the
    // next page whole (the turn brings the line the cover starts at to the
    // top): none of it shows here. One taller than a page shows as far as the
    // view goes.
    if (probe.PictureOrTable()) {
        const int whole = probe.WholeHeight();
        if (InEditorMode() || whole > s.PageHeight - 2 * s.PageMargin)
            return PlaceBottomCoverPlain(edge);
    }
    // Below the end of the text the view finds its last line, which the
    // margin does not cut: the cover starts at the margin.
    if (s.LineBottom <= bottom) {
        s.LineTop = bottom;
    } else if (AtPlace(s.LineTop, bottom)) {
        probe.At(0, s.LineTop - 1);
        s.LineTop = s.LineBottom;
    }
    const int hsb = s.HorizontalScrollBarHeight;
    if (InEditorMode()) {
        const int least = w->ViewTop() + hsb + edge;
        int y = w->ViewTop() + s.LineTop + hsb + edge;
        if (y <= least) y = least;
        s.BottomCoverHeight = w->StatusTop() - y;
        w->PlaceCover(Cover::Bottom, {CoverLeft, y - hsb, CoverWidth(*w) - EditorCoverNarrowing,
                                      s.BottomCoverHeight});
    } else {
        const int y = s.LineTop + hsb + edge;
        s.BottomCoverHeight = w->StatusTop() - y;
        w->PlaceCover(Cover::Bottom, {CoverLeft, y - hsb, CoverWidth(*w), s.BottomCoverHeight});
    }
}

void PlaceBottomCoverPlain(int edge) {
    ReadingWindow* w = Window();
    if (!w) return;
    ReadingViewState& s = ReadingView();
    if (InEditorMode()) {
        s.BottomCoverHeight = 0;
        return w->HideCover(Cover::Bottom);
    }
    const int hsb = s.HorizontalScrollBarHeight;
    const int y = RoundEven(edge + s.PageHeight + hsb);
    s.BottomCoverHeight = w->StatusTop() - y;
    w->PlaceCover(Cover::Bottom, {CoverLeft, y - hsb, CoverWidth(*w), s.BottomCoverHeight});
}

void GoToTypedPage(int keyCode) {
    ReadingWindow* w = Window();
    if (keyCode != KeyEnter || !w) return;
    ReadingViewState& s = ReadingView();
    const int saved = s.CurrentPage;
    const bool reader = !InEditorMode();
    int page = TypedPage(reader ? w->ReaderPageBoxText() : w->EditorPageBoxText(), reader);
    if (page == 0) {
        SetPageBox(*w, reader, reader ? ReaderPageText(saved) : std::to_string(saved));
    } else {
        if (page > s.PageCount) page = s.PageCount;
        if (page < 1) page = 1;
        s.CurrentPage = static_cast<int16_t>(page);
        SetPageBox(*w, reader, std::to_string(page));
        ShowTypedPageTarget(page);
    }
    w->FocusBookNow();
}

void GoToElement(const ElementJump& j) {
    html::Document* doc = BookDoc();
    if (!doc || !doc->Body()) return;
    html::Element* target = nullptr;
    bool usePosition = j.UsePosition && j.Position >= 1;
    if (!usePosition) {
        target = NamedTarget(*doc, j.Name);
        if (!target) target = NamedTarget(*doc, j.SecondName);
        if (!target && (OwnPageScroll() || j.SourceIndex < 1)) {
            if (j.Position < 1) return;
            usePosition = true;
        }
    }
    if (OwnPageScroll())
        JumpOwnScroll(*doc, target, j, usePosition);
    else
        JumpEngineScroll(*doc, target, j, usePosition);
}

}  // namespace readview
