#pragma once
// The places where reading came to rest in the current book, stepped through
// back and forth like a browser's history. Each is a share of the document
// height, so that it survives a re-layout; every load starts a new history.
#include <string>
#include <vector>

namespace readview {

inline constexpr int PositionHistoryMax = 40;

struct PositionHistoryState {
    std::vector<double> Entries;  // the first is entry 1
    int Index = 0;                // from 1; 0 before the first load
};
PositionHistoryState& PositionHistory();

void RememberReadingPosition(bool force, bool restart);
// "up": the previous place, "down": the next; at an end the beep sounds.
void GoToPositionInHistory(const std::string& direction);

}  // namespace readview
