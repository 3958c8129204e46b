/*
 * Moves the Hiebook options between the window's boxes, the shared settings and the options of one
 * run, and builds the output path. ShowHiebookOptions fills the boxes from clamped settings,
 * ReadHiebookOptions parses them back, and HiebookOptionsFromSettings copies the result for the
 * run. The settings are the one state they share, so edited boxes must be read before a run's
 * options are taken.
 */
#include "devwriters/HiebookOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "textlib/Transliteration.h"

namespace devwriters {
namespace {

constexpr int MaxSpacing = 500;
constexpr int MaxMargin = 50;

int Clamp(int value, int high) {
    return std::clamp(value, 0, high);
}

// One spacing or margin box read into its setting.
void ReadBox(std::string& box, core::SettingsInt& setting, int high) {
    // The "0" goes back into the caller's box, so the window can show it. A number out of range is
    // clamped in the setting alone: "700" in a spacing box stores 500 and the box keeps its text.
    if (box.empty()) box = "0";
    int value = 0;
    if (ReadWholeNumber(box, value)) setting = static_cast<core::SettingsInt>(Clamp(value, high));
}

}  // namespace

// "1 0" gives 10 and "2,5" gives 3. On false, `value` is left untouched.
bool ReadWholeNumber(const std::string& text, int& value) {
    std::string digits;
    for (char c : text) {
        if (c == ' ') continue;
        digits += c == ',' ? '.' : c;
    }
    if (digits.empty()) return false;
    char* end = nullptr;
    const double number = std::strtod(digits.c_str(), &end);
    // The whole text must be used up, so "12pt" fails, as do infinity and NaN.
    if (end != digits.c_str() + digits.size() || !std::isfinite(number)) return false;
    // Clamping to a million either way keeps the rounded number within int before the cast.
    value = static_cast<int>(std::lround(std::clamp(number, -1e6, 1e6)));
    return true;
}

HiebookBoxes ShowHiebookOptions() {
    core::SettingsState& s = core::Settings();
    s.ParIndent = static_cast<core::SettingsInt>(Clamp(s.ParIndent, core::MaxParagraphIndent));
    s.HiebookParSpace = static_cast<core::SettingsInt>(Clamp(s.HiebookParSpace, MaxSpacing));
    s.HiebookLineSpace = static_cast<core::SettingsInt>(Clamp(s.HiebookLineSpace, MaxSpacing));
    s.HiebookLeftMargin = static_cast<core::SettingsInt>(Clamp(s.HiebookLeftMargin, MaxMargin));
    s.HiebookRightMargin = static_cast<core::SettingsInt>(Clamp(s.HiebookRightMargin, MaxMargin));
    HiebookBoxes b;
    b.ParInd = std::to_string(s.ParIndent);
    b.ParSpace = std::to_string(s.HiebookParSpace);
    b.LineSpace = std::to_string(s.HiebookLineSpace);
    b.LeftMargin = std::to_string(s.HiebookLeftMargin);
    b.RightMargin = std::to_string(s.HiebookRightMargin);
    // Paragraph spacing stands in for empty lines.
    if (s.HiebookParSpace >= 1) s.RemoveEmptyLines = 1;
    b.NoEmpty = s.RemoveEmptyLines != 0;
    b.RemovePic = s.HiebookRemovePictures != 0;
    b.Unicode = s.HiebookUnicode != 0;
    return b;
}

void ReadHiebookOptions(HiebookBoxes& boxes) {
    core::SettingsState& s = core::Settings();
    // These presets are what a box with unreadable text falls back to; the margins have none and
    // keep their old values.
    s.ParIndent = 2;
    s.HiebookParSpace = 0;
    s.HiebookLineSpace = 0;
    s.RemoveEmptyLines = 0;
    int indent = 0;
    if (ReadWholeNumber(boxes.ParInd, indent))
        s.ParIndent = static_cast<core::SettingsInt>(Clamp(indent, core::MaxParagraphIndent));
    ReadBox(boxes.ParSpace, s.HiebookParSpace, MaxSpacing);
    ReadBox(boxes.LineSpace, s.HiebookLineSpace, MaxSpacing);
    ReadBox(boxes.LeftMargin, s.HiebookLeftMargin, MaxMargin);
    ReadBox(boxes.RightMargin, s.HiebookRightMargin, MaxMargin);
    // Runs after the spacing box is read, because a spacing above 0 forces the empty lines out and
    // ticks the caller's box too.
    if (s.HiebookParSpace > 0) boxes.NoEmpty = true;
    s.RemoveEmptyLines = boxes.NoEmpty ? 1 : 0;
    s.HiebookRemovePictures = boxes.RemovePic ? 1 : 0;
    s.HiebookUnicode = boxes.Unicode ? 1 : 0;
}

HiebookOptions HiebookOptionsFromSettings() {
    const core::SettingsState& s = core::Settings();
    HiebookOptions o;
    // The indent is clamped again here; the spacings and margins are taken as the settings hold
    // them.
    o.ParIndent = Clamp(s.ParIndent, core::MaxParagraphIndent);
    o.ParSpace = s.HiebookParSpace;
    o.LineSpace = s.HiebookLineSpace;
    o.LeftMargin = s.HiebookLeftMargin;
    o.RightMargin = s.HiebookRightMargin;
    o.RemoveEmptyLines = s.RemoveEmptyLines != 0;
    o.RemovePictures = s.HiebookRemovePictures != 0;
    o.Unicode = s.HiebookUnicode != 0;
    return o;
}

std::string MakeKmlFileName(std::string& titleBox, bool latin) {
    if (titleBox.empty()) titleBox = "untitled";
    // A title of blanks alone stays in the box, but the file name still becomes "untitled".
    std::string name = core::TrimBlanks(titleBox);
    if (name.empty()) name = "untitled";
    int32_t maxLength = 100;
    name = core::MakeValidFileName(name, false, maxLength);
    if (latin) name = textlib::TransliterateCyrillic(name);
    return core::JoinPath(core::Settings().HiebookOutputFolder, name + ".kml");
}

}  // namespace devwriters
