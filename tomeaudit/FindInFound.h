#pragma once
// "find in found": the next match of a text in one column of the result
// list, row after row from the row last found or clicked, and the settings
// window's hand-over of its folder list and extensions.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tomeaudit/ResultList.h"

namespace tomeaudit {

struct FindInFoundState {
    int32_t FoundRow = 0;
    std::string FindCaption = "find";
    int32_t FoundPos = 0;
};

enum class FindOutcome { Found, TableEmpty, FindTextEmpty, NotFound };

struct FindInFoundResult {
    FindOutcome Outcome = FindOutcome::NotFound;
    // The row the search started from, and on a match the cell's column
    // (0-based: 0 is the row's own text), its text and the match's length in
    // the cell's bytes (its position is the state's).
    int32_t EntryRow = 0;
    int32_t Column = -1;
    std::string CellText;
    int32_t MatchLength = 0;
};

// The messages of the failed outcomes ("" for the others).
std::string FindInFoundMessage(FindOutcome outcome);
// The column of a column key, counted from 0; -1 for no key.
int32_t ColumnOfKey(const std::string& key);

// One press of the find-in-found button. `currentItem` is the row last clicked
// or found (0 for none); the state moves to the match ("next") or back to
// "find".
FindInFoundResult FindNextInFound(const ResultRows& rows, FindInFoundState& state,
                                  int32_t currentItem, const std::string& columnKey,
                                  const std::string& find, bool matchCase, bool wholeWord);

// The settings window's controls taken over: the extension text (trimmed, in
// lower case) and the folders with their check marks, in list order. Returns
// the folders offered for searching.
std::vector<std::string> TakeOverSettings(const std::string& extensions,
                                          const std::vector<std::pair<std::string, bool>>& folders);
// The text of the folder box: the folders joined by "; ".
std::string SearchInText(const std::vector<std::string>& folders);

}  // namespace tomeaudit
