#pragma once
// The Palm window's boxes as the settings record keeps them: what opening
// shows and what closing stores, and "clean palm dir".
#include <string>

namespace palmlit {

// The option boxes' values as the window shows them.
struct PalmWindowValues {
    std::string FileType, Device;
    std::string ParIndentText;
    bool LatinFileName = true;
    bool AuthorInBookName = true;
    bool RemoveEmptyLines = false;
    bool UseLongDashes = false;
    bool KeepPictureSize = true;
    bool Hyphenate = false;
    bool CSpotRun = false;
    std::string MarginsText, WidthText;
    std::string SelectedFontFile;  // "" when no font is selected
};

// The values of the settings; the stored indent is held within 0..6 first,
// and a device the file type does not offer becomes "Kavo Trov".
PalmWindowValues LoadPalmWindowValues();
// Stores the values: an indent that is no number keeps the setting, margins
// and width that are none store 0; the font only with "hyphenate".
void StorePalmWindowValues(const PalmWindowValues& values);

// Deletes the program's own Palm folder (not the chosen output folder).
void CleanPalmDir();

}  // namespace palmlit
