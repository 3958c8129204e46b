#include "readview/LinePaging.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "readview/PageCovers.h"
#include "readview/PageScroll.h"
#include "readview/ProgressFunctions.h"
#include "readview/ReaderControls.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"

namespace readview {

bool LineProbe::At(int x, int y) {
    if (!range_.MoveToPoint(x, y)) return false;
    const html::Rect r = range_.GetBoundingClientRect();
    if (r.Height <= 0) return false;
    ReadingView().LineTop = r.Top;
    ReadingView().LineBottom = r.Bottom();
    return true;
}

// The point just below the line's box (the view's caret boxes within a line
// are the glyphs', not the line's); where the point finds no line further
// down, the end of the line and a character on.
void LineProbe::ToNextLine() {
    ReadingViewState& v = ReadingView();
    const int top = v.LineTop, bottom = v.LineBottom;
    // The caret's box may be lower than the line's (a line height that the
    // view does not give): a point just below it can still be on the line.
    for (int below = 1; below <= LineGapSearch; below += LineGapStep)
        if (At(0, bottom + below) && v.LineTop > top) return;
    v.LineTop = top;
    v.LineBottom = bottom;
    PastLineEnd(top + 1);
}

// The end of the line at y, just inside the view, and a character on. Where
// no line is found the caret is not there: no step from it.
void LineProbe::PastLineEnd(int y) {
    const html::Element* body = doc_.Body();
    if (body && At(LineEndX(*body), y)) CharacterStep();
}

int LineEndX(const html::Element& body) {
    return std::max(body.ClientWidth() - 1, 0);
}

namespace {

// Paragraphs looked at for the height of the book's text lines.
constexpr int LineSamples = 40;

// The distance from one line of the book's text to the next: over the
// lines of its first paragraph of several lines (a title, a picture or the
// page's top line would make the page count hang on where the reader
// stands); the height of the line at the top of the page in a book without
// one.
double TextLinePitch(html::Document& doc) {
    html::ElementCollection blocks = doc.GetElementsByTagName("DIV");
    const int n = std::min(blocks.Length(), LineSamples);
    for (int i = 0; i < n; ++i) {
        html::TextRange text(&doc, 0, 0);
        if (!text.MoveToElementText(blocks.Item(i))) continue;
        std::vector<int> tops;
        for (const html::Rect& r : text.GetClientRects())
            if (r.Height > 0 && r.Height < TallLine && (tops.empty() || r.Top > tops.back()))
                tops.push_back(r.Top);
        if (tops.size() >= 2)
            return static_cast<double>(tops.back() - tops.front()) / (tops.size() - 1);
    }
    html::TextRange line(&doc, 0, 0);
    if (!line.MoveToPoint(0, ReadingView().PageMargin + 1)) return 0;
    return line.GetBoundingClientRect().Height;
}

}  // namespace

double LineAlignedPageStep() {
    ReadingViewState& v = ReadingView();
    const double room = v.PageHeight - 2 * v.PageMargin;
    html::Document* doc = BookDoc();
    if (!doc || !doc->Body() || room <= 0) return room;
    const html::Element& body = *doc->Body();
    const double layout[4] = {v.PageHeight, static_cast<double>(v.PageMargin),
                              static_cast<double>(body.ScrollHeight()),
                              static_cast<double>(body.ClientWidth())};
    if (v.PageStep > 0 && std::equal(layout, layout + 4, v.PageStepLayout)) return v.PageStep;
    const double pitch = TextLinePitch(*doc);
    v.PageStep = pitch > 0 && pitch <= room ? room - std::fmod(room, pitch) : room;
    std::copy(layout, layout + 4, v.PageStepLayout);
    return v.PageStep;
}

namespace {

// The layout a measure was made for: page height, margin, book height and width.
void ReadLayout(double (&layout)[4]) {
    const ReadingViewState& v = ReadingView();
    const html::Element* body = BookBody();
    layout[0] = v.PageHeight;
    layout[1] = v.PageMargin;
    layout[2] = body ? body->ScrollHeight() : 0;
    layout[3] = body ? body->ClientWidth() : 0;
}

}  // namespace

const std::vector<int>& ReaderPageTops() {
    ReadingViewState& v = ReadingView();
    double layout[4];
    ReadLayout(layout);
    if (std::equal(layout, layout + 4, v.PageTopsLayout)) return v.PageTops;
    // While the book is laid out anew the view goes back to its place by a
    // mark: it is not to be moved until it stands there.
    const ReaderControlsState& c = ReaderControls();
    if (c.TempBookmarkSet || c.RelayoutAfterScroll || c.StyleRelayoutPending ||
        c.ProgressBarDragging) {
        static const std::vector<int> none;
        return none;
    }
    std::copy(layout, layout + 4, v.PageTopsLayout);
    ReadingWindow* w = Window();
    v.PageTops = w && !InEditorMode() && v.PageHeight > 0
                     ? w->PageTops(RoundEven(v.PageHeight), v.PageMargin, v.BodyBottomMargin)
                     : std::vector<int>{};
    return v.PageTops;
}

int PageOfTop(const std::vector<int>& tops, double top) {
    if (tops.empty()) return 0;
    const auto after = std::upper_bound(tops.begin(), tops.end(), static_cast<int>(top));
    if (after == tops.begin()) return 1;
    const size_t below = static_cast<size_t>(after - tops.begin()) - 1;
    if (after != tops.end() && *after - top < top - tops[below]) return static_cast<int>(below) + 2;
    return static_cast<int>(below) + 1;
}

int PageTopIndex(const std::vector<int>& tops, int top) {
    const int page = PageOfTop(tops, top);
    if (page < 1 || !AtPlace(tops[static_cast<size_t>(page) - 1], top)) return -1;
    return page - 1;
}

int LineProbe::Height() const {
    return std::abs(ReadingView().LineBottom - ReadingView().LineTop);
}

bool LineProbe::PictureOrTable() {
    return TallContent(TallLine) != Tall::None;
}

int LineProbe::WholeHeight() {
    const html::Element* holder = range_.ParentElement();
    if (!holder) return Height();
    return std::max(Height(), doc_.Surface().ElementBox(doc_, *holder).Height);
}

LineProbe::Tall LineProbe::TallContent(int minHeight) {
    if (Height() < minHeight) return Tall::None;
    range_.MoveEnd("word");
    const std::string html = range_.HtmlText();
    if (html.find("<IMG ") != std::string::npos) return Tall::Picture;
    return html.find("<TABLE ") != std::string::npos ? Tall::Table : Tall::None;
}

void LineProbe::CharacterStep(int count) {
    StepEnds(count, count);
}

void LineProbe::StepEnds(int startBy, int endBy) {
    range_.MoveStart("character", startBy);
    range_.MoveEnd("character", endBy);
    // A block's line break is two characters of the model with no place on
    // the screen between them: the step goes on to the next character there.
    const int on = startBy < 0 ? -1 : 1;
    for (int extra = 0; extra < MaxBreakChars && range_.GetBoundingClientRect().Height <= 0;
         ++extra) {
        range_.MoveStart("character", on);
        range_.MoveEnd("character", on);
    }
    ReadTop();
}

void LineProbe::ReadTop() {
    const html::Rect r = range_.GetBoundingClientRect();
    if (r.Height > 0) ReadingView().LineTop = r.Top;
}

namespace {

// The figures of one move: the body's scroll top when it starts and the
// state's measures.
struct MoveStart {
    html::Document* Doc = nullptr;
    html::Element* Body = nullptr;
    int St = 0, M = 0, B = 0;
    double PH = 0, DH = 0;
    bool Ok() const { return Doc && Body; }
};

MoveStart Begin() {
    MoveStart s;
    s.Doc = BookDoc();
    s.Body = BookBody();
    if (!s.Ok()) return s;
    const ReadingViewState& v = ReadingView();
    s.St = s.Body->ScrollTop();
    s.M = v.PageMargin;
    s.B = v.BodyBottomMargin;
    s.PH = v.PageHeight;
    s.DH = v.DocumentHeight;
    return s;
}

// Near the end: the book's text ends above the bottom margin. (The body's
// bottom margin, half a page, is no text: a test of what lies below the cut
// line that counts it leaves the last lines of a book under the cover.)
bool AtTheEnd(const MoveStart& s, int pagesOfMargin) {
    if (s.St + pagesOfMargin * s.B - s.M < s.DH) return false;
    return s.DH - s.B <= s.St + s.PH - s.M + AlignSlack;
}

void MoveAndFinish() {
    MoveToScrollPosition();
    FinishMove();
}

void AfterAlign(bool noScrollBar, bool covers) {
    ReadingViewState& v = ReadingView();
    MoveToScrollPosition();
    if (v.DocumentHeight != 0) v.RelativeScrollPosition = v.ScrollPosition / v.DocumentHeight;
    if (!noScrollBar)
        if (ReadingWindow* w = Window()) w->SetScrollBarValue(BarValueOf(v.ScrollPosition));
    if (covers) UpdatePageCovers();
}

}  // namespace

void ScrollLineUp() {
    const MoveStart s = Begin();
    if (!s.Ok()) return;
    ReadingViewState& v = ReadingView();
    if (s.St > s.M + 30) {
        LineProbe probe(*s.Doc);
        probe.At(0, s.M - 1);
        const int h = probe.Height();
        if (h >= s.PH - 2 * s.M || probe.PictureOrTable()) {
            v.ScrollPosition = s.St - FixedStep;
        } else {
            if (AtPlace(v.LineTop, s.M)) {
                probe.At(0, v.LineTop - 1);
                probe.StepEnds(-2, -1);
            }
            v.ScrollPosition = s.St + v.LineTop - s.M;
        }
        // Up never goes on, whatever the view gave.
        if (v.ScrollPosition >= s.St) v.ScrollPosition = s.St - FixedStep;
    } else {
        v.ScrollPosition = 0;
    }
    if (v.ScrollPosition <= s.M) v.ScrollPosition = 0;
    MoveAndFinish();
}

void ScrollLineDown() {
    const MoveStart s = Begin();
    if (!s.Ok()) return;
    ReadingViewState& v = ReadingView();
    LineProbe probe(*s.Doc);
    if (AtTheEnd(s, 2)) return FinishMove();
    probe.At(0, s.M);
    const int h = v.LineBottom - v.LineTop;
    bool fixedStep = probe.PictureOrTable();
    if (!fixedStep && h >= s.PH - 2 * s.M) {
        probe.At(0, RoundEven(s.PH - s.M));
        fixedStep = v.LineBottom - v.LineTop == h;
    }
    if (fixedStep) {
        v.ScrollPosition = s.St + FixedStep;
    } else {
        // The view may give the line above the margin, which ends there (its
        // nearest to a point between two lines): the page's first line is
        // the one after it.
        if (v.LineBottom <= s.M + AlignSlack) probe.ToNextLine();
        // A first line that the margin cuts is uncovered (the view goes back
        // to its top); else the page moves on by a line.
        const bool cut = v.LineTop < s.M - AlignSlack && v.LineBottom > s.M + AlignSlack;
        if (AtPlace(v.LineTop, s.M)) probe.ToNextLine();
        v.ScrollPosition = s.St + v.LineTop - s.M;
        // Otherwise Down never goes back, whatever the view gave.
        if (!cut && v.ScrollPosition <= s.St) v.ScrollPosition = s.St + FixedStep;
    }
    if (v.ScrollPosition >= s.DH) v.ScrollPosition = s.DH;
    MoveAndFinish();
}

namespace {

// A page turn of the reader counts its pages: from the page shown (the one
// the reader turns from), the next one when the view moved that way.
class CountedTurn {
  public:
    explicit CountedTurn(int by) : by_(by) {
        html::Element* body = BookBody();
        if (InEditorMode() || !body) return;
        from_ = ReadingView().CurrentPage;
        top_ = body->ScrollTop();
    }
    ~CountedTurn() {
        html::Element* body = BookBody();
        if (from_ < 1 || !body) return;
        const int moved = body->ScrollTop() - top_;
        if ((by_ > 0 && moved > 0) || (by_ < 0 && moved < 0)) RememberPageTurn(from_ + by_);
    }
    CountedTurn(const CountedTurn&) = delete;
    CountedTurn& operator=(const CountedTurn&) = delete;

  private:
    int by_;
    int from_ = 0, top_ = 0;
};

}  // namespace

void ScrollPageDown() {
    const CountedTurn turn(1);
    const MoveStart s = Begin();
    if (!s.Ok()) return;
    ReadingViewState& v = ReadingView();
    // From a page the turns reach, the next one they reach.
    if (const std::vector<int>& tops = ReaderPageTops(); !tops.empty()) {
        const int at = PageTopIndex(tops, s.St);
        if (at >= 0 && static_cast<size_t>(at) + 1 < tops.size()) {
            v.ScrollPosition = tops[static_cast<size_t>(at) + 1];
            return MoveAndFinish();
        }
    }
    LineProbe probe(*s.Doc);
    if (AtTheEnd(s, 3)) return FinishMove();
    const int bottom = RoundEven(s.PH - s.M);
    probe.At(0, bottom);
    if (v.LineBottom - v.LineTop >= s.PH - 2 * s.M) {
        probe.At(0, bottom);
        v.ScrollPosition = s.St + s.PH - s.M;
    } else {
        if (v.LineTop == 0 && v.LineBottom >= s.PH - s.M) v.LineTop = v.LineBottom;
        v.ScrollPosition = s.St + v.LineTop - s.M;
    }
    if (v.ScrollPosition + s.PH + 2 * s.M >= s.DH) v.ScrollPosition = s.DH;
    MoveAndFinish();
}

void ScrollPageUp() {
    const CountedTurn turn(-1);
    const MoveStart s = Begin();
    if (!s.Ok()) return;
    ReadingViewState& v = ReadingView();
    // From a page the turns reach, the one before it: the page that was shown
    // before this one.
    if (const std::vector<int>& tops = ReaderPageTops(); !tops.empty()) {
        const int at = PageTopIndex(tops, s.St);
        if (at >= 1) {
            v.ScrollPosition = tops[static_cast<size_t>(at) - 1];
            return MoveAndFinish();
        }
    }
    if (s.St <= s.PH + 30 + s.M) {
        v.ScrollPosition = 0;
        return MoveAndFinish();
    }
    LineProbe probe(*s.Doc);
    html::Window& win = s.Doc->GetWindow();
    probe.At(0, s.M);
    win.ScrollBy(0, -RoundEven(s.PH - 2 * s.M));
    probe.At(0, s.M);
    if (probe.Height() < s.PH - 2 * s.M) {
        probe.At(0, v.LineBottom + 1);
        if (v.LineTop > s.M && v.LineBottom > s.M) v.LineBottom = v.LineTop;
        win.ScrollBy(0, v.LineBottom - s.M);
    } else {
        probe.At(0, -RoundEven(s.PH - s.M));
        v.ScrollPosition = s.St - (s.PH - s.M);
        MoveToScrollPosition();
    }
    v.ScrollPosition = s.Body->ScrollTop();
    FinishMove();
}

void GoToFirstPage() {
    ReadingView().ScrollPosition = 0;
    CallHook(Hooks().UpdateProgressBarForPosition, 0.0);
    MoveAndFinish();
}

void GoToLastPage() {
    html::Element* body = BookBody();
    if (!body) return;
    ReadingViewState& v = ReadingView();
    v.ScrollPosition = body->ScrollHeight() - (v.BodyBottomMargin + v.PageHeight);
    CallHook(Hooks().UpdateProgressBarForPosition, v.ScrollPosition);
    MoveToScrollPosition();
    AlignNextLineToMargin(false, false);
    FinishMove();
}

void AlignPageToLine(bool noScrollBar, bool covers) {
    const MoveStart s = Begin();
    if (!s.Ok()) return;
    ReadingViewState& v = ReadingView();
    LineProbe probe(*s.Doc);
    probe.At(0, s.M);
    if (probe.PictureOrTable()) {
        if (covers) UpdatePageCovers();
        return;
    }
    // A line that starts at the margin, as near as the view scrolls, is the
    // page's first line already.
    if (v.LineTop <= s.M + AlignSlack || v.LineBottom <= s.M) {
        // A line the margin cuts by no more than the view's rounding shows
        // nothing of itself: the page starts with the next.
        if (v.LineTop < s.M && v.LineBottom <= s.M + AlignSlack) probe.ToNextLine();
    } else {
        probe.At(0, v.LineTop + 1);
        probe.StepEnds(-1, -1);
    }
    v.ScrollPosition = s.St + v.LineTop - s.M;
    AfterAlign(noScrollBar, covers);
}

void AlignNextLineToMargin(bool noScrollBar, bool covers) {
    const MoveStart s = Begin();
    if (!s.Ok()) return;
    ReadingViewState& v = ReadingView();
    LineProbe probe(*s.Doc);
    probe.At(0, s.M);
    if (probe.PictureOrTable()) {
        if (covers) UpdatePageCovers();
        return;
    }
    probe.ToNextLine();
    v.ScrollPosition = s.St + v.LineTop - s.M;
    AfterAlign(noScrollBar, covers);
}

void PageByMouseButton(int button) {
    if (button == 1)
        ScrollPageDown();
    else
        ScrollPageUp();
}

}  // namespace readview
