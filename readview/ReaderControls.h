#pragma once
// The main window's handlers of the reading view's controls: a change of the
// own scroll bar becomes a line or page move, a drag of its thumb scrolls
// freely and aligns at the end, a scroll of the book starts the scroll-end
// timer, whose ticks follow the view with the covers and the page numbers
// and record the position once the button is up. Other windows steer them
// by the flags here (and a page key by the book events' KeyScrollPending:
// the next change of the bar is the key's own move).
#include <functional>

namespace readview {

struct ReaderControlsState {
    double LastScrollBarValue = 0;
    bool ScrollBarChangeFromFind = false;
    bool ScrollBarChangeFromJump = false;
    bool ScrollBarThumbMoved = false;
    // 1: the next change is acted on; 0: it is the echo of the program's
    // own update of the bar.
    int ScrollBarEchoToggle = 0;
    int ScrollBarChangeCount = 0;
    bool TempBookmarkSet = false;
    // The return to the temporary anchor waits for the page to take the
    // view's new size (the engine lays it out later than the window).
    bool ReturnAtPageSize = false;
    bool ProgressBarDragging = false;
    bool RelayoutAfterScroll = false;
    bool StyleRelayoutPending = false;
    bool PositionHistoryMoving = false;
    bool AutoScrollFirstTick = false;
    bool ScrollTimerOn = false;
    // A ProgramMove lives.
    bool ProgramMoving = false;
};
ReaderControlsState& ReaderControls();
void ResetReaderControls();

// While one lives the program moves the view itself (a command, a click that
// turns a page, the scroll-end tick following the view): the scroll bar's
// following it is a jump, never a step of the bar to be turned into a page
// or a line, however often the move sets the bar.
class ProgramMove {
  public:
    ProgramMove() : was_(ReaderControls().ProgramMoving) { ReaderControls().ProgramMoving = true; }
    ~ProgramMove() { ReaderControls().ProgramMoving = was_; }
    ProgramMove(const ProgramMove&) = delete;
    ProgramMove& operator=(const ProgramMove&) = delete;

  private:
    bool was_;
};

// What the handlers call of the reading view's other share and of the
// window; an empty entry does nothing.
struct ReaderControlHooks {
    std::function<void(bool, bool)> RememberReadingPosition;
    std::function<void()> StartTempBookmarkTimer;
    // Lets other window events run for that long.
    std::function<void(int ms)> WaitWithMessagePump;
    std::function<void(double share)> KeepBookPosition;  // the recent list's
};
ReaderControlHooks& ControlHooks();

inline constexpr int ScrollTimerMs = 10, ChangeScrollHeightMs = 200, BookScreenMs = 50;
inline constexpr int RecordWaitMs = 50;

// The bar's value changed (by the person or by the program's own update).
void ScrollBarChanged(int value);
// The thumb is dragged to value.
void ScrollBarThumbDragged(int value);
// The book view scrolled; the scroll timer is to run.
void BookViewScrolled();
// A tick of the scroll timer; false when the timer switches itself off.
bool ScrollEndTick(bool leftButtonDown);

}  // namespace readview
