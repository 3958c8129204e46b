#pragma once
// The view state of the TTF Font Viewer and its timers as logic: the code
// shown, the deferred measurement that the capture timer completes, the auto
// scan and the width-table save that waits for each measurement. The window
// drives the ticks from its timers; tests drive them by hand.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "hyphen/RenderedWidth.h"

namespace hyphen {

inline constexpr int32_t CaptureDelayMs = 50;
inline constexpr int32_t FirstScanIntervalMs = 100;

// A true or false in any letter case, or a number (non-zero is true); false
// and the value left alone for any other text.
bool ReadTruthValue(const std::string& text, bool& value);

struct BorderLine {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
// The dashed box one pixel (p by q) outside the w x h cell at (left, top):
// top, bottom, left and right edges; the right edge ends one pixel lower.
std::array<BorderLine, 4> SymbolBorderLines(double left, double top, int32_t w, int32_t h, double p,
                                            double q);

class SymbolViewer {
  public:
    int32_t CurrentCode = 128;
    bool Measured = false;
    int32_t MeasuredWidth = 0;
    bool Scanning = false;
    int32_t ScanIntervalMs = FirstScanIntervalMs;

    // Moves the code as the arguments say and arms the capture.
    void ShowSymbol(const std::string& direction, bool keepPosition, bool advance);
    bool CaptureArmed() const { return captureArmed_; }
    // The capture timer's tick: one measurement of the code shown (several
    // ShowSymbol calls before a tick lead to one capture).
    void CaptureTick(const std::function<int32_t(int32_t code)>& measure);
    void StartScan();
    void StopScan();
    // The scan timer's tick: the interval from the delay box, one step.
    void ScanTick(const std::string& delayText, const std::string& direction);

  private:
    bool captureArmed_ = false;
};

// The desktop text extent of a one-byte code (32-127).
using ExtentWidthOf = std::function<int32_t(int32_t code)>;  // an argument, not a hook
// One pass of the window's events while a measurement is awaited; false when
// the window is closing.
using WaitPassOf = std::function<bool()>;  // an argument, not a hook
struct ViewerTableResult {
    bool Written = false;
    bool Cancelled = false;
    std::string Error = {};
};
// Measures 128-255 one by one through the viewer's captures and writes the
// table and its listing; a close during the wait writes nothing.
// `folder` is a program path.
ViewerTableResult SaveViewerWidthTable(SymbolViewer& viewer, const std::string& folder,
                                       const ExtentWidthOf& extentWidth,
                                       const WaitPassOf& waitPass);

}  // namespace hyphen
