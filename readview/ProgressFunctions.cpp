/*
 * Converts between the book's scroll top, the reader's page and the width of the bar's filled
 * part, and moves the bottom-line controls to match. UpdateReadingProgressBar goes from the view
 * to the bar; a press or drag goes the other way, setting the filled width first, then the page,
 * and scrolling the book on a timer tick. Between those steps the drag's result is held only in
 * the filled control's own rectangle. SetBarControls has to come first, as the control operations
 * do nothing without it, and ArrangeReadingProgressBar has to store the bar's left and width
 * before a width can stand for a place.
 */
#include "readview/ProgressFunctions.h"

#include <langinfo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "core/GlobalDefinitions.h"
#include "core/MsgBox.h"
#include "core/SettingsStore.h"
#include "platform/html/Dom.h"
#include "readview/LinePaging.h"
#include "readview/PageScroll.h"
#include "readview/ReaderControls.h"
#include "readview/ReaderPreferences.h"
#include "readview/ReadingViewState.h"

namespace readview {

namespace {

// Returned by reference so that SetBarControls can replace the pointer. Nothing here deletes the
// controls: whoever registers them keeps them alive, or sets null before they go.
ProgressBarControls*& ControlsSlot() {
    static ProgressBarControls* controls = nullptr;
    return controls;
}

// Page numbers are stored as int16_t. A count of 40000 would wrap when narrowed, so ReadPages
// reports it as unknown instead.
bool FitsPageCount(int v) {
    return v >= INT16_MIN && v <= INT16_MAX;
}

// The system's own format: a 12-hour one names the day's half.
std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // T_FMT follows the process's current locale; until setlocale is called that is the "C"
    // locale, whose format is a 24-hour one.
    const std::string_view format = nl_langinfo(T_FMT);
    const bool twelve = format.find("%I") != std::string_view::npos ||
                        format.find("%l") != std::string_view::npos ||
                        format.find("%r") != std::string_view::npos;
    return SystemTimeText(local.tm_hour, local.tm_min, local.tm_sec, twelve);
}

int Px(float v) {
    return RoundEven(v);
}

// The filled part's new width (a negative one is not applied) and the
// marker at its end, by the computed width either way.
void PlaceFilled(ProgressBarControls& c, float width, bool apply) {
    // With the filled part's left at 20, a width of 100 covers pixels 20 to 119 and the marker
    // goes to 119. A width of -3 leaves the filled part as it was and puts the marker at 16.
    ControlRect filled = c.Rect(BarPart::Filled);
    if (apply) {
        filled.Width = Px(width);
        c.Place(BarPart::Filled, filled);
    }
    ControlRect marker = c.Rect(BarPart::Marker);
    marker.Left = Px(width + static_cast<float>(filled.Left) - 1);
    c.Place(BarPart::Marker, marker);
}

void SetTimer(int intervalMs, bool on) {
    ProgressBarState& p = ProgressBar();
    // The interval is kept even without controls, because the drag handlers pass the stored one
    // back in when they switch the timer on again.
    p.TimerIntervalMs = intervalMs;
    p.TimerOn = on;
    if (ProgressBarControls* c = BarControls()) c->SetScrollTimer(intervalMs, on);
}

// A press or a drag to `right`: the filled part ends there.
void FillTo(ProgressBarControls& c, float right) {
    // The width is placed before the page is worked out, since SetPageFromProgressBar reads it
    // back from the control. When it is negative the page comes from the width that was there
    // before.
    const float width = right - static_cast<float>(c.Rect(BarPart::Filled).Left);
    PlaceFilled(c, width, width >= 0);
    SetPageFromProgressBar();
}

bool InsideBar(float right) {
    const ProgressBarState& p = ProgressBar();
    // Both ends count as inside. The drag handlers drop a move outside the bar rather than clamp
    // it, so the bar stays where the last accepted move left it.
    return right >= p.Left && right <= p.Left + p.Width;
}

// The flag lives with the reader controls because BookViewScrolled reads it too and stands aside
// while the bar is dragged.
bool& Pressed() {
    return ReaderControls().ProgressBarDragging;
}

// The reader's pages as the view stands; false while they cannot be told.
bool ReadPages(ReaderPages& pages) {
    html::Element* body = BookBody();
    if (!body) return false;
    const ReadingViewState& v = ReadingView();
    const int top = body->ScrollTop();
    // Where the view tells where its turns go, a place's page is the one the
    // turns from the book's start reach there: one number per place.
    if (const std::vector<int>& tops = ReaderPageTops(); !tops.empty()) {
        // Count and Current are filled in even when the result is false, so callers use them only
        // after true.
        pages.Count = static_cast<int>(tops.size());
        pages.Current = PageOfTop(tops, top);
        return FitsPageCount(pages.Count);
    }
    const double height = body->ScrollHeight();
    pages = ReaderPagesOf(top, height, v.PageHeight, LineAlignedPageStep(), v.PageMargin,
                          v.BodyBottomMargin);
    // Where page turns brought the view, the page is the turns' count.
    if (v.TurnedTop >= 0 && AtPlace(top, v.TurnedTop) && v.TurnedPageHeight == v.PageHeight)
        pages.Current = TurnedPageNumber(pages, v.TurnedPage);
    return pages.Count > 0 && FitsPageCount(pages.Count);
}

// Refreshes the count alone and leaves CurrentPage to the caller. When the pages cannot be told,
// the last count stays.
void MeasurePages() {
    ReaderPages pages;
    if (ReadPages(pages)) ReadingView().PageCount = static_cast<int16_t>(pages.Count);
}

}  // namespace

int PageOfPlace(int top) {
    html::Element* body = BookBody();
    if (InEditorMode() || !body) return 0;
    const ReadingViewState& v = ReadingView();
    // A place on the page shown is on the page that the reader sees.
    const int shown = body->ScrollTop();
    // With the view at 1000, a page height of 600 and margins of 20, places from 1020 (less the
    // slack) up to 1579 are on the page shown.
    if (top >= shown + v.PageMargin - AlignSlack && top < shown + v.PageHeight - v.PageMargin)
        return v.CurrentPage;
    // A jump brings the place's line to the top margin.
    if (const std::vector<int>& tops = ReaderPageTops(); !tops.empty())
        return PageOfTop(tops, std::max(0, top - v.PageMargin));
    // The place less the margin is the scroll top the jump would give; a place within the first
    // margin gives 0, not a negative top.
    const ReaderPages pages =
        ReaderPagesOf(std::max(0, top - v.PageMargin), body->ScrollHeight(), v.PageHeight,
                      LineAlignedPageStep(), v.PageMargin, v.BodyBottomMargin);
    return pages.Count > 0 ? pages.Current : 0;
}

int ReaderPageNow() {
    ReaderPages pages;
    return ReadPages(pages) ? pages.Current : 0;
}

void RememberPageTurn(int page) {
    ReadingViewState& v = ReadingView();
    html::Element* body = BookBody();
    if (!body || page < 1) return;
    // Call this after the turn has scrolled the view, as the top is read here. ReadPages trusts
    // the remembered page only while the view is still at this top with this page height, so a
    // later scroll or a resize makes it lapse by itself.
    v.TurnedTop = body->ScrollTop();
    v.TurnedPageHeight = v.PageHeight;
    v.TurnedPage = static_cast<int16_t>(std::min(page, static_cast<int>(INT16_MAX)));
}

ProgressBarControls* BarControls() {
    return ControlsSlot();
}

void SetBarControls(ProgressBarControls* controls) {
    ControlsSlot() = controls;
}

ProgressBarState& ProgressBar() {
    static ProgressBarState state;
    return state;
}

void ResetProgressBar() {
    // Restores the stored figures only; the registered controls, their places and their running
    // timer are not touched.
    ProgressBar() = {};
}

ProgressHooks& ProgressHookTable() {
    static ProgressHooks hooks;
    return hooks;
}

// --- figures ---

BarLayout ProgressBarLayout(const BarMeasures& m) {
    BarLayout l;
    // The twips per pixel are divisors and must not be 0; ArrangeReadingProgressBar puts 15 in
    // place of a missing value. An outer width of 15000 twips at 15 is 1000 pixels.
    const float w = m.OuterWidthTwips / m.TwipsPerPixelX;
    float h = m.OuterHeightTwips / m.TwipsPerPixelY;
    if (m.MenuBarShown) h -= m.MenuBarHeight;
    const float e = m.EdgeHeight;
    l.Left = 2 * e + static_cast<float>(m.TemplateWidth);
    // For a 1000 pixel window, edge 4 and template width 40, the bar starts at 48 and is 884 wide,
    // ending at 932. The page label starts at 944, three edges further on, and the time label ends
    // at 44, one edge before the bar.
    l.Width = w - 2 * l.Left - 5 * e;
    l.Top = h - m.CaptionHeight - BarHeight - 10;
    l.LabelTop = l.Top - 2;
    l.Filled = {Px(l.Left), Px(l.Top), 0, BarHeight};
    l.Empty = {Px(l.Left), Px(l.Top), Px(l.Width), BarHeight};
    // With nothing filled the marker stands one pixel left of the bar, the same rule PlaceFilled
    // follows for a width of 0.
    l.Marker = {Px(l.Left) - 1, Px(l.Top) + 1, 1, BarHeight - 2};
    l.Pages = {Px(w - static_cast<float>(m.TemplateWidth) - 4 * e), Px(l.LabelTop), m.TemplateWidth,
               m.TemplateHeight};
    l.Time = {Px(e), Px(l.LabelTop), m.TemplateWidth, m.TemplateHeight};
    l.Alarm = {l.Time.Left, l.Time.Top - m.AlarmHeight, m.AlarmWidth, m.AlarmHeight};
    return l;
}

BarReading ReadBarFromView(double scrollTop, double scrollHeight, double pageHeight, float barWidth,
                           float filledLeft) {
    BarReading r;
    // A view that reports no height has not laid the book out (it does so
    // for a moment while reader mode restyles it): it shows no place, where
    // its fraction would read the whole book as read.
    if (scrollHeight <= 0) return r;
    // The place is measured from the middle of the first page. With a height of 5000 and a page of
    // 600, top 2650 gives (2650 - 300) / (5000 - 300) = 0.5, so 442 of an 884 pixel bar. Tops
    // under 300 give a negative width.
    const float half = static_cast<float>(RoundEven(pageHeight / 2));
    const float below = static_cast<float>(scrollHeight) - half;
    // A book exactly half a page high would divide by zero; FractionKnown stays false and the
    // caller leaves the bar alone.
    if (below == 0) return r;
    const float f = (static_cast<float>(scrollTop) - half) / below;
    r.FractionKnown = true;
    r.Width = f * barWidth;
    r.ApplyWidth = r.Width >= 0;
    r.MarkerLeft = r.Width + filledLeft - 1;
    return r;
}

ReaderPages ReaderPagesOf(double scrollTop, double scrollHeight, double pageHeight, double pageStep,
                          int pageMargin, int bottomMargin) {
    ReaderPages p;
    if (scrollHeight <= 0 || pageHeight <= 0 || pageStep <= 0) return p;
    // The least top of a screen that shows the end of the text above its
    // bottom margin.
    const double textEnd = scrollHeight - std::max(bottomMargin, 0);
    // Height 5000, bottom margin 100, page 600 and page margin 20 give 4900 - 580 = 4320, less the
    // slack. A text that fits one screen gives 0, hence one page.
    const double endTop = std::max(0.0, textEnd - (pageHeight - pageMargin) - AlignSlack);
    // Rounded up because a last, shorter step still brings a new screen: 4320 / 560 is 7.7, so 8
    // turns and 9 pages. Top 1120 is then page 3, while top 4300 would round to 9 but is held at
    // 8, since the end does not show yet.
    p.Count = 1 + static_cast<int>(std::ceil(endTop / pageStep));
    if (scrollTop >= endTop)
        p.Current = p.Count;
    else
        p.Current = std::clamp(1 + RoundEven(scrollTop / pageStep), 1, std::max(1, p.Count - 1));
    return p;
}

int TurnedPageNumber(const ReaderPages& pages, int turned) {
    // With 9 pages and the view on page 7, a turn count of 12 gives 8, as 9 is kept for the screen
    // that shows the end. The inner max keeps the clamp's upper bound from falling below its lower
    // one when there is a single page.
    if (pages.Current == pages.Count) return pages.Count;
    return std::clamp(turned, 1, std::max(1, pages.Count - 1));
}

int PageFromBarWidth(float filledWidth, int pages, float barWidth) {
    if (barWidth == 0) return pages;
    // A quarter of the bar, 221 of 884, with 9 pages gives 2.25, rounded to 2, so page 3. The full
    // bar would give 10 and is cut to 9.
    int p = RoundEven(filledWidth * static_cast<float>(pages) / barWidth) + 1;
    if (p < 1) p = 1;
    // Tested after the lower bound, so a count of 0 gives page 0 and not 1.
    if (p >= pages) p = pages;
    return p;
}

int BarScrollTarget(float filledWidth, float barWidth, double scrollHeight) {
    if (barWidth == 0) return 0;
    // A plain share of the whole height: 221 of 884 in a book of 5000 goes to 1250.
    // ReadBarFromView takes off half a page, so reading the bar back from that top gives a smaller
    // width, about 179.
    const float share = filledWidth / barWidth;
    return RoundEven(share * scrollHeight);
}

bool BarTargetNeedsScroll(int target, double scrollTop) {
    // Ticks repeat while the button is held, so a target already reached must not be scrolled to
    // again. Target 1250 with the view at 1220 is left alone; target 30 with the view at 10 still
    // scrolls.
    return !(target > NearTarget && std::fabs(target - scrollTop) < NearTarget);
}

float WidthForPosition(double target, double scrollHeight, float barWidth) {
    // Also the case of a missing book body, for which UpdateProgressBarForPosition passes a height
    // of 0.
    if (scrollHeight <= 0) return 1;
    const float w = static_cast<float>(target / scrollHeight) * barWidth;
    return w <= 1 ? 1 : w;
}

std::string ReaderClockText(const std::string& systemTime) {
    const size_t first = systemTime.find(':');
    if (first == std::string::npos) return systemTime;
    const size_t second = systemTime.find(':', first + 1);
    // Everything from the second colon on is dropped, the day's half included: "9:05:07 PM"
    // becomes "9:05". With one colon the rest is kept, so "9:05 PM" stays whole.
    return systemTime.substr(0, first) + ":" +
           systemTime.substr(first + 1,
                             second == std::string::npos ? std::string::npos : second - first - 1);
}

std::string SystemTimeText(int hour, int minute, int second, bool twelveHour) {
    char text[32];
    if (twelveHour) {
        // Hours 0 and 12 both read 12, told apart by AM and PM; 13 reads 1.
        const int h = hour % 12 == 0 ? 12 : hour % 12;
        std::snprintf(text, sizeof text, "%d:%02d:%02d %s", h, minute, second,
                      hour < 12 ? "AM" : "PM");
    } else {
        std::snprintf(text, sizeof text, "%d:%02d:%02d", hour, minute, second);
    }
    return text;
}

std::string ColorSettingText(int32_t rgb) {
    char text[16];
    // The mask keeps the three colour bytes, so 255 gives "&H000000FF" and -1 gives "&H00FFFFFF".
    std::snprintf(text, sizeof text, "&H%08X", static_cast<unsigned>(rgb) & 0xFFFFFFu);
    return text;
}

// --- operations ---

void ShowReadingProgressBar(const std::string& mode) {
    // A mode other than "show" hides the controls. The colours are set in either case, so they are
    // up to date when the bar appears.
    ProgressBarControls* c = BarControls();
    if (!c) return;
    const core::SettingsState& s = core::Settings();
    const int32_t filled = core::ParseColorNumber(s.ProgressForeColor);
    c->SetBackColor(BarPart::Filled, filled);
    c->SetBackColor(BarPart::Marker, filled);
    c->SetBackColor(BarPart::Empty, core::ParseColorNumber(s.ProgressBackColor));
    // The settings' ShowProgress is the hidden flag: false shows the bar.
    const bool visible = mode == "show" && !s.ShowProgress;
    for (BarPart p :
         {BarPart::Filled, BarPart::Empty, BarPart::Time, BarPart::Pages, BarPart::Marker})
        c->Show(p, visible);
    c->Show(BarPart::Alarm, visible && s.AlarmOn == 1);
}

void ArrangeReadingProgressBar() {
    ProgressBarControls* c = BarControls();
    if (!c) return;
    const core::GlobalDefinitions& g = core::Globals();
    BarMeasures m;
    m.TwipsPerPixelX = g.TwipsPerPixelX > 0 ? g.TwipsPerPixelX : 15;
    m.TwipsPerPixelY = g.TwipsPerPixelY > 0 ? g.TwipsPerPixelY : 15;
    m.EdgeHeight = g.EdgeHeight;
    m.CaptionHeight = g.CaptionHeight;
    m.MenuBarHeight = g.MenuHeight;
    c->FillMeasures(m);
    const BarLayout l = ProgressBarLayout(m);
    ProgressBarState& p = ProgressBar();
    // Kept unrounded, apart from the controls' rounded rectangles: InsideBar and the width
    // conversions work from these figures.
    p.Left = l.Left;
    p.Top = l.Top;
    p.Width = l.Width;
    p.Height = BarHeight;
    p.LabelTop = l.LabelTop;
    // Arranging empties the bar and, below, the page label. They stay so until the bar is updated
    // and ShowTotalPages is called.
    c->Place(BarPart::Filled, l.Filled);
    c->Place(BarPart::Empty, l.Empty);
    c->Place(BarPart::Marker, l.Marker);
    c->Place(BarPart::Pages, l.Pages);
    c->SetText(BarPart::Pages, "");
    c->Place(BarPart::Time, l.Time);
    UpdateReaderClock();
    c->Place(BarPart::Alarm, l.Alarm);
}

void UpdateReaderClock() {
    ProgressBarControls* c = BarControls();
    if (!c) return;
    // The hook may be empty, in which case the local clock is used.
    const auto& now = ProgressHookTable().SystemTime;
    c->SetText(BarPart::Time, ReaderClockText(now ? now() : LocalTimeText()));
}

void UpdateReadingProgressBar() {
    ProgressBarControls* c = BarControls();
    html::Element* body = BookBody();
    if (!c || !body) return;
    ReadingViewState& v = ReadingView();
    ReaderPages pages;
    // Pages and bar are judged apart: when either cannot be told, its last value stays while the
    // other is still updated.
    if (ReadPages(pages)) {
        v.PageCount = static_cast<int16_t>(pages.Count);
        v.CurrentPage = static_cast<int16_t>(pages.Current);
    }
    const BarReading r =
        ReadBarFromView(body->ScrollTop(), body->ScrollHeight(), v.PageHeight, ProgressBar().Width,
                        static_cast<float>(c->Rect(BarPart::Filled).Left));
    if (r.FractionKnown) PlaceFilled(*c, r.Width, r.ApplyWidth);
}

void ShowTotalPages() {
    // Writes the count as last measured; it does not measure, so bring PageCount up to date first.
    if (ProgressBarControls* c = BarControls())
        c->SetText(BarPart::Pages, std::to_string(ReadingView().PageCount));
}

void UpdateProgressBarForPosition(double target) {
    ProgressBarControls* c = BarControls();
    html::Element* body = BookBody();
    if (!c || InEditorMode()) return;
    const double height = body ? body->ScrollHeight() : 0;
    PlaceFilled(*c, WidthForPosition(target, height, ProgressBar().Width), true);
}

void BeginProgressBarDrag(int x) {
    ProgressBarControls* c = BarControls();
    if (!c) return;
    Pressed() = true;
    ProgressBar().SkipNextBarMove = true;
    UpdateReaderClock();
    // The pointer's x is relative to the empty bar; adding that control's left turns it into the
    // window coordinates in which the filled part is placed.
    FillTo(*c, static_cast<float>(x + c->Rect(BarPart::Empty).Left));
    // The first tick comes soon, so a press moves the book almost at once; that tick then sets the
    // slower interval.
    SetTimer(FirstTickMs, true);
}

void DragProgressBar(int x) {
    ProgressBarControls* c = BarControls();
    ProgressBarState& p = ProgressBar();
    if (!c || !Pressed()) return;
    // The flag is used up by one move, whether or not the pointer has really moved since the
    // press.
    if (p.SkipNextBarMove) {
        p.SkipNextBarMove = false;
        return;
    }
    const float right = static_cast<float>(x + c->Rect(BarPart::Empty).Left);
    if (!InsideBar(right)) return;
    FillTo(*c, right);
    SetTimer(p.TimerIntervalMs, true);
}

void BeginProgressMarkerDrag() {
    // Neither moves the bar nor starts the timer: the first accepted DragProgressMarker does both.
    Pressed() = true;
    SetPageFromProgressBar();
    UpdateReaderClock();
}

void DragProgressMarker(int x) {
    ProgressBarControls* c = BarControls();
    if (!c || !Pressed()) return;
    // The marker moves along with the drag, so its present left is read for each move. A marker at
    // 489 with x 5 gives 494.
    const float right = static_cast<float>(x + c->Rect(BarPart::Marker).Left);
    if (!InsideBar(right)) return;
    FillTo(*c, right);
    SetTimer(ProgressBar().TimerIntervalMs, true);
}

void EndProgressBarDrag() {
    // A click ends before the timer's first tick: the book still goes to the
    // place the bar shows.
    if (Pressed()) ProgressScrollTimerTick();
    // Cleared only after the tick above, which scrolls the book only while the flag is set. A
    // timer still running finds it cleared at its next tick and stops.
    Pressed() = false;
    ReadingViewState& v = ReadingView();
    if (html::Element* body = BookBody()) {
        v.ScrollPosition = static_cast<float>(body->ScrollTop());
        if (v.DocumentHeight != 0) v.RelativeScrollPosition = v.ScrollPosition / v.DocumentHeight;
    }
    UpdateReaderClock();
    // The page number is the view's where the drag left it (the bar's width
    // may stand for the page before or after): the next turn counts on from
    // the page shown.
    v.ScrollFromProgressBar = false;
    UpdatePageNumbers();
    if (ReadingWindow* w = Window()) w->FocusBookNow();
    ProgressBar().SkipNextBarMove = false;
}

void SetPageFromProgressBar() {
    ProgressBarControls* c = BarControls();
    if (!c) return;
    // The book may have been laid out anew since the last count, so it is measured before the
    // width is turned into a page.
    MeasurePages();
    ReadingViewState& v = ReadingView();
    const int page = PageFromBarWidth(static_cast<float>(c->Rect(BarPart::Filled).Width),
                                      v.PageCount, ProgressBar().Width);
    v.CurrentPage = static_cast<int16_t>(page);
}

void ScrollToProgressBarPosition() {
    if (!Pressed()) return SetTimer(TickMs, false);
    // Set before the checks below, so the timer goes on while held even if this tick has nothing
    // to scroll.
    SetTimer(TickMs, true);
    ProgressBarControls* c = BarControls();
    html::Document* doc = BookDoc();
    html::Element* body = BookBody();
    if (!c || !doc || !body) return;
    const int target = BarScrollTarget(static_cast<float>(c->Rect(BarPart::Filled).Width),
                                       ProgressBar().Width, body->ScrollHeight());
    if (!BarTargetNeedsScroll(target, body->ScrollTop())) return;
    // Set before the scroll for code that runs during it, and again after it, so the line
    // alignment starts with the flag set whatever the scroll's handlers did.
    ReadingView().ScrollFromProgressBar = true;
    doc->GetWindow().ScrollTo(0, target);
    ReadingView().ScrollFromProgressBar = true;
    AlignPageToLine(false, false);
}

void ProgressScrollTimerTick() {
    // The tick after the drag only stops the timer: the flag it would leave
    // set would keep the next page turn's number from the view.
    if (!Pressed()) return ScrollToProgressBarPosition();
    ReadingView().ScrollFromProgressBar = true;
    ScrollToProgressBarPosition();
    ReadingView().ScrollFromProgressBar = true;
}

bool ProgressBarShown() {
    return !core::Settings().ShowProgress;
}

void ShowProgressBarAgain() {
    // The setting has to change first, because ShowReadingProgressBar reads it to decide whether
    // the bar may appear.
    core::Settings().ShowProgress = false;
    TickShowProgressBox();
    ShowReadingProgressBar(InEditorMode() ? "hide" : "show");
}

void SetProgressColor(bool filled, int32_t rgb) {
    // Saved as text even without controls; ShowReadingProgressBar parses it back. The marker has
    // no colour of its own and takes the filled part's.
    core::SettingsState& s = core::Settings();
    (filled ? s.ProgressForeColor : s.ProgressBackColor) = ColorSettingText(rgb);
    if (ProgressBarControls* c = BarControls()) {
        if (filled) {
            c->SetBackColor(BarPart::Filled, rgb);
            c->SetBackColor(BarPart::Marker, rgb);
        } else {
            c->SetBackColor(BarPart::Empty, rgb);
        }
    }
}

}  // namespace readview
