#pragma once
// The Kavo Reader export window's controls as data: every option and style
// of the reader records has a control, named as the window names it
// ("MarLeftT", "ParFontSizeL"); records go to the controls and come back
// through checks that put the default back where a value fails.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace reader2 {

// What the records see of one control: a list's or a box's text, a list's
// entries, a check box's tick, and whether it can be used.
struct ControlModel {
    std::string Text = {};
    std::vector<std::string> Entries = {};
    int16_t Ticked = 0;
    bool Enabled = true;
};

using ReaderControls = std::map<std::string, ControlModel>;

// Every control of the window with the entries its lists are designed with
// (the lists filled at each show stay empty until SetCurrentParametersR).
ReaderControls MakeReaderControls();

// The record element's prefix of the control names ("Par", "bAut" ...).
const char* ElementPrefix(int element);
// The style list of an element's attribute ("ParFontSizeL").
std::string StyleControlName(int element, int attribute);

// The text, if it is one of the entries; else the default, also shown.
void ReadListChoice(std::string& field, ControlModel& list, const std::string& defaultValue);
// The trimmed text, if the number it starts with lies within the bounds (a
// number beyond 16 bits never does); else the default, also shown.
void ReadNumberChoice(std::string& field, ControlModel& control, const std::string& defaultValue,
                      int16_t minimum, int16_t maximum);

// Controls to both records; with `registerFonts` the chosen fonts are
// written to the work folder and registered for the book.
void GetCurrentParametersR(ReaderControls& controls, bool registerFonts);
void GetCurrentParametersR_Table(ReaderControls& controls, bool registerFonts);
// Both records to the controls (the genre list and the font lists are the
// window's); the lists filled at load are filled here.
void SetCurrentParametersR(ReaderControls& controls);
void SetCurrentParametersR_Table(ReaderControls& controls);
// Header and footer boxes only in portrait; the footer box only with page breaks.
void SetHeaderFooterEnabled(ReaderControls& controls);
// Every font size one point up (to 36) or down (to 7).
void ChangeFontSizes(ReaderControls& controls, bool up);
// The width of one character of the element's font, in pixels, as the long
// titles are broken by.
float TitleCharWidth(int element);

}  // namespace reader2
