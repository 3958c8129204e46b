#pragma once
// The download list's eleven columns (widths in twips; width 0 hides one)
// and what a click on a column header does to them.
#include <array>
#include <string>

namespace shelfscope {

inline constexpr int ColumnCount = 11;
inline constexpr std::array<const char*, ColumnCount> ColumnTitles = {
    "file name", "status",    "file location",  "progress",       "file size", "start time",
    "saved as",  "array ind", "connection ind", "bytes recieved", "tmp file"};
inline constexpr std::array<int, ColumnCount> ColumnWidths = {2000, 1300, 1000, 1000, 1000, 1000,
                                                              1000, 0,    0,    0,    0};
using ColumnWidthList = std::array<int, ColumnCount>;

struct ColumnClickResult {
    ColumnWidthList widths;
    std::string tooltip;
};

// The sum of the widths: the list's width at its defaults.
int WidthOfList(const ColumnWidthList& widths);

// The clicked column widens to the whole list and hides the others; a column
// already at least 0.8 of the list restores the defaults.
ColumnClickResult ColumnClick(const ColumnWidthList& widths, const std::string& clickedTitle,
                              const ColumnWidthList& defaults = ColumnWidths);

}  // namespace shelfscope
