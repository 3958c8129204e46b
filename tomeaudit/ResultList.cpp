/*
 * Holds the result rows and does the sorting, cell searching and scrolling of the list that shows
 * them. Rows and header positions count from 1, cells within a row from 0. A sort ends any cell
 * edit, orders whole rows by one cell and scrolls to the first row. A search folds cell and word
 * alike and maps the match back to the cell's own bytes. The window is reached through
 * IListWindow, while the sort order and the hook flag live in Tome().
 */
#include "tomeaudit/ResultList.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/KeptReferences.h"
#include "tomeaudit/FileNameHelpers.h"
#include "tomeaudit/TomeauditState.h"

namespace tomeaudit {

namespace {

// CellText returns a reference, so its empty answer must outlive the call.
const std::string& NoText() {
    static const std::string empty;
    return empty;
}

// The separators of whole words, held as bytes of the system code page.
const std::string& SeparatorBytes() {
    // Converted once, on first use, so that cells can be tested byte by byte.
    static const std::string bytes = winapi::Utf8ToAnsi(
        " -_\"\u00AB\u00BB.$#@\u2013*\u2014(){}[]?!%\u2026\u201C\u201D\u201A,"
        "\u2019\u2039\u203A");
    return bytes;
}

// A cell (or a typed word) as a search that ignores case reads it, with the
// place in the text of each of its bytes: the page's letters in lower case,
// and a letter kept as its reference ("&#260;") as its lower case written as
// the cells write it, so that "&#260;" and "&#261;" meet.
struct FoldedText {
    std::string Text;
    std::vector<size_t> From;  // one per byte of Text, then the text's size
};

// Where the page lacks the letter, "A&#260;" becomes "a&#261;" with From holding 0, six times 1,
// then 7. From does not fall from one byte to the next, which the binary search in FoldedPlace
// needs.
FoldedText Folded(const std::string& text, bool matchCase) {
    FoldedText out;
    const unsigned char* lower = winapi::LowerCaseTable(winapi::AnsiCodePage);
    for (size_t i = 0; i < text.size();) {
        uint32_t number = 0;
        size_t length = 0;
        // An "&" that starts no kept reference falls through and is folded as a plain byte.
        if (!matchCase && text[i] == '&' && winapi::KeptReferenceLength(text, i) != 0 &&
            winapi::ReadReference(text, i, number, length)) {
            std::string letter;
            winapi::AppendUtf8(letter,
                               winapi::ToLowerCodePoint(winapi::ReferencedCodePoint(number)));
            const std::string written = CellTextOf(letter);
            out.Text += written;
            out.From.insert(out.From.end(), written.size(), i);
            i += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        out.Text += matchCase ? text[i] : static_cast<char>(lower[byte]);
        out.From.push_back(i);
        ++i;
    }
    // The extra entry lets a match that reaches the end of the text look up where it stops.
    out.From.push_back(text.size());
    return out;
}

// The first byte of the folded text that stands for the cell's byte `place`
// or one after it.
size_t FoldedPlace(const FoldedText& folded, size_t place) {
    return static_cast<size_t>(std::lower_bound(folded.From.begin(), folded.From.end(), place) -
                               folded.From.begin());
}

// 1-based position of the occurrence in the cell and its length there, or
// {0, 0} when there is none.
std::pair<int32_t, int32_t> Occurrence(const std::string& cell, const CellSearch& s,
                                       int32_t start) {
    const FoldedText text = Folded(cell, s.MatchCase);
    const std::string find = Folded(s.Find, s.MatchCase).Text;
    // A backward search whose start has reached 0 has nothing left in front of it and ends here.
    if (find.empty() || start < 1) return {0, 0};
    const size_t from = FoldedPlace(text, static_cast<size_t>(start - 1));
    size_t at = std::string::npos;
    if (s.Backwards)
        at = text.Text.rfind(find, from);
    else if (static_cast<size_t>(start - 1) <= cell.size())
        at = text.Text.find(find, from);
    if (at == std::string::npos) return {0, 0};
    // In "A&#260;B" a match of "&#261;" begins at folded byte 1 and stops before byte 7, so the
    // result is position 2, length 6.
    const size_t begin = text.From[at];
    return {static_cast<int32_t>(begin + 1),
            static_cast<int32_t>(text.From[at + find.size()] - begin)};
}

bool IsWholeWord(const std::string& cell, int32_t position, size_t length) {
    const size_t begin = static_cast<size_t>(position - 1);
    const size_t end = begin + length;
    // The edges of the cell count as separators.
    const bool startsWord = begin == 0 || IsWordSeparator(cell[begin - 1]);
    const bool endsWord = end >= cell.size() || IsWordSeparator(cell[end]);
    return startsWord && endsWord;
}

// Sizes with thousands marks and numbered series sort wrongly as text, so their padded hidden
// cells are used. Other positions just drop by one: 6 sorts by cell 5.
int32_t SortKeyOfColumn(int32_t column) {
    if (column == 3) return 8;  // "serie" sorts by "SortSer"
    if (column == 5) return 7;  // "size" sorts by "SortSize"
    return column - 1;
}

}  // namespace

ResultRows::ResultRows() : headers_(std::begin(ColumnKeys), std::end(ColumnKeys)) {}

int32_t ResultRows::AppendRow(const std::string& text) {
    // The row gets its full width at once, so cell access has to check just the row number and the
    // column range.
    rows_.emplace_back(static_cast<size_t>(ColumnCount));
    rows_.back()[0] = text;
    return RowCount();
}

void ResultRows::SetCell(int32_t row, int32_t column, const std::string& text) {
    if (row < 1 || row > RowCount() || column < 0 || column >= ColumnCount) return;
    rows_[static_cast<size_t>(row - 1)][static_cast<size_t>(column)] = text;
}

// The reference is good until the cell changes or the rows are removed or sorted; copy the text to
// keep it longer.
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
                // The cast keeps bytes above 127 from becoming negative table indexes where char
                // is signed.
                return lower[static_cast<unsigned char>(x)] < lower[static_cast<unsigned char>(y)];
            });
    };
    // Descending order swaps the arguments instead of negating the test, because equal rows must
    // compare false both ways for a valid sort. Equal rows keep their order in both directions.
    if (ascending)
        std::stable_sort(rows_.begin(), rows_.end(), less);
    else
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&less](const auto& a, const auto& b) { return less(b, a); });
}

void StartListHook(IListWindow& window) {
    // The flag pairs the calls: a second start does not hook twice, and EndCellEdit without a
    // start does not unhook.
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
    // The edit ends first because the rows are about to move under the editor.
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
    // Key 0 is raised to 1 because header positions start there; with horizontal scrolling off,
    // the list moves just vertically.
    ShowListCell(window, 1, key == 0 ? 1 : key, true);
    window.FocusList();
}

bool IsWordSeparator(char c) {
    return SeparatorBytes().find(c) != std::string::npos;
}

std::string FindInListRow(const CellSearch& search, const ResultRows& rows, int32_t row,
                          int32_t column, int32_t& foundRow, int32_t& position, int32_t& start,
                          int32_t* matchLength) {
    if (start < 1 && !search.Backwards) start = 1;
    const std::string& cell = rows.CellText(row, column);
    const auto [at, length] = Occurrence(cell, search, start);
    position = at;
    if (position == 0 ||
        (search.WholeWord && !IsWholeWord(cell, position, static_cast<size_t>(length)))) {
        // A miss leaves foundRow as it was, so callers must clear it beforehand; start is reset so
        // that the next row is read from its beginning.
        start = 1;
        return "";
    }
    foundRow = row;
    start = position;
    if (matchLength) *matchLength = length;
    return cell;
}

ListScroll CellScroll(const CellGeometry& g, bool noHorizontalScroll) {
    const TomeauditState& t = Tome();
    ListScroll s;
    // Leaves two row heights above the row: RowTop 1200, RowHeight 240 and 15 twips per pixel give
    // (1200 - 480) / 15 = 48 pixels.
    s.Dy = static_cast<int32_t>(std::lround((g.RowTop - 2 * g.RowHeight) / t.TwipsPerPixelY));
    const float left = g.RowLeft + g.HeaderLeft;
    const float right = left + g.HeaderWidth;
    const float listRight = g.ListLeft + g.ListWidth;
    float dx = 0;
    // A cell that sticks out at the left alone takes its left edge as dx; one past the right edge
    // takes its overhang plus the scroll bar. With right 3600, listRight 3000 and VScrollWidth 255
    // that is 855 twips.
    if (left < g.ListLeft || right > listRight)
        dx = right <= listRight ? left : right - listRight + t.VScrollWidth;
    s.Dx = noHorizontalScroll ? 0 : static_cast<int32_t>(std::lround(dx / t.TwipsPerPixelX));
    return s;
}

void ShowListCell(IListWindow& window, int32_t row, int32_t column, bool noHorizontalScroll) {
    const ResultRows& rows = window.Rows();
    if (rows.RowCount() == 0 || rows.HeaderCount() == 0) return;
    // A row or column past the end is replaced by the last one, so Geometry is not asked about a
    // cell beyond the table.
    row = std::min(row, rows.RowCount());
    column = std::min(column, rows.HeaderCount());
    const ListScroll s = CellScroll(window.Geometry(row, column), noHorizontalScroll);
    window.ScrollList(s.Dx, s.Dy);
}

}  // namespace tomeaudit
