#pragma once
// Tomeaudit's program-wide values: what the start-up reads from the platform,
// the user's settings kept in Tomeaudit.ini, and the state of a running
// search. The settings file holds one fixed-layout binary record.
#include <cstdint>
#include <string>
#include <vector>

namespace tomeaudit {

inline constexpr const char* SettingsFileName = "Tomeaudit.ini";
// "rtf" in place of the misspelt "rft" of old lists, so that rtf books are
// found; lists the user saved stay as they are.
inline constexpr const char* DefaultBookExtensions = "txt;doc;rtf;html0;fb2;lit;rb;htm;html;shtml";
inline constexpr int ColumnCount = 9;

struct TomeauditState {
    // Filled by InitGlobals; constant after start-up.
    std::string LineBreak;
    float TwipsPerPixelX = 15;
    float TwipsPerPixelY = 15;
    float VScrollWidth = 0;
    float CaptionAndFramesHeight = 0;
    float MinFormWidth = 6000;
    float MinFormHeight = 4000;

    // The user's settings.
    float FormLeft = 0;
    float FormTop = 0;
    float FormWidth = 6000;
    float FormHeight = 4000;
    int16_t AutoStartSearch = 1;
    std::string BookExtensions = DefaultBookExtensions;
    int16_t LibraryFolderCount = 0;
    int16_t SortColumnIndex = -1;
    int16_t SortAscending = 0;
    // Indices 0 to LibraryFolderCount; entry 0 is never used.
    std::vector<std::string> LibraryFolders{""};
    std::vector<bool> LibraryFolderUsed{false};

    // A running search.
    std::string FoundPath;
    bool StopSearchRequested = false;
    std::vector<std::string> ColumnNames;
    std::vector<std::string> ColumnWidths;
    bool ListHooked = false;
};

TomeauditState& Tome();
void ResetTome();

// The settings file beside the program.
std::string SettingsPath();

void InitGlobals();
// Every user setting back to its default.
void SetDefaultSettings();

// The search window's frame when it closes, in twips.
struct WindowPlacement {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool Maximised = false;
};

// The stored record of the current settings with the given frame and
// "ascending" box.
std::string EncodeSettings(const WindowPlacement& frame, int16_t sortAscending);
// Takes the settings over from a stored record; false (and nothing changed)
// when the record is damaged.
bool DecodeSettings(const std::string& bytes);

// Defaults, then the file when there is one; a damaged file gives the
// message, the defaults and no file.
void LoadSettings();
void SaveSettings(const WindowPlacement& frame, int16_t sortAscending);

}  // namespace tomeaudit
