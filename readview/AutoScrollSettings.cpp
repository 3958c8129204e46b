/*
 * Ties each scroll unit to its stored speed, default and arrow step, and turns the text of the
 * speed box into stored speeds. The lookups pass the unit through CorrectScrollUnit, so an unknown
 * name acts as "lines". The speeds themselves live in core::Settings(), and placing the window is
 * plain arithmetic apart from them.
 */
#include "readview/AutoScrollSettings.h"

#include <charconv>

#include "core/SettingsStore.h"
#include "core/StringHelpers.h"

namespace readview {

namespace {
constexpr int CornerInset = 5, AboveClock = 2;
}  // namespace

std::string CorrectScrollUnit(const std::string& unit) {
    return unit == "pixels" || unit == "lines" || unit == "symbols" ? unit : "lines";
}

// The reference points into the settings: assigning to it changes the stored speed.
float& SpeedOfUnit(const std::string& unit) {
    core::SettingsState& s = core::Settings();
    const std::string u = CorrectScrollUnit(unit);
    return u == "pixels"    ? s.AutoScrollSpeedPixels
           : u == "symbols" ? s.AutoScrollSpeedSymbols
                            : s.AutoScrollSpeedLines;
}

float DefaultSpeedOfUnit(const std::string& unit) {
    const std::string u = CorrectScrollUnit(unit);
    return u == "pixels" ? 10.0f : u == "symbols" ? 20.0f : 0.3f;
}

float SpeedStepOfUnit(const std::string& unit) {
    const std::string u = CorrectScrollUnit(unit);
    return u == "pixels" ? 0.5f : u == "symbols" ? 5.0f : 0.1f;
}

std::string SpeedText(float speed) {
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, speed);
    // to_chars writes no terminating zero, so the string is cut at r.ptr.
    return std::string(text, r.ptr);
}

// The box is read as a double, the step added, and the sum kept as the
// single-precision speed.
bool StepSpeed(std::string& boxText, const std::string& unit, bool up) {
    const double step = SpeedStepOfUnit(unit);
    const double next = core::LeadingNumber(boxText) + (up ? step : -step);
    const float speed = static_cast<float>(next);
    // Box and stored speed stay untouched here. In "lines", 0.3 steps up to 0.4, while a step down
    // from 0.1 is refused.
    if (speed <= 0) return false;
    boxText = SpeedText(speed);
    SpeedOfUnit(unit) = speed;
    return true;
}

void StoreSpeedOfBox(const std::string& unit, const std::string& boxText) {
    const float speed = static_cast<float>(core::LeadingNumber(boxText));
    // Stricter than GetAutoScrollSpeed, which keeps a negative speed for scrolling back.
    SpeedOfUnit(unit) = speed > 0 ? speed : DefaultSpeedOfUnit(unit);
}

WindowPlace AutoScrollWindowPlace(int mainLeft, int mainTop, int mainHeight, int windowHeight,
                                  bool clockShown, int clockHeight) {
    WindowPlace p{mainLeft + CornerInset, mainTop + mainHeight - windowHeight - CornerInset};
    // With a main window at top 100, 600 high, and a window 200 high, Top is 495; a clock 20 high
    // makes it 477.
    if (clockShown) p.Top = p.Top - clockHeight + AboveClock;
    return p;
}

}  // namespace readview
