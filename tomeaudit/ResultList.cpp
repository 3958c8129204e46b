#include "tomeaudit/ResultList.h"

#include <algorithm>
#include <cmath>

#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "tomeaudit/TomeauditState.h"

namespace tomeaudit {

namespace {

const std::string& NoText() {
    static const std::string empty;
    return empty;
}

// The separators of whole words, held as bytes of the system code page.
const std::string& SeparatorBytes() {
    static const std::string bytes = winapi::Utf8ToAnsi(
        " -_\"\u00AB\u00BB.$#@\u2013*\u2014(){}[]?!%\u2026\u201C\u201D\u201A,"
        "\u2019\u2039\u203A");
    return bytes;
}

std::string Folded(const std::string& text, bool matchCase) {
    return matchCase ? text : core::LowerInCodePage(text, winapi::AnsiCodePage);
}

// 1-based position of the occurrence, 0 when there is none.
int32_t Occurrence(const std::string& cell, const CellSearch& s, int32_t start) {
    const std::string text = Folded(cell, s.MatchCase);
    const std::string find = Folded(s.Find, s.MatchCase);
    if (find.empty() || start < 1) return 0;
    size_t at = std::string::npos;
    if (s.Backwards)
        at = text.rfind(find, static_cast<size_t>(start - 1));
    else if (static_cast<size_t>(start - 1) <= text.size())
        at = text.find(find, static_cast<size_t>(start - 1));
    return at == std::string::npos ? 0 : static_cast<int32_t>(at + 1);
}

bool IsWholeWord(const std::string& cell, int32_t position, size_t length) {
    const size_t begin = static_cast<size_t>(position - 1);
    const size_t end = begin + length;
    const bool startsWord = begin == 0 || IsWordSeparator(cell[begin - 1]);
    const bool endsWord = end >= cell.size() || IsWordSeparator(cell[end]);
    return startsWord && endsWord;
}

int32_t SortKeyOfColumn(int32_t column) {
    if (column == 3) return 8;  // "serie" sorts by "SortSer"
    if (column == 5) return 7;  // "size" sorts by "SortSize"
    return column - 1;
}

}  // namespace

ResultRows::ResultRows() : headers_(std::begin(ColumnKeys), std::end(ColumnKeys)) {}

int32_t ResultRows::AppendRow(const std::string& text) {
    rows_.emplace_back(static_cast<size_t>(ColumnCount));
    rows_.back()[0] = text;
    return RowCount();
}

void ResultRows::SetCell(int32_t row, int32_t column, const std::string& text) {
    if (row < 1 || row > RowCount() || column < 0 || column >= ColumnCount) return;
    rows_[static_cast<size_t>(row - 1)][static_cast<size_t>(column)] = text;
}

const std::string& ResultRows::CellText(int32_t row, int32_t column) const {
    if (row < 1 || row > RowCount() || column < 0 || column >= ColumnCount) return NoText();
    return rows_[static_cast<size_t>(row - 1)][static_cast<size_t>(column)];
}

void ResultRows::RemoveRow(int32_t row) {
    if (row >= 1 && row <= RowCount()) rows_.erase(rows_.begin() + (row - 1));
}

std::string ResultRows::HeaderText(int32_t position) const {
    if (position < 1 || position > HeaderCount()) return "";
    return headers_[static_cast<size_t>(position - 1)];
}

void ResultRows::SortByKey(int32_t key, bool ascending) {
    sorted_ = true;
    if (key < 0 || key >= ColumnCount) return;
    const auto k = static_cast<size_t>(key);
    const unsigned char* lower = core::AnsiLowerTable();
    auto less = [k, lower](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        return std::lexicographical_compare(
            a[k].begin(), a[k].end(), b[k].begin(), b[k].end(), [lower](char x, char y) {
                return lower[static_cast<unsigned char>(x)] < lower[static_cast<unsigned char>(y)];
            });
    };
    if (ascending)
        std::stable_sort(rows_.begin(), rows_.end(), less);
    else
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&less](const auto& a, const auto& b) { return less(b, a); });
}

void StartListHook(IListWindow& window) {
    if (!Tome().ListHooked) window.HookList();
    Tome().ListHooked = true;
}

void EndCellEdit(IListWindow& window) {
    window.HideCellEditor();
    if (Tome().ListHooked) window.UnhookList();
    Tome().ListHooked = false;
}

int32_t FindColumnByText(const ResultRows& rows, const std::string& text) {
    for (int32_t i = 1; i <= rows.HeaderCount(); ++i)
        if (rows.HeaderText(i) == text) return i;
    return 0;
}

void SortFileList(IListWindow& window) {
    EndCellEdit(window);
    ResultRows& rows = window.Rows();
    const int32_t column = FindColumnByText(rows, window.SortedByText());
    Tome().SortColumnIndex = static_cast<int16_t>(column);
    if (column == 0) {
        window.SetSortedByText("");
        return;
    }
    rows.SetSorted(false);
    if (rows.RowCount() == 0 || column > rows.HeaderCount()) return;
    const int32_t key = SortKeyOfColumn(column);
    Tome().SortAscending = window.SortAscendingChecked() ? 1 : 0;
    rows.SortByKey(key, Tome().SortAscending != 0);
    window.RedrawList();
    ShowListCell(window, 1, key == 0 ? 1 : key, true);
    window.FocusList();
}

bool IsWordSeparator(char c) {
    return SeparatorBytes().find(c) != std::string::npos;
}

std::string FindInListRow(const CellSearch& search, const ResultRows& rows, int32_t row,
                          int32_t column, int32_t& foundRow, int32_t& position, int32_t& start) {
    if (start < 1 && !search.Backwards) start = 1;
    const std::string& cell = rows.CellText(row, column);
    position = Occurrence(cell, search, start);
    if (position == 0 || (search.WholeWord && !IsWholeWord(cell, position, search.Find.size()))) {
        start = 1;
        return "";
    }
    foundRow = row;
    start = position;
    return cell;
}

ListScroll CellScroll(const CellGeometry& g, bool noHorizontalScroll) {
    const TomeauditState& t = Tome();
    ListScroll s;
    s.Dy = static_cast<int32_t>(std::lround((g.RowTop - 2 * g.RowHeight) / t.TwipsPerPixelY));
    const float left = g.RowLeft + g.HeaderLeft;
    const float right = left + g.HeaderWidth;
    const float listRight = g.ListLeft + g.ListWidth;
    float dx = 0;
    if (left < g.ListLeft || right > listRight)
        dx = right <= listRight ? left : right - listRight + t.VScrollWidth;
    s.Dx = noHorizontalScroll ? 0 : static_cast<int32_t>(std::lround(dx / t.TwipsPerPixelX));
    return s;
}

void ShowListCell(IListWindow& window, int32_t row, int32_t column, bool noHorizontalScroll) {
    const ResultRows& rows = window.Rows();
    if (rows.RowCount() == 0 || rows.HeaderCount() == 0) return;
    row = std::min(row, rows.RowCount());
    column = std::min(column, rows.HeaderCount());
    const ListScroll s = CellScroll(window.Geometry(row, column), noHorizontalScroll);
    window.ScrollList(s.Dx, s.Dy);
}

}  // namespace tomeaudit
