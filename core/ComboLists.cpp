/*
 * Orders, saves and reloads list entries through ListControl, with ListModel as the control held
 * in memory. Saving turns each entry into a single line, because the carriage return is the file's
 * separator and loading splits at it. Loops that remove entries run from the last position to the
 * first, so a removal never shifts an entry still to be visited.
 */
#include "core/ComboLists.h"

#include "core/FileOperations.h"
#include "core/StringHelpers.h"

namespace core {

namespace {

// The sign is tested before the cast, which would turn -1 into a huge position.
bool InList(int32_t position, size_t size) {
    return position >= 0 && static_cast<size_t>(position) < size;
}

// Runs of blanks as one blank, in one pass.
std::string SqueezeListBlanks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

}  // namespace

// The box text is left alone; a caller that wants it changed sets it separately.
void ListModel::Clear() {
    entries_.clear();
    selected_.clear();
}

void ListModel::AddItem(const std::string& item, int32_t position) {
    // A negative position, or one at or past the end, appends.
    if (position < 0 || static_cast<size_t>(position) >= entries_.size()) position = ListCount();
    entries_.insert(entries_.begin() + position, item);
    // The constructor fills only the entries, so the flags may be fewer. They are brought to the
    // count before the insertion, or the insert position could lie past their end.
    selected_.resize(entries_.size() - 1);
    selected_.insert(selected_.begin() + position, false);
}

void ListModel::RemoveItem(int32_t position) {
    if (!InList(position, entries_.size())) return;
    entries_.erase(entries_.begin() + position);
    // The entry is gone already, so its old count is one more than the present size; the flags
    // must reach it before the same position is erased.
    selected_.resize(entries_.size() + 1);
    selected_.erase(selected_.begin() + position);
}

std::string ListModel::List(int32_t position) const {
    return InList(position, entries_.size()) ? entries_[position] : std::string();
}

int32_t ListModel::SelCount() const {
    int32_t count = 0;
    for (bool s : selected_) count += s ? 1 : 0;
    return count;
}

bool ListModel::Selected(int32_t position) const {
    // Tested against the flags, not the entries: an entry without a flag yet counts as not
    // selected.
    return InList(position, selected_.size()) && selected_[position];
}

void ListModel::SetSelected(int32_t position, bool selected) {
    selected_.resize(entries_.size());
    if (InList(position, selected_.size())) selected_[position] = selected;
}

// "a\r\n b" first becomes "a", three blanks and "b", then "a b".
std::string CleanListEntry(const std::string& entry) {
    std::string text = entry;
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return TrimBlanks(SqueezeListBlanks(text));
}

void FillComboFromArray(ListControl& list, const std::vector<std::string>& values,
                        const std::string& text) {
    list.Clear();
    for (const std::string& value : values) list.AddItem(value);
    list.SetText(text.empty() ? list.List(0) : text);
}

void SaveComboListToFile(const std::string& path, const ListControl& list,
                         const std::string& defaultText) {
    // The old file goes before any return, so an emptied list cannot bring its former entries back
    // at the next load.
    DeleteFiles(path);
    if (list.ListCount() == 0) return;
    std::string content;
    for (int32_t i = 0; i < list.ListCount(); ++i) {
        const std::string entry = CleanListEntry(list.List(i));
        if (!entry.empty()) content += entry + '\r';
    }
    if (TrimBlanks(content).empty() && !defaultText.empty()) content = defaultText;
    // Only blanks are trimmed, so the carriage return after the last entry stays; the loader would
    // drop that entry without it.
    content = TrimBlanks(content);
    if (!content.empty()) WriteWholeFile(path, content);
}

void LoadListFromFile(const std::string& path, ListControl& list, const std::string& defaultText) {
    list.Clear();
    if (!FileExists(path)) return;
    const std::vector<std::string> pieces = SplitAt(ReadWholeFile(path), '\r');
    // The last piece follows the last carriage return: not a whole line.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::string entry = TrimBlanks(SqueezeListBlanks(pieces[i]));
        if (!entry.empty()) list.AddItem(entry);
    }
    list.SetText(list.ListCount() > 0 ? list.List(0) : defaultText);
}

bool ListContainsText(const std::string& text, const ListControl& list) {
    const std::string sought = TrimBlanks(text);
    // Counting an empty text as listed is what keeps AddComboTextToList from adding a blank entry.
    if (sought.empty()) return true;
    for (int32_t i = 0; i < list.ListCount(); ++i)
        if (TrimBlanks(list.List(i)) == sought) return true;
    return false;
}

void AddComboTextToList(ListControl& list) {
    const std::string text = TrimBlanks(list.Text());
    if (!ListContainsText(text, list)) list.AddItem(text, 0);
}

void RemoveComboTextFromList(ListControl& list) {
    if (list.ListCount() == 0) return;
    const std::string text = TrimBlanks(list.Text());
    if (text.empty()) return;
    for (int32_t i = list.ListCount() - 1; i >= 0; --i)
        if (TrimBlanks(list.List(i)) == text) list.RemoveItem(i);
    list.SetText(list.ListCount() > 0 ? list.List(0) : std::string());
}

void MoveComboTextToTop(ListControl& list) {
    if (list.ListCount() <= 1) return;
    const std::string text = TrimBlanks(list.Text());
    if (text.empty()) return;
    // Added first, then equals are removed down to position 1, which spares the new top. With the
    // text "a", the list b, a, c, a becomes a, b, a, c, a and then a, b, c.
    list.AddItem(text, 0);
    for (int32_t i = list.ListCount() - 1; i >= 1; --i)
        if (TrimBlanks(list.List(i)) == text) list.RemoveItem(i);
    list.SetText(text);
}

void MoveTextToTopOfList(const std::string& text, ListControl& list) {
    const std::string sought = TrimBlanks(text);
    if (!sought.empty()) {
        int32_t found = -1;
        for (int32_t i = 0; i < list.ListCount() && found < 0; ++i)
            if (TrimBlanks(list.List(i)) == sought) found = i;
        // Position 0 needs no move and -1 means not listed. Only the first equal entry is taken
        // out, so later ones stay: x, a, b, a becomes a, x, b, a.
        if (found != 0) {
            if (found > 0) list.RemoveItem(found);
            list.AddItem(sought, 0);
        }
    }
    list.Refresh();
}

void DeleteSelectedListItems(ListControl& list) {
    // A control that keeps ListControl's default SelCount of 0 loses nothing here.
    if (list.ListCount() == 0 || list.SelCount() == 0) return;
    for (int32_t i = list.ListCount() - 1; i >= 0; --i)
        if (list.Selected(i)) list.RemoveItem(i);
}

}  // namespace core
