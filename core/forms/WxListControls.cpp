/*
 * Adapts the toolkit's combo boxes and list boxes to the program's list interface, turning UTF-8
 * strings into toolkit strings and back. The adapters keep no copy of the entries: each call works
 * on the box itself, which they do not own and which must outlive them. Positions count from zero
 * and are checked before they reach the toolkit.
 */
#include "core/forms/WxListControls.h"

namespace core {
namespace {

wxString FromUtf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

std::string ToUtf8(const wxString& text) {
    return text.utf8_string();
}

// In an empty box no position is inside.
bool Inside(const wxItemContainer* box, int32_t position) {
    return position >= 0 && position < static_cast<int32_t>(box->GetCount());
}

// With three entries, positions 0 to 2 insert before that entry, while -1, 3 or more append.
void InsertItem(wxItemContainer* box, const std::string& item, int32_t position) {
    if (position < 0 || position >= static_cast<int32_t>(box->GetCount()))
        box->Append(FromUtf8(item));
    else
        box->Insert(FromUtf8(item), static_cast<unsigned>(position));
}

}  // namespace

void WxComboList::Clear() {
    box_->Clear();
}

void WxComboList::AddItem(const std::string& item, int32_t position) {
    // Inserting into the entries must not change the box text.
    const wxString text = box_->GetValue();
    InsertItem(box_, item, position);
    // ChangeValue sends no text event, so handlers don't take this for typing. A pick-only box has
    // no free text to put back.
    if (!box_->HasFlag(wxCB_READONLY)) box_->ChangeValue(text);
}

// Later entries move down by one, so a caller removing several should go from the end.
void WxComboList::RemoveItem(int32_t position) {
    if (Inside(box_, position)) box_->Delete(static_cast<unsigned>(position));
}

std::string WxComboList::List(int32_t position) const {
    return Inside(box_, position) ? ToUtf8(box_->GetString(static_cast<unsigned>(position))) : "";
}

int32_t WxComboList::ListCount() const {
    return static_cast<int32_t>(box_->GetCount());
}

std::string WxComboList::Text() const {
    return ToUtf8(box_->GetValue());
}

void WxComboList::SetText(const std::string& text) {
    // A pick-only box takes only one of its entries.
    if (box_->HasFlag(wxCB_READONLY)) {
        // The match is case-sensitive; without one the present choice stays.
        const int at = box_->FindString(FromUtf8(text), true);
        if (at != wxNOT_FOUND) box_->SetSelection(at);
        return;
    }
    box_->ChangeValue(FromUtf8(text));
}

void WxComboList::Refresh() {
    box_->Refresh();
}

void WxListBoxList::Clear() {
    box_->Clear();
}

void WxListBoxList::AddItem(const std::string& item, int32_t position) {
    InsertItem(box_, item, position);
}

void WxListBoxList::RemoveItem(int32_t position) {
    if (Inside(box_, position)) box_->Delete(static_cast<unsigned>(position));
}

std::string WxListBoxList::List(int32_t position) const {
    return Inside(box_, position) ? ToUtf8(box_->GetString(static_cast<unsigned>(position))) : "";
}

int32_t WxListBoxList::ListCount() const {
    return static_cast<int32_t>(box_->GetCount());
}

std::string WxListBoxList::Text() const {
    int at = wxNOT_FOUND;
    // The toolkit's GetSelection is meant for single-selection boxes, so a box with multiple
    // selection is asked for its list and the first one reported stands for the text.
    if (box_->HasMultipleSelection()) {
        wxArrayInt selections;
        if (box_->GetSelections(selections) > 0) at = selections[0];
    } else {
        at = box_->GetSelection();
    }
    return at == wxNOT_FOUND ? "" : ToUtf8(box_->GetString(static_cast<unsigned>(at)));
}

// A text that matches no entry leaves the selection as it was, so Text may still return another
// entry afterwards.
void WxListBoxList::SetText(const std::string& text) {
    const int at = box_->FindString(FromUtf8(text), true);
    if (at != wxNOT_FOUND) box_->SetSelection(at);
}

void WxListBoxList::Refresh() {
    box_->Refresh();
}

int32_t WxListBoxList::SelCount() const {
    wxArrayInt selections;
    return static_cast<int32_t>(box_->GetSelections(selections));
}

bool WxListBoxList::Selected(int32_t position) const {
    return Inside(box_, position) && box_->IsSelected(position);
}

}  // namespace core
