/*
 * Carries a font choice from the small dialog into the Book Cleaner's settings and measures the
 * row height it gives. A caller fills the one shared FontDlgState, FillFontLists turns it into the
 * lists, ApplyFontChoice stores the accepted texts, and TakeTableFontChoice copies them into the
 * settings. The measurement reads those settings, so it has to come after.
 */
#include "cleaner/TableFont.h"

#include <algorithm>

#include "cleaner/RuleFileCommands.h"
#include "cleaner/RuleTable.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"

namespace cleaner {

namespace {

const std::vector<std::string> DefaultSizeWords = {"xx-small", "x-small", "small",   "medium",
                                                   "large",    "x-large", "xx-large"};
const std::vector<std::string> DefaultStyleWords = {"normal", "bold", "italic"};

// The text when it is not empty and, trimmed, an entry of the list.
std::string Chosen(const std::vector<std::string>& list, const std::string& text) {
    if (text.empty()) return "";
    const std::string t = core::TrimBlanks(text);
    return std::find(list.begin(), list.end(), t) != list.end() ? text : "";
}

}  // namespace

// One state for the whole program; it keeps its values until ResetFontDlg.
FontDlgState& FontDlg() {
    static FontDlgState state;
    return state;
}

void ResetFontDlg() {
    FontDlg() = FontDlgState{};
}

FontLists FillFontLists(const std::vector<std::string>& fontFamilies) {
    const FontDlgState& s = FontDlg();
    FontLists lists;
    lists.Names = fontFamilies;
    lists.Name = s.FontDlgName;
    lists.Sizes = s.FontDlgSizeList.value_or(DefaultSizeWords);
    lists.Size = s.FontDlgSize;
    lists.Styles = s.FontDlgStyleList.value_or(DefaultStyleWords);
    lists.Style = s.FontDlgStyle;
    lists.ApplyOnChangeVisible = s.FontDlgShowApplyOnChange;
    return lists;
}

// A text outside its list is stored as "", which TakeTableFontChoice reads as "leave this
// setting". Without a caller the earlier results stay as they are.
bool ApplyFontChoice(const FontLists& lists, const std::string& name, const std::string& size,
                     const std::string& style) {
    FontDlgState& s = FontDlg();
    if (s.FontDlgCaller.empty()) return false;
    s.FontDlgChosenName = Chosen(lists.Names, name);
    s.FontDlgChosenSize = Chosen(lists.Sizes, size);
    s.FontDlgChosenStyle = Chosen(lists.Styles, style);
    return s.FontDlgCaller == BookCleanerFontCaller;
}

bool TakeTableFontChoice(double points) {
    const FontDlgState& d = FontDlg();
    core::SettingsState& s = core::Settings();
    bool changed = false;
    if (!d.FontDlgChosenName.empty() && d.FontDlgChosenName != s.CleanerFontName) {
        s.CleanerFontName = d.FontDlgChosenName;
        changed = true;
    }
    // Narrowed before the comparison: 8.1 as a double differs from the stored float 8.1 and would
    // count as a change each time.
    const auto single = static_cast<float>(points);
    if (!d.FontDlgChosenSize.empty() && single > 0 && single != s.CleanerFontSize) {
        s.CleanerFontSize = single;
        changed = true;
    }
    if (!d.FontDlgChosenStyle.empty()) {
        // Weight is the only part of the style kept, so "italic" and "normal" both switch bold
        // off.
        const bool bold = d.FontDlgChosenStyle == "bold";
        if (bold != s.CleanerFontBold) {
            s.CleanerFontBold = bold;
            changed = true;
        }
    }
    return changed;
}

std::string RowHeightPage() {
    const core::SettingsState& s = core::Settings();
    return "<HTML><BODY LEFTMARGIN =0 RIGHTMARGIN =0 TOPMARGIN =0 BOTTOMMARGIN =0 "
           "bgColor=#FFFFFF><PRE><DIV><INPUT id=cHeight style=\"font: " +
           FontSizeNumber(s.CleanerFontSize) + "pt " + s.CleanerFontName +
           "; font-weight:" + (s.CleanerFontBold ? "bold;" : "normal;") +
           "width:40;border-style:solid;border-width:1px;margin-left:2px;padding-left:2px\" "
           "value=1></DIV></PRE></BODY></HTML>";
}

// The page must be loaded before the input is asked for its height. A measured 21 is returned as
// it is; 0 or less gives the default.
int32_t MeasureTableRowHeight(IRowHeightProbe& probe) {
    probe.Load(RowHeightPage());
    if (!WaitForPages([&probe] { return probe.Loaded(); })) return DefaultCheckBoxHeight;
    const int32_t height = probe.InputHeight();
    return height > 0 ? height : DefaultCheckBoxHeight;
}

}  // namespace cleaner
