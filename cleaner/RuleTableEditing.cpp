/*
 * Edits the rows of the rule table in the page's own document and moves rows through the clipboard
 * as markup. A command gets the index of the element pointed at, RowOfElement turns it into a row
 * handle, and the markup is inserted, copied or removed there. Handles are source indexes, so an
 * insertion or removal shifts those behind it; Renumber follows such a change, except in
 * RemoveAllRows, to number the rows again, set the rule count and drop the selection. Add and
 * paste leave the cell for the caret in pendingFocus_, to be read afterwards.
 */
#include "cleaner/RuleTableEditing.h"

#include <vector>

#include "cleaner/RuleFile.h"
#include "core/InterfaceLanguage.h"
#include "platform/html/Dom.h"
#include "platform/winapi/Clipboard.h"
#include "platform/winapi/CodePages.h"

namespace cleaner {

namespace {

// Searched for byte by byte, so a row's markup has to keep this spelling, capitals and missing
// quotes included, or copy and paste refuse it.
const std::string RowMark = "<INPUT id=RepWhat";
// From a row element to the find cell of the row after it.
constexpr int32_t NextRowFindCell = 8;

// The texts and ticks of the rows in a clipboard text; nothing else of it.
struct ClipRow {
    std::string Find, Replace;
    bool CaseFlag = false, RegExp = false, Enabled = false;
};

// Parses the text in a document of its own, apart from the table. The cells are paired by
// position: find cell i goes with the i-th cell of each other name. Where there is no i-th cell,
// the text reads as empty and the tick as off.
std::vector<ClipRow> ReadClipRows(const std::string& clipUtf8) {
    html::Document scratch;
    scratch.Load("<HTML><BODY><PRE>" + clipUtf8 + "</PRE></BODY></HTML>", winapi::Utf8CodePage);
    const html::ElementCollection what = scratch.GetElementsByName("RepWhat");
    const html::ElementCollection by = scratch.GetElementsByName("RepBy");
    const html::ElementCollection cs = scratch.GetElementsByName("Case");
    const html::ElementCollection rx = scratch.GetElementsByName("RegExp");
    const html::ElementCollection en = scratch.GetElementsByName("Enabled");
    std::vector<ClipRow> rows;
    for (int i = 0; i < what.Length(); ++i) {
        ClipRow r;
        r.Find = CellValue(what.Item(i));
        r.Replace = by.Item(i) ? CellValue(by.Item(i)) : "";
        r.CaseFlag = cs.Item(i) && CellTicked(cs.Item(i));
        r.RegExp = rx.Item(i) && CellTicked(rx.Item(i));
        r.Enabled = en.Item(i) && CellTicked(en.Item(i));
        rows.push_back(r);
    }
    return rows;
}

// An unopened clipboard and one without text both give "", which PasteRow then reports as bad
// clipboard data because the row mark is not in it.
std::string ClipboardText(html::Document& doc) {
    winapi::IClipboard& cb = doc.GetWindow().ClipboardData();
    if (!cb.Open()) return "";
    const std::optional<std::string> text = cb.GetText();
    cb.Close();
    return text.value_or("");
}

void SetClipboardText(html::Document& doc, const std::string& utf8) {
    winapi::IClipboard& cb = doc.GetWindow().ClipboardData();
    if (!cb.Open()) return;
    cb.Empty();
    cb.SetText(utf8);
    cb.Close();
}

// Row markup has a find cell but neither a whole page's body nor the caption input, so a piece of
// the page larger than its rows is refused.
bool IsRowData(const std::string& data) {
    return data.find('<') != std::string::npos && data.find("<BODY") == std::string::npos &&
           data.find("<INPUT id=caption") == std::string::npos &&
           data.find(RowMark) != std::string::npos;
}

}  // namespace

std::string RowEditMessage(RowEditOutcome outcome) {
    const std::string crlf = "\r\n";
    switch (outcome) {
        case RowEditOutcome::BadSelection:
            return core::Msg(
                " bad selection" + crlf + "to select a single row: put cursor inside a cell;" +
                    crlf +
                    "to select many rows: Ctrl+click inside the first row, then Shift+click inside "
                    "the last row.",
                " неправильно выбрана строка" + crlf +
                    "выбор одной строки: поставить курсор внутрь любой ячейки;" + crlf +
                    "выбор нескольких строк: Ctrl+click внутри первой строки, затем Shift+click "
                    "внутри последней строки.");
        case RowEditOutcome::BadClipboard:
            return core::Msg(
                " bad clipboard data" + crlf + "make \"cut/copy row\" operation before",
                " некорректные данные клипборда" + crlf +
                    "данные для этой операции заносятся в клипборд через \"cut/copy "
                    "row\"");
        case RowEditOutcome::BadRowSelection:
            return core::Msg(
                " bad row selection" + crlf +
                    "- put the cursor into a row after (before) which you want to paste the "
                    "clipboard data" +
                    crlf + "- repeat the \"paste row after (before)\" operation",
                " некорректные выбор строки" + crlf +
                    "- поставьте курсор внурть строки, перед (после) которой надо вставить данные "
                    "из клипборда" +
                    crlf + "- повторите операцию \"paste row after (before)\"");
        default:
            return "";
    }
}

RuleTableEditor::RuleTableEditor(html::Document& table, TablePageStyle style)
    : doc_(table), style_(std::move(style)) {}

// A handle below 1 stands for no row. The handle must be fresh: after a change further up the page
// it points at another element.
html::Element* RuleTableEditor::Row(int32_t handle) const {
    return handle >= 1 ? doc_.All(handle) : nullptr;
}

// Only an INPUT directly inside a DIV with the id "row" counts. The row's own DIV, the space
// between the cells and the closing division all give -1.
int32_t RuleTableEditor::RowOfElement(int32_t elementIndex) const {
    if (elementIndex < 1) return -1;
    const html::Element* e = doc_.All(elementIndex);
    if (!e || e->NodeName() != "INPUT") return -1;
    const html::Element* p = e->ParentElement();
    if (!p || p->NodeName() != "DIV" || p->GetAttribute("id") != "row") return -1;
    return p->SourceIndex();
}

// Counts find cells, not row divisions; the two agree as long as a row holds exactly one find
// cell.
int32_t RuleTableEditor::RowCount() const {
    return doc_.GetElementsByName("RepWhat").Length();
}

int32_t RuleTableEditor::LastRowHandle() const {
    const html::ElementCollection rows = doc_.GetElementsByName("row");
    return rows.Empty() ? -1 : rows.Item(rows.Length() - 1)->SourceIndex();
}

// The selection is a range of handles. Ctrl on the row at 10 selects 10 to 10, Shift on the row at
// 24 makes it 10 to 24, and Shift on the row at 3 makes it 3 to 24. With both keys held during a
// selection, Ctrl decides and starts a new range.
bool RuleTableEditor::Click(int32_t elementIndex, bool ctrl, bool shift) {
    if (!ctrl && !shift) {
        selActive_ = false;
        return false;
    }
    // Without a first row there is nothing to extend, so the click is left to the view.
    if (shift && !selActive_) return false;
    const int32_t row = RowOfElement(elementIndex);
    // A click with a key held but outside the rows ends the selection and still counts as handled.
    if (row < 1) {
        selActive_ = false;
    } else if (ctrl) {
        selFirst_ = selLast_ = row;
        selActive_ = true;
    } else if (row < selFirst_) {
        selFirst_ = row;
    } else {
        selLast_ = row;
    }
    return true;
}

// Looks the two handles up among the rows present now; an end that is not found leaves its number
// at 0.
std::pair<int32_t, int32_t> RuleTableEditor::SelectedRowNumbers() const {
    if (!selActive_) return {0, 0};
    const html::ElementCollection rows = doc_.GetElementsByName("row");
    int32_t first = 0, last = 0;
    for (int i = 0; i < rows.Length(); ++i) {
        const int32_t h = rows.Item(i)->SourceIndex();
        if (h == selFirst_) first = i + 1;
        if (h == selLast_) last = i + 1;
    }
    return {first, last};
}

// Has to follow an insertion or removal of rows: the stored handles no longer fit then, so the
// selection goes too. The rule count is taken from the number cells.
void RuleTableEditor::Renumber() {
    const html::ElementCollection nums = doc_.GetElementsByName("RowNum");
    for (int i = 0; i < nums.Length(); ++i) SetCellValue(nums.Item(i), std::to_string(i + 1));
    RuleSet().CleanUpRowCount = nums.Length();
    selActive_ = false;
    selFirst_ = selLast_ = -1;
}

// New rows go in front of the closing division, which thus stays last. If the page has none, the
// markup is added to the PRE together with a new one, so the next call finds it. False when there
// is no PRE either.
bool RuleTableEditor::InsertAtEnd(const std::string& markup) {
    html::Element* end = doc_.GetElementsByName("LastEmptyDiv").Item(0);
    if (end) return end->InsertAdjacentHtml("beforeBegin", markup);
    html::Element* pre = doc_.GetElementsByTagName("PRE").Item(0);
    return pre && pre->InsertAdjacentHtml("beforeEnd", markup + TableEndMark);
}

RowEditOutcome RuleTableEditor::AddRow(const std::string& where, int32_t at) {
    pendingFocus_ = -1;
    const std::string row = RowTemplateHtml(style_);
    if (where != "last") {
        // With "before" or "after" the element must lie in a row.
        const int32_t handle = RowOfElement(at);
        if (handle >= 1) {
            if (where != "before" && where != "after") return RowEditOutcome::Nothing;
            const bool before = where == "before";
            Row(handle)->InsertAdjacentHtml(before ? "beforeBegin" : "afterEnd", row);
            Renumber();
            // A row put before takes over the old handle, so its find cell is handle + 1. A row
            // put after starts where the next row was: for handle 10 its find cell is 18.
            pendingFocus_ = before ? handle + 1 : handle + NextRowFindCell;
            return RowEditOutcome::Done;
        }
        // Without a target row a table that has rows stays as it is; an empty one gets its first
        // row at the end.
        if (RowCount() > 0) return RowEditOutcome::Nothing;
    }
    if (!InsertAtEnd(row)) return RowEditOutcome::Nothing;
    Renumber();
    if (LastRowHandle() >= 1) pendingFocus_ = LastRowHandle() + 1;
    return RowEditOutcome::Done;
}

// Source indexes grow in document order, so comparing them with the two ends picks the rows in
// between, in the order shown.
std::string RuleTableEditor::SelectedRowsHtml() const {
    std::string out;
    for (html::Element* r : doc_.GetElementsByName("row")) {
        const int32_t h = r->SourceIndex();
        if (h >= selFirst_ && h <= selLast_) out += r->OuterHtml();
    }
    return out;
}

// The rows are collected before the first is removed, because a removal shifts the indexes that
// the range test compares. Removing from the last to the first keeps the earlier ones in place.
void RuleTableEditor::RemoveSelectedRows() {
    std::vector<html::Element*> doomed;
    for (html::Element* r : doc_.GetElementsByName("row")) {
        const int32_t h = r->SourceIndex();
        if (h >= selFirst_ && h <= selLast_) doomed.push_back(r);
    }
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) (*it)->SetOuterHtml("");
    // Removing the whole range must not leave the table without a row to type in, so an empty one
    // is added.
    if (RowCount() == 0) AddRow("last", -1);
    Renumber();
}

// An active selection wins over `at`, which then is not looked at.
RowEditOutcome RuleTableEditor::CopyRow(bool cut, int32_t at) {
    const bool several = selActive_;
    int32_t handle = -1;
    std::string data;
    if (several) {
        data = SelectedRowsHtml();
    } else {
        handle = RowOfElement(at);
        if (handle < 1) return RowEditOutcome::BadSelection;
        data = Row(handle)->OuterHtml();
    }
    if (!IsRowData(data)) return RowEditOutcome::BadSelection;
    SetClipboardText(doc_, doc_.ToUtf8(data));
    if (!cut) return RowEditOutcome::Done;
    if (several) {
        // The clipboard is written before this, while the markup still exists. A single row is cut
        // only when another remains; the sole row is copied and stays.
        RemoveSelectedRows();
    } else if (RowCount() >= 2) {
        Row(handle)->SetOuterHtml("");
        Renumber();
    }
    return RowEditOutcome::Done;
}

// The clipboard's rows become fresh rows of the table that hold only their
// texts and ticks: whatever else the text carries (scripts, event
// attributes) never reaches the page.
RowEditOutcome RuleTableEditor::InsertRowsFrom(const std::string& clip, const std::string& where,
                                               int32_t target) {
    const std::vector<ClipRow> rows = ReadClipRows(clip);
    std::string markup;
    // Only the ticks go into the markup. The texts are set as cell values below, so a "<" in a
    // rule cannot turn into an element.
    for (const ClipRow& r : rows) markup += RuleRowHtml(style_, r.CaseFlag, r.RegExp, r.Enabled);
    // Position of the first new row among all rows. Two rows pasted after the third row (i = 2)
    // give 3, so their texts go to positions 3 and 4; pasted before it they give 2 and 3.
    int firstNew = 0;
    const html::ElementCollection before = doc_.GetElementsByName("row");
    if (target >= 1) {
        for (int i = 0; i < before.Length(); ++i)
            if (before.Item(i)->SourceIndex() == target)
                firstNew = where == "beforeBegin" ? i : i + 1;
        if (!Row(target)->InsertAdjacentHtml(where, markup)) return RowEditOutcome::Nothing;
    } else {
        firstNew = before.Length();
        if (!InsertAtEnd(markup)) return RowEditOutcome::Nothing;
    }
    const html::ElementCollection what = doc_.GetElementsByName("RepWhat");
    const html::ElementCollection by = doc_.GetElementsByName("RepBy");
    for (size_t k = 0; k < rows.size(); ++k) {
        const int i = firstNew + static_cast<int>(k);
        // The clipboard is UTF-8, so the texts are converted to the page's encoding first.
        if (what.Item(i)) SetCellValue(what.Item(i), doc_.FromUtf8(rows[k].Find));
        if (by.Item(i)) SetCellValue(by.Item(i), doc_.FromUtf8(rows[k].Replace));
    }
    Renumber();
    return RowEditOutcome::Done;
}

RowEditOutcome RuleTableEditor::PasteRow(bool before, int32_t at) {
    pendingFocus_ = -1;
    const std::string clip = ClipboardText(doc_);
    if (clip.find(RowMark) == std::string::npos) return RowEditOutcome::BadClipboard;
    // An empty table has no row to point at, so `at` is ignored and the rows go to the end.
    if (doc_.GetElementsByName("row").Empty()) {
        const RowEditOutcome done = InsertRowsFrom(clip, "", -1);
        const html::Element* first = doc_.GetElementsByName("row").Item(0);
        if (first) pendingFocus_ = first->SourceIndex() + 1;
        return done;
    }
    const int32_t handle = RowOfElement(at);
    if (handle < 1) return RowEditOutcome::BadRowSelection;
    const RowEditOutcome done = InsertRowsFrom(clip, before ? "beforeBegin" : "afterEnd", handle);
    // The first pasted row gets the caret, by the same reckoning as in AddRow.
    pendingFocus_ = before ? handle + 1 : handle + NextRowFindCell;
    return done;
}

// Does nothing with fewer than two rows. A selection of all rows is allowed, since
// RemoveSelectedRows puts an empty row back.
RowEditOutcome RuleTableEditor::RemoveSelectedRow(int32_t at) {
    if (RowCount() < 2) return RowEditOutcome::Nothing;
    if (selActive_) {
        RemoveSelectedRows();
        return RowEditOutcome::Done;
    }
    const int32_t handle = RowOfElement(at);
    if (handle < 1) return RowEditOutcome::Nothing;
    Row(handle)->SetOuterHtml("");
    Renumber();
    return RowEditOutcome::Done;
}

// Leaves no row at all, unlike the other removals, and sets the rule count itself because Renumber
// is not called. Running backwards keeps the positions of the rows still to be removed.
void RuleTableEditor::RemoveAllRows() {
    RuleSet().CleanUpRowCount = 0;
    html::ElementCollection rows = doc_.GetElementsByName("row");
    for (int i = rows.Length() - 1; i >= 0; --i) rows.Item(i)->SetOuterHtml("");
    selActive_ = false;
}

// Empties the texts only; the ticks and the number of rows stay.
void RuleTableEditor::CleanTable() {
    for (html::Element* e : doc_.GetElementsByName("RepWhat")) SetCellValue(e, "");
    for (html::Element* e : doc_.GetElementsByName("RepBy")) SetCellValue(e, "");
}

// "check" ticks the boxes; any other word unticks them.
void RuleTableEditor::CheckAllRows(const std::string& mode) {
    for (html::Element* e : doc_.GetElementsByName("Enabled")) SetCellTicked(e, mode == "check");
}

}  // namespace cleaner
