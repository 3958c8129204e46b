/*
 * Moves the book by itself on timer events. StartStopAutoScroll switches AutoScrollRunning and the
 * timer; AutoScrollTimerEvent then runs one tick, which reads speed and type, moves the view by a
 * pixel or a line, sets the wait before the next tick and stops at the end of the book. LineProbe
 * writes the line it finds to LineTop and LineBottom of the shared ReadingView(), measured from
 * the view's top, so a later probe replaces the figures of an earlier one. The first-tick flag has
 * to stay set until that tick is over.
 */
#include "readview/AutoScrollFunctions.h"

#include <algorithm>
#include <cmath>

#include "core/MiscFunctions.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"
#include "readview/AutoScrollSettings.h"
#include "readview/LinePaging.h"
#include "readview/PageCovers.h"
#include "readview/PageScroll.h"
#include "readview/ReaderControls.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"

namespace readview {

namespace {

using Tall = LineProbe::Tall;

AutoScrollControls* ScrollControls() {
    const AutoScrollHost& h = AutoScrollHosts();
    return h.Controls ? h.Controls() : nullptr;
}

bool ScrollWindowShown() {
    return core::Settings().AutoScrollShown != 0;
}

void CaptionStartStop(const char* caption) {
    // Tested before ScrollControls(), which may make the hidden window: a caption alone must not
    // create it.
    if (!ScrollWindowShown()) return;
    if (AutoScrollControls* c = ScrollControls()) c->ShowStartStopCaption(caption);
}

bool IsScrollType(const std::string& type) {
    return type == "pixels" || type == "lines" || type == "symbols";
}

// The timer follows its state: it fires only while on with an interval.
void ApplyTimer() {
    AutoScrollTicker* t = AutoScrollHosts().Ticker;
    if (!t) return;
    const AutoScrollTimerState& s = AutoScrollTimer();
    if (s.Enabled && s.Interval > 0)
        t->Run(s.Interval);
    else
        t->Stand();
}

void EnableTimer(bool on) {
    AutoScrollTimer().Enabled = on;
    ApplyTimer();
}

// An empty line or a picture: nothing but blanks (spaces, no-break spaces,
// line breaks) in fewer than 15 characters.
bool BlankLine(const std::string& text) {
    // A run of 15 or more blanks counts as text; an empty string passes the loop and is blank.
    if (text.size() >= ShortLineChars) return false;
    for (const char c : text)
        if (c != ' ' && c != '\xA0' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

// Forward: the last line of the page area is the book's last.
bool AtLastLine(int st, LineProbe& probe) {
    const ReadingViewState& v = ReadingView();
    // A cheap test that spares the probe far from the end. With a document of 10000, a bottom
    // margin of 300 and a page margin of 20, the probe is made from a scroll top of 9420 on.
    if (st + 2 * v.BodyBottomMargin - v.PageMargin < v.DocumentHeight) return false;
    probe.At(0, RoundEven(v.PageHeight - v.PageMargin));
    return v.DocumentHeight - (st + v.LineBottom) <= v.PageHeight;
}

// A picture's step comes sooner than a line's.
Tall TallLineAtProbe(LineProbe& probe) {
    const Tall kind = probe.TallContent(AutoScrollTallLine);
    // Replaces the interval that StepOfType has just set from the speed in "lines"; a table leaves
    // it as it is.
    if (kind == Tall::Picture) SetAutoScrollInterval(PictureStepMs);
    return kind;
}

// Where a line step forward takes the view's top.
double LineDownTarget(LineProbe& probe, int st, Tall& kind) {
    ReadingViewState& v = ReadingView();
    const int m = v.PageMargin;
    probe.At(0, m);
    const int h = v.LineBottom - v.LineTop;
    kind = TallLineAtProbe(probe);
    if (kind != Tall::None) return st + FixedStep;
    // One element fills the text area: it is passed in steps.
    if (v.PageHeight - 2 * m <= h) {
        // The bottom of the text area is probed too: the same height there is taken as the same
        // element. Otherwise the probe has moved LineTop to the bottom line, and that line goes to
        // the margin.
        probe.At(0, RoundEven(v.PageHeight - m));
        if (v.LineBottom - v.LineTop == h) return st + FixedStep;
    }
    // At the top of the book a first line above the margin cannot come down
    // to it: the view would stay where it is at every tick.
    if (AtPlace(v.LineTop, m) || st + v.LineTop - m < 0) probe.ToNextLine();
    // LineTop counts from the view's top, so this puts the line at the margin: with st 1000, a
    // margin of 20 and the next line at 44, the new top is 1024.
    return st + v.LineTop - m;
}

double LineUpTarget(LineProbe& probe, int st, Tall& kind) {
    ReadingViewState& v = ReadingView();
    const int m = v.PageMargin;
    // One pixel above the margin lies the line before the page's first. If its top is at -4, with
    // st 1000 and a margin of 20, the target is 976.
    probe.At(0, m - 1);
    if (v.PageHeight - 2 * m <= probe.Height()) return st - FixedStep;
    kind = TallLineAtProbe(probe);
    if (kind != Tall::None) return st - FixedStep;
    // The probe gave the line at the margin itself, not the one above: look just over its top and
    // step back by characters, which reads LineTop anew.
    if (AtPlace(v.LineTop, m)) {
        probe.At(0, v.LineTop - 1);
        probe.StepEnds(-2, -1);
    }
    return st + v.LineTop - m;
}

// One line step: `place` moves the view (or leaves it at the end); the bar
// follows, and in "symbols" the new first line sets the reading time.
template <class Place>
void LineStep(bool symbolMode, Place place) {
    html::Document* doc = BookDoc();
    html::Element* body = BookBody();
    if (!doc || !body) return;
    LineProbe probe(*doc);
    Tall kind = Tall::None;
    place(probe, body->ScrollTop(), kind);
    FinishMove();
    // Measured only after the move, as it reads the line now at the margin. A picture or table
    // keeps the interval it has, since its text says nothing of the time it needs.
    if (symbolMode && kind == Tall::None) SetSymbolModeInterval();
}

void StepPixel(html::Document& doc, const html::Element& body, float speed) {
    // The speed is in pixels a second and the step is one pixel: 10 gives a tick every 100 ms. The
    // sign only chooses the direction.
    SetAutoScrollInterval(1000.0 / std::fabs(speed));
    doc.GetWindow().ScrollBy(0, speed >= 0 ? 1 : -1);
    ReadingViewState& v = ReadingView();
    // Read back from the body, because ScrollBy stops at the ends of the book.
    v.ScrollPosition = body.ScrollTop();
    if (v.DocumentHeight != 0) v.RelativeScrollPosition = v.ScrollPosition / v.DocumentHeight;
}

void StepLine(float speed, bool symbolMode) {
    if (speed >= 0)
        AutoScrollLineDown(symbolMode);
    else
        AutoScrollLineUp(symbolMode);
}

// The first tick of "lines" only waits, of "symbols" only measures.
void StepOfType(const std::string& type, html::Document& doc, const html::Element& body,
                float speed) {
    const bool first = ReaderControls().AutoScrollFirstTick;
    if (type == "pixels") {
        StepPixel(doc, body, speed);
    } else if (type == "symbols") {
        if (first)
            SetSymbolModeInterval();
        else
            StepLine(speed, true);
    } else {
        // Set before the step, so that a picture met in StepLine can still shorten it. The speed
        // is in lines a second: 0.3 waits 3333 ms.
        SetAutoScrollInterval(1000.0 / std::fabs(speed));
        if (!first) StepLine(speed, false);
    }
}

bool AtBookEnd(const html::Element& body, bool forward) {
    const int top = body.ScrollTop();
    // Backwards, a start within 5 pixels of the top therefore ends at the first tick.
    return forward ? top >= body.ScrollHeight() - body.ClientHeight() : top <= TopEndSlack;
}

void FollowPageNumber(const html::Element& body) {
    const ReadingViewState& v = ReadingView();
    if (v.PageHeight <= 0) return;
    // An estimate by rounding, so page numbers are worked out anew only when it changes: 1250 /
    // 600 rounds to 2, which is page 3.
    if (RoundEven(body.ScrollTop() / v.PageHeight) + 1 != v.CurrentPage) UpdatePageNumbers();
}

void StartAutoScroll() {
    ReadingView().AutoScrollRunning = true;
    // Only the wait before the first tick; in "symbols" that tick replaces it by the measured
    // reading time. The timer itself is set going by EnableTimer below, even if the interval is
    // unchanged.
    SetAutoScrollInterval(1000.0 / std::fabs(GetAutoScrollSpeed()));
    ReaderControls().AutoScrollFirstTick = true;
    EnableTimer(true);
    CaptionStartStop("stop");
    // The space key that stops it goes to the book.
    if (AutoScrollControls* c = ScrollControls())
        c->StartFocusTimer();
    else if (ReadingWindow* w = Window())
        w->FocusBookSoon();
}

// The page's first line is brought to the margin and its covers come back.
void StopAutoScroll() {
    EnableTimer(false);
    ReadingView().AutoScrollRunning = false;
    // The scroll bar follows the aligned page; the covers are left to the next call, which runs
    // even when there was nothing to align.
    AlignPageToLine(false, false);
    UpdatePageCovers();
    if (ReadingWindow* w = Window()) w->FocusBookNow();
    CaptionStartStop("start");
    ReaderControls().AutoScrollFirstTick = false;
}

}  // namespace

AutoScrollHost& AutoScrollHosts() {
    // One host for the whole program. Ticker is a plain pointer that is not owned here: whoever
    // sets it must keep it alive while it is set.
    static AutoScrollHost host;
    return host;
}

AutoScrollTimerState& AutoScrollTimer() {
    static AutoScrollTimerState state;
    return state;
}

void ResetAutoScroll() {
    // Clears the state without calling the ticker. An event that still arrives finds
    // AutoScrollRunning false and does nothing.
    AutoScrollTimer() = {};
    ReadingView().AutoScrollRunning = false;
    ReaderControls().AutoScrollFirstTick = false;
}

void SetAutoScrollInterval(double ms) {
    // Written as a negation so that NaN is refused as well as infinity, which a speed of 0 gives.
    // The second test is for values such as 65535.5 that pass here but may round up past the
    // limit.
    if (!(ms <= MaxTimerInterval + 0.5)) return;
    const int interval = RoundEven(ms);
    if (interval > MaxTimerInterval) return;
    AutoScrollTimerState& s = AutoScrollTimer();
    // Every tick may ask for the same interval; the ticker is then not run again.
    if (s.Interval == interval) return;
    s.Interval = interval;
    ApplyTimer();
}

// Not a plain read: a typed speed is written to the settings. With no window, typed is 0 and the
// stored speed or the default serves. For a type outside the three, the typed number is returned
// unstored, and may be 0.
float GetAutoScrollSpeed() {
    AutoScrollControls* c = ScrollControls();
    const float typed = c ? static_cast<float>(core::LeadingNumber(c->SpeedBoxText())) : 0.0f;
    const std::string& type = core::Settings().AutoScrollType;
    if (!IsScrollType(type)) return typed;
    float& stored = SpeedOfUnit(type);
    if (typed != 0) return stored = typed;
    return stored != 0 ? stored : DefaultSpeedOfUnit(type);
}

void StartStopAutoScroll() {
    if (ReadingView().AutoScrollRunning)
        StopAutoScroll();
    else
        StartAutoScroll();
}

void AutoScrollTimerEvent() {
    if (!ReadingView().AutoScrollRunning) return;
    AutoScrollTick();
    ReaderControls().AutoScrollFirstTick = false;
}

void AutoScrollTick() {
    html::Document* doc = BookDoc();
    html::Element* body = BookBody();
    if (!doc || !body) return;
    const float speed = GetAutoScrollSpeed();
    // A reference, so the window's type and its correction go straight into the settings.
    std::string& type = core::Settings().AutoScrollType;
    if (AutoScrollControls* c = ScrollControls()) type = c->ScrollTypeText();
    type = CorrectScrollUnit(type);
    StepOfType(type, *doc, *body, speed);
    if (AtBookEnd(*body, speed >= 0)) {
        // Acts as a stop only because auto-scroll is running here: AutoScrollTimerEvent checks
        // that before it calls the tick.
        StartStopAutoScroll();
        core::Sounds()->Beep();
        return;
    }
    FollowPageNumber(*body);
}

void SetSymbolModeInterval() {
    html::Document* doc = BookDoc();
    html::Element* body = BookBody();
    if (!doc || !body) return;
    const int y = ReadingView().PageMargin + 1;
    html::TextRange line(doc, 0, 0), end(doc, 0, 0);
    line.MoveToPoint(1, y);
    end.MoveToPoint(LineEndX(*body), y);
    // The first range starts at the line's left end and now takes its end from the range at the
    // right edge, so its text is the whole line.
    line.SetEndPoint("EndToEnd", end);
    const std::string text = line.Text();
    if (BlankLine(text)) return SetAutoScrollInterval(EmptyLineMs);
    // Short lines count as 25 characters. At 20 characters a second a line of 10 waits 1250 ms,
    // one of 60 waits 3000 ms.
    const int n = std::max(static_cast<int>(text.size()), MinReadChars);
    SetAutoScrollInterval(1000.0 * n / std::fabs(GetAutoScrollSpeed()));
}

void AutoScrollLineDown(bool symbolMode) {
    LineStep(symbolMode, [](LineProbe& probe, int st, Tall& kind) {
        if (AtLastLine(st, probe)) return;
        ReadingViewState& v = ReadingView();
        v.ScrollPosition = std::min(LineDownTarget(probe, st, kind), v.DocumentHeight);
        MoveToScrollPosition();
    });
}

void AutoScrollLineUp(bool symbolMode) {
    LineStep(symbolMode, [](LineProbe& probe, int st, Tall& kind) {
        ReadingViewState& v = ReadingView();
        // Near the top there is no probing: with a page margin of 20, a scroll top of 50 or less
        // goes straight to 0.
        v.ScrollPosition = st <= v.PageMargin + TopSnapSlack ? 0.0 : LineUpTarget(probe, st, kind);
        if (v.ScrollPosition <= v.PageMargin) v.ScrollPosition = 0;
        MoveToScrollPosition();
    });
}

}  // namespace readview
