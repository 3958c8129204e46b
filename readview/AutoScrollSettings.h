#pragma once
// The auto-scroll window's settings: the unit ("pixels", "lines" or
// "symbols") and the speed of each, the arrows' steps, and where the window
// stands over the main window.
#include <string>

namespace readview {

// The unit as stored, "lines" when it is none of the three.
std::string CorrectScrollUnit(const std::string& unit);
// The stored speed of a unit, its default and the arrows' step.
float& SpeedOfUnit(const std::string& unit);
float DefaultSpeedOfUnit(const std::string& unit);
float SpeedStepOfUnit(const std::string& unit);
// The shortest text of a speed.
std::string SpeedText(float speed);
// An arrow's step of the speed box; false (a beep) when the speed would
// reach 0 or less, which the scroll timer cannot take.
bool StepSpeed(std::string& boxText, const std::string& unit, bool up);
// The box as the unit's speed; 0, a negative speed or no number is the
// unit's default.
void StoreSpeedOfBox(const std::string& unit, const std::string& boxText);

struct WindowPlace {
    int Left = 0, Top = 0;
};
// 5 pixels inside the main window's lower left corner; above the reader's
// status line while its clock shows.
WindowPlace AutoScrollWindowPlace(int mainLeft, int mainTop, int mainHeight, int windowHeight,
                                  bool clockShown, int clockHeight);

}  // namespace readview
