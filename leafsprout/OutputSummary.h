#pragma once
// The output summary: which pages take the regular box, which have a box of
// their own, which are left out, and whether odd and even boxes are set.
#include <vector>

namespace leafsprout {

struct SummaryLists {
    std::vector<int> Regular, Particular, Excluded;
    bool OddSet = false, EvenSet = false;
    bool operator==(const SummaryLists&) const = default;
};
SummaryLists ComputeSummary();

// Shows a page at the current zoom and offset.
void GoToPage(int page);
// Takes a page off the excluded list (showing it again when it is on
// display); true when the list is now empty.
bool RemoveExcludedPage(int page);
// Drops a page's own box; the last one gone empties the store and disables
// its "clear all". remaining: entries left in the window's list.
void RemoveParticularBox(int page, bool lastEntry);
// The first page the odd ("odd") or even box applies to; 0 when none.
int FirstBoxPage(bool odd);

}  // namespace leafsprout
