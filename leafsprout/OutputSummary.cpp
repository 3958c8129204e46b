/*
 * Works out which crop box applies to which page and carries out the changes made from the
 * summary. ComputeSummary reads the box store afresh on each call, so its lists follow the
 * removals below it. The removals change the store first and then redraw through GoToPage, which
 * lets ShowPage choose the box that the page takes now.
 */
#include "leafsprout/OutputSummary.h"

#include "leafsprout/CropBoxes.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/LeafsproutState.h"
#include "leafsprout/PageDisplay.h"
#include "leafsprout/WindowPorts.h"

namespace leafsprout {

SummaryLists ComputeSummary() {
    SummaryLists s;
    const BoxStore& b = Leaf().Boxes;
    s.OddSet = b.OddBox.IsSet();
    s.EvenSet = b.EvenBox.IsSet();
    // Entry 0 belongs to no page, so a store of size 1 yields no excluded pages.
    for (int p = 1; p < static_cast<int>(b.ExcludedPages.size()); ++p)
        if (b.ExcludedPages[p]) s.Excluded.push_back(p);
    // Exclusion beats a particular box, which beats the odd and even boxes. With four pages, the
    // odd box set, a box on page 3 and page 4 excluded, Particular is {3}, Excluded {4} and
    // Regular {2}; page 1 is in no list, and OddSet stands for it.
    for (int p = 1; p <= Leaf().View.PageCount; ++p) {
        if (IsPageExcluded(p)) continue;
        if (HasParticularBox(p)) {
            s.Particular.push_back(p);
            continue;
        }
        const bool odd = IsOddNumber(p);
        if ((odd && s.OddSet) || (!odd && s.EvenSet)) continue;
        s.Regular.push_back(p);
    }
    return s;
}

void GoToPage(int page) {
    ViewState& v = Leaf().View;
    ShowPageFlags flags;
    // The view's own fields are passed by reference, so ShowPage may replace them with the zoom
    // and offset of the page's stored box.
    ShowPage(page, v.CurrentZoom, v.CurrentVerticalOffset, flags);
}

bool RemoveExcludedPage(int page) {
    auto& excluded = Leaf().Boxes.ExcludedPages;
    if (page > 0 && page < static_cast<int>(excluded.size())) excluded[page] = false;
    if (page == Leaf().View.CurrentPageIndex + 1) GoToPage(page);
    const bool empty = ComputeSummary().Excluded.empty();
    if (empty) EnableTools("ClearAllExcludedB", false);
    return empty;
}

void RemoveParticularBox(int page, bool lastEntry) {
    auto& boxes = Leaf().Boxes.ParticularBoxes;
    // A negative width makes IsSet false. The entry itself stays, because erasing it would shift
    // the boxes of later pages.
    if (page > 0 && page < static_cast<int>(boxes.size())) boxes[page].Width = -1;
    if (lastEntry) {
        // Size 1 is the sign for no particular boxes, which FirstBoxPage tests.
        boxes.assign(1, CropBox{});
        EnableTools("UnSetBoxForChosenB", false);
    }
    GoToPage(Leaf().View.CurrentPageIndex + 1);
}

int FirstBoxPage(bool odd) {
    const bool anyParticular = Leaf().Boxes.ParticularBoxes.size() > 1;
    // Steps through one parity: 1, 3, 5 or 2, 4, 6. If page 1 is excluded and page 3 has its own
    // box, the odd search gives 5.
    for (int p = odd ? 1 : 2; p <= Leaf().View.PageCount; p += 2) {
        if (IsPageExcluded(p)) continue;
        if (!anyParticular || !HasParticularBox(p)) return p;
    }
    return 0;
}

}  // namespace leafsprout
