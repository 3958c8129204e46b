/*
 * Turns events of the scroll bar and the book view into moves, stored positions and page updates.
 * A bar change passes through ScrollBarStep, which decides whether it is a person's step, and then
 * usually ScrollBarTail, which refreshes the covers and stores the value the next step is measured
 * from. Since a move sets the bar and so raises further changes, flags in ReaderControls() mark
 * the changes the program caused. A thumb drag scrolls at once and leaves its line alignment to
 * the next bar change, while a view scroll leaves its recording to ScrollEndTick.
 */
#include "readview/ReaderControls.h"

#include <cstdint>

#include "core/SettingsStore.h"
#include "mainwin/BookEvents.h"
#include "platform/html/Dom.h"
#include "readview/LinePaging.h"
#include "readview/PageCovers.h"
#include "readview/PageScroll.h"
#include "readview/ReadingViewState.h"
#include "readview/ReadingWindow.h"

namespace readview {

namespace {

// Longer steps than this are no clicks of the bar: they move nothing.
constexpr int LongestLineStep = 15;

// The move a step of the bar asks for; null for none. A click on the track
// that the bar's end cuts short is a page down that ran out of room: a line
// down.
void (*MoveOfStep(int d))() {
    // The page steps are tested first, before the ranges for lines can claim them. The ranges
    // differ by direction: a step of 20 that is not PageChange moves nothing, while one of -20 is
    // a line up.
    if (d == PageChange) return ScrollPageDown;
    if (d == -PageChange) return ScrollPageUp;
    if (d >= 1 && d <= LongestLineStep) return ScrollLineDown;
    if (d < 0) return ScrollLineUp;
    return nullptr;
}

void Relayout() {
    MeasureBookViewHeight();
    SetScrollBarRange();
    ApplyScrollType();
    CallHook(ControlHooks().StartTempBookmarkTimer);
}

// The bar's value as it stands now: a move in the handler has changed it.
void ScrollBarTail(int changedTo) {
    ReaderControlsState& c = ReaderControls();
    ReadingWindow* w = Window();
    int value = w ? w->ScrollBarValue() : changedTo;
    if (!c.TempBookmarkSet && value == 0) UpdatePageCovers();
    // Away from the top the covers are refreshed on every second change only; a value of 0
    // refreshes them at once.
    if (++c.ScrollBarChangeCount >= 2) {
        if (!c.TempBookmarkSet) UpdatePageCovers();
        c.ScrollBarChangeCount = 0;
    }
    if (c.ScrollBarThumbMoved) {
        c.ScrollBarThumbMoved = false;
        AlignPageToLine(false, true);
        // The alignment may have moved the bar, so the value is read again before it becomes the
        // base of the next step.
        if (w) value = w->ScrollBarValue();
    }
    c.LastScrollBarValue = value;
}

// Steps 1 to 6 of a change; false when the handler stops before the tail.
bool ScrollBarStep(int value) {
    ReaderControlsState& c = ReaderControls();
    bool& keyMoved = mainwin::BookEvents().KeyScrollPending;
    // The key has already moved the view. The flag is used up here, and the tail is skipped, so
    // LastScrollBarValue keeps its old value.
    if (keyMoved) {
        keyMoved = false;
        return false;
    }
    UpdateScrollBarRangeAndPages();
    if (c.ScrollBarChangeFromFind) {
        c.ScrollBarChangeFromFind = false;
        // The tail is skipped, so the value is stored here; otherwise the next step would be
        // measured from before the find.
        c.LastScrollBarValue = value;
        return false;
    }
    // These changes follow a move already made: no line or page move is added, but the tail still
    // runs.
    if (c.ScrollBarChangeFromJump || c.ProgramMoving || c.ScrollBarThumbMoved) return true;
    const ReadingViewState& s = ReadingView();
    // At either end the view goes straight to the place, without the echo test. The bar's value is
    // the scroll top times the scale: at 0.5, a value of 300 is top 600.
    if (value == s.DocumentHeight || value == 0) {
        if (html::Document* doc = BookDoc())
            doc->GetWindow().ScrollTo(0, RoundEven(value / s.ScrollBarScale));
        UpdatePageCovers();
        return true;
    }
    if (c.ScrollBarEchoToggle == 0) {
        c.ScrollBarEchoToggle = 1;
        return true;
    }
    // Cleared before the move, so that the bar change the move itself raises is taken as an echo,
    // which sets it to 1 again.
    c.ScrollBarEchoToggle = 0;
    if (auto move = MoveOfStep(RoundEven(value - c.LastScrollBarValue))) move();
    return true;
}

}  // namespace

ReaderControlsState& ReaderControls() {
    static ReaderControlsState state;
    return state;
}

void ResetReaderControls() {
    ReaderControls() = {};
}

ReaderControlHooks& ControlHooks() {
    static ReaderControlHooks hooks;
    return hooks;
}

void ScrollBarChanged(int value) {
    if (ReadingView().AutoScrollRunning || !OwnPageScroll()) return;
    if (ScrollBarStep(value)) ScrollBarTail(value);
    // A jump covers one handled change, even one that skipped the tail. Changes turned away by the
    // first test leave the flag set.
    ReaderControls().ScrollBarChangeFromJump = false;
}

void ScrollBarThumbDragged(int value) {
    ReadingViewState& s = ReadingView();
    html::Document* doc = BookDoc();
    if (s.AutoScrollRunning || !doc) return;
    doc->GetWindow().ScrollTo(0, RoundEven(value / s.ScrollBarScale));
    // Read back rather than taken from the value, since the view limits how far it can scroll.
    s.ScrollPosition = doc->Body()->ScrollTop();
    if (s.DocumentHeight != 0) s.RelativeScrollPosition = s.ScrollPosition / s.DocumentHeight;
    s.PreviousRelativePosition = s.RelativeScrollPosition;
    CallHook(ControlHooks().KeepBookPosition, s.RelativeScrollPosition);
    UpdatePageNumbers();
    ReaderControls().ScrollBarThumbMoved = true;
}

void BookViewScrolled() {
    ReadingViewState& s = ReadingView();
    if (ReaderControls().ProgressBarDragging || s.AutoScrollRunning) return;
    // Set before the scroll type is tested, so the scroll-end tick is wanted for the other types
    // too.
    ReaderControls().ScrollTimerOn = true;
    html::Element* body = BookBody();
    if (core::Settings().ScrollType != "MS" || !body) return;
    s.ScrollPosition = body->ScrollTop();
    if (ReadingWindow* w = Window()) w->SetScrollBarValue(BarValueOf(s.ScrollPosition));
    if (s.DocumentHeight != 0) s.RelativeScrollPosition = s.ScrollPosition / s.DocumentHeight;
    s.PreviousRelativePosition = s.RelativeScrollPosition;
    CallHook(ControlHooks().KeepBookPosition, s.RelativeScrollPosition);
}

bool ScrollEndTick(bool leftButtonDown) {
    ReaderControlsState& c = ReaderControls();
    ReadingViewState& s = ReadingView();
    // Done even while the button is down, unlike the relayout and the recording below, which wait
    // for its release.
    if (c.StyleRelayoutPending) {
        c.StyleRelayoutPending = false;
        Relayout();
    }
    if (!leftButtonDown) {
        if (c.RelayoutAfterScroll) {
            Relayout();
            c.RelayoutAfterScroll = false;
        } else {
            if (OwnPageScroll() && InEditorMode())
                if (html::Element* body = BookBody()) {
                    s.ScrollPosition = body->ScrollTop();
                    // Lives to the end of this block, so a bar change raised by setting the value
                    // counts as the program's and not as a step.
                    const ProgramMove following;
                    if (ReadingWindow* w = Window())
                        w->SetScrollBarValue(BarValueOf(s.ScrollPosition));
                }
            if (!c.PositionHistoryMoving) {
                // Other events run during this wait, so the position is recorded as it stands
                // afterwards.
                CallHook(ControlHooks().WaitWithMessagePump, RecordWaitMs);
                CallHook(ControlHooks().RememberReadingPosition, false, false);
            }
        }
        // Reached only with the button up: while it is held the flag stays as it was and the ticks
        // go on.
        c.ScrollTimerOn = false;
    }
    c.PositionHistoryMoving = false;
    if (OwnPageScroll()) UpdatePageCovers();
    UpdatePageNumbers();
    return c.ScrollTimerOn;
}

}  // namespace readview
