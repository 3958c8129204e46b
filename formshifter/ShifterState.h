#pragma once
// Formshifter's program-wide state: the text its converters fill and its pane
// shows (Windows-1251 bytes), the code page found for it and the status-bar
// note. The window reads and shows it; the routines of this folder write it.
#include <functional>
#include <string>

namespace formshifter {

struct ShifterState {
    std::string ConvertedText;
    // "Win1251", "Win1251lat", "Koi8r", "CP866", "iso", "MacCyr", "utf-8" or
    // "utf-16".
    std::string SourceCharset = "Win1251";
    std::string ProgramFolder;
    // Panel 2 of the status bar, as set last.
    std::string Status;
    // Called on every status change, so that a window can repaint it.
    std::function<void(const std::string&)> StatusShown;
};

ShifterState& Shifter();
void ResetShifter();
void ShowStatus(const std::string& text);

}  // namespace formshifter
