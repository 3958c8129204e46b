/*
 * Steps through character codes and measures each one later, on a timer tick, with the state held
 * apart from any window. ShowSymbol picks the code and arms a capture; the next CaptureTick
 * measures it and sets Measured. SaveViewerWidthTable polls that flag, so CaptureTick has to run
 * during its wait passes.
 */
#include "hyphen/SymbolViewer.h"

#include <cmath>

#include "core/Paths.h"

namespace hyphen {

bool ReadTruthValue(const std::string& text, bool& value) {
    if (core::EqualsNoCase(text, "true") || core::EqualsNoCase(text, "false")) {
        value = core::EqualsNoCase(text, "true");
        return true;
    }
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // "1x" fails because parsing stops at the x; "inf" and "nan" parse in full but are not finite.
    if (text.empty() || end == text.c_str() || *end != '\0' || !std::isfinite(number)) return false;
    value = number != 0;
    return true;
}

std::array<BorderLine, 4> SymbolBorderLines(double left, double top, int32_t w, int32_t h, double p,
                                            double q) {
    // With left 10, p 1 and w 8 the edges fall at 9 and 19.
    const double x1 = left - p, x2 = left + p + w * p;
    const double y1 = top - q, y2 = top + q + h * q;
    return {{{x1, y1, x2, y1}, {x1, y2, x2, y2}, {x1, y1, x1, y2}, {x2, y1, x2, y2 + q}}};
}

void SymbolViewer::ShowSymbol(const std::string& direction, bool keepPosition, bool advance) {
    // Cleared first, or the save loop would take the previous code's width for this one.
    Measured = false;
    CurrentCode = StepCode(CurrentCode, direction, keepPosition, advance);
    captureArmed_ = true;
}

void SymbolViewer::CaptureTick(const std::function<int32_t(int32_t code)>& measure) {
    if (!captureArmed_) return;
    captureArmed_ = false;
    // Without a callback the width is 0 but still counts as measured, so a waiting save can go on.
    MeasuredWidth = measure ? measure(CurrentCode) : 0;
    Measured = true;
}

void SymbolViewer::StartScan() {
    Scanning = true;
    ScanIntervalMs = FirstScanIntervalMs;
}

void SymbolViewer::StopScan() {
    Scanning = false;
}

void SymbolViewer::ScanTick(const std::string& delayText, const std::string& direction) {
    ScanIntervalMs = ScanDelayMs(delayText);
    ShowSymbol(direction, false, false);
}

ViewerTableResult SaveViewerWidthTable(SymbolViewer& viewer, const std::string& folder,
                                       const ExtentWidthOf& extentWidth,
                                       const WaitPassOf& waitPass) {
    ViewerTableResult result;
    // Zeroed here, so codes 0 to 31 keep width 0.
    RenderedWidthTable widths{};
    for (int32_t code = 32; code <= 127; ++code)
        widths[static_cast<size_t>(code)] = extentWidth ? extentWidth(code) : 0;
    for (int32_t code = 128; code <= 255; ++code) {
        viewer.CurrentCode = code;
        viewer.ShowSymbol("", true, false);
        while (!viewer.Measured) {
            if (!waitPass || !waitPass()) {
                result.Cancelled = true;
                return result;
            }
        }
        widths[static_cast<size_t>(code)] = viewer.MeasuredWidth;
    }
    result.Written = SaveWidthTableFiles(folder, widths, result.Error);
    return result;
}

}  // namespace hyphen
