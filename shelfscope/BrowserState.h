#pragma once
// The browser's program-wide values: what the start-up sets, the settings
// record kept in "Shelfscope.ini" and the flags both views and the list
// windows read. The help language is core's interface language; the record
// only keeps it between runs.
#include <cstdint>
#include <string>
#include <vector>

#include "shelfscope/BrowserHistory.h"

namespace shelfscope {

struct WindowPlace {
    float width = 0, height = 0, left = 0, top = 0;  // twips
};

struct BrowserSettingsRecord {
    WindowPlace window;
    float searchPaneWidth = 0;  // twips
    int16_t helpInRussian = 0;  // -1 or 0
    BrowsingHistory mainHistory;
    BrowsingHistory searchHistory;
};

struct BrowserState {
    float twipsPerPixelX = 15, twipsPerPixelY = 15;
    BrowserSettingsRecord settings;
    std::string startAddress;
    bool mainRequested = false;
    bool searchRequested = false;
    bool mainStartPage = true;
    bool searchStartPage = true;
    // The row of the libraries window opened last; -1 for none.
    int selectedLibraryRow = -1;

    std::string RecordPath() const;
    std::string StartPagePath() const;
};

// The program-wide state (one per run).
BrowserState& Browser();
// Back to the start-up values (the tests' fresh run).
void ResetBrowser(float twipsPerPixelX = 15, float twipsPerPixelY = 15);

// The defaults of a first start: 730 x 530 pixels at 1 pixel from the
// corner, a 330-pixel search pane, English help, empty histories.
BrowserSettingsRecord DefaultBrowserSettings(float twipsPerPixelX, float twipsPerPixelY);

inline constexpr int SavedHistoryEntries = 20;

// The record's bytes; each history keeps its 20 most recent entries.
std::string EncodeBrowserSettings(const BrowserSettingsRecord& record);
// False (and the record untouched) for a record that is short, damaged or
// holds a history pair of unequal lengths.
bool DecodeBrowserSettings(const std::string& bytes, BrowserSettingsRecord& record);

// Defaults, then the file when it reads whole; then the search pane is kept
// narrower than the window.
void RestoreBrowserSettings();
// Writes the record with the window's place and the program-wide values.
bool SaveBrowserSettings(const WindowPlace& window);

// The address the main view opens first: the arguments joined by single
// blanks when they begin with "http://", "ftp://" or "file://" (exact case),
// else the start page. Sets the main requested flag when it is the former.
std::string CommandLineAddress(const std::vector<std::string>& arguments);

}  // namespace shelfscope
