#pragma once
// Formshifter.ini: one binary record, little-endian, without gaps: four
// floats (window placement in twips), three folders, the help flag, the
// pane's font name, size and character set. Texts are a 16-bit length and
// their bytes.
#include <string>

#include "formshifter/ShifterState.h"

namespace formshifter {

std::string EncodeSettings(const ShifterSettings& settings);
// The record's fields in order; a record that ends early leaves the fields
// it lacks at their defaults.
ShifterSettings DecodeSettings(const std::string& record);

// "Formshifter.ini" in the program folder.
std::string SettingsFilePath();
// The defaults, then the file's record when there is one, into the state.
void ReadSettingsRecord();
// The state's settings written anew; false when the file could not be.
bool WriteSettingsRecord();

}  // namespace formshifter
