#include "shelfscope/DownloaderColumns.h"

namespace shelfscope {

ColumnClickResult ColumnClick(const std::array<int, ColumnCount>& widths,
                              const std::string& clickedTitle) {
    int clicked = 0;
    for (int i = 0; i < ColumnCount; ++i) {
        if (clickedTitle == ColumnTitles[static_cast<size_t>(i)]) {
            clicked = i;
            break;
        }
    }
    if (widths[static_cast<size_t>(clicked)] * 10 >= ListWidth * 8) {
        return {ColumnWidths, "click on column header to see full text"};
    }
    ColumnClickResult r{{}, "click on column header to see all columns"};
    r.widths.fill(0);
    r.widths[static_cast<size_t>(clicked)] = ListWidth;
    return r;
}

}  // namespace shelfscope
