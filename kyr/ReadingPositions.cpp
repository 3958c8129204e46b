/*
 * Keeps the scroll positions of the view as a browser-like history in the shared editor state.
 * Index counts from 1, so the current place is entry Index - 1.
 */
#include "kyr/ReadingPositions.h"

#include <cstdlib>

#include "core/MiscFunctions.h"
#include "kyr/KyrState.h"

namespace kyr {

void RememberReadingPosition(html::Document& doc, bool add, bool reset) {
    html::Element* body = doc.Body();
    if (!body) return;
    const int top = body->ScrollTop();
    ReadingPositionHistory& h = Kyr().Editor.Positions;
    if (reset || h.Entries.empty()) {
        h.Entries = {top};
        h.Index = 1;
        return;
    }
    // The positions are whole numbers, so a difference below 1 means the same place.
    if (!add && std::abs(h.Entries[static_cast<size_t>(h.Index - 1)] - top) < 1) return;
    // As a browser's history: what lay ahead of the current place goes.
    h.Entries.resize(static_cast<size_t>(h.Index));
    // From 0, 100, 200 with Index 2, a new place 300 gives 0, 100, 300 and Index 3.
    h.Entries.push_back(top);
    if (static_cast<int>(h.Entries.size()) > ReadingPositionsMax)
        h.Entries.erase(h.Entries.begin());
    h.Index = static_cast<int>(h.Entries.size());
}

void GoToPositionInHistory(html::Document& doc, const std::string& direction) {
    ReadingPositionHistory& h = Kyr().Editor.Positions;
    if (!doc.Body() || h.Entries.empty()) return;
    const int count = static_cast<int>(h.Entries.size());
    if (direction == "down") {
        // Index stays between 1 and count, so the lookup below is always in range.
        if (h.Index >= count) return core::Sounds()->Beep();
        ++h.Index;
    } else if (direction == "up") {
        if (h.Index < 2) return core::Sounds()->Beep();
        --h.Index;
    } else {
        return;
    }
    // The scroll this move makes is not a new place.
    h.MovePending = true;
    doc.GetWindow().ScrollTo(0, h.Entries[static_cast<size_t>(h.Index - 1)]);
}

}  // namespace kyr
