#include "bookimage/Pagination.h"

#include <cmath>
#include <limits>

#include "bookimage/BookImageState.h"
#include "bookimage/PageHtml.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace bookimage {

namespace {

PaginationState& Pg() {
    return BookImage().Pages;
}

int16_t NumberOfBox(const std::string& text) {
    int16_t v = 0;
    WholeNumberOfBox(text, v);
    return v;
}

int16_t ToInt16(double v) {
    const double r = std::nearbyint(v);
    if (r > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (r < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(r);
}

// The line box of the probe moved to a point of the view.
struct LineBox {
    int Top = 0, Bottom = 0;
};
bool ProbeLine(html::TextRange& probe, int x, int y, LineBox& out) {
    if (!probe.MoveToPoint(x, y)) return false;
    const html::Rect r = probe.GetBoundingClientRect();
    out = {r.Top, r.Bottom()};
    return true;
}

bool IsAbsoluteMark(const html::Element& mark) {
    const html::Element* before = mark.Doc().All(mark.SourceIndex() - 1);
    return before && before->Id() == "FcPageBreakAbs";
}

// Text above a point of the view, without the low quotation marks that open
// a paragraph, trimmed: a mark with nothing else above it ends no page.
bool TextAbove(html::Document& doc, html::TextRange& probe, int y) {
    html::TextRange above = html::GetSelection(&doc).CreateRange();
    above.MoveToPoint(0, 0);
    probe.MoveToPoint(0, y);
    above.SetEndPoint("EndToEnd", probe);
    for (char c : above.Text())
        if (c != '\x84' && c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\xa0')
            return true;
    return false;
}

// The first mark still ahead that lies on this page; -1 when none.
int FindMarkOnPage(int u) {
    PaginationState& p = Pg();
    for (int i = p.PageBreakIndex; i < p.PageBreakCount; ++i) {
        const int t = p.PageBreakMarks[i]->OffsetTop();
        if (p.PageScrollTop < t && t < p.PageScrollTop + u) return i;
        if (t > p.PageScrollTop + u) return -1;
        p.PageBreakIndex = i;
    }
    return -1;
}

// An ordinary mark close behind the previous one while the next also lies on
// this page is passed over; the first and last never are.
bool PassOverCloseMark(int i, int t, int u) {
    PaginationState& p = Pg();
    if (i <= 0 || i + 1 > p.PageBreakCount - 1) return false;
    const auto& s = core::Settings();
    const double least = 0.2 * p.PageViewHeight - s.BookImgTopMargin - s.BookImgBottomMargin;
    return t - p.PageBreakMarks[i - 1]->OffsetTop() < least &&
           p.PageBreakMarks[i + 1]->OffsetTop() < p.PageScrollTop + u;
}

// The page ends at a mark: true when one was taken (the cursor moves either way).
bool EndAtMark(html::Document& doc, html::TextRange& probe, int u) {
    PaginationState& p = Pg();
    if (!p.UsePageBreaks) return false;
    if (p.SkipPageBreakOnce) {
        p.SkipPageBreakOnce = false;
        return false;
    }
    if (p.PageBreakIndex > p.PageBreakCount - 1) {
        p.UsePageBreaks = false;
        return false;
    }
    const int i = FindMarkOnPage(u);
    if (i < 0) return false;
    html::Element* mark = p.PageBreakMarks[i];
    const int t = mark->OffsetTop();
    const int16_t height = ToInt16(t - p.PageScrollTop + p.PageClientTop);
    p.PageBreakIndex = i + 1;
    if (!IsAbsoluteMark(*mark)) {
        if (PassOverCloseMark(i, t, u)) return false;
        p.SkipPageBreakOnce = true;
    }
    if (!TextAbove(doc, probe, height)) return false;
    p.PageTextHeight = height;
    return true;
}

// Every mark gets one contents entry, on the page where it lies, whether a
// page ends at it or it is passed over (close behind another, on the page
// after one begun at a mark, at a cut by lines): its title shows there. The
// absolute mark at the book's top opens the title page, which the contents
// lists as its first page.
void ListMarksOnPage() {
    PaginationState& p = Pg();
    for (; p.PageTocIndex < p.PageBreakCount; ++p.PageTocIndex) {
        const html::Element* mark = p.PageBreakMarks[p.PageTocIndex];
        const int t = mark->OffsetTop();
        if (t >= p.PageBottom) return;
        if (t < p.PageScrollTop || (t <= 0 && IsAbsoluteMark(*mark))) continue;
        if (p.AddTocLabel) p.AddTocLabel(mark->SourceIndex());
    }
}

// A line box of U or more at the view's top would never be left, nor would
// an empty box (the probe on a picture the view gives no line for): the page
// is cut at U.
bool NeverLeft(const LineBox& line, int u) {
    return (line.Top <= 0 && line.Bottom >= u) || line.Bottom <= line.Top;
}

// Line height "normal": the last line that ends above U; a line crossing U
// begins the next page.

void CutByLines(html::TextRange& probe, int u) {
    LineBox line;
    if (!ProbeLine(probe, 0, u, line)) return;
    if (line.Top < u) {
        if (NeverLeft(line, u))
            Pg().PageTextHeight = static_cast<int16_t>(u);
        else
            Pg().PageTextHeight = ToInt16(line.Bottom < u ? line.Bottom : line.Top);
        return;
    }
    // The point lies on a line boundary or in a gap: the line before it ends
    // at or above U, so it belongs to the page.
    probe.Move("character", -1);
    const html::Rect r = probe.GetBoundingClientRect();
    Pg().PageTextHeight = ToInt16(r.Bottom() <= u ? r.Bottom() : r.Top);
}

// Any other line height: the page ends under the line above the probe line.
void CutAboveProbeLine(html::TextRange& probe, int u) {
    LineBox line;
    if (!ProbeLine(probe, 0, u, line)) return;
    if (line.Bottom >= u && line.Bottom - line.Top >= u) {
        Pg().PageTextHeight = ToInt16(line.Top <= 0 ? u : line.Top);
        return;
    }
    if (line.Bottom <= line.Top) {
        Pg().PageTextHeight = static_cast<int16_t>(u);
        return;
    }
    if (!probe.MoveToPoint(0, line.Top - 1)) return;
    probe.Move("character", -1);
    Pg().PageTextHeight = ToInt16(probe.GetBoundingClientRect().Bottom());
}

void PlaceCover(int u) {
    PaginationState& p = Pg();
    if (u - p.PageTextHeight < 1) {
        p.PageTextHeight = static_cast<int16_t>(u);
        p.CoverHeight = 5;
    } else {
        p.CoverHeight =
            static_cast<int32_t>(std::nearbyint(p.PageViewHeight)) - p.PageTextHeight + 5;
    }
    p.PageBottom = p.PageScrollTop + p.PageTextHeight;
    p.CoverTop = p.PageTextHeight;
    p.PageScrollStep = p.PageTextHeight;
    p.CoverVisible = true;
    if (p.CoverChanged) p.CoverChanged();
}

// The last page: the probe below the text meets only the empty trailing
// lines and may end the page above its text; the page keeps everything down
// to the end mark's line.
void KeepTextAboveEndMark(const html::Document& doc, int u) {
    PaginationState& p = Pg();
    const html::Element* end = doc.GetElementById("fileend");
    if (!end) return;
    const int rest = end->OffsetTop() + end->OffsetHeight() - p.PageScrollTop + p.PageClientTop;
    if (rest > p.PageTextHeight && rest <= u) p.PageTextHeight = ToInt16(rest);
}

void FindPageEnd(bool normalLineHeight) {
    PaginationState& p = Pg();
    html::Document* doc = p.BookImgFileDoc;
    if (!doc || !doc->Body()) return;
    p.PageScrollTop = doc->Body()->ScrollTop();
    const int u = UsableHeight();
    html::TextRange probe = html::GetSelection(doc).CreateRange();
    if (!EndAtMark(*doc, probe, u)) {
        if (normalLineHeight)
            CutByLines(probe, u);
        else
            CutAboveProbeLine(probe, u);
        KeepTextAboveEndMark(*doc, u);
    }
    PlaceCover(u);
    if (normalLineHeight) ListMarksOnPage();
}

}  // namespace

core::PassedIn<IPageHandOver>& PageHandOver() {
    static core::PassedIn<IPageHandOver> holder{"IPageHandOver", "bookimage"};
    return holder;
}

namespace {
[[maybe_unused]] const bool PageHandOverListed = core::ListSlotsAtStart(&PageHandOver);
}  // namespace

void SetUpPageView(const BookImgControls& dialog) {
    PaginationState& p = Pg();
    const BookImageState& b = BookImage();
    const auto& s = core::Settings();
    p.PageBreakIndex = p.PageTocIndex = 0;
    p.SkipPageBreakOnce = false;
    p.UsePageBreaks = false;
    p.PageBreakCount = 0;
    p.PageBreakMarks.clear();
    p.RotationAngle = NumberOfBox(dialog.RotateAngle);
    const bool turned = p.RotationAngle != 0 && p.RotationAngle != 180;
    p.PageViewWidth = NumberOfBox(turned ? dialog.PgHeightB : dialog.PgWidthB);
    p.PageViewHeight = NumberOfBox(turned ? dialog.PgWidthB : dialog.PgHeightB);
    p.PageWindowWidth = p.PageViewWidth + 4 + static_cast<float>(b.BookImgScrollbarAllowance);
    p.PageWindowHeight = p.PageViewHeight + 4;
    p.SetupPageHeight = p.PageViewHeight;
    p.PageTextHeight = ToInt16(p.PageViewHeight);
    p.PageViewDoubled = s.BookImgHideWindow != 0 && s.BookImgBackgroundOpt != "slow" &&
                        (b.MultiBookImageRunning || b.BookImgMaking);
}

void MeasurePageView(html::Document& doc) {
    PaginationState& p = Pg();
    html::Element* body = doc.Body();
    if (!body) return;
    // The page's body has no border.
    p.PageClientLeft = 0;
    p.PageClientTop = 0;
    p.PageViewWidth = static_cast<float>(body->ClientWidth());
    p.PageViewHeight =
        p.PageViewDoubled ? p.SetupPageHeight : static_cast<float>(body->ClientHeight());
}

void CollectPageBreakMarks(html::Document& doc) {
    PaginationState& p = Pg();
    if (!BookImage().BookImgMaking || core::Settings().BookImgPageBreaks != 1) return;
    p.PageBreakMarks = doc.GetElementsByName(PageBreakMarkId).Items();
    p.PageBreakCount = static_cast<int32_t>(p.PageBreakMarks.size());
    p.UsePageBreaks = p.PageBreakCount >= 1;
    p.PageBreakIndex = p.PageTocIndex = 0;
}

bool EstimatePageCount(int32_t bookLength, int32_t sampleLength, int32_t scrollHeight) {
    PaginationState& p = Pg();
    if (sampleLength == 0 || p.PageViewHeight == 0) return false;
    const float lengths = static_cast<float>(bookLength) / static_cast<float>(sampleLength);
    const float pages = static_cast<float>(scrollHeight) / p.PageViewHeight;
    const float product = lengths * pages;
    const double count = std::nearbyint(static_cast<double>(product) * 1.05);
    if (count > std::numeric_limits<int16_t>::max() || count < std::numeric_limits<int16_t>::min())
        return false;
    p.EstimatedPageCount = static_cast<int16_t>(count);
    return true;
}

int16_t UsableHeight() {
    const auto& s = core::Settings();
    return ToInt16(Pg().PageViewHeight - s.BookImgTopMargin - s.BookImgBottomMargin);
}

void MakeBotScr(bool unused) {
    if (core::Settings().BookImgLineHeight != "normal") {
        MakeBotScr_LineHeight(unused);
        return;
    }
    FindPageEnd(true);
}

void MakeBotScr_LineHeight(bool /*unused*/) {
    FindPageEnd(false);
}

bool PageDown() {
    PaginationState& p = Pg();
    html::Document* doc = p.BookImgFileDoc;
    if (!doc || !doc->Body()) return true;
    html::Element* body = doc->Body();
    const bool atEnd = body->ScrollTop() + p.PageScrollStep >= body->ScrollHeight();
    if (!atEnd) doc->GetWindow().ScrollBy(0, p.PageScrollStep);
    MakeBotScr(false);
    return atEnd;
}

std::string PageRangeCopyText(const std::string& rangeHtml, std::string& lastDivTag) {
    const size_t first = rangeHtml.find("<DIV");
    if (first != std::string::npos && rangeHtml.find('>', first) != std::string::npos) {
        const size_t last = rangeHtml.rfind("<DIV");
        const size_t end = rangeHtml.find('>', last);
        if (end != std::string::npos) lastDivTag = rangeHtml.substr(last, end - last + 1);
        return rangeHtml;
    }
    // A range inside one paragraph: lay it out as that paragraph is.
    return lastDivTag + rangeHtml;
}

void CopyPageRangeToCaptureBrowser(html::Document& copy) {
    PaginationState& p = Pg();
    if (core::Settings().BookImgBackgroundOpt == "slow") return;
    std::string text;
    if (html::Document* doc = p.BookImgFileDoc) {
        html::TextRange range = html::GetSelection(doc).CreateRange();
        html::TextRange end = range.Duplicate();
        range.MoveToPoint(0, 0);
        end.MoveToPoint(0, 2 * p.PageTextHeight);
        range.SetEndPoint("EndToEnd", end);
        text = range.HtmlText();
    }
    text = PageRangeCopyText(text, p.LastPageDivTag);
    if (html::Element* body = copy.Body()) body->SetInnerHtml(text);
    p.PageViewDocument = &copy;
}

}  // namespace bookimage
