/*
 * Works out the next column widths from the current ones and a clicked header title, as plain
 * calculation without state.
 */
#include "shelfscope/DownloaderColumns.h"

namespace shelfscope {

int WidthOfList(const ColumnWidthList& widths) {
    int sum = 0;
    for (int w : widths) sum += w;
    return sum;
}

ColumnClickResult ColumnClick(const ColumnWidthList& widths, const std::string& clickedTitle,
                              const ColumnWidthList& defaults) {
    const int listWidth = WidthOfList(defaults);
    int clicked = 0;
    for (int i = 0; i < ColumnCount; ++i) {
        if (clickedTitle == ColumnTitles[static_cast<size_t>(i)]) {
            clicked = i;
            break;
        }
    }
    // With the default widths the list is 8300 wide and the limit 6640, so a column widened to
    // 8300 restores the defaults when clicked again.
    if (widths[static_cast<size_t>(clicked)] * 10 >= listWidth * 8) {
        return {defaults, "click on column header to see full text"};
    }
    ColumnClickResult r{{}, "click on column header to see all columns"};
    r.widths.fill(0);
    r.widths[static_cast<size_t>(clicked)] = listWidth;
    return r;
}

}  // namespace shelfscope
