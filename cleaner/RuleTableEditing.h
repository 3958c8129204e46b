#pragma once
// Row editing on the rule table page as the window shows it: add, cut, copy,
// paste and delete rows, the Ctrl+click and Shift+click row selection, and
// the whole-table commands. A row is known by its row element's index in the
// document's `all` list (its handle); the cells follow it, so its find cell
// is handle + 1 and the next row's find cell handle + 8. Where the user
// pointed (the click or the caret) reaches these routines as the index of
// the element there; the window finds it.
#include <cstdint>
#include <string>
#include <utility>

#include "cleaner/RuleTable.h"

namespace html {
class Document;
class Element;
}  // namespace html

namespace cleaner {

enum class RowEditOutcome {
    Done,
    Nothing,
    BadSelection,
    BadClipboard,
    BadRowSelection,
};

// The message of a refused command (both parts joined by CR LF, in the
// interface language); "" for the others.
std::string RowEditMessage(RowEditOutcome outcome);

class RuleTableEditor {
  public:
    RuleTableEditor(html::Document& table, TablePageStyle style);

    // The row that holds the element at `elementIndex`; -1 when none.
    int32_t RowOfElement(int32_t elementIndex) const;
    int32_t RowCount() const;

    // A click with Ctrl or Shift on the element at `elementIndex`; true when
    // the view's own handling of the click is to be cancelled.
    bool Click(int32_t elementIndex, bool ctrl, bool shift);
    bool SelectionActive() const { return selActive_; }
    // The selected rows as row numbers (1-based); 0, 0 when none.
    std::pair<int32_t, int32_t> SelectedRowNumbers() const;

    // `at` is the element where the command points (below 1: nowhere).
    RowEditOutcome AddRow(const std::string& where, int32_t at);
    RowEditOutcome CopyRow(bool cut, int32_t at);
    RowEditOutcome PasteRow(bool before, int32_t at);
    RowEditOutcome RemoveSelectedRow(int32_t at);
    void RemoveAllRows();
    void CleanTable();
    void CheckAllRows(const std::string& mode);
    void Renumber();

    // The cell that is to get the focus after add and paste; -1 none.
    int32_t PendingFocusCell() const { return pendingFocus_; }

  private:
    html::Element* Row(int32_t handle) const;
    int32_t LastRowHandle() const;
    bool InsertAtEnd(const std::string& markup);
    void RemoveSelectedRows();
    std::string SelectedRowsHtml() const;
    RowEditOutcome InsertRowsFrom(const std::string& clip, const std::string& where,
                                  int32_t target);
    html::Document& doc_;
    TablePageStyle style_;
    bool selActive_ = false;
    int32_t selFirst_ = -1, selLast_ = -1;
    int32_t pendingFocus_ = -1;
};

}  // namespace cleaner
