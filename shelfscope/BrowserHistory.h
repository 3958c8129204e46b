#pragma once
// The browser's two browsing histories (main view and search pane) and the
// captions of the recent-pages menu. Positions are numbered from 1 and
// position 1 is the most recent page; element 0 of both arrays is never used.
#include <string>
#include <vector>

namespace shelfscope {

struct BrowsingHistory {
    // One empty entry: elements 0 and 1, both empty.
    std::vector<std::string> titles = std::vector<std::string>(2);
    std::vector<std::string> urls = std::vector<std::string>(2);

    int HighestIndex() const { return static_cast<int>(titles.size()) - 1; }
    bool IsEmpty() const { return HighestIndex() == 1 && urls[1].empty(); }
};

// A page already listed (same URL, exact case) moves to the front and keeps
// its first title; a new page goes in front of all others.
void AddHistoryEntry(BrowsingHistory& history, const std::string& title, const std::string& url);
// Moves the element at index to position 1; the ones before it move back.
void MoveHistoryEntryToFront(std::vector<std::string>& array, int index);
// The text, or its first 40 characters and "..." when it is longer.
std::string ShortenForMenu(const std::string& text);

inline constexpr int MenuEntryLimit = 20;

struct HistoryMenu {
    // Empty: the menu shows the disabled item "Empty".
    std::vector<std::string> captions;
    bool firstChecked = false;
};

// Drops the entries whose URL has 10 characters or fewer (when any entry is
// longer), then gives the captions of at most the first 20. The first item
// is checked unless nothing has been visited in that view in this run.
HistoryMenu BuildHistoryMenu(BrowsingHistory& history, bool startPage);

}  // namespace shelfscope
