#pragma once
// What the settings window shows and takes: fields 1 to 22 of the settings as
// the window's controls hold them (texts and check states), the live settings
// shown in them, and the controls' values taken back.
#include <string>
#include <vector>

#include "kyr/KyrState.h"

namespace kyr {

struct SettingsControls {
    std::string InputEncoding, OutputEncoding, OutputStyle;
    std::string FontName, FontSize, FontWeight, TextAlign, LeftMargin, RightMargin;
    std::string ForeColor, BackColor, NodeShift, TagColor, AttrNameColor, AttrValColor;
    std::string TagFontWeight;
    bool NamespaceErrorWarning = false, TagHighlighting = false, PreviewOnChange = false;
    bool Sounds = false, ShowNbsp = false, CommandLineInfo = false;
};

// The choices of the window's lists.
const std::vector<std::string>& InputEncodingChoices();
const std::vector<std::string>& ViewFontChoices();
const std::vector<std::string>& FontSizeChoices();
const std::vector<std::string>& MarginChoices();
const std::vector<std::string>& NodeShiftChoices();

SettingsControls ControlsOfSettings(const KyrSettings& s);
// Stores the controls' values into the live settings: an output encoding or
// style not in its list becomes the default; a node shift that is no 16-bit
// number leaves NodeShift as it was.
void TakeSettingsFromControls(const SettingsControls& c);
// Fields 1 to 23 back to their defaults (the validation mode included).
void SetDefaultSettings();

}  // namespace kyr
