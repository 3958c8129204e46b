#pragma once
// Kyr's fixed definitions and its settings file Kyr.ini: one record of
// strings (16-bit length and bytes), 16-bit integers and 4-byte numbers,
// all little-endian, with no padding.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kyr/KyrState.h"

namespace kyr {

inline constexpr const char* SettingsFileName = "Kyr.ini";
// The record's length with every string empty.
inline constexpr size_t EmptyRecordSize = 72;

// The record's bytes, and the record read back from bytes (nothing when the
// bytes end before the last field).
std::string EncodeSettingsRecord(const KyrSettings& settings);
std::optional<KyrSettings> DecodeSettingsRecord(const std::string& bytes);

// Every value set once at start-up, for the program folder (a program
// path); creates the folders that must exist and loads the in-line tags.
void InitKyrDefinitions(const std::string& programFolder);
void LoadInLineTags();

// The settings' defaults (they depend on the folders of InitKyrDefinitions).
KyrSettings DefaultKyrSettings();
// Defaults, then the settings file over them unless skipRead. An unreadable
// file is reported, deleted, and the defaults stand.
void RestoreKyrSettings(bool skipRead);

// The main window's place in twips and whether it is maximised.
struct KyrWindowPlace {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool Maximised = false;
};
// Writes the settings with the window's place; false when the file could not
// be written (the old one is then kept).
bool SaveKyrSettings(const KyrWindowPlace& window);

// The value when it is one of the list's (exact compare), else the default.
void EnsureValueInList(const std::vector<std::string>& list, std::string& value,
                       const std::string& defaultValue);

}  // namespace kyr
