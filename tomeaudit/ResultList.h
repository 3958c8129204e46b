#pragma once
// The result list of the search window as data: the rows found, the column
// headers and the order the list shows them in; the window's list view draws
// these rows. The helpers here sort the list, look for a text in one cell and
// bring a cell into view, through the search window's controls.
#include <cstdint>
#include <string>
#include <vector>

namespace tomeaudit {

// The keys of the result list's columns, in order. The last two are hidden
// (width 0) and only serve as sort keys.
inline constexpr const char* ColumnKeys[] = {"author", "title", "serie",    "type",   "size",
                                             "date",   "full",  "SortSize", "SortSer"};

class ResultRows {
  public:
    ResultRows();
    int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }
    void RemoveAllRows() { rows_.clear(); }
    // Appends a row whose own text (column 0) is `text` and returns its
    // 1-based index; its other columns are empty until set.
    int32_t AppendRow(const std::string& text);
    void SetCell(int32_t row, int32_t column, const std::string& text);
    // Column 0 is the row's own text; "" outside the list.
    const std::string& CellText(int32_t row, int32_t column) const;
    // Removes one row (1-based).
    void RemoveRow(int32_t row);

    int32_t HeaderCount() const { return static_cast<int32_t>(headers_.size()); }
    // 1-based; "" outside the headers.
    std::string HeaderText(int32_t position) const;
    void SetHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }

    // Sorting: off keeps the rows in the order they came; on orders them by
    // the texts of the 0-based column `key`, ignoring letter case, and keeps
    // equal texts in their order.
    void SetSorted(bool on) { sorted_ = on; }
    bool Sorted() const { return sorted_; }
    void SortByKey(int32_t key, bool ascending);

  private:
    std::vector<std::vector<std::string>> rows_;
    std::vector<std::string> headers_;
    bool sorted_ = false;
};

// Where a cell lies, in twips, as the list view reports it.
struct CellGeometry {
    float RowLeft = 0, RowTop = 0, RowHeight = 0;
    float HeaderLeft = 0, HeaderWidth = 0;
    float ListLeft = 0, ListWidth = 0;
};

// The search window's controls that the list helpers work with.
class IListWindow {
  public:
    virtual ~IListWindow() = default;
    virtual ResultRows& Rows() = 0;
    // The "sorted by" box and the "ascending" check box.
    virtual std::string SortedByText() const = 0;
    virtual void SetSortedByText(const std::string& text) = 0;
    virtual bool SortAscendingChecked() const = 0;
    // The cell box laid over a found cell, and the hook that lets the list
    // report its own scrolling.
    virtual void HideCellEditor() = 0;
    virtual void HookList() = 0;
    virtual void UnhookList() = 0;
    // The list view: where a cell lies, scrolling in pixels, redraw, focus.
    virtual CellGeometry Geometry(int32_t row, int32_t column) const = 0;
    virtual void ScrollList(int32_t dx, int32_t dy) = 0;
    virtual void RedrawList() = 0;
    virtual void FocusList() = 0;
};

void StartListHook(IListWindow& window);
void EndCellEdit(IListWindow& window);
// Sorts by the column named in "sorted by", in the direction of "ascending";
// a name that is no column header empties the box and leaves the order.
void SortFileList(IListWindow& window);
// The 1-based position of the first header equal to `text`; 0 when none.
int32_t FindColumnByText(const ResultRows& rows, const std::string& text);

// One search for `find` in one cell, from character `start` (1-based) on or,
// backwards, at or before it. On a match `foundRow` is the row, `start` and
// `position` the match's position and the cell text is returned (with the
// match's length in the cell in `matchLength`); otherwise `start` goes back
// to 1 and "" is returned. A whole-word search tries the first occurrence
// only. Case is ignored in letters kept as references too.
struct CellSearch {
    std::string Find;
    bool MatchCase = false;
    bool WholeWord = false;
    bool Backwards = false;
};
std::string FindInListRow(const CellSearch& search, const ResultRows& rows, int32_t row,
                          int32_t column, int32_t& foundRow, int32_t& position, int32_t& start,
                          int32_t* matchLength = nullptr);
// True for the characters that bound a whole word in a cell.
bool IsWordSeparator(char c);

// The scroll (pixels) that brings a cell about two rows below the list's top
// and, unless `noHorizontalScroll`, into the list's width.
struct ListScroll {
    int32_t Dx = 0, Dy = 0;
};
ListScroll CellScroll(const CellGeometry& g, bool noHorizontalScroll);
void ShowListCell(IListWindow& window, int32_t row, int32_t column, bool noHorizontalScroll);

}  // namespace tomeaudit
