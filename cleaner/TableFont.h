#pragma once
// The rule table's font: the small font dialog's hand-over and result fields
// with its list filling and its apply, the Book Cleaner's use of a choice,
// and the measurement of the row height that the chosen font gives.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cleaner {

inline constexpr const char* BookCleanerFontCaller = "CleanUpF.FontDlg_BookCleanerFont";

struct FontDlgState {
    std::string FontDlgCaller, FontDlgName, FontDlgSize, FontDlgStyle;
    // No list: the default words.
    std::optional<std::vector<std::string>> FontDlgSizeList, FontDlgStyleList;
    bool FontDlgShowApplyOnChange = false;
    std::string FontDlgChosenName, FontDlgChosenSize, FontDlgChosenStyle;
};
FontDlgState& FontDlg();
void ResetFontDlg();

// What the dialog's three lists offer and show when it loads.
struct FontLists {
    std::vector<std::string> Names, Sizes, Styles;
    std::string Name, Size, Style;
    bool ApplyOnChangeVisible = false;
};
FontLists FillFontLists(const std::vector<std::string>& fontFamilies);

// The texts of the three lists become the results where each is an entry of
// its list; true when the Book Cleaner is to take them.
bool ApplyFontChoice(const FontLists& lists, const std::string& name, const std::string& size,
                     const std::string& style);

// The Book Cleaner's take of the results into the settings; `points` is the
// chosen size word in points (0 when none or unknown). True when anything
// changed, so that the table is measured and rebuilt.
bool TakeTableFontChoice(double points);

// The page whose one input gives the row height of the table font.
std::string RowHeightPage();

// The measuring view as the measurement sees it.
class IRowHeightProbe {
  public:
    virtual ~IRowHeightProbe() = default;
    virtual void Load(const std::string& page) = 0;
    virtual bool Loaded() = 0;
    // The input's offsetHeight; 0 when there is none.
    virtual int32_t InputHeight() = 0;
};
// Waits up to ten seconds of the millisecond clock for the page; 17 when it
// does not load in time or measures nothing.
int32_t MeasureTableRowHeight(IRowHeightProbe& probe);

}  // namespace cleaner
