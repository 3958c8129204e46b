/*
 * Records reading places as shares of the document height and scrolls back to them on request.
 * Index counts from 1, so the current place is Entries[Index - 1], and each way of storing leaves
 * Index on the new entry. Both public functions read the body's height afresh before turning a
 * share into pixels or back.
 */
#include "readview/PositionHistory.h"

#include <cmath>

#include "core/MsgBox.h"
#include "platform/html/Dom.h"
#include "platform/html/Layout.h"
#include "readview/LinePaging.h"
#include "readview/PageScroll.h"
#include "readview/ReaderControls.h"
#include "readview/ReadingViewState.h"

namespace readview {

namespace {

// A full history drops its oldest entry while the place is in its later
// half, else its last one.
void StoreInFullHistory(PositionHistoryState& h, double p) {
    std::vector<double>& e = h.Entries;
    // At Index 30 of 40 the erase moves the current entry to offset 28 and the new one goes in at
    // 29, so Index stays 30. At Index 10 the new one goes in at offset 10 and Index becomes 11.
    if (h.Index > PositionHistoryMax / 2) {
        e.erase(e.begin());
        e.insert(e.begin() + (h.Index - 1), p);
    } else {
        e.pop_back();
        e.insert(e.begin() + h.Index, p);
        ++h.Index;
    }
}

void RestartHistory(PositionHistoryState& h, double p) {
    ReaderControls().RelayoutAfterScroll = false;
    h.Entries = {p};
    h.Index = 1;
}

void Beep() {
    if (core::IMsgBoxHost* host = core::MsgBoxHost()) host->Beep();
}

}  // namespace

PositionHistoryState& PositionHistory() {
    static PositionHistoryState state;
    return state;
}

void RememberReadingPosition(bool force, bool restart) {
    html::Element* body = BookBody();
    if (!body) return;
    ReadingViewState& v = ReadingView();
    PositionHistoryState& h = PositionHistory();
    // A long book opened at its top starts its history there before the
    // rest of it is laid out.
    html::Document* doc = BookDoc();
    // Share 0 is the top at any height, so the unfinished height is not needed.
    if (restart && doc->Surface().LaidOutInPart(*doc) && body->ScrollTop() == 0)
        return RestartHistory(h, 0);
    v.DocumentHeight = body->ScrollHeight();
    if (v.DocumentHeight <= 0) return;
    const double top = body->ScrollTop();
    const double p = top / v.DocumentHeight;
    if (restart || h.Entries.empty()) return RestartHistory(h, p);
    // At height 10000 with a last share of 0.25, a top of 2500 is not stored again, while 2501 is.
    if (!force && std::fabs(v.DocumentHeight * h.Entries.back() - top) < 1) return;
    if (static_cast<int>(h.Entries.size()) >= PositionHistoryMax) return StoreInFullHistory(h, p);
    // The new place goes right behind the current one and later entries are kept: stored at entry
    // 2 of 3, it becomes entry 3 and the old third becomes the fourth.
    h.Entries.insert(h.Entries.begin() + h.Index, p);
    ++h.Index;
}

void GoToPositionInHistory(const std::string& direction) {
    html::Document* doc = BookDoc();
    PositionHistoryState& h = PositionHistory();
    if (!doc || h.Entries.empty()) return;
    ReadingViewState& v = ReadingView();
    v.DocumentHeight = doc->Body()->ScrollHeight();
    const int count = static_cast<int>(h.Entries.size());
    if (direction == "down") {
        if (h.Index >= count) return Beep();
        ++h.Index;
    } else if (direction == "up") {
        if (h.Index < 2) return Beep();
        --h.Index;
    }
    ReaderControls().PositionHistoryMoving = true;
    // Stays in scope until the return, so it spans the scroll, the alignment and the refresh.
    const ProgramMove jump;
    doc->GetWindow().ScrollTo(0, RoundEven(v.DocumentHeight * h.Entries[h.Index - 1]));
    if (OwnPageScroll()) AlignPageToLine(false, false);
    SetScrollBarRangeAndPosition();
}

}  // namespace readview
