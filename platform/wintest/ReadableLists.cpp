#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/renderer.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/wintest/ReadableChecks.h"
#include "platform/wintest/ReadableWindow.h"

namespace wintest {

namespace {

// The room a list leaves between a name and its column's edges.
constexpr int CellTextRoom = 6;
// Rows of two columns stand in one line when their tops are this close.
constexpr int RowStepSlack = 2;

// The part of the list that shows the rows, without its heading and bars.
wxWindow* RowArea(wxWindow* list) {
    wxWindow* rows = list;
    for (wxWindow* child : list->GetChildren())
        if (child->IsShown() && child->GetSize().y > rows->GetClientSize().y / 2) rows = child;
    return rows;
}

void CheckColumnText(wxListCtrl* list, int column, const wxString& text, const std::string& what,
                     checks::Faults& faults) {
    const int need = list->GetTextExtent(text).x + CellTextRoom;
    const int has = list->GetColumnWidth(column);
    if (text.empty() || need <= has) return;
    std::ostringstream out;
    out << checks::Describe(list) << " cuts " << what << " \"" << text.utf8_string()
        << "\" of its column " << column + 1 << ": it needs " << need << " px, the column has "
        << has;
    faults.push_back(out.str());
}

void CheckRowInStep(const ListColumn& first, const ListColumn& other, size_t row,
                    std::vector<std::string>& faults) {
    const int a = first.Rows[row].y, b = other.Rows[row].y;
    if (std::abs(a - b) <= RowStepSlack) return;
    std::ostringstream out;
    out << "row " << row + 1 << " of " << other.Name << " stands at " << b << ", beside row "
        << row + 1 << " of " << first.Name << " at " << a;
    faults.push_back(out.str());
}

// A row stands under its column's first row (its heading): its middle no
// further from the heading's than a quarter of the heading's width.
void CheckRowInLine(const ListColumn& c, size_t row, std::vector<std::string>& faults) {
    const wxRect& head = c.Rows.front();
    const wxRect& r = c.Rows[row];
    const int apart = std::abs((r.x + r.width / 2) - (head.x + head.width / 2));
    if (apart <= std::max(RowStepSlack, head.width / 4)) return;
    std::ostringstream out;
    out << "row " << row + 1 << " of " << c.Name << " stands out of line: at " << r.x << ", "
        << r.width << " px wide, under its first row at " << head.x << ", " << head.width
        << " px wide";
    faults.push_back(out.str());
}

void CheckRowText(const ListColumn& c, size_t row, std::vector<std::string>& faults) {
    std::ostringstream out;
    if (c.Rows[row].width <= 0) {
        out << "row " << row + 1 << " of " << c.Name << " lies beyond the page's right edge";
        faults.push_back(out.str());
        return;
    }
    if (row >= c.TextWidths.size() || c.TextWidths[row] <= c.Rows[row].width) return;
    out << c.Name << " cuts its row " << row + 1 << ": it needs " << c.TextWidths[row]
        << " px, it has " << c.Rows[row].width;
    faults.push_back(out.str());
}

void CheckListBoxEntry(wxListBox* list, unsigned int entry, int room, checks::Faults& faults) {
    const wxString text = list->GetString(entry);
    std::ostringstream out;
    out << checks::Describe(list);
    if (text.empty()) {
        // A lone empty entry is an empty list to a person: no name is missing.
        if (list->GetCount() == 1) return;
        out << " shows its entry " << entry + 1 << " without a name";
        faults.push_back(out.str());
        return;
    }
    const int need = list->GetTextExtent(text).x + CellTextRoom;
    if (need <= room) return;
    out << " cuts its entry \"" << text.utf8_string() << "\" at its right edge: it needs " << need
        << " px, the list has " << room;
    faults.push_back(out.str());
}

void CheckListBoxEntries(wxListBox* list, checks::Faults& faults) {
    int room = RowArea(list)->GetClientSize().x;
    // A ticked list draws its box before each entry.
    if (dynamic_cast<wxCheckListBox*>(list))
        room -= wxRendererNative::Get().GetCheckBoxSize(list).x + CellTextRoom;
    for (unsigned int i = 0; i < list->GetCount(); ++i) CheckListBoxEntry(list, i, room, faults);
}

// An item of a list shows its name beside its picture (or in its first column).
void CheckListCtrlNames(wxListCtrl* list, checks::Faults& faults) {
    if (list->InReportView() && list->GetColumnWidth(0) == 0) return;
    if (list->GetItemCount() == 1) return;  // a lone empty item: an empty list
    for (long row = 0; row < list->GetItemCount(); ++row) {
        if (!list->GetItemText(row, 0).empty()) continue;
        std::ostringstream out;
        out << checks::Describe(list) << " shows its item " << row + 1 << " without a name";
        faults.push_back(out.str());
    }
}

}  // namespace

namespace checks {

void CheckListEntries(wxWindow* w, Faults& faults) {
    if (auto* box = dynamic_cast<wxListBox*>(w)) CheckListBoxEntries(box, faults);
    if (auto* list = dynamic_cast<wxListCtrl*>(w)) CheckListCtrlNames(list, faults);
}

void CheckListColumns(wxWindow* w, Faults& faults) {
    auto* list = dynamic_cast<wxListCtrl*>(w);
    if (!list || !list->InReportView()) return;
    const int columns = list->GetColumnCount();
    int total = 0;
    for (int c = 0; c < columns; ++c) {
        // A column of no width holds what the list sorts by, not what it shows.
        if (list->GetColumnWidth(c) == 0) continue;
        total += list->GetColumnWidth(c);
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        if (list->GetColumn(c, heading))
            CheckColumnText(list, c, heading.GetText(), "the heading", faults);
        for (long row = 0; row < list->GetItemCount(); ++row)
            CheckColumnText(list, c, list->GetItemText(row, c), "the name", faults);
    }
    const int room = RowArea(list)->GetClientSize().x;
    if (total > room) {
        std::ostringstream out;
        out << Describe(list) << " has columns " << total << " px wide in " << room
            << " px: the last lies beyond its edge";
        faults.push_back(out.str());
    }
}

}  // namespace checks

std::vector<std::string> ColumnFaults(const std::vector<ListColumn>& columns) {
    std::vector<std::string> faults;
    for (const ListColumn& c : columns)
        for (size_t row = 0; row < c.Rows.size(); ++row) {
            CheckRowText(c, row, faults);
            if (row > 0) CheckRowInLine(c, row, faults);
        }
    if (columns.empty()) return faults;
    const ListColumn& first = columns.front();
    for (size_t i = 1; i < columns.size(); ++i) {
        const ListColumn& other = columns[i];
        if (other.Rows.size() != first.Rows.size())
            faults.push_back(other.Name + " has " + std::to_string(other.Rows.size()) +
                             " rows beside the " + std::to_string(first.Rows.size()) + " of " +
                             first.Name);
        const size_t rows = std::min(first.Rows.size(), other.Rows.size());
        for (size_t row = 0; row < rows; ++row) CheckRowInStep(first, other, row, faults);
    }
    return faults;
}

}  // namespace wintest
